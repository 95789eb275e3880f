#include "forms/AboutSettings.h"

#ifndef ORVANE_AUTHOR_CREDIT
#error "ORVANE_AUTHOR_CREDIT is set by the build"
#endif
#ifndef ORVANE_ABOUT_URL
#error "ORVANE_ABOUT_URL is set by the build"
#endif

namespace orvane::about {

QString authorCredit()
{
    return QString::fromUtf8(ORVANE_AUTHOR_CREDIT);
}

QString makerPage()
{
    return QString::fromUtf8(ORVANE_ABOUT_URL);
}

}  // namespace orvane::about
