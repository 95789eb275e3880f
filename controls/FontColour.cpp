#include "controls/FontColour.h"

#include <QWidget>

namespace orvane {

void setFontColour(QWidget& widget, const QColor& colour)
{
    QPalette colours = widget.palette();
    // Labels draw with WindowText, edits with Text, buttons with ButtonText.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(QPalette::Active, role, colour);
        colours.setColor(QPalette::Inactive, role, colour);
    }
    widget.setPalette(colours);
}

QColor fontColour(const QWidget& widget)
{
    return widget.palette().color(QPalette::Active, widget.foregroundRole());
}

}  // namespace orvane
