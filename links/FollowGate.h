#pragma once
// When a published azimuth becomes a rotator command. An azimuth being typed
// digit by digit passes through headings nobody wants the antenna at, so a
// publication waits until it has been steady for the settle time; and a
// target close to the one last sent would only wear the rotator, so it is
// not sent again. Times are whatever steady count the caller keeps.

#include <chrono>
#include <optional>

namespace orvane {

class FollowGate {
public:
    using Time = std::chrono::milliseconds;

    static constexpr Time kDefaultSettle{800};
    static constexpr double kDefaultDeadBandDegrees = 2.0;

    void setSettle(Time settle) { settle_ = settle; }
    Time settle() const { return settle_; }
    void setDeadBand(double degrees) { deadBand_ = degrees; }
    double deadBand() const { return deadBand_; }

    // A new publication replaces any waiting one and starts its settle time.
    void publish(double azimuth, Time now);
    // When the waiting publication is due; nothing when none waits.
    std::optional<Time> dueAt() const;
    // The waiting publication, once due, as a target to send; nothing when
    // it is not due yet or lies within the dead band of the last target the
    // rotator accepted.
    std::optional<double> take(Time now);
    // The waiting publication at once, whatever its settle time.
    std::optional<double> takeAtOnce();
    // The rotator accepted this target.
    void sent(double azimuth) { lastSent_ = azimuth; }
    // The next publication is sent whatever was sent before (the rotator
    // has been stopped, moved by hand, or its link was lost).
    void forgetLastSent() { lastSent_.reset(); }
    // Nothing waits any more.
    void dropWaiting() { waiting_.reset(); }
    std::optional<double> lastSent() const { return lastSent_; }

private:
    std::optional<double> release();

    struct Waiting {
        double azimuth;
        Time due;
    };
    Time settle_ = kDefaultSettle;
    double deadBand_ = kDefaultDeadBandDegrees;
    std::optional<Waiting> waiting_;
    std::optional<double> lastSent_;
};

}  // namespace orvane
