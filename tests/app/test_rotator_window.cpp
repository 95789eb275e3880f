// The rotator driven from the main window against a real rotctld: the Links
// window and its menu item, following the published beam with its settle
// time and dead band, the rotator's own range, Turn, Stop and Park, a daemon
// that dies and comes back, a peer that never answers, the antenna's needle
// on the compass, and the settings file.

#include "app/MapLink.h"
#include "app/RotatorPart.h"
#include "controls/AntennaNeedle.h"
#include "controls/Image.h"
#include "forms/RotatorRangeBar.h"
#include "forms/LinksWindow.h"
#include "links/RotatorLink.h"
#include "map/MapCanvas.h"
#include "map/MapWindow.h"
#include "platform/DdeComponents.h"
#include "support/ClockWait.h"
#include "support/Operator.h"
#include "support/Rotctld.h"
#include "support/ShownText.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using orvane::test::FakeRotctld;
using orvane::test::Rotctld;
using orvane::test::SilentPeer;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;
using orvane::test::clickOn;
using orvane::test::pressKey;
using orvane::test::typeKeys;

namespace {

// Paris, the local station of these tests.
const QByteArray kLocalStation = "[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=N48.854\r\nLONGITUDE=E2.292\r\n";
// Hamlib's dummy turns about 6.5 degrees a second; the turns of these tests
// take a few seconds, and two such waits fit QtTest's watchdog.
constexpr int kTurnWaitMs = 20000;
constexpr int kConnectWaitMs = 10000;
// A rotator that moves nothing in this long has stopped (the dummy would have
// turned three degrees).
constexpr int kStillMs = 500;
// The blank a line edit keeps between its frame and its text, on each side.
constexpr int kLineEditTextMargin = 2;

QByteArray rotatorLines(const QString& address, const QByteArray& settle = "0.300", const QByteArray& follow = "Y")
{
    return "ROTATOR_MODEL=2\r\nROTATOR_PORT=" + address.toUtf8() + "\r\nROTATOR_SPEED=\r\nROTATOR_FOLLOW=" + follow
           + "\r\nROTATOR_SETTLE=" + settle + "\r\nROTATOR_DEADBAND=2.0\r\n";
}

}  // namespace

class RotatorWindow : public WindowTestCase {
    Q_OBJECT

    LinksWindow& links() const { return w->rotator()->linksWindow(); }
    RotatorLink& link() const { return w->rotator()->link(); }

    void start(const QByteArray& settings)
    {
        createWindows([&](WindowFixture& fixture) { fixture.writeSettings(settings); });
        QVERIFY(f->start());
    }
    bool waitConnected() const
    {
        return QTest::qWaitFor([this] { return link().isConnected(); }, kConnectWaitMs);
    }
    // The daemon started, the program started with its address, and the
    // link connected.
    bool startConnected(Rotctld& daemon, const QByteArray& settle = "0.300")
    {
        if (!daemon.start())
            return false;
        start(kLocalStation + rotatorLines(daemon.address(), settle));
        return !QTest::currentTestFailed() && waitConnected();
    }
    void typeDxLocator(const QString& locator)
    {
        // Key by key with no pause: a pause would let a stall of the loaded
        // machine outlast the settle time between two keys.
        clickOn(*w->EditDXLocator);
        typeKeys(*w, locator);
    }
    // The operator readies the azimuth field by a double click on its label
    // and types a number, digit by digit.
    void typeAzimuth(const QString& digits)
    {
        QTest::mouseDClick(w->LabelAzimut, Qt::LeftButton);
        typeKeys(*w, digits);
    }
    double published() const { return w->Azimuth->text().toDouble(); }
    QToolButton& mark() const { return *w->rotator()->troubleMark(); }

private slots:
    void menuItemOpensTheLinksWindowInBothLanguages()
    {
        start(kLocalStation);
        QCOMPARE(w->MenuLinks->text(), QStringLiteral("Lin&ks"));
        // A top-level item, before the help menu.
        const QList<QAction*> bar = w->MainMenu1->actions();
        QCOMPARE(bar.indexOf(w->MenuLinks) + 1, bar.indexOf(w->MenuHelp->menuAction()));
        pressKey(*w, Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(links().isVisible());
        QCOMPARE(links().windowTitle(), QStringLiteral("Orvane - Links"));
        QCOMPARE(links().ButtonConnect->text(), QStringLiteral("Connect"));
        QCOMPARE(links().LabelStatus->text(), QStringLiteral("Not connected"));

        w->MenuFrancais->trigger();
        QCOMPARE(w->MenuLinks->text(), QStringLiteral("Liai&sons"));
        // The model search's hint shows whole in French too.
        QVERIFY(WindowFixture::activate(links()));
        const QLineEdit& search = *links().EditModelSearch;
        QCOMPARE(search.placeholderText(), QStringLiteral("Fabricant ou modèle"));
        QVERIFY2(search.fontMetrics().horizontalAdvance(search.placeholderText()) < search.width() - 20,
                 qPrintable(QString::number(search.width())));
        QCOMPARE(links().windowTitle(), QStringLiteral("Orvane - Liaisons"));
        QCOMPARE(links().ButtonConnect->text(), QStringLiteral("Connecter"));
        QCOMPARE(links().CheckFollow->text(), QStringLiteral("Suivre le faisceau"));
        QCOMPARE(links().LabelStatus->text(), QStringLiteral("Non connecté"));
        w->MenuEnglish->trigger();
        QCOMPARE(links().ButtonPark->text(), QStringLiteral("Park"));
    }

    // Opened in English, the window is laid out for the English texts; the
    // longer French labels must not squeeze the port field below its text.
    void thePortShowsWholeAcrossLanguageSwitches()
    {
        start(kLocalStation);
        pressKey(*w, Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(links().isVisible());
        QVERIFY(WindowFixture::activate(links()));
        QLineEdit& port = *links().EditPort;
        clickOn(port);
        QTest::keyClick(&port, Qt::Key_A, Qt::ControlModifier);
        // A daemon elsewhere on the network: the field's room is made for
        // an address of this length.
        QTest::keyClicks(&port, QStringLiteral("192.168.1.20:4533"));
        QTest::keyClick(&port, Qt::Key_End);
        const auto textRoom = [&port] {
            QStyleOptionFrame frame;
            frame.initFrom(&port);
            frame.rect = port.contentsRect();
            frame.lineWidth = port.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &port);
            const QRect contents = port.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &port)
                                       .marginsRemoved(port.textMargins());
            return contents.width() - 2 * kLineEditTextMargin;
        };
        const auto showsWhole = [&] {
            return port.fontMetrics().horizontalAdvance(port.text()) <= textRoom();
        };
        QVERIFY2(showsWhole(), qPrintable(QString::number(textRoom())));
        for (QAction* language : {w->MenuFrancais, w->MenuEnglish, w->MenuFrancais}) {
            language->trigger();
            QVERIFY(links().isVisible());
            // The layout redone for the new texts: the window holds at least
            // their minimum, and no layout request is left.
            QTRY_VERIFY(links().width() >= links().minimumSizeHint().width());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY2(showsWhole(), qPrintable(language->objectName() + u' ' + QString::number(textRoom())));
        }
    }

    void theModelListNarrowsAsTheOperatorTypes()
    {
        start(kLocalStation);
        w->MenuLinks->trigger();
        QVERIFY(WindowFixture::activate(links()));
        clickOn(*links().EditModelSearch);
        typeKeys(links(), QStringLiteral("yaesu gs-232b"));
        int shown = 0;
        for (int i = 0; i < links().ListModels->count(); ++i) {
            const QListWidgetItem* item = links().ListModels->item(i);
            if (item->isHidden())
                continue;
            ++shown;
            QVERIFY2(item->text().startsWith(QStringLiteral("Yaesu GS-232B")), qPrintable(item->text()));
        }
        QVERIFY(shown >= 1);
        QVERIFY(links().ListModels->currentItem()->text().startsWith(QStringLiteral("Yaesu GS-232B")));
        QCOMPARE(links().EditPort->text(), QStringLiteral("/dev/ttyUSB0"));

        links().EditModelSearch->clear();
        typeKeys(links(), QStringLiteral("NET rot"));
        QCOMPARE(links().ListModels->currentItem()->text(), QStringLiteral("Hamlib NET rotctl (2)"));
        QCOMPARE(links().settings().model, 2);
        QCOMPARE(links().EditPort->text(), QStringLiteral("localhost:4533"));
        QCOMPARE(links().ComboSpeed->currentText(), QString());
    }

    void aTypedLocatorTurnsTheAntennaToTheBeam()
    {
        Rotctld daemon;
        // With a model and following on, the link opens at start.
        QVERIFY(startConnected(daemon));
        // The Links window is built when first asked for, and then shows
        // the link as it stands.
        QVERIFY(!w->rotator()->linksWindowBuilt());
        QVERIFY(links().CheckFollow->isChecked());
        QVERIFY(links().ButtonTurn->isEnabled());
        QVERIFY(links().ButtonDisconnect->isEnabled());
        QCOMPARE(links().LabelStatus->text(),
                 QStringLiteral("Connected to Hamlib NET rotctl at %1").arg(daemon.address()));
        QSignalSpy targets(&link(), &RotatorLink::targetSent);
        // Lille, a little east of north from Paris.
        typeDxLocator(QStringLiteral("JO10LP"));
        QTRY_COMPARE(targets.size(), 1);
        const double beam = published();
        QVERIFY2(beam > 5 && beam < 30, qPrintable(w->Azimuth->text()));
        QCOMPARE(targets.at(0).at(0).toDouble(), beam);
        ORVANE_WAIT_VERIFY(std::fabs(daemon.azimuth().value_or(-99) - beam) < 0.5, kTurnWaitMs);
        // Typed digit by digit, the locator sent one target only.
        QTest::qWait(500);
        QCOMPARE(targets.size(), 1);

        // The antenna's needle stands where the rotator points.
        TAntennaNeedle* needle = w->rotator()->antennaNeedle();
        QTRY_VERIFY(needle->isVisible());
        QTRY_VERIFY(std::fabs(*needle->heading() - beam) < 0.5);
        QCOMPARE(links().LabelHeading->text(), QStringLiteral("Antenna: %1°").arg(beam, 0, 'f', 1));
        QCOMPARE(links().LabelTarget->text(), QStringLiteral("Target: %1°").arg(beam, 0, 'f', 1));
        const QImage dial = w->Image1->grab().toImage();
        const double scale = w->Image1->width() / 68.0;
        // Halfway along the needle, from the dial's centre towards the beam.
        const double radians = beam * M_PI / 180;
        const QPoint middle(qRound((34 + 11 * std::sin(radians)) * scale),
                            qRound((34 - 11 * std::cos(radians)) * scale));
        QCOMPARE(dial.pixelColor(middle), TAntennaNeedle::kColour);
    }

    void turnsWithinTheRotatorsRange_data()
    {
        QTest::addColumn<QStringList>("daemonArguments");
        QTest::addColumn<int>("direction");
        QTest::newRow("-180..180: 292 sent as -68") << QStringList{"-C", "min_az=-180,max_az=180"} << -1;
        QTest::newRow("overlap: the short way") << QStringList{} << -1;
        QTest::newRow("0..360: the long way round") << QStringList{"-C", "min_az=0,max_az=360"} << 1;
    }

    void turnsWithinTheRotatorsRange()
    {
        QFETCH(QStringList, daemonArguments);
        QFETCH(int, direction);
        Rotctld daemon(daemonArguments);
        QVERIFY(startConnected(daemon));
        // New York: about 292 degrees from Paris.
        typeDxLocator(QStringLiteral("FN20AA"));
        QCOMPARE(w->Azimuth->text(), QStringLiteral("292"));
        double azimuth = 0;
        QVERIFY(QTest::qWaitFor([&] {
            azimuth = daemon.azimuth().value_or(0);
            return std::fabs(azimuth) > 3;
        }, kTurnWaitMs));
        QVERIFY2(azimuth * direction > 0, qPrintable(QString::number(azimuth)));
        // The needle shows a compass heading whatever the rotator's count.
        QTRY_VERIFY(w->rotator()->antennaNeedle()->heading().has_value());
        const double heading = *w->rotator()->antennaNeedle()->heading();
        QVERIFY(heading >= 0 && heading < 360);
    }

    void aHeadingOutOfRangeIsRefusedWithAClearStatus()
    {
        Rotctld daemon({"-C", "min_az=0,max_az=180"});
        QVERIFY(startConnected(daemon));
        typeDxLocator(QStringLiteral("FN20AA"));
        QTRY_COMPARE(links().LabelStatus->text(),
                     QStringLiteral("292° is outside 0°–180°, the range of Hamlib NET rotctl: not sent"));
        // The main window says so too, by the compass.
        QVERIFY(mark().isVisible());
        QCOMPARE(mark().toolTip(),
                 QStringLiteral("Rotator: 292° is outside 0°–180°, the range of Hamlib NET rotctl: not sent"));
        w->MenuFrancais->trigger();
        QCOMPARE(links().LabelStatus->text(),
                 QStringLiteral("292° est hors de 0°–180°, la plage de Hamlib NET rotctl : non envoyé"));
        QCOMPARE(mark().toolTip(),
                 QStringLiteral("Rotateur : 292° est hors de 0°–180°, la plage de Hamlib NET rotctl : non envoyé"));
        QCOMPARE(daemon.azimuth(), std::optional(0.0));
    }

    void settleDeadBandAndEnter()
    {
        Rotctld daemon;
        QVERIFY(startConnected(daemon, "0.800"));
        QSignalSpy targets(&link(), &RotatorLink::targetSent);

        // "1", "12", "123": one target, the last, after the settle time.
        // Timers never fire early (a coarse one by at most 5 %), whatever
        // the load, so the first target's time after the last key is a
        // bound that holds; a late one only waits longer.
        constexpr qint64 kSettleMs = 800;
        QElapsedTimer beforeLastKey;
        qint64 firstTargetAfterMs = -1;
        QObject listener;   // the connection ends with this test's locals
        connect(&link(), &RotatorLink::targetSent, &listener, [&] {
            if (firstTargetAfterMs < 0)
                firstTargetAfterMs = beforeLastKey.elapsed();
        });
        typeAzimuth(QStringLiteral("12"));
        beforeLastKey.start();
        typeKeys(*w, QStringLiteral("3"));
        QCOMPARE(w->Azimuth->text(), QStringLiteral("123"));
        QTRY_COMPARE(targets.size(), 1);
        QCOMPARE(targets.at(0).at(0).toDouble(), 123.0);
        QVERIFY2(firstTargetAfterMs >= kSettleMs * 95 / 100, qPrintable(QString::number(firstTargetAfterMs)));

        // Within the dead band of the last target: not sent.
        typeAzimuth(QStringLiteral("125"));
        QTest::qWait(1500);
        QCOMPARE(targets.size(), 1);

        // The longest settle time; Enter in the azimuth field sends at
        // once, long before it.
        links().SpinSettle->setValue(links().SpinSettle->maximum());
        typeAzimuth(QStringLiteral("40"));
        pressKey(*w, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(targets.size(), 2, 8000);
        QCOMPARE(targets.at(1).at(0).toDouble(), 40.0);
        QTest::qWait(200);
        QCOMPARE(targets.size(), 2);
    }

    void aClickOnTheMapSendsAtOnce()
    {
        Rotctld daemon;
        // The longest settle time: the click's beam goes long before it.
        QVERIFY(startConnected(daemon, "10.000"));
        QSignalSpy targets(&link(), &RotatorLink::targetSent);
        pressKey(*w, Qt::Key_M, Qt::ControlModifier);
        map::MapWindow* map = w->map()->window();
        QVERIFY(map != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(map));
        // Moscow, about 59 degrees from Paris.
        const QPoint moscow = map->Canvas->positionOf({55.75, 37.62}).toPoint();
        QTest::mouseClick(map->Canvas, Qt::LeftButton, {}, moscow);
        const double beam = published();
        QVERIFY2(beam > 50 && beam < 70, qPrintable(w->Azimuth->text()));
        QTRY_COMPARE_WITH_TIMEOUT(targets.size(), 1, 8000);
        QCOMPARE(targets.at(0).at(0).toDouble(), beam);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 1, kTurnWaitMs);
    }

    void aPickOrASearchWaitsForTheSettleTime()
    {
        Rotctld daemon;
        QVERIFY(startConnected(daemon, "0.800"));
        QSignalSpy targets(&link(), &RotatorLink::targetSent);

        // A prefix searched for key by key: "V", "VK", "VK9" each find
        // another row, and only the last is sent, once it has settled.
        w->EditDXCC->setFocus();
        w->EditDXCC->selectAll();
        pressKey(*w, Qt::Key_Delete);
        typeKeys(*w, QStringLiteral("VK9"));
        QTRY_COMPARE(targets.size(), 1);
        QCOMPARE(targets.last().at(0).toDouble(), published());
        QTest::qWait(1500);
        QCOMPARE(targets.size(), 1);

        // Rows passed with the Down key: the one the operator stops on goes.
        w->ComboBoxListDX->setFocus();
        for (int i = 0; i < 3; ++i)
            pressKey(*w, Qt::Key_Down);
        QTRY_COMPARE(targets.size(), 2);
        QCOMPARE(targets.last().at(0).toDouble(), published());
        QTest::qWait(1500);
        QCOMPARE(targets.size(), 2);
    }

    void aRefusedHeadingDoesNotHideAReachableOne()
    {
        Rotctld daemon({"-C", "min_az=0,max_az=270"});
        QVERIFY(startConnected(daemon));
        QSignalSpy targets(&link(), &RotatorLink::targetSent);
        typeAzimuth(QStringLiteral("272"));
        pressKey(*w, Qt::Key_Return);
        QTRY_COMPARE(link().status().state, RotatorStatus::State::Refused);
        QVERIFY(mark().isVisible());
        // 270 lies within the dead band of 272, which was never sent.
        typeAzimuth(QStringLiteral("270"));
        pressKey(*w, Qt::Key_Return);
        QTRY_COMPARE(targets.size(), 1);
        QCOMPARE(targets.at(0).at(0).toDouble(), 270.0);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 3, kTurnWaitMs);
        QTRY_VERIFY(!mark().isVisible());
    }

    void theOverlapIsShownInTheLinksWindowAndOnTheNeedle()
    {
        // The dummy counts -180..450: its 0 is in the overlap, and 350 is
        // reached the short way, as -10.
        Rotctld daemon;
        QVERIFY(startConnected(daemon));
        QTRY_COMPARE(links().LabelOwnPosition->text(), QStringLiteral("0° of -180°–450°, in the overlap"));
        QCOMPARE(links().RangeBar->range(), std::optional(std::pair(-180.0, 450.0)));
        typeAzimuth(QStringLiteral("350"));
        pressKey(*w, Qt::Key_Return);
        // Hamlib's dummy counts in float steps and ends its turn a little
        // short of the target (-9.984 as often as -10), which reads -10 at
        // the window's tenths. What the window and the daemon show says
        // where a turn that never ends stopped.
        const bool reached = QTest::qWaitFor(
            [&] { return links().LabelOwnPosition->text() == QStringLiteral("-10° of -180°–450°, in the overlap"); },
            kTurnWaitMs);
        QVERIFY2(reached, qPrintable(QStringLiteral("beam %1, bar %2, daemon %3, status \"%4\"").arg(
                              w->Azimuth->text(), QString::number(links().RangeBar->position().value_or(-999)),
                              QString::number(daemon.azimuth().value_or(-999)), links().LabelStatus->text())));
        QCOMPARE(w->rotator()->antennaNeedle()->toolTip(),
                 QStringLiteral("Antenna: 350° (-10° of -180°–450°, in the overlap)"));
        w->MenuFrancais->trigger();
        QCOMPARE(links().LabelOwnPosition->text(), QStringLiteral("-10° sur -180°–450°, dans le recouvrement"));
        QCOMPARE(w->rotator()->antennaNeedle()->toolTip(),
                 QStringLiteral("Antenne : 350° (-10° sur -180°–450°, dans le recouvrement)"));
        // The mark of the rotator's position lies left of the bar's middle.
        QVERIFY(links().RangeBar->xOf(-10) < links().RangeBar->xOf(135));
        // As drawn: the overlap is -180..90 and 180..450, the mark at -10.
        w->MenuLinks->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&links()));
        RotatorRangeBar& bar = *links().RangeBar;
        const QImage drawn = bar.grab().toImage();
        const auto colourAt = [&](double azimuth) {
            return drawn.pixelColor(qRound(bar.xOf(azimuth) * drawn.devicePixelRatio()), drawn.height() / 2);
        };
        QCOMPARE(colourAt(-100), RotatorRangeBar::kOverlapColour);
        QCOMPARE(colourAt(400), RotatorRangeBar::kOverlapColour);
        QVERIFY(colourAt(135) != RotatorRangeBar::kOverlapColour);
        QCOMPARE(colourAt(-10), RotatorRangeBar::kPositionColour);
    }

    void turningByHandWhileTheButtonIsHeld()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        start(kLocalStation + rotatorLines(daemon.address(), "0.300", "N"));
        w->MenuLinks->trigger();
        QVERIFY(waitConnected());
        QTRY_VERIFY(links().ButtonClockwise->isEnabled());
        QVERIFY(WindowFixture::activate(links()));
        QTest::mousePress(links().ButtonClockwise, Qt::LeftButton);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 3, kTurnWaitMs);
        QTest::mouseRelease(links().ButtonClockwise, Qt::LeftButton);
        QVERIFY(daemon.azimuthOnceStill(kStillMs, kTurnWaitMs));
    }

    void anImpossibleReadingHidesTheNeedleAndSaysWhy()
    {
        FakeRotctld daemon(0, 360);
        daemon.answer("p", "10.000000\n0.000000\n");
        start(kLocalStation + rotatorLines(daemon.address()));
        QVERIFY(waitConnected());
        QTRY_VERIFY(w->rotator()->antennaNeedle()->isVisible());
        daemon.answer("p", "nan\nnan\n");
        QTRY_VERIFY(!w->rotator()->antennaNeedle()->isVisible());
        QCOMPARE(links().LabelHeading->text(), QStringLiteral("Antenna: -"));
        QVERIFY(mark().isVisible());
        QCOMPARE(links().LabelStatus->text(),
                 QStringLiteral("Hamlib NET rotctl gives no usable position (it reads nan nan): antenna heading unknown"));
    }

    // The status line holds the address as the settings file wrote it: the
    // compass's hint shows it as written, as the Links window does.
    void markupInTheStatusShownAsWritten()
    {
        const QString address = QStringLiteral("<b>nowhere</b>:4533");
        start(kLocalStation + rotatorLines(address));
        QTRY_COMPARE(link().status().state, RotatorStatus::State::Unreachable);
        QVERIFY(mark().isVisible());
        const QString expected = QStringLiteral("Rotator: rotctld not reachable at <b>nowhere</b>:4533, trying again in ");
        QVERIFY2(orvane::test::ShownToolTip(mark()).startsWith(expected), qPrintable(mark().toolTip()));
        QVERIFY(links().LabelStatus->text().startsWith(QStringLiteral("rotctld not reachable at <b>nowhere</b>:4533")));
    }

    void theCommandsWaitForAConnectedRotator()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        daemon.kill();   // its port, with nobody on it
        start(kLocalStation + rotatorLines(daemon.address()));
        QTRY_COMPARE(link().status().state, RotatorStatus::State::Unreachable);
        for (const QPushButton* command : {links().ButtonTurn, links().ButtonStop, links().ButtonPark,
                                           links().ButtonClockwise, links().ButtonCounterClockwise})
            QVERIFY(!command->isEnabled());
        QVERIFY(links().ButtonDisconnect->isEnabled());
        QVERIFY(mark().isVisible());
        QVERIFY(daemon.start());
        QVERIFY(QTest::qWaitFor([this] { return link().isConnected(); }, (RotatorLink::kRetrySeconds + 5) * 1000));
        QVERIFY(links().ButtonTurn->isEnabled());
        QTRY_VERIFY(!mark().isVisible());
    }

    void anUnknownStoredModelIsNamed_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::newRow("a number Hamlib does not know") << QByteArray("99999");
        QTest::newRow("not a number") << QByteArray("abc");
    }

    void anUnknownStoredModelIsNamed()
    {
        QFETCH(QByteArray, model);
        start(kLocalStation + "ROTATOR_MODEL=" + model + "\r\nROTATOR_FOLLOW=Y\r\n");
        QCOMPARE(links().LabelStatus->text(),
                 QStringLiteral("Rotator model %1 is unknown to Hamlib: choose one in the list").arg(QString::fromLatin1(model)));
        QVERIFY(mark().isVisible());
        QVERIFY(!link().isOpen());
        w->close();
        QFile file(f->paths.ConfigPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("ROTATOR_MODEL=" + model + "\r\n"));
    }

    void turnStopAndPark()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        start(kLocalStation + rotatorLines(daemon.address()));
        w->MenuLinks->trigger();
        QVERIFY(waitConnected());
        // Not following: the beam stays where the antenna is not.
        clickOn(*links().CheckFollow);
        QVERIFY(!links().CheckFollow->isChecked());
        QVERIFY(WindowFixture::activate(*w));
        typeAzimuth(QStringLiteral("90"));
        QTest::qWait(800);
        QCOMPARE(daemon.azimuth(), std::optional(0.0));

        QVERIFY(WindowFixture::activate(links()));
        clickOn(*links().ButtonTurn);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 3, kTurnWaitMs);
        QTRY_COMPARE(links().LabelStatus->text(), QStringLiteral("Hamlib NET rotctl is turning"));
        clickOn(*links().ButtonStop);
        const std::optional<double> stopped = daemon.azimuthOnceStill(kStillMs, kTurnWaitMs);
        QVERIFY(stopped);
        QVERIFY2(*stopped < 80, qPrintable(QString::number(*stopped)));
        // A second Turn to the same beam goes, although it was sent before.
        clickOn(*links().ButtonTurn);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > *stopped + 2, kTurnWaitMs);
        // The dummy's park position is 0: it turns back.
        clickOn(*links().ButtonPark);
        const double parking = daemon.azimuth().value_or(0);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(99) < parking - 2, kTurnWaitMs);
    }

    void aDaemonKilledAndRestartedWhileFollowing()
    {
        Rotctld daemon;
        QVERIFY(startConnected(daemon));
        typeDxLocator(QStringLiteral("JO10LP"));
        const double beam = published();
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 3, kTurnWaitMs);

        daemon.kill();
        // The number and its unit never part at a line's end.
        const QString unreachable =
            QStringLiteral("rotctld not reachable at %1, trying again in 5\u00a0s").arg(daemon.address());
        QTRY_COMPARE_WITH_TIMEOUT(links().LabelStatus->text(), unreachable, 10000);
        QTRY_VERIFY(!w->rotator()->antennaNeedle()->isVisible());

        // Back, at 0 again: following resumes by itself and the antenna goes
        // back to the beam.
        QVERIFY(daemon.start());
        QVERIFY(QTest::qWaitFor([this] { return link().isConnected(); }, (RotatorLink::kRetrySeconds + 5) * 1000));
        ORVANE_WAIT_VERIFY(std::fabs(daemon.azimuth().value_or(-99) - beam) < 0.5, kTurnWaitMs);
        QTRY_VERIFY(w->rotator()->antennaNeedle()->isVisible());
    }

    void aPeerThatNeverAnswersCostsTheWindowNothing()
    {
        SilentPeer peer;
        start(kLocalStation + rotatorLines(peer.address()));
        // The window's clock keeps ticking and the operator keeps typing.
        const QString before = w->EditTime->text();
        typeDxLocator(QStringLiteral("JO10LP"));
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JO10LP"));
        QTRY_VERIFY_WITH_TIMEOUT(w->EditTime->text() != before, 5000);
        QVERIFY(!link().isConnected());
        QVERIFY(!w->rotator()->antennaNeedle()->isVisible());
        // Disconnect does not wait for the daemon that never answers.
        w->MenuLinks->trigger();
        QVERIFY(WindowFixture::activate(links()));
        // Disconnected as the click returns.
        clickOn(*links().ButtonDisconnect);
        QCOMPARE(links().LabelStatus->text(), QStringLiteral("Not connected"));
        QVERIFY(links().ButtonConnect->isEnabled());
    }

    void quittingLeavesTheRotatorTurning()
    {
        Rotctld daemon;
        QVERIFY(startConnected(daemon));
        typeDxLocator(QStringLiteral("FN20AA"));
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) < -2, kTurnWaitMs);
        w->close();
        f->destroyWindows();
        const double atQuit = daemon.azimuth().value_or(0);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) < atQuit - 1, kTurnWaitMs);
    }

    void settingsAreStoredOnceAModelIsChosen()
    {
        start(kLocalStation);
        w->close();
        QFile file(f->paths.ConfigPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("ROTATOR"));

        start(kLocalStation);
        w->MenuLinks->trigger();
        QVERIFY(WindowFixture::activate(links()));
        clickOn(*links().EditModelSearch);
        typeKeys(links(), QStringLiteral("NET rot"));
        links().EditPort->setText(QStringLiteral("127.0.0.1:1"));
        links().SpinSettle->setValue(1.25);
        clickOn(*links().ButtonConnect);
        clickOn(*links().ButtonDisconnect);
        w->close();
        QFile savedFile(f->paths.ConfigPath);
        QVERIFY(savedFile.open(QIODevice::ReadOnly));
        const QByteArray saved = savedFile.readAll();
        QVERIFY2(saved.endsWith("UNIT=KM\r\nROTATOR_MODEL=2\r\nROTATOR_PORT=127.0.0.1:1\r\nROTATOR_SPEED=\r\n"
                                "ROTATOR_FOLLOW=N\r\nROTATOR_SETTLE=1.250\r\nROTATOR_DEADBAND=2.0\r\n"),
                 saved.constData());
    }

    void storedSettingsComeBackInTheFilesNumberForm()
    {
        createWindows([](WindowFixture& fixture) {
            fixture.platform.separator = u',';
            fixture.writeSettings("[ORVANE]\r\nROTATOR_MODEL=601\r\nROTATOR_PORT=/dev/ttyS3\r\nROTATOR_SPEED=4800\r\n"
                                  "ROTATOR_FOLLOW=N\r\nROTATOR_SETTLE=0,250\r\nROTATOR_DEADBAND=3,5\r\n");
        });
        QCOMPARE(links().settings().model, 601);
        QCOMPARE(links().settings().port, QStringLiteral("/dev/ttyS3"));
        QCOMPARE(links().settings().speed, 4800);
        QVERIFY(!links().CheckFollow->isChecked());
        QCOMPARE(links().SpinSettle->value(), 0.25);
        QCOMPARE(links().SpinDeadBand->value(), 3.5);
        // Following off: the link opens all the same, so that the needle
        // shows where the antenna points.
        QVERIFY(link().isOpen());
        QCOMPARE(link().status().port, QStringLiteral("/dev/ttyS3"));
        w->close();
        QFile file(f->paths.ConfigPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith("ROTATOR_SETTLE=0,250\r\nROTATOR_DEADBAND=3,5\r\n"));
    }

    void theOperatorsAzimuthLimits()
    {
        Rotctld daemon;   // the dummy says -180..450
        QVERIFY(daemon.start());
        start(kLocalStation + rotatorLines(daemon.address()) + "ROTATOR_MIN_AZ=0\r\nROTATOR_MAX_AZ=270\r\n");
        QCOMPARE(links().SpinMinAzimuth->value(), 0);
        QCOMPARE(links().SpinMaxAzimuth->value(), 270);
        QVERIFY(waitConnected());
        QTRY_COMPARE(links().RangeBar->range(), std::optional(std::pair(0.0, 270.0)));
        typeAzimuth(QStringLiteral("292"));
        pressKey(*w, Qt::Key_Return);
        QTRY_COMPARE(links().LabelStatus->text(),
                     QStringLiteral("292° is outside 0°–270°, the range of Hamlib NET rotctl: not sent"));
        // Back to Hamlib's: the line stays, empty.
        links().SpinMaxAzimuth->setValue(links().SpinMaxAzimuth->minimum());
        QCOMPARE(links().SpinMaxAzimuth->text(), QStringLiteral("from Hamlib"));
        w->close();
        QFile file(f->paths.ConfigPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY2(saved.endsWith("ROTATOR_MIN_AZ=0\r\nROTATOR_MAX_AZ=\r\n"), saved.constData());
    }
};

QTEST_MAIN(RotatorWindow)
#include "test_rotator_window.moc"
