/*
 * Holds an entered locator and degree magnitudes and emits changed only when a stored value
 * differs. The one-degree setters go through setDegrees, so each edit emits at most once.
 */
#include "station/EnteredPosition.h"

namespace orvane {

void EnteredPosition::setLocator(const QString& locator)
{
    if (locator == locator_)
        return;
    locator_ = locator;
    emit changed();
}

void EnteredPosition::setLatitude(long double latitude)
{
    setDegrees(latitude, longitude_);
}

void EnteredPosition::setLongitude(long double longitude)
{
    setDegrees(latitude_, longitude);
}

void EnteredPosition::setDegrees(long double latitude, long double longitude)
{
    if (latitude == latitude_ && longitude == longitude_)
        return;
    latitude_ = latitude;
    longitude_ = longitude;
    emit changed();
}

}  // namespace orvane
