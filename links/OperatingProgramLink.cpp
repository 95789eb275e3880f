#include "links/OperatingProgramLink.h"

#include "links/NetworkMessage.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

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
    connect(&silence_, &QTimer::timeout, this, &OperatingProgramLink::fallSilent);
    connect(&socket_, &QUdpSocket::readyRead, this, &OperatingProgramLink::readDatagrams);
}

bool OperatingProgramLink::listen(const QString& text)
{
    stop();
    const std::optional<LinkAddress> address = ReadLinkAddress(text);
    if (!address) {
        errorText_.clear();
        emit stateChanged();
        return false;
    }

    bool ok = false;
    if (address->host.isMulticast()) {
        // Bound to the group's port on every address, as every other
        // listener of the group is.
        const QHostAddress any = address->host.protocol() == QAbstractSocket::IPv6Protocol
                                     ? QHostAddress(QHostAddress::AnyIPv6)
                                     : QHostAddress(QHostAddress::AnyIPv4);
        ok = socket_.bind(any, address->port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        if (ok) {
            const std::optional<QNetworkInterface> loopback = LoopbackInterface();
            ok = loopback ? socket_.joinMulticastGroup(address->host, *loopback)
                          : socket_.joinMulticastGroup(address->host);
        }
    } else {
        ok = socket_.bind(address->host, address->port);
    }
    errorText_ = ok ? QString() : socket_.errorString();
    if (!ok)
        socket_.close();
    emit stateChanged();
    return ok;
}

void OperatingProgramLink::stop()
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.close();
    silence_.stop();
    heard_ = false;
    emit stateChanged();
}

void OperatingProgramLink::readDatagrams()
{
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        const std::optional<wsjtx::Message> message = wsjtx::ReadMessage(datagram.data());
        if (!message)
            continue;
        if (std::holds_alternative<wsjtx::Close>(*message)) {
            silence_.stop();
            fallSilent();
            continue;
        }
        hear();
        const auto* status = std::get_if<wsjtx::Status>(&*message);
        if (!status || (status->dxCall == dxCall_ && status->dxGrid == dxGrid_))
            continue;
        dxCall_ = status->dxCall;
        dxGrid_ = status->dxGrid;
        emit stateChanged();
        // No call: the operator cleared the DX there, which moves nothing here.
        if (!dxCall_.trimmed().isEmpty())
            emit dxReceived(dxCall_, dxGrid_);
    }
}

void OperatingProgramLink::hear()
{
    lastHeard_ = QDateTime::currentDateTimeUtc();
    silence_.start();
    heard_ = true;
    emit stateChanged();
}

void OperatingProgramLink::fallSilent()
{
    if (!heard_)
        return;
    heard_ = false;
    emit stateChanged();
}

}  // namespace orvane::links
