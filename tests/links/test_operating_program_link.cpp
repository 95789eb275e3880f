// The operating program's listener on real UDP sockets, with the datagrams
// the program would send; the address and grid rules it rests on.

#include "links/DxGrid.h"
#include "links/OperatingProgramLink.h"
#include "support/WsjtxDatagram.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>
#include <utility>

using namespace orvane::links;
using namespace Qt::StringLiterals;
using orvane::test::CloseDatagram;
using orvane::test::Datagram;
using orvane::test::DoubleClickedDx;
using orvane::test::StatusDatagram;
using orvane::test::StatusFrom;
using orvane::test::TypedDx;

namespace {

constexpr std::uint32_t kHeartbeatType = 0;
constexpr std::uint32_t kCloseType = 6;
// An administratively scoped group, as WSJT-X's documentation suggests.
const QHostAddress kGroup(u"239.255.0.1"_s);

const QString kFirst = u"WSJT-X"_s;
const QString kSecond = u"WSJT-X - IC7300"_s;

Datagram HeartbeatDatagram(const QString& id = kFirst)
{
    Datagram d(3, kHeartbeatType, id);
    d.u32(3).text(u"2.6.1"_s).text(u"abcdef"_s);
    return d;
}

// The DX told by the link, one entry per dxReceived: "CALL GRID".
QStringList Told(const QSignalSpy& spy)
{
    QStringList told;
    for (const QVariantList& signal : spy)
        told.append((signal[0].toString() + u' ' + signal[1].toString()).trimmed());
    return told;
}

// An address of this computer that is not a loopback address, to send from
// as another computer on the network would; null when there is none.
QHostAddress NetworkAddress()
{
    for (const QHostAddress& candidate : QNetworkInterface::allAddresses()) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol && !candidate.isLoopback())
            return candidate;
    }
    return QHostAddress();
}

}  // namespace

class OperatingProgramLinkTest : public QObject {
    Q_OBJECT

    QUdpSocket sender_;

    void send(const QByteArray& datagram, const OperatingProgramLink& link)
    {
        QCOMPARE(sender_.writeDatagram(datagram, QHostAddress::LocalHost, link.port()), datagram.size());
    }
    void send(const QList<QByteArray>& datagrams, const OperatingProgramLink& link)
    {
        for (const QByteArray& datagram : datagrams)
            send(datagram, link);
    }
    // Sends and waits until the link has read it, as when the statuses come
    // apart (keystrokes, decodes every 15 s).
    void sendApart(const QByteArray& datagram, const OperatingProgramLink& link)
    {
        const quint64 read = link.datagramsRead();
        send(datagram, link);
        QTRY_COMPARE(link.datagramsRead(), read + 1);
    }

private slots:
    void address_data();
    void address();
    void grid_data();
    void grid();
    void followsTheSelectedDx();
    void heartbeatAndClose();
    void takenAddressFails();
    void multicastGroupIsShared();
    void typingIsFollowedOnceSettled();
    void gridTypedSlowly();
    void doubleClickFollowsTheNewDxOnly();
    void gridGoneEmptyIsNoDx();
    void twoInstancesFollowedApart();
    void closeOfOneInstance();
    void overlongFieldsAreNoDx();
    void multicastIgnoresUnicast();
    void otherComputersDropped();
    void takenAddressRetried();
    void floodLeavesTheWindowItsTurn();
};

void OperatingProgramLinkTest::address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("empty: WSJT-X's default") << QString() << true << u"127.0.0.1"_s << 2237;
    QTest::newRow("unicast") << u"127.0.0.1:2238"_s << true << u"127.0.0.1"_s << 2238;
    QTest::newRow("multicast group") << u"239.255.0.1:2237"_s << true << u"239.255.0.1"_s << 2237;
    QTest::newRow("localhost") << u"localhost:2237"_s << true << u"127.0.0.1"_s << 2237;
    QTest::newRow("IPv6 in brackets") << u"[::1]:2237"_s << true << u"::1"_s << 2237;
    QTest::newRow("spaces around") << u" 127.0.0.1:2237 "_s << true << u"127.0.0.1"_s << 2237;
    QTest::newRow("no port") << u"127.0.0.1"_s << false << QString() << 0;
    QTest::newRow("port too large") << u"127.0.0.1:65536"_s << false << QString() << 0;
    QTest::newRow("port not a number") << u"127.0.0.1:22x7"_s << false << QString() << 0;
    QTest::newRow("host name") << u"wsjtx.example:2237"_s << false << QString() << 0;
    QTest::newRow("port alone") << u":2237"_s << false << QString() << 0;
}

void OperatingProgramLinkTest::address()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    const std::optional<LinkAddress> read = ReadLinkAddress(text);
    QCOMPARE(bool(read), reads);
    if (read) {
        QTEST(read->host.toString(), "host");
        QTEST(int(read->port), "port");
    }
}

void OperatingProgramLinkTest::grid_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<double>("latitude");    // NaN: none
    QTest::addColumn<double>("longitude");

    const double none = qQNaN();
    QTest::newRow("six characters") << u"JO62QM"_s << u"JO62QM"_s << none << none;
    QTest::newRow("six in lower case") << u"jo62qm"_s << u"JO62QM"_s << none << none;
    QTest::newRow("square, north-west") << u"FN20"_s << QString() << 40.5 << -75.0;
    QTest::newRow("square, north-east") << u"JO62"_s << QString() << 52.5 << 13.0;
    QTest::newRow("square, south-east corner") << u"RR99"_s << QString() << 89.5 << 179.0;
    QTest::newRow("square, south-west corner") << u"AA00"_s << QString() << -89.5 << -179.0;
    QTest::newRow("square in lower case") << u"qf56"_s << QString() << -33.5 << 151.0;
    QTest::newRow("empty") << QString() << QString() << none << none;
    QTest::newRow("three characters") << u"JO6"_s << QString() << none << none;
    QTest::newRow("five characters") << u"JO62Q"_s << QString() << none << none;
    QTest::newRow("eight characters: its sub-square") << u"JO62QM12"_s << u"JO62QM"_s << none << none;
    QTest::newRow("eight characters, lower case") << u"jo62qm12"_s << u"JO62QM"_s << none << none;
    QTest::newRow("eight, letters at the end") << u"JO62QMAB"_s << QString() << none << none;
    QTest::newRow("seven characters") << u"JO62QM1"_s << QString() << none << none;
    QTest::newRow("field beyond R") << u"SA00"_s << QString() << none << none;
    QTest::newRow("letter for a square") << u"JO6A"_s << QString() << none << none;
    QTest::newRow("sub-square beyond X") << u"JO62QY"_s << QString() << none << none;
}

void OperatingProgramLinkTest::grid()
{
    QFETCH(QString, grid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const DxGrid read = ReadDxGrid(grid);
    QTEST(read.locator, "locator");
    QCOMPARE(bool(read.latitude), !qIsNaN(latitude));
    if (read.latitude) {
        QCOMPARE(*read.latitude, latitude);
        QCOMPARE(*read.longitude, longitude);
    }
    QCOMPARE(read.saysNothing(), read.locator.isEmpty() && qIsNaN(latitude));
}

// A new DX call or grid is told once; a repeated status, an empty call and
// datagrams that do not read are not.
void OperatingProgramLinkTest::followsTheSelectedDx()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QVERIFY(link.isListening());
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);

    send(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s), link);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0], (QVariantList{u"DL1ABC"_s, u"JO62QM"_s}));
    QCOMPARE(link.dxCall(), u"DL1ABC"_s);
    QCOMPARE(link.dxGrid(), u"JO62QM"_s);

    // The same status again (the program sends one at every change of its
    // state), garbage, and a newer schema.
    send(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s), link);
    send(QByteArray("not a datagram of the protocol"), link);
    send(StatusDatagram(u"K1JT"_s, u"FN20"_s, 4), link);
    // The grid alone changes: told.
    send(StatusDatagram(u"DL1ABC"_s, u"JO62"_s), link);
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received[1], (QVariantList{u"DL1ABC"_s, u"JO62"_s}));

    // The DX cleared there: remembered, not told.
    send(StatusDatagram(QString(), QString()), link);
    QTRY_COMPARE(link.dxCall(), QString());
    // The same DX selected again after the clearing is a change.
    send(StatusDatagram(u"DL1ABC"_s, u"JO62"_s), link);
    QTRY_COMPARE(received.size(), 3);
    QCOMPARE(received[2], (QVariantList{u"DL1ABC"_s, u"JO62"_s}));

    link.stop();
    QVERIFY(!link.isListening());
}

void OperatingProgramLinkTest::heartbeatAndClose()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QVERIFY(!link.isHeard());
    QVERIFY(!link.lastHeard().isValid());

    send(HeartbeatDatagram(), link);
    QTRY_VERIFY(link.isHeard());
    QVERIFY(link.lastHeard().isValid());
    QCOMPARE(link.lastHeard().timeSpec(), Qt::UTC);

    send(Datagram(3, kCloseType, u"WSJT-X"_s), link);
    QTRY_VERIFY(!link.isHeard());
    // When it was last heard stays to be shown.
    QVERIFY(link.lastHeard().isValid());

    // A status tells that the program is there as well.
    send(StatusDatagram(u"DL1ABC"_s, QString()), link);
    QTRY_VERIFY(link.isHeard());
}

void OperatingProgramLinkTest::takenAddressFails()
{
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::LocalHost, 0));
    OperatingProgramLink link;
    QVERIFY(!link.listen(u"127.0.0.1:"_s + QString::number(holder.localPort())));
    QVERIFY(!link.isListening());
    QVERIFY(!link.errorText().isEmpty());

    QVERIFY(!link.listen(u"nowhere"_s));
    QVERIFY(!link.isListening());
}

// Two listeners of one group on one port both receive what the program
// sends to the group on the loopback interface.
void OperatingProgramLinkTest::multicastGroupIsShared()
{
    OperatingProgramLink first;
    QVERIFY(first.listen(kGroup.toString() + u":0"_s));
    const QString address = kGroup.toString() + u':' + QString::number(first.port());
    OperatingProgramLink second;
    QVERIFY2(second.listen(address), qPrintable(second.errorText()));
    QSignalSpy firstReceived(&first, &OperatingProgramLink::dxReceived);
    QSignalSpy secondReceived(&second, &OperatingProgramLink::dxReceived);

    QUdpSocket program;
    QVERIFY(program.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack))
            program.setMulticastInterface(candidate);
    }
    const QByteArray status = StatusDatagram(u"VK2ABC"_s, u"QF56"_s);
    QCOMPARE(program.writeDatagram(status, kGroup, first.port()), status.size());
    QTRY_COMPARE(firstReceived.size(), 1);
    QTRY_COMPARE(secondReceived.size(), 1);
    QCOMPARE(secondReceived[0], (QVariantList{u"VK2ABC"_s, u"QF56"_s}));
}

// A status at every keystroke: the DX is told once, when it has stood.
void OperatingProgramLinkTest::typingIsFollowedOnceSettled()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    const QList<QByteArray> typed = TypedDx(kFirst, u"EA8BFK"_s, u"IL18"_s);
    // Each keystroke read before the next: every one waits its quiet time,
    // none is told.
    for (const QByteArray& keystroke : typed) {
        sendApart(keystroke, link);
        QVERIFY(link.isSettling());
        QCOMPARE(received.size(), 0);
    }
    QTRY_COMPARE(link.dxCall(), u"EA8BFK"_s);
    QCOMPARE(link.dxGrid(), u"IL18"_s);
    QCOMPARE(link.datagramsRead(), quint64(typed.size()));
    QCOMPARE(Told(received), QStringList{u"EA8BFK IL18"_s});

    // Typed again, a grid letter by letter ("OF78V" has none): only the
    // whole grid is told.
    for (const QByteArray& keystroke : TypedDx(kFirst, u"VK6ABC"_s, u"OF78VA"_s))
        sendApart(keystroke, link);
    QTRY_COMPARE(link.dxCall(), u"VK6ABC"_s);
    QCOMPARE(Told(received), (QStringList{u"EA8BFK IL18"_s, u"VK6ABC OF78VA"_s}));
}

// A grid typed slower than the quiet time: the square is told when it
// stands, and so is the locator, but never a grid half typed, which would
// send the antenna to the call's country (Western Australia's centre) in
// between.
void OperatingProgramLinkTest::gridTypedSlowly()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    send(StatusFrom(kFirst, u"VK6ABC"_s, QString()), link);
    QTRY_COMPARE(received.size(), 1);
    const QString grid = u"OF78VA"_s;
    for (qsizetype typed = 1; typed <= grid.size(); ++typed) {
        sendApart(StatusFrom(kFirst, u"VK6ABC"_s, grid.left(typed)), link);
        const bool isGrid = typed == 4 || typed == 6;
        QCOMPARE(link.isSettling(), isGrid);
        QTRY_VERIFY_WITH_TIMEOUT(!link.isSettling(), 5 * OperatingProgramLink::kQuietTimeMs);
    }
    QCOMPARE(Told(received), (QStringList{u"VK6ABC"_s, u"VK6ABC OF78"_s, u"VK6ABC OF78VA"_s}));
    // Another call with a grid that does not read is a new DX: its country.
    sendApart(StatusFrom(kFirst, u"JA1ABC"_s, u"PM9"_s), link);
    QTRY_COMPARE(link.dxCall(), u"JA1ABC"_s);
    QCOMPARE(Told(received).last(), u"JA1ABC PM9"_s);
}

void OperatingProgramLinkTest::doubleClickFollowsTheNewDxOnly()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    send(StatusFrom(kFirst, u"K1ABC"_s, u"FN42"_s), link);
    QTRY_COMPARE(link.dxCall(), u"K1ABC"_s);
    send(DoubleClickedDx(kFirst, u"K1ABC"_s, u"JA1ABC"_s, u"PM95"_s), link);
    QTRY_COMPARE(link.dxCall(), u"JA1ABC"_s);
    // A decode without a grid: the call alone, told once it stands.
    send(DoubleClickedDx(kFirst, u"JA1ABC"_s, u"K1ABC/R"_s, QString()), link);
    QTRY_COMPARE(link.dxCall(), u"K1ABC/R"_s);
    QCOMPARE(Told(received), (QStringList{u"K1ABC FN42"_s, u"JA1ABC PM95"_s, u"K1ABC/R"_s}));
}

// The first status of a double-click alone (the old call without its
// grid) is no DX: nothing waits to be told.
void OperatingProgramLinkTest::gridGoneEmptyIsNoDx()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    send(StatusFrom(kFirst, u"K1ABC"_s, u"FN42"_s), link);
    QTRY_COMPARE(received.size(), 1);
    sendApart(StatusFrom(kFirst, u"K1ABC"_s, QString()), link);
    QVERIFY(!link.isSettling());
    // Then the same DX with its grid again: no change at all.
    sendApart(StatusFrom(kFirst, u"K1ABC"_s, u"FN42"_s), link);
    QVERIFY(!link.isSettling());
    // A later DX of another instance, told when it stands, shows that the
    // first had its time.
    send(StatusFrom(kSecond, u"JA1ABC"_s, u"PM95"_s), link);
    QTRY_COMPARE(link.dxCall(), u"JA1ABC"_s);
    QCOMPARE(Told(received), (QStringList{u"K1ABC FN42"_s, u"JA1ABC PM95"_s}));
    QCOMPARE(link.datagramsRead(), quint64(4));
}

// Two instances, each with its own DX, each sending a status at every
// decode: the link follows a change within one instance, not the
// alternation of the two.
void OperatingProgramLinkTest::twoInstancesFollowedApart()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    send(StatusFrom(kFirst, u"JA1ABC"_s, u"PM95UQ"_s), link);
    QTRY_COMPARE(link.dxCall(), u"JA1ABC"_s);
    QCOMPARE(link.dxSender(), kFirst);
    send(StatusFrom(kSecond, u"K1ABC"_s, u"FN42"_s), link);
    QTRY_COMPARE(link.dxCall(), u"K1ABC"_s);
    QCOMPARE(link.dxSender(), kSecond);

    // Decode starts and ends of both, every 15 s on air: no change waits.
    for (int period = 0; period < 4; ++period) {
        sendApart(StatusFrom(kFirst, u"JA1ABC"_s, u"PM95UQ"_s), link);
        QVERIFY(!link.isSettling());
        sendApart(StatusFrom(kSecond, u"K1ABC"_s, u"FN42"_s), link);
        QVERIFY(!link.isSettling());
    }
    // The first instance's operator picks another station.
    send(DoubleClickedDx(kFirst, u"JA1ABC"_s, u"VK2ABC"_s, u"QF56"_s), link);
    QTRY_COMPARE(link.dxCall(), u"VK2ABC"_s);
    QCOMPARE(link.dxSender(), kFirst);
    QCOMPARE(link.datagramsRead(), quint64(2 + 8 + 3));
    QCOMPARE(Told(received), (QStringList{u"JA1ABC PM95UQ"_s, u"K1ABC FN42"_s, u"VK2ABC QF56"_s}));
}

void OperatingProgramLinkTest::closeOfOneInstance()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    send(HeartbeatDatagram(kFirst), link);
    send(HeartbeatDatagram(kSecond), link);
    send(CloseDatagram(kSecond), link);
    QTRY_COMPARE(link.datagramsRead(), quint64(3));
    QVERIFY(link.isHeard());
    send(CloseDatagram(kFirst), link);
    QTRY_VERIFY(!link.isHeard());
    // Back again.
    send(HeartbeatDatagram(kSecond), link);
    QTRY_VERIFY(link.isHeard());
}

// No call is that long, no grid either: the status tells that the program
// is there and nothing of a DX.
void OperatingProgramLinkTest::overlongFieldsAreNoDx()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    const QList<QByteArray> overlong{StatusDatagram(QString(65000, u'W'), QString()),
                                     StatusDatagram(u"DL1ABCDEFGHIJ"_s.append(u'K'), QString()),
                                     StatusDatagram(u"DL1ABC"_s, u"JO62QM12AB"_s),
                                     StatusDatagram(u"K1ABC"_s, u"FN42"_s, 3, QString(1000, u'X'))};
    for (const QByteArray& status : overlong) {
        sendApart(status, link);
        QVERIFY(!link.isSettling());
    }
    // Thirteen characters: the longest a call may be.
    send(StatusDatagram(u"VP2E/W1AW/QRP"_s, QString()), link);
    QTRY_COMPARE(link.dxCall(), u"VP2E/W1AW/QRP"_s);
    QVERIFY(link.isHeard());
    QCOMPARE(Told(received), QStringList{u"VP2E/W1AW/QRP"_s});
}

// Bound to the group: a datagram sent to this computer's address and the
// group's port is not the group's.
void OperatingProgramLinkTest::multicastIgnoresUnicast()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(kGroup.toString() + u":0"_s));
    QUdpSocket program;
    QVERIFY(program.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack))
            program.setMulticastInterface(candidate);
    }
    const QByteArray unicast = StatusDatagram(u"K1ABC"_s, u"FN42"_s);
    QCOMPARE(program.writeDatagram(unicast, QHostAddress::LocalHost, link.port()), unicast.size());
    const QByteArray group = StatusDatagram(u"VK2ABC"_s, u"QF56"_s);
    QCOMPARE(program.writeDatagram(group, kGroup, link.port()), group.size());
    QTRY_COMPARE(link.dxCall(), u"VK2ABC"_s);
    QCOMPARE(link.datagramsRead(), quint64(1));
}

// Another computer cannot point the antenna unless the operator allows it.
void OperatingProgramLinkTest::otherComputersDropped()
{
    const QHostAddress network = NetworkAddress();
    if (network.isNull())
        QSKIP("this computer has no network address besides loopback");
    OperatingProgramLink link;
    QVERIFY(link.listen(u"0.0.0.0:0"_s));
    QSignalSpy received(&link, &OperatingProgramLink::dxReceived);
    QUdpSocket remote;
    QVERIFY(remote.bind(network, 0));
    const QByteArray fromRemote = StatusFrom(u"LAN"_s, u"K1ABC"_s, u"FN42"_s);
    QCOMPARE(remote.writeDatagram(fromRemote, network, link.port()), fromRemote.size());
    send(StatusDatagram(u"JA1ABC"_s, u"PM95"_s), link);
    QTRY_COMPARE(link.dxCall(), u"JA1ABC"_s);
    QCOMPARE(link.datagramsRead(), quint64(2));
    QCOMPARE(Told(received), QStringList{u"JA1ABC PM95"_s});

    link.setRemoteSendersAllowed(true);
    QCOMPARE(remote.writeDatagram(fromRemote, network, link.port()), fromRemote.size());
    QTRY_COMPARE(link.dxCall(), u"K1ABC"_s);
    QCOMPARE(link.dxSender(), u"LAN"_s);
}

// A port another program holds is taken once it lets it go.
void OperatingProgramLinkTest::takenAddressRetried()
{
    auto holder = std::make_unique<QUdpSocket>();
    QVERIFY(holder->bind(QHostAddress::LocalHost, 0));
    const quint16 port = holder->localPort();
    OperatingProgramLink link;
    QVERIFY(!link.listen(u"127.0.0.1:"_s + QString::number(port)));
    QVERIFY(link.isRetrying());
    holder.reset();
    QTRY_VERIFY_WITH_TIMEOUT(link.isListening(), 3 * OperatingProgramLink::kRetryIntervalMs);
    QCOMPARE(link.port(), port);
    QVERIFY(!link.isRetrying());
    QVERIFY(link.errorText().isEmpty());
    // Stopped, it is not tried again.
    holder = std::make_unique<QUdpSocket>();
    QVERIFY(holder->bind(QHostAddress::LocalHost, 0));
    QVERIFY(!link.listen(u"127.0.0.1:"_s + QString::number(holder->localPort())));
    link.stop();
    QVERIFY(!link.isRetrying());
}

// Valid statuses waiting in a burst: the link reads a batch, then lets the
// rest of the program have its turn before the next one.
void OperatingProgramLinkTest::floodLeavesTheWindowItsTurn()
{
    OperatingProgramLink link;
    QVERIFY(link.listen(u"127.0.0.1:0"_s));
    constexpr int kBurst = 4 * OperatingProgramLink::kDatagramsPerBatch;
    for (int k = 0; k < kBurst; ++k)
        send(StatusDatagram(u"K1AB"_s + QChar(u'A' + k % 26), u"FN42"_s), link);
    // Something the window must do (a keystroke, a timer), asked for as
    // soon as the first datagram is read: it is served while the burst
    // still waits.
    quint64 readWhenServed = 0;
    bool asked = false;
    connect(&link, &OperatingProgramLink::stateChanged, this, [&] {
        if (std::exchange(asked, true))
            return;
        QTimer::singleShot(0, this, [&] { readWhenServed = link.datagramsRead(); });
    });
    QTRY_VERIFY(readWhenServed > 0);
    QVERIFY2(readWhenServed < quint64(kBurst), "the burst was read whole before anything else ran");
    QTRY_COMPARE(link.datagramsRead(), quint64(kBurst));
}

QTEST_GUILESS_MAIN(OperatingProgramLinkTest)
#include "test_operating_program_link.moc"
