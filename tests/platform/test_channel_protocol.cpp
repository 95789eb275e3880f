// The channel's line framing and the client's reading of server lines, off
// any socket.

#include "platform/ChannelProtocol.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvane::channel;
using Status = LineSplitter::Status;

class TestChannelProtocol : public QObject {
    Q_OBJECT
private slots:
    void splitsLinesAcrossChunks();
    void lineLimit_data();
    void lineLimit();
    void dataLineKeepsFraming();
    void parsesServerLines_data();
    void parsesServerLines();
};

void TestChannelProtocol::splitsLinesAcrossChunks()
{
    LineSplitter splitter;
    QByteArray line;
    splitter.append("CONNECT Da");
    QCOMPARE(splitter.next(line), Status::NeedMore);
    splitter.append("ta\r");
    QCOMPARE(splitter.next(line), Status::NeedMore);
    splitter.append("\nREQUEST Azimuth\n\r\nADV");
    QCOMPARE(splitter.next(line), Status::Line);
    QCOMPARE(line, "CONNECT Data");
    QCOMPARE(splitter.next(line), Status::Line);
    QCOMPARE(line, "REQUEST Azimuth");
    QCOMPARE(splitter.next(line), Status::Line);
    QCOMPARE(line, "");
    QCOMPARE(splitter.next(line), Status::NeedMore);
    splitter.append("ISE Azimuth\r\n");
    QCOMPARE(splitter.next(line), Status::Line);
    QCOMPARE(line, "ADVISE Azimuth");
}

void TestChannelProtocol::lineLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Status>("status");
    const QByteArray full(kMaxLineBytes, 'x');
    QTest::newRow("at the limit, CR LF") << full + "\r\n" << Status::Line;
    QTest::newRow("at the limit, CR still to come") << full + "\r" << Status::NeedMore;
    QTest::newRow("one over, ended") << full + "x\n" << Status::TooLong;
    QTest::newRow("one over, CR LF") << full + "x\r\n" << Status::TooLong;
    QTest::newRow("over, no end yet") << full + "xy" << Status::TooLong;
}

void TestChannelProtocol::lineLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Status, status);
    LineSplitter splitter;
    splitter.append(bytes);
    QByteArray line;
    QCOMPARE(splitter.next(line), status);
    if (status == Status::Line)
        QCOMPARE(line.size(), kMaxLineBytes);
}

void TestChannelProtocol::dataLineKeepsFraming()
{
    QCOMPARE(dataLine(u"291"_s), "DATA Azimuth 291\r\n");
    QCOMPARE(dataLine(QString()), "DATA Azimuth \r\n");
    QCOMPARE(dataLine(u"1\r\nACK"_s), "DATA Azimuth 1??ACK\r\n");
    QVERIFY(dataLine(QString(3 * kMaxLineBytes, u'9')).size() <= kMaxLineBytes + kLineEnd.size());
}

void TestChannelProtocol::parsesServerLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<ServerLine::Kind>("kind");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("text");
    using K = ServerLine::Kind;
    QTest::newRow("ack") << QByteArray("ACK") << K::Ack << QByteArray() << QByteArray();
    QTest::newRow("nack") << QByteArray("NACK unknown item") << K::Nack << QByteArray() << QByteArray("unknown item");
    QTest::newRow("data") << QByteArray("DATA Azimuth 291") << K::Data << QByteArray("Azimuth") << QByteArray("291");
    QTest::newRow("empty value") << QByteArray("DATA Azimuth ") << K::Data << QByteArray("Azimuth") << QByteArray();
    QTest::newRow("value with blanks") << QByteArray("DATA Azimuth  2 ") << K::Data << QByteArray("Azimuth") << QByteArray(" 2 ");
    QTest::newRow("no value") << QByteArray("DATA Azimuth") << K::Data << QByteArray("Azimuth") << QByteArray();
    QTest::newRow("no item") << QByteArray("DATA") << K::Invalid << QByteArray() << QByteArray();
    QTest::newRow("blank item") << QByteArray("DATA  291") << K::Invalid << QByteArray() << QByteArray();
    QTest::newRow("ack with words") << QByteArray("ACK then") << K::Invalid << QByteArray() << QByteArray();
    QTest::newRow("other") << QByteArray("HELLO") << K::Invalid << QByteArray() << QByteArray();
}

void TestChannelProtocol::parsesServerLines()
{
    QFETCH(QByteArray, line);
    QFETCH(ServerLine::Kind, kind);
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, text);
    const ServerLine parsed = parseServerLine(line);
    QCOMPARE(parsed.kind, kind);
    QCOMPARE(parsed.item, item);
    QCOMPARE(parsed.text, text);
}

QTEST_GUILESS_MAIN(TestChannelProtocol)
#include "test_channel_protocol.moc"
