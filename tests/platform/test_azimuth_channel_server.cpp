// The azimuth channel server against real clients on a real socket: the
// replies of every command, pushes, open and close events per conversation,
// misbehaving clients, the private folder and the ownership of the name.

#include "platform/AzimuthChannelServer.h"
#include "platform/ChannelPaths.h"
#include "platform/DdeComponents.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvane;

namespace {

// The service name is the socket's file name inside the runtime folder's dde subfolder, so path_
// ends in it and the lock file tested below is that path plus ".lock".
const QString kService = u"Orvane"_s;
// Upper bound for every wait on a connection, a close or a line; a reply that never comes makes
// the test fail after this long instead of hanging it.
constexpr int kWaitMs = 5000;
// Returned by next() when no line came in time; it differs from an empty line, which take()
// produces from a bare CR LF, so a missing reply cannot pass for an empty one.
const QByteArray kNothing = "<nothing>";

// A client that reads the server's lines as they come, on the event loop
// that the server shares.
class LineClient {
public:
    // The lambda captures this, but the socket is a member, so the connection goes with the client
    // and take() never runs on a destroyed object; connectToServer returns at once and the link
    // comes up only while the event loop runs.
    explicit LineClient(const QString& path)
    {
        QObject::connect(&socket, &QLocalSocket::readyRead, [this] { take(); });
        socket.connectToServer(path);
    }

    // qWaitFor spins the event loop, which the server shares, so the server's accept runs while
    // this waits; false after kWaitMs.
    bool waitConnected()
    {
        return QTest::qWaitFor([this] { return socket.state() == QLocalSocket::ConnectedState; }, kWaitMs);
    }
    // True once the socket is back to UnconnectedState, whether the server dropped the link or the
    // test aborted it.
    bool waitClosed()
    {
        return QTest::qWaitFor([this] { return socket.state() == QLocalSocket::UnconnectedState; }, kWaitMs);
    }

    // send() adds CR LF; sendRaw() writes the bytes as given, for bare line feeds, binary data or
    // lines without an end; both only buffer, and the bytes leave during the next wait.
    void send(const QByteArray& line) { socket.write(line + "\r\n"); }
    void sendRaw(const QByteArray& bytes) { socket.write(bytes); }

    // The next line without its CR LF, or kNothing after the wait.
    QByteArray next(int waitMs = kWaitMs)
    {
        // The result is not needed: whether a line arrived is read off the list below, and a
        // timeout yields kNothing.
        [[maybe_unused]] const bool arrived = QTest::qWaitFor([this] { return !lines.isEmpty(); }, waitMs);
        return lines.isEmpty() ? kNothing : lines.takeFirst();
    }

    // Public so that tests can abort the link or search every line collected so far.
    QLocalSocket socket;
    QByteArrayList lines;

private:
    // Appends all readable bytes to pending and splits off each complete line; an unfinished tail
    // waits for the next readyRead. Example: pending "ACK\r\nDATA Az" gives the line "ACK" and
    // leaves "DATA Az".
    void take()
    {
        pending += socket.readAll();
        // Only CR LF ends a line here, so the tests count on the server always answering with CR
        // LF; end + 2 drops the pair itself.
        for (qsizetype end; (end = pending.indexOf("\r\n")) >= 0;) {
            lines.append(pending.left(end));
            pending.remove(0, end + 2);
        }
    }
    QByteArray pending;
};

// The window's side of the channel: its topic and item, and the server.
struct Channel {
    DdeServerConv topic;
    DdeServerItem item;
    // One Open per conversation that a CONNECT started; links that never connected a topic add
    // none.
    QSignalSpy opens{&topic, &DdeServerConv::Open};
    // One Close per conversation that ended, however the client went.
    QSignalSpy closes{&topic, &DdeServerConv::Close};
    AzimuthChannelServer server{kService, topic, item};
};

// A client socket of plain POSIX calls: connected, then left unread.
int rawConnect(const QString& path)
{
    // A bare socket that no Qt code reads, so the server's writes pile up in the kernel and the
    // server must queue or drop them.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The zeroed address keeps a terminating zero after the copied name, so the path must be
    // shorter than sun_path.
    std::memcpy(address.sun_path, name.constData(), name.size());
    // On failure the socket is closed and -1 returned; on success the caller owns the descriptor
    // and must close it.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What a killed server leaves behind: a socket file that nobody listens on.
bool leaveDeadSocket(const QString& path)
{
    // Binding creates the socket file; closing without listen leaves the file with nobody behind
    // it, so a connect to it is refused, as after a killed server.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    // bind fails if the path already exists, which is why deadSocketIsReplaced removes it first.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Points XDG_RUNTIME_DIR at another folder for the span of a scope and puts the saved value back
// on destruction; a Channel built inside the scope publishes under that folder, as
// folderIsCreatedPrivate checks.
class RuntimeDirOverride {
public:
    explicit RuntimeDirOverride(const QString& path) : saved_(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    }
    ~RuntimeDirOverride() { qputenv("XDG_RUNTIME_DIR", saved_); }

private:
    QByteArray saved_;
};

}  // namespace

// QTest runs the private slots in declaration order, calling init() before each; every test builds
// its own Channel, so servers never overlap unless a test builds two on purpose.
class TestAzimuthChannelServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void repliesToEachLine_data();
    void repliesToEachLine();
    void advisePushesEverySetting();
    void eachConversationOpensAndClosesOnce();
    void badClientHurtsNobodyElse_data();
    void badClientHurtsNobodyElse();
    void clientThatStopsReadingIsDropped();
    void twoHundredClientsComeAndGo();
    void thousandClientsChurnWhileItPublishes();
    void newcomerPastTheLimitIsTurnedAway();
    void noFileHandleLeftPausesAndRecovers();
    void clientsNeverTakeTheLastHandles();

    void folderIsCreatedPrivate();
    void refusesUnsafeFolder_data();
    void refusesUnsafeFolder();
    void secondCopyLeavesLiveServerAlone();
    void foreignListenerKeepsTheName();
    void deadSocketIsReplaced();
    void lockThatCannotBeOpenedIsReportedAsSuch();

private:
    // Lives as long as the test object, so the runtime folder set in initTestCase stays for all
    // tests.
    QTemporaryDir runtime_;
    QString path_;
};

// Sets the variable for the whole process; the dde subfolder is left to the server to create, and
// tests that need it earlier make it with mkpath.
void TestAzimuthChannelServer::initTestCase()
{
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    // The socket path that every Channel built without an override publishes at.
    path_ = runtime_.path() + u"/dde/"_s + kService;
}

void TestAzimuthChannelServer::init()
{
    // Any warning fails the running test unless the test has declared it with ignoreMessage first,
    // so an unexpected warning from the server is a failure.
    QTest::failOnWarning(QRegularExpression(u"."_s));
}

void TestAzimuthChannelServer::repliesToEachLine_data()
{
    // A null value means setText is never called; an empty non-null string would be published.
    QTest::addColumn<QString>("value");        // null: never published
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArrayList>("replies");

    // Default-constructed, hence null, not merely empty.
    const QString never;
    QTest::newRow("connect") << never << QByteArray("CONNECT Data\r\n") << QByteArrayList{"ACK"};
    // Topic and item names match in any case, while command words do not: the "unknown command"
    // row refuses "connect Data".
    QTest::newRow("names in any case") << u"12"_s << QByteArray("CONNECT data\r\nREQUEST AZIMUTH\r\n")
                                       << QByteArrayList{"ACK", "DATA Azimuth 12"};
    // A CONNECT without any topic is refused the same way as an unknown topic.
    QTest::newRow("unknown topic") << never << QByteArray("CONNECT Beam\r\nCONNECT\r\n")
                                   << QByteArrayList{"NACK unknown topic", "NACK unknown topic"};
    QTest::newRow("connect twice") << never << QByteArray("CONNECT Data\r\nCONNECT Data\r\n")
                                   << QByteArrayList{"ACK", "NACK already connected"};
    // Before a CONNECT every command is refused as not connected, POKE too, though after it POKE
    // is refused as not supported.
    QTest::newRow("before connect") << u"7"_s << QByteArray("REQUEST Azimuth\r\nADVISE Azimuth\r\nPOKE Azimuth 3\r\n")
                                    << QByteArrayList{"NACK not connected", "NACK not connected", "NACK not connected"};
    // Without a publication the value is empty, and the reply keeps the space after the item name.
    QTest::newRow("empty before first publication") << never << QByteArray("CONNECT Data\r\nREQUEST Azimuth\r\n")
                                                    << QByteArrayList{"ACK", "DATA Azimuth "};
    QTest::newRow("current value") << u"291"_s << QByteArray("CONNECT Data\r\nREQUEST Azimuth\r\n")
                                   << QByteArrayList{"ACK", "DATA Azimuth 291"};
    // Bare line feeds end lines as well as CR LF.
    QTest::newRow("bare line feeds") << u"5"_s << QByteArray("CONNECT Data\nREQUEST Azimuth\n")
                                     << QByteArrayList{"ACK", "DATA Azimuth 5"};
    QTest::newRow("unknown item") << never
                                  << QByteArray("CONNECT Data\r\nREQUEST Distance\r\nADVISE\r\nUNADVISE Beam\r\n")
                                  << QByteArrayList{"ACK", "NACK unknown item", "NACK unknown item", "NACK unknown item"};
    QTest::newRow("advise and unadvise") << never << QByteArray("CONNECT Data\r\nADVISE Azimuth\r\nUNADVISE Azimuth\r\n")
                                         << QByteArrayList{"ACK", "ACK", "ACK"};
    QTest::newRow("poke and execute") << never << QByteArray("CONNECT Data\r\nPOKE Azimuth 90\r\nEXECUTE [quit]\r\n")
                                      << QByteArrayList{"ACK", "NACK not supported", "NACK not supported"};
    // An empty line counts as a line and gets its own refusal, so three lines get three replies.
    QTest::newRow("unknown command") << never << QByteArray("HELLO\r\nconnect Data\r\n\r\n")
                                     << QByteArrayList{"NACK unknown command", "NACK unknown command",
                                                       "NACK unknown command"};
    // sizeof - 1 drops only the literal's final zero, keeping the embedded one; the first line is
    // refused as not text and does not connect, so the second CONNECT gets ACK, not "already
    // connected".
    const char binary[] = "\x01\xfe\0CONNECT Data\r\nCONNECT Data\r\n";
    QTest::newRow("binary line") << never << QByteArray(binary, sizeof binary - 1)
                                 << QByteArrayList{"NACK not ASCII text", "ACK"};
    // After DISCONNECT the link is closed, so the REQUEST gets no reply and the list has only two
    // lines.
    QTest::newRow("disconnect") << never << QByteArray("CONNECT Data\r\nDISCONNECT\r\nREQUEST Azimuth\r\n")
                                << QByteArrayList{"ACK", "ACK"};
}

void TestAzimuthChannelServer::repliesToEachLine()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, replies);

    // A fresh server for each row; the previous row's server has ended and, as
    // secondCopyLeavesLiveServerAlone checks, left nothing at the path.
    Channel channel;
    QVERIFY(channel.server.isPublishing());
    // Published before any client connects; a later REQUEST returns the stored value.
    if (!value.isNull())
        channel.item.setText(value);
    LineClient client(path_);
    QVERIFY(client.waitConnected());
    // All lines go in one write, so the server must split several lines out of one read.
    client.sendRaw(sent);
    for (const QByteArray& reply : replies)
        QCOMPARE(client.next(), reply);
    // A short extra wait must find nothing, which catches a reply beyond the expected ones.
    QCOMPARE(client.next(50), kNothing);
}

void TestAzimuthChannelServer::advisePushesEverySetting()
{
    Channel channel;
    LineClient advising(path_);
    LineClient asking(path_);
    QVERIFY(advising.waitConnected() && asking.waitConnected());
    advising.send("CONNECT Data");
    advising.send("ADVISE Azimuth");
    asking.send("CONNECT Data");
    QCOMPARE(advising.next(), "ACK");
    QCOMPARE(advising.next(), "ACK");
    QCOMPARE(asking.next(), "ACK");

    // The same value set twice is expected to be pushed twice: every setText is pushed, not only
    // changes.
    for (const char* value : {"291", "291", "292", "292"})
        channel.item.setText(QString::fromLatin1(value));
    for (const char* value : {"291", "291", "292", "292"})
        QCOMPARE(advising.next(), QByteArray("DATA Azimuth ") + value);

    // Pushes go only to advise links: a reply to a later request comes first.
    asking.send("REQUEST Azimuth");
    // The asking link never advised, so its first line is the reply and no push came before it.
    QCOMPARE(asking.next(), "DATA Azimuth 292");

    advising.send("UNADVISE Azimuth");
    QCOMPARE(advising.next(), "ACK");
    // After UNADVISE this setting is not pushed: the next line on the link is the REQUEST's reply,
    // not a DATA push.
    channel.item.setText(u"5"_s);
    advising.send("REQUEST Azimuth");
    QCOMPARE(advising.next(), "DATA Azimuth 5");
}

void TestAzimuthChannelServer::eachConversationOpensAndClosesOnce()
{
    Channel channel;
    LineClient first(path_);
    LineClient second(path_);
    LineClient refused(path_);
    LineClient silent(path_);
    QVERIFY(first.waitConnected() && second.waitConnected() && refused.waitConnected() && silent.waitConnected());
    first.send("CONNECT Data");
    second.send("CONNECT Data");
    refused.send("CONNECT Beam");
    QCOMPARE(first.next(), "ACK");
    QCOMPARE(second.next(), "ACK");
    QCOMPARE(refused.next(), "NACK unknown topic");
    // Only the two accepted CONNECTs opened conversations; the refused and the silent links opened
    // none.
    QCOMPARE(channel.opens.count(), 2);

    // Links that never held a conversation end without a close.
    refused.socket.abort();
    silent.socket.abort();
    // clientCount counts links, not conversations, and the server notices the aborts only on its
    // event loop, hence the retrying compare.
    QTRY_COMPARE(channel.server.clientCount(), 2);
    QCOMPARE(channel.closes.count(), 0);

    first.socket.abort();
    // Aborting a link with a conversation closes that conversation once.
    QTRY_COMPARE(channel.closes.count(), 1);
    second.send("REQUEST Azimuth");
    // The other conversation is unaffected; nothing was published, so the value is empty.
    QCOMPARE(second.next(), "DATA Azimuth ");

    second.send("DISCONNECT");
    QCOMPARE(second.next(), "ACK");
    // By the time the link is seen closed, its Close has already been emitted, so no retry is
    // needed.
    QVERIFY(second.waitClosed());
    QCOMPARE(channel.closes.count(), 2);
    QCOMPARE(channel.opens.count(), 2);
    // Removing the link from the count may lag behind the close, so this one retries.
    QTRY_COMPARE(channel.server.clientCount(), 0);
}

void TestAzimuthChannelServer::badClientHurtsNobodyElse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An empty first reply means the test does not check which reply comes first.
    QTest::addColumn<QByteArray>("firstReply");   // empty: any
    QTest::addColumn<bool>("dropped");

    // Every byte value but the line feed, then a line feed: one line of 255 bytes, well under the
    // length limit, refused as not text without dropping the link.
    QByteArray binary;
    for (int c = 0; c < 256; ++c)
        if (c != '\n')
            binary.append(static_cast<char>(c));
    // Seeded so that each run sends the same 64 KiB; fillRange fills size / 4 words, which covers
    // every byte.
    QByteArray random(64 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(20260101);
    generator.fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / sizeof(quint32));

    // A 5000-byte line is past the 4 KiB limit: refused, then the link is dropped.
    QTest::newRow("line over 4 KiB") << QByteArray(5000, 'A') + "\r\n" << QByteArray("NACK line too long") << true;
    // No line end at all: the server must refuse once the unfinished line passes the limit, not
    // wait for an end.
    QTest::newRow("line without end") << QByteArray(64 * 1024, 'A') << QByteArray("NACK line too long") << true;
    QTest::newRow("binary line") << binary + "\n" << QByteArray("NACK not ASCII text") << false;
    QTest::newRow("unknown command") << QByteArray("FROBNICATE Azimuth\r\n") << QByteArray("NACK unknown command")
                                     << false;
    // The row expects the link to survive its random data, with replies that cannot be foretold.
    QTest::newRow("random bytes") << random << QByteArray() << false;
}

void TestAzimuthChannelServer::badClientHurtsNobodyElse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, firstReply);
    QFETCH(bool, dropped);

    Channel channel;
    LineClient bystander(path_);
    LineClient bad(path_);
    QVERIFY(bystander.waitConnected() && bad.waitConnected());
    bystander.send("CONNECT Data");
    bystander.send("ADVISE Azimuth");
    bad.send("CONNECT Data");
    QCOMPARE(bystander.next(), "ACK");
    QCOMPARE(bystander.next(), "ACK");
    QCOMPARE(bad.next(), "ACK");

    bad.sendRaw(bytes);
    if (!firstReply.isEmpty())
        QCOMPARE(bad.next(), firstReply);
    // The bad client had connected, so dropping it closes exactly one conversation.
    if (dropped) {
        QVERIFY(bad.waitClosed());
        QCOMPARE(channel.closes.count(), 1);
    } else {
        // A fresh line after the garbage is understood again.
        bad.sendRaw("\r\nREQUEST Azimuth\r\n");
        // The wait also stops if the link goes down, so a wrongful drop fails at once instead of
        // after the timeout.
        QVERIFY(QTest::qWaitFor([&] { return bad.lines.contains("DATA Azimuth ") || bad.socket.state() != QLocalSocket::ConnectedState; }, kWaitMs));
        QVERIFY(bad.lines.contains("DATA Azimuth "));
        QCOMPARE(channel.closes.count(), 0);
    }

    // The advised bystander still gets pushes, and a newcomer is still accepted, after the bad
    // client.
    channel.item.setText(u"42"_s);
    QCOMPARE(bystander.next(), "DATA Azimuth 42");
    LineClient newcomer(path_);
    QVERIFY(newcomer.waitConnected());
    newcomer.send("CONNECT Data");
    QCOMPARE(newcomer.next(), "ACK");
}

void TestAzimuthChannelServer::clientThatStopsReadingIsDropped()
{
    Channel channel;
    LineClient reader(path_);
    QVERIFY(reader.waitConnected());
    reader.send("CONNECT Data");
    reader.send("ADVISE Azimuth");
    // This client never reads, so the pushes to it fill the kernel's buffers and then the server's
    // own queue.
    const int stalled = rawConnect(path_);
    QVERIFY(stalled >= 0);
    const QByteArray hello = "CONNECT Data\r\nADVISE Azimuth\r\n";
    QCOMPARE(::write(stalled, hello.constData(), hello.size()), hello.size());
    // Both links advise before publishing starts, so every publication goes to both.
    QTRY_COMPARE(channel.server.advisingCount(), 2);

    // Publish far more than the bound for a client that reads nothing.
    constexpr int kMostPublications = 200000;
    constexpr int kBatch = 100;
    int published = 0;
    // Publishes in batches of 100, letting the event loop run between them, until the server drops
    // the stalled link or 200000 values have gone; if it never drops it, the compare below fails.
    while (channel.server.clientCount() == 2 && published < kMostPublications) {
        for (int i = 0; i < kBatch; ++i, ++published)
            channel.item.setText(QString::number(published % 361));
        QCoreApplication::processEvents();
    }
    ::close(stalled);
    QCOMPARE(channel.server.clientCount(), 1);
    QCOMPARE(channel.closes.count(), 1);

    // The reader missed nothing.
    QVERIFY(QTest::qWaitFor([&] { return reader.lines.size() >= 2 + published; }, kWaitMs));
    QCOMPARE(reader.lines.size(), 2 + published);
    QCOMPARE(reader.lines.at(2), "DATA Azimuth 0");
    QCOMPARE(reader.lines.last(), "DATA Azimuth " + QByteArray::number((published - 1) % 361));
    // Reports how many publications it took for the stalled link to be dropped.
    qInfo("dropped after %d publications", published);
}

void TestAzimuthChannelServer::twoHundredClientsComeAndGo()
{
    constexpr int kClients = 200;
    Channel channel;
    int ticks = 0;
    QTimer ticker;
    // Counts timer ticks, to show the event loop kept turning while the clients came and went.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);

    std::vector<std::unique_ptr<LineClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<LineClient>(path_));
    for (auto& client : clients) {
        QVERIFY(client->waitConnected());
        client->send("CONNECT Data");
        client->send("ADVISE Azimuth");
    }
    // All links advise before the value is set, so one setText pushes to all 200.
    QTRY_COMPARE(channel.server.advisingCount(), kClients);
    QCOMPARE(channel.opens.count(), kClients);

    channel.item.setText(u"123"_s);
    for (auto& client : clients) {
        QCOMPARE(client->next(), "ACK");
        QCOMPARE(client->next(), "ACK");
        QCOMPARE(client->next(), "DATA Azimuth 123");
    }
    // Destroying the clients closes their sockets, and the server must close each conversation.
    clients.clear();
    QTRY_COMPARE(channel.closes.count(), kClients);
    QTRY_COMPARE(channel.server.clientCount(), 0);
    QVERIFY(ticks > 0);
}

// A thousand clients come and go at random, in every way a client can go,
// while the item is set on every tick: the server ends with no client and one
// close per open, and a newcomer is served as on the first day.
void TestAzimuthChannelServer::thousandClientsChurnWhileItPublishes()
{
    constexpr int kClients = 1000;
    constexpr int kMostAlive = 64;
    Channel channel;
    int ticks = 0;
    QTimer ticker;
    // The value changes every millisecond, so pushes interleave with the clients' arrivals and
    // departures.
    QObject::connect(&ticker, &QTimer::timeout, [&] { channel.item.setText(QString::number(++ticks % 361)); });
    ticker.start(1);

    // A fixed seed makes the order of departures the same on every run.
    QRandomGenerator random(20261217);
    std::vector<std::unique_ptr<LineClient>> alive;
    // Leaves in one of four ways at random: disconnecting, mid-line, after unadvising, or at once;
    // the flush hands the bytes to the kernel before the abort, and erasing destroys the client.
    auto leave = [&](std::size_t index) {
        QLocalSocket& socket = alive[index]->socket;
        switch (random.bounded(4)) {
        case 0: socket.write("DISCONNECT\r\n"); break;
        case 1: socket.write("ADVISE Azi"); break;         // leaves mid-line
        case 2: socket.write("UNADVISE Azimuth\r\n"); break;
        default: break;                                     // just goes
        }
        socket.flush();
        // What was flushed is in the kernel; the link goes at once.
        socket.abort();
        alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(index));
    };
    for (int i = 0; i < kClients; ++i) {
        alive.push_back(std::make_unique<LineClient>(path_));
        LineClient& client = *alive.back();
        QVERIFY(client.waitConnected());
        client.send("CONNECT Data");
        if (random.bounded(2))
            client.send("ADVISE Azimuth");
        // The cap of 64 live links, plus a one-in-three chance, decides when some client leaves;
        // the index may pick the newest one.
        if (alive.size() > kMostAlive || random.bounded(3) == 0)
            leave(random.bounded(static_cast<quint32>(alive.size())));
        // The server serves what has come so far, as its event loop would.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    while (!alive.empty())
        leave(alive.size() - 1);

    QTRY_COMPARE_WITH_TIMEOUT(channel.server.clientCount(), 0, kWaitMs);
    // Each conversation that opened closed once, whichever way its client left.
    QCOMPARE(channel.closes.count(), channel.opens.count());
    QVERIFY(ticks > 0);

    LineClient newcomer(path_);
    QVERIFY(newcomer.waitConnected());
    newcomer.send("CONNECT Data");
    newcomer.send("REQUEST Azimuth");
    QCOMPARE(newcomer.next(), "ACK");
    // The ticker keeps changing the value, so only the prefix of the reply is checked.
    QVERIFY(newcomer.next().startsWith("DATA Azimuth "));
}

void TestAzimuthChannelServer::newcomerPastTheLimitIsTurnedAway()
{
    constexpr int kLimit = AzimuthChannelServer::kMaxClients;
    // Both ends of each link count against this process's limit, with 256 spare for everything
    // else; the soft limit is raised as far as the hard limit allows, and the test skipped if that
    // is too low.
    constexpr rlim_t kFilesNeeded = 2 * kLimit + 256;   // both ends of every link are in this process
    rlimit files {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < kFilesNeeded) {
        files.rlim_cur = std::min(files.rlim_max, kFilesNeeded);
        ::setrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_cur < kFilesNeeded)
            QSKIP("not enough file handles for both ends of every link");
    }

    Channel channel;
    std::vector<std::unique_ptr<LineClient>> clients;
    for (int i = 0; i < kLimit; ++i)
        clients.push_back(std::make_unique<LineClient>(path_));
    // These links never CONNECT, yet each counts toward the limit.
    QTRY_COMPARE(channel.server.clientCount(), kLimit);

    LineClient turnedAway(path_);
    // The link past the limit is told why, then closed, and the count stays at the limit.
    QCOMPARE(turnedAway.next(), "NACK too many clients");
    QVERIFY(turnedAway.waitClosed());
    QCOMPARE(channel.server.clientCount(), kLimit);

    clients.front()->send("CONNECT Data");
    QCOMPARE(clients.front()->next(), "ACK");
    // Freeing one link makes room, and a new link is served again.
    clients.pop_back();
    QTRY_COMPARE(channel.server.clientCount(), kLimit - 1);
    LineClient welcome(path_);
    welcome.send("CONNECT Data");
    QCOMPARE(welcome.next(), "ACK");
}

// With no file handle left the server cannot take a waiting link: it leaves
// its queue alone for a moment, instead of spinning the event loop, and takes
// the link once a handle is free.
void TestAzimuthChannelServer::noFileHandleLeftPausesAndRecovers()
{
    Channel channel;
    // No event loop runs between this connect and the filling below, so the link still waits in
    // the server's queue.
    const int waiting = rawConnect(path_);
    QVERIFY(waiting >= 0);

    rlimit files {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit saved = files;
    // Every handle up to a low limit taken, so that the next accept fails.
    files.rlim_cur = rlim_t(waiting) + 32;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &files), 0);
    std::vector<int> fillers;
    for (int fd; (fd = ::dup(waiting)) >= 0;)
        fillers.push_back(fd);
    // The loop ends only when dup fails; EMFILE shows it stopped at the limit, not for another
    // reason.
    QCOMPARE(errno, EMFILE);

    // With no handle to accept into, the server is expected to stop accepting for a while rather
    // than retry in a busy loop, and to take no link.
    QTRY_VERIFY(!channel.server.isAccepting());
    QCOMPARE(channel.server.clientCount(), 0);

    for (const int fd : fillers)
        ::close(fd);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    // Once handles are free again, the server resumes accepting without outside help and takes the
    // waiting link.
    QTRY_COMPARE(channel.server.clientCount(), 1);
    QVERIFY(channel.server.isAccepting());
    ::close(waiting);
    QTRY_COMPARE(channel.server.clientCount(), 0);
}

// Idle clients of another program link up as fast as they can under a low
// handle limit: the server stops taking them while the program still has
// its reserve of handles, so that a message box can still be drawn.
void TestAzimuthChannelServer::clientsNeverTakeTheLastHandles()
{
    Channel channel;
    constexpr int kRoomForClients = 40;
    constexpr int kAttempts = 200;
    rlimit files {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit saved = files;
    // dup(0) returns the lowest free number, the first the process would hand out; the limit
    // leaves room above it for the server's reserve plus 40 links.
    const int lowestFree = ::dup(0);
    QVERIFY(lowestFree >= 0);
    ::close(lowestFree);
    files.rlim_cur = rlim_t(lowestFree + AzimuthChannelServer::kReservedHandles + kRoomForClients);

    int ready[2];
    QCOMPARE(::pipe2(ready, O_CLOEXEC), 0);
    // Forked before the limit is lowered, so the child keeps the old limit and can open all 200
    // links.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The other program: links without reading, holding them all.
        ::close(ready[0]);
        std::vector<int> links;
        for (int i = 0; i < kAttempts; ++i)
            links.push_back(rawConnect(path_));
        const char done = 'x';
        // One byte through the pipe says all connects are done; the child then holds its links
        // until it is killed.
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &files), 0);
    char done = 0;
    // The child's connects wait on the queue: serve it meanwhile.
    QVERIFY(QTest::qWaitFor([&] {
        pollfd tell{ready[0], POLLIN, 0};
        return ::poll(&tell, 1, 0) == 1 && ::read(ready[0], &done, 1) == 1;
    }, 30000));
    // Every link is taken or turned away once a link made after them all has
    // its answer: the server takes links in the order they came.
    {
        LineClient probe(path_);
        QVERIFY(QTest::qWaitFor([&] {
            return !probe.lines.isEmpty() || probe.socket.state() == QLocalSocket::UnconnectedState;
        }, kWaitMs));
    }
    // The links the server took and kept under the low limit.
    const int served = channel.server.clientCount();

    // Counts the handles still free under the low limit, the reserve the server left, then gives
    // them back before the limit is restored.
    std::vector<int> spare;
    for (int fd; (fd = ::dup(0)) >= 0;)
        spare.push_back(fd);
    for (const int fd : spare)
        ::close(fd);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);

    QVERIFY(served > 0);
    QVERIFY(served <= kRoomForClients);
    // On failure the message shows how many spare handles there were.
    QVERIFY2(int(spare.size()) >= AzimuthChannelServer::kReservedHandles - 1,
             QByteArray::number(qsizetype(spare.size())).constData());
    // Killing the child ends its links, and the server drops them all.
    QTRY_COMPARE(channel.server.clientCount(), 0);
}

void TestAzimuthChannelServer::folderIsCreatedPrivate()
{
    QTemporaryDir base;
    const RuntimeDirOverride runtime(base.path());
    Channel channel;
    QVERIFY(channel.server.isPublishing());
    QCOMPARE(channel.server.socketPath(), base.path() + u"/dde/"_s + kService);

    struct stat folder {};
    QCOMPARE(::stat(QFile::encodeName(base.path() + u"/dde"_s).constData(), &folder), 0);
    // Masking with 07777 compares every permission bit, so the folder must be exactly owner-only.
    QCOMPARE(folder.st_mode & 07777, 0700u);
    struct stat socketFile {};
    QCOMPARE(::stat(QFile::encodeName(channel.server.socketPath()).constData(), &socketFile), 0);
    QVERIFY(S_ISSOCK(socketFile.st_mode));
    // The socket file itself has no group or other bits.
    QCOMPARE(socketFile.st_mode & 077, 0u);
}

void TestAzimuthChannelServer::refusesUnsafeFolder_data()
{
    // kind says what stands at the dde path: an octal mode, a link, a file, or a folder of another
    // owner; why is the reason the warning must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("open to all") << u"0755"_s << u"open to other users"_s;
    // The group's search bit alone is enough for a refusal.
    QTest::newRow("group may enter") << u"0710"_s << u"open to other users"_s;
    QTest::newRow("a link") << u"link"_s << u"not a folder"_s;
    QTest::newRow("a file") << u"file"_s << u"not a folder"_s;
    QTest::newRow("another owner") << u"owner"_s << u"belongs to another user"_s;
}

void TestAzimuthChannelServer::refusesUnsafeFolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);

    QTemporaryDir base;
    const QString folder = base.path() + u"/dde"_s;
    const QByteArray encoded = QFile::encodeName(folder);
    if (kind == u"link"_s) {
        // The link's target is itself private, so the refusal is for the link, not for the
        // target's mode.
        QVERIFY(QDir(base.path()).mkdir(u"elsewhere"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(base.path() + u"/elsewhere"_s, folder));
    } else if (kind == u"file"_s) {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QCOMPARE(::mkdir(encoded.constData(), 0700), 0);
        if (kind == u"owner"_s) {
            constexpr uid_t kNobody = 65534;
            // Giving the folder to uid and gid 65534 needs the superuser; otherwise the row is
            // skipped.
            if (::chown(encoded.constData(), kNobody, kNobody) != 0)
                QSKIP("only the superuser can give a folder away");
        } else {
            // The kind string is read as octal, "0710" giving mode 0710.
            QCOMPARE(::chmod(encoded.constData(), kind.toUInt(nullptr, 8)), 0);
        }
    }

    const RuntimeDirOverride runtime(base.path());
    // Declared before the server is built, else the failOnWarning from init() fails the test; the
    // reason may follow any text after the prefix.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^Orvane: azimuth channel not published: .*"_s + why));
    Channel channel;
    QVERIFY(!channel.server.isPublishing());
    QVERIFY(channel.server.socketPath().isEmpty());
    // Nothing was created through the link nor in the refused folder.
    QVERIFY(!QFile::exists(base.path() + u"/elsewhere/"_s + kService));
    QVERIFY(!QFile::exists(folder + u'/' + kService));
    // Setting the item of a server that does not publish must raise no warning.
    channel.item.setText(u"1"_s);   // idle, but the window may still publish
}

void TestAzimuthChannelServer::secondCopyLeavesLiveServerAlone()
{
    // On the heap so that the test chooses when the first copy ends.
    auto first = std::make_unique<Channel>();
    QVERIFY(first->server.isPublishing());
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^Orvane: azimuth channel not published: another running copy"_s));
        // The second copy is built and destroyed while the first runs; the client connecting
        // afterwards, and the first's count of one open, show that it left the first copy's socket
        // alone.
        Channel second;
        QVERIFY(!second.server.isPublishing());
    }
    LineClient client(path_);
    QVERIFY(client.waitConnected());
    client.send("CONNECT Data");
    QCOMPARE(client.next(), "ACK");
    QCOMPARE(first->opens.count(), 1);

    // Once the first copy has ended, nothing of it is left in the folder,
    // and the next one takes the name.
    first.reset();
    // The ended copy removed its socket and its lock file, so the next copy publishes.
    QVERIFY(!QFile::exists(path_));
    QVERIFY(!QFile::exists(path_ + u".lock"_s));
    Channel next;
    QVERIFY(next.server.isPublishing());
}

void TestAzimuthChannelServer::foreignListenerKeepsTheName()
{
    QVERIFY(QDir().mkpath(runtime_.path() + u"/dde"_s));
    // A listener not of this program holds the name; the server must take it for another copy and
    // leave it in place.
    QLocalServer foreign;
    QVERIFY(foreign.listen(path_));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"another running copy"_s));
    Channel channel;
    QVERIFY(!channel.server.isPublishing());
    QVERIFY(foreign.isListening());

    QLocalSocket probe;
    probe.connectToServer(path_);
    // The probe reaches the foreign listener, so its socket file was not replaced.
    QTRY_VERIFY(foreign.hasPendingConnections());
}

void TestAzimuthChannelServer::deadSocketIsReplaced()
{
    QVERIFY(QDir().mkpath(runtime_.path() + u"/dde"_s));
    // The result is not checked: there may be nothing to remove.
    QFile::remove(path_);
    QVERIFY(leaveDeadSocket(path_));
    QVERIFY(QFile::exists(path_));

    Channel channel;
    // A socket file that nobody answers on does not stop the server from publishing in its place.
    QVERIFY(channel.server.isPublishing());
    LineClient client(path_);
    QVERIFY(client.waitConnected());
    client.send("CONNECT Data");
    QCOMPARE(client.next(), "ACK");
}

// A link planted where the lock belongs stops the server (a lock reached
// through a link could be anybody's file), and the reason names the lock,
// not another copy that does not exist.
void TestAzimuthChannelServer::lockThatCannotBeOpenedIsReportedAsSuch()
{
    QVERIFY(QDir().mkpath(runtime_.path() + u"/dde"_s));
    const QString lock = path_ + u".lock"_s;
    QFile::remove(lock);
    // The link points at a path that does not exist; the server must refuse it rather than follow
    // it and create a file there.
    QVERIFY(QFile::link(runtime_.path() + u"/elsewhere"_s, lock));
    // The expected reason names the lock's path, ending in "/Orvane.lock: ", rather than another
    // running copy.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^Orvane: azimuth channel not published: .*/Orvane\\.lock: "_s));
    {
        Channel channel;
        QVERIFY(!channel.server.isPublishing());
    }
    // Removes the link itself so that later tests in the same runtime folder start clean.
    QVERIFY(QFile::remove(lock));
}

// A QCoreApplication without GUI, whose event loop the waits in these tests spin.
QTEST_GUILESS_MAIN(TestAzimuthChannelServer)
#include "test_azimuth_channel_server.moc"
