// The cluster link against a small node in the test: the node asks for the
// call as DXSpider and AR-Cluster do, then sends lines in the nodes' format.

#include "links/ClusterLink.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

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

QTEST_GUILESS_MAIN(ClusterLinkTest)
#include "test_cluster_link.moc"
