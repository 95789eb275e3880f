// The operating program's listener on real UDP sockets, with the datagrams
// the program would send; the address and grid rules it rests on.

#include "links/DxGrid.h"
#include "links/OperatingProgramLink.h"
#include "support/WsjtxDatagram.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using namespace orvane::links;
using namespace Qt::StringLiterals;
using orvane::test::Datagram;
using orvane::test::StatusDatagram;

namespace {

constexpr std::uint32_t kHeartbeatType = 0;
constexpr std::uint32_t kCloseType = 6;
// An administratively scoped group, as WSJT-X's documentation suggests.
const QHostAddress kGroup(u"239.255.0.1"_s);

Datagram HeartbeatDatagram()
{
    Datagram d(3, kHeartbeatType, u"WSJT-X"_s);
    d.u32(3).text(u"2.6.1"_s).text(u"abcdef"_s);
    return d;
}

}  // namespace

class OperatingProgramLinkTest : public QObject {
    Q_OBJECT

    QUdpSocket sender_;

    void send(const QByteArray& datagram, const OperatingProgramLink& link)
    {
        QCOMPARE(sender_.writeDatagram(datagram, QHostAddress::LocalHost, link.port()), datagram.size());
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
    QTest::newRow("eight characters") << u"JO62QM12"_s << QString() << none << none;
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

QTEST_GUILESS_MAIN(OperatingProgramLinkTest)
#include "test_operating_program_link.moc"
