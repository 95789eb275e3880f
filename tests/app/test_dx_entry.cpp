// The DX position fields of the main window, typed into and clicked by the
// operator: locator, latitude and longitude kept in step, and the beam.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/UpDown.h"
#include "platform/DdeComponents.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;
using orvane::test::clickOn;
using orvane::test::pressKey;
using orvane::test::typeKeys;

namespace {

// The local station: London, 51.5 N 0.1 W.
const QString kLocalLocator = QStringLiteral("IO91WM");
// Magnitudes only: init gives the hemispheres through the north and east flags, so the signed
// longitude the situation reports is -0.1.
constexpr long double kLocalLatitude = 51.5L;
constexpr long double kLocalLongitude = 0.1L;

}  // namespace

// Each test runs on a window that init starts with the London station, so every azimuth checked
// below is a beam from IO91WM. Several tests run twice, once for each regional separator, through
// separators_data.
class DxEntry : public WindowTestCase {
    Q_OBJECT

    QChar separator() const { return f->platform.separator; }
    // A number as the window shows it, in the regional separator.
    QString shown(QString pointText) const { return pointText.replace(u'.', separator()); }

    // The azimuth field showing a beam from the local station, as worked
    // out apart from the program with the spherical bearing formula.
    QString azimuthShown(const QString& degrees) const { return w->language().AzimuthPrefix() + shown(degrees); }

    // These send keys to the window rather than to a named field, which is why each test clicks
    // the field it means before typing.
    void type(const QString& keys) { typeKeys(*w, keys); }
    void press(Qt::Key key) { pressKey(*w, key); }

    // Station lists as the other lists code leaves them: a picked row and a
    // search text in each, so that a reset shows.
    void fillStationLists()
    {
        // The DX list gets a header row and one country row, with the country picked, so a reset
        // shows as a return to row 0.
        w->ComboBoxListDX->clear();
        w->ComboBoxListDX->addItems({QStringLiteral("[DXCC]"), QStringLiteral("F\tFrance")});
        w->ComboBoxListDX->setCurrentIndex(1);
        // Left with no pick, so the reset is seen when it picks the header row.
        w->ComboBoxPerso1->setCurrentIndex(-1);   // holds only its header
        // Perso2 gets two rows with the second picked; after a reset it must hold no pick at all,
        // index -1.
        w->ComboBoxPerso2->clear();
        w->ComboBoxPerso2->addItems({QStringLiteral("DL\tGermany"), QStringLiteral("G\tEngland")});
        w->ComboBoxPerso2->setCurrentIndex(1);
        w->ComboBoxPerso3->clear();
        // Written as a pick writes its prefix: without starting a search.
        for (TEdit* search : {w->EditDXCC, w->EditList1, w->Editlist2, w->EditList3}) {
            // The blocker lasts one pass of the loop and holds back textChanged, so the search
            // handlers never run on this text.
            const QSignalBlocker quiet(search);
            search->setText(QStringLiteral("F"));
        }
        // A UTC offset too, which a reset must also empty.
        w->EditUTC->setText(QStringLiteral("+1"));
    }
    void verifyListsReset()
    {
        // The state every reset must leave: the DX list on its header row, the first personal list
        // on row 0, the other two with no pick, and every search field and the UTC field empty.
        QCOMPARE(w->ComboBoxListDX->currentIndex(), 0);
        QCOMPARE(w->ComboBoxPerso1->currentIndex(), 0);
        QCOMPARE(w->ComboBoxPerso2->currentIndex(), -1);
        QCOMPARE(w->ComboBoxPerso3->currentIndex(), -1);
        for (TEdit* search : {w->EditDXCC, w->EditList1, w->Editlist2, w->EditList3})
            QVERIFY2(search->text().isEmpty(), qPrintable(search->objectName()));
        QVERIFY(w->EditUTC->text().isEmpty());
    }

    // The click selects the placeholder, so the typed letters replace it. The result is the Paris
    // locator; later tests lean on its position, 2.375 E and 48.854 N, and on its azimuth, 148.1.
    void typeLocatorJN18EU()
    {
        clickOn(*w->EditDXLocator);
        QVERIFY(w->EditDXLocator->hasFocus());
        type(QStringLiteral("jn18eu"));
    }

private slots:
    // The local station is set before start, and the test waits for the main window to be active
    // so that its clicks and keys land there.
    void init()
    {
        createWindows();
        // A known local station keeps the local station window closed.
        w->localStation().apply({.locator = kLocalLocator});
        w->localStation().apply({.latitude = kLocalLatitude});
        w->localStation().apply({.north = true});
        w->localStation().apply({.longitude = kLocalLongitude});
        w->localStation().apply({.east = false});
        QVERIFY(f->start());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    }
    // Rows shared by the tests that fetch sep: each runs once with a point and once with a comma
    // as the regional separator.
    void separators_data()
    {
        QTest::addColumn<QChar>("sep");
        QTest::newRow("point") << QChar(u'.');
        QTest::newRow("comma") << QChar(u',');
    }

    // The value the later parts follow: both stations signed, north and east
    // positive, whatever the boxes and flags that hold the hemispheres.
    void theSituationCarriesSignedPositions()
    {
        // Counts the window's beamOrStationShown signals, to show that a typed locator announces a
        // new beam.
        QSignalSpy shownAnew(w, &TForm1::beamOrStationShown);
        // Before any DX the local station is present and signed, and the DX part is empty.
        BeamSituation now = w->situation();
        QCOMPARE(now.localLocator, kLocalLocator);
        QVERIFY(now.local);
        QCOMPARE(now.local->latitude, kLocalLatitude);
        QCOMPARE(now.local->longitude, -kLocalLongitude);
        QVERIFY(now.dxLocator.isEmpty());
        QVERIFY(!now.dx);

        // Typing a full locator must emit beamOrStationShown at least once and fill the DX part of
        // a new situation.
        clickOn(*w->EditDXLocator);
        type(QStringLiteral("fn20aa"));
        QVERIFY(!shownAnew.isEmpty());
        now = w->situation();
        QCOMPARE(now.dxLocator, QStringLiteral("FN20AA"));
        QVERIFY(now.dx);
        // The centre of FN20AA: 40 N plus half a sub-square (1.25'), 76 W
        // less half a sub-square (2.5').
        QVERIFY(std::abs(now.dx->latitude - (40.0L + 1.25L / 60.0L)) < 1e-12L);
        // Field F is the sixth letter, so -180 + 5 × 20 = -80, and square digit 2 adds 2 × 2,
        // giving -76. N, the fourteenth letter, gives -90 + 13 × 10 = 40, and square digit 0 adds
        // nothing.
        QVERIFY(std::abs(now.dx->longitude - (-76.0L + 2.5L / 60.0L)) < 1e-12L);
        // Exact equality: the situation must carry the beam's own figures, not a rounding of the
        // azimuth field's text.
        QCOMPARE(now.azimuth, w->beam().BeamAzimuth());
        QCOMPARE(now.distanceKm, w->beam().BeamDistance());
        QVERIFY(!now.longPath);
        QVERIFY(!now.miles);

        // Miles and long path are flags of the same situation, and the next call picks them up.
        w->MenuMile->trigger();
        w->BitBtnLP->click();
        now = w->situation();
        QVERIFY(now.miles);
        QVERIFY(now.longPath);
    }

    void typingALocatorGivesThePositionAndTheBeam_data() { separators_data(); }
    // The separator is set before the lists are filled and the first key is typed, so every number
    // shown below is written with it.
    void typingALocatorGivesThePositionAndTheBeam()
    {
        QFETCH(QChar, sep);
        f->platform.separator = sep;
        fillStationLists();
        // Counts what goes out on the DDE Azimuth item, one entry for each text set.
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);

        clickOn(*w->EditDXLocator);
        // Five characters make no locator. The fields keep their placeholders, the azimuth reads 0
        // after its prefix, the distance shows only its prefix, and nothing is published.
        type(QStringLiteral("jn18e"));
        // Five characters: no position yet.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JN18E"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(w->EditDXLongitude->text(), QStringLiteral("longitude"));
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'0');
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
        QCOMPARE(published.size(), 0);

        type(QStringLiteral("u"));
        // Lowercase keys are shown and stored in upper case, with the caret left at the end.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JN18EU"));
        QCOMPARE(w->dxPosition().DxLocator(), QStringLiteral("JN18EU"));
        QCOMPARE(w->EditDXLocator->cursorPosition(), 6);
        QVERIFY(w->CheckBoxLongitudeEstDX->isChecked() && !w->CheckBoxLongitudeOuestDX->isChecked());
        // J is field 9, so -180 + 9 × 20 = 0, and square 1 adds 2. Sub-square E (index 4) adds 4 ×
        // 5' = 20', and half a sub-square adds 2.5' more; 22.5' is 0.375, giving 2.375.
        QCOMPARE(w->EditDXLongitude->text(), shown(QStringLiteral("2.375")));
        QVERIFY(w->CheckBoxLattitudeNordDX->isChecked() && !w->CheckBoxLattitudeSudDX->isChecked());
        // N8 gives 48, and sub-square U (index 20) adds 20.5 × 2.5' = 51.25'. That makes
        // 48.8541..., shown to three decimals as 48.854.
        QCOMPARE(w->EditDXLattitude->text(), shown(QStringLiteral("48.854")));
        QCOMPARE(w->dxPosition().DxLongitude(), 2.375L);
        // The stored latitude keeps the full value, 48 + 20.5/24, not the three decimals shown.
        QVERIFY(std::abs(w->dxPosition().DxLatitude() - (48.0L + 20.5L / 24.0L)) < 1e-15L);
        QCOMPARE(w->EditAzimut->text(), azimuthShown(QStringLiteral("148.1")));
        QVERIFY(w->EditDistance->text().size() > w->language().DistancePrefix().size());
        // Exactly one publication for the completed locator, and a typed locator resets the
        // station lists.
        QCOMPARE(published.size(), 1);
        verifyListsReset();
    }

    void shorteningAndEmptyingTheLocator()
    {
        typeLocatorJN18EU();
        // A shown azimuth other than 0, so the return to 0 below can be seen.
        w->ShowAzimuth(QStringLiteral("123"));

        // Removing the last character leaves five, which is no locator: the fields fall back to
        // their placeholders and the beam panel, arrows included, falls back to 0.
        press(Qt::Key_Backspace);
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JN18E"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(w->EditDXLongitude->text(), QStringLiteral("longitude"));
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'0');
        QCOMPARE(w->UpDownAzimut->position(), 0);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
        // The caret sits right after the distance prefix, where typing would go on.
        QCOMPARE(w->EditDistance->cursorPosition(), w->language().DistancePrefix().size());
        // The position stays for a retyped last character.
        QCOMPARE(w->dxPosition().DxLongitude(), 2.375L);
        QVERIFY(w->dxPosition().DxLatitude() > 48.85L);

        // The arrows now stand at 17, so the check below can tell that emptying the field leaves
        // them alone.
        w->ShowAzimuth(QStringLiteral("17"));
        w->EditDXLocator->selectAll();
        // With everything selected, one Backspace empties the field in a single edit.
        press(Qt::Key_Backspace);
        QCOMPARE(w->EditDXLocator->text(), QString());
        // Unlike the shortened locator, an empty one clears the stored position to zero.
        QCOMPARE(w->dxPosition().DxLatitude(), 0.0L);
        QCOMPARE(w->dxPosition().DxLongitude(), 0.0L);
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(w->EditDXLongitude->text(), QStringLiteral("longitude"));
        // No value at all, not 0; the arrows stay where they were.
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix());
        QCOMPARE(w->UpDownAzimut->position(), 17);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
        // The boxes keep the last hemispheres.
        QVERIFY(w->CheckBoxLongitudeEstDX->isChecked() && w->CheckBoxLattitudeNordDX->isChecked());
    }

    void charactersTheLocatorRefuses_data()
    {
        // text and caretAfter are what the field must hold after keys. complete says whether a
        // position came of it, and only then is azimuth checked.
        QTest::addColumn<QString>("start");     // typed first
        QTest::addColumn<int>("caret");         // then the caret is put here
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("azimuth");   // of a complete locator
        // Fields run A to R and sub-squares A to X, and the third and fourth places take only
        // digits, so s, a and y are each refused where they fall.
        QTest::newRow("field letter beyond R") << "" << 0 << "s" << "" << 0 << false << QString();
        QTest::newRow("letter for a square") << "jn" << 2 << "a" << "JN" << 2 << false << QString();
        QTest::newRow("sub-square beyond X") << "jn18" << 4 << "y" << "JN18" << 4 << false << QString();
        // A full locator takes no seventh character at its end.
        QTest::newRow("seventh at the end") << "jn18eu" << 6 << "x" << "JN18EU" << 6 << true << "148.1";
        // Inside a full locator a key overwrites the character after the caret instead of
        // inserting. The 1 of JN18EU becomes 2, the length stays six, the caret moves one on, and
        // the new place gives a new beam.
        QTest::newRow("replaces the next one") << "jn18eu" << 2 << "2" << "JN28EU" << 3 << true << "131.0";
        // The caret's place wants a digit, so z is refused and the old locator, with its beam,
        // stands.
        QTest::newRow("refused inside a full one") << "jn18eu" << 2 << "z" << "JN18EU" << 2 << true << "148.1";
    }
    void charactersTheLocatorRefuses()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        QFETCH(bool, complete);
        QFETCH(QString, azimuth);
        clickOn(*w->EditDXLocator);
        // With nothing typed first, the key replaces the selected placeholder.
        if (!start.isEmpty()) {
            type(start);
            w->EditDXLocator->setCursorPosition(caret);
        }
        type(keys);
        QCOMPARE(w->EditDXLocator->text(), text);
        QCOMPARE(w->EditDXLocator->cursorPosition(), caretAfter);
        // The latitude field leaves its placeholder exactly when the locator is complete.
        QCOMPARE(w->EditDXLattitude->text() != QStringLiteral("latitude"), complete);
        if (complete)
            QCOMPARE(w->EditAzimut->text(), azimuthShown(azimuth));
        // A refused key is dropped without a beep.
        QCOMPARE(f->platform.beeps, 0);
    }

    // Pasted text passes the character check as a whole before it is used.
    void aPastedLocatorIsCheckedWhole()
    {
        clickOn(*w->EditDXLocator);
        w->EditDXLocator->selectAll();
        // insert() puts the whole string in as one edit, as a paste does, not key by key.
        w->EditDXLocator->insert(QStringLiteral("jn1?eu"));
        // The text stays, in upper case, but the ? where a digit belongs leaves it unusable: the
        // latitude keeps its placeholder and the azimuth stays at 0.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JN1?EU"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'0');
    }

    void latitudeAndLongitudeGiveTheLocator_data()
    {
        // The last two rows type the separator that is not the regional one. Either is taken, and
        // the field shows the regional one.
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("latitude");
        QTest::newRow("point") << QChar(u'.') << "2.375" << "48.854";
        QTest::newRow("comma") << QChar(u',') << "2,375" << "48,854";
        QTest::newRow("point typed, comma used") << QChar(u',') << "2.375" << "48.854";
        QTest::newRow("comma typed, point used") << QChar(u'.') << "2,375" << "48,854";
    }
    void latitudeAndLongitudeGiveTheLocator()
    {
        QFETCH(QChar, sep);
        QFETCH(QString, longitude);
        QFETCH(QString, latitude);
        f->platform.separator = sep;
        fillStationLists();

        // A click on a hemisphere box counts as an entry and resets the station lists.
        clickOn(*w->CheckBoxLongitudeEstDX);
        QVERIFY(w->CheckBoxLongitudeEstDX->isChecked() && !w->CheckBoxLongitudeOuestDX->isChecked());
        verifyListsReset();
        clickOn(*w->EditDXLongitude);
        // The click selects the placeholder, so the typed digits replace it.
        QCOMPARE(w->EditDXLongitude->selectedText(), QStringLiteral("longitude"));
        type(longitude);
        QCOMPARE(w->EditDXLongitude->text(), shown(QStringLiteral("2.375")));
        QCOMPARE(w->dxPosition().DxLongitude(), 2.375L);

        // Refilled so that the reset the latitude causes can be told apart from the one before.
        fillStationLists();
        clickOn(*w->EditDXLattitude);
        type(latitude);
        QCOMPARE(w->EditDXLattitude->text(), shown(QStringLiteral("48.854")));
        // With both coordinates known, the locator follows, the inverse of the computation checked
        // in typingALocatorGivesThePositionAndTheBeam.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JN18EU"));
        QCOMPARE(w->dxPosition().DxLocator(), QStringLiteral("JN18EU"));
        QCOMPARE(w->EditAzimut->text(), azimuthShown(QStringLiteral("148.1")));
        verifyListsReset();
        QCOMPARE(f->platform.beeps, 0);

        // The other hemisphere, from the stored magnitudes.
        fillStationLists();
        // The south box flips only the sign: the stored 48.854 and 2.375 give the new locator
        // without retyping.
        clickOn(*w->CheckBoxLattitudeSudDX);
        QVERIFY(w->CheckBoxLattitudeSudDX->isChecked() && !w->CheckBoxLattitudeNordDX->isChecked());
        // South: -48.854 + 90 = 41.146 gives field E (40), square 1, and sub-square 0.146 × 24 =
        // 3.5, so D. The longitude is unchanged and keeps J, 1 and E.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JE11ED"));
        QCOMPARE(w->EditAzimut->text(), azimuthShown(QStringLiteral("178.3")));
        verifyListsReset();
        // Back to the north gives the first locator and beam again.
        clickOn(*w->CheckBoxLattitudeNordDX);
        QVERIFY(w->CheckBoxLattitudeNordDX->isChecked() && !w->CheckBoxLattitudeSudDX->isChecked());
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("JN18EU"));
        QCOMPARE(w->EditAzimut->text(), azimuthShown(QStringLiteral("148.1")));
    }

    void clickingTheCheckedBoxFlipsTheHemisphere()
    {
        typeLocatorJN18EU();
        // The typed locator already checked east, so clicking it unchecks it and checks west.
        clickOn(*w->CheckBoxLongitudeEstDX);
        QVERIFY(!w->CheckBoxLongitudeEstDX->isChecked() && w->CheckBoxLongitudeOuestDX->isChecked());
        // -2.375 + 180 = 177.625 gives field I (160), square 8 (16), and sub-square 1.625 × 12 =
        // 19.5, so T. The latitude part, N, 8 and U, is unchanged.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("IN88TU"));
        QCOMPARE(w->EditAzimut->text(), azimuthShown(QStringLiteral("209.7")));
    }

    void positionsWithoutALocator_data()
    {
        QTest::addColumn<QChar>("sep");
        // The keys go into the latitude field that holds 48.854 from the locator, and the last key
        // is the one that loses the locator.
        QTest::addColumn<int>("home");        // 1: the keys go in front of the digits
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("latitude");
        // Past 90 the value is kept in the field and in the store, but it gives no locator.
        QTest::newRow("95") << QChar(u'.') << 0 << "95" << "95" << 95.0;
        QTest::newRow("89.991") << QChar(u'.') << 0 << "89.991" << "89.991" << 89.991;
        QTest::newRow("89,991") << QChar(u',') << 0 << "89,991" << "89,991" << 89.991;
        // A minus typed in the field gives no locator either, though the stored latitude turns
        // negative.
        QTest::newRow("minus in front") << QChar(u'.') << 1 << "-" << "-48.854" << -48.854;
        QTest::newRow("minus in front, comma") << QChar(u',') << 1 << "-" << "-48,854" << -48.854;
    }
    void positionsWithoutALocator()
    {
        QFETCH(QChar, sep);
        QFETCH(int, home);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, latitude);
        f->platform.separator = sep;
        typeLocatorJN18EU();
        clickOn(*w->EditDXLattitude);
        // Home drops the selection the click made and puts the caret before the digits, so the
        // minus goes in front of 48.854 instead of replacing it.
        if (home)
            press(Qt::Key_Home);
        // All but the last key still give a place.
        type(keys.chopped(1));
        // For the minus rows nothing was typed, and the locator from typeLocatorJN18EU still
        // stands.
        QVERIFY(w->EditDXLocator->text() != QStringLiteral("locator"));
        const QString azimuth = w->EditAzimut->text();
        const QString distance = w->EditDistance->text();
        // The spy starts only now, so it counts just what the last key publishes.
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);

        type(keys.right(1));
        QCOMPARE(w->EditDXLattitude->text(), text);
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
        // The stored latitude follows the text even when no locator can be made of it.
        QVERIFY(std::abs(static_cast<double>(w->dxPosition().DxLatitude()) - latitude) < 1e-12);
        // The beam panel keeps the last beam.
        QCOMPARE(w->EditAzimut->text(), azimuth);
        QCOMPARE(w->EditDistance->text(), distance);
        // The last key is taken quietly: nothing is published and there is no beep.
        QCOMPARE(published.size(), 0);
        QCOMPARE(f->platform.beeps, 0);
    }

    void unreadableDegreeTexts_data()
    {
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // A minus with no digits is refused with a beep, and the field is left empty.
        QTest::newRow("lone minus") << QChar(u'.') << "-" << "" << 1;
        // The refused x or second point beeps once and is dropped while later keys go on, so
        // 48.8.5 ends as 48.85.
        QTest::newRow("letter after digits") << QChar(u'.') << "48x" << "48" << 1;
        QTest::newRow("letter after digits, comma") << QChar(u',') << "48x" << "48" << 1;
        QTest::newRow("second separator") << QChar(u'.') << "48.8.5" << "48.85" << 1;
    }
    void unreadableDegreeTexts()
    {
        QFETCH(QChar, sep);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        f->platform.separator = sep;
        typeLocatorJN18EU();

        clickOn(*w->EditDXLattitude);
        type(keys);
        QCOMPARE(w->EditDXLattitude->text(), text);
        // The caret ends right after what was kept.
        QCOMPARE(w->EditDXLattitude->cursorPosition(), text.size());
        QCOMPARE(f->platform.beeps, beeps);
        if (text.isEmpty()) {
            // An empty field: no locator, no beam, the stored value kept.
            QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
            QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'0');
            QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
            QVERIFY(w->dxPosition().DxLatitude() > 48.85L);
        } else {
            const double typed = QString(text).replace(u',', u'.').toDouble();
            QVERIFY(std::abs(static_cast<double>(w->dxPosition().DxLatitude()) - typed) < 1e-12);
            // A readable remainder still gives a locator.
            QVERIFY(w->EditDXLocator->text() != QStringLiteral("locator"));
        }
    }

    // What the program writes into a field or box that the operator is not
    // in starts nothing but the pair rule of the boxes.
    void writesOfTheProgramStartNothing()
    {
        // The focus goes to a list, so the operator is in none of the DX fields or boxes.
        w->ComboBoxListDX->setFocus();
        QVERIFY(w->ComboBoxListDX->hasFocus());
        fillStationLists();
        const QString azimuth = w->EditAzimut->text();
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);

        // A program write is neither put into upper case nor turned into a position.
        w->EditDXLocator->setText(QStringLiteral("jn18eu"));
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("jn18eu"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        // An unreadable text is not refused or beeped at either, and the stored position stays at
        // zero, where it has been since the window started.
        w->EditDXLattitude->setText(QStringLiteral("48x"));
        w->EditDXLongitude->setText(QStringLiteral("2.375"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("48x"));
        QCOMPARE(w->dxPosition().DxLatitude(), 0.0L);
        QCOMPARE(w->dxPosition().DxLongitude(), 0.0L);
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("jn18eu"));

        // The pair rule does hold for program writes: checking one box of a pair unchecks the
        // other.
        w->CheckBoxLattitudeSudDX->setChecked(true);
        QVERIFY(!w->CheckBoxLattitudeNordDX->isChecked());
        w->CheckBoxLongitudeEstDX->setChecked(true);
        QVERIFY(!w->CheckBoxLongitudeOuestDX->isChecked());
        w->CheckBoxLongitudeOuestDX->setChecked(true);
        QVERIFY(!w->CheckBoxLongitudeEstDX->isChecked());

        // Yet none of these writes changed the locator, the beam, the DDE item, the UTC field or
        // the list pick.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("jn18eu"));
        QCOMPARE(w->EditAzimut->text(), azimuth);
        QCOMPARE(published.size(), 0);
        QCOMPARE(f->platform.beeps, 0);
        QCOMPARE(w->EditUTC->text(), QStringLiteral("+1"));
        QCOMPARE(w->ComboBoxListDX->currentIndex(), 1);
    }

    void theSilentSettersAreNotHeard()
    {
        typeLocatorJN18EU();
        const QString longitude = w->EditDXLongitude->text();
        // Even the field with the focus does not hear them.
        w->SetDxLocatorText(QStringLiteral("locator"));
        // The text changes, but neither the longitude field nor the stored locator follows it.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
        QCOMPARE(w->EditDXLongitude->text(), longitude);
        QCOMPARE(w->dxPosition().DxLocator(), QStringLiteral("JN18EU"));
        clickOn(*w->EditDXLattitude);
        // With the focus in the latitude field, writing 12 still leaves the stored latitude at
        // 48.854.
        w->SetDxLatitudeText(QStringLiteral("12"));
        QCOMPARE(w->dxPosition().DxLatitude() > 48.85L, true);
        clickOn(*w->EditDXLongitude);
        w->SetDxLongitudeText(QStringLiteral("longitude"));
        QCOMPARE(w->dxPosition().DxLongitude(), 2.375L);
        // The locator field still holds the placeholder written above, so neither silent write
        // made a new locator.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
    }

    void aClickSelectsTheWholeField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("placeholder");
        // key is typed after the selection, and typed is the field's text afterwards; a locator
        // letter comes out in upper case.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("locator") << "EditDXLocator" << "locator" << "j" << "J";
        QTest::newRow("latitude") << "EditDXLattitude" << "latitude" << "4" << "4";
        QTest::newRow("longitude") << "EditDXLongitude" << "longitude" << "2" << "2";
    }
    void aClickSelectsTheWholeField()
    {
        QFETCH(QString, field);
        QFETCH(QString, placeholder);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        // Found by object name; if the field is renamed the pointer is null and the test fails
        // here.
        auto* edit = w->findChild<TEdit*>(field);
        QVERIFY(edit);
        clickOn(*edit);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), placeholder);
        // The whole placeholder is selected, with the caret at the start.
        QCOMPARE(edit->cursorPosition(), 0);
        // A second click, now that the field has the focus, does the same.
        edit->deselect();
        clickOn(*edit);
        QCOMPARE(edit->selectedText(), placeholder);
        // The key replaces the whole selected placeholder.
        type(key);
        QCOMPARE(edit->text(), typed);
    }

    void resetOfTheStationLists()
    {
        fillStationLists();
        // Spies on the DX list's activated and the DX search field's textChanged, to tell a reset
        // from an operator's pick or search.
        QSignalSpy picked(w->ComboBoxListDX, &QComboBox::activated);
        QSignalSpy searched(w->EditDXCC, &QLineEdit::textChanged);
        // 1 and 2, in either order: the first and second personal lists and their search fields
        // are reset, while the DX list and the third are left as they were.
        w->ResetStationLists({2, 1});
        // Only the lists given.
        QCOMPARE(w->ComboBoxListDX->currentIndex(), 1);
        QCOMPARE(w->EditDXCC->text(), QStringLiteral("F"));
        QCOMPARE(w->ComboBoxPerso1->currentIndex(), 0);
        QCOMPARE(w->ComboBoxPerso2->currentIndex(), -1);
        QVERIFY(w->EditList1->text().isEmpty() && w->Editlist2->text().isEmpty());
        QCOMPARE(w->EditList3->text(), QStringLiteral("F"));

        // AllStationLists takes in the DX list too, so its row and its search text go back.
        w->ResetStationLists(TForm1::AllStationLists());
        QCOMPARE(w->ComboBoxListDX->currentIndex(), 0);
        QVERIFY(w->EditDXCC->text().isEmpty() && w->EditList3->text().isEmpty());
        QCOMPARE(w->ComboBoxPerso3->currentIndex(), -1);
        // Not a pick: the box is silent, the search field's handler hears it.
        QCOMPARE(picked.size(), 0);
        // One, because the first reset left the DX search field alone, so only the second changed
        // its text.
        QCOMPARE(searched.size(), 1);
    }

    // The map and the operating program's link enter a DX position without
    // the focus; the window must end up as if the operator had typed it (in
    // the three decimals the window writes positions with).
    void aPositionEnteredFromElsewhereIsTakenAsTyped_data()
    {
        // The locator row ignores its numbers; the other rows type the degrees with their
        // hemisphere boxes.
        QTest::addColumn<QString>("locator");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("locator") << QStringLiteral("pf95bc") << 0.0 << 0.0;
        QTest::newRow("south east") << QString() << -33.875 << 151.208;
        QTest::newRow("north west") << QString() << 40.625 << -74.375;
    }
    void aPositionEnteredFromElsewhereIsTakenAsTyped()
    {
        QFETCH(QString, locator);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // A snapshot of everything the operator sees of the DX entry, with each box as 0 or 1, so
        // two states can be compared as lists.
        const auto state = [this] {
            return QStringList{w->EditDXLocator->text(), w->EditDXLattitude->text(),
                               w->EditDXLongitude->text(), w->EditAzimut->text(), w->EditDistance->text(),
                               QString::number(w->CheckBoxLattitudeNordDX->isChecked()),
                               QString::number(w->CheckBoxLattitudeSudDX->isChecked()),
                               QString::number(w->CheckBoxLongitudeEstDX->isChecked()),
                               QString::number(w->CheckBoxLongitudeOuestDX->isChecked()),
                               w->EditUTC->text()};
        };
        // Types a signed degree as the operator would: the box of its hemisphere is checked first,
        // then the magnitude is typed.
        const auto typeDegrees = [this](TEdit& field, double value, QCheckBox& positive, QCheckBox& negative) {
            QCheckBox& wanted = value >= 0 ? positive : negative;
            if (!wanted.isChecked())
                QTest::mouseClick(&wanted, Qt::LeftButton, {}, QPoint(8, wanted.height() / 2));
            QVERIFY(wanted.isChecked());
            clickOn(field);
            // QString::number writes the shortest form with a point, such as 33.875, and the
            // fields take a point whatever the regional separator.
            type(QString::number(std::abs(value)));
        };

        if (locator.isEmpty()) {
            typeDegrees(*w->EditDXLattitude, latitude, *w->CheckBoxLattitudeNordDX, *w->CheckBoxLattitudeSudDX);
            typeDegrees(*w->EditDXLongitude, longitude, *w->CheckBoxLongitudeEstDX, *w->CheckBoxLongitudeOuestDX);
        } else {
            clickOn(*w->EditDXLocator);
            type(locator);
        }
        // The typed state is the reference that the entry from elsewhere must match.
        const QStringList typed = state();
        QVERIFY(!typed.at(0).startsWith(u'l'));   // a locator came of it

        // Another DX in between, and a list row, so that nothing is left over.
        clickOn(*w->EditDXLocator);
        type(QStringLiteral("jn18eu"));
        fillStationLists();
        // The spy starts after the typing, so it counts only the entry from elsewhere.
        QSignalSpy published(w->Azimuth, &DdeServerItem::textSet);
        // The window itself takes the focus, so no DX field is being edited when the position
        // arrives.
        w->setFocus();
        if (locator.isEmpty())
            w->EnterDxPosition(latitude, longitude);
        else
            w->EnterDxLocator(locator);
        // The same texts, boxes and UTC as typing gave, one publication, and the lists reset as
        // after typing.
        QCOMPARE(state(), typed);
        QCOMPARE(published.size(), 1);
        verifyListsReset();
    }

    // A map click or a spot picked is announced as the operator's choice
    // once the window shows its beam (the rotator then turns at once); the
    // link's DX and typing are not.
    void aChosenDxIsAnnouncedOnceShown()
    {
        QStringList shownWhenAnnounced;
        QObject listener;   // the connection ends with this test's locals
        // The lambda records what the window shows at the moment of the signal, which proves the
        // beam is already up when it is announced.
        connect(w, &TForm1::dxChosen, &listener, [&] {
            shownWhenAnnounced << w->EditDXLocator->text() << w->EditAzimut->text() << w->Azimuth->text();
        });
        // Typing, then a position and a locator entered from elsewhere, and none of them may
        // announce.
        clickOn(*w->EditDXLocator);
        type(QStringLiteral("jn18eu"));
        w->setFocus();
        w->EnterDxPosition(-33.875, 151.208);
        w->EnterDxLocator(QStringLiteral("FN42LI"));
        QVERIFY(shownWhenAnnounced.isEmpty());

        const QString azimuthBefore = w->EditAzimut->text();
        // -33.875 + 90 = 56.125 gives F, 5 and 0.125 × 24 = 3, so D. 151.208 + 180 = 331.208 gives
        // Q, 5 and 1.208 × 12 = 14.5, so O. Together they make QF56OD.
        w->ChooseDxPosition(-33.875, 151.208);
        QCOMPARE(shownWhenAnnounced,
                 (QStringList{QStringLiteral("QF56OD"), w->EditAzimut->text(), w->Azimuth->text()}));
        // The recorded azimuth differs from the one before, so the announcement came after the new
        // beam was shown, not before it.
        QVERIFY(shownWhenAnnounced.value(1) != azimuthBefore);
        shownWhenAnnounced.clear();
        // A chosen locator is also announced once shown, in upper case as given.
        w->ChooseDxLocator(QStringLiteral("FN42LI"));
        QCOMPARE(shownWhenAnnounced.value(0), QStringLiteral("FN42LI"));
        QCOMPARE(shownWhenAnnounced.value(1), w->EditAzimut->text());
    }

    void theConverterComesToTheFront()
    {
        // The converter window opens and takes the activation from the main window.
        clickOn(*w->BitBtnConv);
        QVERIFY(f->formConv->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f->formConv.get()));
        // Nothing else closes or stops.
        QVERIFY(w->isVisible() && w->isEnabled());
    }
};

// QTEST_MAIN makes the application and runs each private slot as a test, with init before each and
// a _data slot feeding rows. The moc include is needed because the Q_OBJECT class lives in this
// .cpp.
QTEST_MAIN(DxEntry)
#include "test_dx_entry.moc"
