#include "geo/RotatorRange.h"

#include "geo/Angles.h"

#include <cmath>

namespace orvane::geo {

namespace {

// Rotators report their ends as floats: 450 may arrive as 449.99997.
constexpr long double kEndTolerance = 1.0e-3L;

}  // namespace

std::optional<long double> HeadingInRange(long double heading, AzimuthRange range, long double from)
{
    if (!std::isfinite(heading) || !std::isfinite(range.min) || !std::isfinite(range.max))
        return std::nullopt;
    const long double low = range.min - kEndTolerance;
    const long double high = range.max + kEndTolerance;
    // The first equivalent at or above the range's low end, then every turn
    // above it while it stays in the range.
    long double candidate = heading + std::ceil((low - heading) / kDegreesPerTurn) * kDegreesPerTurn;
    std::optional<long double> best;
    for (; candidate <= high; candidate += kDegreesPerTurn) {
        // Held inside the reported ends, so that the rotator is never sent
        // past them by the tolerance.
        const long double clamped = std::fmin(std::fmax(candidate, range.min), range.max);
        if (!best || std::fabs(clamped - from) < std::fabs(*best - from))
            best = clamped;
    }
    return best;
}

bool PlausibleAzimuth(long double azimuth, AzimuthRange range)
{
    return std::isfinite(azimuth) && azimuth >= range.min - kPlausibleBeyondDegrees
           && azimuth <= range.max + kPlausibleBeyondDegrees;
}

bool InOverlap(long double azimuth, AzimuthRange range)
{
    if (range.max - range.min <= kDegreesPerTurn)
        return false;
    return azimuth <= range.max - kDegreesPerTurn || azimuth >= range.min + kDegreesPerTurn;
}

long double HeadingDifference(long double a, long double b)
{
    const long double apart = std::fmod(std::fabs(a - b), kDegreesPerTurn);
    return apart > kDegreesPerTurn / 2 ? kDegreesPerTurn - apart : apart;
}

}  // namespace orvane::geo
