#pragma once
// The rotator link's worker: the one object that calls Hamlib for an open
// link, on a thread of its own (see RotatorLink).

#include "links/RotatorStatus.h"
#include "plugins/RotatorBackend.h"

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>

struct s_rot;
class QTimer;

namespace orvane {

// What the window thread hands the worker: only the newest request waits.
struct RotatorMailbox {
    enum Command { None, Turn, Stop, Park };
    std::mutex mutex;
    Command command = None;
    double heading = 0;
    bool drainQueued = false;
    std::atomic<bool> closing{false};
};

class RotatorWorker : public RotatorDriver {
    Q_OBJECT
public:
    // Polling: twice a second when still, faster while the antenna turns.
    static constexpr int kStillPollMs = 500;
    static constexpr int kMovingPollMs = 150;

    RotatorWorker(const RotatorSettings& settings, const QString& modelName, RotatorMailbox& mailbox);
    ~RotatorWorker() override;

    // Slots run on the worker's thread.
    void start() override;
    void drain() override;
    // Closes the port and ends the thread.
    void shutdown() override;

private:
    void tryOpen();
    void poll();
    void schedulePoll();
    void turn(double heading);
    void act(int (*call)(s_rot*));
    // A failed call: a link failure closes the port and tries again later;
    // a refusal by the rotator is only reported.
    void failed(int code);
    void closeRotator();
    void report(RotatorStatus::State state, const QString& error = {}, double heading = 0);
    QString errorText(int code) const;

    const RotatorSettings settings_;
    const QString modelName_;
    const bool network_;
    RotatorMailbox& mailbox_;
    s_rot* rot_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    QTimer* retryTimer_ = nullptr;
    std::optional<double> azimuth_;   // in the rotator's own count
    float elevation_ = 0;
    bool moving_ = false;
    RotatorStatus::State state_ = RotatorStatus::State::Disconnected;
};

}  // namespace orvane
