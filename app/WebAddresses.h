#pragma once
// Addresses of the maker's web pages opened by the link labels. They are
// build settings (see app/CMakeLists.txt), so that a packager points them at
// the real pages without touching the code.

#include "app/LanguageTexts.h"

#ifndef ORVANE_POINTER_URL_EN
#error "ORVANE_POINTER_URL_EN is set by the build"
#endif
#ifndef ORVANE_POINTER_URL_FR
#error "ORVANE_POINTER_URL_FR is set by the build"
#endif

namespace orvane::web {

// The page from which the pointing program can be downloaded.
inline constexpr texts::Bilingual kPointingProgramPage{u"" ORVANE_POINTER_URL_EN, u"" ORVANE_POINTER_URL_FR};

}  // namespace orvane::web
