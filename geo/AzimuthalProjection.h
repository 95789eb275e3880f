#pragma once
// The azimuthal-equidistant map of the program's sphere centred on one
// station: every great circle through the centre is a straight line, the
// angle of a point from north is its short-path azimuth and its distance
// from the centre is its short-path distance, both as ShortPath gives them.
// The antipode of the centre is the whole rim.

#include "geo/GreatCircle.h"

#include <optional>

namespace orvane::geo {

// Half a great circle: the distance from the centre to the rim.
inline constexpr long double kRimRadiusKm = kGreatCircleKm / 2;

// A point of the map plane in kilometres from the centre, x to the east
// (right), y to the north (up).
struct MapPoint {
    long double x = 0;
    long double y = 0;
};

class AzimuthalProjection {
public:
    explicit AzimuthalProjection(GeoPoint centre);

    GeoPoint centre() const { return centre_; }

    // Where a point of the sphere lies on the map. The antipode itself has
    // no single place; it is put on the rim due south.
    MapPoint forward(GeoPoint point) const;

    // The point of the sphere shown at a place of the map; nothing outside
    // the rim.
    std::optional<GeoPoint> inverse(MapPoint place) const;

    // The point reached from the centre along `azimuth` (degrees) after
    // `distanceKm`.
    GeoPoint along(long double azimuth, long double distanceKm) const;

    // Angular distance (degrees) and azimuth (degrees, 0 to 360) of a point
    // seen from the centre: the polar coordinates of the map.
    struct Polar {
        long double arcDegrees = 0;
        long double azimuth = 0;
    };
    Polar polar(GeoPoint point) const;

    // The map point of polar coordinates.
    static MapPoint fromPolar(Polar polar);

private:
    GeoPoint centre_;
    long double sinLat_;
    long double cosLat_;
};

}  // namespace orvane::geo
