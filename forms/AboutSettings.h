#pragma once
// What the About box says about who made the program: settings of the build
// (ORVANE_AUTHOR_CREDIT and ORVANE_ABOUT_URL, see app/CMakeLists.txt).

#include <QString>

namespace orvane::about {

// The author credit under the program's name.
QString authorCredit();

// The maker's web page: caption and address of the box's link.
QString makerPage();

}  // namespace orvane::about
