/*
 * Stores the beam's azimuth, distance and unit factor, emitting moved or unitChanged only when a
 * value really differs.
 */
#include "station/Beam.h"

namespace orvane {

void Beam::set(long double azimuth, long double distanceKm)
{
    // Exact comparison; setAzimuth and setDistance both come here, so each change emits one moved.
    if (azimuth == azimuth_ && distanceKm == distance_)
        return;
    azimuth_ = azimuth;
    distance_ = distanceKm;
    emit moved();
}

void Beam::setAzimuth(long double azimuth)
{
    set(azimuth, distance_);
}

void Beam::setDistance(long double distanceKm)
{
    set(azimuth_, distanceKm);
}

void Beam::setDistanceFactor(long double factor)
{
    if (factor == factor_)
        return;
    factor_ = factor;
    emit unitChanged();
}

}  // namespace orvane
