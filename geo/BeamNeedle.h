#pragma once
// The compass needle of the beam readout: where its tip lies on the dial.

namespace orvane::geo {

// The dial picture is 68 x 68 pixels; the needle starts at its centre.
inline constexpr int kDialCentreX = 34;
inline constexpr int kDialCentreY = 34;
inline constexpr int kNeedleLengthPx = 22;
// The needle's pixel ends are defined with this five-decimal pi, not with
// the full one of the great-circle computation.
inline constexpr long double kNeedlePi = 3.14159L;

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Tip of the needle for an azimuth in degrees: north up, turning clockwise,
// in the fixed pixels of the dial (halves rounded to even).
PixelPoint NeedleEnd(long double azimuthDegrees);

}  // namespace orvane::geo
