// Reading the parts of a degree-minute-second angle and adding them up.

#include "geo/DegreeText.h"
#include "geo/DegreesMinutesSeconds.h"

#include <QtTest>

using namespace orvane::geo;

class DegreesMinutesSecondsTest : public QObject {
    Q_OBJECT

private slots:
    void readsAPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("value");
        QTest::newRow("empty counts as 0") << "" << true << 0;
        QTest::newRow("digits") << "179" << true << 179;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("leading blanks") << "  5" << true << 5;
        QTest::newRow("plus sign") << "+12" << true << 12;
        QTest::newRow("blanks then plus") << " +3" << true << 3;
        QTest::newRow("minus sign") << "-5" << false << 0;
        QTest::newRow("minus zero") << "-0" << false << 0;
        QTest::newRow("lone plus") << "+" << false << 0;
        QTest::newRow("lone minus") << "-" << false << 0;
        QTest::newRow("blanks only") << "  " << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("blank after sign") << "+ 1" << false << 0;
        QTest::newRow("letter") << "1a" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        QTest::newRow("two signs") << "++1" << false << 0;
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << false << 0;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << false << 0;
        QTest::newRow("largest part") << "999999999" << true << kLargestDmsPart;
        QTest::newRow("beyond the largest part") << "1000000000" << false << 0;
        QTest::newRow("far beyond") << "99999999999999999999999" << false << 0;
    }
    void readsAPart()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(int, value);
        const std::optional<int> part = ReadDmsPart(text.toStdU16String());
        QCOMPARE(part.has_value(), reads);
        if (reads)
            QCOMPARE(*part, value);
    }

    // The sum is shown with six decimals; these land on or near a tie.
    void sumsInExtendedPrecision_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Paris") << 48 << 51 << 15 << 0 << "48.854167";
        QTest::newRow("half a second") << 48 << 51 << 15 << 500 << "48.854306";
        QTest::newRow("just below 180") << 179 << 59 << 59 << 999 << "180.000000";
        QTest::newRow("tie of 9 ms") << 0 << 0 << 0 << 9 << "0.000003";
        QTest::newRow("below the tie") << 0 << 0 << 0 << 8 << "0.000002";
        QTest::newRow("one second") << 0 << 0 << 1 << 0 << "0.000278";
        QTest::newRow("zero") << 0 << 0 << 0 << 0 << "0.000000";
    }
    void sumsInExtendedPrecision()
    {
        QFETCH(int, d);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, ms);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdU16String(FormatFixed(DmsToDegrees(d, m, s, ms), 6, u'.')), shown);
    }
};

QTEST_MAIN(DegreesMinutesSecondsTest)
#include "test_degrees_minutes_seconds.moc"
