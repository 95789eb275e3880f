// The DX cluster window driven with real keys and clicks: spots newest at
// the top and bounded, aiming by locator or by position, its texts.

#include "forms/ClusterWindow.h"
#include "support/FakePlatform.h"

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
    QCOMPARE(spots->topLevelItem(0)->text(3), u"JA509ABC"_s);
    // The ten oldest went.
    QCOMPARE(spots->topLevelItem(ClusterWindow::kMaxSpots - 1)->text(3), u"JA10ABC"_s);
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
}

QTEST_MAIN(ClusterWindowTest)
#include "test_cluster_window.moc"
