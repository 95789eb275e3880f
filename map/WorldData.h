#pragma once
// The world's land and borders as the map draws them, read from the data
// file that tools/convert-world-atlas makes (format described there).

#include "geo/GreatCircle.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvane::map {

using Polyline = std::vector<geo::GeoPoint>;

struct WorldData {
    // Closed rings; land is inside an odd number of them.
    std::vector<Polyline> land;
    std::vector<Polyline> borders;
};

inline constexpr char kWorldDataFileName[] = "world.orvmap";

// The data of a file, or nothing when it cannot be read or is not such a file.
std::optional<WorldData> ReadWorldData(const QString& path);

// The turn from one angle (longitude, azimuth) to another the short way
// round, degrees, above -180 up to 180.
long double ShortTurn(long double from, long double to);

// Whether a point lies inside the rings, whose edges run the short way round
// in longitude (a ring may cross the date line or circle a pole), with the
// north pole outside.
bool InsideRings(const std::vector<Polyline>& rings, geo::GeoPoint point);

}  // namespace orvane::map
