#pragma once
// The texts of the interface that exist in English and in French and are
// used in more than one place; the language switch's own table of what it
// writes where is in Language.cpp.

#include "lists/Bilingual.h"

#include <QString>
#include <string>

namespace orvane::texts {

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

// Personal list files refused before they are loaded. %1 is the file's path;
// in the first, %2 and %3 are the largest number of rows and of megabytes.
inline constexpr Bilingual kListTooLargeMessage{
    u"List file too large (at most %2 rows and %3 MB):\n%1",
    u"Fichier liste trop grand (%2 lignes et %3 Mo au plus) :\n%1"};
inline constexpr Bilingual kListNameNotUtf8Message{
    u"The name of this list file is not UTF-8 text, so Orvane cannot find it again: please rename it.\n%1",
    u"Le nom de ce fichier liste n'est pas du texte UTF-8 : Orvane ne pourrait pas le retrouver. Renommez-le SVP.\n%1"};

}  // namespace orvane::texts
