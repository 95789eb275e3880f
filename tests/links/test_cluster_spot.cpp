// Cluster lines in the shapes the nodes send, read as spots or as no spot.

#include "links/ClusterSpot.h"
#include "links/SpotMode.h"

#include <QTest>

using namespace orvane::links::cluster;
using namespace Qt::StringLiterals;

// Qt Test calls each slot ending in _data first to build a table of named rows, then calls the
// slot of the same name without the suffix once per row, so every row is checked on its own.
class ClusterSpotTest : public QObject {
    Q_OBJECT

private slots:
    void spot_data();
    void spot();
    void notASpot_data();
    void notASpot();
    void fields();
    void nonUtf8BytesKeepTheSpot();
    void band_data();
    void band();
    void mode_data();
    void mode();
};

void ClusterSpotTest::spot_data()
{
    // Each row pairs a raw cluster line with the spot it must yield. An empty QString in the
    // locator column means the line carries no locator.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<int>("minuteOfDay");
    QTest::addColumn<QString>("locator");

    // The CRLF ending must not disturb the time. "1234Z" becomes 12 * 60 + 34 = 754 minutes past
    // midnight.
    QTest::newRow("DXSpider, CRLF")
        << "DX de OH2BH:     14025.0  JA1ABC       CW 599                         1234Z\r\n"_ba
        << u"JA1ABC"_s << 14025.0 << 12 * 60 + 34 << QString();
    // A locator stands after the time. "0005Z" gives minute 5.
    QTest::newRow("DXSpider with set/dxgrid")
        << "DX de DL1ABC:    7074.0  K1JT         FT8 -12 dB                     0005Z JO62\n"_ba
        << u"K1JT"_s << 7074.0 << 5 << u"JO62"_s;
    // A six-character locator given in lower case comes back in upper case. "2359Z" gives 1439,
    // the last minute of the day.
    QTest::newRow("six-character locator, lower case")
        << "DX de G4ABC:     50313.0  EA8/DL1XYZ  FT8 tnx                        2359Z io91wm"_ba
        << u"EA8/DL1XYZ"_s << 50313.0 << 23 * 60 + 59 << u"IO91WM"_s;
    // BEL bytes between the time and the line end must not cost the spot.
    QTest::newRow("DXSpider's bells after the spot")
        << "DX de OH2BH:     14025.0  JA1ABC       CW 599                         1234Z\a\a\r\n"_ba
        << u"JA1ABC"_s << 14025.0 << 12 * 60 + 34 << QString();
    // The spotter's "-#" suffix still reads as a spotter. "0130Z" gives 90.
    QTest::newRow("skimmer spotter, CC Cluster")
        << "DX de W3LPL-#:   3525.1  UA9XYZ       CW 22 dB 27 WPM CQ             0130Z"_ba
        << u"UA9XYZ"_s << 3525.1 << 90 << QString();
    // The comment may be missing, so the time follows the call directly. "1000Z" gives 600.
    QTest::newRow("no comment")
        << "DX de F5XYZ:  144300.0  F6ABC   1000Z"_ba << u"F6ABC"_s << 144300.0 << 600 << QString();
    // A lower-case call is returned in upper case. "1111Z" gives 11 * 60 + 11 = 671.
    QTest::newRow("lower-case DX call")
        << "DX de VE3ABC:  28074.0  vk2xyz  ft8  1111Z"_ba << u"VK2XYZ"_s << 28074.0 << 671 << QString();
    // "JO62" stands before the time, inside the comment, so it must not become the locator. Only a
    // word after the time is taken as one.
    QTest::newRow("comment ending in a word like a square")
        << "DX de ON4ABC:  10136.0  JW7QIA  FT8 from JO62  2210Z"_ba
        << u"JW7QIA"_s << 10136.0 << 22 * 60 + 10 << QString();
}

// QTEST compares the value against the current row's column of that name, so the column names must
// match those in spot_data.
void ClusterSpotTest::spot()
{
    QFETCH(QByteArray, line);
    const std::optional<Spot> spot = ReadSpot(line);
    QVERIFY(spot);
    QTEST(spot->call, "call");
    QTEST(spot->kHz, "kHz");
    QTEST(spot->minuteOfDay, "minuteOfDay");
    QTEST(spot->locator, "locator");
}

// Every row here must make ReadSpot return an empty optional.
void ClusterSpotTest::notASpot_data()
{
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("prompt") << "login: "_ba;
    QTest::newRow("announcement") << "To ALL de DL1ABC: contest starts 1200Z"_ba;
    QTest::newRow("WWV") << "WWV de W0MU <18>:   SFI=70, A=4, K=1, No Storms -> No Storms"_ba;
    QTest::newRow("talk") << "DL1ABC de OH2BH: hi"_ba;
    QTest::newRow("no time") << "DX de OH2BH:  14025.0  JA1ABC  CW 599"_ba;
    // The time must stay within 0000Z to 2359Z. Hour 24 and minute 60 both fail.
    QTest::newRow("hour 24") << "DX de OH2BH:  14025.0  JA1ABC  CW 2400Z"_ba;
    QTest::newRow("minute 60") << "DX de OH2BH:  14025.0  JA1ABC  CW 1260Z"_ba;
    // The frequency must be digits with at most one point. A letter O in place of a zero, or a
    // second point, rejects the line.
    QTest::newRow("frequency with letters") << "DX de OH2BH:  14O25.0  JA1ABC  CW 1234Z"_ba;
    QTest::newRow("two points") << "DX de OH2BH:  14.025.0  JA1ABC  CW 1234Z"_ba;
    // Zero is rejected, and so is a number too large to be a frequency.
    QTest::newRow("zero frequency") << "DX de OH2BH:  0.0  JA1ABC  CW 1234Z"_ba;
    QTest::newRow("frequency far too large") << "DX de OH2BH:  99999999999999  JA1ABC  1234Z"_ba;
    // A call needs at least one digit and no sign characters such as '<'.
    QTest::newRow("call without a digit") << "DX de OH2BH:  14025.0  HELLO  CW 1234Z"_ba;
    QTest::newRow("call with a sign") << "DX de OH2BH:  14025.0  JA1<ABC  CW 1234Z"_ba;
    QTest::newRow("no spotter") << "DX de :  14025.0  JA1ABC  CW 1234Z"_ba;
    QTest::newRow("no colon") << "DX de OH2BH  14025.0  JA1ABC  CW 1234Z"_ba;
    QTest::newRow("lower-case start") << "dx de OH2BH:  14025.0  JA1ABC  CW 1234Z"_ba;
    QTest::newRow("locator without time") << "DX de OH2BH:  14025.0  JA1ABC  CW JO62"_ba;
    // This call has 21 characters and is refused for its length alone.
    QTest::newRow("call too long")
        << "DX de OH2BH:  14025.0  JA1ABCDEFGHIJKLMNOPQRS  CW 1234Z"_ba;
    // The explicit length of 10 keeps the leading zero byte and everything after it in the array.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe DX de", 10);

    // A spot padded past the limit with spaces in its comment.
    QByteArray longLine = "DX de OH2BH:  14025.0  JA1ABC  CW";
    // The line is 33 bytes before the padding and 5 after it, so it exceeds kMaxLineBytes by 38.
    // The rest would read as a spot, so only its length rejects it.
    longLine += QByteArray(kMaxLineBytes, ' ');
    longLine += "1234Z";
    QTest::newRow("over 4 KiB") << longLine;
}

void ClusterSpotTest::notASpot()
{
    QFETCH(QByteArray, line);
    QVERIFY(!ReadSpot(line));
}

void ClusterSpotTest::fields()
{
    // The spotter keeps its "-#" suffix. The comment keeps its inner double space but loses the
    // padding before the time.
    const std::optional<Spot> spot =
        ReadSpot("DX de W3LPL-#:   3525.1  UA9XYZ       CW 22 dB  27 WPM CQ      0130Z JN18\r\n");
    QVERIFY(spot);
    QCOMPARE(spot->spotter, u"W3LPL-#"_s);
    QCOMPARE(spot->comment, u"CW 22 dB  27 WPM CQ"_s);
    QCOMPARE(spot->locator, u"JN18"_s);

    // Exactly at the limit a line still reads.
    QByteArray line = "DX de OH2BH:  14025.0  JA1ABC  CW";
    const QByteArray end = " 1234Z";
    // The text before the padding is 33 bytes and the ending is 6, so kMaxLineBytes - 39 spaces
    // make the line exactly the limit. Together with the "over 4 KiB" row, this shows the limit is
    // inclusive.
    line += QByteArray(kMaxLineBytes - line.size() - end.size(), ' ') + end;
    QCOMPARE(line.size(), kMaxLineBytes);
    QVERIFY(ReadSpot(line));
}

// The literal is split after \xdf because a hex escape takes every hex digit that follows it, so
// "\xdfe" would read as a single escape.
void ClusterSpotTest::nonUtf8BytesKeepTheSpot()
{
    // A Latin-1 comment from an old logger: the spot stays, the comment
    // reads as Latin-1.
    const std::optional<Spot> spot = ReadSpot("DX de DL1ABC:  14074.0  OZ1ABC  FT8 Gr\xfc\xdf" "e  1234Z");
    QVERIFY(spot);
    QCOMPARE(spot->call, u"OZ1ABC"_s);
    // The bytes 0xFC and 0xDF are not valid UTF-8 here. They come back as ü and ß.
    QCOMPARE(spot->comment, u"FT8 Gr\u00fc\u00dfe"_s);
}

void ClusterSpotTest::band_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("band");

    // Band edges are inclusive: 1800.0 is in 160m and 14350.0 is in 20m. 14350.1 and 9500.0 fall
    // in no listed band and give an empty string.
    QTest::newRow("160m low edge") << 1800.0 << u"160m"_s;
    QTest::newRow("80m CW") << 3525.1 << u"80m"_s;
    QTest::newRow("40m FT8") << 7074.0 << u"40m"_s;
    QTest::newRow("20m top edge") << 14350.0 << u"20m"_s;
    QTest::newRow("just above 20m") << 14350.1 << QString();
    QTest::newRow("17m") << 18100.0 << u"17m"_s;
    QTest::newRow("10m") << 28074.0 << u"10m"_s;
    QTest::newRow("6m") << 50313.0 << u"6m"_s;
    QTest::newRow("2m") << 144300.0 << u"2m"_s;
    QTest::newRow("70cm") << 432100.0 << u"70cm"_s;
    QTest::newRow("broadcast") << 9500.0 << QString();
}

void ClusterSpotTest::band()
{
    QFETCH(double, kHz);
    QTEST(BandOf(kHz), "band");
}

// Modes from the comment's words, else from the IARU Region 1 band plan and
// WSJT-X's dial frequencies (FT8 and FT4 signals up to 3 kHz above them).
void ClusterSpotTest::mode_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ModeGroup>("group");

    // A mode word in the comment wins over the band plan. "RTTY" at 14040.0 gives RTTY even though
    // that frequency is in the CW segment.
    QTest::newRow("CW word") << 14025.0 << u"CW 599"_s << u"CW"_s << ModeGroup::Cw;
    QTest::newRow("skimmer") << 3525.1 << u"CW 22 dB 27 WPM CQ"_s << u"CW"_s << ModeGroup::Cw;
    QTest::newRow("FT8 word") << 7074.0 << u"FT8 -12 dB"_s << u"FT8"_s << ModeGroup::Digital;
    QTest::newRow("lower-case usb") << 14250.0 << u"tnx usb qso"_s << u"SSB"_s << ModeGroup::Phone;
    QTest::newRow("word in brackets") << 14195.0 << u"up 5 (lsb)"_s << u"SSB"_s << ModeGroup::Phone;
    QTest::newRow("RTTY word in the CW segment") << 14040.0 << u"RTTY contest"_s << u"RTTY"_s
                                                 << ModeGroup::Digital;
    // At 14075.0 the frequency alone would suggest FT8, but the comment's "CW" decides.
    QTest::newRow("the word before the frequency") << 14075.0 << u"CW"_s << u"CW"_s << ModeGroup::Cw;
    // "AM" inside "AMAZING" is not a whole word, so the band plan's SSB at 14200.0 applies.
    QTest::newRow("a mode's letters inside a word") << 14200.0 << u"AMAZING signal"_s << u"SSB"_s
                                                   << ModeGroup::Phone;
    QTest::newRow("JT65 on 6m") << 50276.0 << u"JT65 -20"_s << u"JT65"_s << ModeGroup::Digital;
    // 14075.2 is 1.2 kHz above the 14074 FT8 dial, inside the 3 kHz window, and "599 TNX" names no
    // mode.
    QTest::newRow("FT8 dial plus 1.2 kHz") << 14075.2 << u"599 TNX"_s << u"FT8"_s << ModeGroup::Digital;
    // 14081.2 lies 1.2 kHz above the 14080 FT4 dial.
    QTest::newRow("FT4 dial plus 1.2 kHz") << 14081.2 << QString() << u"FT4"_s << ModeGroup::Digital;
    QTest::newRow("FT8 on 60m") << 5358.0 << QString() << u"FT8"_s << ModeGroup::Digital;
    QTest::newRow("20m CW segment") << 14030.0 << QString() << u"CW"_s << ModeGroup::Cw;
    QTest::newRow("20m data segment") << 14090.0 << QString() << u"DIGI"_s << ModeGroup::Digital;
    QTest::newRow("20m phone") << 14200.0 << u"CQ DX"_s << u"SSB"_s << ModeGroup::Phone;
    QTest::newRow("15m CW above its data") << 21130.0 << QString() << u"CW"_s << ModeGroup::Cw;
    QTest::newRow("160m phone") << 1845.0 << QString() << u"SSB"_s << ModeGroup::Phone;
    // 10145.0 is not in a phone segment, so it falls to DIGI.
    QTest::newRow("30m has no phone") << 10145.0 << QString() << u"DIGI"_s << ModeGroup::Digital;
    QTest::newRow("2m FM") << 145500.0 << QString() << u"FM"_s << ModeGroup::Phone;
    // When neither the comment nor any plan rule matches, the name is empty and the group is
    // Unknown.
    QTest::newRow("60m beside FT8") << 5380.0 << QString() << QString() << ModeGroup::Unknown;
    QTest::newRow("70cm") << 432200.0 << QString() << QString() << ModeGroup::Unknown;
}

void ClusterSpotTest::mode()
{
    QFETCH(double, kHz);
    QFETCH(QString, comment);
    // ModeOf receives the comment as well as the frequency, which is why the data rows carry both.
    const SpotMode mode = ModeOf(kHz, comment);
    QTEST(mode.name, "name");
    QTEST(mode.group, "group");
}

QTEST_GUILESS_MAIN(ClusterSpotTest)
#include "test_cluster_spot.moc"
