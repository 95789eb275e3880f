// Showing, activating and closing the main window.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "platform/DdeComponents.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace orvane;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

// Each private slot below is one test function. The file drives the window through showing,
// activation and closing, and reads the results back from captions, labels, focus, signal spies
// and the messages recorded in f->platform.
class Lifecycle : public WindowTestCase {
    Q_OBJECT

    // FormActivate writes the caption; wiping it shows whether it ran again.
    void wipeCaption() { w->setWindowTitle(QStringLiteral("-")); }
    // wipeCaption sets the caption to "-", so a true result here proves that an activation rewrote
    // the caption after the wipe. A caption left over from an earlier activation cannot count.
    bool activated() const { return w->windowTitle() == QStringLiteral("Orvane  V1.5.7"); }

private slots:
    // QtTest calls init before every test function, so createWindows runs again for each test and
    // a test does not start from the windows an earlier one used.
    void init()
    {
        createWindows();
    }
    void withALocalStationTheListTakesTheFocus()
    {
        // Each apply call sets one field of the local station. 48.854166… and 2.291666… are the
        // values that show below rounded to three decimals, as 48.854 and 2.292.
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        w->localStation().apply({.latitude = 48.854166666666667L});
        w->localStation().apply({.longitude = 2.2916666666666667L});
        // Locator, latitude and longitude are all set before start, so the local station window
        // stays hidden (checked below) and the focus can go to the DX list.
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        QVERIFY(!f->formInit->isVisible());
        // QTRY_COMPARE keeps polling, because the focus moves through the event loop after
        // activation rather than at once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ComboBoxListDX));
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = JN18DU / N48.854 / E2.292"));
        // Black marks a known station. Without a locator the same label is red, as the start tests
        // check.
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::black));
    }

    void statusLabelFollowsHemispheresAndSeparator()
    {
        // The separator set in the fixture's platform replaces the decimal point in the status
        // label: 34.0 shows as 34,000.
        f->platform.separator = u',';
        w->localStation().apply({.locator = QStringLiteral("PF95ID")});
        w->localStation().apply({.latitude = 34.0L});
        w->localStation().apply({.north = false});
        w->localStation().apply({.longitude = 151.25L});
        w->localStation().apply({.east = true});
        // ShowLocalStationStatus is called directly; this test never starts the program or
        // activates the window.
        w->ShowLocalStationStatus();
        // North is false, so the latitude takes S. East is true, so 151.25 takes E. Each value
        // gets three decimals with the comma: S34,000 and E151,250.
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = PF95ID / S34,000 / E151,250"));
        // Signed values as held: the sign stays, the letter does not change.
        w->localStation().apply({.north = true});
        // The hemisphere letter comes from the north flag and the minus sign from the value, so
        // the two disagree here and both show: N-34,000.
        w->localStation().apply({.latitude = -34.0L});
        w->ShowLocalStationStatus();
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = PF95ID / N-34,000 / E151,250"));
    }

    void returningFromAnotherWindowOfTheProgramRefreshes()
    {
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});   // keeps the local station window away
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        // The Info window is another window of the same program. Waiting until it is active makes
        // sure the main window has really lost activation before it gets it back.
        f->formInfo->showInFront();
        QVERIFY(QTest::qWaitForWindowActive(f->formInfo.get()));
        wipeCaption();
        // Both texts that activation writes are wiped, so only a fresh activation can restore the
        // caption and the Info label.
        f->formInfo->Label1->setText(QStringLiteral("-"));
        QVERIFY(WindowFixture::activate(*w));
        QVERIFY(activated());
        QCOMPARE(f->formInfo->Label1->text(), QStringLiteral("Orvane  V1.5.7"));
    }

    void returningFromAnotherProgramDoesNot()
    {
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});   // keeps the local station window away
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        wipeCaption();
        // The desktop gives the focus to another program and then back: the
        // program sees no focus window in between.
        emit qGuiApp->focusWindowChanged(nullptr);
        emit qGuiApp->focusWindowChanged(w->windowHandle());
        // The caption stays wiped, so a null focus window in between is not taken as a change to
        // another window of the program.
        QVERIFY(!activated());
        // A menu popping up and closing is no change of window either.
        QWindow popup;
        popup.setFlags(Qt::Popup);
        emit qGuiApp->focusWindowChanged(&popup);
        emit qGuiApp->focusWindowChanged(w->windowHandle());
        QVERIFY(!activated());
    }

    void activationKeepsTheLocalStationWindowInFront()
    {
        QVERIFY(f->start());
        // With no local station known, start leaves the local station window as the active window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f->formInit.get()));
        // Clicking into the main window while no local station is known.
        wipeCaption();
        w->activateWindow();
        QTRY_VERIFY(activated());
        // Activation ran (the caption came back), yet the local station window ends up active
        // again, so it stays in front while no locator is known.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f->formInit.get()));
    }

    void activationComputesTheBeamWhenALocatorIsKnown()
    {
        // Local station at 48 N, 2 E and DX at 49 N with east longitude 2: the DX lies one degree
        // of latitude due north.
        w->localStation().apply({.locator = QStringLiteral("JN18AA")});
        w->localStation().apply({.latitude = 48});
        w->localStation().apply({.longitude = 2});
        w->dxPosition().setLatitude(49);
        w->dxPosition().setLongitude(2);
        w->CheckBoxLongitudeEstDX->setChecked(true);
        w->EditDXLocator->setText(QStringLiteral("JN19AA"));
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        // One degree due north gives a distance of 111.1 after the prefix and an azimuth of 0 on
        // the Azimuth item.
        QTRY_COMPARE(w->EditDistance->text(), w->language().DistancePrefix() + QStringLiteral("111.1"));
        QCOMPARE(w->Azimuth->text(), QStringLiteral("0"));
    }

    void activationWithoutLocatorBlanksTheReadout()
    {
        QVERIFY(f->start());
        // The readout is filled with 123 and 99.0 beforehand, so the checks below can only pass if
        // activation overwrote them.
        w->ShowAzimuth(QStringLiteral("123"));
        w->EditDistance->setText(w->language().DistancePrefix() + QStringLiteral("99.0"));
        w->FormActivate();
        // Without a locator the azimuth goes back to its prefix plus 0, and the distance to its
        // bare prefix.
        QCOMPARE(w->EditAzimut->text(), w->language().AzimuthPrefix() + u'0');
        QCOMPARE(w->EditDistance->text(), w->language().DistancePrefix());
    }

    void activationAppliesTheLanguageThroughItsMenuItem()
    {
        // The spies count triggered signals, so each activation that applies a language shows up
        // as one trigger of that language's menu item.
        QSignalSpy french(w->MenuFrancais, &QAction::triggered);
        QSignalSpy english(w->MenuEnglish, &QAction::triggered);
        w->language().setLanguageCode(QStringLiteral("F"));
        w->FormActivate();
        QCOMPARE(french.size(), 1);
        QVERIFY(w->MenuFrancais->isChecked() && !w->MenuEnglish->isChecked());
        w->language().setLanguageCode(QStringLiteral("E"));
        w->FormActivate();
        // The code is already English on the second call, yet the spy counts two triggers.
        // Activation triggers the item each time and does not skip an unchanged language.
        w->FormActivate();
        QCOMPARE(english.size(), 2);
        QVERIFY(w->MenuEnglish->isChecked());
    }

    void closeIsRefusedDuringAConversation()
    {
        // With a local station, so that only the conversation stands in the way.
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        QVERIFY(f->start());
        QSignalSpy closed(w, &TForm1::closed);
        // DataOpen leaves a conversation open; close() then returns false and the window stays
        // shown.
        w->DataOpen();
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(closed.size(), 0);
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text, w->language().DdeBusyMessage());
        QCOMPARE(f->platform.messages[0].icon, MessageIcon::Warning);
        // The refusal is reported as exactly one warning with only an Ok button.
        QCOMPARE(f->platform.messages[0].buttons, MessageButtons::Ok);

        w->DataClose();
        QVERIFY(w->close());
        QCOMPARE(closed.size(), 1);
        // The message count is still 1, so the successful close shows no further message.
        QCOMPARE(f->platform.messages.size(), 1);
    }

    void quitMenuAndF4Close()
    {
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        QVERIFY(f->start());
        // The window is made active first so that the F4 key click reaches it as the Quit item's
        // shortcut.
        QVERIFY(WindowFixture::activate(*w));
        QSignalSpy closed(w, &TForm1::closed);
        w->DataOpen();
        QTest::keyClick(w->windowHandle(), Qt::Key_F4);
        QCOMPARE(f->platform.messages.size(), 1);
        w->MenuQuitter->trigger();
        // Quit and F4 take the same refusal path: each attempt during the conversation adds one
        // message, from 1 to 2.
        QCOMPARE(f->platform.messages.size(), 2);
        w->DataClose();
        QTest::keyClick(w->windowHandle(), Qt::Key_F4);
        // After DataClose the same F4 key closes the window, and closed fires once.
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w->isVisible());
    }

    // First start: the local station window is open without a locator when
    // the operator quits. Its question comes before anything is written; No
    // keeps both windows open, and a locator typed then is what gets saved.
    void quitSettlesTheLocalStationWindowFirst_data()
    {
        QTest::addColumn<bool>("fromMenu");
        // Both rows run the same scenario; the only difference is whether quitting goes through
        // the Quit menu item or through close().
        QTest::newRow("quit menu") << true;
        QTest::newRow("close box") << false;
    }
    void quitSettlesTheLocalStationWindowFirst()
    {
        QFETCH(bool, fromMenu);
        QVERIFY(f->start());
        TFormInit& station = *f->formInit;
        QVERIFY(station.isVisible());
        QSignalSpy closed(w, &TForm1::closed);
        const auto quit = [&] {
            if (fromMenu)
                w->MenuQuitter->trigger();
            else
                w->close();
        };

        // The fixture answers the coming question with No. The answer is set before quit() asks.
        f->platform.nextAnswer = MessageAnswer::No;
        quit();
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text, station.InitCloseMessage());
        QCOMPARE(f->platform.messages[0].icon, MessageIcon::Question);
        QVERIFY(w->isVisible());
        QVERIFY(station.isVisible());
        QCOMPARE(closed.size(), 0);
        // Nothing is written to the settings file while the question is pending and answered No.
        QVERIFY(!QFileInfo::exists(f->paths.ConfigPath));

        QVERIFY(WindowFixture::activate(station));
        station.EditLocalLocator->setFocus();
        orvane::test::typeKeys(station, QStringLiteral("JN18EU"));
        // The typed locator reaches the local station at once, before any quit, which is why it is
        // the one saved below.
        QCOMPARE(w->localStation().LocalLocator(), QStringLiteral("JN18EU"));
        quit();
        // The count stays at 1, so with a locator present the question is not asked again.
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!station.isVisible());
        QFile settings(f->paths.ConfigPath);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // The settings line ends in a carriage return and line feed.
        QVERIFY(settings.readAll().contains("QRA_LOCATOR=JN18EU\r\n"));
    }

    // Yes lets the program end at once, without a locator.
    void quitWithoutALocatorWhenTheOperatorAgrees()
    {
        QVERIFY(f->start());
        QSignalSpy closed(w, &TForm1::closed);
        // Answering Yes ends the program on the first quit. The local station window closes too,
        // and the settings file is still written without a locator.
        f->platform.nextAnswer = MessageAnswer::Yes;
        w->MenuQuitter->trigger();
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!f->formInit->isVisible());
        QVERIFY(QFileInfo::exists(f->paths.ConfigPath));
    }
};

// QTEST_MAIN supplies main(): it creates the application object and runs every private slot of
// Lifecycle.
QTEST_MAIN(Lifecycle)
#include "test_lifecycle.moc"
