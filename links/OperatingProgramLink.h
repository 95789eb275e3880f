#pragma once
// The listener for the operating program (WSJT-X, JTDX, JS8Call): the
// datagrams it sends to its "UDP server" address, unicast or to a multicast
// group, and what they tell: whether the program is there and which DX it
// has selected.

#include "plugins/OperatingProgramListener.h"

#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>

#include <optional>

namespace orvane::links {

struct LinkAddress {
    QHostAddress host;
    quint16 port = 0;
};

// "host:port" with an IPv4 address, "localhost", or an IPv6 address in
// brackets ("[::1]:2237"); empty gives the default. Nothing when it does not
// read.
std::optional<LinkAddress> ReadLinkAddress(const QString& text);

class OperatingProgramLink : public OperatingProgramListener {
    Q_OBJECT
public:
    // The program beats every 15 s; after this long in silence it counts as
    // gone (two beats missed, and some slack).
    static constexpr int kSilenceLimitMs = 40'000;

    explicit OperatingProgramLink(QObject* parent = nullptr);

    // Listens on the address, leaving any earlier one. A multicast group is
    // joined on the loopback interface, where the operating program sends
    // it, with the port shared so that other listeners keep receiving.
    // False when the address does not read or cannot be taken.
    bool listen(const QString& address);
    void stop();

    bool isListening() const { return socket_.state() == QAbstractSocket::BoundState; }
    // The port listened on (the one the system chose, for port 0).
    quint16 port() const { return socket_.localPort(); }
    // Why the last listen() failed to take its address, in the system's
    // words; empty after a success or an address that did not read.
    QString errorText() const { return errorText_; }

    bool isHeard() const { return heard_; }
    // When the program was last heard (UTC); invalid before.
    QDateTime lastHeard() const { return lastHeard_; }
    // The DX of the last status: call and grid as sent.
    QString dxCall() const { return dxCall_; }
    QString dxGrid() const { return dxGrid_; }

private:
    void readDatagrams();
    void hear();
    void fallSilent();

    QUdpSocket socket_;
    QTimer silence_;
    QString errorText_;
    bool heard_ = false;
    QDateTime lastHeard_;
    QString dxCall_;
    QString dxGrid_;
};

}  // namespace orvane::links
