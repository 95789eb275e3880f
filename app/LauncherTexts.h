#pragma once
// The messages of the pointing program's launcher, chosen by the language in
// force at the moment they are shown.

#include "app/LanguageTexts.h"

namespace orvane::texts {

inline constexpr Bilingual kRotaviewRunningMessage{
    u"Caution ! Rotaview is already open. To use it please check the server Orvane in its Server menu",
    u"Attention ! Rotaview est déjà ouvert. Pour l'utiliser choisissez le serveur Orvane dans son menu Serveur"};

inline constexpr Bilingual kRotaviewFailedMessage{
    u"An error occured when running Rotaview.\r\n"
    u"Please verify that Rotaview.exe is in the same directory as Globeward.exe",
    u"Une erreur est survenue à l'ouverture d'Rotaview.\r\n"
    u"SVP, vérifiez qu'Rotaview.exe est dans le même répertoire qu'Globeward.exe"};

}  // namespace orvane::texts
