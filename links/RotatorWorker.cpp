#include "links/RotatorWorker.h"

#include "geo/Angles.h"
#include "geo/RotatorRange.h"
#include "links/RotatorLink.h"
#include "links/RotatorModels.h"

#include <hamlib/rotator.h>

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// A network peer that accepts and never answers holds a call this long; it
// bounds how long quitting can wait for the worker.
constexpr const char* kNetworkTimeoutMs = "1000";
constexpr const char* kNetworkRetries = "0";
// Changes smaller than this between two polls are the rotator's jitter.
constexpr double kMovementDegrees = 0.05;
double compassHeading(double azimuth)
{
    return static_cast<double>(geo::WrapAzimuth(azimuth));
}

void setConf(ROT* rot, const char* name, const QByteArray& value)
{
    rot_set_conf(rot, rot_token_lookup(rot, name), value.constData());
}

}  // namespace

RotatorWorker::RotatorWorker(const RotatorSettings& settings, const QString& modelName, RotatorMailbox& mailbox)
    : settings_(settings),
      modelName_(modelName),
      network_([&settings] {
          const rot_caps* caps = rot_get_caps(static_cast<rot_model_t>(settings.model));
          return caps != nullptr && caps->port_type == RIG_PORT_NETWORK;
      }()),
      mailbox_(mailbox),
      pollTimer_(new QTimer(this)),
      retryTimer_(new QTimer(this))
{
    pollTimer_->setSingleShot(true);
    retryTimer_->setSingleShot(true);
    retryTimer_->setInterval(RotatorLink::kRetrySeconds * 1000);
    connect(pollTimer_, &QTimer::timeout, this, &RotatorWorker::poll);
    connect(retryTimer_, &QTimer::timeout, this, &RotatorWorker::tryOpen);
}

RotatorWorker::~RotatorWorker()
{
    closeRotator();
}

void RotatorWorker::start()
{
    tryOpen();
}

void RotatorWorker::shutdown()
{
    pollTimer_->stop();
    retryTimer_->stop();
    closeRotator();
    QThread::currentThread()->quit();
}

void RotatorWorker::report(RotatorStatus::State state, const QString& error, double heading)
{
    state_ = state;
    RotatorStatus status;
    status.state = state;
    status.model = modelName_;
    status.port = settings_.port;
    status.error = error;
    status.heading = heading;
    status.retrySeconds = RotatorLink::kRetrySeconds;
    status.network = network_;
    emit statusChanged(status);
}

QString RotatorWorker::errorText(int code) const
{
    // Hamlib appends its recent traces after the first line.
    const QString text = QString::fromUtf8(rigerror(code));
    return text.section(u'\n', 0, 0).trimmed();
}

void RotatorWorker::tryOpen()
{
    if (mailbox_.closing)
        return;
    PrepareHamlib();
    report(RotatorStatus::State::Connecting);
    rot_ = rot_init(static_cast<rot_model_t>(settings_.model));
    if (rot_ == nullptr) {
        report(RotatorStatus::State::Unreachable, errorText(-RIG_ENIMPL));
        retryTimer_->start();
        return;
    }
    if (!settings_.port.isEmpty())
        setConf(rot_, "rot_pathname", settings_.port.toUtf8());
    if (settings_.speed > 0)
        setConf(rot_, "serial_speed", QByteArray::number(settings_.speed));
    if (network_) {
        setConf(rot_, "timeout", kNetworkTimeoutMs);
        setConf(rot_, "retry", kNetworkRetries);
    }
    const int opened = rot_open(rot_);
    if (opened != RIG_OK || mailbox_.closing) {
        rot_cleanup(rot_);
        rot_ = nullptr;
        if (opened != RIG_OK) {
            report(RotatorStatus::State::Unreachable, errorText(opened));
            retryTimer_->start();
        }
        return;
    }
    azimuth_.reset();
    moving_ = false;
    report(RotatorStatus::State::Connected);
    emit connectedChanged(true);
    poll();
    // Requests made while the port was opening.
    drain();
}

void RotatorWorker::closeRotator()
{
    if (rot_ == nullptr)
        return;
    rot_close(rot_);
    rot_cleanup(rot_);
    rot_ = nullptr;
    emit connectedChanged(false);
}

void RotatorWorker::failed(int code)
{
    if (RIG_IS_SOFT_ERRCODE(-code) || RIG_IS_SOFT_ERRCODE(code)) {
        report(RotatorStatus::State::CommandFailed, errorText(code));
        return;
    }
    pollTimer_->stop();
    closeRotator();
    report(RotatorStatus::State::Lost, errorText(code));
    retryTimer_->start();
}

void RotatorWorker::schedulePoll()
{
    if (rot_ != nullptr && !mailbox_.closing)
        pollTimer_->start(moving_ ? kMovingPollMs : kStillPollMs);
}

void RotatorWorker::poll()
{
    if (rot_ == nullptr || mailbox_.closing)
        return;
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    const int code = rot_get_position(rot_, &azimuth, &elevation);
    if (code != RIG_OK) {
        failed(code);
        if (rot_ != nullptr)
            schedulePoll();
        return;
    }
    const bool moved = !azimuth_ || std::fabs(*azimuth_ - azimuth) > kMovementDegrees;
    const bool wasMoving = moving_;
    moving_ = azimuth_.has_value() && moved;
    if (moved)
        emit positionChanged(compassHeading(azimuth));
    azimuth_ = azimuth;
    elevation_ = elevation;
    if (moving_ != wasMoving || (state_ != RotatorStatus::State::Moving && moving_)
        || state_ == RotatorStatus::State::Connecting)
        report(moving_ ? RotatorStatus::State::Moving : RotatorStatus::State::Connected);
    schedulePoll();
}

void RotatorWorker::drain()
{
    for (;;) {
        RotatorMailbox::Command command;
        double heading;
        {
            const std::lock_guard lock(mailbox_.mutex);
            command = mailbox_.command;
            heading = mailbox_.heading;
            mailbox_.command = RotatorMailbox::None;
            mailbox_.drainQueued = false;
        }
        if (command == RotatorMailbox::None || mailbox_.closing || rot_ == nullptr)
            return;
        switch (command) {
        case RotatorMailbox::Turn:
            turn(heading);
            break;
        case RotatorMailbox::Stop:
            act(rot_stop);
            break;
        case RotatorMailbox::Park:
            act(rot_park);
            break;
        case RotatorMailbox::None:
            break;
        }
    }
}

void RotatorWorker::turn(double heading)
{
    const geo::AzimuthRange range{rot_->state.min_az, rot_->state.max_az};
    const long double from = azimuth_ ? *azimuth_ : compassHeading(heading);
    const std::optional<long double> target = geo::HeadingInRange(heading, range, from);
    if (!target) {
        report(RotatorStatus::State::Refused, {}, heading);
        return;
    }
    const elevation_t elevation = std::clamp(elevation_, rot_->state.min_el, rot_->state.max_el);
    const int code = rot_set_position(rot_, static_cast<azimuth_t>(*target), elevation);
    if (code != RIG_OK) {
        failed(code);
        return;
    }
    emit targetSent(heading);
    // Polled at once and then often, so that the turn shows from its start.
    moving_ = true;
    pollTimer_->start(0);
}

void RotatorWorker::act(int (*call)(ROT*))
{
    const int code = call(rot_);
    if (code != RIG_OK) {
        failed(code);
        return;
    }
    moving_ = true;
    pollTimer_->start(0);
}

}  // namespace orvane
