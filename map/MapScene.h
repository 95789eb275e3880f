#pragma once
// What the map shows besides the world: the stations, the beam, the
// antenna and the time of the grey line, as the main window last gave them.

#include "geo/GreatCircle.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::map {

// A DX cluster spot on the map: a small mark and the DX's call.
struct SpotMark {
    geo::GeoPoint at;
    QString call;
    bool operator==(const SpotMark& other) const
    {
        return at.latitude == other.at.latitude && at.longitude == other.at.longitude && call == other.call;
    }
};

struct MapScene {
    geo::GeoPoint centre;             // the local station
    QString centreLocator;            // empty while the station is not set
    std::optional<geo::GeoPoint> dx;  // nothing without a DX position
    QString dxName;                   // its locator or call, for its label
    // The short-path heading when there is no DX point (a typed azimuth).
    std::optional<long double> heading;
    bool longPath = false;            // the long path is the one in use
    bool miles = false;               // distances in miles of kKmPerMile
    std::optional<double> antenna;    // the rotator's heading, degrees
    double beamWidth = 60.0;          // the antenna's beam width, degrees
    bool greyLine = true;
    bool graticule = false;           // meridians and parallels every 30 degrees
    bool fieldGrid = false;           // the locator's fields, 20 by 10 degrees
    std::int64_t unixSeconds = 0;     // the time of the grey line
    std::vector<SpotMark> spots;      // the last cluster spots, newest first
};

// The program's mile, as the distance readout converts it.
inline constexpr double kKmPerMile = 1.609;

// Zoom and pan of the picture. Zoom 1 shows the whole Earth; the most shows
// a disc of kNearestViewKm around the middle of the view.
struct MapView {
    double zoom = 1.0;
    double panEastKm = 0;     // middle of the view from the centre, km east
    double panSouthKm = 0;    // and km south
};

inline constexpr double kNearestViewKm = 500.0;

}  // namespace orvane::map
