#pragma once
// The messages of the pointing program's launcher, chosen by the language in
// force at the moment they are shown.

#include "app/LanguageTexts.h"

namespace orvane::texts {

inline constexpr Bilingual kRotaviewRunningMessage{
    u"Caution ! Rotaview is already open. To use it please check the server Orvane in its Server menu",
    u"Attention ! Rotaview est déjà ouvert. Pour l'utiliser choisissez le serveur Orvane dans son menu Serveur"};

// %1: the file that was to be started, as the operator gave it.
inline constexpr Bilingual kRotaviewFailedMessage{
    u"An error occurred when running Rotaview.\r\n"
    u"Please verify that the file %1 exists and is a program you may run.",
    u"Une erreur est survenue à l'ouverture de Rotaview.\r\n"
    u"SVP, vérifiez que le fichier %1 existe et que c'est un programme que vous pouvez lancer."};
// The file named when no path was given.
inline constexpr char16_t kRotaviewUnnamedFile[] = u"Rotaview";

}  // namespace orvane::texts
