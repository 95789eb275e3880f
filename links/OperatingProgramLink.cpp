#include "links/OperatingProgramLink.h"

#include "links/DxGrid.h"
#include "links/NetworkMessage.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

#include <utility>
#include <variant>

namespace orvane::links {

namespace {

constexpr QChar kPortSeparator = u':';

// The loopback interface, where WSJT-X sends to a multicast group by default.
std::optional<QNetworkInterface> LoopbackInterface()
{
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LinkAddress> ReadLinkAddress(const QString& text)
{
    const QString address = text.trimmed().isEmpty() ? QString::fromUtf16(kDefaultLinkAddress) : text.trimmed();
    const qsizetype separator = address.lastIndexOf(kPortSeparator);
    if (separator <= 0)
        return std::nullopt;
    QString host = address.left(separator);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool portRead = false;
    const uint port = address.mid(separator + 1).toUInt(&portRead);
    if (!portRead || port > 0xFFFF)
        return std::nullopt;

    LinkAddress read;
    read.port = static_cast<quint16>(port);
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        read.host = QHostAddress(QHostAddress::LocalHost);
    else if (!read.host.setAddress(host))
        return std::nullopt;
    return read;
}

OperatingProgramLink::OperatingProgramLink(QObject* parent) : OperatingProgramListener(parent)
{
    silence_.setSingleShot(true);
    silence_.setInterval(kSilenceLimitMs);
    // Never early: at its end every instance's last datagram is that old.
    silence_.setTimerType(Qt::PreciseTimer);
    connect(&silence_, &QTimer::timeout, this, [this] {
        updateHeard();
        if (std::exchange(changed_, false))
            emit stateChanged();
    });
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietTimeMs);
    connect(&quiet_, &QTimer::timeout, this, &OperatingProgramLink::settle);
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryIntervalMs);
    connect(&retry_, &QTimer::timeout, this, &OperatingProgramLink::retry);
    nextBatch_.setSingleShot(true);
    nextBatch_.setInterval(0);
    connect(&nextBatch_, &QTimer::timeout, this, &OperatingProgramLink::readDatagrams);
    connect(&socket_, &QUdpSocket::readyRead, this, &OperatingProgramLink::readDatagrams);
}

bool OperatingProgramLink::listen(const QString& text)
{
    stop();
    address_ = text;
    const std::optional<LinkAddress> address = ReadLinkAddress(text);
    if (!address) {
        errorText_.clear();
        emit stateChanged();
        return false;
    }

    bool ok = false;
    if (address->host.isMulticast()) {
        // Bound to the group itself, not to every address: a datagram sent
        // to this computer's own address and the group's port is not the
        // group's. The port is shared, as every other listener of the group
        // shares it.
        ok = socket_.bind(address->host, address->port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        if (ok) {
            const std::optional<QNetworkInterface> loopback = LoopbackInterface();
            ok = loopback ? socket_.joinMulticastGroup(address->host, *loopback)
                          : socket_.joinMulticastGroup(address->host);
        }
    } else {
        ok = socket_.bind(address->host, address->port);
    }
    errorText_ = ok ? QString() : socket_.errorString();
    if (!ok) {
        socket_.close();
        // Another program may hold the port for a while (a logger started
        // first): it is taken as soon as it is free.
        retry_.start();
    }
    emit stateChanged();
    return ok;
}

void OperatingProgramLink::stop()
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.close();
    silence_.stop();
    quiet_.stop();
    retry_.stop();
    nextBatch_.stop();
    heard_ = false;
    emit stateChanged();
}

void OperatingProgramLink::retry()
{
    listen(address_);
}

void OperatingProgramLink::readDatagrams()
{
    for (int k = 0; k < kDatagramsPerBatch && socket_.hasPendingDatagrams(); ++k) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        ++datagramsRead_;
        if (!remoteSendersAllowed_ && !datagram.senderAddress().isLoopback())
            continue;
        read(datagram.data());
    }
    // The rest waits for the window to have had its turn.
    if (socket_.hasPendingDatagrams())
        nextBatch_.start();
    if (std::exchange(changed_, false))
        emit stateChanged();
}

void OperatingProgramLink::read(const QByteArray& datagram)
{
    const std::optional<wsjtx::Message> message = wsjtx::ReadMessage(datagram);
    if (!message)
        return;
    const QString id = std::visit([](const auto& read) { return read.id; }, *message);
    if (std::holds_alternative<wsjtx::Close>(*message)) {
        // That instance alone is gone; the others go on being heard.
        const auto closed = instances_.find(id);
        if (closed != instances_.end())
            closed->closed = true;
        updateHeard();
        return;
    }
    Instance* from = instance(id);
    if (!from)
        return;
    from->heard.start();
    from->closed = false;
    lastHeard_ = QDateTime::currentDateTimeUtc();
    silence_.start();
    changed_ = true;
    updateHeard();
    if (const auto* status = std::get_if<wsjtx::Status>(&*message))
        takeStatus(id, *from, status->dxCall, status->dxGrid);
}

OperatingProgramLink::Instance* OperatingProgramLink::instance(const QString& id)
{
    if (id.size() > kMaxIdLength)
        return nullptr;
    const auto known = instances_.find(id);
    if (known != instances_.end())
        return &*known;
    if (instances_.size() >= kMaxInstances) {
        // Room is made by the instances that are gone.
        instances_.removeIf([](const auto& entry) {
            return entry.value().closed || entry.value().heard.hasExpired(kSilenceLimitMs);
        });
        if (instances_.size() >= kMaxInstances)
            return nullptr;
    }
    Instance& added = instances_[id];
    return &added;
}

void OperatingProgramLink::takeStatus(const QString& id, Instance& from, const QString& call, const QString& grid)
{
    if (call.size() > kMaxCallLength || grid.size() > kMaxGridLength)
        return;
    if (call == from.call && grid == from.grid)
        return;
    // A double-click on a decode first repeats the old call without its
    // grid: that is no DX of its own.
    if (call == from.call && grid.trimmed().isEmpty() && !from.grid.trimmed().isEmpty())
        return;
    // A grid being typed ("OF78V"), however slowly: the call's country in
    // between the square and the locator would swing the antenna.
    if (call == from.call && !grid.trimmed().isEmpty() && ReadDxGrid(grid).saysNothing())
        return;
    from.call = call;
    from.grid = grid;
    pending_ = Pending{id, call, grid};
    quiet_.start();
}

void OperatingProgramLink::settle()
{
    const bool sameDx = pending_.call == dxCall_ && pending_.grid == dxGrid_;
    dxCall_ = pending_.call;
    dxGrid_ = pending_.grid;
    dxSender_ = pending_.sender;
    emit stateChanged();
    // No call: the operator cleared the DX there, which moves nothing here.
    if (!sameDx && !dxCall_.trimmed().isEmpty())
        emit dxReceived(dxCall_, dxGrid_);
}

void OperatingProgramLink::updateHeard()
{
    bool heard = false;
    for (const Instance& candidate : std::as_const(instances_)) {
        if (!candidate.closed && candidate.heard.isValid() && !candidate.heard.hasExpired(kSilenceLimitMs))
            heard = true;
    }
    if (heard != heard_) {
        heard_ = heard;
        changed_ = true;
    }
}

}  // namespace orvane::links
