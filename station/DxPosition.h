#pragma once
// The DX station's position as the main window's fields entered it, under the
// names the window's description gives them. The hemispheres are the DX
// boxes' (CheckBoxLattitudeNordDX, CheckBoxLongitudeEstDX); the beam, the
// station lists and the map read the rest here.

#include "station/EnteredPosition.h"

namespace orvane {

class DxPosition : public EnteredPosition {
    Q_OBJECT
public:
    using EnteredPosition::EnteredPosition;

    // Empty until a locator was typed, picked or computed.
    const QString& DxLocator() const { return locator(); }
    long double DxLatitude() const { return latitude(); }
    long double DxLongitude() const { return longitude(); }
};

}  // namespace orvane
