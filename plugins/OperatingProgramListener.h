#pragma once
// The listener for the operating program's datagrams as the program sees
// it. The listener itself is built on QtNetwork, in a plugin of its own that
// is loaded only when the link is first switched on (see PluginLoader.h).

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace orvane::links {

class ClusterConnection;

// WSJT-X's own default for its UDP server.
inline constexpr char16_t kDefaultLinkAddress[] = u"127.0.0.1:2237";

class OperatingProgramListener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Listens on the address ("host:port"), leaving any earlier one; false
    // when the address does not read or cannot be taken.
    virtual bool listen(const QString& address) = 0;
    virtual void stop() = 0;

    virtual bool isListening() const = 0;
    // The port listened on.
    virtual quint16 port() const = 0;
    // Why the last listen() failed to take its address; empty after a
    // success or an address that did not read.
    virtual QString errorText() const = 0;
    virtual bool isHeard() const = 0;
    // When the program was last heard (UTC); invalid before.
    virtual QDateTime lastHeard() const = 0;
    // The address could not be taken and is tried again.
    virtual bool isRetrying() const = 0;
    // The last DX that stood its quiet time, call and grid as sent, and the
    // Id of the instance that sent it.
    virtual QString dxCall() const = 0;
    virtual QString dxGrid() const = 0;
    virtual QString dxSender() const = 0;
    // Datagrams read since the listener was made, whatever they held.
    virtual quint64 datagramsRead() const = 0;
    // Off: datagrams from another computer are dropped.
    virtual void setRemoteSendersAllowed(bool allowed) = 0;

signals:
    // A DX call (with its grid, perhaps empty) stood its quiet time.
    void dxReceived(const QString& call, const QString& grid);
    // Listening, heard or the last DX changed.
    void stateChanged();
};

// What the network plugin makes.
class NetworkLinks {
public:
    virtual ~NetworkLinks() = default;
    virtual OperatingProgramListener* newOperatingProgramListener(QObject* parent) = 0;
    virtual ClusterConnection* newClusterConnection(QObject* parent) = 0;
    // Whether an address reads as one the listener can take.
    virtual bool readsLinkAddress(const QString& address) const = 0;
};

// The network plugin, loaded on the first call; nullptr, with the reason in
// `error`, when it cannot be.
NetworkLinks* LoadNetworkLinks(QString* error = nullptr);

// A listener that never listens, which stands in before the link is first
// switched on, or for good when the network plugin cannot be loaded (its
// errorText() says why).
OperatingProgramListener* NewIdleListener(const QString& why, QObject* parent);

}  // namespace orvane::links

#define ORVANE_NETWORK_LINKS_IID "org.orvane.NetworkLinks/3"
Q_DECLARE_INTERFACE(orvane::links::NetworkLinks, ORVANE_NETWORK_LINKS_IID)
