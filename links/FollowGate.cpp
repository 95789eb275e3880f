#include "links/FollowGate.h"

#include "geo/RotatorRange.h"

namespace orvane {

void FollowGate::publish(double azimuth, Time now)
{
    waiting_ = Waiting{azimuth, now + settle_};
}

std::optional<FollowGate::Time> FollowGate::dueAt() const
{
    if (!waiting_)
        return std::nullopt;
    return waiting_->due;
}

std::optional<double> FollowGate::take(Time now)
{
    if (!waiting_ || now < waiting_->due)
        return std::nullopt;
    return release();
}

std::optional<double> FollowGate::takeAtOnce()
{
    if (!waiting_)
        return std::nullopt;
    return release();
}

std::optional<double> FollowGate::release()
{
    const double azimuth = waiting_->azimuth;
    waiting_.reset();
    // A target at most the dead band away from the last one is not worth
    // a move.
    if (lastSent_ && geo::HeadingDifference(azimuth, *lastSent_) <= deadBand_)
        return std::nullopt;
    return azimuth;
}

}  // namespace orvane
