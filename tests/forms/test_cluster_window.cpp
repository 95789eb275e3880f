// The DX cluster window driven with real keys and clicks: spots newest at
// the top and bounded, aiming by locator or by position, its texts.

#include "forms/ClusterWindow.h"
#include "support/FakePlatform.h"
#include "support/ShownText.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::FakePlatform;

namespace {

ClusterRow Row(const QString& call, const QString& locator = {})
{
    ClusterRow row;
    row.time = u"1234Z"_s;
    row.kHz = 14025.0;
    row.band = u"20m"_s;
    row.call = call;
    row.locator = locator;
    return row;
}

}  // namespace

class ClusterWindowTest : public QObject {
    Q_OBJECT

private slots:
    void newestAtTopAndBounded();
    void enterAimsByLocator();
    void doubleClickAimsByPosition();
    void texts();
    void bandAndModeFilters();
    void longPathColumns();
};

void ClusterWindowTest::newestAtTopAndBounded()
{
    FakePlatform platform;
    ClusterWindow window(platform);
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    QVERIFY(spots);
    for (int n = 0; n < ClusterWindow::kMaxSpots + 10; ++n)
        window.addSpot(Row(u"JA"_s + QString::number(n) + u"ABC"_s));
    QCOMPARE(window.spotCount(), ClusterWindow::kMaxSpots);
    QCOMPARE(spots->topLevelItem(0)->text(4), u"JA509ABC"_s);
    // The ten oldest went.
    QCOMPARE(spots->topLevelItem(ClusterWindow::kMaxSpots - 1)->text(4), u"JA10ABC"_s);
    QCOMPARE(spots->topLevelItem(0)->text(1), u"14025.0"_s);
}

void ClusterWindowTest::enterAimsByLocator()
{
    FakePlatform platform;
    ClusterWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.addSpot(Row(u"K1JT"_s, u"FN20"_s));
    window.addSpot(Row(u"JA1ABC"_s));
    QSignalSpy locators(&window, &ClusterWindow::locatorChosen);
    QSignalSpy positions(&window, &ClusterWindow::positionChosen);
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    spots->setFocus();
    spots->setCurrentItem(spots->topLevelItem(0));
    // Without a locator or a country the spot aims nowhere.
    QTest::keyClick(spots, Qt::Key_Return);
    QCOMPARE(locators.size() + positions.size(), 0);
    QTest::keyClick(spots, Qt::Key_Down);
    QTest::keyClick(spots, Qt::Key_Return);
    QCOMPARE(locators.size(), 1);
    QCOMPARE(locators[0][0].toString(), u"FN20"_s);
}

void ClusterWindowTest::doubleClickAimsByPosition()
{
    FakePlatform platform;
    ClusterWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ClusterRow row = Row(u"JA1ABC"_s);
    row.country = u"Japan"_s;
    row.latitude = 36.4;
    row.longitude = 138.38;
    window.addSpot(row);
    QSignalSpy positions(&window, &ClusterWindow::positionChosen);
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    const QRect cell = spots->visualItemRect(spots->topLevelItem(0));
    // A double-click is a press, a release, then the second press.
    QTest::mouseClick(spots->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(spots->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_COMPARE(positions.size(), 1);
    QCOMPARE(positions[0][0].toDouble(), 36.4);
    QCOMPARE(positions[0][1].toDouble(), 138.38);
}

void ClusterWindowTest::texts()
{
    FakePlatform platform;
    ClusterWindow window(platform);
    QCOMPARE(window.windowTitle(), u"Orvane - DX cluster"_s);
    window.applyLanguage(u"F"_s);
    QCOMPARE(window.windowTitle(), u"Orvane - Cluster DX"_s);
    auto* status = window.findChild<QLabel*>(u"ClusterStatus"_s);
    QCOMPARE(status->textFormat(), Qt::PlainText);
    // The node's words as they came, markup and all.
    const QString said = u"<font color=red size=7>ROTATOR OK - CLICK</font>"_s;
    window.setStatus(said);
    QCOMPARE(orvane::test::ShownText(*status), said);
}

namespace {

ClusterRow Spot(const QString& call, double kHz, const QString& band, const QString& mode,
                links::cluster::ModeGroup group)
{
    ClusterRow row = Row(call);
    row.kHz = kHz;
    row.band = band;
    row.mode = mode;
    row.modeGroup = group;
    return row;
}

// The calls of the rows shown, top down.
QStringList Shown(QTreeWidget& spots)
{
    QStringList calls;
    for (int row = 0; row < spots.topLevelItemCount(); ++row) {
        if (!spots.topLevelItem(row)->isHidden())
            calls.append(spots.topLevelItem(row)->text(4));
    }
    return calls;
}

// Steps a closed filter box down to `text` with the arrow key, as an
// operator does without opening it.
void Choose(QComboBox& filter, const QString& text)
{
    QTest::keyClick(&filter, Qt::Key_Home);
    while (filter.currentText() != text && filter.currentIndex() < filter.count() - 1)
        QTest::keyClick(&filter, Qt::Key_Down);
}

}  // namespace

// The filters hide the rows of other bands and modes, those listed and
// those to come; "All" shows them again; the list stays bounded whatever
// is hidden.
void ClusterWindowTest::bandAndModeFilters()
{
    using links::cluster::ModeGroup;
    FakePlatform platform;
    ClusterWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    auto* band = window.findChild<QComboBox*>(u"ClusterBandFilter"_s);
    auto* mode = window.findChild<QComboBox*>(u"ClusterModeFilter"_s);
    QVERIFY(band && mode);
    window.addSpot(Spot(u"JA1ABC"_s, 14025.0, u"20m"_s, u"CW"_s, ModeGroup::Cw));
    window.addSpot(Spot(u"K1JT"_s, 7074.0, u"40m"_s, u"FT8"_s, ModeGroup::Digital));
    window.addSpot(Spot(u"DL1ABC"_s, 14200.0, u"20m"_s, u"SSB"_s, ModeGroup::Phone));
    window.addSpot(Spot(u"F6XYZ"_s, 432200.0, u"70cm"_s, QString(), ModeGroup::Unknown));
    QCOMPARE(band->currentText(), u"All bands"_s);
    QCOMPARE(mode->currentText(), u"All modes"_s);
    QCOMPARE(spots->topLevelItem(0)->text(3), QString());
    QCOMPARE(spots->topLevelItem(1)->text(3), u"SSB"_s);

    Choose(*band, u"20m"_s);
    QCOMPARE(band->currentText(), u"20m"_s);
    QCOMPARE(Shown(*spots), (QStringList{u"DL1ABC"_s, u"JA1ABC"_s}));
    Choose(*mode, u"CW"_s);
    QCOMPARE(Shown(*spots), QStringList{u"JA1ABC"_s});

    // New spots meet the same filters.
    window.addSpot(Spot(u"UA9XYZ"_s, 14030.0, u"20m"_s, u"CW"_s, ModeGroup::Cw));
    window.addSpot(Spot(u"VK2XYZ"_s, 21025.0, u"15m"_s, u"CW"_s, ModeGroup::Cw));
    window.addSpot(Spot(u"W1AW"_s, 14074.5, u"20m"_s, u"FT8"_s, ModeGroup::Digital));
    QCOMPARE(Shown(*spots), (QStringList{u"UA9XYZ"_s, u"JA1ABC"_s}));

    // A mode of its own, whatever the band; an unknown mode only under all.
    Choose(*band, u"All bands"_s);
    Choose(*mode, u"Digital"_s);
    QCOMPARE(Shown(*spots), (QStringList{u"W1AW"_s, u"K1JT"_s}));
    Choose(*mode, u"All modes"_s);
    QCOMPARE(Shown(*spots).size(), 7);

    // The bound counts hidden rows too: memory stays flat under any filter.
    Choose(*band, u"6m"_s);
    for (int n = 0; n < ClusterWindow::kMaxSpots; ++n)
        window.addSpot(Row(u"JA"_s + QString::number(n) + u"ABC"_s));
    QCOMPARE(window.spotCount(), ClusterWindow::kMaxSpots);
    QVERIFY(Shown(*spots).isEmpty());

    window.applyLanguage(u"F"_s);
    QCOMPARE(band->itemText(0), u"Toutes bandes"_s);
    QCOMPARE(mode->itemText(0), u"Tous modes"_s);
    QCOMPARE(mode->itemText(2), u"Phonie"_s);
    QCOMPARE(mode->itemText(3), u"Num\u00e9rique"_s);
}

// The long path turns the azimuth by half a circle and takes the rest of
// the program's 40003.2 km circle.
void ClusterWindowTest::longPathColumns()
{
    FakePlatform platform;
    ClusterWindow window(platform);
    auto* spots = window.findChild<QTreeWidget*>(u"ClusterSpots"_s);
    ClusterRow canary = Row(u"EA8/DL1ABC"_s);
    canary.azimuth = 220.78;
    canary.distanceKm = 2757.41;
    window.addSpot(canary);
    window.addSpot(Row(u"JA1ABC"_s));   // no country: no beam either way
    QCOMPARE(spots->topLevelItem(1)->text(6), u"221"_s);
    QCOMPARE(spots->topLevelItem(1)->text(7), u"2757"_s);

    window.setLongPath(true);
    QCOMPARE(spots->headerItem()->text(6), u"Azimuth LP"_s);
    QCOMPARE(spots->headerItem()->text(7), u"Distance LP"_s);
    QCOMPARE(spots->topLevelItem(1)->text(6), u"41"_s);
    QCOMPARE(spots->topLevelItem(1)->text(7), u"37246"_s);
    QCOMPARE(spots->topLevelItem(0)->text(6), QString());
    // A spot that comes while the long path is on.
    ClusterRow north = Row(u"OH2BH"_s);
    north.azimuth = 10.0;
    north.distanceKm = 100.0;
    window.addSpot(north);
    QCOMPARE(spots->topLevelItem(0)->text(6), u"190"_s);
    QCOMPARE(spots->topLevelItem(0)->text(7), u"39903"_s);

    window.applyLanguage(u"F"_s);
    QCOMPARE(spots->headerItem()->text(6), u"Azimut LP"_s);
    window.setLongPath(false);
    QCOMPARE(spots->headerItem()->text(6), u"Azimut"_s);
    QCOMPARE(spots->topLevelItem(0)->text(6), u"10"_s);
    QCOMPARE(spots->topLevelItem(2)->text(7), u"2757"_s);
}

QTEST_MAIN(ClusterWindowTest)
#include "test_cluster_window.moc"
