#pragma once
// Where the sun stands overhead at a given moment, and whether it is above
// the horizon at a place: the day and night halves of the map. Low-precision
// solar coordinates (about 0.01 degree from 1950 to 2050), far finer than a
// map shows; the sun is taken as a point, without refraction.

#include "geo/GreatCircle.h"

#include <cstdint>

namespace orvane::geo {

// The subsolar point at `unixSeconds` (seconds since 1970-01-01 00:00 UTC).
GeoPoint SubsolarPoint(std::int64_t unixSeconds);

// Whether the sun's centre is above the horizon at `place`.
bool IsDaylight(GeoPoint place, std::int64_t unixSeconds);

// The point opposite `point` on the sphere.
GeoPoint Antipode(GeoPoint point);

}  // namespace orvane::geo
