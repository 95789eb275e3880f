#include "platform/AzimuthChannelServer.h"

#include "platform/ChannelPaths.h"
#include "platform/ChannelProtocol.h"
#include "platform/DdeComponents.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace orvane {
namespace {

// Bytes taken from a client per turn of the event loop: several protocol
// lines, and a bound on what one client can make the server hold or how
// long it can keep the others waiting.
constexpr qsizetype kReadChunk = 4 * channel::kMaxLineBytes;
// Links waiting to be accepted; many clients may arrive at once.
constexpr int kListenBacklog = 128;
// How long the server leaves its queue alone when a link cannot be taken
// (no file handle left): the link stays readable in the queue, and trying
// again at once would spin the event loop until a handle is freed.
constexpr int kAcceptPauseMs = 100;

constexpr QLatin1StringView kLockSuffix{".lock"};

void reportNotPublished(const QString& service, const QString& why)
{
    qWarning().noquote() << service + u": azimuth channel not published: "_s + why;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether a link that got handle number `fd` leaves the reserve untouched.
// The system hands out the lowest free number, so every number below it is
// in use: at least `fd` + 1 handles are taken once the link is.
bool leavesReserve(int fd)
{
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return true;
    return static_cast<rlim_t>(fd) + 1 + AzimuthChannelServer::kReservedHandles <= files.rlim_cur;
}

}  // namespace

struct AzimuthChannelServer::Client {
    unixsocket::Descriptor link;
    QSocketNotifier* readable = nullptr;
    QSocketNotifier* writable = nullptr;   // enabled while `queued` holds bytes
    QByteArray queued;                     // replies the system has not taken yet
    channel::LineSplitter lines;
    channel::Conversation conversation;
    bool gone = false;

    // Silences the link for good; the notifiers go once their signals are over.
    void close()
    {
        for (QSocketNotifier* notifier : {readable, writable}) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        link.close();
    }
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
    for (const ClientPtr& client : clients_)
        if (!client->gone)
            client->close();
    if (listener_.isValid()) {
        listener_.close();
        ::unlink(QFile::encodeName(path_).constData());
    }
    // Removed while still held, so that no newcomer can lock the old file
    // after us (one that opened it before is turned away by takeName).
    if (lockFile_.isValid())
        ::unlink(lockPath_.constData());
}

bool AzimuthChannelServer::isPublishing() const
{
    return listener_.isValid();
}

bool AzimuthChannelServer::isAccepting() const
{
    return incoming_ && incoming_->isEnabled();
}

QString AzimuthChannelServer::socketPath() const
{
    return isPublishing() ? path_ : QString();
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
    if (const QString taken = takeName(path); !taken.isEmpty()) {
        reportNotPublished(service, taken);
        return;
    }
    // Whatever is left at the path belongs to a copy that has died: the
    // lock and the probe have shown that nobody holds the name.
    int error = 0;
    listener_ = unixsocket::listenAt(QFile::encodeName(path), kListenBacklog, error);
    if (!listener_.isValid()) {
        reportNotPublished(service, path + u": "_s + systemError(error));
        return;
    }
    path_ = path;
    incoming_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &AzimuthChannelServer::accept);
    connect(&item_, &DdeServerItem::textSet, this, &AzimuthChannelServer::publish);
}

// Whether `path` still names the file open as `descriptor`: a server that
// ends removes its lock file, and a lock taken on the removed file holds
// nothing against a copy that has since made a new one.
static bool isStillNamed(int descriptor, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::lstat(path.constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Two copies starting together could each find the name free and the later
// one would put its socket over the earlier one's. A lock held for the
// server's life settles who serves; the kernel drops it when a copy dies,
// so a crash never leaves the name taken. The probe also keeps off any
// server that answers without holding the lock.
// A lock file that cannot be opened (a link or a folder in its place) says
// nothing about another copy, and is reported as what it is.
QString AzimuthChannelServer::takeName(const QString& path)
{
    const QString lockName = path + kLockSuffix;
    const QByteArray lockPath = QFile::encodeName(lockName);
    unixsocket::Descriptor lock(
        ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
    if (!lock.isValid())
        return lockName + u": "_s + systemError(errno);
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 || !isStillNamed(lock.get(), lockPath)
        || unixsocket::someoneListens(QFile::encodeName(path)))
        return u"another running copy serves "_s + path;
    lockFile_ = std::move(lock);
    lockPath_ = lockPath;
    return {};
}

void AzimuthChannelServer::accept()
{
    for (;;) {
        int error = 0;
        unixsocket::Descriptor link = unixsocket::acceptNext(listener_.get(), error);
        if (!link.isValid()) {
            if (error != 0)
                pauseAccepting();
            return;
        }
        if (clientCount() >= kMaxClients || !leavesReserve(link.get())) {
            unixsocket::sendSome(link.get(), channel::nackLine(channel::reason::kTooManyClients));
            continue;
        }
        admit(std::move(link));
    }
}

void AzimuthChannelServer::pauseAccepting()
{
    incoming_->setEnabled(false);
    QTimer::singleShot(kAcceptPauseMs, incoming_, [notifier = incoming_] { notifier->setEnabled(true); });
}

// A client that came and went before it was taken from the queue needs no
// care of its own: its end of stream is the first thing it reads.
void AzimuthChannelServer::admit(unixsocket::Descriptor link)
{
    auto client = std::make_shared<Client>();
    const int fd = link.get();
    client->link = std::move(link);
    client->readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    client->writable = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    client->writable->setEnabled(false);
    clients_.push_back(client);

    const std::weak_ptr<Client> weak = client;
    connect(client->readable, &QSocketNotifier::activated, this, [this, weak] {
        if (const ClientPtr c = weak.lock())
            readFrom(*c);
    });
    connect(client->writable, &QSocketNotifier::activated, this, [this, weak] {
        if (const ClientPtr c = weak.lock())
            writeQueued(*c);
    });
}

// One chunk per turn of the event loop: a client that keeps sending cannot
// hold up the others, since the notifier fires again while bytes wait.
void AzimuthChannelServer::readFrom(Client& client)
{
    if (client.gone)
        return;
    char chunk[kReadChunk];
    const unixsocket::Transfer read = unixsocket::receiveSome(client.link.get(), chunk, kReadChunk);
    switch (read.status) {
    case unixsocket::Transfer::Status::Moved:
        client.lines.append(QByteArrayView(chunk, read.bytes));
        handleLines(client);
        return;
    case unixsocket::Transfer::Status::WouldBlock:
        return;
    case unixsocket::Transfer::Status::EndOfStream:
    case unixsocket::Transfer::Status::Broken:
        // Everything sent before the end has been read in earlier turns.
        cutOff(client, {});
        return;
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

// Many lines may be queued between two turns of the event loop; only what
// the client leaves unread once the system has taken what it can counts
// against it.
void AzimuthChannelServer::send(Client& client, const QByteArray& bytes)
{
    if (client.gone)
        return;
    client.queued += bytes;
    writeQueued(client);
    if (!client.gone && client.queued.size() > kMaxQueuedBytes)
        cutOff(client, {});
}

void AzimuthChannelServer::writeQueued(Client& client)
{
    if (client.gone)
        return;
    const auto [status, taken] = unixsocket::sendSome(client.link.get(), client.queued);
    if (status == unixsocket::Transfer::Status::Broken) {
        cutOff(client, {});
        return;
    }
    client.queued.remove(0, taken);
    client.writable->setEnabled(!client.queued.isEmpty());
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

// What the system has taken still reaches the client after the close; what
// the client left unread beyond that is given up.
void AzimuthChannelServer::retire(Client& client, const QByteArray& lastWords)
{
    if (client.gone)
        return;
    client.gone = true;
    client.queued += lastWords;
    unixsocket::sendSome(client.link.get(), client.queued);
    client.queued.clear();
    client.close();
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
