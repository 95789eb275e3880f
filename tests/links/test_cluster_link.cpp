// The cluster link against a small node in the test: the node asks for the
// call as DXSpider and AR-Cluster do, then sends lines in the nodes' format.

#include "links/ClusterLink.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace orvane::links;
using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 10'000;
const QString kCall = u"F4XYZ"_s;
const QByteArray kSpotA = "DX de OH2BH:     14025.0  JA1ABC       CW 599                         1234Z\r\n";
const QByteArray kSpotB = "DX de DL1ABC:    7074.0  K1JT         FT8 -12 dB                     0005Z JO62\r\n";

QByteArray NumberedSpot(int n)
{
    return "DX de OH2BH:  14025.0  JA" + QByteArray::number(n) + "ABC  CW  1234Z\r\n";
}

// A node: it takes one connection at a time and greets it with its banner
// and prompt.
class Node : public QObject {
public:
    explicit Node(QByteArray prompt = "login: ") : prompt_(std::move(prompt))
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            client_.reset(server_.nextPendingConnection());
            client_->setParent(nullptr);
            ++connections_;
            if (!silent_)
                client_->write("Welcome to the test node\r\n" + prompt_);
        });
    }
    bool listen(quint16 port = 0) { return server_.listen(QHostAddress::LocalHost, port); }
    void close() { server_.close(); }
    quint16 port() const { return server_.serverPort(); }
    QString address() const { return u"127.0.0.1:"_s + QString::number(port()); }
    int connections() const { return connections_; }
    QTcpSocket* client() { return client_.get(); }
    // Waits for the link to log in and answers as DXSpider does.
    bool loggedIn(const QString& call)
    {
        const QByteArray expected = call.toUtf8() + "\r\n";
        if (!QTest::qWaitFor([&] { return client_ && client_->bytesAvailable() >= expected.size(); }, kWaitMs))
            return false;
        if (client_->readAll() != expected)
            return false;
        client_->write("Hello " + call.toUtf8() + ", this is TEST-1\r\n");
        return true;
    }
    void send(const QByteArray& bytes) { client_->write(bytes); }
    // Takes connections and says nothing, as a telnet server whose cluster
    // program hangs.
    void setSilent() { silent_ = true; }
    // The node goes away, as when it restarts.
    void drop()
    {
        client_->disconnectFromHost();
        client_.reset();
    }

private:
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> client_;
    QByteArray prompt_;
    int connections_ = 0;
    bool silent_ = false;
};

// A node that never takes a connection: its queue of connections waiting to
// be taken is full, so the system drops the link's request unanswered, as a
// node behind a firewall does.
class DeafNode {
public:
    DeafNode()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        ready_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0
                 && ::listen(listener_, 0) == 0
                 && ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        port_ = ntohs(address.sin_port);
        // One connection fills a queue of none (the system allows one more).
        filler_.connectToHost(QHostAddress::LocalHost, port_);
        ready_ = ready_ && filler_.waitForConnected(kWaitMs);
    }
    ~DeafNode()
    {
        if (listener_ >= 0)
            ::close(listener_);
    }
    bool isReady() const { return ready_; }
    QString address() const { return u"127.0.0.1:"_s + QString::number(port_); }

private:
    int listener_ = -1;
    quint16 port_ = 0;
    bool ready_ = false;
    QTcpSocket filler_;
};

}  // namespace

class ClusterLinkTest : public QObject {
    Q_OBJECT

private slots:
    void address_data();
    void address();
    void loginAndSpots_data();
    void loginAndSpots();
    void reconnectsAfterTheNodeGoesAway();
    void floodIsReadInBatches();
    void garbageLosesNothingElse();
    void silentNodeIsLeftAndTriedAgain();
    void deafNodeIsTriedAgain();
    void telnetCommandsAreStripped_data();
    void telnetCommandsAreStripped();
};

void ClusterLinkTest::address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("name") << u"dxc.example.org:7300"_s << u"dxc.example.org"_s << 7300;
    QTest::newRow("IPv4, spaces") << u" 192.0.2.7:23 "_s << u"192.0.2.7"_s << 23;
    QTest::newRow("IPv6") << u"[::1]:7373"_s << u"::1"_s << 7373;
    QTest::newRow("no port") << u"dxc.example.org"_s << QString() << 0;
    QTest::newRow("port 0") << u"dxc.example.org:0"_s << QString() << 0;
    QTest::newRow("port too large") << u"dxc.example.org:65536"_s << QString() << 0;
    QTest::newRow("IPv6 without brackets") << u"::1:7373"_s << QString() << 0;
    QTest::newRow("no host") << u":7300"_s << QString() << 0;
    QTest::newRow("empty") << QString() << QString() << 0;
}

void ClusterLinkTest::address()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    const std::optional<NodeAddress> node = ReadNodeAddress(text);
    QCOMPARE(node.has_value(), port != 0);
    if (node) {
        QCOMPARE(node->host, host);
        QCOMPARE(int(node->port), port);
    }
}

void ClusterLinkTest::loginAndSpots_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::newRow("DXSpider") << "login: "_ba;
    QTest::newRow("AR-Cluster") << "Please enter your call: "_ba;
    QTest::newRow("prompt with its line's end") << "Please enter your call:\r\n"_ba;
}

void ClusterLinkTest::loginAndSpots()
{
    QFETCH(QByteArray, prompt);
    Node node(prompt);
    QVERIFY(node.listen());
    ClusterLink link;
    QSignalSpy spots(&link, &ClusterConnection::spotReceived);
    QSignalSpy texts(&link, &ClusterConnection::textReceived);
    QVERIFY(link.connectToNode(node.address(), kCall));
    QVERIFY(node.loggedIn(kCall));
    QVERIFY(link.isLoggedIn());

    node.send(kSpotA + "To ALL de DL1ABC: contest starts 1200Z\r\n" + kSpotB);
    QTRY_COMPARE_WITH_TIMEOUT(spots.size(), 2, kWaitMs);
    const auto first = spots[0][0].value<cluster::Spot>();
    const auto second = spots[1][0].value<cluster::Spot>();
    QCOMPARE(first.call, u"JA1ABC"_s);
    QCOMPARE(second.call, u"K1JT"_s);
    QCOMPARE(second.locator, u"JO62"_s);
    QTRY_VERIFY_WITH_TIMEOUT(texts.size() >= 4, kWaitMs);
    QCOMPARE(texts[0][0].toString(), u"Welcome to the test node"_s);
    QCOMPARE(texts.last()[0].toString(), u"To ALL de DL1ABC: contest starts 1200Z"_s);

    // The call is sent once: a later prompt in an announcement is only text.
    node.send("Please enter your call: (a joke)\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(texts.last()[0].toString(), u"Please enter your call: (a joke)"_s, kWaitMs);
    QCOMPARE(node.client()->bytesAvailable(), 0);
}

void ClusterLinkTest::reconnectsAfterTheNodeGoesAway()
{
    Node node;
    QVERIFY(node.listen());
    const quint16 port = node.port();
    ClusterLink link;
    link.setRetryPauses(50, 400);
    QSignalSpy spots(&link, &ClusterConnection::spotReceived);
    QVERIFY(link.connectToNode(node.address(), kCall));
    QVERIFY(node.loggedIn(kCall));

    // The node closes the connection: the link comes back and logs in again.
    node.drop();
    QTRY_VERIFY_WITH_TIMEOUT(node.connections() == 2, kWaitMs);
    QVERIFY(node.loggedIn(kCall));
    node.send(kSpotA);
    QTRY_COMPARE_WITH_TIMEOUT(spots.size(), 1, kWaitMs);

    // The node is down a while: each refused try waits longer, up to the
    // longest pause; once it is back the link finds it.
    node.drop();
    node.close();
    QTRY_VERIFY_WITH_TIMEOUT(link.retryMs() == 400, kWaitMs);
    QVERIFY(!link.isConnected());
    QVERIFY(!link.errorText().isEmpty());
    QVERIFY(node.listen(port));
    QTRY_VERIFY_WITH_TIMEOUT(node.connections() == 3, kWaitMs);
    QVERIFY(node.loggedIn(kCall));
    node.send(kSpotB);
    QTRY_COMPARE_WITH_TIMEOUT(spots.size(), 2, kWaitMs);
    QCOMPARE(link.retryMs(), 50);

    // Switched off, the link stays off.
    link.disconnectFromNode();
    node.drop();
    QVERIFY(!link.isRetrying());
}

void ClusterLinkTest::floodIsReadInBatches()
{
    constexpr int kSpots = 5000;
    Node node;
    QVERIFY(node.listen());
    ClusterLink link;
    QVERIFY(link.connectToNode(node.address(), kCall));
    QVERIFY(node.loggedIn(kCall));

    // Spots read since the event loop last had its turn, and the most seen.
    int sinceTurn = 0;
    int mostInOneTurn = 0;
    int count = 0;
    bool turnPending = false;
    QList<QString> calls;
    connect(&link, &ClusterConnection::spotReceived, this, [&](const cluster::Spot& spot) {
        calls.append(spot.call);
        ++count;
        mostInOneTurn = std::max(mostInOneTurn, ++sinceTurn);
        if (!turnPending) {
            turnPending = true;
            QMetaObject::invokeMethod(this, [&] { sinceTurn = 0; turnPending = false; }, Qt::QueuedConnection);
        }
    });
    QByteArray flood;
    for (int n = 0; n < kSpots; ++n)
        flood += NumberedSpot(n);
    node.send(flood);
    QTRY_COMPARE_WITH_TIMEOUT(count, kSpots, kWaitMs);
    QVERIFY2(mostInOneTurn <= ClusterLink::kLinesPerBatch, qPrintable(QString::number(mostInOneTurn)));
    // None lost, none out of order.
    for (int n = 0; n < kSpots; n += 997)
        QCOMPARE(calls[n], u"JA"_s + QString::number(n) + u"ABC"_s);
}

void ClusterLinkTest::garbageLosesNothingElse()
{
    Node node;
    QVERIFY(node.listen());
    ClusterLink link;
    QSignalSpy spots(&link, &ClusterConnection::spotReceived);
    QSignalSpy texts(&link, &ClusterConnection::textReceived);
    QVERIFY(link.connectToNode(node.address(), kCall));
    QVERIFY(node.loggedIn(kCall));
    QTRY_VERIFY_WITH_TIMEOUT(texts.size() >= 3, kWaitMs);
    texts.clear();

    // A line far over the limit (a spot at its start), sent in pieces; bytes
    // that are not UTF-8; control bytes; then a spot.
    node.send("DX de OH2BH:  14025.0  JA9ZZZ  CW " + QByteArray(100'000, 'x'));
    QTest::qWait(0);
    node.send(QByteArray(50'000, 'y') + " 1234Z\r\n");
    node.send("\xff\xfe\xfd binary \x01\x02\r\n");
    node.send(kSpotA);
    QTRY_COMPARE_WITH_TIMEOUT(spots.size(), 1, kWaitMs);
    QCOMPARE(spots[0][0].value<cluster::Spot>().call, u"JA1ABC"_s);
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0][0].toString().contains(u"binary"_s));
    QVERIFY(link.isConnected());
}

// What the link says of itself at each change.
struct LinkState {
    bool connected = false;
    bool loggedIn = false;
    bool retrying = false;
    QString error;
    bool operator==(const LinkState&) const = default;
};

void Record(ClusterLink& link, QList<LinkState>& states)
{
    QObject::connect(&link, &ClusterConnection::stateChanged, &link, [&link, &states] {
        states.append({link.isConnected(), link.isLoggedIn(), link.isRetrying(), link.errorText()});
    });
}

// Short waits for the node: what the tests show is what follows them. The
// wait a test does not show stays long, so that a loaded machine does not
// reach it.
constexpr int kShortConnectMs = 300;
constexpr int kShortGreetingMs = 300;
constexpr int kShortFirstRetryMs = 50;
constexpr int kShortLongestRetryMs = 200;

// Short waits for the node and short pauses, and the states recorded.
void MakeImpatient(ClusterLink& link, int connectMs, int greetingMs, QList<LinkState>& states)
{
    link.setAnswerTimeouts(connectMs, greetingMs);
    link.setRetryPauses(kShortFirstRetryMs, kShortLongestRetryMs);
    Record(link, states);
}

void ClusterLinkTest::silentNodeIsLeftAndTriedAgain()
{
    Node node;
    node.setSilent();
    QVERIFY(node.listen());
    QList<LinkState> states;
    ClusterLink link;
    MakeImpatient(link, kWaitMs, kShortGreetingMs, states);
    QVERIFY(link.connectToNode(node.address(), kCall));

    // Connected, waiting for the prompt; then left as lost, and tried again.
    QTRY_VERIFY_WITH_TIMEOUT(node.connections() >= 2, kWaitMs);
    const LinkState waiting{true, false, false, QString()};
    const LinkState left{false, false, true, u"The node said nothing."_s};
    QVERIFY(states.contains(waiting));
    QVERIFY(states.indexOf(left) > states.indexOf(waiting));
}

void ClusterLinkTest::deafNodeIsTriedAgain()
{
    DeafNode node;
    QVERIFY(node.isReady());
    QList<LinkState> states;
    ClusterLink link;
    MakeImpatient(link, kShortConnectMs, kWaitMs, states);
    QVERIFY(link.connectToNode(node.address(), kCall));

    // Each try waits for the node's answer, then the pauses grow.
    QTRY_COMPARE_WITH_TIMEOUT(link.retryMs(), kShortLongestRetryMs, kWaitMs);
    QVERIFY(states.contains(LinkState{false, false, true, u"The node did not answer."_s}));
    QVERIFY(!states.contains(LinkState{true, false, false, QString()}));
}

// Telnet's bytes (RFC 854): IAC and the commands after it, and options.
namespace telnet {
const QByteArray IAC = "\xff";
const QByteArray DONT = IAC + "\xfe";
const QByteArray DO = IAC + "\xfd";
const QByteArray WONT = IAC + "\xfc";
const QByteArray WILL = IAC + "\xfb";
const QByteArray SB = IAC + "\xfa";
const QByteArray SE = IAC + "\xf0";
const QByteArray GA = IAC + "\xf9";
const QByteArray NOP = IAC + "\xf1";
const QByteArray ECHO_ = "\x01";
const QByteArray SUPPRESS_GO_AHEAD = "\x03";
const QByteArray TERMINAL_TYPE = "\x18";
const QByteArray WINDOW_SIZE = "\x1f";
}  // namespace telnet

void ClusterLinkTest::telnetCommandsAreStripped_data()
{
    using namespace telnet;
    // The node sends `first`, which ends with the line "one"; once the link
    // has read it, `second`, which ends with a spot of JA1ABC. The console
    // shows `texts`; the node hears `answers`.
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("answers");
    const QByteArray spot = "DX de OH2BH:  14025.0  JA1ABC  CW  1234Z\r\n";

    QTest::newRow("requests refused once, WONT and DONT unanswered")
        << DO + TERMINAL_TYPE + WILL + ECHO_ + WONT + SUPPRESS_GO_AHEAD + DONT + ECHO_ + "one\r\n"
        << DO + TERMINAL_TYPE + WILL + ECHO_ + spot << QStringList{u"one"_s}
        << WONT + TERMINAL_TYPE + DONT + ECHO_;
    QTest::newRow("subnegotiation") << SB + TERMINAL_TYPE + "\x01" + SE + "one\r\n" << spot
                                    << QStringList{u"one"_s} << QByteArray();
    QTest::newRow("doubled IAC, a byte of the text")
        << "one\r\nt" + IAC + IAC + "o\r\n" << spot << QStringList{u"one"_s, u"t\u00ffo"_s} << QByteArray();
    QTest::newRow("NOP, GA and a NUL after CR dropped")
        << "o" + NOP + "ne" + GA + "\r\n" << "tw\r\0o\r\n"_ba + spot << QStringList{u"one"_s, u"tw\ro"_s}
        << QByteArray();
    QTest::newRow("request split between writes")
        << "one\r\nDX de OH2BH:  14025.0  JA1ABC " + IAC << "\xfd" + TERMINAL_TYPE + " CW  1234Z\r\n"
        << QStringList{u"one"_s} << WONT + TERMINAL_TYPE;
    QTest::newRow("option split from its request")
        << "one\r\n" + WILL << SUPPRESS_GO_AHEAD + spot << QStringList{u"one"_s} << DONT + SUPPRESS_GO_AHEAD;
    QTest::newRow("subnegotiation split inside its end")
        << "one\r\n" + SB + TERMINAL_TYPE + "\0"_ba + IAC + IAC + IAC << "\xf0" + spot << QStringList{u"one"_s}
        << QByteArray();
    // A broken node's subnegotiation that never ends: after the longest a
    // node could mean, the bytes are text again.
    const int swallowed = TelnetFilter::kMaxSubnegotiationBytes - 1;   // after the option's byte
    QTest::newRow("subnegotiation without its end")
        << "one\r\n" + SB + TERMINAL_TYPE + QByteArray(swallowed + 5, 'x') << "\r\n" + spot
        << QStringList{u"one"_s, u"xxxxx"_s} << QByteArray();
}

void ClusterLinkTest::telnetCommandsAreStripped()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, answers);
    Node node;
    QVERIFY(node.listen());
    QStringList console;
    ClusterLink link;
    QSignalSpy spots(&link, &ClusterConnection::spotReceived);
    connect(&link, &ClusterConnection::textReceived, this, [&](const QString& line) { console.append(line); });
    QVERIFY(link.connectToNode(node.address(), kCall));
    QVERIFY(node.loggedIn(kCall));
    QTRY_VERIFY_WITH_TIMEOUT(console.size() == 3, kWaitMs);
    console.clear();

    // The second part goes once the link has read the first, so that a
    // command split between them is split when it is read.
    node.send(first);
    QTRY_VERIFY_WITH_TIMEOUT(console.contains(u"one"_s), kWaitMs);
    node.send(second);
    QTRY_COMPARE_WITH_TIMEOUT(spots.size(), 1, kWaitMs);
    const auto spot = spots[0][0].value<cluster::Spot>();
    QCOMPARE(spot.call, u"JA1ABC"_s);
    QCOMPARE(spot.comment, u"CW"_s);
    QCOMPARE(console, texts);

    // A last request, whose refusal comes after every earlier answer: the
    // node has then heard all the link had to say.
    using namespace telnet;
    node.send(DO + WINDOW_SIZE);
    const QByteArray expected = answers + WONT + WINDOW_SIZE;
    QByteArray heard;
    QTRY_VERIFY_WITH_TIMEOUT((heard += node.client()->readAll()).size() >= expected.size(), kWaitMs);
    QCOMPARE(heard, expected);
    QVERIFY(link.isConnected());
}

QTEST_GUILESS_MAIN(ClusterLinkTest)
#include "test_cluster_link.moc"
