// The main window's state classes on their own, without any window: what
// each keeps, and that each says so when, and only when, it changed.

#include "station/AzimuthPublication.h"
#include "station/Beam.h"
#include "station/DxPosition.h"
#include "station/InterfaceLanguage.h"
#include "station/LocalStation.h"
#include "station/PointingProgram.h"
#include "station/StationListState.h"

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

    // ---------------------------------------------------------------------
    // The station lists' state

    void onlyPersonalListsHaveAFile()
    {
        StationListState lists;
        QSignalSpy changed(&lists, &StationListState::listFileChanged);
        lists.setListFilePath(0, QStringLiteral("/lists/table.ovn"));
        lists.setListFilePath(4, QStringLiteral("/lists/none.ovn"));
        lists.setListFilePath(-1, QStringLiteral("/lists/none.ovn"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(lists.ListFilePath(0).isEmpty());
        QVERIFY(lists.ListFilePath(4).isEmpty());

        lists.setListFilePath(3, QStringLiteral("/lists/dx.ovn"));
        lists.setListFilePath(3, QStringLiteral("/lists/dx.ovn"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QCOMPARE(lists.ListFilePath(3), QStringLiteral("/lists/dx.ovn"));
        QVERIFY(lists.ListFilePath(1).isEmpty());
        QVERIFY(lists.ListFilePath(2).isEmpty());

        // A refused file is forgotten.
        lists.setListFilePath(3, QString());
        QCOMPARE(changed.count(), 2);
        QVERIFY(lists.ListFilePath(3).isEmpty());
    }

    void theActiveListIsOneOfTheFour_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("changes");
        QTest::newRow("the table again") << 0 << 0 << 0;
        QTest::newRow("a personal list") << 2 << 2 << 1;
        QTest::newRow("the last") << 3 << 3 << 1;
        QTest::newRow("past the last") << 4 << 0 << 0;
        QTest::newRow("below the first") << -1 << 0 << 0;
    }
    void theActiveListIsOneOfTheFour()
    {
        QFETCH(int, list);
        QFETCH(int, active);
        QFETCH(int, changes);
        StationListState lists;
        QCOMPARE(lists.ActiveList(), 0);
        QSignalSpy changed(&lists, &StationListState::activeListChanged);
        lists.setActiveList(list);
        QCOMPARE(lists.ActiveList(), active);
        QCOMPARE(changed.count(), changes);
    }

    // Each mark stands for exactly the one write or pick it covers, and falls
    // when that ends, also when the covered step itself raises the other.
    void theSearchMarksCoverOneStepEach()
    {
        StationListState lists;
        QVERIFY(!lists.SkipNextSearch());
        QVERIFY(!lists.SearchSelecting());
        {
            const auto selecting = lists.selectingBySearch();
            QVERIFY(lists.SearchSelecting());
            QVERIFY(!lists.SkipNextSearch());
            {
                const auto skipping = lists.skippingNextSearch();
                QVERIFY(lists.SkipNextSearch());
            }
            QVERIFY(!lists.SkipNextSearch());
            QVERIFY(lists.SearchSelecting());
        }
        QVERIFY(!lists.SearchSelecting());
        QVERIFY(!lists.SkipNextSearch());
    }

    // ---------------------------------------------------------------------
    // The interface language

    void everyTextStartsInEnglish()
    {
        const InterfaceLanguage language;
        QCOMPARE(language.LanguageCode(), QStringLiteral("E"));
        QCOMPARE(language.AzimuthPrefix(), QStringLiteral("azimuth                  "));
        QCOMPARE(language.DistancePrefix(), QStringLiteral("range                    "));
        QCOMPARE(language.LpOnCaption(), QStringLiteral("LP   On"));
        QCOMPARE(language.LpOffCaption(), QStringLiteral("LP   Off"));
        QCOMPARE(language.LocalQraCaption(), QStringLiteral("Local QRA = "));
        QCOMPARE(language.NotInitializedText(), QStringLiteral("not initialized"));
        QCOMPARE(language.ConfigCreateMessage(), QStringLiteral("Can't create Orvane.ini"));
        QCOMPARE(language.FileOpenMessage(), QStringLiteral("Can't open file"));
        QCOMPARE(language.DdeBusyMessage(),
                 QStringLiteral("A DDE conversation is in progress ! Please, close the client conversation "
                                "before quitting !"));
    }

    // The settings file gives the code; the texts wait for the switch, but
    // for the two prefixes, which the window's creation takes at once.
    void aStoredCodeChangesNoTextUntilTheSwitch()
    {
        InterfaceLanguage language;
        QSignalSpy switched(&language, &InterfaceLanguage::switched);
        language.setLanguageCode(QStringLiteral("F"));
        QCOMPARE(language.LanguageCode(), QStringLiteral("F"));
        QCOMPARE(language.AzimuthPrefix(), QStringLiteral("azimuth                  "));
        QCOMPARE(language.LpOffCaption(), QStringLiteral("LP   Off"));

        language.takeValuePrefixes();
        QCOMPARE(language.AzimuthPrefix(), QStringLiteral("azimut                   "));
        QCOMPARE(language.DistancePrefix(), QStringLiteral("distance                 "));
        QCOMPARE(language.LpOffCaption(), QStringLiteral("LP   Off"));
        QCOMPARE(language.LocalQraCaption(), QStringLiteral("Local QRA = "));
        QCOMPARE(switched.count(), 0);
    }

    void aSwitchWritesEveryText()
    {
        InterfaceLanguage language;
        QSignalSpy switched(&language, &InterfaceLanguage::switched);
        language.switchTo(QStringLiteral("F"));
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toString(), QStringLiteral("F"));
        QCOMPARE(language.LanguageCode(), QStringLiteral("F"));
        QCOMPARE(language.AzimuthPrefix(), QStringLiteral("azimut                   "));
        QCOMPARE(language.DistancePrefix(), QStringLiteral("distance                 "));
        QCOMPARE(language.LpOnCaption(), QStringLiteral("LP   actif"));
        QCOMPARE(language.LpOffCaption(), QStringLiteral("LP   inactif"));
        QCOMPARE(language.LocalQraCaption(), QStringLiteral("QRA local = "));
        QCOMPARE(language.NotInitializedText(), QStringLiteral("non initialisé"));
        QCOMPARE(language.ConfigCreateMessage(), QStringLiteral("Ne peut créer Orvane.ini"));
        QCOMPARE(language.FileOpenMessage(), QStringLiteral("Ne peut ouvrir le fichier"));
        QCOMPARE(language.DdeBusyMessage(),
                 QStringLiteral("Une conversation DDE est en cours ! SVP, fermez la conversation client avant "
                                "de quitter !"));

        // And back: every text as it started.
        language.switchTo(QStringLiteral("E"));
        QCOMPARE(switched.count(), 2);
        QCOMPARE(language.AzimuthPrefix(), QStringLiteral("azimuth                  "));
        QCOMPARE(language.LpOnCaption(), QStringLiteral("LP   On"));
        QCOMPARE(language.NotInitializedText(), QStringLiteral("not initialized"));
        QCOMPARE(language.FileOpenMessage(), QStringLiteral("Can't open file"));
    }

    void anUnknownCodeChangesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("lower case") << QStringLiteral("f");
        QTest::newRow("a word") << QStringLiteral("FRENCH");
        QTest::newRow("another language") << QStringLiteral("D");
    }
    void anUnknownCodeChangesNothing()
    {
        QFETCH(QString, code);
        InterfaceLanguage language;
        language.switchTo(QStringLiteral("F"));
        QSignalSpy switched(&language, &InterfaceLanguage::switched);
        language.setLanguageCode(code);
        language.switchTo(code);
        QCOMPARE(switched.count(), 0);
        QCOMPARE(language.LanguageCode(), QStringLiteral("F"));
        QCOMPARE(language.LpOnCaption(), QStringLiteral("LP   actif"));
    }

    // ---------------------------------------------------------------------
    // The published azimuth

    void anyCloseEndsTheConversation()
    {
        AzimuthPublication channel;
        QVERIFY(!channel.DdeConversationOpen());
        QSignalSpy opened(&channel, &AzimuthPublication::conversationOpened);
        QSignalSpy closed(&channel, &AzimuthPublication::conversationClosed);
        channel.closeConversation();
        QCOMPARE(closed.count(), 0);
        // Two clients open, the first leaves: the flag is down all the same.
        channel.openConversation();
        channel.openConversation();
        QVERIFY(channel.DdeConversationOpen());
        QCOMPARE(opened.count(), 1);
        channel.closeConversation();
        QVERIFY(!channel.DdeConversationOpen());
        QCOMPARE(closed.count(), 1);
    }

    void theTickPublishesOnlyAMovedAzimuth_data()
    {
        QTest::addColumn<long double>("next");
        QTest::addColumn<bool>("publishes");
        QTest::newRow("same") << 291.4L << false;
        QTest::newRow("a tenth more") << 291.5L << true;
        QTest::newRow("same whole degree, other fraction") << 291.41L << true;
        QTest::newRow("north") << 0.0L << true;
    }
    void theTickPublishesOnlyAMovedAzimuth()
    {
        QFETCH(long double, next);
        QFETCH(bool, publishes);
        AzimuthPublication channel;
        QCOMPARE(channel.PublishedAzimuth(), 0.0L);
        QVERIFY(channel.takeForRepublication(291.4L));
        QCOMPARE(channel.PublishedAzimuth(), 291.4L);
        QCOMPARE(channel.takeForRepublication(next), publishes);
        QCOMPARE(channel.PublishedAzimuth(), next);
        // Taken once, it is not published again.
        QVERIFY(!channel.takeForRepublication(next));
    }

    // ---------------------------------------------------------------------
    // The pointing program

    void thePointingProgramSaysWhatChanged()
    {
        PointingProgram program;
        QVERIFY(program.RotaviewPath().isEmpty());
        QVERIFY(!program.LaunchPending());
        QSignalSpy path(&program, &PointingProgram::pathChanged);
        QSignalSpy pending(&program, &PointingProgram::launchPendingChanged);

        program.setLaunchPending(true);
        program.setLaunchPending(true);
        program.setRotaviewPath(QStringLiteral("/opt/rotaview/Rotaview"));
        program.setRotaviewPath(QStringLiteral("/opt/rotaview/Rotaview"));
        QCOMPARE(pending.count(), 1);
        QCOMPARE(path.count(), 1);
        QVERIFY(program.LaunchPending());
        QCOMPARE(program.RotaviewPath(), QStringLiteral("/opt/rotaview/Rotaview"));

        // A path that did not start is forgotten.
        program.setLaunchPending(false);
        program.setRotaviewPath(QString());
        QCOMPARE(pending.count(), 2);
        QCOMPARE(pending.at(1).at(0).toBool(), false);
        QCOMPARE(path.count(), 2);
        QVERIFY(program.RotaviewPath().isEmpty());
    }
};

QTEST_GUILESS_MAIN(StationState)
#include "test_station_state.moc"
