// Great-circle beam: short and long path, rounding for the published value,
// and the needle of the compass dial.

#include "geo/BeamNeedle.h"
#include "geo/DegreeText.h"
#include "geo/GreatCircle.h"
#include "geo/Locator.h"
#include "geo/Rounding.h"
#include "support/U16Text.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace orvane::geo;
using orvane::test::Q;

namespace {

// The readout shows azimuth and distance with one decimal.
QString Shown(long double value)
{
    return Q(FormatFixed(value, 1, u'.'));
}

// Kilometres to miles of 1.609 km, as the distance readout converts them.
constexpr long double kMilesPerKm = 1.0L / 1.609L;

// A quarter of the great circle, in km.
constexpr long double kQuarterCircleKm = kGreatCircleKm / 4;

GeoPoint Point(double latitude, double longitude)
{
    return GeoPoint{latitude, longitude};
}

bool IsAzimuth(long double value)
{
    return value >= 0 && value <= kDegreesPerTurn;
}

}  // namespace

class TestGreatCircle : public QObject {
    Q_OBJECT

private slots:
    void shortAndLongPath_data();
    void shortAndLongPath();
    void dueNorthIsOneDegreeOfArc();
    void longPathWrapsBelowAFullTurn_data();
    void longPathWrapsBelowAFullTurn();
    void coincidentPointsGiveZeroNeverNaN_data();
    void coincidentPointsGiveZeroNeverNaN();
    void undefinedAzimuthStaysANumber_data();
    void undefinedAzimuthStaysANumber();
    void sameLocatorTextMeansSameSquare();
    void signedPointFromHemisphereFlags();
    void roundHalfEven_data();
    void roundHalfEven();
    void needleEnd_data();
    void needleEnd();
};

void TestGreatCircle::shortAndLongPath_data()
{
    QTest::addColumn<double>("fromLatitude");
    QTest::addColumn<double>("fromLongitude");
    QTest::addColumn<double>("toLatitude");
    QTest::addColumn<double>("toLongitude");
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<int>("published");
    QTest::addColumn<QString>("longPathAzimuth");
    QTest::addColumn<int>("longPathPublished");
    QTest::addColumn<double>("distanceKm");   // negative: not checked

    QTest::newRow("Paris to New York") << 48.0 << 2.0 << 40.0 << -74.0 << "291.5" << 291 << "111.5" << 111 << -1.0;
    QTest::newRow("Paris to Sydney") << 48.0 << 2.0 << -34.0 << 151.0 << "70.2" << 70 << "250.2" << 250 << -1.0;
    QTest::newRow("quarter circle east") << 0.0 << 0.0 << 0.0 << 90.0 << "90.0" << 90 << "270.0" << 270
                                         << double(kQuarterCircleKm);
    QTest::newRow("quarter circle west") << 0.0 << 0.0 << 0.0 << -90.0 << "270.0" << 270 << "90.0" << 90
                                         << double(kQuarterCircleKm);
    QTest::newRow("eastward across 180") << 10.0 << 170.0 << 10.0 << -170.0 << "88.2" << 88 << "268.2" << 268 << -1.0;
    QTest::newRow("westward across 180") << 10.0 << -170.0 << 10.0 << 170.0 << "271.8" << 272 << "91.8" << 92 << -1.0;
    QTest::newRow("a little west of north") << 48.0 << 2.0 << 60.0 << 1.9 << "359.8" << 360 << "179.8" << 180 << -1.0;
    QTest::newRow("a little east of north") << 48.0 << 2.0 << 60.0 << 2.1 << "0.2" << 0 << "180.2" << 180 << -1.0;
    QTest::newRow("due south") << 48.0 << 2.0 << 47.0 << 2.0 << "180.0" << 180 << "0.0" << 0 << 111.12;
}

void TestGreatCircle::shortAndLongPath()
{
    QFETCH(double, fromLatitude);
    QFETCH(double, fromLongitude);
    QFETCH(double, toLatitude);
    QFETCH(double, toLongitude);
    QFETCH(QString, azimuth);
    QFETCH(int, published);
    QFETCH(QString, longPathAzimuth);
    QFETCH(int, longPathPublished);
    QFETCH(double, distanceKm);

    const Beam shortPath = ShortPath(Point(fromLatitude, fromLongitude), Point(toLatitude, toLongitude));
    QCOMPARE(Shown(shortPath.azimuth), azimuth);
    QCOMPARE(RoundHalfEven(shortPath.azimuth), published);
    if (distanceKm >= 0)
        QVERIFY2(std::fabs(shortPath.distanceKm - distanceKm) < 1e-9L, qPrintable(Shown(shortPath.distanceKm)));

    const Beam longPath = LongPath(shortPath);
    QCOMPARE(Shown(longPath.azimuth), longPathAzimuth);
    QCOMPARE(RoundHalfEven(longPath.azimuth), longPathPublished);
    QVERIFY(longPath.distanceKm == kGreatCircleKm - shortPath.distanceKm);

    // The way back is the same distance.
    const Beam back = ShortPath(Point(toLatitude, toLongitude), Point(fromLatitude, fromLongitude));
    QVERIFY(std::fabs(back.distanceKm - shortPath.distanceKm) < 1e-9L);
}

void TestGreatCircle::dueNorthIsOneDegreeOfArc()
{
    const Beam beam = ShortPath(Point(48.0, 2.0), Point(49.0, 2.0));
    QCOMPARE(Shown(beam.azimuth), QStringLiteral("0.0"));
    QCOMPARE(Shown(beam.distanceKm), QStringLiteral("111.1"));
    QVERIFY(std::fabs(beam.distanceKm - kArcMinutesPerDegree * kKmPerNauticalMile) < 1e-12L);
    QCOMPARE(Shown(beam.distanceKm * kMilesPerKm), QStringLiteral("69.1"));
}

void TestGreatCircle::longPathWrapsBelowAFullTurn_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("longPath");

    QTest::newRow("north") << 0.0 << 180.0;
    QTest::newRow("south turns to north, not to 360") << 180.0 << 0.0;
    QTest::newRow("west") << 270.0 << 90.0;
    QTest::newRow("just below south") << 179.5 << 359.5;
    QTest::newRow("a full turn") << 360.0 << 180.0;
}

void TestGreatCircle::longPathWrapsBelowAFullTurn()
{
    QFETCH(double, azimuth);
    QFETCH(double, longPath);

    const Beam beam = LongPath(Beam{azimuth, 1000.0L});
    QVERIFY(beam.azimuth == longPath);
    QVERIFY(beam.azimuth < kDegreesPerTurn);
    QVERIFY(beam.distanceKm == kGreatCircleKm - 1000.0L);
}

void TestGreatCircle::coincidentPointsGiveZeroNeverNaN_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("offsetDegrees");   // moves the second point north-east

    for (double offset : {0.0, 1e-15, 1e-12, 1e-9}) {
        const QByteArray suffix = " +" + QByteArray::number(offset);
        QTest::newRow("Paris" + suffix) << 48.854166666666667 << 2.375 << offset;
        QTest::newRow("origin" + suffix) << 0.0 << 0.0 << offset;
        QTest::newRow("south-west corner" + suffix) << -89.979166666666667 << -179.958333333333333 << offset;
        QTest::newRow("near the date line" + suffix) << 41.729166666666667 << 179.999 << offset;
    }
    // At these latitudes the cosine of a zero arc rounds a hair above 1.
    QTest::newRow("66 N, same point") << 66.0 << 25.0 << 0.0;
    QTest::newRow("2 S, same point") << -2.0 << 30.0 << 0.0;
    QTest::newRow("88 S, same point") << -88.0 << -173.0 << 0.0;
    QTest::newRow("north pole") << 90.0 << 0.0 << 0.0;
    QTest::newRow("south pole") << -90.0 << 123.0 << 0.0;
}

void TestGreatCircle::coincidentPointsGiveZeroNeverNaN()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, offsetDegrees);

    const GeoPoint from{latitude, longitude};
    const GeoPoint to{from.latitude + offsetDegrees, from.longitude + offsetDegrees};
    const Beam beam = ShortPath(from, to);
    QVERIFY2(!std::isnan(beam.distanceKm) && !std::isnan(beam.azimuth),
             qPrintable(Shown(beam.distanceKm) + " " + Shown(beam.azimuth)));
    QVERIFY(beam.distanceKm < kMinimumAzimuthDistanceKm);
    QVERIFY(beam.azimuth == 0);
    QCOMPARE(Shown(beam.distanceKm), QStringLiteral("0.0"));
}

void TestGreatCircle::undefinedAzimuthStaysANumber_data()
{
    QTest::addColumn<double>("fromLatitude");
    QTest::addColumn<double>("fromLongitude");
    QTest::addColumn<double>("toLatitude");
    QTest::addColumn<double>("toLongitude");
    QTest::addColumn<double>("distanceKm");

    const double half = double(kGreatCircleKm / 2);
    const double quarter = double(kQuarterCircleKm);
    QTest::newRow("antipode on the equator") << 0.0 << 0.0 << 0.0 << 180.0 << half;
    QTest::newRow("antipode of Paris") << 48.0 << 2.0 << -48.0 << -178.0 << half;
    QTest::newRow("pole to pole") << 90.0 << 0.0 << -90.0 << 0.0 << half;
    QTest::newRow("from the north pole") << 90.0 << 0.0 << 0.0 << 45.0 << quarter;
    QTest::newRow("from the south pole") << -90.0 << 10.0 << 0.0 << -100.0 << quarter;
    QTest::newRow("to the north pole") << 0.0 << 45.0 << 90.0 << 0.0 << quarter;
}

void TestGreatCircle::undefinedAzimuthStaysANumber()
{
    QFETCH(double, fromLatitude);
    QFETCH(double, fromLongitude);
    QFETCH(double, toLatitude);
    QFETCH(double, toLongitude);
    QFETCH(double, distanceKm);

    const Beam beam = ShortPath(Point(fromLatitude, fromLongitude), Point(toLatitude, toLongitude));
    QVERIFY2(IsAzimuth(beam.azimuth), qPrintable(Shown(beam.azimuth)));
    QVERIFY2(std::fabs(beam.distanceKm - distanceKm) < 1e-6L, qPrintable(Shown(beam.distanceKm)));
    const Beam longPath = LongPath(beam);
    QVERIFY(IsAzimuth(longPath.azimuth) && longPath.azimuth < kDegreesPerTurn);
}

void TestGreatCircle::sameLocatorTextMeansSameSquare()
{
    // Two different points of JN18EU: the stations share a sub-square.
    const GeoPoint local{48.86L, 2.34L};
    const GeoPoint dx{48.85L, 2.41L};
    const Beam same = StationBeam(u"JN18EU", local, u"JN18EU", dx);
    QVERIFY(same.azimuth == 0 && same.distanceKm == 0);
    const Beam longPath = LongPath(same);
    QCOMPARE(Shown(longPath.azimuth), QStringLiteral("180.0"));
    QVERIFY(longPath.distanceKm == kGreatCircleKm);

    // The comparison is of the texts as they stand, case included.
    const Beam other = StationBeam(u"JN18EU", local, u"JN18EV", dx);
    QVERIFY(other.distanceKm > 1);
    const Beam lowerCase = StationBeam(u"JN18EU", local, u"jn18eu", dx);
    QVERIFY(lowerCase.distanceKm > 1);
}

void TestGreatCircle::signedPointFromHemisphereFlags()
{
    const GeoPoint southWest = PointFromSplit(34.0L, false, 151.0L, false);
    QVERIFY(southWest.latitude == -34.0L && southWest.longitude == -151.0L);
    // A negative magnitude with its flag set is the same point as the
    // magnitude with the flag clear.
    const GeoPoint flagged = PointFromSplit(-34.0L, true, 151.0L, true);
    QVERIFY(flagged.latitude == -34.0L && flagged.longitude == 151.0L);

    // The start-up form of a locator (signed values, both flags set) and its
    // split form give the same beam.
    const LocatorPosition position = LocatorToPosition(u"FN31PR");
    const GeoPoint fromSigned = PointFromSplit(position.signedLatitude, true, position.signedLongitude, true);
    const GeoPoint fromSplit = PointFromSplit(position.split.latitude, position.split.north,
                                              position.split.longitude, position.split.east);
    const Beam a = ShortPath(Point(48.0, 2.0), fromSigned);
    const Beam b = ShortPath(Point(48.0, 2.0), fromSplit);
    QVERIFY(a.azimuth == b.azimuth && a.distanceKm == b.distanceKm);
}

void TestGreatCircle::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("rounded");

    QTest::newRow("below half") << 291.47 << 291LL;
    QTest::newRow("above half") << 291.53 << 292LL;
    QTest::newRow("half to even, down") << 2.5 << 2LL;
    QTest::newRow("half to even, up") << 3.5 << 4LL;
    QTest::newRow("half of the first degree") << 0.5 << 0LL;
    QTest::newRow("half below a full turn") << 359.5 << 360LL;
    QTest::newRow("above half below a full turn") << 359.6 << 360LL;
    QTest::newRow("whole") << 180.0 << 180LL;
    QTest::newRow("zero") << 0.0 << 0LL;
    QTest::newRow("negative half") << -2.5 << -2LL;
    QTest::newRow("negative above half") << -2.6 << -3LL;
    QTest::newRow("negative odd half") << -3.5 << -4LL;
    QTest::newRow("tiny negative") << -1e-30 << 0LL;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0LL;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0LL;
}

void TestGreatCircle::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qlonglong, rounded);

    QCOMPARE(RoundHalfEven(value), rounded);
}

void TestGreatCircle::needleEnd_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("north") << 0.0 << 34 << 12;
    QTest::newRow("east") << 90.0 << 56 << 34;
    QTest::newRow("south") << 180.0 << 34 << 56;
    QTest::newRow("west") << 270.0 << 12 << 34;
    QTest::newRow("full turn") << 360.0 << 34 << 12;
    QTest::newRow("north-east") << 45.0 << 50 << 18;
    QTest::newRow("New York from Paris") << 291.5 << 14 << 26;
}

void TestGreatCircle::needleEnd()
{
    QFETCH(double, azimuth);
    QFETCH(int, x);
    QFETCH(int, y);

    const PixelPoint end = NeedleEnd(azimuth);
    QCOMPARE(end.x, x);
    QCOMPARE(end.y, y);
}

QTEST_APPLESS_MAIN(TestGreatCircle)
#include "test_great_circle.moc"
