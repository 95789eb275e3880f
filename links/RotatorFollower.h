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

    // The published azimuth's text was set (whole degrees; empty before the
    // first beam).
    void published(const QString& azimuthText);
    // The operator's pick, search or Enter: the newest publication goes now.
    void sendAtOnce();
    // The operator asked for the beam: sent now, even when it was sent
    // before or following is off.
    void turnToBeam();
    // The rotator was (re)connected, stopped or parked: it no longer points
    // where the last target said, so the beam is sent again when followed.
    void resume();
    // The rotator was stopped or parked by the operator: nothing waiting goes.
    void holdStill();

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
