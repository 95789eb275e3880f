#include "geo/AzimuthalProjection.h"

#include "geo/Angles.h"

#include <algorithm>
#include <cmath>

namespace orvane::geo {

namespace {

// Kilometres per degree of arc on the program's sphere (60 nautical miles).
constexpr long double kKmPerDegree = kArcMinutesPerDegree * kKmPerNauticalMile;

}  // namespace

AzimuthalProjection::AzimuthalProjection(GeoPoint centre)
    : centre_(centre),
      sinLat_(std::sin(Radians(centre.latitude))),
      cosLat_(std::cos(Radians(centre.latitude)))
{
}

AzimuthalProjection::Polar AzimuthalProjection::polar(GeoPoint point) const
{
    const long double phi = Radians(point.latitude);
    const long double dlambda = Radians(point.longitude - centre_.longitude);
    const long double sinPhi = std::sin(phi);
    const long double cosPhi = std::cos(phi);
    const long double sinDl = std::sin(dlambda);
    const long double cosDl = std::cos(dlambda);

    // The arc from the atan2 of its sine and cosine, which keeps its full
    // precision near the centre and near the antipode, where an arc cosine
    // alone would lose it.
    const long double east = cosPhi * sinDl;
    const long double north = cosLat_ * sinPhi - sinLat_ * cosPhi * cosDl;
    const long double cosArc = sinLat_ * sinPhi + cosLat_ * cosPhi * cosDl;
    const long double sinArc = std::hypot(east, north);

    Polar result;
    result.arcDegrees = Degrees(std::atan2(sinArc, cosArc));
    if (sinArc == 0) {
        // The centre, or its antipode: due south on the rim.
        result.azimuth = cosArc < 0 ? kDegreesPerHalfTurn : 0;
        return result;
    }
    result.azimuth = WrapAzimuth(Degrees(std::atan2(east, north)));
    return result;
}

MapPoint AzimuthalProjection::fromPolar(Polar polar)
{
    const long double radius = polar.arcDegrees * kKmPerDegree;
    const long double angle = Radians(polar.azimuth);
    return MapPoint{radius * std::sin(angle), radius * std::cos(angle)};
}

MapPoint AzimuthalProjection::forward(GeoPoint point) const
{
    return fromPolar(polar(point));
}

GeoPoint AzimuthalProjection::along(long double azimuth, long double distanceKm) const
{
    const long double arc = Radians(distanceKm / kKmPerDegree);
    const long double theta = Radians(azimuth);
    const long double sinArc = std::sin(arc);
    const long double cosArc = std::cos(arc);
    const long double sinPhi = std::clamp(sinLat_ * cosArc + cosLat_ * sinArc * std::cos(theta), -1.0L, 1.0L);
    const long double phi = std::asin(sinPhi);
    const long double dlambda = std::atan2(std::sin(theta) * sinArc * cosLat_, cosArc - sinLat_ * sinPhi);
    return GeoPoint{Degrees(phi), WrapLongitude(centre_.longitude + Degrees(dlambda))};
}

std::optional<GeoPoint> AzimuthalProjection::inverse(MapPoint place) const
{
    const long double radius = std::hypot(place.x, place.y);
    if (radius > kRimRadiusKm)
        return std::nullopt;
    if (radius == 0)
        return centre_;
    return along(WrapAzimuth(Degrees(std::atan2(place.x, place.y))), radius);
}

}  // namespace orvane::geo
