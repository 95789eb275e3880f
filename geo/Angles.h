#pragma once
// Degrees and radians, and longitudes brought into their range, for the
// map's arithmetic.

#include "geo/GreatCircle.h"

#include <cmath>

namespace orvane::geo {

inline long double Radians(long double degrees)
{
    return degrees * kPi / kDegreesPerHalfTurn;
}

inline long double Degrees(long double radians)
{
    return radians * kDegreesPerHalfTurn / kPi;
}

// A longitude brought into -180 (included) to 180 (excluded).
inline long double WrapLongitude(long double longitude)
{
    long double wrapped = std::fmod(longitude + kDegreesPerHalfTurn, kDegreesPerTurn);
    if (wrapped < 0)
        wrapped += kDegreesPerTurn;
    return wrapped - kDegreesPerHalfTurn;
}

}  // namespace orvane::geo
