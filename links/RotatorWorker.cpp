/*
 * Runs every Hamlib call for one opened rotator on the worker's thread. start() tries to open the
 * port, and a failure arms a single-shot retry timer that calls tryOpen again after kRetrySeconds.
 * Once the port is open, a single-shot poll timer is rearmed after each poll, faster while the
 * antenna moves. Requests come through the shared mailbox: drain() takes the newest command under
 * its mutex and runs it, and results go out as statusChanged reports. The mailbox's closing flag,
 * set from the link's thread, stops opening, polling and draining, and shutdown() closes the port
 * and quits the thread's event loop.
 */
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
#include <functional>

namespace orvane {

namespace {

// A network peer that accepts and never answers holds a call this long; it
// bounds how long quitting can wait for the worker.
constexpr const char* kNetworkTimeoutMs = "1000";
// No retries, so a network call that times out returns after the single timeout instead of
// repeating it.
constexpr const char* kNetworkRetries = "0";
// Changes smaller than this between two polls are the rotator's jitter.
constexpr double kMovementDegrees = 0.05;
// Elevations a rotator can read: below the horizon to past the zenith.
constexpr float kLowestElevation = -90.0F;
constexpr float kHighestElevation = 180.0F;

double compassHeading(double azimuth)
{
    return static_cast<double>(geo::WrapAzimuth(azimuth));
}

void setConf(ROT* rot, const char* name, const QByteArray& value)
{
    // The setting's name is turned into this backend's token on each call, and the value is passed
    // as a C string.
    rot_set_conf(rot, rot_token_lookup(rot, name), value.constData());
}

bool saneElevation(float elevation)
{
    // isfinite rules out NaN and infinities before the range test; 95 passes, while -91 or NaN
    // fails.
    return std::isfinite(elevation) && elevation >= kLowestElevation && elevation <= kHighestElevation;
}

QString errorText(int code)
{
    // rigerror() puts Hamlib's recent debug traces before the message;
    // rigerror2() is the code's own words alone.
    return QString::fromUtf8(rigerror2(code)).section(u'\n', 0, 0).trimmed();
}

}  // namespace

RotatorWorker::RotatorWorker(const RotatorSettings& settings, const QString& modelName, RotatorMailbox& mailbox)
    : settings_(settings),
      modelName_(modelName),
      network_([&settings] {
          // Decided once from the model's capabilities; a model Hamlib does not know counts as not
          // networked.
          const rot_caps* caps = rot_get_caps(static_cast<rot_model_t>(settings.model));
          return caps != nullptr && caps->port_type == RIG_PORT_NETWORK;
      }()),
      mailbox_(mailbox),
      pollTimer_(new QTimer(this)),
      retryTimer_(new QTimer(this))
{
    pollTimer_->setSingleShot(true);
    retryTimer_->setSingleShot(true);
    // 5 seconds becomes 5000 ms.
    retryTimer_->setInterval(RotatorLink::kRetrySeconds * 1000);
    connect(pollTimer_, &QTimer::timeout, this, &RotatorWorker::poll);
    connect(retryTimer_, &QTimer::timeout, this, &RotatorWorker::tryOpen);
}

RotatorWorker::~RotatorWorker()
{
    // Releases the Hamlib handle if the port is still open when the worker is deleted.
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
    // Ending the event loop lets QThread::finished fire, which is how the link learns it can reap
    // this thread.
    QThread::currentThread()->quit();
}

// Newer Hamlib moves the state behind a macro; every read of it comes here.
rot_state& RotatorWorker::state() const
{
#ifdef HAMLIB_ROTSTATE
    return *HAMLIB_ROTSTATE(rot_);
#else
    return rot_->state;
#endif
}

void RotatorWorker::report(RotatorStatus::State state, const QString& error, double heading)
{
    // Remembered so that poll can tell whether a Moving or Connected report is needed again.
    state_ = state;
    RotatorStatus status;
    status.state = state;
    status.model = modelName_;
    status.port = settings_.port;
    status.error = error;
    status.heading = heading;
    status.retrySeconds = RotatorLink::kRetrySeconds;
    status.network = network_;
    // rot_ is null before an open succeeds and after a failed one, so the range goes out only with
    // reports made while a port is open.
    if (rot_ != nullptr) {
        status.rangeKnown = true;
        status.minAzimuth = this->state().min_az;
        status.maxAzimuth = this->state().max_az;
    }
    emit statusChanged(status);
}

void RotatorWorker::tryOpen()
{
    // A closing flag set during the retry wait ends the attempts here.
    if (mailbox_.closing)
        return;
    PrepareHamlib();
    report(RotatorStatus::State::Connecting);
    rot_ = rot_init(static_cast<rot_model_t>(settings_.model));
    if (rot_ == nullptr) {
        // No retry is armed for an unknown model, so the worker stays idle until it is shut down.
        report(RotatorStatus::State::UnknownModel, QString::number(settings_.model));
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
    // If closing was set while rot_open blocked, the port is dropped without any report or retry.
    if (opened != RIG_OK || mailbox_.closing) {
        rot_cleanup(rot_);
        rot_ = nullptr;
        if (opened != RIG_OK) {
            // A peer that accepted the connection but answered nothing, or
            // nothing a rotator daemon says, is no rotctld (a rigctld, say).
            const bool answeredWrongly = network_ && (opened == -RIG_ETIMEOUT || opened == -RIG_EPROTO);
            report(answeredWrongly ? RotatorStatus::State::NotADaemon : RotatorStatus::State::Unreachable,
                   errorText(opened));
            retryTimer_->start();
        }
        return;
    }
    // The operator's limits replace those the rotator or its daemon reported.
    if (settings_.minAzimuth)
        state().min_az = static_cast<azimuth_t>(*settings_.minAzimuth);
    if (settings_.maxAzimuth)
        state().max_az = static_cast<azimuth_t>(*settings_.maxAzimuth);
    // A fresh connection starts with no known position, so the first good reading counts as moved
    // and emits positionChanged.
    azimuth_.reset();
    moving_ = false;
    readingBad_ = false;
    report(RotatorStatus::State::Connected);
    emit connectedChanged(true);
    // The first poll runs at once, so the position shows without waiting a poll interval.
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
    // The code is tested with both signs. A soft error means the rotator answered, so the port
    // stays open.
    if (RIG_IS_SOFT_ERRCODE(-code) || RIG_IS_SOFT_ERRCODE(code)) {
        report(RotatorStatus::State::CommandFailed, errorText(code));
        return;
    }
    pollTimer_->stop();
    closeRotator();
    report(RotatorStatus::State::Lost, errorText(code));
    // The poll timer is stopped before closing, so no poll is queued against the closed handle
    // until a retry reopens it.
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
        // failed() leaves rot_ null after a link loss, and then polling stops; after a soft error,
        // polling goes on.
        if (rot_ != nullptr)
            schedulePoll();
        return;
    }
    // Hamlib's network client reads "nan", "inf", 1e308 or an endless line
    // as numbers: such a reading is reported, never taken for a heading.
    const geo::AzimuthRange range{state().min_az, state().max_az};
    if (!geo::PlausibleAzimuth(azimuth, range) || !saneElevation(elevation)) {
        const QString reading = QString::number(azimuth) + u' ' + QString::number(elevation);
        // positionUnknown fires only on the step into bad readings, while BadPosition is reported
        // at every bad poll.
        if (!readingBad_)
            emit positionUnknown();
        readingBad_ = true;
        azimuth_.reset();
        moving_ = false;
        report(RotatorStatus::State::BadPosition, reading);
        schedulePoll();
        return;
    }
    const bool wasBad = readingBad_;
    readingBad_ = false;
    // No earlier reading counts as moved. Otherwise the change must exceed 0.05 degrees: 120.00 to
    // 120.03 is jitter, but 120.00 to 120.10 is a move.
    const bool moved = !azimuth_ || std::fabs(*azimuth_ - azimuth) > kMovementDegrees;
    const bool wasMoving = moving_;
    // The first reading after a connect or a bad spell emits positionChanged but leaves moving_
    // false.
    moving_ = azimuth_.has_value() && moved;
    if (moved)
        emit positionChanged(compassHeading(azimuth), azimuth);
    azimuth_ = azimuth;
    elevation_ = elevation;
    // A report is sent only when movement starts or stops, when a turn is under way but another
    // report replaced Moving, on recovery from bad readings, or while a Connecting status still
    // stands.
    if (moving_ != wasMoving || (state_ != RotatorStatus::State::Moving && moving_) || wasBad
        || state_ == RotatorStatus::State::Connecting)
        report(moving_ ? RotatorStatus::State::Moving : RotatorStatus::State::Connected);
    schedulePoll();
}

void RotatorWorker::drain()
{
    // Each pass takes the newest command and clears drainQueued, so a request posted during a
    // blocking call is picked up by the next pass; the extra drain the link queues for it then
    // finds None and returns.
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
        // With no open port, the command just taken is dropped rather than kept for a later
        // opening.
        if (command == RotatorMailbox::None || mailbox_.closing || rot_ == nullptr)
            return;
        switch (command) {
        case RotatorMailbox::Turn:
            turn(heading);
            break;
        case RotatorMailbox::Stop:
            act([this] { return rot_stop(rot_); });
            break;
        case RotatorMailbox::Park:
            act([this] { return rot_park(rot_); });
            break;
        case RotatorMailbox::TurnClockwise:
            act([this] { return rot_move(rot_, ROT_MOVE_CW, ROT_SPEED_NOCHANGE); });
            break;
        case RotatorMailbox::TurnCounterClockwise:
            act([this] { return rot_move(rot_, ROT_MOVE_CCW, ROT_SPEED_NOCHANGE); });
            break;
        case RotatorMailbox::None:
            break;
        }
    }
}

float RotatorWorker::elevationToSend() const
{
    const rot_state& limits = state();
    // An azimuth-only rotator, or an elevation range that is empty or inverted, gets 0.
    const bool azimuthOnly = rot_->caps->rot_type == ROT_TYPE_AZIMUTH || limits.max_el <= limits.min_el;
    if (azimuthOnly)
        return 0.0F;
    // The earlier test guarantees min_el < max_el here, as std::clamp needs. A last reading of 95
    // with limits 0..90 sends 90.
    return std::clamp(elevation_, limits.min_el, limits.max_el);
}

void RotatorWorker::turn(double heading)
{
    const geo::AzimuthRange range{state().min_az, state().max_az};
    // The last reading, or the wrapped heading itself when none is known yet, is the starting
    // point handed to the range mapping.
    const long double from = azimuth_ ? *azimuth_ : compassHeading(heading);
    const std::optional<long double> target = geo::HeadingInRange(heading, range, from);
    if (!target) {
        // The Refused report carries the compass heading as it was asked for.
        report(RotatorStatus::State::Refused, {}, heading);
        return;
    }
    const int code = rot_set_position(rot_, static_cast<azimuth_t>(*target), elevationToSend());
    if (code != RIG_OK) {
        failed(code);
        return;
    }
    // targetSent carries the compass heading as asked, not the value mapped into the rotator's
    // range.
    emit targetSent(heading);
    // Polled at once and then often, so that the turn shows from its start.
    moving_ = true;
    // Interval 0 fires on the next pass of the event loop, and moving_ makes schedulePoll use the
    // 150 ms interval after that.
    pollTimer_->start(0);
}

void RotatorWorker::act(const std::function<int()>& call)
{
    const int code = call();
    if (code != RIG_OK) {
        failed(code);
        return;
    }
    // As after a turn: poll at once, then at the moving rate until the readings settle.
    moving_ = true;
    pollTimer_->start(0);
}

}  // namespace orvane
