#pragma once
// The texts of the interface that exist in English and in French, and the
// one table of everything the language switch writes.

#include <QString>
#include <string>

namespace orvane::texts {

struct Bilingual {
    const char16_t* english = nullptr;
    const char16_t* french = nullptr;

    // French for any code but "E", as the start-up steps choose.
    QString in(const QString& languageCode) const
    {
        return QString::fromUtf16(languageCode == u"E" ? english : french);
    }
    QString inEnglish() const { return QString::fromUtf16(english); }
    bool exists() const { return english != nullptr; }
};

// The value fields of the beam panel hold a fixed-width word before the
// value, so that the right-aligned field shows the number and hides the word.
inline constexpr int kValuePrefixLength = 25;
inline constexpr Bilingual kAzimuthPrefix{u"azimuth                  ", u"azimut                   "};
inline constexpr Bilingual kDistancePrefix{u"range                    ", u"distance                 "};
static_assert(std::char_traits<char16_t>::length(kAzimuthPrefix.english) == kValuePrefixLength);
static_assert(std::char_traits<char16_t>::length(kAzimuthPrefix.french) == kValuePrefixLength);
static_assert(std::char_traits<char16_t>::length(kDistancePrefix.english) == kValuePrefixLength);
static_assert(std::char_traits<char16_t>::length(kDistancePrefix.french) == kValuePrefixLength);

inline QString azimuthPrefix(const QString& languageCode)
{
    return kAzimuthPrefix.in(languageCode);
}
inline QString distancePrefix(const QString& languageCode)
{
    return kDistancePrefix.in(languageCode);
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
inline constexpr Bilingual kInitCloseMessage{
    u"Your locator is incorrect! Do you really want to close?",
    u"Votre locator est incorrect ! Voulez-vous vraiment fermer ?"};

// What the language switch writes, one target per row.
enum class LanguageTarget {
    RadioItem,                // the menu item of the language: checked
    LanguageCode,             // "E" or "F"
    MenuQuitter,
    MenuListe,
    MenuTime,
    MenuUnit,
    MenuLangue,
    LabelAzimut,
    MenuAPropos,
    MenuAide,
    ConfigCreateMessage,
    FileOpenMessage,
    DdeBusyMessage,
    ConverterCaption,         // the converter window's title
    ConverterLabelDegMinSec,
    ConverterLabel1,
    InitCloseMessage,         // asked by the local station window
    menuconvert,
    BitBtnRotaviewCaption,
    BitBtnRotaviewHint,
    LabelRTV,
    StaticTextRotaviewPath,
    LabelUrlQuennet,          // caption and address: the build's pointing-program pages
    AzimuthPrefix,
    DistancePrefix,
    LpOnCaption,
    LpOffCaption,
    CheckBoxLattitudeNordDX,
    CheckBoxLattitudeSudDX,
    CheckBoxLongitudeEstDX,
    CheckBoxLongitudeOuestDX,
    LocalQraCaption,
    NotInitializedText,
    LabelEtatLocal,           // the status of the local station, rewritten
};

struct LanguageRow {
    LanguageTarget target;
    Bilingual text;   // none where the target's text comes from elsewhere
};

// Everything the switch writes, in the order it writes it. Both languages
// write every row, so switching twice leaves every text as it was.
inline constexpr LanguageRow kLanguageSwitch[] = {
    {LanguageTarget::RadioItem, {}},
    {LanguageTarget::LanguageCode, {}},
    {LanguageTarget::MenuQuitter, {u"&Quit", u"&Quitter"}},
    {LanguageTarget::MenuListe, {u"&My Lists", u"&Mes Listes"}},
    {LanguageTarget::MenuTime, {u"&Time", u"&Heure"}},
    {LanguageTarget::MenuUnit, {u"&Unit", u"&Unité"}},
    {LanguageTarget::MenuLangue, {u"&Language", u"&Langue"}},
    {LanguageTarget::LabelAzimut, {u"Azimuth = (deg)", u"Azimut = (deg)"}},
    {LanguageTarget::MenuAPropos, {u"&About Orvane", u"A &propos de Orvane"}},
    {LanguageTarget::MenuAide, {u"&Help", u"&Aide"}},
    {LanguageTarget::ConfigCreateMessage, kConfigCreateMessage},
    {LanguageTarget::FileOpenMessage, kFileOpenMessage},
    {LanguageTarget::DdeBusyMessage, kDdeBusyMessage},
    {LanguageTarget::ConverterCaption, {u"Convert Deg/Min/Sec => Decimal", u"Convertir Deg/Min/Sec => Decimal"}},
    {LanguageTarget::ConverterLabelDegMinSec, {u"Degree   Min     Sec     msec", u"Degrés   Min     Sec    msec"}},
    {LanguageTarget::ConverterLabel1, {u"Decimal deg.", u"Deg. décimaux"}},
    {LanguageTarget::InitCloseMessage, kInitCloseMessage},
    {LanguageTarget::menuconvert, {u"Convert degrees", u"Convertir degrés"}},
    {LanguageTarget::BitBtnRotaviewCaption, {u"Run tracking (ROTAVIEW)", u"Poursuite (ROTAVIEW)"}},
    {LanguageTarget::BitBtnRotaviewHint,
     {u"Click here to run antenna pointing program ROTAVIEW",
      u"Cliquez ici pour lancer le programme de pointage d'antenne ROTAVIEW"}},
    {LanguageTarget::LabelRTV,
     {u"If Rotaview is not installed, please download it from this link :",
      u"Si Rotaview n'est pas installé, téléchargez-le depuis ce lien :"}},
    {LanguageTarget::StaticTextRotaviewPath,
     {u"Full path of the program Rotaview.exe", u"Chemin complet du programme Rotaview.exe"}},
    {LanguageTarget::LabelUrlQuennet, {}},
    {LanguageTarget::AzimuthPrefix, kAzimuthPrefix},
    {LanguageTarget::DistancePrefix, kDistancePrefix},
    {LanguageTarget::LpOnCaption, kLpOnCaption},
    {LanguageTarget::LpOffCaption, kLpOffCaption},
    {LanguageTarget::CheckBoxLattitudeNordDX, {u"N   north latitude", u"N   latitude nord"}},
    {LanguageTarget::CheckBoxLattitudeSudDX, {u"S   south latitude", u"S   latitude sud"}},
    {LanguageTarget::CheckBoxLongitudeEstDX, {u"E   east longitude", u"E   longitude Est"}},
    {LanguageTarget::CheckBoxLongitudeOuestDX, {u"W   west longitude", u"W   longitude Ouest"}},
    {LanguageTarget::LocalQraCaption, kLocalQraCaption},
    {LanguageTarget::NotInitializedText, kNotInitialized},
    {LanguageTarget::LabelEtatLocal, {}},
};

}  // namespace orvane::texts
