// The operating program's datagrams read from byte strings built from the
// protocol's field list.

#include "links/NetworkMessage.h"
#include "support/WsjtxDatagram.h"

#include <QTest>

using namespace orvane::links::wsjtx;
using namespace Qt::StringLiterals;
using orvane::test::AppendLaterStatusFields;
using orvane::test::CapturedStatus;
using orvane::test::Datagram;
using orvane::test::StatusDatagram;

namespace {

// These are the message type numbers placed in each Datagram header.
constexpr std::uint32_t kStatusType = 1;
constexpr std::uint32_t kHeartbeatType = 0;
constexpr std::uint32_t kCloseType = 6;

}  // namespace

class NetworkMessageTest : public QObject {
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void statusFieldTypes();
    void heartbeatAndClose();
    void ignored_data();
    void ignored();
    void everyCutOfAStatusIsIgnored();
    void statusCapturedFromWsjtx();
};

// Each row holds a whole datagram and the DX call and grid the reader must find in it.
void NetworkMessageTest::status_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<QString>("dxGrid");

    // The third argument of StatusDatagram is the schema number. Schemas 2 and 3 both read here.
    QTest::newRow("schema 3, six-character grid") << QByteArray(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s, 3))
                                                  << u"DL1ABC"_s << u"JO62QM"_s;
    QTest::newRow("schema 2, four-character grid") << QByteArray(StatusDatagram(u"K1JT"_s, u"FN20"_s, 2))
                                                   << u"K1JT"_s << u"FN20"_s;
    QTest::newRow("no grid") << QByteArray(StatusDatagram(u"EA8/DL1ABC"_s, QString()))
                             << u"EA8/DL1ABC"_s << QString();
    QTest::newRow("no DX selected") << QByteArray(StatusDatagram(QString(), QString())) << QString() << QString();
    {
        // Fields appended after the grid must not stop the status from reading.
        Datagram d = StatusDatagram(u"JA1XYZ"_s, u"PM95"_s);
        QTest::newRow("fields of newer versions after the grid")
            << QByteArray(AppendLaterStatusFields(d)) << u"JA1XYZ"_s << u"PM95"_s;
    }
    {
        // Bytes that no field of the protocol knows yet.
        Datagram d = StatusDatagram(u"VK2ABC"_s, u"QF56"_s);
        // raw appends 300 bytes with no count in front of them.
        d.raw(QByteArray(300, '\x7f'));
        QTest::newRow("unknown bytes at the end") << QByteArray(d) << u"VK2ABC"_s << u"QF56"_s;
    }
    {
        // A null text (count 0xFFFFFFFF) where a grid would stand.
        Datagram d(3, kStatusType, u"JTDX"_s);
        // The fields follow the status order checked in statusFieldTypes: frequency, mode, DX
        // call, an empty report, TX mode, three booleans, two offsets, DE call and DE grid. The DX
        // grid comes last and is null here, so it must read as an empty string.
        d.u64(7074000).text(u"FT8"_s).text(u"OH8X"_s).text(QString()).text(u"FT8"_s)
            .boolean(true).boolean(false).boolean(false).u32(900).u32(900)
            .text(u"F4ABC"_s).text(u"JN18"_s).nullText();
        QTest::newRow("null grid") << QByteArray(d) << u"OH8X"_s << QString();
    }
}

void NetworkMessageTest::status()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, dxCall);
    QFETCH(QString, dxGrid);

    const std::optional<Message> message = ReadMessage(datagram);
    QVERIFY(message);
    // get_if makes a message of another kind fail the check instead of throwing.
    const Status* status = std::get_if<Status>(&*message);
    QVERIFY(status);
    QCOMPARE(status->dxCall, dxCall);
    QCOMPARE(status->dxGrid, dxGrid);
}

// Every kind of field in one message, each with a value that shows a
// misread: a frequency above 32 bits, a boolean byte other than 1, UTF-8
// beyond ASCII, offsets with all four bytes set.
void NetworkMessageTest::statusFieldTypes()
{
    // The é in the id and the É in the DE call test that text is decoded as UTF-8.
    Datagram d(2, kStatusType, u"WSJT-X - Émetteur"_s);
    // 10368100000 exceeds 2^32, so a 32-bit read would truncate it. The byte 2 sits where
    // txEnabled stands and must read as true.
    d.u64(10368100000ULL).text(u"Q65"_s).text(u"ZS6ABC"_s).text(u"+03"_s).text(u"Q65"_s)
        .u8(2).boolean(false).boolean(true).u32(0x01020304).u32(0xA0B0C0D0)
        .text(u"F4ÉTÉ"_s).text(u"JN18du"_s).text(u"KG33"_s);

    const std::optional<Message> message = ReadMessage(d.bytes());
    QVERIFY(message);
    const Status& s = std::get<Status>(*message);
    QCOMPARE(s.id, u"WSJT-X - Émetteur"_s);
    QCOMPARE(s.dialFrequency, 10368100000ULL);
    QCOMPARE(s.mode, u"Q65"_s);
    QCOMPARE(s.dxCall, u"ZS6ABC"_s);
    QCOMPARE(s.report, u"+03"_s);
    QCOMPARE(s.txMode, u"Q65"_s);
    QCOMPARE(s.txEnabled, true);
    QCOMPARE(s.transmitting, false);
    QCOMPARE(s.decoding, true);
    QCOMPARE(s.rxOffset, 0x01020304u);
    QCOMPARE(s.txOffset, 0xA0B0C0D0u);
    QCOMPARE(s.deCall, u"F4ÉTÉ"_s);
    QCOMPARE(s.deGrid, u"JN18du"_s);
    QCOMPARE(s.dxGrid, u"KG33"_s);
}

void NetworkMessageTest::heartbeatAndClose()
{
    // A heartbeat carries the maximum schema, the version and the revision after the id.
    Datagram heartbeat(3, kHeartbeatType, u"JTDX"_s);
    heartbeat.u32(3).text(u"2.2.159"_s).text(u"a1b2c3"_s);
    const std::optional<Message> beat = ReadMessage(heartbeat.bytes());
    QVERIFY(beat);
    const Heartbeat& h = std::get<Heartbeat>(*beat);
    QCOMPARE(h.id, u"JTDX"_s);
    QCOMPARE(h.maximumSchema, 3u);
    QCOMPARE(h.version, u"2.2.159"_s);
    QCOMPARE(h.revision, u"a1b2c3"_s);

    // A close message carries nothing but its id.
    const std::optional<Message> close = ReadMessage(Datagram(2, kCloseType, u"WSJT-X"_s).bytes());
    QVERIFY(close);
    QCOMPARE(std::get<Close>(*close).id, u"WSJT-X"_s);
}

void NetworkMessageTest::ignored_data()
{
    QTest::addColumn<QByteArray>("datagram");

    const QByteArray status = StatusDatagram(u"DL1ABC"_s, u"JO62"_s);
    QByteArray wrongMagic = status;
    // Changing the first byte breaks the magic number, which alone must reject the status.
    wrongMagic[0] = '\xAC';
    QTest::newRow("wrong magic number") << wrongMagic;
    // Only schemas 2 and 3 are read. 1, 4 and 0xFFFFFFFF are refused.
    QTest::newRow("schema 1") << QByteArray(StatusDatagram(u"DL1ABC"_s, u"JO62"_s, 1));
    QTest::newRow("schema 4") << QByteArray(StatusDatagram(u"DL1ABC"_s, u"JO62"_s, 4));
    QTest::newRow("schema 0xFFFFFFFF") << QByteArray(StatusDatagram(u"DL1ABC"_s, u"JO62"_s, 0xFFFFFFFF));
    // Decode, Clear, Reply, QSO logged, Replay, Halt Tx, Free Text, Logged
    // ADIF and a type no version knows.
    for (std::uint32_t type : {2u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 0xFFFFFFFFu}) {
        Datagram d(3, type, u"WSJT-X"_s);
        // Every one of these datagrams has the same body, so only its type can reject it.
        d.u64(14074000).text(u"FT8"_s);
        QTest::addRow("type %u", type) << QByteArray(d);
    }
    QTest::newRow("empty datagram") << QByteArray();
    QTest::newRow("header cut in the magic number") << QByteArray("\xAD\xBC", 2);
    Datagram hugeId;
    // The id claims 0xFFFFFFFE bytes but only six follow.
    hugeId.u32(Datagram::kMagic).u32(3).u32(kStatusType).u32(0xFFFFFFFE).raw("WSJT-X");
    QTest::newRow("id counting more bytes than sent") << QByteArray(hugeId);
    Datagram hugeGrid = StatusDatagram(u"DL1ABC"_s, QString());
    QByteArray hugeGridBytes = hugeGrid;
    hugeGridBytes.chop(4);   // the empty grid's count
    // The replacement count is far larger than the four bytes that follow it.
    hugeGridBytes.append("\x7F\xFF\xFF\xFF" "JO62", 8);
    QTest::newRow("grid counting more bytes than sent") << hugeGridBytes;
    Datagram shortHeartbeat(3, kHeartbeatType, u"WSJT-X"_s);
    // The revision text is missing, so the heartbeat is incomplete and is rejected.
    shortHeartbeat.u32(3).text(u"2.6.1"_s);
    QTest::newRow("heartbeat without its revision") << QByteArray(shortHeartbeat);
}

void NetworkMessageTest::ignored()
{
    QFETCH(QByteArray, datagram);
    QVERIFY(!ReadMessage(datagram));
}

// A status cut anywhere before the end of its DX grid is no status.
void NetworkMessageTest::everyCutOfAStatusIsIgnored()
{
    const QByteArray whole = StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s);
    QVERIFY(ReadMessage(whole));
    // Each prefix from 0 bytes to one short of the whole is read. QByteArrayView::first takes the
    // prefix without copying, and a prefix that reads fails the test and names its length.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        if (ReadMessage(QByteArrayView(whole).first(length)))
            QFAIL(qPrintable(QStringLiteral("a status cut to %1 of %2 bytes was read").arg(length).arg(whole.size())));
    }
}

// Off the wire from WSJT-X 2.6.1: what it sends before a DX is selected.
void NetworkMessageTest::statusCapturedFromWsjtx()
{
    // WSJT-X reports a dial frequency of 0 and an empty DX call here. Both must still form a valid
    // status.
    const std::optional<Message> message = ReadMessage(CapturedStatus());
    QVERIFY(message);
    const auto* status = std::get_if<Status>(&*message);
    QVERIFY(status);
    QCOMPARE(status->id, u"WSJT-X"_s);
    QCOMPARE(status->dialFrequency, std::uint64_t(0));
    QCOMPARE(status->mode, u"FT8"_s);
    QVERIFY(status->dxCall.isEmpty());
    QCOMPARE(status->report, u"-15"_s);
    QVERIFY(status->decoding == false);
    QCOMPARE(status->rxOffset, std::uint32_t(1500));
    QCOMPARE(status->txOffset, std::uint32_t(1500));
    QVERIFY(status->deCall.isEmpty());
    QVERIFY(status->dxGrid.isEmpty());
}

QTEST_GUILESS_MAIN(NetworkMessageTest)
#include "test_network_message.moc"
