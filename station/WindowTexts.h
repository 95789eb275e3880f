#pragma once
// The main window's texts that are kept in variables (InterfaceLanguage), in
// English and in French.

#include "lists/Bilingual.h"

#include <string>

namespace orvane::texts {

// The value fields of the beam panel hold a fixed-width word before the
// value, so that the right-aligned field shows the number and hides the word.
inline constexpr int kValuePrefixLength = 25;   // characters, both languages
inline constexpr Bilingual kAzimuthPrefix{u"azimuth                  ", u"azimut                   "};
inline constexpr Bilingual kDistancePrefix{u"range                    ", u"distance                 "};
static_assert(std::char_traits<char16_t>::length(kAzimuthPrefix.english) == kValuePrefixLength);
static_assert(std::char_traits<char16_t>::length(kAzimuthPrefix.french) == kValuePrefixLength);
static_assert(std::char_traits<char16_t>::length(kDistancePrefix.english) == kValuePrefixLength);
static_assert(std::char_traits<char16_t>::length(kDistancePrefix.french) == kValuePrefixLength);

inline constexpr Bilingual kLpOnCaption{u"LP   On", u"LP   actif"};
inline constexpr Bilingual kLpOffCaption{u"LP   Off", u"LP   inactif"};
inline constexpr Bilingual kLocalQraCaption{u"Local QRA = ", u"QRA local = "};
inline constexpr Bilingual kNotInitialized{u"not initialized", u"non initialisé"};
inline constexpr Bilingual kConfigCreateMessage{u"Can't create Orvane.ini", u"Ne peut créer Orvane.ini"};
inline constexpr Bilingual kDdeBusyMessage{
    u"A DDE conversation is in progress ! Please, close the client conversation before quitting !",
    u"Une conversation DDE est en cours ! SVP, fermez la conversation client avant de quitter !"};
inline constexpr Bilingual kFileOpenMessage{u"Can't open file", u"Ne peut ouvrir le fichier"};

}  // namespace orvane::texts
