#pragma once
// The box shown when no program opened the help page: it names the page's
// file, so that the operator can open it another way.

#include "app/LanguageTexts.h"

namespace orvane::texts {

// %1: the page's full path.
inline constexpr Bilingual kNoHelpViewerMessage{
    u"No program could show the help page. Open this file with a web browser:\r\n%1",
    u"Aucun programme n'a pu afficher la page d'aide. Ouvrez ce fichier avec un navigateur web :\r\n%1"};

}  // namespace orvane::texts
