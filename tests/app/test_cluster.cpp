// The main window with the DX cluster: a small node in the test logs the
// link in and sends a spot; the spot's row shows its country and beam, and
// Enter on it sets the DX as the operator's typing would. The local station
// is JN18DU (48.854 N, 2.292 E); the Canary Islands' position comes from
// Debian's cty.dat and the azimuth from the spherical initial-bearing
// formula, worked out apart from the program.

#include "app/ClusterHookup.h"
#include "app/MapLink.h"
#include "map/MapCanvas.h"
#include "app/OperatingProgramHookup.h"
#include "controls/BitBtn.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

const char* const kDebianCountryFile = "/usr/share/hamradio-files/cty.dat";
constexpr int kWaitMs = 10'000;

}  // namespace

class ClusterWindowInProgram : public WindowTestCase {
    Q_OBJECT

    QTcpServer node_;
    std::unique_ptr<QTcpSocket> client_;
    std::unique_ptr<OperatingProgramHookup> program_;
    std::unique_ptr<ClusterHookup> cluster_;
    // The node takes the connection and never says a word.
    bool silent_ = false;
    int connections_ = 0;

    // `holdCountries`: the country file's reading, started as the link
    // comes on, is held until the test lets it go.
    void startWith(const QByteArray& lines, bool holdCountries = false)
    {
        createWindows([&](WindowFixture& fixture) {
            fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nCTY_PATH=" + QByteArray(kDebianCountryFile)
                                  + "\r\n" + lines);
        });
        program_ = std::make_unique<OperatingProgramHookup>(*w, f->platform);
        cluster_ = std::make_unique<ClusterHookup>(*w, f->platform, program_->program());
        // Before the event loop runs, so before the reading can end.
        cluster_->countryReader().holdReadings(holdCountries);
        QVERIFY(f->start());
    }
    QString degrees(const QString& pointText) const { return QString(pointText).replace(u'.', f->platform.separator); }

private slots:
    void init()
    {
        QVERIFY(node_.listen(QHostAddress::LocalHost));
        connect(&node_, &QTcpServer::newConnection, this, [this] {
            client_.reset(node_.nextPendingConnection());
            client_->setParent(nullptr);
            ++connections_;
            if (!silent_)
                client_->write("login: ");
        });
    }
    void cleanup()
    {
        cluster_.reset();
        program_.reset();
        client_.reset();
        node_.close();
        node_.disconnect(this);
        silent_ = false;
        connections_ = 0;
        w = nullptr;
        f.reset();
    }
    void spotAimsTheBeam();
    void offWithoutSettings();
    void silentNodeLeavesTheWindowResponsive();
    void spotsWaitForTheCountryFile();
    void spotsOnTheMap();
    void fieldsLeftUnchangedKeepTheConnection();
};

void ClusterWindowInProgram::spotAimsTheBeam()
{
    startWith("CLUSTER_ADDRESS=127.0.0.1:" + QByteArray::number(node_.serverPort())
              + "\r\nCLUSTER_CALL=F4XYZ\r\nCLUSTER_LINK=Y\r\n");
    QVERIFY(QTest::qWaitFor([&] { return client_ && client_->bytesAvailable() >= 7; }, kWaitMs));
    QCOMPARE(client_->readAll(), "F4XYZ\r\n"_ba);
    client_->write("DX de OH2BH:  14025.0  EA8/DL1ABC  CW 599  1234Z\r\n");

    ClusterWindow& window = cluster_->window();
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    QTRY_COMPARE_WITH_TIMEOUT(window.spotCount(), 1, kWaitMs);
    QTreeWidgetItem* row = spots->topLevelItem(0);
    QCOMPARE(row->text(0), u"1234Z"_s);
    QCOMPARE(row->text(2), u"20m"_s);
    QCOMPARE(row->text(3), u"CW"_s);
    QCOMPARE(row->text(4), u"EA8/DL1ABC"_s);
    QCOMPARE(row->text(5), u"Canary Islands"_s);
    QCOMPARE(row->text(6), u"221"_s);
    QCOMPARE(row->text(7), u"2757"_s);

    // The menu item shows the window; Enter on the spot aims there, as the
    // operator's own choice (a rotator turns at once).
    QSignalSpy chosen(w, &TForm1::dxChosen);
    auto* item = w->findChild<QAction*>(u"MenuCluster"_s);
    QVERIFY(item);
    item->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    spots->setFocus();
    spots->setCurrentItem(row);
    QTest::keyClick(spots, Qt::Key_Return);
    QCOMPARE(w->EditDXLattitude->text(), degrees(u"28.320"_s));
    QCOMPARE(w->EditDXLongitude->text(), degrees(u"15.850"_s));
    QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + degrees(u"220.8"_s));
    QCOMPARE(chosen.size(), 1);

    // The main window's long path turns the spots' columns with its beam:
    // 40.8 degrees, 40003.2 - 2757.4 km.
    test::clickOn(*w->BitBtnLP);
    QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + degrees(u"40.8"_s));
    QCOMPARE(row->text(6), u"41"_s);
    QCOMPARE(row->text(7), u"37246"_s);
    test::clickOn(*w->BitBtnLP);
    QCOMPARE(row->text(6), u"221"_s);
}

// Without the cluster's lines the link is off, and the settings stay
// without them.
void ClusterWindowInProgram::offWithoutSettings()
{
    startWith({});
    QVERIFY(!cluster_->window().linkOn());
    QVERIFY(!w->extensions().value(settingsfile::kClusterLinkKey));
}

// A node that takes the connection and says nothing: the window says so,
// and a keystroke in the main window still turns the beam at once.
void ClusterWindowInProgram::silentNodeLeavesTheWindowResponsive()
{
    silent_ = true;
    const QString address = u"127.0.0.1:"_s + QString::number(node_.serverPort());
    startWith("CLUSTER_ADDRESS=" + address.toLatin1() + "\r\nCLUSTER_CALL=F4XYZ\r\nCLUSTER_LINK=Y\r\n");
    auto* status = cluster_->window().findChild<QLabel*>(u"ClusterStatus"_s);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                              u"Connected to %1, waiting for the node to ask for the call."_s.arg(address), kWaitMs);

    // Paris to Boston: 291.8 degrees by the spherical initial bearing.
    test::clickOn(*w->EditDXLocator);
    test::typeKeys(*w, u"fn42li"_s);
    QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + degrees(u"291.8"_s));

    // The status follows the language switch.
    w->MenuFrancais->trigger();
    QCOMPARE(status->text(), u"Connecté à %1, en attente de la demande d'indicatif."_s.arg(address));
    QCOMPARE(client_->bytesAvailable(), 0);
}

// Spots that come while the country file is still being read wait for it,
// then are listed with their countries, in the order they came.
void ClusterWindowInProgram::spotsWaitForTheCountryFile()
{
    startWith("CLUSTER_ADDRESS=127.0.0.1:" + QByteArray::number(node_.serverPort())
                  + "\r\nCLUSTER_CALL=F4XYZ\r\nCLUSTER_LINK=Y\r\n",
              true);
    QVERIFY(QTest::qWaitFor([&] { return client_ && client_->bytesAvailable() >= 7; }, kWaitMs));
    client_->write("DX de OH2BH:  14025.0  EA8/DL1ABC  CW 599  1234Z\r\n"
                   "DX de OH2BH:  7074.0  JA1ABC  FT8  1235Z\r\n"
                   "after the spots\r\n");
    ClusterWindow& window = cluster_->window();
    auto* console = window.findChild<QPlainTextEdit*>(u"ClusterConsole"_s);
    // The line after the spots is shown: the spots have come.
    QTRY_VERIFY_WITH_TIMEOUT(console->toPlainText().contains(u"after the spots"_s), kWaitMs);
    QVERIFY(cluster_->countryReader().isReading());
    QCOMPARE(window.spotCount(), 0);

    cluster_->countryReader().holdReadings(false);
    QTRY_COMPARE_WITH_TIMEOUT(window.spotCount(), 2, kWaitMs);
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    QCOMPARE(spots->topLevelItem(0)->text(4), u"JA1ABC"_s);
    QCOMPARE(spots->topLevelItem(0)->text(5), u"Japan"_s);
    QCOMPARE(spots->topLevelItem(1)->text(4), u"EA8/DL1ABC"_s);
    QCOMPARE(spots->topLevelItem(1)->text(5), u"Canary Islands"_s);
}

// The spots the window shows go to the map once the operator asks for
// them, at the countries' positions (Debian's cty.dat), and follow the
// filters; the choice is kept in the settings.
void ClusterWindowInProgram::spotsOnTheMap()
{
    startWith("CLUSTER_ADDRESS=127.0.0.1:" + QByteArray::number(node_.serverPort())
              + "\r\nCLUSTER_CALL=F4XYZ\r\nCLUSTER_LINK=Y\r\n");
    QVERIFY(QTest::qWaitFor([&] { return client_ && client_->bytesAvailable() >= 7; }, kWaitMs));
    client_->write("DX de OH2BH:  14025.0  EA8/DL1ABC  CW 599  1234Z\r\n"
                   "DX de OH2BH:  7074.0  JA1ABC  FT8  1235Z\r\n");
    ClusterWindow& window = cluster_->window();
    QTRY_COMPARE_WITH_TIMEOUT(window.spotCount(), 2, kWaitMs);

    w->MenuMap->trigger();
    auto* canvas = w->map()->window()->findChild<map::MapCanvas*>();
    QVERIFY(canvas);
    QVERIFY(canvas->scene().spots.empty());

    w->findChild<QAction*>(u"MenuCluster"_s)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* onMap = window.findChild<QCheckBox*>(u"ClusterOnMap"_s);
    QTest::mouseClick(onMap, Qt::LeftButton, {}, QPoint(8, onMap->height() / 2));
    QVERIFY(onMap->isChecked());
    QCOMPARE(w->extensions().flag(settingsfile::kClusterMapKey), std::optional<bool>(true));
    const std::vector<map::SpotMark> both{{{36.4, 138.38}, u"JA1ABC"_s}, {{28.32, -15.85}, u"EA8/DL1ABC"_s}};
    QCOMPARE(canvas->scene().spots, both);

    // The band filter leaves the 20 m spot alone on the map.
    auto* band = window.findChild<QComboBox*>(u"ClusterBandFilter"_s);
    QTest::keyClick(band, Qt::Key_Home);
    while (band->currentText() != u"20m"_s)
        QTest::keyClick(band, Qt::Key_Down);
    const std::vector<map::SpotMark> canary{both[1]};
    QTRY_COMPARE_WITH_TIMEOUT(canvas->scene().spots, canary, kWaitMs);

    QTest::mouseClick(onMap, Qt::LeftButton, {}, QPoint(8, onMap->height() / 2));
    QVERIFY(canvas->scene().spots.empty());
    QCOMPARE(w->extensions().flag(settingsfile::kClusterMapKey), std::optional<bool>(false));
}

// Leaving the node's or the call's field as it was does not reconnect.
void ClusterWindowInProgram::fieldsLeftUnchangedKeepTheConnection()
{
    startWith("CLUSTER_ADDRESS=127.0.0.1:" + QByteArray::number(node_.serverPort())
              + "\r\nCLUSTER_CALL=F4XYZ\r\nCLUSTER_LINK=Y\r\n");
    QVERIFY(QTest::qWaitFor([&] { return client_ && client_->bytesAvailable() >= 7; }, kWaitMs));
    QCOMPARE(client_->readAll(), "F4XYZ\r\n"_ba);
    ClusterWindow& window = cluster_->window();
    w->findChild<QAction*>(u"MenuCluster"_s)->trigger();
    QVERIFY(test::WindowFixture::activate(window));
    auto* address = window.findChild<QLineEdit*>(u"ClusterAddress"_s);
    test::clickOn(*address);
    QVERIFY(address->hasFocus());
    test::pressKey(window, Qt::Key_Tab);   // into the call's field
    test::pressKey(window, Qt::Key_Tab);   // and out of it
    QVERIFY(!address->hasFocus());

    client_->write("DX de OH2BH:  14025.0  JA1ABC  CW 599  1234Z\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(window.spotCount(), 1, kWaitMs);
    QCOMPARE(connections_, 1);
}

QTEST_MAIN(ClusterWindowInProgram)
#include "test_cluster.moc"
