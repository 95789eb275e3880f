#pragma once
// The path panel's download link of the pointing program, and the line
// above it: both shown only when the build names a page, so that no
// placeholder address is ever offered.

#include "controls/LabelUrl.h"

#include <QLabel>
#include <QString>

namespace orvane {

inline void ShowPointingProgramPage(QLabel& caption, TLabelUrl& link, const QString& page)
{
    link.setUrl(page);
    link.setVisible(!page.isEmpty());
    caption.setVisible(!page.isEmpty());
}

}  // namespace orvane
