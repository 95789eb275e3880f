#pragma once
// Following the beam: published azimuths become rotator targets through the
// follow gate's settle time and dead band (FollowGate.h).

#include "links/FollowGate.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QTimer;

namespace orvane {

class RotatorFollower : public QObject {
    Q_OBJECT
public:
    explicit RotatorFollower(QObject* parent = nullptr);

    void setFollowing(bool following);
    bool following() const { return following_; }
    void setSettle(FollowGate::Time settle) { gate_.setSettle(settle); }
    FollowGate::Time settle() const { return gate_.settle(); }
    void setDeadBand(double degrees) { gate_.setDeadBand(degrees); }
    double deadBand() const { return gate_.deadBand(); }

    // The beam's azimuth was published (degrees). The same azimuth published
    // again is no change: the settle time counts from the last change.
    void published(double azimuth);
    // The operator's explicit act (Enter in the azimuth field, a click on
    // the map): the beam waiting goes now.
    void sendAtOnce();
    // The operator asked for the beam: sent now, even when it was sent
    // before or following is off.
    void turnToBeam();
    // The rotator was (re)connected, stopped or parked: it no longer points
    // where the last target said, so the beam is sent again when followed.
    void resume();
    // The rotator was stopped or parked by the operator: nothing waiting goes.
    void holdStill();
    // The rotator accepted a target: only that counts as sent for the dead
    // band, so that a refused heading never hides a reachable one.
    void accepted(double heading) { gate_.sent(heading); }

    std::optional<double> beam() const { return beam_; }

signals:
    void target(double heading);

private:
    FollowGate::Time now() const;
    void settled();
    void emitIf(std::optional<double> heading);

    FollowGate gate_;
    QTimer* settleTimer_ = nullptr;
    QElapsedTimer clock_;
    bool following_ = false;
    std::optional<double> beam_;
};

}  // namespace orvane
