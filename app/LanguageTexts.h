#pragma once
// The texts of the interface that exist in English and in French.

#include <QString>

namespace orvane::texts {

struct Bilingual {
    const char16_t* english;
    const char16_t* french;

    QString in(const QString& languageCode) const
    {
        return QString::fromUtf16(languageCode == u"E" ? english : french);
    }
    QString inEnglish() const { return QString::fromUtf16(english); }
};

// The value fields of the beam panel hold a fixed-width word before the
// value, so that the right-aligned field shows the number and hides the word.
inline constexpr int kValuePrefixLength = 25;
inline QString valuePrefix(const char16_t* word)
{
    return QString::fromUtf16(word).leftJustified(kValuePrefixLength, u' ');
}
inline QString azimuthPrefix(const QString& languageCode)
{
    return valuePrefix(languageCode == u"E" ? u"azimuth" : u"azimut");
}
inline QString distancePrefix(const QString& languageCode)
{
    return valuePrefix(languageCode == u"E" ? u"range" : u"distance");
}

inline constexpr Bilingual kLocalQraCaption{u"Local QRA = ", u"QRA local = "};
inline constexpr Bilingual kNotInitialized{u"not initialized", u"non initialisé"};
inline constexpr Bilingual kConfigCreateMessage{u"Can't create Orvane.ini", u"Ne peut créer Orvane.ini"};
inline constexpr Bilingual kLpOnCaption{u"LP   On", u"LP   actif"};
inline constexpr Bilingual kLpOffCaption{u"LP   Off", u"LP   inactif"};
inline constexpr Bilingual kDdeBusyMessage{
    u"A DDE conversation is in progress ! Please, close the client conversation before quitting !",
    u"Une conversation DDE est en cours ! SVP, fermez la conversation client avant de quitter !"};
inline constexpr Bilingual kFileOpenMessage{u"Can't open file", u"Ne peut ouvrir le fichier"};

}  // namespace orvane::texts
