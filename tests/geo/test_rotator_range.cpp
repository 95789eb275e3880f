// Compass headings mapped into the azimuth count of a rotator: ranges that
// start below north, ranges with overlap, and ranges too short for a heading.

#include "geo/RotatorRange.h"

#include <QtTest>

#include <optional>

using namespace orvane::geo;

// Checks the rotator-range functions with data-driven Qt tests: each _data slot fills a table, and
// the slot of the same name fetches each row's columns by name and makes one call. HeadingInRange
// turns a compass heading into a count inside a rotator's min..max. Where counts one turn apart
// both fit, it takes the one nearest the current count, and it returns nothing when none fits.
// HeadingDifference, PlausibleAzimuth and InOverlap are checked the same way. The macro lets
// std::optional<double> be a column, so a row can expect no result.
Q_DECLARE_METATYPE(std::optional<double>)

class TestRotatorRange : public QObject {
    Q_OBJECT

private slots:
    void headingInRange_data()
    {
        QTest::addColumn<double>("heading");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("from");
        QTest::addColumn<std::optional<double>>("expected");

        // A rotator counting from north, as a compass does.
        QTest::newRow("0..360 keeps the heading") << 292.0 << 0.0 << 360.0 << 0.0 << std::optional(292.0);
        // Both 0 and 360 lie in range; from 350, 360 is 10 away and 0 is 350 away, so 360 is
        // expected, while from 90 in the next row 0 is nearer.
        QTest::newRow("0..360, north") << 0.0 << 0.0 << 360.0 << 350.0 << std::optional(360.0);
        QTest::newRow("0..360, north from the east") << 0.0 << 0.0 << 360.0 << 90.0 << std::optional(0.0);
        // A rotator counting from south to south through north.
        QTest::newRow("-180..180, west of north") << 292.0 << -180.0 << 180.0 << 0.0 << std::optional(-68.0);
        // 45 less 360 is -315, outside -180..180, so 45 is the only count and the start of -170
        // changes nothing.
        QTest::newRow("-180..180, east of north") << 45.0 << -180.0 << 180.0 << -170.0 << std::optional(45.0);
        // 180 reaches both ends; from -90 the end -180 is nearer, and from 90 the end 180 is.
        QTest::newRow("-180..180, south from the west") << 180.0 << -180.0 << 180.0 << -90.0
                                                        << std::optional(-180.0);
        QTest::newRow("-180..180, south from the east") << 180.0 << -180.0 << 180.0 << 90.0
                                                        << std::optional(180.0);
        // Overlap: two equivalents, the one nearer to where the rotator is.
        QTest::newRow("overlap -180..450 from 0") << 292.0 << -180.0 << 450.0 << 0.0 << std::optional(-68.0);
        QTest::newRow("overlap -180..450 from 300") << 292.0 << -180.0 << 450.0 << 300.0 << std::optional(292.0);
        // From 380 the counts 30 and 390 both fit; 390 is 10 away and 30 is 350, so 390 is
        // expected.
        QTest::newRow("overlap -180..450 three ways") << 30.0 << -180.0 << 450.0 << 380.0 << std::optional(390.0);
        // 60 and 420 both fit 0..450; from 350, 420 is 70 away and 60 is 290, while from 100 in
        // the next row 60 wins.
        QTest::newRow("overlap 0..450 from 350") << 60.0 << 0.0 << 450.0 << 350.0 << std::optional(420.0);
        QTest::newRow("overlap 0..450 from 100") << 60.0 << 0.0 << 450.0 << 100.0 << std::optional(60.0);
        // Short ranges: some headings cannot be reached.
        QTest::newRow("0..180 refuses the west") << 292.0 << 0.0 << 180.0 << 0.0 << std::optional<double>();
        QTest::newRow("0..180 takes the east") << 100.0 << 0.0 << 180.0 << 0.0 << std::optional(100.0);
        QTest::newRow("90..270 refuses north") << 0.0 << 90.0 << 270.0 << 180.0 << std::optional<double>();
        // Ends reported in single precision count as reached.
        QTest::newRow("end a float below 450") << 90.0 << 0.0 << 449.99997 << 440.0 << std::optional(449.99997);
        QTest::newRow("end a float above -180") << 180.0 << -179.99998 << 180.0 << -170.0
                                                << std::optional(-179.99998);
        // Headings given out of 0..360 are still headings.
        QTest::newRow("heading 652 is 292") << 652.0 << -180.0 << 180.0 << 0.0 << std::optional(-68.0);
        QTest::newRow("heading -10 is 350") << -10.0 << 0.0 << 360.0 << 0.0 << std::optional(350.0);
    }

    void headingInRange()
    {
        QFETCH(double, heading);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, from);
        QFETCH(std::optional<double>, expected);
        // The result is long double; it is narrowed to double and compared within 1e-6 rather than
        // exactly.
        const std::optional<long double> got = HeadingInRange(heading, {min, max}, from);
        // Compared first, so *got is only read when a value is expected and was given.
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected)
            QVERIFY2(std::fabs(static_cast<double>(*got) - *expected) < 1e-6,
                     qPrintable(QString::number(static_cast<double>(*got))));
    }

    void notANumberIsRefused()
    {
        // A NaN heading or a NaN range end gives no count.
        QVERIFY(!HeadingInRange(std::nan(""), {0, 360}, 0));
        QVERIFY(!HeadingInRange(10, {std::nan(""), 360}, 0));
    }

    void headingDifference_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("same") << 291.0 << 291.0 << 0.0;
        // The difference goes the shorter way round: 359 to 1 is 2, not 358, in either order.
        QTest::newRow("across north") << 359.0 << 1.0 << 2.0;
        QTest::newRow("across north, other order") << 1.0 << 359.0 << 2.0;
        QTest::newRow("opposite") << 10.0 << 190.0 << 180.0;
        // 750 less two turns is 30, so the difference is 0; -68 and 292 are likewise one turn
        // apart.
        QTest::newRow("counts beyond a turn") << 30.0 << 750.0 << 0.0;
        QTest::newRow("negative count") << -68.0 << 292.0 << 0.0;
    }

    void headingDifference()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, expected);
        QCOMPARE(static_cast<double>(HeadingDifference(a, b)), expected);
    }

    void whatAReadingCanBe_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("plausible");
        QTest::newRow("inside") << 100.0 << 0.0 << 360.0 << true;
        QTest::newRow("a little past the end stop") << 362.5 << 0.0 << 360.0 << true;
        // For 0..360 a reading passes up to half a turn past an end: 540 passes, 541 in the next
        // row does not.
        QTest::newRow("half a turn past the end") << 540.0 << 0.0 << 360.0 << true;
        QTest::newRow("further") << 541.0 << 0.0 << 360.0 << false;
        // -361 is 181 below the start of -180, more than half a turn.
        QTest::newRow("below a -180 range") << -361.0 << -180.0 << 180.0 << false;
        QTest::newRow("not a number") << qQNaN() << 0.0 << 360.0 << false;
        // Infinity and 1e308 are refused, as NaN is.
        QTest::newRow("infinite") << qInf() << 0.0 << 450.0 << false;
        QTest::newRow("1e308") << 1e308 << 0.0 << 450.0 << false;
    }

    void whatAReadingCanBe()
    {
        QFETCH(double, azimuth);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, plausible);
        QCOMPARE(PlausibleAzimuth(azimuth, {min, max}), plausible);
    }

    void theOverlap_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("inOverlap");
        // 0..450 reaches 0..90 twice: as 0..90 and as 360..450.
        QTest::newRow("0..450 at 393") << 393.0 << 0.0 << 450.0 << true;
        QTest::newRow("0..450 at 33") << 33.0 << 0.0 << 450.0 << true;
        QTest::newRow("0..450 at 90") << 90.0 << 0.0 << 450.0 << true;
        QTest::newRow("0..450 at 200") << 200.0 << 0.0 << 450.0 << false;
        QTest::newRow("0..450 at 359") << 359.0 << 0.0 << 450.0 << false;
        // -180..450 reaches -180..90 and 180..450 twice.
        QTest::newRow("-180..450 at -10") << -10.0 << -180.0 << 450.0 << true;
        QTest::newRow("-180..450 at 135") << 135.0 << -180.0 << 450.0 << false;
        // 180 is the start of the second band, 180..450, and counts as in the overlap.
        QTest::newRow("-180..450 at 180") << 180.0 << -180.0 << 450.0 << true;
        // A range of exactly one turn has no overlap, even at 0, where 360 is also in range.
        QTest::newRow("one turn has none") << 0.0 << 0.0 << 360.0 << false;
        QTest::newRow("less than a turn") << 100.0 << 0.0 << 270.0 << false;
    }

    void theOverlap()
    {
        QFETCH(double, azimuth);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, inOverlap);
        QCOMPARE(InOverlap(azimuth, {min, max}), inOverlap);
    }
};

// Runs each slot with no application object created.
QTEST_APPLESS_MAIN(TestRotatorRange)
#include "test_rotator_range.moc"
