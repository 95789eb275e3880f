#pragma once
// The world's land and borders as the map draws them, read from the data
// file that tools/convert-world-atlas makes (format described there): the
// same world at a few levels of detail, coarsest first.

#include "geo/GreatCircle.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvane::map {

using Polyline = std::vector<geo::GeoPoint>;

struct WorldLevel {
    // Closed rings; land is inside an odd number of them.
    std::vector<Polyline> land;
    std::vector<Polyline> borders;
};

struct WorldData {
    // Coarsest first; a file that reads holds at least one.
    std::vector<WorldLevel> levels;

    bool empty() const { return levels.empty(); }
    const WorldLevel& coarsest() const { return levels.front(); }
    const WorldLevel& finest() const { return levels.back(); }
};

inline constexpr char kWorldDataFileName[] = "world.orvmap";

// The largest world data file read, bytes. The shipped file is under 1 MB;
// at this size the points alone would take some 32 MB once read (32 bytes a
// point), and a file beyond it is refused rather than read.
inline constexpr qsizetype kMostWorldDataBytes = 8 * 1024 * 1024;

// The data of a file, or nothing when it cannot be read, is too large or is
// not such a file; `problem` then says which, in a few words.
std::optional<WorldData> ReadWorldData(const QString& path, QString* problem = nullptr);

// The turn from one angle (longitude, azimuth) to another the short way
// round, degrees, above -180 up to 180.
long double ShortTurn(long double from, long double to);

// Whether a point lies inside the rings, whose edges run the short way round
// in longitude (a ring may cross the date line or circle a pole), with the
// north pole outside.
bool InsideRings(const std::vector<Polyline>& rings, geo::GeoPoint point);

}  // namespace orvane::map
