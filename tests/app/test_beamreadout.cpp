// Bearing, distance, the readout fields, the published item and the needle,
// computed through the real main window.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/Image.h"
#include "controls/UpDown.h"
#include "platform/DdeComponents.h"
#include "support/WindowTestCase.h"

#include <QSignalSpy>
#include <cmath>
#include <QTest>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

struct Station {
    long double latitude;    // magnitude
    bool north;
    long double longitude;   // magnitude
    bool east;
};

}  // namespace

class BeamReadout : public WindowTestCase {
    Q_OBJECT

    void place(const Station& local, const Station& dx, const QString& dxLocator = QStringLiteral("FN20AA"))
    {
        // A locator is set first so the local station counts as present, and each later call
        // passes a single designated field, so the coordinates go in one at a time.
        w->localStation().apply({.locator = QStringLiteral("JN18AA")});
        w->localStation().apply({.latitude = local.latitude});
        w->localStation().apply({.north = local.north});
        w->localStation().apply({.longitude = local.longitude});
        w->localStation().apply({.east = local.east});
        w->dxPosition().setLatitude(dx.latitude);
        // The two hemisphere boxes are always set as opposites, so just one of north or south and
        // one of east or west is checked for the DX station.
        w->CheckBoxLattitudeNordDX->setChecked(dx.north);
        w->CheckBoxLattitudeSudDX->setChecked(!dx.north);
        w->dxPosition().setLongitude(dx.longitude);
        w->CheckBoxLongitudeEstDX->setChecked(dx.east);
        w->CheckBoxLongitudeOuestDX->setChecked(!dx.east);
        // The default DX locator differs from the local JN18AA, so the beam comes from the
        // coordinates; passing JN18AA instead makes both stations one place.
        w->EditDXLocator->setText(dxLocator);
    }

    // Long path is switched by the button's font colour alone, red for on, without clicking the
    // button.
    void setLongPath(bool on) { setFontColour(*w->BitBtnLP, on ? Qt::red : Qt::black); }

    // The box around the needle's red pixels on the dial picture.
    QRect needleBox() const
    {
        const QImage& canvas = w->Image1->Picture();
        // An empty QRect united with a pixel gives that pixel's rectangle, so the box stays empty
        // only when no pixel is pure red.
        QRect box;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixelColor(x, y) == QColor(Qt::red))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private slots:
    void init()
    {
        // QTest calls init before each test function and each data row, so every row starts with
        // fresh windows.
        createWindows();
    }
    void computesAndShows_data()
    {
        QTest::addColumn<Station>("local");
        QTest::addColumn<Station>("dx");
        QTest::addColumn<bool>("longPath");
        QTest::addColumn<QString>("azimuth");
        QTest::addColumn<QString>("item");
        // Worked out apart from the program with the spherical law of
        // cosines on the program's sphere (one arc-minute, 1.852 km).
        QTest::addColumn<double>("km");

        // One arc-minute is 1.852 km, so a degree is 111.12 km and the whole circle 40003.2 km.
        // Each long-path row is that circle minus the short distance (40003.2 − 5890.3604 =
        // 34112.8396), with the azimuth turned by 180 degrees (291.5 + 180 − 360 = 111.5).
        const Station paris{48, true, 2, true};
        QTest::newRow("new york") << paris << Station{40, true, 74, false} << false << "291.5" << "291" << 5890.3604;
        QTest::newRow("new york long") << paris << Station{40, true, 74, false} << true << "111.5" << "111" << 34112.8396;
        QTest::newRow("sydney") << paris << Station{34, false, 151, true} << false << "70.2" << "70" << 17002.1312;
        QTest::newRow("sydney long") << paris << Station{34, false, 151, true} << true << "250.2" << "250" << 23001.0688;
        // Ninety degrees along the equator is 5400 arc-minutes, and 5400 × 1.852 = 10000.8 km.
        QTest::newRow("equator east") << Station{0, true, 0, true} << Station{0, true, 90, true} << false << "90.0" << "90" << 10000.8;
        QTest::newRow("equator west") << Station{0, true, 0, true} << Station{0, true, 90, false} << false << "270.0" << "270" << 10000.8;
        // The short way from 170 E to 170 W crosses the 180th meridian over 20 degrees of
        // longitude. The bearing therefore points east, 88.2, and not west round the globe.
        QTest::newRow("across 180 east") << Station{10, true, 170, true} << Station{10, true, 170, false} << false << "88.2" << "88" << 2188.2977;
        QTest::newRow("across 180 west") << Station{10, true, 170, false} << Station{10, true, 170, true} << false << "271.8" << "272" << 2188.2977;
        QTest::newRow("due north") << paris << Station{49, true, 2, true} << false << "0.0" << "0" << 111.12;
        // The item holds whole degrees, so 359.8 publishes "360" and is not wrapped to "0", while
        // 0.2 gives "0".
        QTest::newRow("west of north") << paris << Station{60, true, 1.9L, true} << false << "359.8" << "360" << 1333.4556;
        QTest::newRow("east of north") << paris << Station{60, true, 2.1L, true} << false << "0.2" << "0" << 1333.4556;
        // An azimuth just short of 360 rounds to "360.0" at one decimal, while the arrows, capped
        // at 359, stand at 359.
        QTest::newRow("shown as 360.0") << paris << Station{60, true, 1.999L, true} << false << "360.0" << "360" << 1333.44;
    }
    void computesAndShows()
    {
        QFETCH(Station, local);
        QFETCH(Station, dx);
        QFETCH(bool, longPath);
        QFETCH(QString, azimuth);
        QFETCH(QString, item);
        QFETCH(double, km);

        place(local, dx);
        setLongPath(longPath);
        // The spy is made before the computation so that each publication it makes is counted.
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);
        w->ComputeBeam();

        // The field shows only one decimal, so the unrounded BeamDistance is checked on its own
        // against the worked kilometres, to within 0.0001 km.
        constexpr double kKmTolerance = 1e-4;
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + azimuth);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + QString::number(km, 'f', 1));
        // Both fields must leave the cursor after the last character.
        QCOMPARE(w->EditDistance->cursorPosition(), w->EditDistance->text().size());
        QCOMPARE(w->EditAzimut->cursorPosition(), w->EditAzimut->text().size());
        QCOMPARE(w->Azimuth->text(), item);
        QVERIFY(std::abs(static_cast<double>(w->beam().BeamDistance()) - km) < kKmTolerance);
        // With long path on, the short-path value goes out first.
        QCOMPARE(published.size(), longPath ? 2 : 1);
        // The arrows stand at the whole part of the shown azimuth.
        QCOMPARE(w->UpDownAzimut->position(), std::min(359, azimuth.section(u'.', 0, 0).toInt()));
    }

    void distancesInTheUnitShown()
    {
        // One degree due north is 60 arc-minutes, 111.12 km, shown as "111.1".
        place({48, true, 2, true}, {49, true, 2, true});
        w->ComputeBeam();
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + QStringLiteral("111.1"));
        // The factor 1/1.609 turns 111.12 km into about 69.06, shown as "69.1". BeamDistance stays
        // in kilometres, so only the shown text follows the unit.
        w->beam().setDistanceFactor(1.0L / 1.609L);
        w->ComputeBeam();
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + QStringLiteral("69.1"));
        QCOMPARE(w->beam().BeamDistance() > 111.0L && w->beam().BeamDistance() < 111.2L, true);
    }

    void regionalDecimalSeparator()
    {
        // The fixture's platform reports a comma as decimal separator before anything is computed.
        f->platform.separator = u',';
        place({48, true, 2, true}, {40, true, 74, false});
        w->ComputeBeam();
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + QStringLiteral("291,5"));
        QVERIFY(w->EditDistance->text().contains(u','));
        // The published item is a whole number, so it carries no separator, and the arrows still
        // read 291 from "291,5".
        QCOMPARE(w->Azimuth->text(), QStringLiteral("291"));
        QCOMPARE(w->UpDownAzimut->position(), 291);
    }

    void sameSquareIsOnePlace_data()
    {
        QTest::addColumn<bool>("longPath");
        QTest::addColumn<QString>("azimuth");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("distance");
        // One place gives zero distance and azimuth 0 on the short path. The long path becomes the
        // full circle, 40003.2 km, pointing at 180.
        QTest::newRow("short") << false << "0.0" << "0" << "0.0";
        QTest::newRow("long") << true << "180.0" << "180" << "40003.2";
    }
    void sameSquareIsOnePlace()
    {
        QFETCH(bool, longPath);
        QFETCH(QString, azimuth);
        QFETCH(QString, item);
        QFETCH(QString, distance);
        // Different coordinates, same locator text: the coordinates do not count.
        place({48, true, 2, true}, {40, true, 74, false}, QStringLiteral("JN18AA"));
        setLongPath(longPath);
        w->ComputeBeam();
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + azimuth);
        QCOMPARE(w->Azimuth->text(), item);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + distance);
    }

    void nothingHappensWithoutBothStations_data()
    {
        QTest::addColumn<QString>("localLocator");
        QTest::addColumn<QString>("dxLocator");
        QTest::newRow("no local station") << "" << "FN20AA";
        QTest::newRow("empty dx field") << "JN18AA" << "";
        // The literal text "locator" in the DX field counts as no locator, as an empty field does.
        QTest::newRow("dx placeholder") << "JN18AA" << "locator";
    }
    void nothingHappensWithoutBothStations()
    {
        QFETCH(QString, localLocator);
        QFETCH(QString, dxLocator);
        place({48, true, 2, true}, {40, true, 74, false}, dxLocator);
        // This overrides the locator that place gave, so the first row leaves the local station
        // with an empty locator.
        w->localStation().apply({.locator = localLocator});
        // These preset values must come through the computation untouched, along with the field
        // texts, the dial picture and the publication count captured below.
        w->beam().setAzimuth(12.5L);
        w->beam().setDistance(77.0L);
        const QString azimuthBefore = w->EditAzimut->text();
        const QString distanceBefore = w->EditDistance->text();
        const QImage dialBefore = w->Image1->Picture();
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);

        w->ComputeBeam();
        QCOMPARE(w->beam().BeamAzimuth(), 12.5L);
        QCOMPARE(w->beam().BeamDistance(), 77.0L);
        QCOMPARE(w->EditAzimut->text(), azimuthBefore);
        QCOMPARE(w->EditDistance->text(), distanceBefore);
        QCOMPARE(w->Image1->Picture(), dialBefore);
        QCOMPARE(published.size(), 0);
    }

    void showAzimuth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("decimal") << "291.5" << 291;
        QTest::newRow("whole") << "45" << 45;
        // Text that yields no number leaves the arrows where setPosition put them, at 17.
        QTest::newRow("empty keeps the arrows") << "" << 17;
        QTest::newRow("not a number keeps the arrows") << "abc" << 17;
    }
    void showAzimuth()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        w->UpDownAzimut->setPosition(17);
        // textChanged is spied on to show that the field is filled without the signal being
        // emitted.
        QSignalSpy changes(w->EditAzimut, &QLineEdit::textChanged);
        w->ShowAzimuth(text);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + text);
        QCOMPARE(w->EditAzimut->cursorPosition(), w->EditAzimut->text().size());
        QCOMPARE(w->UpDownAzimut->position(), position);
        // The field's change handler hears nothing of it.
        QCOMPARE(changes.size(), 0);
    }

    void needleEnds_data()
    {
        QTest::addColumn<int>("azimuth");
        QTest::addColumn<QPoint>("tip");
        // The dial's centre is at (34, 34) and the needle reaches 22 pixels from it, so north ends
        // at (34, 12) and east at (56, 34).
        QTest::newRow("north") << 0 << QPoint(34, 12);
        QTest::newRow("east") << 90 << QPoint(56, 34);
        QTest::newRow("south") << 180 << QPoint(34, 56);
        QTest::newRow("west") << 270 << QPoint(12, 34);
    }
    void needleEnds()
    {
        QFETCH(int, azimuth);
        QFETCH(QPoint, tip);
        w->beam().setAzimuth(azimuth);
        w->DrawBeamMarker();
        // A 2-pixel pen from the centre to the tip, give or take a pixel of pen.
        const QRect expected(QPoint(std::min(34, tip.x()), std::min(34, tip.y())),
                             QPoint(std::max(34, tip.x()), std::max(34, tip.y())));
        const QRect box = needleBox();
        QVERIFY2(std::abs(box.left() - expected.left()) <= 1 && std::abs(box.right() - expected.right()) <= 1
                     && std::abs(box.top() - expected.top()) <= 1 && std::abs(box.bottom() - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("needle box %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    void aNewNeedleErasesTheOldOne()
    {
        w->beam().setAzimuth(90);
        w->DrawBeamMarker();
        w->beam().setAzimuth(0);
        w->DrawBeamMarker();
        // The point (50, 34) lies on the old east needle, so it must no longer be red once the
        // north needle is drawn.
        QVERIFY(w->Image1->Picture().pixelColor(50, 34) != QColor(Qt::red));
        // Image2 stays white at a point of the new needle while Image1 is red there, so the needle
        // shows only on Image1.
        QCOMPARE(w->Image2->Picture().pixelColor(34, 20), QColor(Qt::white));
        QCOMPARE(w->Image1->Picture().pixelColor(34, 20), QColor(Qt::red));
    }
};

QTEST_MAIN(BeamReadout)
#include "test_beamreadout.moc"
