#pragma once
// Where a rotator must be sent for a compass heading: rotators count their
// azimuth in a range of their own (-180..180, 0..360, or more than a turn
// with overlap), so one heading may have no, one or several equivalents.

#include <optional>

namespace orvane::geo {

// A rotator's azimuth range in degrees, as the rotator reports it.
struct AzimuthRange {
    long double min = 0.0L;
    long double max = 360.0L;
};

// The equivalent of `heading` (degrees clockwise from north, any value) that
// lies in `range` and is the shortest move from `from`, the rotator's
// present azimuth in its own count. Nothing when no equivalent lies in the
// range. Range ends reported in single precision count as reached within
// a thousandth of a degree.
std::optional<long double> HeadingInRange(long double heading, AzimuthRange range, long double from);

// Whether a rotator's reading can be where it points: a finite number at
// most kPlausibleBeyondDegrees past the range's ends (rotators overrun their
// end stops a little, and some daemons report ends that are not quite theirs).
inline constexpr long double kPlausibleBeyondDegrees = 180.0L;
bool PlausibleAzimuth(long double azimuth, AzimuthRange range);

// Whether `azimuth`, in the rotator's own count, lies where its range covers
// a heading twice (the overlap of a range wider than one turn).
bool InOverlap(long double azimuth, AzimuthRange range);

// The angle between two headings the short way round, 0 to 180 degrees.
long double HeadingDifference(long double a, long double b);

}  // namespace orvane::geo
