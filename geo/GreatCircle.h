#pragma once
// Great-circle bearing and distance on the program's sphere, on which one
// minute of arc is one nautical mile of 1.852 km.

#include "geo/Angles.h"

#include <string_view>

namespace orvane::geo {

inline constexpr long double kKmPerNauticalMile = 1.852L;
inline constexpr long double kArcMinutesPerDegree = 60.0L;
// Length of a whole great circle: 360 x 60 x 1.852 km.
inline constexpr long double kGreatCircleKm = 40003.2L;
// Below this distance (km) no azimuth is computed.
inline constexpr long double kMinimumAzimuthDistanceKm = 0.001L;

// Signed decimal degrees, north and east positive.
struct GeoPoint {
    long double latitude = 0;
    long double longitude = 0;
};

struct Beam {
    long double azimuth = 0;    // degrees clockwise from true north, 0 to 360
    long double distanceKm = 0;
};

// The signed point of a position held as magnitudes with hemisphere flags.
GeoPoint PointFromSplit(long double latitude, bool north, long double longitude, bool east);

// Short-path azimuth and distance from `from` to `to`. Never NaN for finite
// input: positions that coincide give 0 km at azimuth 0, and where the
// azimuth is undefined (a pole, the antipode) it is 0 or 180 before the fold
// to the west.
Beam ShortPath(GeoPoint from, GeoPoint to);

// Short path between two stations known by locator and position. Stations
// that show the same locator text stand in the same sub-square: the beam is
// then 0 degrees and 0 km whatever their coordinates.
Beam StationBeam(std::u16string_view localLocator, GeoPoint local,
                 std::u16string_view dxLocator, GeoPoint dx);

// The long path of a short-path result: azimuth turned by 180 degrees (kept
// below 360), distance the rest of the great circle.
Beam LongPath(Beam shortPath);

}  // namespace orvane::geo
