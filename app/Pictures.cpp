#include "app/Pictures.h"

#include "controls/DesignScale.h"

#include <QFont>
#include <QPixmap>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace orvane::pictures {

namespace {

const QColor kPurple(128, 0, 128);

// Dial geometry, in dial pixels.
constexpr qreal kCentre = kDialSize / 2.0;
constexpr qreal kDialRadius = 32.5;
constexpr qreal kRimWidth = 1.5;
constexpr qreal kDotRadius = 1.3;
constexpr qreal kDotCircle = 29.0;
constexpr qreal kLetterCircle = 23.0;
constexpr int kLetterPixels = 9;
constexpr int kDotStepDegrees = 30;

QPointF onCircle(qreal radius, qreal degreesClockwiseFromNorth)
{
    const qreal a = qDegreesToRadians(degreesClockwiseFromNorth);
    return {kCentre + radius * std::sin(a), kCentre - radius * std::cos(a)};
}

// The logo and the lamp are drawn on grids of these many units a side,
// whatever their size in pixels.
constexpr qreal kLogoGrid = 64;
constexpr qreal kLampGrid = 16;

// A transparent square of `side` pixels on which `draw` paints, antialiased,
// in units of a grid `grid` units a side.
QImage Glyph(int side, qreal grid, const std::function<void(QPainter&)>& draw)
{
    QImage glyph(side, side, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / grid, side / grid);
    draw(p);
    return glyph;
}

}  // namespace

QImage CompassDial()
{
    QImage dial(kDialSize, kDialSize, QImage::Format_RGB32);
    dial.fill(kPurple);
    QPainter p(&dial);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(Qt::black, kRimWidth));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(kCentre, kCentre), kDialRadius - kRimWidth / 2, kDialRadius - kRimWidth / 2);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int degrees = 0; degrees < 360; degrees += kDotStepDegrees)
        p.drawEllipse(onCircle(kDotCircle, degrees), kDotRadius, kDotRadius);

    // Dial pixels are design pixels.
    p.setFont(DesignScale().font(kDesignFamily, kLetterPixels, true));
    p.setPen(Qt::black);
    const struct {
        const char* letter;
        int degrees;
    } cardinal[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
    for (const auto& c : cardinal) {
        const QPointF at = onCircle(kLetterCircle, c.degrees);
        const QRectF box(at.x() - kLetterPixels, at.y() - kLetterPixels, 2 * kLetterPixels, 2 * kLetterPixels);
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(c.letter));
    }
    return dial;
}

QImage Logo(int side)
{
    return Glyph(side, kLogoGrid, [](QPainter& p) {
        // The globe: meridians and parallels.
        p.setPen(QPen(QColor(0, 0, 160), 2.5));
        p.setBrush(QColor(120, 190, 255));
        p.drawEllipse(QPointF(30, 34), 26, 26);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 160), 1.5));
        p.drawEllipse(QPointF(30, 34), 12, 26);
        p.drawLine(QPointF(30, 8), QPointF(30, 60));
        p.drawLine(QPointF(4, 34), QPointF(56, 34));
        p.drawLine(QPointF(8, 21), QPointF(52, 21));
        p.drawLine(QPointF(8, 47), QPointF(52, 47));

        // The beam: a red great-circle arc leaving the globe.
        p.setPen(QPen(QColor(220, 0, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath beam;
        beam.moveTo(16, 46);
        beam.quadTo(34, 14, 60, 6);
        p.drawPath(beam);
        p.setBrush(QColor(220, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16, 46), 4, 4);
    });
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int side : kIconSides)
        icon.addPixmap(QPixmap::fromImage(Logo(side)));
    return icon;
}

QImage LampGlyph(int side)
{
    return Glyph(side, kLampGrid, [](QPainter& p) {
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(255, 230, 40));
        p.drawEllipse(QPointF(8, 6.5), 5, 5);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(5.5, 11, 5, 4));
    });
}

}  // namespace orvane::pictures
