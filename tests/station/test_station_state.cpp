// The main window's state classes on their own, without any window: what
// each keeps, and that each says so when, and only when, it changed.

#include "station/Beam.h"
#include "station/DxPosition.h"
#include "station/LocalStation.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvane;

class StationState : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------------
    // The local station

    void localStationStartsUnknown()
    {
        const LocalStation station;
        QVERIFY(station.LocalLocator().isEmpty());
        QVERIFY(!station.isKnown());
        QCOMPARE(station.LocalLatitude(), 0.0L);
        QCOMPARE(station.LocalLongitude(), 0.0L);
        QVERIFY(station.LocalNorth());
        QVERIFY(station.LocalEast());
    }

    void anEditChangesOnlyItsParts()
    {
        LocalStation station;
        QSignalSpy changed(&station, &LocalStation::changed);
        station.apply({QStringLiteral("JN18DU"), 48.854L, 2.292L, true, true});
        QCOMPARE(changed.count(), 1);
        QVERIFY(station.isKnown());

        station.apply({.latitude = 33.5L, .north = false});
        QCOMPARE(changed.count(), 2);
        QCOMPARE(station.LocalLocator(), QStringLiteral("JN18DU"));
        QCOMPARE(station.LocalLatitude(), 33.5L);
        QVERIFY(!station.LocalNorth());
        QCOMPARE(station.LocalLongitude(), 2.292L);
        QVERIFY(station.LocalEast());

        // An emptied locator: the position stays, no station is known.
        station.apply({.locator = QString()});
        QCOMPARE(changed.count(), 3);
        QVERIFY(!station.isKnown());
        QCOMPARE(station.LocalLatitude(), 33.5L);
    }

    void anEditThatChangesNothingIsSilent_data()
    {
        QTest::addColumn<LocalStationEdit>("edit");
        QTest::newRow("nothing set") << LocalStationEdit{};
        QTest::newRow("same locator") << LocalStationEdit{.locator = QStringLiteral("JN18DU")};
        QTest::newRow("same latitude") << LocalStationEdit{.latitude = 48.854L};
        QTest::newRow("same flags") << LocalStationEdit{.north = true, .east = false};
    }
    void anEditThatChangesNothingIsSilent()
    {
        QFETCH(LocalStationEdit, edit);
        LocalStation station;
        station.apply({QStringLiteral("JN18DU"), 48.854L, 2.292L, true, false});
        QSignalSpy changed(&station, &LocalStation::changed);
        station.apply(edit);
        QCOMPARE(changed.count(), 0);
    }

    // ---------------------------------------------------------------------
    // The DX position

    void dxPositionStartsEmpty()
    {
        const DxPosition dx;
        QVERIFY(dx.DxLocator().isEmpty());
        QCOMPARE(dx.DxLatitude(), 0.0L);
        QCOMPARE(dx.DxLongitude(), 0.0L);
    }

    void eachPartOfTheDxPositionIsItsOwnChange()
    {
        DxPosition dx;
        QSignalSpy changed(&dx, &EnteredPosition::changed);
        dx.setLocator(QStringLiteral("FN20AA"));
        QCOMPARE(changed.count(), 1);
        dx.setLatitude(40.0L);
        QCOMPARE(changed.count(), 2);
        dx.setLongitude(74.0L);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(dx.DxLocator(), QStringLiteral("FN20AA"));
        QCOMPARE(dx.DxLatitude(), 40.0L);
        QCOMPARE(dx.DxLongitude(), 74.0L);

        // Both degrees of a picked row or a map click: one change.
        dx.setDegrees(7.0L, 81.0L);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(dx.DxLatitude(), 7.0L);
        QCOMPARE(dx.DxLongitude(), 81.0L);
        // The locator is left as it was: the fields compute it apart.
        QCOMPARE(dx.DxLocator(), QStringLiteral("FN20AA"));

        // The same values again change nothing.
        dx.setLocator(QStringLiteral("FN20AA"));
        dx.setLatitude(7.0L);
        dx.setLongitude(81.0L);
        dx.setDegrees(7.0L, 81.0L);
        QCOMPARE(changed.count(), 4);
    }

    // ---------------------------------------------------------------------
    // The beam

    void beamStartsAtNorthInKilometres()
    {
        const Beam beam;
        QCOMPARE(beam.BeamAzimuth(), 0.0L);
        QCOMPARE(beam.BeamDistance(), 0.0L);
        QCOMPARE(beam.DistanceFactor(), 1.0L);
    }

    void aTypedAzimuthKeepsTheDistance()
    {
        Beam beam;
        QSignalSpy moved(&beam, &Beam::moved);
        beam.set(291.5L, 5890.4L);
        QCOMPARE(moved.count(), 1);
        beam.setAzimuth(45.0L);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(beam.BeamAzimuth(), 45.0L);
        QCOMPARE(beam.BeamDistance(), 5890.4L);
        // The long path's distance after its azimuth: the azimuth stays.
        beam.setDistance(34112.8L);
        QCOMPARE(moved.count(), 3);
        QCOMPARE(beam.BeamAzimuth(), 45.0L);
        QCOMPARE(beam.BeamDistance(), 34112.8L);
        // The same beam again moves nothing.
        beam.set(45.0L, 34112.8L);
        beam.setAzimuth(45.0L);
        beam.setDistance(34112.8L);
        QCOMPARE(moved.count(), 3);
    }

    void theUnitIsItsOwnChange()
    {
        Beam beam;
        beam.set(10.0L, 100.0L);
        QSignalSpy moved(&beam, &Beam::moved);
        QSignalSpy unit(&beam, &Beam::unitChanged);
        beam.setDistanceFactor(1.0L / 1.609L);
        beam.setDistanceFactor(1.0L / 1.609L);
        QCOMPARE(unit.count(), 1);
        QCOMPARE(moved.count(), 0);
        // The distance stays in kilometres; only the factor changed.
        QCOMPARE(beam.BeamDistance(), 100.0L);
        QCOMPARE(beam.DistanceFactor(), 1.0L / 1.609L);
    }
};

QTEST_GUILESS_MAIN(StationState)
#include "test_station_state.moc"
