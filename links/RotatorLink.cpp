#include "links/RotatorLink.h"

#include "links/RotatorWorker.h"
#include "plugins/RotatorBackend.h"

#include <QDeadlineTimer>
#include <QThread>

namespace orvane {

RotatorLink::RotatorLink(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<RotatorStatus>();
}

RotatorLink::~RotatorLink()
{
    close();
    const QDeadlineTimer deadline(kEndWaitMs);
    for (Worker& worker : retiring_) {
        if (!worker.thread->wait(deadline)) {
            // Still in a call that may never return: the thread, its worker
            // and mailbox are left to the process's end. Deleting a running
            // thread would abort the program.
            disconnect(worker.thread, nullptr, this, nullptr);
            continue;
        }
        delete worker.worker;
        delete worker.thread;
    }
}

int RotatorLink::threadCount() const
{
    return static_cast<int>(retiring_.size()) + (current_.thread != nullptr ? 1 : 0);
}

void RotatorLink::open(const RotatorSettings& settings)
{
    close();
    QString missing;
    RotatorBackend* hamlib = LoadRotatorBackend(&missing);
    if (hamlib == nullptr) {
        // Only a broken installation lacks the plugin.
        RotatorStatus status;
        status.state = RotatorStatus::State::CommandFailed;
        status.model = QStringLiteral("Hamlib");
        status.port = settings.port;
        status.error = missing;
        setStatus(status);
        return;
    }
    wanted_ = settings;
    RotatorStatus connecting;
    connecting.state = RotatorStatus::State::Connecting;
    connecting.model = hamlib->modelName(settings.model);
    connecting.port = settings.port;
    setStatus(connecting);
    startWanted();
}

// The worker starts once no other of this link is left in a call.
void RotatorLink::startWanted()
{
    if (!wanted_ || current_.thread != nullptr || !retiring_.isEmpty())
        return;
    // open() has loaded the plugin.
    RotatorBackend* hamlib = LoadRotatorBackend();
    current_.mailbox = std::make_shared<RotatorMailbox>();
    current_.thread = new QThread;
    current_.worker = hamlib->newDriver(*wanted_, *current_.mailbox);
    current_.worker->moveToThread(current_.thread);
    RotatorDriver* worker = current_.worker;
    connect(worker, &RotatorDriver::positionChanged, this, &RotatorLink::positionChanged);
    connect(worker, &RotatorDriver::positionUnknown, this, &RotatorLink::positionUnknown);
    connect(worker, &RotatorDriver::targetSent, this, &RotatorLink::targetSent);
    connect(worker, &RotatorDriver::statusChanged, this, &RotatorLink::setStatus);
    connect(worker, &RotatorDriver::connectedChanged, this, &RotatorLink::setConnected);
    connect(current_.thread, &QThread::started, worker, &RotatorDriver::start);
    current_.thread->start();
}

void RotatorLink::close()
{
    if (!wanted_)
        return;
    wanted_.reset();
    if (current_.thread != nullptr) {
        // What the worker still says belongs to the link being closed.
        disconnect(current_.worker, nullptr, this, nullptr);
        retire(current_);
        current_ = {};
    }
    setConnected(false);
    RotatorStatus closed;
    closed.state = RotatorStatus::State::Disconnected;
    setStatus(closed);
}

void RotatorLink::retire(Worker& worker)
{
    worker.mailbox->closing = true;
    QThread* thread = worker.thread;
    // The thread ends once its call in progress returns; it is reaped then,
    // so that closing never waits for a rotator that does not answer.
    connect(thread, &QThread::finished, this, [this, thread] { reap(thread); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(worker.worker, &RotatorDriver::shutdown, Qt::QueuedConnection);
    retiring_.append(worker);
}

void RotatorLink::reap(QThread* thread)
{
    for (qsizetype i = 0; i < retiring_.size(); ++i) {
        if (retiring_[i].thread != thread)
            continue;
        thread->wait();
        delete retiring_[i].worker;
        delete thread;
        retiring_.removeAt(i);
        break;
    }
    startWanted();
}

void RotatorLink::post(int command, double heading)
{
    if (current_.worker == nullptr)
        return;
    RotatorMailbox& mailbox = *current_.mailbox;
    bool queue = false;
    {
        const std::lock_guard lock(mailbox.mutex);
        mailbox.command = static_cast<RotatorMailbox::Command>(command);
        mailbox.heading = heading;
        queue = !mailbox.drainQueued;
        mailbox.drainQueued = true;
    }
    if (queue)
        QMetaObject::invokeMethod(current_.worker, &RotatorDriver::drain, Qt::QueuedConnection);
}

void RotatorLink::turnTo(double heading)
{
    post(RotatorMailbox::Turn, heading);
}

void RotatorLink::stop()
{
    post(RotatorMailbox::Stop, 0);
}

void RotatorLink::park()
{
    post(RotatorMailbox::Park, 0);
}

void RotatorLink::turnClockwise()
{
    post(RotatorMailbox::TurnClockwise, 0);
}

void RotatorLink::turnCounterClockwise()
{
    post(RotatorMailbox::TurnCounterClockwise, 0);
}

void RotatorLink::setConnected(bool connected)
{
    if (connected_ == connected)
        return;
    connected_ = connected;
    emit connectedChanged(connected);
}

void RotatorLink::setStatus(const RotatorStatus& status)
{
    status_ = status;
    emit statusChanged(status);
}

}  // namespace orvane
