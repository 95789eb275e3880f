#pragma once
// The link to one Hamlib rotator. Hamlib's calls block for as long as the
// rotator or its daemon takes to answer, so they all run on a worker thread
// of the link's own: the window only asks and hears back through signals.
// While the rotator is busy only the newest request is kept. A link has at
// most one worker: one still stuck in a call when the link is opened again
// is waited for, and a new one starts once it has ended.

#include "links/RotatorStatus.h"

#include <QObject>
#include <QList>
#include <memory>
#include <optional>

class QThread;

namespace orvane {

class RotatorWorker;
struct RotatorMailbox;

class RotatorLink : public QObject {
    Q_OBJECT
public:
    // Between two attempts to open a port that could not be opened.
    static constexpr int kRetrySeconds = 5;
    // How long the link's end waits for a worker's call in progress; a
    // worker held longer (a peer that never answers a connection, an
    // endless answer) is left to end with the process.
    static constexpr int kEndWaitMs = 1500;

    explicit RotatorLink(QObject* parent = nullptr);
    // Closes the port, waiting at most kEndWaitMs for the worker's call in
    // progress; the rotator is left where it is going.
    ~RotatorLink() override;

    // Opens the rotator, trying again every kRetrySeconds until it opens,
    // and again whenever the open link fails, until close().
    void open(const RotatorSettings& settings);
    // Closes the port without waiting for the worker's call in progress.
    void close();
    // Whether the operator wants a link (connected or trying).
    bool isOpen() const { return wanted_.has_value(); }
    bool isConnected() const { return connected_; }
    const RotatorStatus& status() const { return status_; }
    // Worker threads of this link not yet ended: the one at work, and one
    // left from an earlier opening that is still in a call.
    int threadCount() const;

    // Requests for the open rotator; while it is busy only the newest waits.
    // The heading is a compass heading in degrees, mapped into the rotator's
    // own range there.
    void turnTo(double heading);
    void stop();
    void park();
    // Turns on until stop(), for peaking a signal by hand.
    void turnClockwise();
    void turnCounterClockwise();

signals:
    // Where the antenna points now, as a compass heading 0 <= h < 360, and
    // in the rotator's own count (393 on a 0..450 rotator for 33).
    void positionChanged(double heading, double ownAzimuth);
    // The rotator is connected but where it points is unknown: its reading
    // makes no sense.
    void positionUnknown();
    void statusChanged(const orvane::RotatorStatus& status);
    // The rotator is open (true), or is no longer (false).
    void connectedChanged(bool connected);
    // The rotator accepted a turn request, as a compass heading.
    void targetSent(double heading);

private:
    struct Worker {
        QThread* thread = nullptr;
        RotatorWorker* worker = nullptr;
        std::shared_ptr<RotatorMailbox> mailbox;
    };
    void startWanted();
    void post(int command, double heading);
    void retire(Worker& worker);
    void reap(QThread* thread);
    void setConnected(bool connected);
    void setStatus(const RotatorStatus& status);

    std::optional<RotatorSettings> wanted_;
    Worker current_;
    QList<Worker> retiring_;
    bool connected_ = false;
    RotatorStatus status_;
};

}  // namespace orvane
