// The main window on a screen set to a larger text size (120 dots per inch):
// controls are scaled, and the window's size follows the dial's scale.

#include "controls/Image.h"
#include "support/ClosedBoxChecks.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace orvane;
using orvane::test::WindowFixture;

class MainWindowAt120Dpi : public QObject {
    Q_OBJECT

private slots:
    void theScreenReports120Dpi()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 120.0);
    }

    void controlsAndWindowAreScaled()
    {
        WindowFixture f;
        f.create();
        TForm1& w = *f.form1;
        // 68 design pixels at 120/96.
        QCOMPARE(w.Image1->size(), QSize(85, 85));
        QCOMPARE(w.screenScale().ScaleFactorX, 1.25L);
        QCOMPARE(w.screenScale().ScaleFactorY, 1.25L);
        // 557 x 1.25 = 696.25 and 360 x 1.25 = 450.
        QCOMPARE(w.size(), QSize(696, 450));
        QCOMPARE(w.EditAzimut->font().pixelSize(), 24);   // 19 x 1.25 = 23.75
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("GroupBoxBeam"))->geometry(), QRect(380, 100, 281, 166));
        QCOMPARE(f.formInit->size(), QSize(538, 164));
    }

    // The chosen row shows whole in the scaled box too, and the taller
    // boxes keep clear of the labels.
    void chosenRowShowsWhole()
    {
        WindowFixture f;
        f.create();
        test::verifyBoxesClearTheirNeighbours(*f.form1);
        if (QTest::currentTestFailed())
            return;
        test::verifyChosenRowsShowWhole(*f.form1);
    }
};

int main(int argc, char* argv[])
{
    // Qt would otherwise turn the larger text size into a device pixel ratio
    // and leave the logical dots per inch at 96.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "120");
    QApplication app(argc, argv);
    MainWindowAt120Dpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainwindow_dpi120.moc"
