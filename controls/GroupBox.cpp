#include "controls/GroupBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace orvane {

namespace {
// Where the caption starts, and the blank kept on each side of it.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;
// The frame is two lines deep on every side.
constexpr int kFrameLines = 2;
}  // namespace

void TGroupBox::paintEvent(QPaintEvent* event)
{
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, line, -1, -1);
    // Most repaints are the background under a control that changed, well
    // inside the frame and below the caption: then neither is touched.
    QRect inside = frame.adjusted(kFrameLines, kFrameLines, -kFrameLines, -kFrameLines);
    inside.setTop(std::max(inside.top(), metrics.height()));
    if (event && inside.contains(event->region().boundingRect()))
        return;

    QPainter painter(this);

    // An etched frame: a dark line with a light one inside it.
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(dark);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(light);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (title().isEmpty())
        return;
    const int width = metrics.horizontalAdvance(title()) + 2 * kCaptionPadding;
    const QRect caption(kCaptionIndent, 0, width, metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace orvane
