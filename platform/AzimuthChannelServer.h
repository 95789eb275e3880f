#pragma once
// Serves the window's topic and item to other programs of the same user:
// the stand-in for a DDE server, over a Unix-domain socket named after the
// service in the user's private channel folder (see ChannelPaths).
//
// Everything happens on the thread that owns the server, through its event
// loop, and nothing here blocks: a slow or hostile client is cut off rather
// than waited for, and the other clients and the window never notice.

#include "platform/UnixSockets.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace orvane {

class DdeServerConv;
class DdeServerItem;

class AzimuthChannelServer : public QObject {
    Q_OBJECT
public:
    // Most clients linked at once. A runaway client opening links in a loop
    // would otherwise use up the file handles the program needs for its own
    // files; a newcomer past the limit is told so and let go.
    static constexpr int kMaxClients = 512;
    // File handles always left to the rest of the program, whatever the
    // process's handle limit: a message box that cannot get a handle for
    // its fonts or pictures never paints, and the program hangs behind it.
    // A newcomer that would eat into them is turned away like one past
    // kMaxClients.
    static constexpr int kReservedHandles = 64;
    // Most bytes waiting for a client that does not read. Past it the client
    // is dropped, so that its backlog neither grows without end nor holds up
    // anyone else.
    static constexpr qint64 kMaxQueuedBytes = 64 * 1024;

    // Starts serving at once. `topic` hears an open and a close per client
    // conversation; every setText of `item` goes to each advising client.
    // Both must outlive the server. When the channel cannot be published
    // (an unsafe folder, another running copy holding the name) one line
    // says why on standard error and the server stays idle.
    AzimuthChannelServer(const QString& service, DdeServerConv& topic, DdeServerItem& item,
                         QObject* parent = nullptr);
    ~AzimuthChannelServer() override;

    bool isPublishing() const;
    // Whether new links are taken now: not for a moment after the system
    // had no file handle left for one (they wait in the queue meanwhile).
    bool isAccepting() const;
    // The socket's full path; empty while not publishing.
    QString socketPath() const;
    int clientCount() const;
    // Clients that hold an advise link on the item.
    int advisingCount() const;

private:
    struct Client;
    using ClientPtr = std::shared_ptr<Client>;

    void start(const QString& service);
    // Empty when the name is now this server's; otherwise why not.
    QString takeName(const QString& path);
    void accept();
    void pauseAccepting();
    void admit(unixsocket::Descriptor link);
    void readFrom(Client& client);
    void handleLines(Client& client);
    void publish(const QString& text);
    void send(Client& client, const QByteArray& bytes);
    void writeQueued(Client& client);
    void cutOff(Client& client, const QByteArray& lastWords);
    void retire(Client& client, const QByteArray& lastWords);
    void schedulePurge();
    void purge();

    DdeServerConv& topic_;
    DdeServerItem& item_;
    unixsocket::Descriptor listener_;
    QSocketNotifier* incoming_ = nullptr;
    QString path_;
    unixsocket::Descriptor lockFile_;
    QByteArray lockPath_;   // the lock file's name while lockFile_ is held
    std::vector<ClientPtr> clients_;
    bool purgeScheduled_ = false;
};

}  // namespace orvane
