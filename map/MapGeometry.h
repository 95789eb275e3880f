#pragma once
// The world's lines and areas on the azimuthal map, as painter paths in
// kilometres from the centre: x to the east, y to the south (down the
// screen). A line that runs through the antipode leaves the disc at the rim
// and comes back elsewhere on it: lines are split there, areas follow the
// rim, so that nothing is drawn across the disc.

#include "geo/AzimuthalProjection.h"
#include "map/WorldData.h"

#include <QPainterPath>
#include <QPointF>
#include <cstdint>

namespace orvane::map {

QPointF PlanePoint(geo::MapPoint place);
QPointF PlanePoint(const geo::AzimuthalProjection::Polar& polar);

// Open lines (borders), split where they cross the rim.
QPainterPath ProjectLines(const std::vector<Polyline>& lines, const geo::AzimuthalProjection& projection);

// The area inside an odd number of closed rings, to be filled with the
// even-odd rule. `containsAntipode` tells on which side of its rings the
// area lies: an area holding the antipode is everything but the rings'
// inside on the map.
QPainterPath ProjectArea(const std::vector<Polyline>& rings, const geo::AzimuthalProjection& projection,
                         bool containsAntipode);

// The disc of the whole Earth.
QPainterPath RimDisc();

// The night side of the Earth at `unixSeconds`.
QPainterPath NightArea(const geo::AzimuthalProjection& projection, std::int64_t unixSeconds);

}  // namespace orvane::map
