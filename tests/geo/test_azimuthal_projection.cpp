// The azimuthal-equidistant map: it must show every point at the bearing and
// distance the beam readout gives for it, and take a place of the map back to
// the point it shows.

#include "geo/AzimuthalProjection.h"
#include "geo/GreatCircle.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

using namespace orvane::geo;

namespace {

// Distances must agree to 1e-6 km, which is a millimetre, and bearings to 1e-7 degree.
constexpr long double kKmTolerance = 1e-6L;
constexpr long double kDegreeTolerance = 1e-7L;

// Difference of two azimuths across the turn (359.9 and 0.1 are 0.2 apart).
long double AzimuthGap(long double a, long double b)
{
    const long double gap = std::fabs(a - b);
    // The result lies between 0 and 180: a plain gap over 180 is measured the other way round the
    // circle.
    return std::min(gap, 360.0L - gap);
}

}  // namespace

// Checks forward against written places and against ShortPath's bearing and distance, checks the
// inverse by round trips, and checks the rim, where every place maps to the antipode.
class TestAzimuthalProjection : public QObject {
    Q_OBJECT

private slots:
    void writtenPlaces_data();
    void writtenPlaces();
    void agreesWithTheBeam_data();
    void agreesWithTheBeam();
    void inverseRoundTrip();
    void rimAndAntipode_data();
    void rimAndAntipode();
    void beyondTheRimIsNoPoint();
};

void TestAzimuthalProjection::writtenPlaces_data()
{
    QTest::addColumn<double>("centreLat");
    QTest::addColumn<double>("centreLon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // A quarter circle is 90 x 60 nautical miles of 1.852 km = 10000.8 km.
    QTest::newRow("centre itself") << 48.0 << 2.0 << 48.0 << 2.0 << 0.0 << 0.0;
    QTest::newRow("north pole from the equator") << 0.0 << 0.0 << 90.0 << 0.0 << 0.0 << 10000.8;
    QTest::newRow("quarter east") << 0.0 << 0.0 << 0.0 << 90.0 << 10000.8 << 0.0;
    QTest::newRow("quarter west") << 0.0 << 0.0 << 0.0 << -90.0 << -10000.8 << 0.0;
    QTest::newRow("45 south") << 0.0 << 0.0 << -45.0 << 0.0 << 0.0 << -5000.4;
    // One degree is 60 nautical miles, or 111.12 km; the map's x points east and its y points
    // north.
    QTest::newRow("one degree north") << 30.0 << 100.0 << 31.0 << 100.0 << 0.0 << 111.12;
    // 179 E to 179 W is two degrees eastward across the date line, 2 x 111.12 = 222.24 km, not 358
    // degrees westward.
    QTest::newRow("across the date line") << 0.0 << 179.0 << 0.0 << -179.0 << 222.24 << 0.0;
    // From the pole every meridian runs south, and 90 W must come out on the negative x side.
    QTest::newRow("from the north pole, 90 W is left") << 90.0 << 0.0 << 0.0 << -90.0 << -10000.8 << 0.0;
}

void TestAzimuthalProjection::writtenPlaces()
{
    QFETCH(double, centreLat);
    QFETCH(double, centreLon);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, x);
    QFETCH(double, y);
    const MapPoint place = AzimuthalProjection({centreLat, centreLon}).forward({lat, lon});
    QVERIFY2(std::fabs(place.x - x) < kKmTolerance, qPrintable(QString::number(double(place.x))));
    QVERIFY2(std::fabs(place.y - y) < kKmTolerance, qPrintable(QString::number(double(place.y))));
}

void TestAzimuthalProjection::agreesWithTheBeam_data()
{
    QTest::addColumn<double>("centreLat");
    QTest::addColumn<double>("centreLon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");

    QTest::newRow("Paris to New York") << 48.854 << 2.292 << 40.7 << -74.0;
    QTest::newRow("Paris to Sydney") << 48.854 << 2.292 << -33.9 << 151.2;
    QTest::newRow("Paris to Tokyo") << 48.854 << 2.292 << 35.7 << 139.7;
    QTest::newRow("Buenos Aires to Beijing") << -34.6 << -58.4 << 39.9 << 116.4;
    QTest::newRow("Anchorage to Cape Town") << 61.2 << -149.9 << -33.9 << 18.4;
    QTest::newRow("across the date line west") << -17.7 << 178.0 << -13.8 << -171.8;
    QTest::newRow("near neighbour") << 45.0 << 7.0 << 45.01 << 7.02;
    QTest::newRow("to the south pole") << 10.0 << 20.0 << -90.0 << 0.0;
}

void TestAzimuthalProjection::agreesWithTheBeam()
{
    QFETCH(double, centreLat);
    QFETCH(double, centreLon);
    QFETCH(double, lat);
    QFETCH(double, lon);
    const GeoPoint centre{centreLat, centreLon};
    const GeoPoint point{lat, lon};
    const MapPoint place = AzimuthalProjection(centre).forward(point);
    // ShortPath gives the beam readout's azimuth and distance for the same pair, which the map
    // must reproduce.
    const Beam beam = ShortPath(centre, point);

    // The radius is the distance on the map; atan2(x, y), with x first, measures clockwise from
    // north, so (1, 0) gives 90 and (-1, 0) gives -90, which becomes 270 below.
    const long double radius = std::hypot(place.x, place.y);
    long double angle = std::atan2(place.x, place.y) * 180.0L / kPi;
    if (angle < 0)
        angle += 360.0L;
    QVERIFY2(std::fabs(radius - beam.distanceKm) < kKmTolerance,
             qPrintable(QString::number(double(radius)) + " / " + QString::number(double(beam.distanceKm))));
    QVERIFY2(AzimuthGap(angle, beam.azimuth) < kDegreeTolerance,
             qPrintable(QString::number(double(angle)) + " / " + QString::number(double(beam.azimuth))));
}

void TestAzimuthalProjection::inverseRoundTrip()
{
    // A fixed seed makes the 2000 pairs the same on every run.
    QRandomGenerator random(14);
    for (int i = 0; i < 2000; ++i) {
        // Latitudes fall in [-90, 90) and longitudes in [-180, 180).
        const GeoPoint centre{random.bounded(180.0) - 90.0, random.bounded(360.0) - 180.0};
        const GeoPoint point{random.bounded(180.0) - 90.0, random.bounded(360.0) - 180.0};
        const AzimuthalProjection projection(centre);
        const MapPoint place = projection.forward(point);
        // Near the antipode a place on the map stands for a whole circle of
        // the sphere; the round trip is asked of the rest.
        if (std::hypot(place.x, place.y) > kRimRadiusKm - 1)
            continue;
        const auto back = projection.inverse(place);
        QVERIFY(back);
        // Compared by coordinates: the beam's arc cosine cannot resolve
        // millimetres. Longitude counts for less towards the poles.
        const long double latitudeGap = std::fabs(back->latitude - point.latitude);
        // Shifting both longitudes by 180 lets AzimuthGap handle the wrap: 179.9 and -179.9 become
        // 359.9 and 0.1, which are 0.2 apart. The cosine scales the gap, halving it at 60 degrees
        // of latitude.
        const long double longitudeGap = AzimuthGap(back->longitude + 180.0L, point.longitude + 180.0L) *
                                         std::cos(point.latitude * kPi / 180.0L);
        // 1e-9 degree is about 0.1 mm on the ground.
        QVERIFY2(latitudeGap < 1e-9L && longitudeGap < 1e-9L,
                 qPrintable(QStringLiteral("%1,%2 from %3,%4: back at %5,%6")
                                .arg(double(point.latitude)).arg(double(point.longitude))
                                .arg(double(centre.latitude)).arg(double(centre.longitude))
                                .arg(double(back->latitude), 0, 'g', 15).arg(double(back->longitude), 0, 'g', 15)));
    }
}

void TestAzimuthalProjection::rimAndAntipode_data()
{
    QTest::addColumn<double>("centreLat");
    QTest::addColumn<double>("centreLon");
    QTest::addColumn<double>("antipodeLat");
    QTest::addColumn<double>("antipodeLon");

    // The antipode negates the latitude and moves the longitude by 180 degrees: 2.292 - 180 =
    // -177.708.
    QTest::newRow("Paris") << 48.854 << 2.292 << -48.854 << -177.708;
    QTest::newRow("equator, date line") << 0.0 << 180.0 << 0.0 << 0.0;
    QTest::newRow("north pole") << 90.0 << 0.0 << -90.0 << 0.0;
}

void TestAzimuthalProjection::rimAndAntipode()
{
    QFETCH(double, centreLat);
    QFETCH(double, centreLon);
    QFETCH(double, antipodeLat);
    QFETCH(double, antipodeLon);
    const AzimuthalProjection projection({centreLat, centreLon});

    // The antipode lies on the rim.
    const MapPoint antipode = projection.forward({antipodeLat, antipodeLon});
    QVERIFY(std::fabs(std::hypot(antipode.x, antipode.y) - kRimRadiusKm) < kKmTolerance);

    // Every place of the rim shows the antipode.
    for (const long double azimuth : {0.0L, 77.0L, 180.0L, 301.5L}) {
        // Four azimuths, 0 and 180 among them, each with fromPolar's first value at 180; the place
        // found must lie within 1e-6 km of the antipode.
        const auto shown = projection.inverse(AzimuthalProjection::fromPolar({180.0L, azimuth}));
        QVERIFY(shown);
        QVERIFY2(ShortPath(*shown, {antipodeLat, antipodeLon}).distanceKm < 1e-6L,
                 qPrintable(QString::number(double(azimuth))));
    }
}

void TestAzimuthalProjection::beyondTheRimIsNoPoint()
{
    const AzimuthalProjection projection({48.854, 2.292});
    // A hundredth of a kilometre past the rim already gives no point.
    QVERIFY(!projection.inverse({kRimRadiusKm + 0.01L, 0}));
    // A radius of about 21213 km, far outside the rim.
    QVERIFY(!projection.inverse({-15000, -15000}));
    // Exactly on the rim, due south, still gives a point: the rim itself belongs to the map.
    QVERIFY(projection.inverse({0, -kRimRadiusKm}));
}

QTEST_APPLESS_MAIN(TestAzimuthalProjection)
#include "test_azimuthal_projection.moc"
