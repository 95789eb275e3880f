#include "map/MapPainter.h"

#include "geo/SunPosition.h"
#include "map/MapGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orvane::map {

namespace {

using geo::AzimuthalProjection;
using Polar = AzimuthalProjection::Polar;

const QColor kSea(0xc9, 0xde, 0xf0);
const QColor kLand(0xec, 0xe4, 0xcc);
const QColor kOutside(0xf7, 0xf7, 0xf4);
const QColor kCoast(0x8c, 0x8a, 0x74);
const QColor kBorder(0xb0, 0xa2, 0x88);
const QColor kNight(0x14, 0x1e, 0x3c, 0x50);
const QColor kRing(0x5a, 0x7c, 0xa0, 0x90);
const QColor kRim(0x40, 0x55, 0x6b);
const QColor kScaleText(0x30, 0x3c, 0x48);
const QColor kBeam(0xc0, 0x10, 0x10);
const QColor kAntenna(0x0a, 0x7a, 0x2a);
const QColor kStation(0x10, 0x10, 0x10);

constexpr double kRingStepKm = 1000.0;
constexpr double kRingStepMiles = 500.0;
constexpr double kCoastWidthPx = 0.8;
constexpr double kBorderWidthPx = 0.6;
constexpr double kRingWidthPx = 0.7;
constexpr double kRimWidthPx = 1.2;
constexpr double kPathInUseWidthPx = 2.6;
constexpr double kPathOtherWidthPx = 1.3;
constexpr double kAntennaWidthPx = 2.0;
constexpr double kDxMarkerRadiusPx = 5.0;
constexpr double kStationMarkerRadiusPx = 3.5;
// The azimuth scale: a short tick every 10 degrees, a long one with its
// label every 30.
constexpr int kTickStepDegrees = 10;
constexpr int kLabelStepDegrees = 30;
constexpr double kShortTickPx = 5.0;
constexpr double kLongTickPx = 10.0;
constexpr double kLabelGapPx = 3.0;
// Ring labels closer than this (px) would run into each other: only every
// n-th ring is labelled then.
constexpr double kLeastRingLabelSpacingPx = 36.0;
// The scale's type size: a fraction of the picture's side, within limits.
constexpr double kTextSideFraction = 0.018;
constexpr double kLeastTextPx = 8.0;
constexpr double kMostTextPx = 13.0;

QPen Cosmetic(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

QFont ScaleFont(const QRectF& area)
{
    QFont font;
    font.setPixelSize(static_cast<int>(
        std::clamp(std::min(area.width(), area.height()) * kTextSideFraction, kLeastTextPx, kMostTextPx)));
    return font;
}

QPointF RimPoint(long double azimuth)
{
    return PlanePoint(Polar{geo::kDegreesPerHalfTurn, azimuth});
}

}  // namespace

MapPainter::MapPainter(const WorldData& world) : world_(world)
{
    setCentre(geo::GeoPoint{});
}

void MapPainter::setCentre(geo::GeoPoint centre)
{
    projection_ = AzimuthalProjection(centre);
    land_ = ProjectArea(world_.land, projection_, InsideRings(world_.land, geo::Antipode(centre)));
    borders_ = ProjectLines(world_.borders, projection_);
}

double MapPainter::mostZoom()
{
    return static_cast<double>(geo::kRimRadiusKm) / kNearestViewKm;
}

MapView MapPainter::clamped(MapView view)
{
    view.zoom = std::clamp(view.zoom, 1.0, mostZoom());
    // The middle of the view stays on the Earth; at zoom 1 the whole disc
    // is in view and nothing pans.
    const double reach = static_cast<double>(geo::kRimRadiusKm) * (1.0 - 1.0 / view.zoom);
    const double off = std::hypot(view.panEastKm, view.panSouthKm);
    if (off > reach) {
        const double shrink = off > 0 ? reach / off : 0;
        view.panEastKm *= shrink;
        view.panSouthKm *= shrink;
    }
    return view;
}

QTransform MapPainter::planeToPicture(const QRectF& area, const MapView& view)
{
    const double scale = std::min(area.width(), area.height()) / 2 / static_cast<double>(geo::kRimRadiusKm) * view.zoom;
    QTransform transform;
    transform.translate(area.center().x(), area.center().y());
    transform.scale(scale, scale);
    transform.translate(-view.panEastKm, -view.panSouthKm);
    return transform;
}

double MapPainter::ringStepKm(bool miles)
{
    return miles ? kRingStepMiles * kKmPerMile : kRingStepKm;
}

QString MapPainter::ringStepText(bool miles)
{
    return miles ? QStringLiteral("%1 mi").arg(kRingStepMiles) : QStringLiteral("%1 km").arg(kRingStepKm);
}

QColor MapPainter::seaColour()
{
    return kSea;
}

QColor MapPainter::landColour()
{
    return kLand;
}

void MapPainter::paintBase(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, kOutside);
    painter.setClipRect(area);
    const QTransform toPicture = planeToPicture(area, view);
    painter.setTransform(toPicture, true);

    const QPainterPath disc = RimDisc();
    painter.fillPath(disc, kSea);
    painter.save();
    painter.setClipPath(disc, Qt::IntersectClip);
    painter.fillPath(land_, kLand);
    painter.strokePath(land_, Cosmetic(kCoast, kCoastWidthPx));
    painter.strokePath(borders_, Cosmetic(kBorder, kBorderWidthPx));
    if (scene.greyLine)
        painter.fillPath(NightArea(projection_, scene.unixSeconds), kNight);
    painter.restore();

    const double stepKm = ringStepKm(scene.miles);
    const double rimKm = static_cast<double>(geo::kRimRadiusKm);
    painter.setPen(Cosmetic(kRing, kRingWidthPx));
    painter.setBrush(Qt::NoBrush);
    for (double radius = stepKm; radius < rimKm; radius += stepKm)
        painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.setPen(Cosmetic(kRim, kRimWidthPx));
    painter.drawEllipse(QPointF(0, 0), rimKm, rimKm);
    painter.restore();

    // Scale texts and ticks are laid out in picture pixels.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.setFont(ScaleFont(area));
    const QFontMetricsF metrics(painter.font());
    painter.setPen(Cosmetic(kScaleText, 1.0));

    const QPointF middle = toPicture.map(QPointF(0, 0));
    const double pixelsPerKm = toPicture.m11();
    const int labelEvery = std::max(1, static_cast<int>(std::ceil(kLeastRingLabelSpacingPx / (stepKm * pixelsPerKm))));
    const double unitStep = scene.miles ? kRingStepMiles : kRingStepKm;
    const QString unit = scene.miles ? QStringLiteral(" mi") : QStringLiteral(" km");
    int ring = 0;
    for (double radius = stepKm; radius < rimKm; radius += stepKm) {
        ++ring;
        if (ring % labelEvery != 0)
            continue;
        const QPointF top = middle + QPointF(kLabelGapPx, -radius * pixelsPerKm - kLabelGapPx);
        painter.drawText(top, QString::number(ring * unitStep) + unit);
    }

    for (int azimuth = 0; azimuth < 360; azimuth += kTickStepDegrees) {
        const QPointF outer = toPicture.map(RimPoint(azimuth));
        const QPointF inward = middle - outer;
        const double length = std::hypot(inward.x(), inward.y());
        if (length == 0)
            continue;
        const QPointF unitInward = inward / length;
        const bool labelled = azimuth % kLabelStepDegrees == 0;
        const double tick = labelled ? kLongTickPx : kShortTickPx;
        painter.drawLine(outer, outer + unitInward * tick);
        if (!labelled)
            continue;
        const QString text = QString::number(azimuth);
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        const double reach = tick + kLabelGapPx + std::max(size.width(), size.height()) / 2;
        const QPointF centre = outer + unitInward * reach;
        painter.drawText(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter,
                         text);
    }
    painter.restore();
}

void MapPainter::paintBeam(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    const QTransform toPicture = planeToPicture(area, view);
    const QPointF middle = toPicture.map(QPointF(0, 0));
    auto at = [&](const QPointF& plane) { return toPicture.map(plane); };

    const double shortWidth = scene.longPath ? kPathOtherWidthPx : kPathInUseWidthPx;
    const double longWidth = scene.longPath ? kPathInUseWidthPx : kPathOtherWidthPx;
    std::optional<QPointF> dxPoint;
    if (scene.dx) {
        const Polar polar = projection_.polar(*scene.dx);
        dxPoint = at(PlanePoint(polar));
        // The long path leaves the other way to the antipode and comes back
        // across the rim to the DX station along the short path's line.
        painter.setPen(Cosmetic(kBeam, longWidth, Qt::DashLine));
        painter.drawLine(*dxPoint, at(RimPoint(polar.azimuth)));
        painter.drawLine(middle, at(RimPoint(polar.azimuth + geo::kDegreesPerHalfTurn)));
        painter.setPen(Cosmetic(kBeam, shortWidth));
        painter.drawLine(middle, *dxPoint);
    } else if (scene.heading) {
        painter.setPen(Cosmetic(kBeam, kPathInUseWidthPx));
        painter.drawLine(middle, at(RimPoint(*scene.heading)));
    }

    if (scene.antenna) {
        painter.setPen(Cosmetic(kAntenna, kAntennaWidthPx, Qt::DashDotLine));
        painter.drawLine(middle, at(RimPoint(*scene.antenna)));
    }

    painter.setPen(Cosmetic(kStation, 1.0));
    painter.setBrush(kStation);
    painter.drawEllipse(middle, kStationMarkerRadiusPx, kStationMarkerRadiusPx);
    if (dxPoint) {
        painter.setPen(Cosmetic(kBeam, 2.0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(*dxPoint, kDxMarkerRadiusPx, kDxMarkerRadiusPx);
    }
    painter.restore();
}

void MapPainter::paint(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const
{
    paintBase(painter, area, view, scene);
    paintBeam(painter, area, view, scene);
}

}  // namespace orvane::map
