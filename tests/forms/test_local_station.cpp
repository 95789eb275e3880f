// The local station window driven by keyboard and mouse on the real windows,
// from the program's first start without a settings file, and what the main
// window makes of it when the operator comes back.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/GroupBox.h"
#include "geo/DegreeText.h"
#include "geo/GreatCircle.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "support/WindowTestCase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

const QString kEmptyLocatorQuestion = QStringLiteral("Locator is empty ! Do you really want to close?");
const QString kIncorrectLocatorQuestion =
    QStringLiteral("Your locator is incorrect! Do you really want to close?");

// New York's sub-square, the DX station of the beam checks.
constexpr long double kDxLatitude = 40.0L + 43.0L / 60.0L + 45.0L / 3600.0L;   // FN30AR centre
constexpr long double kDxLongitude = 74.0L - 1.0L / 24.0L;                     // FN30AR centre

// Sub-square centres worked out by hand from the letters and digits
// (fields of 20 by 10 degrees, squares of 2 by 1, sub-squares of 1/12 by
// 1/24, plus half a sub-square), as magnitudes.
constexpr long double kJn18Latitude = 48.0L + 41.0L / 48.0L;    // JN18DU and JN18EU: N48.854
constexpr long double kJn18duLongitude = 2.0L + 7.0L / 24.0L;   // E2.292
constexpr long double kFn31prLatitude = 41.0L + 35.0L / 48.0L;  // N41.729
constexpr long double kFn31prLongitude = 72.0L + 17.0L / 24.0L; // W72.708

// The azimuth field for a beam to FN30AR, the initial great-circle bearing
// worked out apart from the program (Python's math, atan2 of the spherical
// bearing formula), shown to one decimal.
const QString kAzimuthFromJn18du = QStringLiteral("azimuth                  291.8");   // 291.751
const QString kAzimuthFromN48854W2292 = QStringLiteral("azimuth                  289.2"); // 289.152
const QString kAzimuthShownFirst = QStringLiteral("azimuth                  0");

// Degrees the same to far below what any field shows.
bool sameDegrees(long double value, long double expected)
{
    constexpr long double kTolerance = 1e-12L;
    return value - expected < kTolerance && expected - value < kTolerance;
}

}  // namespace

class LocalStationWindow : public WindowTestCase {
    Q_OBJECT

    TFormInit* station = nullptr;

    // The program's first start: the local station window in front of the
    // main window, its locator field holding the focus.
    bool startFirstTime()
    {
        if (!f->start())
            return false;
        return QTest::qWaitFor([this] {
            return QApplication::activeWindow() == station && station->EditLocalLocator->hasFocus();
        });
    }

    // Keys as the keyboard sends them, to whatever control has the focus.
    void type(const char* keys)
    {
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(station->windowHandle(), *key);
    }
    void press(Qt::Key key) { QTest::keyClick(station->windowHandle(), key); }

    // A click near the left end: on an edit it lands in the text, on a check
    // box on its indicator or its letter.
    static void click(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    }

    // A DX station already set in the main window, without its handlers.
    void placeDxStation()
    {
        w->dxPosition().setLatitude(kDxLatitude);
        w->dxPosition().setLongitude(kDxLongitude);
        w->CheckBoxLattitudeNordDX->setChecked(true);
        w->CheckBoxLongitudeEstDX->setChecked(false);
        w->EditDXLocator->setText(QStringLiteral("FN30AR"));
    }

    // Closes the local station window as its close box does and waits for
    // the operator to be back in the main window.
    bool closeBackToMainWindow()
    {
        station->close();
        return QTest::qWaitFor([this] {
            return QApplication::activeWindow() == w && w->ComboBoxListDX->hasFocus();
        });
    }

    void setSeparator(QChar separator) { f->platform.separator = separator; }

    // The program started anew over the given settings file.
    void restartWith(const QByteArray& settings)
    {
        f->writeSettings(settings);
        f->restart();
        w = f->form1.get();
        station = f->formInit.get();
    }

    // The settings file as the program left it.
    QStringList settingsLines() const
    {
        QFile file(f->paths.ConfigPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    }


private slots:
    void init()
    {
        createWindows();
        station = f->formInit.get();
    }
    // ---------------------------------------------------------------------
    // The window as designed

    void controlsAsDesigned()
    {
        QCOMPARE(station->windowTitle(), QStringLiteral("Orvane - Initialisation"));
        QCOMPARE(station->GroupBoxLocal->title(), QStringLiteral("LOCAL"));
        QCOMPARE(station->LabelLocator->text(), QStringLiteral("Locator"));
        QCOMPARE(station->LabelLattitude->text(), QStringLiteral("Latitude (dec)"));
        QCOMPARE(station->LabelLongitude->text(), QStringLiteral("Longitude (dec)"));
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("locator"));
        QCOMPARE(station->EditLocalLocator->toolTip(), QStringLiteral("QRA locator"));
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(station->EditLocalLongitude->text(), QStringLiteral("longitude"));
        QCOMPARE(station->CheckBoxLattitudeNord->text(), QStringLiteral("N   north latitude"));
        QCOMPARE(station->CheckBoxLattitudeSud->text(), QStringLiteral("S   south latitude"));
        QCOMPARE(station->CheckBoxLongitudeOuest->text(), QStringLiteral("W   West longitude"));
        QCOMPARE(station->CheckBoxLongitudeEst->text(), QStringLiteral("E   east longitude"));
        QCOMPARE(station->BitBtnConv->text(), QStringLiteral("?   conversion"));
        QVERIFY(station->CheckBoxLattitudeNord->isChecked() && !station->CheckBoxLattitudeSud->isChecked());
        QVERIFY(station->CheckBoxLongitudeOuest->isChecked() && !station->CheckBoxLongitudeEst->isChecked());
        QVERIFY(station->CheckBoxLattitudeNord->captionLeft() && station->CheckBoxLongitudeOuest->captionLeft());
        QVERIFY(!station->CheckBoxLattitudeSud->captionLeft() && !station->CheckBoxLongitudeEst->captionLeft());
        QCOMPARE(station->size(), QSize(430, 131));
        QCOMPARE(station->EditLocalLocator->geometry(), QRect(10, 30, 64, 22));
        QCOMPARE(station->CheckBoxLongitudeEst->geometry(), QRect(366, 32, 30, 17));
        QCOMPARE(station->BitBtnConv->geometry(), QRect(8, 78, 105, 25));
        QCOMPARE(station->InitCloseMessage(), kEmptyLocatorQuestion);
        QVERIFY(station->InitLocator().isEmpty());
        QVERIFY(!station->InitShowing());
    }

    void tabOrderAsDesigned()
    {
        QVERIFY(startFirstTime());
        QTRY_VERIFY(station->EditLocalLocator->hasFocus());
        const QList<QWidget*> order{station->CheckBoxLattitudeNord, station->EditLocalLattitude,
                                    station->CheckBoxLattitudeSud,  station->CheckBoxLongitudeOuest,
                                    station->EditLocalLongitude,    station->CheckBoxLongitudeEst,
                                    station->BitBtnConv,            station->EditLocalLocator};
        for (QWidget* next : order) {
            press(Qt::Key_Tab);
            QVERIFY2(next->hasFocus(), qPrintable(next->objectName()));
        }
    }

    // ---------------------------------------------------------------------
    // First start: a locator typed, the window closed, the main window

    void firstStartWithATypedLocator()
    {
        QVERIFY(startFirstTime());
        QCOMPARE(station->EditLocalLocator->selectedText(), QStringLiteral("locator"));
        placeDxStation();

        type("jn18d");
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18D"));
        QCOMPARE(station->InitLocator(), QStringLiteral("JN18D"));
        QVERIFY(station->EditLocalLattitude->text().isEmpty());
        QVERIFY(station->EditLocalLongitude->text().isEmpty());
        QVERIFY(w->localStation().LocalLocator().isEmpty());

        type("u");
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18DU"));
        QCOMPARE(station->EditLocalLongitude->text(), QStringLiteral("2.292"));
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("48.854"));
        QVERIFY(station->CheckBoxLongitudeEst->isChecked() && !station->CheckBoxLongitudeOuest->isChecked());
        QVERIFY(station->CheckBoxLattitudeNord->isChecked() && !station->CheckBoxLattitudeSud->isChecked());
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18DU"));
        QVERIFY(sameDegrees(w->localStation().LocalLongitude(), kJn18duLongitude));
        QVERIFY(sameDegrees(w->localStation().LocalLatitude(), kJn18Latitude));
        QVERIFY(w->localStation().LocalNorth() && w->localStation().LocalEast());
        // The window computes no beam of its own.
        QCOMPARE(w->EditAzimut->text(), kAzimuthShownFirst);

        QVERIFY(closeBackToMainWindow());
        QVERIFY(f->platform.messages.isEmpty());
        QVERIFY(!station->isVisible());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18DU / N48.854 / E2.292"));
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::black));
        QCOMPARE(w->EditAzimut->text(), kAzimuthFromJn18du);
        QVERIFY(w->EditDistance->text() != w->language().DistancePrefix());
    }

    // An operator on a slow machine types at once: the keys come before the
    // window system has reported the window active. They reach the locator
    // field, count as typed, and closing asks nothing.
    void typingBeforeTheWindowIsActive()
    {
        f->form1->show();
        QVERIFY(station->isVisible());
        QVERIFY(QApplication::activeWindow() != station);
        type("jn18du");
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18DU"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18DU"));
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("48.854"));

        f->platform.nextAnswer = MessageAnswer::No;
        station->close();
        QVERIFY(f->platform.messages.isEmpty());
        QVERIFY(!station->isVisible());
    }

    // Another window became active meanwhile; the keys that still reach the
    // locator field before the window system brings the local station window
    // back count as typed.
    void typingWhileAnotherWindowIsActive()
    {
        QVERIFY(startFirstTime());
        type("jn1");
        f->formConv->show();
        QVERIFY(WindowFixture::activate(*f->formConv));
        type("8du");
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18DU"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18DU"));

        f->platform.nextAnswer = MessageAnswer::No;
        station->close();
        QVERIFY(f->platform.messages.isEmpty());
    }

    void closingWithoutALocatorAsks_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("incomplete, no") << QByteArray("JN18E") << MessageAnswer::No;
        QTest::newRow("incomplete, yes") << QByteArray("JN18E") << MessageAnswer::Yes;
        QTest::newRow("untouched, no") << QByteArray() << MessageAnswer::No;
        QTest::newRow("untouched, yes") << QByteArray() << MessageAnswer::Yes;
    }
    void closingWithoutALocatorAsks()
    {
        QFETCH(QByteArray, typed);
        QFETCH(MessageAnswer, answer);
        QVERIFY(startFirstTime());
        type(typed.constData());
        f->platform.nextAnswer = answer;

        station->close();
        QCOMPARE(f->platform.messages.size(), 1);
        const auto& question = f->platform.messages.first();
        QCOMPARE(question.icon, MessageIcon::Question);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        // The main window's language replaced the first text when it came up.
        QCOMPARE(question.text, kIncorrectLocatorQuestion);

        if (answer == MessageAnswer::No) {
            QVERIFY(station->isVisible());
            // Still there to take the locator.
            type("U");
            QCOMPARE(w->localStation().LocalLocator(), typed.isEmpty() ? QString() : QStringLiteral("JN18EU"));
            return;
        }
        QVERIFY(!station->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
        QTRY_VERIFY(w->ComboBoxListDX->hasFocus());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = not initialized"));
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::red));
    }

    // A French interface asks in French, and the boxes speak it too.
    void theInterfaceLanguageReachesTheWindow()
    {
        restartWith("[ORVANE]\r\nLANGUAGE=FRENCH\r\nQRA_LOCATOR=\r\n");
        QVERIFY(startFirstTime());
        QCOMPARE(station->CheckBoxLattitudeNord->text(), QStringLiteral("N   latitude nord"));
        QCOMPARE(station->CheckBoxLattitudeSud->text(), QStringLiteral("S   latitude sud"));
        QCOMPARE(station->CheckBoxLongitudeEst->text(), QStringLiteral("E   longitude Est"));
        QCOMPARE(station->CheckBoxLongitudeOuest->text(), QStringLiteral("W   longitude Ouest"));
        // The window's own texts stay as they are.
        QCOMPARE(station->LabelLattitude->text(), QStringLiteral("Latitude (dec)"));

        f->platform.nextAnswer = MessageAnswer::No;
        station->close();
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages.first().text,
                 QStringLiteral("Votre locator est incorrect ! Voulez-vous vraiment fermer ?"));
        QVERIFY(station->isVisible());
    }

    // While no local locator is known, the main window sends the operator
    // back to the local station window.
    void returningToTheMainWindowWithoutALocator()
    {
        QVERIFY(startFirstTime());
        type("JN1");
        QSignalSpy focusWindows(qGuiApp, &QGuiApplication::focusWindowChanged);
        w->activateWindow();
        // The main window is active for a moment, then sends the operator back.
        QTRY_VERIFY(focusWindows.size() >= 2
                    && focusWindows.last().first().value<QWindow*>() == station->windowHandle());
        QCOMPARE(focusWindows.first().first().value<QWindow*>(), w->windowHandle());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(station));
        // Nothing was lost on the way.
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN1"));
        type("8EU");
        QVERIFY(closeBackToMainWindow());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18EU / N48.854 / E2.375"));
    }

    // ---------------------------------------------------------------------
    // Coordinates typed with the boxes as they are at first start: N and W

    void typedCoordinatesAgreeWithTheirLocator()
    {
        QVERIFY(startFirstTime());
        placeDxStation();
        click(station->EditLocalLattitude);
        QCOMPARE(station->EditLocalLattitude->selectedText(), QStringLiteral("latitude"));
        type("48.854");
        // The longitude field still shows its placeholder: longitude 0.
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN08AU"));
        click(station->EditLocalLongitude);
        type("2.292");

        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("IN88UU"));
        QCOMPARE(station->InitLocator(), QStringLiteral("IN88UU"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("IN88UU"));
        QCOMPARE(w->localStation().LocalLatitude(), 48.854L);
        QCOMPARE(w->localStation().LocalLongitude(), 2.292L);
        // The hemispheres are those of the boxes the locator was made from.
        QVERIFY(w->localStation().LocalNorth());
        QVERIFY(!w->localStation().LocalEast());

        QVERIFY(closeBackToMainWindow());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = IN88UU / N48.854 / W2.292"));
        // Not the azimuth from E2.292 (291.8).
        QCOMPARE(w->EditAzimut->text(), kAzimuthFromN48854W2292);

        // The settings file keeps the same hemispheres.
        QVERIFY(w->close());
        const QStringList lines = settingsLines();
        QVERIFY(lines.contains(QStringLiteral("QRA_LOCATOR=IN88UU")));
        QVERIFY(lines.contains(QStringLiteral("LATTITUDE=N48.854")));
        QVERIFY(lines.contains(QStringLiteral("LONGITUDE=W2.292")));
    }

    // ---------------------------------------------------------------------
    // Hemisphere boxes

    void flippingTheBoxes()
    {
        QVERIFY(startFirstTime());
        type("JN18EU");

        click(station->CheckBoxLattitudeSud);
        QVERIFY(station->CheckBoxLattitudeSud->isChecked() && !station->CheckBoxLattitudeNord->isChecked());
        QVERIFY(!w->localStation().LocalNorth());
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JE11ED"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JE11ED"));
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("48.854"));

        click(station->CheckBoxLattitudeNord);
        QVERIFY(w->localStation().LocalNorth());
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));

        click(station->CheckBoxLongitudeOuest);
        QVERIFY(station->CheckBoxLongitudeOuest->isChecked() && !station->CheckBoxLongitudeEst->isChecked());
        QVERIFY(!w->localStation().LocalEast());
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("IN88TU"));

        // Space on the focused box, as the keyboard does it.
        station->CheckBoxLongitudeEst->setFocus();
        press(Qt::Key_Space);
        QVERIFY(w->localStation().LocalEast());
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));

        QVERIFY(closeBackToMainWindow());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18EU / N48.854 / E2.375"));
    }

    // A box set by the program keeps its pair and the flag in step but
    // starts no locator of its own.
    void aBoxSetByTheProgramOnlyKeepsThePair()
    {
        QVERIFY(startFirstTime());
        type("JN18EU");
        station->CheckBoxLattitudeSud->setChecked(true);
        QVERIFY(!station->CheckBoxLattitudeNord->isChecked());
        QVERIFY(!w->localStation().LocalNorth());
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18EU"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
    }

    // ---------------------------------------------------------------------
    // The locator field

    void typingIntoTheLocatorField_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<QString>("localLocator");

        QTest::newRow("lower case") << QByteArray() << 0 << QByteArray("jn18eu") << "JN18EU" << 6 << "JN18EU";
        QTest::newRow("bad field letter") << QByteArray() << 0 << QByteArray("S") << "" << 0 << "";
        QTest::newRow("bad square") << QByteArray("JN") << 2 << QByteArray("A") << "JN" << 2 << "";
        QTest::newRow("bad sub-square") << QByteArray("JN18") << 4 << QByteArray("Y") << "JN18" << 4 << "";
        QTest::newRow("seventh character") << QByteArray("JN18EU") << 6 << QByteArray("A") << "JN18EU" << 6 << "JN18EU";
        QTest::newRow("overwrite in a full field") << QByteArray("JN18EU") << 2 << QByteArray("2") << "JN28EU" << 3 << "JN28EU";
    }
    void typingIntoTheLocatorField()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, caret);
        QFETCH(QByteArray, typed);
        QFETCH(QString, field);
        QFETCH(int, caretAfter);
        QFETCH(QString, localLocator);
        QVERIFY(startFirstTime());
        if (!before.isEmpty()) {
            type(before.constData());
            station->EditLocalLocator->setCursorPosition(caret);
        }
        type(typed.constData());
        QCOMPARE(station->EditLocalLocator->text(), field);
        QCOMPARE(station->EditLocalLocator->cursorPosition(), caretAfter);
        QCOMPARE(station->InitLocator(), field);
        QCOMPARE(w->localStation().LocalLocator(), localLocator);
    }

    // A mistyped character in an unfinished locator is taken out again; the
    // local locator stays the last complete one, so that closing still asks.
    void aRejectedCharacterLeavesTheLocalLocator()
    {
        QVERIFY(startFirstTime());
        type("JN1X");
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN1"));
        QVERIFY(w->localStation().LocalLocator().isEmpty());
        f->platform.nextAnswer = MessageAnswer::No;
        station->close();
        QCOMPARE(f->platform.messages.size(), 1);
        QVERIFY(station->isVisible());

        type("8EU");
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
        press(Qt::Key_Backspace);
        type("1");   // not a sub-square letter
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18E"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
    }

    void emptyingTheLocatorField()
    {
        QVERIFY(startFirstTime());
        type("JN18EU");
        station->EditLocalLocator->selectAll();
        press(Qt::Key_Backspace);
        QVERIFY(station->EditLocalLocator->text().isEmpty());
        QVERIFY(station->EditLocalLattitude->text().isEmpty());
        QVERIFY(station->EditLocalLongitude->text().isEmpty());
        QCOMPARE(station->InitLatitude(), 0.0L);
        QCOMPARE(station->InitLongitude(), 0.0L);
        QVERIFY(w->localStation().LocalLocator().isEmpty());
        // The position itself stays, with its hemispheres and boxes.
        QVERIFY(sameDegrees(w->localStation().LocalLatitude(), kJn18Latitude));
        QCOMPARE(w->localStation().LocalLongitude(), 2.375L);
        QVERIFY(station->CheckBoxLongitudeEst->isChecked());
        QVERIFY(w->localStation().LocalEast());
    }

    // ---------------------------------------------------------------------
    // Latitude and longitude fields

    void decimalSeparators_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("latitude");

        QTest::newRow("point typed, point") << QChar(u'.') << QByteArray("48.5") << "48.5" << 48.5;
        QTest::newRow("comma typed, point") << QChar(u'.') << QByteArray("48,5") << "48.5" << 48.5;
        QTest::newRow("point typed, comma") << QChar(u',') << QByteArray("48.5") << "48,5" << 48.5;
        QTest::newRow("comma typed, comma") << QChar(u',') << QByteArray("48,5") << "48,5" << 48.5;
        QTest::newRow("lone separator") << QChar(u',') << QByteArray(".") << "," << 0.0;
    }
    void decimalSeparators()
    {
        QFETCH(QChar, separator);
        QFETCH(QByteArray, typed);
        QFETCH(QString, field);
        QFETCH(double, latitude);
        setSeparator(separator);
        QVERIFY(startFirstTime());
        click(station->EditLocalLattitude);
        type(typed.constData());
        QCOMPARE(station->EditLocalLattitude->text(), field);
        QCOMPARE(station->EditLocalLattitude->cursorPosition(), field.size());
        QCOMPARE(station->InitLatitude(), static_cast<long double>(latitude));
        QCOMPARE(w->localStation().LocalLatitude(), static_cast<long double>(latitude));
        QCOMPARE(f->platform.beeps, 0);
    }

    void aConvertedLocatorUsesTheRegionalSeparator()
    {
        setSeparator(u',');
        QVERIFY(startFirstTime());
        type("JN18EU");
        QCOMPARE(station->EditLocalLongitude->text(), QStringLiteral("2,375"));
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("48,854"));
        QVERIFY(closeBackToMainWindow());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18EU / N48,854 / E2,375"));
    }

    void unreadableCharactersBeep()
    {
        QVERIFY(startFirstTime());
        click(station->EditLocalLattitude);
        type("48x");
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("48"));
        QCOMPARE(station->EditLocalLattitude->cursorPosition(), 2);
        QCOMPARE(f->platform.beeps, 1);
        QCOMPARE(w->localStation().LocalLatitude(), 48.0L);

        // A lone sign does not read: it goes, and the field is empty again.
        station->EditLocalLongitude->setFocus();
        station->EditLocalLongitude->selectAll();
        type("-");
        QCOMPARE(f->platform.beeps, 2);
        QVERIFY(station->EditLocalLongitude->text().isEmpty());
        QVERIFY(station->EditLocalLocator->text().isEmpty());
    }

    // Values outside the locator's range are kept as typed, but give no
    // locator: the field goes blank and the last locator accepted stays.
    void outOfRangeValues_data()
    {
        QTest::addColumn<bool>("latitudeField");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<double>("value");

        QTest::newRow("latitude 95") << true << QByteArray("95") << 95.0;
        QTest::newRow("latitude 89.991") << true << QByteArray("89.991") << 89.991;
        QTest::newRow("negative latitude") << true << QByteArray("-4") << -4.0;
        QTest::newRow("east longitude 180") << false << QByteArray("180") << 180.0;
        QTest::newRow("longitude 181") << false << QByteArray("181") << 181.0;
    }
    void outOfRangeValues()
    {
        QFETCH(bool, latitudeField);
        QFETCH(QByteArray, typed);
        QFETCH(double, value);
        QVERIFY(startFirstTime());
        type("JN18EU");
        TEdit* field = latitudeField ? station->EditLocalLattitude : station->EditLocalLongitude;
        field->setFocus();
        field->selectAll();
        // The minus goes in front of the digits, the way an operator types
        // it into a field that holds a number.
        if (typed.startsWith('-')) {
            type(typed.constData() + 1);
            field->setCursorPosition(0);
            type("-");
        } else {
            type(typed.constData());
        }

        QVERIFY(station->EditLocalLocator->text().isEmpty());
        // A double's digits: the same number to far below a field's thousandth.
        constexpr long double kReadTolerance = 1e-9L;
        const long double init = latitudeField ? station->InitLatitude() : station->InitLongitude();
        const long double local = latitudeField ? w->localStation().LocalLatitude() : w->localStation().LocalLongitude();
        QVERIFY(qAbs(init - value) < kReadTolerance);
        QVERIFY(qAbs(local - value) < kReadTolerance);
        // The locator of the last position typed that had one.
        QCOMPARE(w->localStation().LocalLocator().size(), 6);
        QCOMPARE(station->InitLocator(), w->localStation().LocalLocator());
        // Closing asks nothing: a local locator is known.
        QVERIFY(closeBackToMainWindow());
        QVERIFY(f->platform.messages.isEmpty());
    }

    void emptyingACoordinateBlanksTheLocatorOnly()
    {
        QVERIFY(startFirstTime());
        type("JN18EU");
        station->EditLocalLattitude->setFocus();
        station->EditLocalLattitude->selectAll();
        press(Qt::Key_Delete);
        QVERIFY(station->EditLocalLocator->text().isEmpty());
        QCOMPARE(station->InitLocator(), QStringLiteral("JN18EU"));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
        QVERIFY(sameDegrees(station->InitLatitude(), kJn18Latitude));
        // A box clicked now finds no latitude to work from.
        click(station->CheckBoxLattitudeSud);
        QVERIFY(station->EditLocalLocator->text().isEmpty());
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
    }

    // ---------------------------------------------------------------------
    // Writes by the program start nothing

    void aProgramWriteFiresNoHandler()
    {
        QVERIFY(startFirstTime());
        type("JN18EU");
        station->BitBtnConv->setFocus();
        station->EditLocalLocator->setText(QStringLiteral("FN31PR"));
        station->EditLocalLattitude->setText(QStringLiteral("12"));
        station->EditLocalLongitude->setText(QString());
        QCOMPARE(station->InitLocator(), QStringLiteral("JN18EU"));
        QVERIFY(sameDegrees(station->InitLatitude(), kJn18Latitude));
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
        QCOMPARE(w->localStation().LocalLongitude(), 2.375L);
        QVERIFY(w->localStation().LocalEast());
        QCOMPARE(f->platform.beeps, 0);
    }

    // ---------------------------------------------------------------------
    // Clicks, the converter, the menu item

    void aClickSelectsTheWholeField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("locator") << "EditLocalLocator";
        QTest::newRow("latitude") << "EditLocalLattitude";
        QTest::newRow("longitude") << "EditLocalLongitude";
    }
    void aClickSelectsTheWholeField()
    {
        QFETCH(QString, name);
        QVERIFY(startFirstTime());
        type("JN18EU");
        auto* field = station->findChild<TEdit*>(name);
        QVERIFY(field);
        // Twice: the second click lands inside the selection.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
            QVERIFY(field->hasFocus());
            QCOMPARE(field->cursorPosition(), 0);
            QCOMPARE(field->selectedText(), field->text());
        }
    }

    void theButtonShowsTheConverter()
    {
        QVERIFY(startFirstTime());
        QVERIFY(!f->formConv->isVisible());
        QTest::mouseClick(station->BitBtnConv, Qt::LeftButton);
        QVERIFY(f->formConv->isVisible());
        QVERIFY(station->isVisible());
    }

    // A program started with a locator in its settings file: the window
    // opens only from the menu, and then holds the stored position.
    void theMenuItemShowsTheStoredLocator()
    {
        restartWith("[ORVANE]\r\nQRA_LOCATOR=FN31PR\r\nLATTITUDE=N0.000\r\nLONGITUDE=E0.000\r\n");
        QVERIFY(f->start());
        QTRY_VERIFY(w->ComboBoxListDX->hasFocus());
        QVERIFY(!station->isVisible());
        // As derived at start: signed values, both flags still north and east.
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = FN31PR / N41.729 / E-72.708"));

        w->MenuInit->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(station));
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("FN31PR"));
        QCOMPARE(station->EditLocalLocator->cursorPosition(), 0);
        QCOMPARE(station->EditLocalLocator->selectedText(), QStringLiteral("FN31PR"));
        QVERIFY(!station->InitShowing());
        QCOMPARE(station->EditLocalLongitude->text(), QStringLiteral("72.708"));
        QCOMPARE(station->EditLocalLattitude->text(), QStringLiteral("41.729"));
        QVERIFY(station->CheckBoxLongitudeOuest->isChecked() && !station->CheckBoxLongitudeEst->isChecked());
        QVERIFY(station->CheckBoxLattitudeNord->isChecked() && !station->CheckBoxLattitudeSud->isChecked());
        // Now magnitudes with their hemispheres: the same place.
        QVERIFY(!w->localStation().LocalEast() && w->localStation().LocalNorth());
        QVERIFY(sameDegrees(w->localStation().LocalLongitude(), kFn31prLongitude));
        QVERIFY(sameDegrees(w->localStation().LocalLatitude(), kFn31prLatitude));
        QVERIFY(closeBackToMainWindow());
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = FN31PR / N41.729 / W72.708"));

        // Shown again with the locator the field already holds: nothing moves.
        w->localStation().apply({.latitude = 41.0L});
        w->MenuInit->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(station));
        QCOMPARE(w->localStation().LocalLatitude(), 41.0L);

        // The menu item on a window already shown only brings it to the front.
        QVERIFY(WindowFixture::activate(*w));
        w->MenuInit->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(station));
        QCOMPARE(w->localStation().LocalLatitude(), 41.0L);
    }

    void aStoredLocatorOfAnotherLengthEmptiesTheCoordinates()
    {
        restartWith("[ORVANE]\r\nQRA_LOCATOR=JN18\r\nLATTITUDE=N48.000\r\nLONGITUDE=E2.000\r\n");
        QVERIFY(f->start());
        QTRY_VERIFY(w->ComboBoxListDX->hasFocus());
        w->MenuInit->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(station));
        QCOMPARE(station->EditLocalLocator->text(), QStringLiteral("JN18"));
        QVERIFY(station->EditLocalLattitude->text().isEmpty());
        QVERIFY(station->EditLocalLongitude->text().isEmpty());
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18"));
        QCOMPARE(w->localStation().LocalLatitude(), 48.0L);
    }

    // ---------------------------------------------------------------------
    // Activation: the main window's scale and language

    void activationTakesScaleAndCaptionsFromTheMainWindow()
    {
        QVERIFY(startFirstTime());
        // The main window's own scale, 1 at 96 dots per inch.
        QTRY_COMPARE(station->frameGeometry().size(), QSize(430, 131));
        type("JN18EU");
        QVERIFY(closeBackToMainWindow());
        // The main window tells its scale once it has all windows; this one
        // stands for a screen scaled apart in width and height.
        station->setScreenScale({1.25L, 1.5L});   // 537.5 -> 538, 196.5 -> 196
        w->MenuFrancais->trigger();

        w->MenuInit->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(station));
        // The frame's size, title bar included.
        QTRY_COMPARE(station->frameGeometry().size(), QSize(538, 196));
        QCOMPARE(station->CheckBoxLattitudeNord->text(), QStringLiteral("N   latitude nord"));
        QCOMPARE(station->CheckBoxLattitudeSud->text(), QStringLiteral("S   latitude sud"));
        QCOMPARE(station->CheckBoxLongitudeEst->text(), QStringLiteral("E   longitude Est"));
        QCOMPARE(station->CheckBoxLongitudeOuest->text(), QStringLiteral("W   longitude Ouest"));
    }
};

QTEST_MAIN(LocalStationWindow)
#include "test_local_station.moc"
