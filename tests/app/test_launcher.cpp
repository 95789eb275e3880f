// The launcher of the pointing program through the real main window: the
// launch request of the menu item and of the button, the path panel, the
// checks before a start and what follows it, with the shell and the window
// search of the platform faked.

#include "app/WebAddresses.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/LabelUrl.h"
#include "platform/AzimuthChannelServer.h"
#include "platform/DdeComponents.h"
#include "support/ChannelClient.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace orvane;
using orvane::test::ChannelClient;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

// Selects which of the two controls sends the launch request. It is used as a data column in the
// row-driven tests.
enum class Control { Menu, Button };

// These paths are never run for real. The fixture's shell records each target and reports success
// according to shellSucceeds.
const QString kStoredPath = QStringLiteral("/opt/rotaview/Rotaview");
const QString kOtherPath = QStringLiteral("/usr/local/bin/rotaview");

}  // namespace

// Registers Control with the meta-type system, which QTest::addColumn<Control> needs.
Q_DECLARE_METATYPE(Control)

class Launcher : public WindowTestCase {
    Q_OBJECT

    void request(Control control)
    {
        // The menu item is triggered directly, and the button gets a real left click.
        if (control == Control::Menu)
            w->MenuRotaview->trigger();
        else
            QTest::mouseClick(w->BitBtnRotaview, Qt::LeftButton);
    }

    // A right click on the button opens the path panel, filled with the stored path.
    void rightButton() { QTest::mouseClick(w->BitBtnRotaview, Qt::RightButton); }

    // Types as the keyboard does, into whatever has the focus.
    void type(const QString& text)
    {
        // Sends each character as a key press to the window, so it lands in the focused widget.
        // The paths typed here are plain ASCII, which toLatin1 carries unchanged.
        for (const QChar c : text)
            QTest::keyClick(w->windowHandle(), c.toLatin1());
    }

    // isVisible is true only while the panel and all its parents are shown.
    bool panelShown() const { return w->PanelRotaview->isVisible(); }

    // Nothing started, nothing said.
    void verifyQuiet()
    {
        // shellTargets lists every path handed to the shell, and messages lists every message box
        // shown. Both must be empty.
        QCOMPARE(f->platform.shellTargets, QStringList());
        QCOMPARE(f->platform.messages.size(), 0);
    }

private slots:
    void init()
    {
        createWindows();
        w->TimerSeconde->stop();
        // Giving a locator keeps the local station window out of the way, so the main window stays
        // in front.
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});   // no local station window in front
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        // 123.5 degrees is later shown to the pointing program as "124", rounded to whole degrees.
        w->beam().setAzimuth(123.5L);
    }
    void firstUseAsksForThePathThenStartsAtOnce()
    {
        // With no stored path, a request opens the panel, marks the launch as pending and puts the
        // focus in the path field.
        QVERIFY(!panelShown());
        request(Control::Button);
        QVERIFY(panelShown());
        QVERIFY(w->pointingProgram().LaunchPending());
        QVERIFY(w->EditRotaviewpath->hasFocus());
        verifyQuiet();

        type(kStoredPath);
        QCOMPARE(w->EditRotaviewpath->text(), kStoredPath);
        // The azimuth for the program stays empty until a launch succeeds.
        QCOMPARE(w->Azimuth->text(), QString());
        // OK with a typed path stores the path, hands it to the shell once, clears the pending
        // launch and hides the panel.
        QTest::mouseClick(w->ButtonOKRotaview, Qt::LeftButton);
        QVERIFY(!panelShown());
        QCOMPARE(f->platform.shellTargets, QStringList{kStoredPath});
        QCOMPARE(w->pointingProgram().RotaviewPath(), kStoredPath);
        QVERIFY(!w->pointingProgram().LaunchPending());
        // The program finds the azimuth waiting as soon as it links up.
        QCOMPARE(w->Azimuth->text(), QStringLiteral("124"));
        QCOMPARE(f->platform.messages.size(), 0);
    }

    void menuOpensThePanelWithoutTakingTheFocus()
    {
        // The menu opens the panel without clearing old text and without moving the focus away
        // from the combo box.
        w->EditRotaviewpath->setText(QStringLiteral("left from before"));
        w->ComboBoxListDX->setFocus();
        request(Control::Menu);
        QVERIFY(panelShown());
        QVERIFY(w->pointingProgram().LaunchPending());
        QVERIFY(w->ComboBoxListDX->hasFocus());
        QCOMPARE(w->EditRotaviewpath->text(), QStringLiteral("left from before"));
        verifyQuiet();
    }

    void browseStoresThePathAndOkStartsNothing()
    {
        request(Control::Button);
        // An empty file name stands for a cancelled dialog, so neither the stored path nor the
        // field changes.
        f->platform.nextOpenFileName.clear();   // dialog cancelled
        QTest::mouseClick(w->ButtonParcourirRotaview, Qt::LeftButton);
        QCOMPARE(w->pointingProgram().RotaviewPath(), QString());
        QCOMPARE(w->EditRotaviewpath->text(), QString());

        f->platform.nextOpenFileName = kStoredPath;
        QTest::mouseClick(w->ButtonParcourirRotaview, Qt::LeftButton);
        // Each browse records the directory its dialog opened in, so two browses give two entries.
        QCOMPARE(f->platform.dialogDirectories.size(), 2);
        QCOMPARE(w->pointingProgram().RotaviewPath(), kStoredPath);
        QCOMPARE(w->EditRotaviewpath->text(), kStoredPath);

        // After a browse, OK only closes the panel. The pending launch is dropped, so nothing is
        // started.
        QTest::mouseClick(w->ButtonOKRotaview, Qt::LeftButton);
        QVERIFY(!panelShown());
        QVERIFY(!w->pointingProgram().LaunchPending());
        verifyQuiet();

        // With a path stored, the next request starts it at once without showing the panel.
        request(Control::Button);
        QCOMPARE(f->platform.shellTargets, QStringList{kStoredPath});
    }

    void secondRequestWhileThePanelWaitsStartsWhatIsStored()
    {
        request(Control::Button);
        QVERIFY(w->pointingProgram().LaunchPending());
        // A second request while the panel waits tries to start the stored path. Here the path is
        // empty, so one error message is shown and the pending launch is cleared.
        request(Control::Menu);   // the path is still empty: a failed start
        QVERIFY(!w->pointingProgram().LaunchPending());
        QCOMPARE(f->platform.shellTargets, QStringList());   // nothing handed to the shell
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages.front().icon, MessageIcon::Error);
    }

    void rightButtonOpensTheStoredPath()
    {
        w->pointingProgram().setRotaviewPath(kStoredPath);
        // A middle click neither opens the panel nor sets a pending launch.
        QTest::mouseClick(w->BitBtnRotaview, Qt::MiddleButton);   // other buttons do nothing
        QVERIFY(!panelShown());
        QVERIFY(!w->pointingProgram().LaunchPending());

        rightButton();
        QVERIFY(panelShown());
        QVERIFY(w->pointingProgram().LaunchPending());
        QVERIFY(w->EditRotaviewpath->hasFocus());
        QCOMPARE(w->EditRotaviewpath->text(), kStoredPath);
        // OK with the stored path unchanged closes the panel and starts nothing.
        QTest::mouseClick(w->ButtonOKRotaview, Qt::LeftButton);   // unchanged
        QVERIFY(!panelShown());
        QVERIFY(!w->pointingProgram().LaunchPending());
        verifyQuiet();

        // Replacing the path and pressing OK stores the new path and starts it once.
        rightButton();
        w->EditRotaviewpath->selectAll();
        type(kOtherPath);
        QTest::mouseClick(w->ButtonOKRotaview, Qt::LeftButton);
        QVERIFY(!panelShown());
        QCOMPARE(w->pointingProgram().RotaviewPath(), kOtherPath);
        QCOMPARE(f->platform.shellTargets, QStringList{kOtherPath});
    }

    void panelButtonsOkOnEmptyAndCancel()
    {
        request(Control::Button);
        // OK on an empty field keeps the panel open and the launch pending. Cancel closes the
        // panel and drops the pending launch.
        QTest::mouseClick(w->ButtonOKRotaview, Qt::LeftButton);   // nothing typed
        QVERIFY(panelShown());
        QVERIFY(w->pointingProgram().LaunchPending());
        QTest::mouseClick(w->ButtonAnnuler, Qt::LeftButton);
        QVERIFY(!panelShown());
        QVERIFY(!w->pointingProgram().LaunchPending());
        verifyQuiet();
    }

    void alreadyRunning_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        // Each message has a %1 that is filled with the stored path.
        const QString english = QStringLiteral(
            "Caution ! Rotaview is already open. To use it please check the server Orvane in its Server menu");
        const QString french = QStringLiteral(
            "Attention ! Rotaview est déjà ouvert. Pour l'utiliser choisissez le serveur Orvane dans son menu Serveur");
        // Four rows: each control in each language.
        QTest::newRow("menu, English") << Control::Menu << "E" << english;
        QTest::newRow("button, English") << Control::Button << "E" << english;
        QTest::newRow("menu, French") << Control::Menu << "F" << french;
        QTest::newRow("button, French") << Control::Button << "F" << french;
    }
    void alreadyRunning()
    {
        QFETCH(Control, control);
        QFETCH(QString, language);
        QFETCH(QString, message);
        w->language().setLanguageCode(language);
        w->pointingProgram().setRotaviewPath(kStoredPath);
        // A faked window list that contains a "ROTAVIEW" title counts as the program already
        // running. The result is one error box with only an OK button, and no start.
        f->platform.windowTitles = {QStringLiteral("Terminal"), QStringLiteral("ROTAVIEW")};
        request(control);
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages.front().icon, MessageIcon::Error);
        QCOMPARE(f->platform.messages.front().buttons, MessageButtons::Ok);
        QCOMPARE(f->platform.messages.front().text, message.arg(kStoredPath));
        QCOMPARE(f->platform.shellTargets, QStringList());
        QCOMPARE(w->pointingProgram().RotaviewPath(), kStoredPath);
        QVERIFY(!panelShown());
    }

    void openConversationMakesBothControlsDoNothing_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("path");
        QTest::newRow("menu, no path") << Control::Menu << QString();
        QTest::newRow("button, no path") << Control::Button << QString();
        QTest::newRow("menu, path") << Control::Menu << kStoredPath;
        QTest::newRow("button, path") << Control::Button << kStoredPath;
    }
    void openConversationMakesBothControlsDoNothing()
    {
        QFETCH(Control, control);
        QFETCH(QString, path);
        QVERIFY(w->channelServer());
        // A client conversation held open on the channel server makes both controls do nothing,
        // whether a path is stored or not.
        ChannelClient client(w->channelServer()->socketPath());
        QVERIFY(client.open());
        w->pointingProgram().setRotaviewPath(path);
        request(control);
        verifyQuiet();
        QVERIFY(!panelShown());
        QVERIFY(!w->pointingProgram().LaunchPending());
        // The azimuth is not handed over while that conversation is open.
        QCOMPARE(w->Azimuth->text(), QString());
    }

    void failedStartForgetsThePath_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        // The English message spans two lines joined by CR LF. %1 is filled with the path.
        QTest::newRow("English") << "E"
                                 << QStringLiteral("An error occurred when running Rotaview.\r\n"
                                                   "Please verify that the file %1 exists and is a program you may run.");
        QTest::newRow("French") << "F"
                                << QStringLiteral("Une erreur est survenue à l'ouverture de Rotaview.\r\n"
                                                  "SVP, vérifiez que le fichier %1 existe et que c'est un programme "
                                                  "que vous pouvez lancer.");
    }
    void failedStartForgetsThePath()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        w->language().setLanguageCode(language);
        w->pointingProgram().setRotaviewPath(kStoredPath);
        w->EditRotaviewpath->setText(kStoredPath);
        // The faked shell now reports failure for any target.
        f->platform.shellSucceeds = false;
        request(Control::Button);
        QCOMPARE(f->platform.shellTargets, QStringList{kStoredPath});
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages.front().icon, MessageIcon::Error);
        QCOMPARE(f->platform.messages.front().text, message.arg(kStoredPath));
        // After a failed start, both the stored path and the edit field are cleared.
        QCOMPARE(w->pointingProgram().RotaviewPath(), QString());
        QCOMPARE(w->EditRotaviewpath->text(), QString());
        QVERIFY(!panelShown());
        QCOMPARE(w->Azimuth->text(), QString());

        // The next request asks for a path again.
        request(Control::Button);
        QVERIFY(panelShown());
        QCOMPARE(f->platform.shellTargets.size(), 1);
    }

    void storedPathStartsAtOnceAndAFailedOneIsNotSaved()
    {
        // The settings file is written before the windows are created, so the stored path is
        // loaded at start.
        createWindows([](WindowFixture& fixture) {
            fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nROTAVIEWPATH=" + kStoredPath.toUtf8() + "\r\n");
        });
        w->TimerSeconde->stop();
        f->platform.shellSucceeds = false;
        request(Control::Menu);
        // A stored path is started at once without the panel. Here the start fails, giving one
        // message.
        QCOMPARE(f->platform.shellTargets, QStringList{kStoredPath});
        QVERIFY(!panelShown());
        QCOMPARE(f->platform.messages.size(), 1);

        // Closing writes the settings file again. The locator is kept, but the path forgotten by
        // the failed start is left out.
        QVERIFY(w->close());
        QFile settings(w->ConfigPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray written = settings.readAll();
        QVERIFY(written.contains("QRA_LOCATOR=JN18DU"));
        QVERIFY(!written.contains("ROTAVIEWPATH"));
    }

    // A build without the download page offers no link and no line about it.
    void linkShowsTheDownloadPage()
    {
        QCOMPARE(w->LabelUrlQuennet->Url(), web::kPointingProgramPage.inEnglish());
        // An empty English address counts as no download page.
        const bool page = !web::kPointingProgramPage.inEnglish().isEmpty();
        // Visibility is checked relative to the panel, because the panel itself is hidden at this
        // point.
        QCOMPARE(w->LabelUrlQuennet->isVisibleTo(w->PanelRotaview), page);
        QCOMPARE(w->LabelRTV->isVisibleTo(w->PanelRotaview), page);
    }
};

QTEST_MAIN(Launcher)
#include "test_launcher.moc"
