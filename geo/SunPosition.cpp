#include "geo/SunPosition.h"

#include "geo/Angles.h"

#include <cmath>

namespace orvane::geo {

namespace {

constexpr long double kSecondsPerDay = 86400.0L;
// Julian date of the Unix epoch, and of the J2000.0 epoch the formulas
// count their days from.
constexpr long double kUnixEpochJulianDate = 2440587.5L;
constexpr long double kJ2000JulianDate = 2451545.0L;

// Mean longitude and mean anomaly of the sun, degrees and degrees per day.
constexpr long double kMeanLongitudeAtEpoch = 280.460L;
constexpr long double kMeanLongitudeRate = 0.9856474L;
constexpr long double kMeanAnomalyAtEpoch = 357.528L;
constexpr long double kMeanAnomalyRate = 0.9856003L;
// Equation of centre, degrees.
constexpr long double kCentreFirstTerm = 1.915L;
constexpr long double kCentreSecondTerm = 0.020L;
// Obliquity of the ecliptic, degrees and degrees per day.
constexpr long double kObliquityAtEpoch = 23.439L;
constexpr long double kObliquityRate = 0.0000004L;
// Greenwich mean sidereal time, degrees and degrees per day.
constexpr long double kSiderealAtEpoch = 280.46061837L;
constexpr long double kSiderealRate = 360.98564736629L;

}  // namespace

GeoPoint SubsolarPoint(std::int64_t unixSeconds)
{
    const long double days =
        static_cast<long double>(unixSeconds) / kSecondsPerDay + kUnixEpochJulianDate - kJ2000JulianDate;
    const long double meanLongitude = kMeanLongitudeAtEpoch + kMeanLongitudeRate * days;
    const long double meanAnomaly = Radians(kMeanAnomalyAtEpoch + kMeanAnomalyRate * days);
    const long double eclipticLongitude =
        Radians(meanLongitude + kCentreFirstTerm * std::sin(meanAnomaly) +
                kCentreSecondTerm * std::sin(2 * meanAnomaly));
    const long double obliquity = Radians(kObliquityAtEpoch - kObliquityRate * days);

    const long double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude), std::cos(eclipticLongitude));
    const long double declination = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude));
    const long double sidereal = kSiderealAtEpoch + kSiderealRate * days;

    // The sun is overhead where the local sidereal time equals its right
    // ascension.
    return GeoPoint{Degrees(declination), WrapLongitude(Degrees(rightAscension) - sidereal)};
}

bool IsDaylight(GeoPoint place, std::int64_t unixSeconds)
{
    const GeoPoint sun = SubsolarPoint(unixSeconds);
    const long double phi = Radians(place.latitude);
    const long double delta = Radians(sun.latitude);
    const long double hourAngle = Radians(place.longitude - sun.longitude);
    // The sine of the sun's elevation.
    return std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle) > 0;
}

GeoPoint Antipode(GeoPoint point)
{
    return GeoPoint{-point.latitude, WrapLongitude(point.longitude + kDegreesPerHalfTurn)};
}

}  // namespace orvane::geo
