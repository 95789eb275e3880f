#pragma once
// The texts of the interface that exist in English and in French and are
// used in more than one place; the language switch's own table of what it
// writes where is in Language.cpp.

#include "lists/Bilingual.h"
#include "station/WindowTexts.h"

#include <QString>

namespace orvane::texts {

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
