#include "links/RotatorLink.h"

#include "links/RotatorWorker.h"
#include "plugins/RotatorBackend.h"

#include <QThread>

namespace orvane {

RotatorLink::RotatorLink(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<RotatorStatus>();
}

RotatorLink::~RotatorLink()
{
    close();
    for (Worker& worker : retiring_) {
        worker.thread->wait();
        delete worker.worker;
        delete worker.thread;
    }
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
    current_.mailbox = std::make_shared<RotatorMailbox>();
    current_.thread = new QThread;
    current_.worker = hamlib->newDriver(settings, *current_.mailbox);
    current_.worker->moveToThread(current_.thread);
    worker_ = current_.worker;
    connect(worker_, &RotatorDriver::positionChanged, this, &RotatorLink::positionChanged);
    connect(worker_, &RotatorDriver::targetSent, this, &RotatorLink::targetSent);
    connect(worker_, &RotatorDriver::statusChanged, this, &RotatorLink::setStatus);
    connect(worker_, &RotatorDriver::connectedChanged, this, &RotatorLink::setConnected);
    connect(current_.thread, &QThread::started, worker_, &RotatorDriver::start);
    current_.thread->start();
}

void RotatorLink::close()
{
    if (worker_ == nullptr)
        return;
    // What the worker still says belongs to the link being closed.
    disconnect(worker_, nullptr, this, nullptr);
    retire(current_);
    current_ = {};
    worker_ = nullptr;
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
        return;
    }
}

void RotatorLink::post(int command, double heading)
{
    if (worker_ == nullptr)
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
        QMetaObject::invokeMethod(worker_, &RotatorDriver::drain, Qt::QueuedConnection);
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
