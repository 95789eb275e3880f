#include "platform/AzimuthChannelServer.h"

#include "platform/ChannelPaths.h"
#include "platform/ChannelProtocol.h"
#include "platform/DdeComponents.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvane {
namespace {

// Bytes taken from a client per read: several protocol lines, and a bound on
// what one client can make the server hold.
constexpr qint64 kReadChunk = 4 * channel::kMaxLineBytes;
// Links waiting to be accepted; many clients may arrive at once.
constexpr int kListenBacklog = 128;
// How long a running copy may take to answer the start-up probe. A live
// server accepts at once; only a full backlog makes the probe wait.
constexpr int kProbeMilliseconds = 500;

constexpr QLatin1StringView kLockSuffix{".lock"};

void reportNotPublished(const QString& service, const QString& why)
{
    qWarning().noquote() << service + u": azimuth channel not published: "_s + why;
}

// Whether a server already answers on `path`.
bool someoneAnswers(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool answered = probe.waitForConnected(kProbeMilliseconds);
    probe.abort();
    return answered;
}

}  // namespace

struct AzimuthChannelServer::Client {
    QLocalSocket* socket = nullptr;
    channel::LineSplitter lines;
    channel::Conversation conversation;
    bool gone = false;
};

AzimuthChannelServer::AzimuthChannelServer(const QString& service, DdeServerConv& topic,
                                           DdeServerItem& item, QObject* parent)
    : QObject(parent), topic_(topic), item_(item)
{
    start(service);
}

AzimuthChannelServer::~AzimuthChannelServer()
{
    // No close events from here: the window that hears them is going too.
    for (const ClientPtr& client : clients_) {
        if (client->gone)
            continue;
        client->socket->disconnect(this);
        client->socket->abort();
    }
    if (server_)
        server_->close();   // removes the socket file
    if (lockFile_ >= 0)
        ::close(lockFile_);
}

bool AzimuthChannelServer::isPublishing() const
{
    return server_ && server_->isListening();
}

QString AzimuthChannelServer::socketPath() const
{
    return isPublishing() ? server_->fullServerName() : QString();
}

int AzimuthChannelServer::clientCount() const
{
    return static_cast<int>(std::count_if(clients_.begin(), clients_.end(),
                                          [](const ClientPtr& c) { return !c->gone; }));
}

int AzimuthChannelServer::advisingCount() const
{
    return static_cast<int>(std::count_if(clients_.begin(), clients_.end(), [](const ClientPtr& c) {
        return !c->gone && c->conversation.isAdvised();
    }));
}

void AzimuthChannelServer::start(const QString& service)
{
    const QString directory = channel::socketDirectory();
    const QString unsafe = channel::prepareSocketDirectory(directory);
    if (!unsafe.isEmpty()) {
        reportNotPublished(service, unsafe);
        return;
    }
    const QString path = channel::socketPath(service);
    if (!takeName(path)) {
        reportNotPublished(service, u"another running copy serves "_s + path);
        return;
    }

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setListenBacklogSize(kListenBacklog);
    // Whatever is left at the path belongs to a copy that has died: the
    // lock and the probe above have shown that nobody holds the name.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        reportNotPublished(service, path + u": "_s + server_->errorString());
        delete server_;
        server_ = nullptr;
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &AzimuthChannelServer::accept);
    connect(&item_, &DdeServerItem::textSet, this, &AzimuthChannelServer::publish);
}

// Two copies starting together could each find the name free and the later
// one would rename its socket over the earlier one's. A lock held for the
// server's life settles who serves; the kernel drops it when a copy dies,
// so a crash never leaves the name taken. The probe also keeps off any
// server that answers without holding the lock.
bool AzimuthChannelServer::takeName(const QString& path)
{
    const QByteArray lockPath = QFile::encodeName(path + kLockSuffix);
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || someoneAnswers(path)) {
        ::close(fd);
        return false;
    }
    lockFile_ = fd;
    return true;
}

void AzimuthChannelServer::accept()
{
    while (server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (clientCount() >= kMaxClients) {
            socket->write(channel::nackLine(channel::reason::kTooManyClients));
            socket->flush();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto client = std::make_shared<Client>();
        client->socket = socket;
        socket->setReadBufferSize(kReadChunk);
        clients_.push_back(client);

        const std::weak_ptr<Client> weak = client;
        connect(socket, &QLocalSocket::readyRead, this, [this, weak] {
            if (const ClientPtr c = weak.lock())
                readFrom(*c);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, weak] {
            if (const ClientPtr c = weak.lock())
                linkLost(*c);
        });
        if (socket->bytesAvailable() > 0)
            readFrom(*client);
        // A client may have come and gone before it was taken from the
        // queue: no signal will tell.
        if (socket->state() != QLocalSocket::ConnectedState)
            linkLost(*client);
    }
}

void AzimuthChannelServer::readFrom(Client& client)
{
    while (!client.gone) {
        // A reply written in the last round may have found the link broken.
        if (!client.socket->isValid() || !client.socket->isOpen()) {
            cutOff(client, {});
            return;
        }
        const QByteArray chunk = client.socket->read(kReadChunk);
        if (chunk.isEmpty())
            return;
        client.lines.append(chunk);
        handleLines(client);
    }
}

void AzimuthChannelServer::handleLines(Client& client)
{
    QByteArray line;
    while (!client.gone) {
        switch (client.lines.next(line)) {
        case channel::LineSplitter::Status::NeedMore:
            return;
        case channel::LineSplitter::Status::TooLong:
            cutOff(client, channel::nackLine(channel::reason::kLineTooLong));
            return;
        case channel::LineSplitter::Status::Line:
            break;
        }
        const auto outcome = client.conversation.handle(line, item_.text());
        // The event goes out before the reply, so that a client dropped while
        // the reply is sent still gets its close after its open.
        if (outcome.event == channel::Conversation::Event::Opened)
            topic_.notifyOpen();
        else if (outcome.event == channel::Conversation::Event::Closed)
            topic_.notifyClose();
        if (client.gone)
            return;
        if (outcome.endLink)
            retire(client, outcome.reply);
        else
            send(client, outcome.reply);
    }
}

void AzimuthChannelServer::publish(const QString& text)
{
    const QByteArray line = channel::dataLine(text);
    // A copy, so that clients leaving or arriving while the lines go out
    // (close handlers run in between) do not disturb the walk.
    const std::vector<ClientPtr> clients = clients_;
    for (const ClientPtr& client : clients)
        if (!client->gone && client->conversation.isAdvised())
            send(*client, line);
}

void AzimuthChannelServer::send(Client& client, const QByteArray& bytes)
{
    if (client.gone || !client.socket->isOpen())
        return;
    client.socket->write(bytes);
    if (client.socket->bytesToWrite() <= kMaxQueuedBytes)
        return;
    // Many lines may be queued between two turns of the event loop; only
    // what the client leaves unread after a flush counts against it.
    client.socket->flush();
    if (client.socket->bytesToWrite() > kMaxQueuedBytes)
        cutOff(client, {});
}

void AzimuthChannelServer::linkLost(Client& client)
{
    if (client.gone)
        return;
    // Lines that came in just before the end still count.
    if (client.socket->isValid() && client.socket->isOpen())
        readFrom(client);
    cutOff(client, {});
}

void AzimuthChannelServer::cutOff(Client& client, const QByteArray& lastWords)
{
    if (client.gone)
        return;
    const bool wasOpen = client.conversation.linkLost();
    retire(client, lastWords);
    if (wasOpen)
        topic_.notifyClose();
}

// What has been flushed is in the kernel and still reaches the client after
// the close; what the client left unread beyond that is given up.
void AzimuthChannelServer::retire(Client& client, const QByteArray& lastWords)
{
    if (client.gone)
        return;
    client.gone = true;
    QLocalSocket* socket = client.socket;
    socket->disconnect(this);
    if (!lastWords.isEmpty()) {
        socket->write(lastWords);
        socket->flush();
    }
    socket->abort();
    socket->deleteLater();
    schedulePurge();
}

void AzimuthChannelServer::schedulePurge()
{
    if (purgeScheduled_)
        return;
    purgeScheduled_ = true;
    QMetaObject::invokeMethod(this, &AzimuthChannelServer::purge, Qt::QueuedConnection);
}

void AzimuthChannelServer::purge()
{
    purgeScheduled_ = false;
    std::erase_if(clients_, [](const ClientPtr& c) { return c->gone; });
}

}  // namespace orvane
