// Reading a selected station row, with every way a row can be refused.

#include "lists/StationRow.h"

#include <QtTest>

using namespace orvane::lists;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvane::lists::RowRejection)

namespace {

// -1 stands for "not read": the hemisphere or value is not known.
constexpr int kUnread = -1;

int Hemisphere(const CoordinateReading& coordinate)
{
    return coordinate.positiveHemisphere ? int(*coordinate.positiveHemisphere) : kUnread;
}

}  // namespace

class StationRowTest : public QObject {
    Q_OBJECT

private slots:
    void headerRows_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("title");
        QTest::newRow("title") << u"[List 1]"_s << true << u"List 1"_s;
        QTest::newRow("text after bracket") << u"[DXCC] stations\tx"_s << true << u"DXCC"_s;
        QTest::newRow("first closing bracket") << u"[a]b]"_s << true << u"a"_s;
        QTest::newRow("no closing bracket") << u"[Open title"_s << true << QString();
        QTest::newRow("empty title") << u"[]"_s << true << QString();
        QTest::newRow("bracket later") << u"x[a]"_s << false << QString();
        QTest::newRow("blank first") << u" [a]"_s << false << QString();
    }

    void headerRows()
    {
        QFETCH(QString, line);
        QFETCH(bool, header);
        QFETCH(QString, title);
        QCOMPARE(IsHeaderRow(line), header);
        if (header)
            QCOMPARE(HeaderTitle(line), title);
    }

    void prefixField()
    {
        QCOMPARE(RowPrefix(u"VP2E\tAnguilla (NAm)\t18,23N"), u"VP2E");
        QCOMPARE(RowPrefix(u"\tnameless"), u"");
        QCOMPARE(RowPrefix(u"no tab"), u"no tab");
        QVERIFY(HasPrefixField(u"\t"));
        QVERIFY(!HasPrefixField(u"no tab"));
    }

    void readRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<RowRejection>("rejection");
        QTest::addColumn<int>("north");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("latitudeText");
        QTest::addColumn<int>("east");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("longitudeText");
        QTest::addColumn<QString>("utc");

        const QChar point(u'.');
        const QChar comma(u',');
        using R = RowRejection;

        QTest::newRow("whole degrees") << u"4P-4S\tSri Lanka (As)\t7N\t81E\tUTC+5h30"_s << point
            << R::None << 1 << 7.0 << u"7"_s << 1 << 81.0 << u"81"_s << u"UTC+5h30"_s;
        QTest::newRow("south west") << u"AH6-7\tHawaï (Oc)\t20S\t157,75W\tUTC-10"_s << point
            << R::None << 0 << 20.0 << u"20"_s << 0 << 157.75 << u"157.75"_s << u"UTC-10"_s;
        QTest::newRow("either mark, point system") << u"X\tY\t12.5N\t3,25W\tUTC"_s << point
            << R::None << 1 << 12.5 << u"12.5"_s << 0 << 3.25 << u"3.25"_s << u"UTC"_s;
        QTest::newRow("either mark, comma system") << u"X\tY\t12.5N\t3,25W\tUTC"_s << comma
            << R::None << 1 << 12.5 << u"12,5"_s << 0 << 3.25 << u"3,25"_s << u"UTC"_s;
        QTest::newRow("four fields") << u"X\tY\t1N\t2E"_s << point
            << R::None << 1 << 1.0 << u"1"_s << 1 << 2.0 << u"2"_s << QString();
        QTest::newRow("tabs inside the utc field") << u"X\tY\t1N\t2E\tUTC+1\tnote\t2"_s << point
            << R::None << 1 << 1.0 << u"1"_s << 1 << 2.0 << u"2"_s << u"UTC+1\tnote\t2"_s;
        QTest::newRow("negative passes") << u"X\tY\t-10N\t2E\tU"_s << point
            << R::None << 1 << -10.0 << u"-10"_s << 1 << 2.0 << u"2"_s << u"U"_s;
        QTest::newRow("blanks and exponent") << u"X\tY\t 1,5e1 N\t+2E\tU"_s << point
            << R::None << 1 << 15.0 << u" 1.5e1 "_s << 1 << 2.0 << u"+2"_s << u"U"_s;
        QTest::newRow("empty prefix and name") << u"\t\t1N\t2E"_s << point
            << R::None << 1 << 1.0 << u"1"_s << 1 << 2.0 << u"2"_s << QString();

        QTest::newRow("three fields") << u"X\tY\t12N"_s << point
            << R::TooFewFields << kUnread << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("no tab") << u"just text"_s << point
            << R::TooFewFields << kUnread << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("no latitude letter") << u"X\tY\t12\t3E\tU"_s << point
            << R::NoLatitudeHemisphere << kUnread << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("lower-case letter") << u"X\tY\t12n\t3E\tU"_s << point
            << R::NoLatitudeHemisphere << kUnread << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("both marks in latitude") << u"X\tY\t12,5.0N\t3E\tU"_s << point
            << R::LatitudeMixedMarks << 1 << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("latitude not a number") << u"X\tY\tabcS\t3E\tU"_s << point
            << R::LatitudeNotANumber << 0 << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("letter alone") << u"X\tY\tN\t3E\tU"_s << point
            << R::LatitudeNotANumber << 1 << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("two commas") << u"X\tY\t1,2,3N\t3E\tU"_s << point
            << R::LatitudeNotANumber << 1 << 0.0 << QString() << kUnread << 0.0 << QString() << QString();
        QTest::newRow("no longitude letter") << u"X\tY\t12S\t3\tUTC+1"_s << point
            << R::NoLongitudeHemisphere << 0 << 12.0 << u"12"_s << kUnread << 0.0 << QString() << u"UTC+1"_s;
        QTest::newRow("both marks in longitude") << u"X\tY\t1N\t2,5.1E\tU"_s << point
            << R::LongitudeMixedMarks << 1 << 1.0 << u"1"_s << 1 << 0.0 << QString() << u"U"_s;
        QTest::newRow("longitude not a number") << u"X\tY\t1N\tzzW\tU"_s << point
            << R::LongitudeNotANumber << 1 << 1.0 << u"1"_s << 0 << 0.0 << QString() << u"U"_s;
        QTest::newRow("empty longitude") << u"X\tY\t1N\t\tU"_s << point
            << R::NoLongitudeHemisphere << 1 << 1.0 << u"1"_s << kUnread << 0.0 << QString() << u"U"_s;
    }

    void readRow()
    {
        QFETCH(QString, row);
        QFETCH(QChar, separator);
        QFETCH(RowRejection, rejection);
        QFETCH(int, north);
        QFETCH(double, latitude);
        QFETCH(QString, latitudeText);
        QFETCH(int, east);
        QFETCH(double, longitude);
        QFETCH(QString, longitudeText);
        QFETCH(QString, utc);

        const StationReading reading = ReadStationRow(row, separator);
        QCOMPARE(reading.rejection, rejection);
        QCOMPARE(reading.accepted(), rejection == RowRejection::None);
        QCOMPARE(reading.prefix, RowPrefix(row).toString());
        QCOMPARE(Hemisphere(reading.latitude), north);
        QCOMPARE(reading.latitude.value.has_value(), !latitudeText.isNull());
        if (reading.latitude.value)
            QCOMPARE(double(*reading.latitude.value), latitude);
        QCOMPARE(reading.latitude.text, latitudeText);
        QCOMPARE(Hemisphere(reading.longitude), east);
        QCOMPARE(reading.longitude.value.has_value(), !longitudeText.isNull());
        if (reading.longitude.value)
            QCOMPARE(double(*reading.longitude.value), longitude);
        QCOMPARE(reading.longitude.text, longitudeText);
        QCOMPARE(reading.utcText, utc);
    }

    void utcTextCut()
    {
        const QString longUtc(250, u'x');
        const StationReading reading = ReadStationRow(u"X\tY\t1N\t2E\t"_s + longUtc, u'.');
        QVERIFY(reading.accepted());
        QCOMPARE(reading.utcText, longUtc.left(kMaxUtcTextLength));
    }
};

QTEST_GUILESS_MAIN(StationRowTest)
#include "test_station_row.moc"
