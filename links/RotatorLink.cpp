#include "links/RotatorLink.h"

#include "links/RotatorModels.h"
#include "links/RotatorWorker.h"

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
    wanted_ = settings;
    RotatorStatus connecting;
    connecting.state = RotatorStatus::State::Connecting;
    connecting.model = RotatorModelName(settings.model);
    connecting.port = settings.port;
    setStatus(connecting);
    startWanted();
}

// The worker starts once no other of this link is left in a call.
void RotatorLink::startWanted()
{
    if (!wanted_ || current_.thread != nullptr || !retiring_.isEmpty())
        return;
    // Loaded here, before any worker thread calls Hamlib.
    PrepareHamlib();
    current_.mailbox = std::make_shared<RotatorMailbox>();
    current_.thread = new QThread;
    current_.worker = new RotatorWorker(*wanted_, RotatorModelName(wanted_->model), *current_.mailbox);
    current_.worker->moveToThread(current_.thread);
    RotatorWorker* worker = current_.worker;
    connect(worker, &RotatorWorker::positionChanged, this, &RotatorLink::positionChanged);
    connect(worker, &RotatorWorker::positionUnknown, this, &RotatorLink::positionUnknown);
    connect(worker, &RotatorWorker::targetSent, this, &RotatorLink::targetSent);
    connect(worker, &RotatorWorker::statusChanged, this, &RotatorLink::setStatus);
    connect(worker, &RotatorWorker::connectedChanged, this, &RotatorLink::setConnected);
    connect(current_.thread, &QThread::started, worker, &RotatorWorker::start);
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
    QMetaObject::invokeMethod(worker.worker, &RotatorWorker::shutdown, Qt::QueuedConnection);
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
        QMetaObject::invokeMethod(current_.worker, &RotatorWorker::drain, Qt::QueuedConnection);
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
