#include "map/MapGeometry.h"

#include "geo/Angles.h"
#include "geo/SunPosition.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

namespace {

using geo::AzimuthalProjection;
using Polar = AzimuthalProjection::Polar;

constexpr long double kQuarterTurn = 90.0L;
// Where two neighbouring points of a line far from the centre differ by more
// azimuth than this, the line is cut in two until they do not: it may run
// close to the antipode, where a small step turns far round the disc.
constexpr long double kMostAzimuthStep = 3.0L;
// Halvings of a step before it counts as running through the antipode.
constexpr int kMostHalvings = 12;
// Steps along the rim where an area follows it, degrees of azimuth.
constexpr long double kRimStep = 2.0L;
// Points of the terminator circle, one every this many degrees.
constexpr long double kTerminatorStep = 2.0L;

struct Vector3 {
    long double x, y, z;
};

Vector3 ToVector(geo::GeoPoint point)
{
    const long double phi = geo::Radians(point.latitude);
    const long double lambda = geo::Radians(point.longitude);
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

std::optional<geo::GeoPoint> Midpoint(const Vector3& a, const Vector3& b)
{
    const Vector3 sum{a.x + b.x, a.y + b.y, a.z + b.z};
    const long double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    if (length < 1e-12L)
        return std::nullopt;
    return geo::GeoPoint{geo::Degrees(std::asin(std::clamp(sum.z / length, -1.0L, 1.0L))),
                         geo::Degrees(std::atan2(sum.y, sum.x))};
}

// Builds one path from the points of lines or rings, in their order.
class PathBuilder {
public:
    PathBuilder(const AzimuthalProjection& projection, bool area) : projection_(projection), area_(area) {}

    void add(const Polyline& line)
    {
        if (line.empty())
            return;
        geo::GeoPoint previous = line.front();
        Polar previousPolar = projection_.polar(previous);
        path_.moveTo(PlanePoint(previousPolar));
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Polar polar = projection_.polar(line[i]);
            step(previous, previousPolar, line[i], polar, kMostHalvings);
            previous = line[i];
            previousPolar = polar;
        }
        if (area_)
            path_.closeSubpath();
    }

    QPainterPath take() { return std::move(path_); }

private:
    void step(geo::GeoPoint a, const Polar& pa, geo::GeoPoint b, const Polar& pb, int halvings)
    {
        const bool farOut = pa.arcDegrees > kQuarterTurn || pb.arcDegrees > kQuarterTurn;
        if (!farOut || std::fabs(ShortTurn(pa.azimuth, pb.azimuth)) <= kMostAzimuthStep) {
            path_.lineTo(PlanePoint(pb));
            return;
        }
        const auto middle = halvings > 0 ? Midpoint(ToVector(a), ToVector(b)) : std::nullopt;
        if (!middle) {
            crossRim(pa, pb);
            return;
        }
        const Polar pm = projection_.polar(*middle);
        step(a, pa, *middle, pm, halvings - 1);
        step(*middle, pm, b, pb, halvings - 1);
    }

    void crossRim(const Polar& from, const Polar& to)
    {
        if (!area_) {
            path_.moveTo(PlanePoint(to));
            return;
        }
        const long double turn = ShortTurn(from.azimuth, to.azimuth);
        const int steps = static_cast<int>(std::ceil(std::fabs(turn) / kRimStep));
        for (int i = 0; i <= steps; ++i) {
            const long double azimuth = from.azimuth + turn * i / std::max(steps, 1);
            path_.lineTo(PlanePoint(Polar{geo::kDegreesPerHalfTurn, azimuth}));
        }
        path_.lineTo(PlanePoint(to));
    }

    const AzimuthalProjection& projection_;
    const bool area_;
    QPainterPath path_;
};

}  // namespace

QPointF PlanePoint(geo::MapPoint place)
{
    return QPointF(static_cast<double>(place.x), static_cast<double>(-place.y));
}

QPointF PlanePoint(const Polar& polar)
{
    return PlanePoint(AzimuthalProjection::fromPolar(polar));
}

QPainterPath ProjectLines(const std::vector<Polyline>& lines, const AzimuthalProjection& projection)
{
    PathBuilder builder(projection, false);
    for (const Polyline& line : lines)
        builder.add(line);
    return builder.take();
}

QPainterPath ProjectArea(const std::vector<Polyline>& rings, const AzimuthalProjection& projection,
                         bool containsAntipode)
{
    PathBuilder builder(projection, true);
    for (const Polyline& ring : rings)
        builder.add(ring);
    QPainterPath path = builder.take();
    if (containsAntipode)
        path.addPath(RimDisc());
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath RimDisc()
{
    QPainterPath disc;
    const double rim = static_cast<double>(geo::kRimRadiusKm);
    disc.addEllipse(QPointF(0, 0), rim, rim);
    return disc;
}

QPainterPath NightArea(const AzimuthalProjection& projection, std::int64_t unixSeconds)
{
    const geo::GeoPoint sun = geo::SubsolarPoint(unixSeconds);
    const AzimuthalProjection fromSun(sun);
    const long double quarterKm = geo::kRimRadiusKm / 2;
    Polyline terminator;
    for (long double azimuth = 0; azimuth < geo::kDegreesPerTurn; azimuth += kTerminatorStep)
        terminator.push_back(fromSun.along(azimuth, quarterKm));
    terminator.push_back(terminator.front());
    // The night holds the centre's antipode exactly when the centre is in
    // daylight.
    return ProjectArea({terminator}, projection, geo::IsDaylight(projection.centre(), unixSeconds));
}

}  // namespace orvane::map
