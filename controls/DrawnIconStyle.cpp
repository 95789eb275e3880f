#include "controls/DrawnIconStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace orvane {

namespace {

// The sides at which the chevron is drawn, in pixels.
constexpr int kSides[] = {8, 16, 32};
// Stroke width as a share of the side.
constexpr qreal kStrokeShare = 0.12;

enum class Glyph { ChevronRight, ChevronDown, Cross };

// A double chevron pointing right (») or down, or a cross, in the text
// colour, at each of kSides.
QIcon Drawn(Glyph glyph)
{
    QIcon icon;
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    for (const int side : kSides) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, std::max<qreal>(1, side * kStrokeShare), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal s = side;
        if (glyph == Glyph::Cross) {
            p.drawLine(QPointF(0.3 * s, 0.3 * s), QPointF(0.7 * s, 0.7 * s));
            p.drawLine(QPointF(0.7 * s, 0.3 * s), QPointF(0.3 * s, 0.7 * s));
        } else {
            if (glyph == Glyph::ChevronDown) {
                p.translate(s, 0);
                p.rotate(90);
            }
            for (const qreal x : {0.2 * s, 0.5 * s}) {
                const QPointF chevron[] = {{x, 0.25 * s}, {x + 0.25 * s, 0.5 * s}, {x, 0.75 * s}};
                p.drawPolyline(chevron, 3);
            }
        }
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace

DrawnIconStyle::DrawnIconStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon DrawnIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return Drawn(Glyph::ChevronRight);
    case SP_ToolBarVerticalExtensionButton:
        return Drawn(Glyph::ChevronDown);
    case SP_LineEditClearButton:
        return Drawn(Glyph::Cross);
    default:
        break;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace orvane
