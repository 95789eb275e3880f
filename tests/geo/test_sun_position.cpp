// The sun overhead and the night side: the grey line on the map.

#include "geo/SunPosition.h"

#include <QtTest>

#include <cmath>

using namespace orvane::geo;

class TestSunPosition : public QObject {
    Q_OBJECT

private slots:
    void subsolarPoint_data();
    void subsolarPoint();
    void dayOrNight_data();
    void dayOrNight();
};

void TestSunPosition::subsolarPoint_data()
{
    QTest::addColumn<qint64>("unixSeconds");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // Almanac instants of the 2024 equinoxes and solstices (UTC); the
    // longitude is where it is then noon by the sun: 15 degrees per hour
    // before Greenwich noon, less the equation of time of the day (-7.5 min,
    // -1.5 min, +7.4 min, +1.6 min), by which the sun runs ahead of the clock.
    QTest::newRow("March equinox 2024-03-20 03:06") << qint64(1710903960) << 0.0 << 135.4;
    QTest::newRow("June solstice 2024-06-20 20:51") << qint64(1718916660) << 23.44 << -132.4;
    QTest::newRow("September equinox 2024-09-22 12:44") << qint64(1727009040) << 0.0 << -12.85;
    QTest::newRow("December solstice 2024-12-21 09:21") << qint64(1734772860) << -23.44 << 39.35;
}

void TestSunPosition::subsolarPoint()
{
    QFETCH(qint64, unixSeconds);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const GeoPoint sun = SubsolarPoint(unixSeconds);
    QVERIFY2(std::fabs(sun.latitude - latitude) < 0.5L, qPrintable(QString::number(double(sun.latitude))));
    QVERIFY2(std::fabs(sun.longitude - longitude) < 0.5L, qPrintable(QString::number(double(sun.longitude))));
}

void TestSunPosition::dayOrNight_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<qint64>("unixSeconds");
    QTest::addColumn<bool>("daylight");

    constexpr qint64 kJune21Midnight = 1718928000;   // 2024-06-21 00:00 UTC
    constexpr qint64 kJune21Noon = 1718971200;       // 2024-06-21 12:00 UTC
    constexpr qint64 kDecember21Noon = 1734782400;   // 2024-12-21 12:00 UTC
    QTest::newRow("Paris at noon UTC") << 48.85 << 2.29 << kJune21Noon << true;
    QTest::newRow("Paris at midnight UTC") << 48.85 << 2.29 << kJune21Midnight << false;
    QTest::newRow("Sydney at 10 local") << -33.87 << 151.21 << kJune21Midnight << true;
    QTest::newRow("Sydney at 22 local") << -33.87 << 151.21 << kJune21Noon << false;
    QTest::newRow("New York at 8 local") << 40.71 << -74.01 << kJune21Noon << true;
    QTest::newRow("Honolulu at 2 local") << 21.31 << -157.86 << kJune21Noon << false;
    QTest::newRow("Tromso midnight sun") << 69.65 << 18.96 << kJune21Midnight << true;
    QTest::newRow("Tromso polar night at noon") << 69.65 << 18.96 << kDecember21Noon << false;
    QTest::newRow("south pole in June") << -90.0 << 0.0 << kJune21Noon << false;
    QTest::newRow("south pole in December") << -90.0 << 0.0 << kDecember21Noon << true;
}

void TestSunPosition::dayOrNight()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(qint64, unixSeconds);
    QFETCH(bool, daylight);
    QCOMPARE(IsDaylight({latitude, longitude}, unixSeconds), daylight);
}

QTEST_APPLESS_MAIN(TestSunPosition)
#include "test_sun_position.moc"
