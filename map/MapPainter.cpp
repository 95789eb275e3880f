#include "map/MapPainter.h"

#include "controls/AntennaNeedle.h"
#include "geo/Angles.h"
#include "geo/SunPosition.h"
#include "map/MapGeometry.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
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
const QColor kLabelHalo(0xff, 0xff, 0xff, 0xc0);
const QColor kBeam(0xc0, 0x10, 0x10);
const QColor kStation(0x10, 0x10, 0x10);
const QColor kSun(0xf0, 0xa0, 0x00);
// DX cluster spots: apart from the beam's red and the stations' black.
const QColor kSpotMark(0x1a, 0x6b, 0x2a);
// The antenna's beam: its colour, faint.
constexpr int kSectorAlpha = 0x38;

constexpr double kRingStepKm = 1000.0;
constexpr double kRingStepMiles = 500.0;
// A ring closer to the rim than this share of a step would be drawn on it.
constexpr double kLeastRingGapSteps = 0.25;
// Line widths and sizes in picture units (pixels, or points on a page).
constexpr double kCoastWidth = 0.8;
constexpr double kBorderWidth = 0.6;
constexpr double kRingWidth = 0.7;
constexpr double kRimWidth = 1.2;
constexpr double kTickWidth = 1.0;
constexpr double kPathInUseWidth = 2.6;
constexpr double kPathOtherWidth = 1.3;
constexpr double kAntennaWidth = 2.0;
constexpr double kDxMarkerRadius = 5.0;
constexpr double kDxMarkerWidth = 2.0;
constexpr double kStationMarkerRadius = 3.5;
constexpr double kSpotMarkRadius = 2.5;
constexpr double kSunRadius = 5.0;
// The azimuth scale: a short tick every 10 degrees, a long one every 30;
// labels every 30 degrees, and every 10 where they stand far enough apart.
constexpr int kTickStepDegrees = 10;
constexpr int kLongTickStepDegrees = 30;
constexpr double kShortTick = 5.0;
constexpr double kLongTick = 10.0;
constexpr double kLabelGap = 3.0;
constexpr double kLeastAzimuthLabelSpacing = 40.0;
// Ring labels closer than this would run into each other: only every n-th
// ring is labelled then.
constexpr double kLeastRingLabelSpacing = 36.0;
// The scale's type size: a fraction of the picture's side, within limits.
constexpr double kTextSideFraction = 0.018;
constexpr double kLeastText = 8.0;
constexpr double kMostText = 13.0;
// A level of detail serves while a unit of the picture covers at least this
// many km: the coarse world's coasts are off by some 10 km (median), 100 km
// at worst but in a few places, about half a pixel of a whole-Earth picture
// 1000 pixels wide and less than a third of one at this scale.
constexpr double kCoarseLeastKmPerUnit = 30.0;
// Coast and border points closer than this to the last one drawn (picture
// units, along x plus along y) are passed over.
constexpr double kLeastStep = 0.5;

const QColor kGraticule(0x50, 0x60, 0x70, 0x60);
const QColor kEquator(0x50, 0x60, 0x70, 0xa0);
const QColor kFieldLine(0x90, 0x40, 0x90, 0x70);
const QColor kFieldText(0x70, 0x30, 0x70);
constexpr double kGraticuleWidth = 0.5;
constexpr double kEquatorWidth = 0.9;
constexpr double kFieldLineWidth = 0.6;
// The graticule every 30 degrees; the locator's fields are 20 degrees of
// longitude by 10 of latitude; lines are drawn through points this far apart.
constexpr int kGraticuleStep = 30;
constexpr int kFieldWidthDegrees = 20;
constexpr int kFieldHeightDegrees = 10;
constexpr double kGridPointStep = 2.0;
// A field's name is written where the field is this many times wider than it.
constexpr double kFieldRoomFactor = 1.5;

// Meridians every `longitudeStep` degrees from pole to pole and parallels
// every `latitudeStep` between them (the equator among them), as lines of
// points `kGridPointStep` apart.
std::vector<Polyline> GridLines(int longitudeStep, int latitudeStep, bool withEquator)
{
    std::vector<Polyline> lines;
    for (int longitude = -180; longitude < 180; longitude += longitudeStep) {
        Polyline meridian;
        for (double latitude = -90; latitude <= 90; latitude += kGridPointStep)
            meridian.push_back({latitude, static_cast<double>(longitude)});
        lines.push_back(std::move(meridian));
    }
    for (int latitude = -90 + latitudeStep; latitude < 90; latitude += latitudeStep) {
        if (latitude == 0 && !withEquator)
            continue;
        Polyline parallel;
        for (double longitude = -180; longitude <= 180; longitude += kGridPointStep)
            parallel.push_back({static_cast<double>(latitude), longitude});
        lines.push_back(std::move(parallel));
    }
    return lines;
}

// Whether pens may be cosmetic: on a raster device, with nothing but
// picture units in use, a cosmetic pen draws the same line much faster (Qt
// strokes it directly instead of filling its outline); a vector device gets
// plain widths, which every SVG and PDF reader draws alike.
bool RasterPens(const QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
           painter.transform().isIdentity();
}

QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine, bool cosmetic = false)
{
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(cosmetic);
    return pen;
}

QPointF RimPoint(long double azimuth)
{
    return PlanePoint(Polar{geo::kDegreesPerHalfTurn, azimuth});
}

// The unit step of a ray at an azimuth on the picture (y down).
QPointF Direction(double azimuth)
{
    const double radians = static_cast<double>(geo::Radians(azimuth));
    return QPointF(std::sin(radians), -std::cos(radians));
}

// The stretch of a ray from `from` along `direction` inside `box`: the
// distances where it enters and leaves it, nothing when it misses it.
std::optional<std::pair<double, double>> RayInside(QPointF from, QPointF direction, const QRectF& box)
{
    double enter = 0;
    double leave = std::numeric_limits<double>::infinity();
    const double starts[2] = {from.x(), from.y()};
    const double steps[2] = {direction.x(), direction.y()};
    const double lows[2] = {box.left(), box.top()};
    const double highs[2] = {box.right(), box.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(steps[axis]) < 1e-12) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis])
                return std::nullopt;
            continue;
        }
        double a = (lows[axis] - starts[axis]) / steps[axis];
        double b = (highs[axis] - starts[axis]) / steps[axis];
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    if (enter >= leave)
        return std::nullopt;
    return std::make_pair(enter, leave);
}

// A path of straight lines taken to the picture, without the points that
// lie within `least` units of the last one kept: a zoomed view of the fine
// world then fills and strokes a few points a pixel instead of dozens, and
// looks the same.
QPainterPath MapThinned(const QPainterPath& path, const QTransform& toPicture, double least)
{
    QPainterPath thinned;
    thinned.setFillRule(path.fillRule());
    thinned.reserve(path.elementCount());
    QPointF kept;
    std::optional<QPointF> skipped;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF at = toPicture.map(QPointF(element.x, element.y));
        if (element.isMoveTo()) {
            if (skipped)
                thinned.lineTo(*skipped);
            skipped.reset();
            thinned.moveTo(at);
            kept = at;
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // The rim's arcs: kept whole.
            if (skipped)
                thinned.lineTo(*skipped);
            skipped.reset();
            const QPointF second = toPicture.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y));
            kept = toPicture.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
            thinned.cubicTo(at, second, kept);
            i += 2;
        } else if (std::fabs(at.x() - kept.x()) + std::fabs(at.y() - kept.y()) < least) {
            skipped = at;
        } else {
            thinned.lineTo(at);
            kept = at;
            skipped.reset();
        }
    }
    if (skipped)
        thinned.lineTo(*skipped);
    return thinned;
}

// The picture's geometry of the scale: where the station and the rim are
// and what of the picture is in view.
struct ScaleFrame {
    QRectF view;
    QPointF middle;     // the station
    double rim = 0;     // the rim's radius
    double unitsPerKm = 0;
    bool wholeDisc = false;

    // Where the azimuth scale stands on a ray: the rim, or the view's edge
    // where the rim is out of view; nothing when the ray is out of view.
    std::optional<double> scaleReach(double azimuth) const
    {
        const auto inside = RayInside(middle, Direction(azimuth), view);
        if (!inside)
            return std::nullopt;
        const double end = std::min(inside->second, rim);
        if (end <= inside->first + kLongTick)
            return std::nullopt;
        return end;
    }

    // Whether a box stays clear of the scale's band along the rim or the
    // view's edge.
    bool clearOfScale(const QRectF& box, double band) const
    {
        if (!view.adjusted(band, band, -band, -band).contains(box))
            return false;
        const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
        return std::all_of(std::begin(corners), std::end(corners), [&](QPointF corner) {
            const QPointF off = corner - middle;
            return std::hypot(off.x(), off.y()) < rim - band;
        });
    }
};

ScaleFrame FrameOf(const QRectF& area, const QTransform& toPicture)
{
    ScaleFrame frame;
    frame.view = area;
    frame.middle = toPicture.map(QPointF(0, 0));
    frame.unitsPerKm = toPicture.m11();
    frame.rim = static_cast<double>(geo::kRimRadiusKm) * frame.unitsPerKm;
    const QRectF disc(frame.middle - QPointF(frame.rim, frame.rim), QSizeF(2 * frame.rim, 2 * frame.rim));
    frame.wholeDisc = area.adjusted(-1, -1, 1, 1).contains(disc);
    return frame;
}

// Whether an azimuth's label is written: every long tick, and every tick
// where neighbouring labels stand far enough apart.
bool Labelled(int azimuth, double reach)
{
    const double spacing = reach * static_cast<double>(geo::Radians(kTickStepDegrees));
    return azimuth % kLongTickStepDegrees == 0 || spacing >= kLeastAzimuthLabelSpacing;
}

// The halo's reach beyond its text's box, picture units.
constexpr double kHaloMargin = 1.5;

// Text on a pale halo, readable over lines and land alike.
void DrawHaloText(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLabelHalo);
    painter.drawRect(box.adjusted(-kHaloMargin, -kHaloMargin, kHaloMargin, kHaloMargin));
    painter.setPen(kScaleText);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

MapPainter::MapPainter(const WorldData& world) : world_(world)
{
    setCentre(geo::GeoPoint{});
}

void MapPainter::setCentre(geo::GeoPoint centre)
{
    projection_ = AzimuthalProjection(centre);
    projected_.assign(world_.levels.size(), std::nullopt);
    if (!projected_.empty())
        projected(0);
}

const MapPainter::Projected& MapPainter::projected(std::size_t level) const
{
    std::optional<Projected>& slot = projected_[level];
    if (!slot) {
        const WorldLevel& world = world_.levels[level];
        Projected projected;
        projected.landHoldsAntipode = InsideRings(world.land, geo::Antipode(projection_.centre()));
        projected.land.setFillRule(Qt::OddEvenFill);
        for (const Polyline& ring : world.land) {
            projected.rings.push_back(ProjectArea({ring}, projection_, false));
            projected.ringBounds.push_back(projected.rings.back().boundingRect());
            projected.land.addPath(projected.rings.back());
        }
        if (projected.landHoldsAntipode)
            projected.land.addPath(RimDisc());
        for (const Polyline& line : world.borders) {
            projected.lines.push_back(ProjectLines({line}, projection_));
            projected.lineBounds.push_back(projected.lines.back().boundingRect());
            projected.borders.addPath(projected.lines.back());
        }
        slot = std::move(projected);
    }
    return *slot;
}

std::pair<QPainterPath, QPainterPath> MapPainter::Visible(const Projected& world, const QRectF& plane)
{
    // The whole disc in view: the whole paths as they are.
    const double rim = static_cast<double>(geo::kRimRadiusKm);
    if (plane.contains(QRectF(-rim, -rim, 2 * rim, 2 * rim)))
        return {world.land, world.borders};
    // A ring out of view cannot hold a point in view: leaving it out keeps
    // the even-odd count of every point shown.
    QPainterPath land;
    land.setFillRule(Qt::OddEvenFill);
    for (std::size_t i = 0; i < world.rings.size(); ++i) {
        if (world.ringBounds[i].intersects(plane))
            land.addPath(world.rings[i]);
    }
    if (world.landHoldsAntipode)
        land.addPath(RimDisc());
    QPainterPath borders;
    for (std::size_t i = 0; i < world.lines.size(); ++i) {
        if (world.lineBounds[i].intersects(plane))
            borders.addPath(world.lines[i]);
    }
    return {land, borders};
}

std::size_t MapPainter::levelFor(double kmPerUnit) const
{
    if (world_.levels.empty())
        return 0;
    return kmPerUnit >= kCoarseLeastKmPerUnit ? 0 : world_.levels.size() - 1;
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

QColor MapPainter::antennaColour()
{
    return TAntennaNeedle::kColour;
}

QFont MapPainter::scaleFont(const QRectF& area)
{
    QFont font;
    font.setPixelSize(static_cast<int>(
        std::clamp(std::min(area.width(), area.height()) * kTextSideFraction, kLeastText, kMostText)));
    return font;
}

MapPainter::ScaleLayout MapPainter::layoutScale(const QRectF& area, const MapView& view, bool miles,
                                                const QFontMetricsF& metrics)
{
    const ScaleFrame frame = FrameOf(area, planeToPicture(area, view));
    ScaleLayout layout;
    layout.middle = frame.middle;
    layout.rim = frame.rim;
    const double stepKm = ringStepKm(miles);
    const double lastRingKm = static_cast<double>(geo::kRimRadiusKm) - stepKm * kLeastRingGapSteps;
    for (double radius = stepKm; radius < lastRingKm; radius += stepKm)
        layout.rings.push_back(radius * frame.unitsPerKm);

    // Ticks at the rim, or along the view's edge where the rim is out of it.
    for (int azimuth = 0; azimuth < 360; azimuth += kTickStepDegrees) {
        const auto reach = frame.scaleReach(azimuth);
        if (!reach)
            continue;
        const QPointF direction = Direction(azimuth);
        const double length = azimuth % kLongTickStepDegrees == 0 ? kLongTick : kShortTick;
        layout.ticks.push_back(
            {azimuth, frame.middle + direction * *reach, frame.middle + direction * (*reach - length), {}});
    }
    // Their labels inside the view, each clear of those already placed: the
    // long ticks' first, as they matter most.
    std::vector<QRectF> placed;
    const auto clear = [&](const QRectF& box) {
        return area.contains(box) && std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) {
                   return other.adjusted(-kLabelGap, -kLabelGap, kLabelGap, kLabelGap).intersects(box);
               });
    };
    for (const bool longTicks : {true, false}) {
        for (ScaleTick& tick : layout.ticks) {
            const double reach = std::hypot(tick.outer.x() - frame.middle.x(), tick.outer.y() - frame.middle.y());
            if ((tick.azimuth % kLongTickStepDegrees == 0) != longTicks || !Labelled(tick.azimuth, reach))
                continue;
            const QString text = QString::number(tick.azimuth);
            const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
            const double inward = kLongTick + kLabelGap + std::max(size.width(), size.height()) / 2;
            const QPointF centre = frame.middle + Direction(tick.azimuth) * (reach - inward);
            const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
            if (clear(box)) {
                tick.label = box;
                placed.push_back(box);
            }
        }
    }

    // Ring labels along a ray that crosses every ring in view: north of the
    // station on the whole Earth, else towards the view's farthest corner.
    QPointF ray = Direction(0);
    if (!frame.wholeDisc) {
        double farthest = 0;
        for (const QPointF corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
            const QPointF off = corner - frame.middle;
            const double distance = std::hypot(off.x(), off.y());
            if (distance > farthest) {
                farthest = distance;
                ray = off / distance;
            }
        }
    }
    const double band = kLongTick + kLabelGap + metrics.height() + metrics.horizontalAdvance(QStringLiteral("000"));
    const double unitStep = miles ? kRingStepMiles : kRingStepKm;
    const QString unit = miles ? QStringLiteral(" mi") : QStringLiteral(" km");
    const int labelEvery =
        std::max(1, static_cast<int>(std::ceil(kLeastRingLabelSpacing / (stepKm * frame.unitsPerKm))));
    for (std::size_t ring = 1; ring <= layout.rings.size(); ++ring) {
        if (ring % labelEvery != 0)
            continue;
        const QString text = QString::number(ring * unitStep) + unit;
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        const QPointF on = frame.middle + ray * layout.rings[ring - 1];
        const QRectF box(on + QPointF(kLabelGap, -kLabelGap - size.height()), size);
        if (frame.clearOfScale(box, band) && clear(box)) {
            layout.ringLabels.push_back({text, box});
            placed.push_back(box);
        }
    }
    return layout;
}

void MapPainter::paintBase(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, kOutside);
    painter.setClipRect(area);
    const QTransform toPicture = planeToPicture(area, view);
    const ScaleFrame frame = FrameOf(area, toPicture);

    const QPainterPath disc = toPicture.map(RimDisc());
    painter.fillPath(disc, kSea);
    if (!projected_.empty()) {
        painter.save();
        // A clip to the disc slows every fill: it is set only where the
        // view reaches beyond the rim.
        const QPointF corners[] = {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()};
        const bool beyondRim = std::any_of(std::begin(corners), std::end(corners), [&](QPointF corner) {
            return std::hypot(corner.x() - frame.middle.x(), corner.y() - frame.middle.y()) > frame.rim;
        });
        if (beyondRim)
            painter.setClipPath(disc, Qt::IntersectClip);
        const auto [planeLand, planeBorders] =
            Visible(projected(levelFor(1.0 / frame.unitsPerKm)), toPicture.inverted().mapRect(area));
        const QPainterPath land = MapThinned(planeLand, toPicture, kLeastStep);
        // The land is filled without antialiasing: the antialiased coast
        // drawn over its edge hides the steps, and an antialiased fill of
        // tens of thousands of edges costs four frames where this costs
        // less than one.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(land, kLand);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const bool raster = RasterPens(painter);
        painter.strokePath(land, Pen(kCoast, kCoastWidth, Qt::SolidLine, raster));
        painter.strokePath(MapThinned(planeBorders, toPicture, kLeastStep),
                           Pen(kBorder, kBorderWidth, Qt::SolidLine, raster));
        if (scene.graticule)
            paintGraticule(painter, toPicture);
        if (scene.fieldGrid)
            paintFieldGrid(painter, toPicture, area);
        if (scene.greyLine)
            painter.fillPath(toPicture.map(NightArea(projection_, scene.unixSeconds)), kNight);
        painter.restore();
    }
    if (scene.greyLine) {
        const QPointF sun = toPicture.map(PlanePoint(projection_.forward(geo::SubsolarPoint(scene.unixSeconds))));
        painter.setPen(Pen(kRim, kTickWidth));
        painter.setBrush(kSun);
        painter.drawEllipse(sun, kSunRadius, kSunRadius);
    }

    painter.setFont(scaleFont(area));
    const ScaleLayout scale = layoutScale(area, view, scene.miles, QFontMetricsF(painter.font()));
    painter.setPen(Pen(kRing, kRingWidth, Qt::SolidLine, RasterPens(painter)));
    painter.setBrush(Qt::NoBrush);
    for (const double radius : scale.rings)
        painter.drawEllipse(scale.middle, radius, radius);
    // Inside the disc's edge, which is the picture's edge on a square one.
    painter.setPen(Pen(kRim, kRimWidth));
    painter.drawEllipse(scale.middle, scale.rim - kRimWidth / 2, scale.rim - kRimWidth / 2);
    painter.setPen(Pen(kScaleText, kTickWidth));
    for (const ScaleTick& tick : scale.ticks)
        painter.drawLine(tick.outer, tick.inner);
    for (const RingLabel& label : scale.ringLabels)
        DrawHaloText(painter, label.box, label.text);
    painter.restore();
}

void MapPainter::paintBeam(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    const QTransform toPicture = planeToPicture(area, view);
    const ScaleFrame frame = FrameOf(area, toPicture);
    const QPointF middle = frame.middle;
    auto at = [&](const QPointF& plane) { return toPicture.map(plane); };

    if (scene.antenna && scene.beamWidth > 0) {
        // Qt's angles run counter-clockwise from three o'clock.
        const double start = 90.0 - (*scene.antenna + scene.beamWidth / 2);
        QPainterPath sector(middle);
        sector.arcTo(QRectF(middle - QPointF(frame.rim, frame.rim), QSizeF(2 * frame.rim, 2 * frame.rim)), start,
                     scene.beamWidth);
        sector.closeSubpath();
        QColor shade = antennaColour();
        shade.setAlpha(kSectorAlpha);
        painter.fillPath(sector, shade);
    }

    const double shortWidth = scene.longPath ? kPathOtherWidth : kPathInUseWidth;
    const double longWidth = scene.longPath ? kPathInUseWidth : kPathOtherWidth;
    std::optional<QPointF> dxPoint;
    if (scene.dx) {
        const Polar polar = projection_.polar(*scene.dx);
        dxPoint = at(PlanePoint(polar));
        // The long path leaves the other way to the antipode and comes back
        // across the rim to the DX station along the short path's line.
        painter.setPen(Pen(kBeam, longWidth, Qt::DashLine));
        painter.drawLine(*dxPoint, at(RimPoint(polar.azimuth)));
        painter.drawLine(middle, at(RimPoint(polar.azimuth + geo::kDegreesPerHalfTurn)));
        painter.setPen(Pen(kBeam, shortWidth));
        painter.drawLine(middle, *dxPoint);
    } else if (scene.heading) {
        painter.setPen(Pen(kBeam, kPathInUseWidth));
        painter.drawLine(middle, at(RimPoint(*scene.heading)));
    }

    // Over the beam, in the compass's colour, so that it shows where the
    // two lie on one another.
    if (scene.antenna) {
        painter.setPen(Pen(antennaColour(), kAntennaWidth));
        painter.drawLine(middle, at(RimPoint(*scene.antenna)));
    }

    // The spots under the stations, which matter more.
    std::vector<QPointF> spotPoints;
    painter.setPen(Pen(kSpotMark, kTickWidth));
    painter.setBrush(kSpotMark);
    for (const SpotMark& spot : scene.spots) {
        spotPoints.push_back(at(PlanePoint(projection_.polar(spot.at))));
        painter.drawEllipse(spotPoints.back(), kSpotMarkRadius, kSpotMarkRadius);
    }

    painter.setPen(Pen(kStation, kTickWidth));
    painter.setBrush(kStation);
    painter.drawEllipse(middle, kStationMarkerRadius, kStationMarkerRadius);
    if (dxPoint) {
        painter.setPen(Pen(kBeam, kDxMarkerWidth));
        painter.setBrush(Qt::white);
        painter.drawEllipse(*dxPoint, kDxMarkerRadius, kDxMarkerRadius);
    }

    // The stations' labels: the own locator, and the DX's name with the
    // beam in use towards it.
    painter.setFont(scaleFont(area));
    const QFontMetricsF metrics(painter.font());
    const QPointF labelOffset(kDxMarkerRadius + kLabelGap, kLabelGap);
    auto stationLabel = [&](QPointF at, const QString& text) {
        const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.height());
        QRectF box(at + labelOffset, size);
        // Kept inside the picture, flipped to the left near its right edge.
        if (box.right() > area.right())
            box.moveRight(at.x() - labelOffset.x());
        DrawHaloText(painter, box, text);
    };
    for (std::size_t spot = 0; spot < spotPoints.size(); ++spot)
        stationLabel(spotPoints[spot], scene.spots[spot].call);
    if (!scene.centreLocator.isEmpty())
        stationLabel(middle, scene.centreLocator);
    if (dxPoint) {
        geo::Beam beam = geo::ShortPath(scene.centre, *scene.dx);
        if (scene.longPath)
            beam = geo::LongPath(beam);
        const double distance = static_cast<double>(beam.distanceKm) / (scene.miles ? kKmPerMile : 1.0);
        // Whole degrees as the compass reads them: a hair west of north is 0, not 360.
        const auto degrees = static_cast<int>(geo::WrapAzimuth(std::round(beam.azimuth)));
        stationLabel(*dxPoint, QStringLiteral("%1  %2°  %3 %4")
                                   .arg(scene.dxName, QString::number(degrees),
                                        QString::number(distance, 'f', 0),
                                        scene.miles ? QStringLiteral("mi") : QStringLiteral("km"))
                                   .trimmed());
    }

    // The azimuth labels last: no line hides them.
    for (const ScaleTick& tick : layoutScale(area, view, scene.miles, QFontMetricsF(painter.font())).ticks) {
        if (tick.label)
            DrawHaloText(painter, *tick.label, QString::number(tick.azimuth));
    }
    painter.restore();
}

void MapPainter::paintGraticule(QPainter& painter, const QTransform& toPicture) const
{
    static const std::vector<Polyline> lines = GridLines(kGraticuleStep, kGraticuleStep, false);
    static const std::vector<Polyline> equator = {GridLines(360, 90, true).back()};
    painter.strokePath(toPicture.map(ProjectLines(lines, projection_)), Pen(kGraticule, kGraticuleWidth));
    painter.strokePath(toPicture.map(ProjectLines(equator, projection_)), Pen(kEquator, kEquatorWidth));
    // The poles: a small cross each.
    for (const double pole : {90.0, -90.0}) {
        const QPointF at = toPicture.map(PlanePoint(projection_.forward({pole, 0})));
        painter.setPen(Pen(kEquator, kEquatorWidth));
        painter.drawLine(at - QPointF(kShortTick, 0), at + QPointF(kShortTick, 0));
        painter.drawLine(at - QPointF(0, kShortTick), at + QPointF(0, kShortTick));
    }
}

void MapPainter::paintFieldGrid(QPainter& painter, const QTransform& toPicture, const QRectF& area) const
{
    static const std::vector<Polyline> lines = GridLines(kFieldWidthDegrees, kFieldHeightDegrees, true);
    painter.strokePath(toPicture.map(ProjectLines(lines, projection_)), Pen(kFieldLine, kFieldLineWidth));
    painter.setFont(scaleFont(area));
    const QFontMetricsF metrics(painter.font());
    painter.setPen(kFieldText);
    const double room = metrics.horizontalAdvance(QStringLiteral("MM")) * kFieldRoomFactor;
    for (int east = 0; east < 360 / kFieldWidthDegrees; ++east) {
        for (int north = 0; north < 180 / kFieldHeightDegrees; ++north) {
            const double longitude = -180 + (east + 0.5) * kFieldWidthDegrees;
            const double latitude = -90 + (north + 0.5) * kFieldHeightDegrees;
            const QPointF centre = toPicture.map(PlanePoint(projection_.forward({latitude, longitude})));
            if (!area.contains(centre))
                continue;
            // Named only where the field is wide enough on the map for it.
            const QPointF side =
                toPicture.map(PlanePoint(projection_.forward({latitude, longitude + kFieldWidthDegrees / 2.0})));
            if (std::hypot(side.x() - centre.x(), side.y() - centre.y()) * 2 < room)
                continue;
            const QString name = QString(QChar(u'A' + east)) + QChar(u'A' + north);
            const QSizeF size(metrics.horizontalAdvance(name), metrics.height());
            painter.drawText(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter,
                             name);
        }
    }
}

void MapPainter::paintMovedBase(QPainter& painter, const QImage& base, const QRectF& area, const MapView& drawnFor,
                                const MapView& view)
{
    painter.save();
    painter.fillRect(area, kOutside);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From the base's picture to the plane, and on to the view's.
    painter.setTransform(planeToPicture(area, drawnFor).inverted() * planeToPicture(area, view), true);
    painter.drawImage(area.topLeft(), base);
    painter.restore();
}

void MapPainter::paint(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const
{
    paintBase(painter, area, view, scene);
    paintBeam(painter, area, view, scene);
}

}  // namespace orvane::map
