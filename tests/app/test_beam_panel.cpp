// The operator's controls of the beam panel on the real main window: a typed
// azimuth, the arrows, the long-path switch and the distance unit.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/Image.h"
#include "controls/UpDown.h"
#include "platform/DdeComponents.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;
using orvane::test::clickOn;
using orvane::test::pressKey;
using orvane::test::typeKeys;

// Every test starts from init: windows created, the local station at JN18AA, 48 N 2 E, and the
// window started and active.
class BeamPanel : public WindowTestCase {
    Q_OBJECT

    QChar separator() const { return f->platform.separator; }
    // Writes a number given with a point the way the window shows it under the current separator;
    // with a comma, 291.5 becomes 291,5.
    QString shown(QString pointText) const { return pointText.replace(u'.', separator()); }

    void type(const QString& keys) { typeKeys(*w, keys); }
    void press(Qt::Key key) { pressKey(*w, key); }

    // A DX station placed by the program, as a list pick does, and its beam
    // computed from the local station at 48 N 2 E.
    void placeDx(long double latitude, bool north, long double longitude, bool east, const QString& locator)
    {
        // Degrees are magnitudes and the hemisphere boxes give the signs, so placeNewYork's 40
        // true, 74 false is 40 N 74 W.
        w->dxPosition().setLatitude(latitude);
        w->CheckBoxLattitudeNordDX->setChecked(north);
        w->dxPosition().setLongitude(longitude);
        w->CheckBoxLongitudeEstDX->setChecked(east);
        w->SetDxLocatorText(locator);
        // These texts are the same in every call, whatever degrees were given.
        w->SetDxLatitudeText(shown(QStringLiteral("40.000")));
        w->SetDxLongitudeText(shown(QStringLiteral("74.000")));
        // The time zone and prefix are filled so that verifyDxPositionBlanked can see a typed
        // azimuth empty them.
        w->EditUTC->setText(QStringLiteral("-5"));
        {
            // Written as a pick writes its prefix: without starting a search.
            const QSignalBlocker quiet(w->EditDXCC);
            w->EditDXCC->setText(QStringLiteral("W"));
        }
        // No row chosen, so the blanking's later return to row 0 is visible.
        w->ComboBoxPerso1->setCurrentIndex(-1);
        w->ComputeBeam();
    }
    // From 48 N 2 E this beam shows 291.5 degrees and, on the long path, 111.5 degrees and 34112.8
    // km, as the tests below check.
    void placeNewYork() { placeDx(40, true, 74, false, QStringLiteral("FN20AA")); }

    // The operator empties the number and is left with the word.
    void clearAzimuthNumber()
    {
        clickOn(*w->EditAzimut);
        QVERIFY(w->EditAzimut->hasFocus());
        // The word is 25 characters in both languages, so with 291.5 shown the selection runs from
        // 25 over the 5 characters after it and Backspace leaves the word alone.
        const int prefix = static_cast<int>(w->language().AzimuthPrefix().size());
        w->EditAzimut->setSelection(prefix, static_cast<int>(w->EditAzimut->text().size()) - prefix);
        press(Qt::Key_Backspace);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix());
    }

    // What a typed or stepped azimuth leaves of the DX position: placeholder words in its fields,
    // no distance number, empty time and prefix, and the list back at row 0.
    void verifyDxPositionBlanked()
    {
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(w->EditDXLongitude->text(), QStringLiteral("longitude"));
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
        QVERIFY(w->EditUTC->text().isEmpty());
        QVERIFY(w->EditDXCC->text().isEmpty());
        QCOMPARE(w->ComboBoxPerso1->currentIndex(), 0);
    }

    // The needle is drawn for `azimuth` degrees: red half-way along its
    // 22 pixels from the dial's centre (34, 34), north up, turning clockwise.
    // Worked out here; a pixel either way is the drawing's rounding.
    void verifyNeedle(double azimuth)
    {
        // Worked example: at 90 degrees sin is 1 and cos 0, so the middle is (45, 34); at 0
        // degrees it is (34, 23).
        constexpr double kDialCentre = 34.0;
        constexpr double kHalfNeedle = 11.0;
        constexpr double kDegreesPerHalfTurn = 180.0;
        const double radians = azimuth * M_PI / kDegreesPerHalfTurn;
        const QPoint middle(qRound(kDialCentre + kHalfNeedle * std::sin(radians)),
                            qRound(kDialCentre - kHalfNeedle * std::cos(radians)));
        const QImage dial = w->Image1->Picture();
        // A red pixel anywhere in the 3 by 3 block around the point passes: the allowance for
        // rounding.
        bool red = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                red = red || dial.pixelColor(middle + QPoint(dx, dy)) == QColor(Qt::red);
        QVERIFY2(red, qPrintable(QStringLiteral("no red near (%1, %2)").arg(middle.x()).arg(middle.y())));
    }

    QWidget& arrow(TUpDown::Button button)
    {
        // Next is the upper arrow and Prev the lower, so the click aims at a quarter of the height
        // from the top or from the bottom; a height of 20 gives 5 or 15.
        const int y = button == TUpDown::Button::Next ? w->UpDownAzimut->height() / 4
                                                       : w->UpDownAzimut->height() * 3 / 4;
        return *w->UpDownAzimut->childAt(w->UpDownAzimut->width() / 2, y);
    }

private slots:
    void init()
    {
        createWindows();
        // Each apply sets one part and leaves the others as they are, so after five edits the
        // station is JN18AA at 48 N 2 E.
        w->localStation().apply({.locator = QStringLiteral("JN18AA")});
        w->localStation().apply({.latitude = 48});
        w->localStation().apply({.north = true});
        w->localStation().apply({.longitude = 2});
        w->localStation().apply({.east = true});
        QVERIFY(f->start());
        // Keys and clicks go to the active window, so the test waits until the main window is
        // active.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    }
    void separators_data()
    {
        QTest::addColumn<QChar>("sep");
        QTest::newRow("point") << QChar(u'.');
        QTest::newRow("comma") << QChar(u',');
    }

    // Columns: the keys typed, the field after the word, the beam azimuth, the published item, the
    // arrows' position and the beeps heard. Each refused key beeps once and is left out; 400 and
    // 360 fail on the last digit. Either separator key is shown as the platform's separator. The
    // item and arrows take the whole number, 2.5 giving 2 and 291.5 giving 292. Where the arrows
    // round up (123.6 to 124, 291.5 to 292), the field is rewritten to that whole number;
    // otherwise it keeps what was typed.
    void typedAzimuth_data()
    {
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("field");     // after the word
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("beeps");
        const QChar point(u'.');
        const QChar comma(u',');
        QTest::newRow("45") << point << "45" << "45" << 45.0 << "45" << 45 << 0;
        QTest::newRow("400: the last 0 is refused") << point << "400" << "40" << 40.0 << "40" << 40 << 1;
        QTest::newRow("360 is refused") << point << "360" << "36" << 36.0 << "36" << 36 << 1;
        QTest::newRow("a letter is refused") << point << "4x" << "4" << 4.0 << "4" << 4 << 1;
        QTest::newRow("a lone minus is refused") << point << "-5" << "5" << 5.0 << "5" << 5 << 1;
        QTest::newRow("12,4 under a point") << point << "12,4" << "12.4" << 12.4 << "12" << 12 << 0;
        QTest::newRow("12.4 under a comma") << comma << "12.4" << "12,4" << 12.4 << "12" << 12 << 0;
        // The second point is refused with a beep, and the 3 after it is taken: 1.23.
        QTest::newRow("second separator") << point << "1.2.3" << "1.23" << 1.23 << "1" << 1 << 1;
        QTest::newRow("2.5 goes out as 2") << point << "2.5" << "2.5" << 2.5 << "2" << 2 << 0;
        QTest::newRow("2,5 goes out as 2") << comma << "2,5" << "2,5" << 2.5 << "2" << 2 << 0;
        QTest::newRow("123.4 stays as typed") << point << "123.4" << "123.4" << 123.4 << "123" << 123 << 0;
        QTest::newRow("123.6 moves the arrows") << point << "123.6" << "124" << 124.0 << "124" << 124 << 0;
        QTest::newRow("123,6 moves the arrows") << comma << "123,6" << "124" << 124.0 << "124" << 124 << 0;
        QTest::newRow("291.5 moves the arrows") << point << "291.5" << "292" << 292.0 << "292" << 292 << 0;
        // The blank empties the number but the beam keeps the 45 typed before it.
        QTest::newRow("a blank leaves the word") << point << "45 " << "" << 45.0 << "45" << 45 << 0;
    }
    void typedAzimuth()
    {
        QFETCH(QChar, sep);
        QFETCH(QString, keys);
        QFETCH(QString, field);
        QFETCH(double, azimuth);
        QFETCH(QString, item);
        QFETCH(int, position);
        QFETCH(int, beeps);
        // The separator is set before the DX is placed, so every text shown afterwards uses it.
        f->platform.separator = sep;
        placeNewYork();
        clearAzimuthNumber();

        type(keys);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + field);
        // The caret stays at the end after every key, refused or taken.
        QCOMPARE(w->EditAzimut->cursorPosition(), w->EditAzimut->text().size());
        // Compared within 1e-12 rather than exactly, since values such as 12.4 have no exact
        // binary form.
        QVERIFY2(std::abs(static_cast<double>(w->beam().BeamAzimuth()) - azimuth) < 1e-12,
                 qPrintable(QString::number(static_cast<double>(w->beam().BeamAzimuth()))));
        QCOMPARE(w->Azimuth->text(), item);
        QCOMPARE(w->UpDownAzimut->position(), position);
        QCOMPARE(f->platform.beeps, beeps);
        // A typed azimuth is no longer the DX station's beam, so the DX fields are blanked.
        verifyDxPositionBlanked();
        verifyNeedle(azimuth);
        // A typed azimuth is the short path's, whatever the switch says.
        QVERIFY(!w->LongPathOn());
    }

    // Steps wrap around the circle: 359 up gives 0 and 0 down gives 359. The mouse rows click the
    // arrow buttons instead of pressing the keys.
    void theArrowsWrap_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<QString>("end");
        QTest::newRow("Up key at 359") << "359" << true << false << "0";
        QTest::newRow("Down key at 0") << "0" << false << false << "359";
        QTest::newRow("Up key at 17") << "17" << true << false << "18";
        QTest::newRow("up arrow at 359") << "359" << true << true << "0";
        QTest::newRow("down arrow at 0") << "0" << false << true << "359";
    }
    void theArrowsWrap()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(bool, mouse);
        QFETCH(QString, end);
        placeNewYork();
        w->ShowAzimuth(start);
        // ShowAzimuth also moves the arrows to the start value, which this check confirms before
        // the step.
        QCOMPARE(w->UpDownAzimut->position(), start.toInt());

        const TUpDown::Button button = up ? TUpDown::Button::Next : TUpDown::Button::Prev;
        if (mouse) {
            // The operator is elsewhere; the arrows bring the caret back here.
            w->ComboBoxListDX->setFocus();
            clickOn(arrow(button));
            QVERIFY(w->EditAzimut->hasFocus());
        } else {
            clickOn(*w->EditAzimut);
            press(up ? Qt::Key_Up : Qt::Key_Down);
        }
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + end);
        QCOMPARE(w->EditAzimut->cursorPosition(), w->EditAzimut->text().size());
        QCOMPARE(w->UpDownAzimut->position(), end.toInt());
        // A step gives a whole-degree beam azimuth, so an exact comparison holds.
        QCOMPARE(w->beam().BeamAzimuth(), static_cast<long double>(end.toInt()));
        QCOMPARE(w->Azimuth->text(), end);
        verifyDxPositionBlanked();
        verifyNeedle(end.toInt());
    }

    // The arrows moved by the program, with the operator elsewhere: the
    // field takes the position as an azimuth all the same.
    void theArrowsMovedByTheProgram()
    {
        placeNewYork();
        w->ComboBoxListDX->setFocus();
        // The position is set in code with no key or click, yet the field, beam and item all
        // follow it.
        w->UpDownAzimut->setPosition(77);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + QStringLiteral("77"));
        QCOMPARE(w->beam().BeamAzimuth(), 77.0L);
        QCOMPARE(w->Azimuth->text(), QStringLiteral("77"));
        // Focus does not move: the list keeps it while the azimuth is taken.
        QVERIFY(w->ComboBoxListDX->hasFocus());
        verifyDxPositionBlanked();
    }

    void longPathOnAndOffAgain_data() { separators_data(); }
    void longPathOnAndOffAgain()
    {
        QFETCH(QChar, sep);
        f->platform.separator = sep;
        placeNewYork();
        const QString azimuth = w->EditAzimut->text();
        const QString distance = w->EditDistance->text();
        const QString item = w->Azimuth->text();
        const long double km = w->beam().BeamDistance();
        // New York from 48 N 2 E, shown to one decimal under the chosen separator.
        QCOMPARE(azimuth, w->language().AzimuthPrefix() + shown(QStringLiteral("291.5")));

        clickOn(*w->BitBtnLP);
        QVERIFY(w->LongPathOn());
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   On"));
        QCOMPARE(fontColour(*w->EditAzimut), QColor(Qt::red));
        QCOMPARE(fontColour(*w->EditDistance), QColor(Qt::red));
        // 291.5 less 180 degrees. The needle checks use the beam's unrounded 291.473 and 111.473.
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + shown(QStringLiteral("111.5")));
        // 40003.2 km round the sphere less the short path's 5890.360 km,
        // worked out apart from the program.
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + shown(QStringLiteral("34112.8")));
        QCOMPARE(w->Azimuth->text(), QStringLiteral("111"));
        verifyNeedle(111.473);

        clickOn(*w->BitBtnLP);
        QVERIFY(!w->LongPathOn());
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   Off"));
        // Off draws the button in black and the value fields in the palette's text colour, not a
        // fixed one.
        QCOMPARE(fontColour(*w->BitBtnLP), QColor(Qt::black));
        const QColor normal = QApplication::palette(w->EditAzimut).color(QPalette::Text);
        QCOMPARE(fontColour(*w->EditAzimut), normal);
        QCOMPARE(fontColour(*w->EditDistance), normal);
        // Switching back restores the texts exactly as they were before the long path.
        QCOMPARE(w->EditAzimut->text(), azimuth);
        QCOMPARE(w->EditDistance->text(), distance);
        QCOMPARE(w->Azimuth->text(), item);
        QVERIFY(std::abs(w->beam().BeamDistance() - km) < 1e-9L);
        verifyNeedle(291.473);
    }

    // A typed 45 turns to 225.0 on the long path and back to 45.0, now shown with one decimal.
    // With no distance after typing, the distance field stays at the word alone.
    void longPathOfATypedAzimuth()
    {
        placeNewYork();
        clearAzimuthNumber();
        type(QStringLiteral("45"));
        clickOn(*w->BitBtnLP);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + QStringLiteral("225.0"));
        QCOMPARE(w->Azimuth->text(), QStringLiteral("225"));
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
        clickOn(*w->BitBtnLP);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + QStringLiteral("45.0"));
        QCOMPARE(w->beam().BeamAzimuth(), 45.0L);
    }

    void longPathWithoutAnAzimuthChangesOnlyTheLook()
    {
        placeNewYork();
        // The azimuth field is emptied before the switch.
        w->ShowAzimuth(QString());
        const long double azimuth = w->beam().BeamAzimuth();
        const QString distance = w->EditDistance->text();
        // Counts textSet on the Azimuth item, the azimuth published to clients.
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);
        clickOn(*w->BitBtnLP);
        QVERIFY(w->LongPathOn());
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix());
        QCOMPARE(w->beam().BeamAzimuth(), azimuth);
        QCOMPARE(w->EditDistance->text(), distance);
        // With no azimuth shown, the switch turns on the long path but moves no value and
        // publishes nothing.
        QCOMPARE(published.size(), 0);
    }

    // Switched while the caret stands in the azimuth field (by the program:
    // a click on the button would take the focus): the distance stays.
    void longPathWithTheCaretInTheAzimuthField()
    {
        placeNewYork();
        const QString distance = w->EditDistance->text();
        const long double km = w->beam().BeamDistance();
        clickOn(*w->EditAzimut);
        // click() toggles the button without taking focus, so the caret stays in the azimuth
        // field.
        w->BitBtnLP->click();
        QVERIFY(w->EditAzimut->hasFocus());
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + QStringLiteral("111.5"));
        QCOMPARE(w->EditDistance->text(), distance);
        QCOMPARE(w->beam().BeamDistance(), km);
    }

    void kilometresAndMiles_data() { separators_data(); }
    void kilometresAndMiles()
    {
        QFETCH(QChar, sep);
        f->platform.separator = sep;
        // One degree due north: 40003.2 / 360 = 111.12 km, shown as 111.1. Over 1.609 km to the
        // mile that is 69.06, shown as 69.1.
        placeDx(49, true, 2, true, QStringLiteral("JN19AA"));   // due north, one degree
        const long double km = w->beam().BeamDistance();
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + shown(QStringLiteral("111.1")));

        w->MenuMile->trigger();
        QVERIFY(w->MenuMile->isChecked() && !w->MenuKm->isChecked());
        QCOMPARE(w->LabelDistance->text(), QStringLiteral("QRB = (mile)"));
        // The factor is from kilometres to the unit shown; the beam's own distance stays in
        // kilometres.
        QCOMPARE(w->beam().DistanceFactor(), 1.0L / 1.609L);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + shown(QStringLiteral("69.1")));
        // The rewritten field keeps the caret at its end.
        QCOMPARE(w->EditDistance->cursorPosition(), w->EditDistance->text().size());
        QCOMPARE(w->beam().BeamDistance(), km);

        w->MenuKm->trigger();
        QVERIFY(w->MenuKm->isChecked() && !w->MenuMile->isChecked());
        QCOMPARE(w->LabelDistance->text(), QStringLiteral("QRB = (km)"));
        QCOMPARE(w->beam().DistanceFactor(), 1.0L);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + shown(QStringLiteral("111.1")));
    }

    void theUnitAlreadyShownChangesNothing()
    {
        placeDx(49, true, 2, true, QStringLiteral("JN19AA"));
        // A marker text shows whether a trigger rewrites the label.
        w->LabelDistance->setText(QStringLiteral("unchanged"));
        // Triggering the unit already shown leaves the label and the checks untouched.
        w->MenuKm->trigger();
        QCOMPARE(w->LabelDistance->text(), QStringLiteral("unchanged"));
        QVERIFY(w->MenuKm->isChecked());
        // Miles first, then the marker, then miles again, to check the same for the other unit.
        w->MenuMile->trigger();
        w->LabelDistance->setText(QStringLiteral("unchanged"));
        w->MenuMile->trigger();
        QCOMPARE(w->LabelDistance->text(), QStringLiteral("unchanged"));
        QVERIFY(w->MenuMile->isChecked() && !w->MenuKm->isChecked());
    }

    void aBlankDistanceStaysBlank()
    {
        // With no beam placed, miles changes the label but the distance field stays at the word
        // alone.
        w->MenuMile->trigger();
        QCOMPARE(w->LabelDistance->text(), QStringLiteral("QRB = (mile)"));
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
    }

    void aDoubleClickOnTheLabelReadiesTheField()
    {
        placeNewYork();
        // A double click on the label focuses the field and selects only the number, so the next
        // key replaces it.
        QTest::mouseDClick(w->LabelAzimut, Qt::LeftButton);
        QVERIFY(w->EditAzimut->hasFocus());
        QCOMPARE(w->EditAzimut->selectedText(), QStringLiteral("291.5"));
        QCOMPARE(w->LabelAzimut->text(), QStringLiteral("Azimuth = (deg)"));
        type(QStringLiteral("7"));
        // The 7 replaces 291.5 outright and becomes the beam azimuth.
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'7');
        QCOMPARE(w->beam().BeamAzimuth(), 7.0L);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before each
// one.
QTEST_MAIN(BeamPanel)
#include "test_beam_panel.moc"
