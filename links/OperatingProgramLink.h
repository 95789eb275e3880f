#pragma once
// The listener for the operating program (WSJT-X, JTDX, JS8Call): the
// datagrams it sends to its "UDP server" address, unicast or to a multicast
// group, and what they tell: whether the program is there and which DX it
// has selected.
//
// Several instances of the program may send to one address, each under its
// own Id ("WSJT-X", "WSJT-X - IC7300"); each is followed on its own, so that
// their periodic statuses do not pull the DX back and forth. The program
// sends a status at every keystroke in its DX fields and three on a
// double-click on a decode (the old call without its grid, the new call,
// then its grid): a DX is followed only once it has stood for a quiet time,
// and a grid that is no grid yet ("OF78V") is no new DX of the same call.

#include "plugins/OperatingProgramListener.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMap>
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
    // A DX is followed once the program's DX call and grid have stood this
    // long: longer than between two keystrokes of a quick typist and than
    // the few milliseconds of a double-click's statuses.
    static constexpr int kQuietTimeMs = 1'000;
    // An address taken by another program is tried again this often.
    static constexpr int kRetryIntervalMs = 5'000;
    // Datagrams read before the window gets its turn again: a flood of
    // valid statuses must not hold it.
    static constexpr int kDatagramsPerBatch = 32;
    // The longest DX call the program sends (WSJT-X takes 11 to 13
    // characters with a prefix and a suffix) and the longest grid (an
    // extended square, JO62QM12): a status with a longer one is no DX.
    static constexpr int kMaxCallLength = 13;
    static constexpr int kMaxGridLength = 8;
    // Instances told apart; a longer Id, or an Id beyond so many at once,
    // is not listened to.
    static constexpr int kMaxIdLength = 64;
    static constexpr int kMaxInstances = 16;

    explicit OperatingProgramLink(QObject* parent = nullptr);

    // Listens on the address, leaving any earlier one. A multicast group is
    // bound and joined on the loopback interface, where the operating
    // program sends it, with the port shared so that other listeners keep
    // receiving. False when the address does not read or cannot be taken; a
    // taken address is tried again every kRetryIntervalMs.
    bool listen(const QString& address) override;
    void stop() override;

    // Off (the default): datagrams from another computer are dropped, so
    // that nobody else on the network points the antenna.
    void setRemoteSendersAllowed(bool allowed) override { remoteSendersAllowed_ = allowed; }
    bool remoteSendersAllowed() const { return remoteSendersAllowed_; }

    bool isListening() const override { return socket_.state() == QAbstractSocket::BoundState; }
    // The port listened on (the one the system chose, for port 0).
    quint16 port() const override { return socket_.localPort(); }
    // Why the last listen() failed to take its address, in the system's
    // words; empty after a success or an address that did not read.
    QString errorText() const override { return errorText_; }
    // The address could not be taken and is tried again.
    bool isRetrying() const override { return retry_.isActive(); }

    // Some instance of the program is there.
    bool isHeard() const override { return heard_; }
    // When the program was last heard (UTC); invalid before.
    QDateTime lastHeard() const override { return lastHeard_; }
    // The last DX that stood its quiet time, call and grid as sent, and the
    // Id of the instance that sent it.
    QString dxCall() const override { return dxCall_; }
    QString dxGrid() const override { return dxGrid_; }
    QString dxSender() const override { return dxSender_; }
    // A DX changed and waits for its quiet time to be told.
    bool isSettling() const { return quiet_.isActive(); }
    // Datagrams read since the link was made, whatever they held.
    quint64 datagramsRead() const override { return datagramsRead_; }

private:
    struct Instance {
        QString call;
        QString grid;
        QElapsedTimer heard;   // since its last datagram
        bool closed = false;
    };
    struct Pending {
        QString sender;
        QString call;
        QString grid;
    };

    void readDatagrams();
    void read(const QByteArray& datagram);
    Instance* instance(const QString& id);
    void takeStatus(const QString& id, Instance& from, const QString& call, const QString& grid);
    void settle();
    void updateHeard();
    void retry();

    QUdpSocket socket_;
    QTimer silence_;
    QTimer quiet_;
    QTimer retry_;
    QTimer nextBatch_;
    QString address_;
    QString errorText_;
    bool remoteSendersAllowed_ = false;
    bool heard_ = false;
    bool changed_ = false;
    QDateTime lastHeard_;
    QMap<QString, Instance> instances_;
    Pending pending_;
    QString dxCall_;
    QString dxGrid_;
    QString dxSender_;
    quint64 datagramsRead_ = 0;
};

}  // namespace orvane::links
