#pragma once
// The font colour of a control, the one thing the program reads and writes
// about a control's palette.

#include <QColor>

class QWidget;

namespace orvane {

// Sets the colour of the control's text, whatever kind of control it is.
void setFontColour(QWidget& widget, const QColor& colour);
// The colour the control draws its text in.
QColor fontColour(const QWidget& widget);

}  // namespace orvane
