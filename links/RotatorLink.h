#pragma once
// The link to one Hamlib rotator. Hamlib's calls block for as long as the
// rotator or its daemon takes to answer, so they all run on a worker thread
// of the link's own: the window only asks and hears back through signals.
// While the rotator is busy only the newest request is kept.

#include "links/RotatorStatus.h"

#include <QObject>
#include <QList>
#include <memory>

class QThread;

namespace orvane {

class RotatorDriver;
struct RotatorMailbox;

class RotatorLink : public QObject {
    Q_OBJECT
public:
    // Between two attempts to open a port that could not be opened.
    static constexpr int kRetrySeconds = 5;

    explicit RotatorLink(QObject* parent = nullptr);
    // Waits for the worker's call in progress, if any, and closes the port;
    // the rotator is left where it is going.
    ~RotatorLink() override;

    // Opens the rotator, trying again every kRetrySeconds until it opens,
    // and again whenever the open link fails, until close().
    void open(const RotatorSettings& settings);
    // Closes the port without waiting for the worker's call in progress.
    void close();
    // Whether the operator wants a link (connected or trying).
    bool isOpen() const { return worker_ != nullptr; }
    bool isConnected() const { return connected_; }
    const RotatorStatus& status() const { return status_; }

    // Requests for the open rotator; while it is busy only the newest waits.
    // The heading is a compass heading in degrees, mapped into the rotator's
    // own range there.
    void turnTo(double heading);
    void stop();
    void park();

signals:
    // Where the antenna points now, as a compass heading 0 <= h < 360.
    void positionChanged(double heading);
    void statusChanged(const orvane::RotatorStatus& status);
    // The rotator is open (true), or is no longer (false).
    void connectedChanged(bool connected);
    // A turn request went to the rotator, as a compass heading.
    void targetSent(double heading);

private:
    struct Worker {
        QThread* thread = nullptr;
        RotatorDriver* worker = nullptr;
        std::shared_ptr<RotatorMailbox> mailbox;
    };
    void post(int command, double heading);
    void retire(Worker& worker);
    void reap(QThread* thread);
    void setConnected(bool connected);
    void setStatus(const RotatorStatus& status);

    RotatorDriver* worker_ = nullptr;
    Worker current_;
    QList<Worker> retiring_;
    bool connected_ = false;
    RotatorStatus status_;
};

}  // namespace orvane
