#pragma once
// The connection to a DX cluster node as the program sees it. The connection
// itself is built on QtNetwork, in the network plugin (NetworkLinks in
// OperatingProgramListener.h makes it), loaded only when the link is first
// switched on.

#include "links/ClusterSpot.h"

#include <QObject>
#include <QString>

namespace orvane::links {

class ClusterConnection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Connects to the node ("host:port", the host a name or an address),
    // leaving any earlier one, and logs in with the call; the connection is
    // kept up, tried again with a growing pause when it drops. False when
    // the address does not read.
    virtual bool connectToNode(const QString& address, const QString& call) = 0;
    virtual void disconnectFromNode() = 0;

    virtual bool isConnected() const = 0;
    // The call was sent at the node's prompt on this connection.
    virtual bool isLoggedIn() const = 0;
    // The node lost, or never reached, and tried again.
    virtual bool isRetrying() const = 0;
    // Why the last connection failed or dropped, in the system's words;
    // empty while connected.
    virtual QString errorText() const = 0;
    // Lines read since the connection was made, spots or not.
    virtual quint64 linesRead() const = 0;

signals:
    void spotReceived(const orvane::links::cluster::Spot& spot);
    // A line that is no spot (a prompt, an announcement, the node's banner),
    // for the window's console.
    void textReceived(const QString& line);
    // Connected, logged in, disconnected or retrying changed.
    void stateChanged();
};

}  // namespace orvane::links
