#pragma once
// What the main window shows of the beam, as one value for the parts that
// follow it (the map, the cluster's distances): the two stations with signed
// positions, the beam, the path and the unit. The window hands a fresh one out
// whenever it has shown the beam or the local station anew.

#include <QString>
#include <optional>

namespace orvane {

// Decimal degrees, north and east positive.
struct SignedPosition {
    long double latitude = 0.0L;
    long double longitude = 0.0L;
};

struct BeamSituation {
    // Empty, and no position, while the local station is not known.
    QString localLocator;
    std::optional<SignedPosition> local;
    // Empty, and no position, while the DX fields hold no locator; the beam
    // is then an azimuth typed by hand.
    QString dxLocator;
    std::optional<SignedPosition> dx;
    long double azimuth = 0.0L;      // degrees clockwise from true north
    long double distanceKm = 0.0L;
    bool longPath = false;
    bool miles = false;              // the distance is shown in miles
};

}  // namespace orvane
