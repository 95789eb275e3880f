#pragma once
// The rotator link's worker: the one object that calls Hamlib for an open
// link, on a thread of its own (see RotatorLink).

#include "links/RotatorStatus.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

struct s_rot;
struct rot_state;
class QTimer;

namespace orvane {

// What the window thread hands the worker: only the newest request waits.
struct RotatorMailbox {
    enum Command { None, Turn, Stop, Park, TurnClockwise, TurnCounterClockwise };
    std::mutex mutex;
    Command command = None;
    double heading = 0;
    bool drainQueued = false;
    std::atomic<bool> closing{false};
};

class RotatorWorker : public QObject {
    Q_OBJECT
public:
    // Polling: twice a second when still, faster while the antenna turns.
    static constexpr int kStillPollMs = 500;
    static constexpr int kMovingPollMs = 150;

    RotatorWorker(const RotatorSettings& settings, const QString& modelName, RotatorMailbox& mailbox);
    ~RotatorWorker() override;

    // Slots run on the worker's thread.
    void start();
    void drain();
    // Closes the port and ends the thread.
    void shutdown();

signals:
    // A sane reading: the compass heading 0 <= h < 360 and the azimuth in
    // the rotator's own count.
    void positionChanged(double heading, double ownAzimuth);
    // The rotator's reading is no position: where it points is unknown.
    void positionUnknown();
    void statusChanged(const orvane::RotatorStatus& status);
    void connectedChanged(bool connected);
    void targetSent(double heading);

private:
    void tryOpen();
    void poll();
    void schedulePoll();
    void turn(double heading);
    // Stop, park or a turn by hand: the rotator moves, or the call failed.
    void act(const std::function<int()>& call);
    // A failed call: a link failure closes the port and tries again later;
    // a refusal by the rotator is only reported.
    void failed(int code);
    void closeRotator();
    void report(RotatorStatus::State state, const QString& error = {}, double heading = 0);
    // Where Hamlib keeps the open rotator's limits.
    rot_state& state() const;
    // The elevation to send with an azimuth: the last sane one read, or 0 for
    // a rotator that has no elevation to turn.
    float elevationToSend() const;

    const RotatorSettings settings_;
    const QString modelName_;
    const bool network_;
    RotatorMailbox& mailbox_;
    s_rot* rot_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    QTimer* retryTimer_ = nullptr;
    std::optional<double> azimuth_;   // the last sane reading, in the rotator's own count
    float elevation_ = 0;             // the last sane elevation read
    bool moving_ = false;
    bool readingBad_ = false;
    RotatorStatus::State state_ = RotatorStatus::State::Disconnected;
};

}  // namespace orvane
