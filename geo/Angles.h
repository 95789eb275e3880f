#pragma once
// Degrees and radians, and angles brought into their range: the one place
// of these conversions for all of geo/ and its users.

#include <cmath>

namespace orvane::geo {

inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
inline constexpr long double kDegreesPerHalfTurn = 180.0L;
inline constexpr long double kDegreesPerTurn = 360.0L;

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

// An azimuth brought into 0 (included) to 360 (excluded). A hair below 0
// would round up to 360 when a turn is added: it is north, 0.
inline long double WrapAzimuth(long double azimuth)
{
    long double wrapped = std::fmod(azimuth, kDegreesPerTurn);
    if (wrapped < 0)
        wrapped += kDegreesPerTurn;
    return wrapped < kDegreesPerTurn ? wrapped : 0;
}

}  // namespace orvane::geo
