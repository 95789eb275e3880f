#include "geo/BeamNeedle.h"

#include "geo/Rounding.h"

#include <cmath>

namespace orvane::geo {

namespace {
constexpr long double kDegreesPerHalfTurn = 180.0L;
}

PixelPoint NeedleEnd(long double azimuthDegrees)
{
    const long double a = azimuthDegrees * kNeedlePi / kDegreesPerHalfTurn;
    return PixelPoint{
        static_cast<int>(RoundHalfEven(kDialCentreX + kNeedleLengthPx * std::sin(a))),
        static_cast<int>(RoundHalfEven(kDialCentreY - kNeedleLengthPx * std::cos(a))),
    };
}

}  // namespace orvane::geo
