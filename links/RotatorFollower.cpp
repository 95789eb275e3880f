/*
 * Turns published beam azimuths into rotator targets. Each change of azimuth goes into the follow
 * gate, stamped with the time from a clock started at construction, and a single-shot timer calls
 * back after the gate's settle time so the gate can release whatever is due by then. sendAtOnce
 * and turnToBeam take from the gate at once instead of waiting. setFollowing, turnToBeam and
 * holdStill drop what is waiting. Headings leave only through the target signal, and headings the
 * rotator accepted come back through accepted().
 */
#include "links/RotatorFollower.h"

#include <QTimer>

namespace orvane {

RotatorFollower::RotatorFollower(QObject* parent) : QObject(parent), settleTimer_(new QTimer(this))
{
    clock_.start();
    settleTimer_->setSingleShot(true);
    // A precise timer keeps the settle wait close to the millisecond count it is started with.
    settleTimer_->setTimerType(Qt::PreciseTimer);
    connect(settleTimer_, &QTimer::timeout, this, &RotatorFollower::settled);
}

FollowGate::Time RotatorFollower::now() const
{
    return FollowGate::Time(clock_.elapsed());
}

void RotatorFollower::setFollowing(bool following)
{
    if (following_ == following)
        return;
    following_ = following;
    settleTimer_->stop();
    gate_.dropWaiting();
    // Turning following on points the antenna at the beam of the moment.
    if (following_)
        resume();
}

void RotatorFollower::published(double azimuth)
{
    if (beam_ == azimuth)
        return;
    beam_ = azimuth;
    if (!following_)
        return;
    gate_.publish(azimuth, now());
    // Every change restarts the single-shot timer, so a burst of changes inside the settle time
    // ends in one timeout after the last of them.
    settleTimer_->start(static_cast<int>(gate_.settle().count()));
}

void RotatorFollower::settled()
{
    const FollowGate::Time moment = now();
    emitIf(gate_.take(moment));
    // A timer may fire a little early; what is not due yet waits on.
    if (const auto due = gate_.dueAt())
        settleTimer_->start(static_cast<int>(std::max<long long>(0, (*due - moment).count())));
}

void RotatorFollower::sendAtOnce()
{
    if (!following_)
        return;
    settleTimer_->stop();
    emitIf(gate_.takeAtOnce());
}

void RotatorFollower::turnToBeam()
{
    settleTimer_->stop();
    gate_.dropWaiting();
    gate_.forgetLastSent();
    // With no beam published yet there is nothing to send, but the gate has still been cleared.
    if (!beam_)
        return;
    gate_.publish(*beam_, now());
    emitIf(gate_.takeAtOnce());
}

void RotatorFollower::resume()
{
    gate_.forgetLastSent();
    if (following_ && beam_)
        turnToBeam();
}

void RotatorFollower::holdStill()
{
    settleTimer_->stop();
    gate_.dropWaiting();
    gate_.forgetLastSent();
}

void RotatorFollower::emitIf(std::optional<double> heading)
{
    if (heading)
        emit target(*heading);
}

}  // namespace orvane
