// Picking a station row and searching a list by prefix, through the real
// main window: rows picked from the drop-down part or with the arrow keys,
// prefixes typed into the search fields.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "lists/GeoText.h"
#include "platform/DdeComponents.h"
#include "support/Operator.h"
#include "support/ShownText.h"
#include "support/WindowTestCase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

int rowOf(const QComboBox& box, const QString& text)
{
    return box.findText(text, Qt::MatchExactly);
}

int rowStartingWith(const QComboBox& box, const QString& start)
{
    return box.findText(start, Qt::MatchStartsWith);
}

// Where the runs of text drawn in `row` of `image` begin, a run ending
// where blank space wider than `gap` pixels follows: the fields of a row as
// the eye separates them.
QList<int> fieldStarts(const QImage& image, const QRect& item, int gap)
{
    const QRect row = item.intersected(image.rect());
    const QRgb background = image.pixel(row.right() - 1, row.center().y());
    const auto inked = [&](int x) {
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixel(x, y) != background)
                return true;
        return false;
    };
    QList<int> starts;
    int lastInk = -gap - 1;
    for (int x = row.left(); x < row.right(); ++x) {
        if (!inked(x))
            continue;
        if (x - lastInk > gap)
            starts.append(x);
        lastInk = x;
    }
    return starts;
}

// A key as the window system hands it over, and nothing else: QTest's own
// key functions also run the event loop after each event.
void pressAndRelease(QWindow& window, int key)
{
    const QString text = key < 0x80 ? QString(QChar(key).toLower()) : QString();
    qt_handleKeyEvent(&window, QEvent::KeyPress, key, Qt::NoModifier, text);
    qt_handleKeyEvent(&window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

}  // namespace

class StationSelection : public WindowTestCase {
    Q_OBJECT

    QTemporaryDir folder;

    // A personal list loaded from a file written here.
    void loadList(int list, const QByteArray& content)
    {
        const QString path = folder.filePath(u"list%1.ovn"_s.arg(list));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write the list file");
        file.close();
        w->LoadListFile(list, path);
    }

    // Picks a row as the operator does: the drop-down part opens, the row is
    // chosen in it and Enter takes it.
    void pick(QComboBox& box, int row)
    {
        QVERIFY(row >= 0);
        box.showPopup();
        QAbstractItemView* view = box.view();
        QTRY_VERIFY(view->isVisible());
        view->setCurrentIndex(box.model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
    }

    // Picks the row after the current one with the Down key on the closed box.
    void pickNextWithKey(QComboBox& box)
    {
        box.setFocus();
        QVERIFY(box.hasFocus());
        QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    }

    // Types into a search field as the operator does, after emptying it.
    void typeInto(TEdit& field, const QString& text)
    {
        field.setFocus();
        QVERIFY(field.hasFocus());
        field.selectAll();
        QTest::keyClick(w->windowHandle(), Qt::Key_Delete);
        for (const QChar c : text)
            QTest::keyClick(w->windowHandle(), c.toLatin1());
    }

    // The DX locator and the beam from the local station (JN18DU), worked
    // out apart from the program with the spherical bearing formula on the
    // program's sphere (one arc-minute, 1.852 km).
    void expectDxAndBeam(const QString& locator, const QString& azimuth, const QString& distanceKm, int published)
    {
        QCOMPARE(w->EditDXLocator->text(), locator);
        QCOMPARE(w->dxPosition().DxLocator(), locator);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + azimuth);
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix() + distanceKm);
        QCOMPARE(w->Azimuth->text(), QString::number(published));
    }

    void expectPlaceholders()
    {
        QCOMPARE(w->EditDXLocator->text(), u"locator"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QCOMPARE(w->EditDXLongitude->text(), u"longitude"_s);
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'0');
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
        QCOMPARE(w->EditDistance->cursorPosition(), w->EditDistance->text().size());
        QVERIFY(w->EditUTC->text().isEmpty());
    }

    void expectOtherListsAtRest(int chosen)
    {
        for (int n = 0; n < TForm1::kStationListCount; ++n) {
            if (n == chosen)
                continue;
            const QComboBox* box = w->StationLists[n].Box;
            if (box->count() > 0 && box->itemText(0).startsWith(u'['))
                QCOMPARE(box->currentIndex(), 0);
            else
                QCOMPARE(box->currentIndex(), -1);
            QVERIFY(w->StationLists[n].Search->text().isEmpty());
            QVERIFY(box->toolTip().isEmpty());
        }
    }

private slots:
    void init()
    {
        // A local station keeps the local station window closed, so that
        // the main window has the keyboard, and gives every pick a beam.
        createWindows([](WindowFixture& fixture) { fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\n"); });
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
    }
    void pickingAHeaderRowChangesNothing()
    {
        QComboBox& box = *w->ComboBoxListDX;
        box.setToolTip(u"earlier row"_s);
        box.setCurrentIndex(1);
        box.setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_Up);   // back onto "[DXCC]"
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(f->platform.beeps, 0);
        QCOMPARE(box.toolTip(), u"earlier row"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QCOMPARE(w->stationLists().ActiveList(), 0);
        pick(*w->ComboBoxPerso2, 0);   // "[List 2]"
        QCOMPARE(w->stationLists().ActiveList(), 2);
        QCOMPARE(f->platform.beeps, 0);
        QCOMPARE(box.toolTip(), u"earlier row"_s);
    }

    // A list file's title and rows are shown as the characters they hold,
    // in the list's label and in the picked row's tool tip alike.
    void markupInAListShownAsWritten()
    {
        const QString title = u"<font color=red size=7>Mine</font>"_s;
        const QString row = u"<b>F</b>\tFrance <i>(Eu)</i>\t46N\t2E\tUTC+1"_s;
        loadList(1, "[" + title.toUtf8() + "]\n" + row.toUtf8() + "\n");
        QCOMPARE(orvane::test::ShownText(*w->StationLists[1].Title), title);
        pick(*w->ComboBoxPerso1, 1);
        QCOMPARE(orvane::test::ShownToolTip(*w->ComboBoxPerso1), row);
        // An ordinary row's tool tip is the row itself.
        loadList(2, "[Mine]\nF\tFrance\t46N\t2E\tUTC+1\n");
        pick(*w->ComboBoxPerso2, 1);
        QCOMPARE(w->ComboBoxPerso2->toolTip(), u"F\tFrance\t46N\t2E\tUTC+1"_s);
        QCOMPARE(orvane::test::ShownToolTip(*w->ComboBoxPerso2), u"F\tFrance\t46N\t2E\tUTC+1"_s);
    }

    void pickingSriLanka()
    {
        QComboBox& box = *w->ComboBoxListDX;
        const QString row = u"4P-4S\tSri Lanka (As)\t7N\t81E\tUTC+5h30"_s;
        // Another list was used before.
        loadList(1, "[Mine]\nF\tFrance\t46N\t2E\tUTC+1\n");
        pick(*w->ComboBoxPerso1, 1);
        QCOMPARE(w->EditList1->text(), u"F"_s);
        QVERIFY(!w->ComboBoxPerso1->toolTip().isEmpty());
        w->CheckBoxLongitudeOuestDX->setChecked(true);

        pick(box, rowOf(box, row));

        QCOMPARE(w->stationLists().ActiveList(), 0);
        QCOMPARE(w->EditDXLattitude->text(), u"7"_s);
        QCOMPARE(w->dxPosition().DxLatitude(), 7.0L);
        QVERIFY(w->CheckBoxLattitudeNordDX->isChecked());
        QVERIFY(!w->CheckBoxLattitudeSudDX->isChecked());
        QCOMPARE(w->EditDXLongitude->text(), u"81"_s);
        QCOMPARE(w->dxPosition().DxLongitude(), 81.0L);
        QVERIFY(w->CheckBoxLongitudeEstDX->isChecked());
        QVERIFY(!w->CheckBoxLongitudeOuestDX->isChecked());
        QCOMPARE(w->EditUTC->text(), u"UTC+5h30"_s);
        QCOMPARE(w->EditDXCC->text(), u"4P-4S"_s);
        QCOMPARE(box.currentText(), row);
        QCOMPARE(box.toolTip(), row);
        QCOMPARE(f->platform.beeps, 0);
        expectDxAndBeam(u"NJ07MA"_s, u"93.9"_s, u"8590.9"_s, 94);
        expectOtherListsAtRest(0);
    }

    // A picked station is aimed at over the short path.
    void aPickSwitchesLongPathOff()
    {
        QComboBox& box = *w->ComboBoxListDX;
        w->BitBtnLP->click();
        QVERIFY(w->LongPathOn());
        pick(box, rowStartingWith(box, u"VK9L\t"_s));
        QVERIFY(!w->LongPathOn());
        QCOMPARE(w->BitBtnLP->text(), w->language().LpOffCaption());
        expectDxAndBeam(u"QF98MM"_s, u"53.8"_s, u"17265.5"_s, 54);

        // A header row leaves the switch alone.
        w->BitBtnLP->click();
        pick(box, 0);
        QVERIFY(w->LongPathOn());
    }

    // A position the locator cannot hold: the fields stay as the row gave
    // them, the locator field shows its placeholder, the beam stays.
    void rowOutOfRange()
    {
        QComboBox& box = *w->ComboBoxListDX;
        pick(box, rowStartingWith(box, u"F\t"_s));
        const QString azimuth = w->EditAzimut->text();
        loadList(1, "[Odd]\nX9\tSouth of nowhere\t-10N\t20E\tUTC+1\n");

        pick(*w->ComboBoxPerso1, 1);

        QCOMPARE(f->platform.beeps, 0);
        QCOMPARE(w->EditDXLattitude->text(), u"-10"_s);
        QCOMPARE(w->dxPosition().DxLatitude(), -10.0L);
        QCOMPARE(w->EditDXLongitude->text(), u"20"_s);
        QCOMPARE(w->EditDXLocator->text(), u"locator"_s);
        QVERIFY(w->EditUTC->text().isEmpty());
        QCOMPARE(w->EditAzimut->text(), azimuth);
        QCOMPARE(w->EditList1->text(), u"X9"_s);
        expectOtherListsAtRest(1);
    }

    void pickingWithTheArrowKey()
    {
        QComboBox& box = *w->ComboBoxListDX;
        box.setCurrentIndex(rowStartingWith(box, u"EZ\t"_s));
        pickNextWithKey(box);
        QCOMPARE(box.currentText(), u"F\tFrance (Eu)\t46N\t2E\tUTC+1*"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"46"_s);
        QCOMPARE(w->EditDXLongitude->text(), u"2"_s);
        QCOMPARE(w->EditUTC->text(), u"UTC+1*"_s);
        QCOMPARE(w->EditDXCC->text(), u"F"_s);
        expectDxAndBeam(u"JN16AA"_s, u"184.1"_s, u"317.9"_s, 184);
    }

    // Rows of a personal list are read as they stand in the file, with
    // either decimal mark on any system.
    void rowsFromAPersonalList_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<bool>("north");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<bool>("east");
        QTest::addColumn<QString>("utc");

        const QString mixed = u"X1\tMixed\t12.5N\t3,25W\tUTC-1"_s;
        QTest::newRow("point and comma, point system") << QChar(u'.') << mixed << "12.5" << true << "3.25" << false << "UTC-1";
        QTest::newRow("point and comma, comma system") << QChar(u',') << mixed << "12,5" << true << "3,25" << false << "UTC-1";
        QTest::newRow("no UTC field") << QChar(u'.') << u"X2\tFour\t10S\t20E"_s << "10" << false << "20" << true << "";
        QTest::newRow("tabs in the UTC field") << QChar(u'.') << u"X3\tMore\t1N\t2E\tUTC+1\tnote"_s
                                               << "1" << true << "2" << true << "UTC+1\tnote";
        QTest::newRow("long UTC text is cut")
            << QChar(u'.') << u"X4\tLong\t1N\t2W\t"_s + QString(120, u'x') << "1" << true << "2" << false << QString(100, u'x');
        QTest::newRow("blanks and exponent read") << QChar(u'.') << u"X5\tOdd\t 1e1 N\t+5E\tUTC"_s
                                                  << " 1e1 " << true << "+5" << true << "UTC";
    }
    void rowsFromAPersonalList()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, row);
        QFETCH(QString, latitude);
        QFETCH(bool, north);
        QFETCH(QString, longitude);
        QFETCH(bool, east);
        QFETCH(QString, utc);
        f->platform.separator = separator;
        loadList(2, "[Mine]\n" + row.toUtf8() + "\n");

        pick(*w->ComboBoxPerso2, 1);

        QCOMPARE(f->platform.beeps, 0);
        QCOMPARE(w->stationLists().ActiveList(), 2);
        QCOMPARE(w->EditDXLattitude->text(), latitude);
        QCOMPARE(w->CheckBoxLattitudeNordDX->isChecked(), north);
        QCOMPARE(w->CheckBoxLattitudeSudDX->isChecked(), !north);
        QCOMPARE(w->EditDXLongitude->text(), longitude);
        QCOMPARE(w->CheckBoxLongitudeEstDX->isChecked(), east);
        QCOMPARE(w->CheckBoxLongitudeOuestDX->isChecked(), !east);
        QCOMPARE(w->EditUTC->text(), utc);
        QCOMPARE(w->Editlist2->text(), row.section(u'\t', 0, 0));
        QCOMPARE(w->ComboBoxPerso2->toolTip(), row);
        expectOtherListsAtRest(2);
    }

    void unusableRowsAreRefused_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<long double>("latitudeKept");
        QTest::addColumn<bool>("southKept");

        QTest::newRow("three fields") << u"R1\tThree\t12N"_s << 0.0L << false;
        QTest::newRow("two fields") << u"R2\tTwo"_s << 0.0L << false;
        QTest::newRow("no hemisphere letter") << u"R3\tBare\t12\t3E\tUTC"_s << 0.0L << false;
        QTest::newRow("both marks in the latitude") << u"R4\tMarks\t12,5.0N\t3E\tUTC"_s << 0.0L << false;
        QTest::newRow("latitude not a number") << u"R5\tWord\tabcS\t3E\tUTC"_s << 0.0L << true;
        QTest::newRow("no longitude letter") << u"R6\tBare\t12S\t3\tUTC"_s << 12.0L << true;
        QTest::newRow("both marks in the longitude") << u"R7\tMarks\t12S\t3,5.1E\tUTC"_s << 12.0L << true;
        QTest::newRow("longitude not a number") << u"R8\tWord\t12S\tE\tUTC"_s << 12.0L << true;
    }
    void unusableRowsAreRefused()
    {
        QFETCH(QString, row);
        QFETCH(long double, latitudeKept);
        QFETCH(bool, southKept);
        loadList(3, "[Bad]\n" + row.toUtf8() + "\n");
        w->EditUTC->setText(u"UTC+3"_s);
        w->EditDXLocator->setText(u"JN18EU"_s);

        pick(*w->ComboBoxPerso3, 1);

        QCOMPARE(f->platform.beeps, 1);
        expectPlaceholders();
        QCOMPARE(w->dxPosition().DxLatitude(), latitudeKept);
        QCOMPARE(w->CheckBoxLattitudeSudDX->isChecked(), southKept);
        QCOMPARE(w->CheckBoxLattitudeNordDX->isChecked(), !southKept);
        // The hint already names the row; the search field is not written.
        QCOMPARE(w->ComboBoxPerso3->toolTip(), row);
        QVERIFY(w->EditList3->text().isEmpty());
    }

    void searchByTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<long double>("latitudeValue");
        QTest::addColumn<bool>("north");
        QTest::addColumn<long double>("longitudeValue");
        QTest::addColumn<bool>("east");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("azimuth");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<int>("published");

        QTest::newRow("3DB") << "3DB" << "3DA-3DM\tSwaziland (Af)\t26.5S\t31.5E\tUTC+2" << "26.5" << "31.5"
                             << "UTC+2" << 26.5L << false << 31.5L << true
                             << "KG53SM" << "153.7" << "8861.6" << 154;
        QTest::newRow("3F") << "3F" << "3E-3F\tPanama (NAm)\t9N\t80W\tUTC-5" << "9" << "80" << "UTC-5"
                            << 9.0L << true << 80.0L << false << "FJ09AA" << "270.2" << "8686.5" << 270;
        QTest::newRow("F") << "F" << "F\tFrance (Eu)\t46N\t2E\tUTC+1*" << "46" << "2" << "UTC+1*"
                           << 46.0L << true << 2.0L << true << "JN16AA" << "184.1" << "317.9" << 184;
        QTest::newRow("lower case") << "vk9l" << "VK9L\tLord Howe (Oc)\t31.5S\t159.08E\tUTC+10h30*"
                                    << "31.5" << "159.08" << "UTC+10h30*" << 31.5L << false << 159.08L << true
                                    << "QF98MM" << "53.8" << "17265.5" << 54;
    }
    void searchByTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, row);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, utc);
        QFETCH(long double, latitudeValue);
        QFETCH(bool, north);
        QFETCH(long double, longitudeValue);
        QFETCH(bool, east);
        QFETCH(QString, locator);
        QFETCH(QString, azimuth);
        QFETCH(QString, distance);
        QFETCH(int, published);

        typeInto(*w->EditDXCC, typed);

        QCOMPARE(w->ComboBoxListDX->currentText(), row);
        QCOMPARE(w->EditDXLattitude->text(), latitude);
        QCOMPARE(w->EditDXLongitude->text(), longitude);
        QCOMPARE(w->EditUTC->text(), utc);
        // The operator goes on typing where he was.
        QCOMPARE(w->EditDXCC->text(), typed);
        QVERIFY(w->EditDXCC->hasFocus());
        QCOMPARE(w->EditDXCC->cursorPosition(), typed.size());
        QCOMPARE(w->ComboBoxListDX->toolTip(), row);
        QCOMPARE(f->platform.beeps, 0);
        QVERIFY(!w->stationLists().SearchSelecting());
        QCOMPARE(w->dxPosition().DxLatitude(), latitudeValue);
        QCOMPARE(w->dxPosition().DxLongitude(), longitudeValue);
        QCOMPARE(w->CheckBoxLattitudeNordDX->isChecked(), north);
        QCOMPARE(w->CheckBoxLongitudeEstDX->isChecked(), east);
        expectDxAndBeam(locator, azimuth, distance, published);
        expectOtherListsAtRest(0);
    }

    void searchNarrowsKeyByKey()
    {
        typeInto(*w->EditDXCC, u"3"_s);
        QVERIFY(w->ComboBoxListDX->currentText().startsWith(u"3A\t"_s));
        QTest::keyClick(w->windowHandle(), 'D');
        QVERIFY(w->ComboBoxListDX->currentText().startsWith(u"3D2\t"_s));
        QTest::keyClick(w->windowHandle(), 'N');
        QVERIFY(w->ComboBoxListDX->currentText().startsWith(u"3DN-3DZ\t"_s));
        QTest::keyClick(w->windowHandle(), Qt::Key_Backspace);
        QVERIFY(w->ComboBoxListDX->currentText().startsWith(u"3D2\t"_s));
        QTest::keyClick(w->windowHandle(), Qt::Key_Backspace);
        QVERIFY(w->ComboBoxListDX->currentText().startsWith(u"3A\t"_s));
        // Emptying the field searches nothing and keeps the row.
        QTest::keyClick(w->windowHandle(), Qt::Key_Backspace);
        QVERIFY(w->EditDXCC->text().isEmpty());
        QVERIFY(w->ComboBoxListDX->currentText().startsWith(u"3A\t"_s));
    }

    void textBeforeEveryPrefixSelectsNothing()
    {
        typeInto(*w->EditDXCC, u"0"_s);
        QCOMPARE(w->ComboBoxListDX->currentText(), u"[DXCC]"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QVERIFY(w->EditUTC->text().isEmpty());
        QCOMPARE(f->platform.beeps, 0);
        QVERIFY(w->ComboBoxListDX->toolTip().isEmpty());
    }

    void searchInPersonalLists()
    {
        // Without a header row the first row is the fallback.
        loadList(1, "ZS7\tS.A. Antartica\t71S\t5W\tUTC+0\nP4\tAruba\t12,83N\t70W\tUTC-4\n");
        typeInto(*w->EditList1, u"0"_s);
        QCOMPARE(w->ComboBoxPerso1->currentText(), u"P4\tAruba\t12,83N\t70W\tUTC-4"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"12.83"_s);
        QCOMPARE(w->stationLists().ActiveList(), 1);
        // A list of its header row alone gives nothing.
        loadList(2, "[Only a title]\n");
        w->EditDXLattitude->setText(u"latitude"_s);
        typeInto(*w->Editlist2, u"P"_s);
        QCOMPARE(w->ComboBoxPerso2->currentText(), u"[Only a title]"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QCOMPARE(f->platform.beeps, 0);
    }

    // After a search, a pick in the same list writes the picked prefix into
    // the search field without searching again: a search for "4U" would go
    // to the first of the two "4U" rows.
    void pickAfterSearchWritesThePrefixOnly()
    {
        QComboBox& box = *w->ComboBoxListDX;
        typeInto(*w->EditDXCC, u"3DB"_s);
        QVERIFY(box.currentText().startsWith(u"3DA-3DM\t"_s));

        pick(box, rowStartingWith(box, u"3DN-3DZ\t"_s));
        QCOMPARE(w->EditDXCC->text(), u"3DN-3DZ"_s);
        QVERIFY(box.currentText().startsWith(u"3DN-3DZ\t"_s));

        const QString headquarters = u"4U\tUN Headquaters (NAm)\t40.7N\t73.8W\tUTC-5*"_s;
        pick(box, rowOf(box, headquarters));
        QCOMPARE(w->EditDXCC->text(), u"4U"_s);
        QCOMPARE(box.currentText(), headquarters);
        QCOMPARE(w->EditUTC->text(), u"UTC-5*"_s);
        QVERIFY(!w->stationLists().SkipNextSearch());
    }

    // A pick whose prefix the field already holds writes nothing; the next
    // keystroke must search all the same.
    void samePrefixAgainLeavesSearchWorking()
    {
        QComboBox& box = *w->ComboBoxListDX;
        const int france = rowStartingWith(box, u"F\t"_s);
        pick(box, france);
        pick(box, france);
        QCOMPARE(w->EditDXCC->text(), u"F"_s);
        QVERIFY(!w->stationLists().SkipNextSearch());
        w->EditDXCC->setFocus();
        w->EditDXCC->end(false);
        QTest::keyClick(w->windowHandle(), 'O');
        QVERIFY(box.currentText().startsWith(u"FO\t"_s));
    }

    // Closing the drop-down part of a box that shows no row brings back its
    // header row, and selects no station.
    void closingTheDropDownShowsTheHeader()
    {
        QComboBox& box = *w->ComboBoxPerso1;
        box.setCurrentIndex(-1);
        box.showPopup();
        QTRY_VERIFY(box.view()->isVisible());
        QTest::keyClick(box.view(), Qt::Key_Escape);
        QTRY_VERIFY(!box.view()->isVisible());
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.currentText(), u"[List 1]"_s);
        QCOMPARE(w->stationLists().ActiveList(), 0);
        QVERIFY(box.toolTip().isEmpty());

        // A list without a header row stays blank.
        loadList(2, "B\tChina\t35N\t105E\tUTC+8\n");
        QComboBox& plain = *w->ComboBoxPerso2;
        QCOMPARE(plain.currentIndex(), -1);
        plain.showPopup();
        QTRY_VERIFY(plain.view()->isVisible());
        QTest::keyClick(plain.view(), Qt::Key_Escape);
        QTRY_VERIFY(!plain.view()->isVisible());
        QCOMPARE(plain.currentIndex(), -1);
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
    }

    // A click opens the list below the box, a screenful of rows, however long
    // the list: a list opened over the box would first measure every row.
    void longListDropsDownBelowTheBox()
    {
        constexpr int kRows = 5000;
        QByteArray rows = "[Long list]\n";
        for (int i = 0; i < kRows; ++i)
            rows += "K" + QByteArray::number(i) + "\tStation\t40N\t75W\tUTC-5\n";
        loadList(1, rows);
        QComboBox& box = *w->ComboBoxPerso1;
        QCOMPARE(box.count(), kRows + 1);

        test::clickOn(box);
        QWidget& drop = *box.view()->window();
        QTRY_VERIFY(drop.isVisible());
        const QRect boxOnScreen(box.mapToGlobal(QPoint(0, 0)), box.size());
        QVERIFY(drop.geometry().top() >= boxOnScreen.bottom() || drop.geometry().bottom() <= boxOnScreen.top());
        const int rowHeight = box.view()->sizeHintForRow(0);
        QVERIFY(rowHeight > 0);
        QVERIFY(box.view()->viewport()->height() <= (box.maxVisibleItems() + 1) * rowHeight);
        QTest::keyClick(box.view(), Qt::Key_Escape);
        QTRY_VERIFY(!drop.isVisible());
    }

    // Keys arriving faster than the window handles them (a typing tool, a
    // scanner) are taken one after the other, never inside the handling of
    // an earlier key: the published azimuths and the state at the end are
    // those of the same keys typed slowly.
    void keyBurstInASearchField_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("prefix table") << 0;
        QTest::newRow("list 1") << 1;
        QTest::newRow("list 2") << 2;
        QTest::newRow("list 3") << 3;
    }
    void keyBurstInASearchField()
    {
        QFETCH(int, list);
#if defined(__SANITIZE_ADDRESS__)
        // A sanitized build handles each key several times slower; a key
        // handled inside another still shows in `deepest`, and the shorter
        // burst keeps a row well inside QtTest's watchdog on a loaded machine.
        constexpr int kKeys = 1000;
#else
        constexpr int kKeys = 5000;
#endif
        const QByteArray rows = "[Burst]\n3DA-3DM\tSwaziland\t26.5S\t31.5E\tUTC+2\n"
                                "F\tFrance\t46N\t2E\tUTC+1\nVK9L\tLord Howe\t31.5S\t159.08E\tUTC+10\n";
        // Each round picks other rows: three stations, then an empty field.
        const QList<int> round = {'V', 'K', '9', 'L', Qt::Key_Backspace, Qt::Key_Backspace,
                                  Qt::Key_Backspace, Qt::Key_Backspace, 'F', Qt::Key_Backspace,
                                  '3', 'D', 'B', Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace};
        QList<int> keys;
        while (keys.size() < kKeys)
            keys.append(round);
        keys.resize(kKeys);

        struct Run {
            QStringList published;
            QString azimuth, distance, search, row;
            int deepest = 0;
        };
        const auto run = [&](bool burst, Run& result) {
            createWindows([](WindowFixture& fixture) { fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\n"); });
            QVERIFY(f->start());
            QVERIFY(WindowFixture::activate(*w));
            if (list > 0)
                loadList(list, rows);
            // The clock republishes the azimuth every second, at moments
            // that differ between the two runs.
            w->TimerSeconde->stop();
            QObject::connect(w->Azimuth, &DdeServerItem::textSet, w,
                             [&](const QString& text) { result.published.append(text); });
            TEdit& field = *w->StationLists[list].Search;
            field.setFocus();
            if (burst) {
                // The next key is always waiting when one is delivered, as
                // in a full keyboard buffer: the event loop hands it over
                // at its next pass, whether or not the last key is still
                // being handled.
                int next = 0;
                int depth = 0;
                std::function<void()> deliver = [&] {
                    const int key = keys[next++];
                    if (next < keys.size())
                        QMetaObject::invokeMethod(w, deliver, Qt::QueuedConnection);
                    ++depth;
                    result.deepest = std::max(result.deepest, depth);
                    pressAndRelease(*w->windowHandle(), key);
                    --depth;
                };
                deliver();
                QTRY_VERIFY_WITH_TIMEOUT(next == keys.size() && depth == 0, 120000);
            } else {
                for (const int key : keys)
                    QTest::keyClick(w->windowHandle(), Qt::Key(key));
            }
            result.azimuth = w->EditAzimut->text();
            result.distance = w->EditDistance->text();
            result.search = field.text();
            result.row = w->StationLists[list].Box->currentText();
        };

        Run slow, burst;
        run(false, slow);
        if (QTest::currentTestFailed())
            return;
        run(true, burst);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(burst.deepest, 1);
        QVERIFY(slow.published.size() > kKeys / 4);
        QCOMPARE(burst.published, slow.published);
        QCOMPARE(burst.azimuth, slow.azimuth);
        QCOMPARE(burst.distance, slow.distance);
        QCOMPARE(burst.search, slow.search);
        QCOMPARE(burst.row, slow.row);
    }

    // The open list shows every row whole: the list is as wide as the
    // widest row's fields set side by side with a blank between them.
    void dropDownShowsEveryRowWhole_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("prefix table") << 0;
        QTest::newRow("personal list") << 1;
    }
    void dropDownShowsEveryRowWhole()
    {
        QFETCH(int, list);
        if (list > 0)
            loadList(list, "[Pacific islands of the south]\nVK9X\tChristmas Island (Oc)\t10.5S\t105.67E\tUTC+7\n"
                           "A3\tTonga (Oc)\t21.17S\t175.17W\tUTC+13*\n");
        QComboBox& box = *w->StationLists[list].Box;
        test::clickOn(box);
        QAbstractItemView& view = *box.view();
        QTRY_VERIFY(view.isVisible());
        const QFontMetrics metrics(view.font());
        int widest = 0;
        for (int row = 0; row < box.count(); ++row) {
            int width = 0;
            for (const QString& field : box.itemText(row).split(u'\t'))
                width += metrics.horizontalAdvance(field) + metrics.horizontalAdvance(u' ');
            widest = std::max(widest, width);
        }
        QVERIFY2(view.viewport()->width() >= widest,
                 qPrintable(u"%1 px for rows of %2 px"_s.arg(view.viewport()->width()).arg(widest)));

        // Two rows as drawn: the same fields start at the same place.
        if (list > 0) {
            const QImage shown = view.viewport()->grab().toImage();
            const int gap = metrics.horizontalAdvance(u"  "_s);
            const QList<int> tonga = fieldStarts(shown, view.visualRect(box.model()->index(1, 0)), gap);
            const QList<int> christmas = fieldStarts(shown, view.visualRect(box.model()->index(2, 0)), gap);
            QCOMPARE(tonga.size(), 5);
            QCOMPARE(christmas.size(), 5);
            for (int field = 1; field < 5; ++field)
                QVERIFY2(std::abs(tonga[field] - christmas[field]) <= 1,
                         qPrintable(u"field %1 at %2 and %3"_s.arg(field).arg(tonga[field]).arg(christmas[field])));
        }
        QTest::keyClick(&view, Qt::Key_Escape);
        QTRY_VERIFY(!view.isVisible());
    }

    // A row of a megabyte (a file that is no list at all) is shown cut, so
    // that it costs the list no more than any other row; a pick reads it
    // whole.
    void aHugeRowIsShownCutAndPickedWhole()
    {
        const QString name(1'000'000, u'a');
        const QString row = u"X1\t"_s + name + u"\t10N\t20E\tUTC+3"_s;
        loadList(1, "[Long]\n" + row.toUtf8() + "\n");
        QComboBox& box = *w->ComboBoxPerso1;
        QVERIFY(box.itemText(1).startsWith(u"X1\taaaa"_s));
        QVERIFY(box.itemText(1).size() < 1000);
        QCOMPARE(box.itemData(1, Qt::ToolTipRole).toString(), row);

        pick(box, 1);

        QCOMPARE(box.toolTip(), row);
        QCOMPARE(w->EditDXLattitude->text(), u"10"_s);
        QCOMPARE(w->EditDXLongitude->text(), u"20"_s);
        QCOMPARE(w->EditUTC->text(), u"UTC+3"_s);
        QCOMPARE(w->EditList1->text(), u"X1"_s);
    }

    void programChangesOfTheRowSelectNothing()
    {
        QComboBox& box = *w->ComboBoxListDX;
        box.setCurrentIndex(rowStartingWith(box, u"F\t"_s));
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QVERIFY(w->EditUTC->text().isEmpty());
        QVERIFY(box.toolTip().isEmpty());
    }
};

QTEST_MAIN(StationSelection)
#include "test_station_selection.moc"
