#include "app/Pictures.h"

#include "controls/DesignScale.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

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
    QImage logo(side, side, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 64.0, side / 64.0);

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
    return logo;
}

QImage LampGlyph(int side)
{
    QImage lamp(side, side, QImage::Format_ARGB32_Premultiplied);
    lamp.fill(Qt::transparent);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(255, 230, 40));
    p.drawEllipse(QPointF(8, 6.5), 5, 5);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(5.5, 11, 5, 4));
    return lamp;
}

}  // namespace orvane::pictures
