#include "controls/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace orvane {

namespace {

// The icon and the buttons of a title bar: icon, minimise, close, and one
// more for the window managers that show maximise on every window.
constexpr int kTitleBarSquares = 4;
// Space around the title and between the squares.
constexpr int kTitleBarPadding = 24;

}  // namespace

int TitleBarWidth(const QWidget& window)
{
    QFont title = QApplication::font();
    title.setBold(true);
    const int square = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + kTitleBarSquares * square
           + kTitleBarPadding;
}

}  // namespace orvane
