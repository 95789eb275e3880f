#include "geo/GreatCircle.h"

#include <algorithm>
#include <cmath>

namespace orvane::geo {

namespace {

// The azimuth comes from the half-angle formula: k is the square of the sine
// of half the azimuth.
constexpr long double kHalfAngleFactor = 2.0L;
constexpr long double kHalfAngleTermMax = 1.0L;

long double Signed(long double magnitude, bool positive)
{
    return positive ? magnitude : -magnitude;
}

// Square of the sine of half the azimuth. Where the formula divides by zero
// or overflows (a station at a pole, the antipode) the azimuth is taken as 0.
long double HalfAngleTerm(long double phi1, long double cosPhi1, long double sinPhi2, long double d)
{
    const long double numerator = std::sin(phi1 + d) - sinPhi2;
    const long double denominator = kHalfAngleFactor * cosPhi1 * std::sin(d);
    if (denominator == 0)
        return 0;
    const long double k = numerator / denominator;
    return std::isfinite(k) ? k : 0;
}

}  // namespace

GeoPoint PointFromSplit(long double latitude, bool north, long double longitude, bool east)
{
    return GeoPoint{Signed(latitude, north), Signed(longitude, east)};
}

Beam ShortPath(GeoPoint from, GeoPoint to)
{
    const long double phi1 = Radians(from.latitude);
    const long double phi2 = Radians(to.latitude);
    const long double lambda1 = Radians(from.longitude);
    const long double lambda2 = Radians(to.longitude);
    const long double dlambda = lambda2 - lambda1;
    const long double sinPhi1 = std::sin(phi1);
    const long double cosPhi1 = std::cos(phi1);
    const long double sinPhi2 = std::sin(phi2);
    const long double cosPhi2 = std::cos(phi2);

    // Rounding can carry the cosine of the arc a hair beyond +-1 for points
    // that (nearly) coincide or are (nearly) antipodal; the arc cosine would
    // then be NaN.
    const long double c = std::clamp(std::cos(dlambda) * (cosPhi2 * cosPhi1) + sinPhi1 * sinPhi2, -1.0L, 1.0L);
    const long double d = std::acos(c);

    Beam beam;
    beam.distanceKm = d * kDegreesPerHalfTurn * kKmPerNauticalMile * kArcMinutesPerDegree / kPi;
    if (beam.distanceKm < kMinimumAzimuthDistanceKm)
        return beam;

    const long double k = std::min(HalfAngleTerm(phi1, cosPhi1, sinPhi2, d), kHalfAngleTermMax);
    const long double halfAngle = k > 0 ? std::asin(std::sqrt(k)) : 0;
    beam.azimuth = Degrees(kHalfAngleFactor * halfAngle);

    // The half-angle formula gives 0 to 180 degrees; a target to the west
    // (across the date line counted the short way) lies on the other side.
    if ((dlambda < 0 && dlambda > -kPi) || dlambda > kPi)
        beam.azimuth = kDegreesPerTurn - beam.azimuth;
    return beam;
}

Beam LongPath(Beam shortPath)
{
    Beam beam;
    beam.azimuth = shortPath.azimuth + kDegreesPerHalfTurn;
    if (beam.azimuth >= kDegreesPerTurn)
        beam.azimuth -= kDegreesPerTurn;
    beam.distanceKm = kGreatCircleKm - shortPath.distanceKm;
    return beam;
}

Beam StationBeam(std::u16string_view localLocator, GeoPoint local,
                 std::u16string_view dxLocator, GeoPoint dx)
{
    if (localLocator == dxLocator)
        return Beam{};
    return ShortPath(local, dx);
}

}  // namespace orvane::geo
