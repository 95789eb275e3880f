// The main window right after the program starts without a settings file.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/GroupBox.h"
#include "controls/Image.h"
#include "controls/TitleWidth.h"
#include "controls/UpDown.h"
#include "platform/DdeComponents.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace orvane;
using orvane::AlignedTEdit::TAlignment;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

// Each slot checks the state the window shows right after it is created, or after start, with no
// settings file in the fixture's directory.
class MainWindowStart : public WindowTestCase {
    Q_OBJECT

    template <typename T>
    T* find(const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }

private slots:
    // Called before every test function, so each test inspects newly created windows.
    void init()
    {
        createWindows();
    }
    // Before start the caption is still the design's "Orvane"; the version only appears once the
    // window has been activated.
    void beforeShowingTheCaptionIsTheDesignOne()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Orvane"));
        QCOMPARE(w->objectName(), QStringLiteral("Form1"));
    }

    void activationWritesCaptionsAndStatus()
    {
        QVERIFY(f->start());
        QTRY_COMPARE(w->windowTitle(), QStringLiteral("Orvane  V1.5.7"));
        QCOMPARE(f->formInfo->Label1->text(), QStringLiteral("Orvane  V1.5.7"));
        // With no locator the status reads "not initialized" in red, where a known station gives
        // black.
        QCOMPARE(w->LabelEtatLocal->text(), QStringLiteral("Local QRA = not initialized"));
        QCOMPARE(fontColour(*w->LabelEtatLocal), QColor(Qt::red));
    }

    void theLocalStationWindowOpensInFront()
    {
        QVERIFY(f->start());
        // Starting without a settings file opens the local station window and makes it the active
        // window; the converter and Info windows stay hidden.
        QVERIFY(f->formInit->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f->formInit.get()));
        QVERIFY(!f->formConv->isVisible());
        QVERIFY(!f->formInfo->isVisible());
    }

    void beamPanelStartsEmpty()
    {
        QVERIFY(f->start());
        // Both prefixes are 25 characters long: "azimuth" is 7 characters plus 18 spaces, and
        // "range" is 5 plus 20. The values that follow therefore start in the same column.
        const QString azimuthPrefix = QStringLiteral("azimuth") + QString(18, u' ');
        const QString distancePrefix = QStringLiteral("range") + QString(20, u' ');
        QCOMPARE(w->language().AzimuthPrefix(), azimuthPrefix);
        QCOMPARE(w->language().DistancePrefix(), distancePrefix);
        QCOMPARE(w->EditAzimut->text(), azimuthPrefix + u'0');
        QCOMPARE(w->EditDistance->text(), distancePrefix);
        // The cursor sits at the end of each text, right after the value.
        QCOMPARE(w->EditAzimut->cursorPosition(), w->EditAzimut->text().size());
        QCOMPARE(w->EditDistance->cursorPosition(), w->EditDistance->text().size());
        QCOMPARE(w->BitBtnLP->text(), QStringLiteral("LP   Off"));
        QCOMPARE(fontColour(*w->BitBtnLP), QColor(Qt::black));
        QVERIFY(!w->LongPathOn());
        QCOMPARE(w->UpDownAzimut->position(), 0);
        QCOMPARE(w->UpDownAzimut->minimum(), 0);
        QCOMPARE(w->UpDownAzimut->maximum(), 359);
        // wraps() is set, so stepping the control past either end of the 0 to 359 range moves to
        // the other end.
        QVERIFY(w->UpDownAzimut->wraps());
        QCOMPARE(w->UpDownAzimut->associate(), w->EditAzimut);
        // No text is published on the Azimuth item at start. A computed beam later puts "0" there
        // in the lifecycle test.
        QVERIFY(w->Azimuth->text().isEmpty());
    }

    // No start is called here; each value below already holds once the windows have been created.
    void runTimeStateStartsAsDesigned()
    {
        QCOMPARE(w->VersionText(), QStringLiteral(" V1.5.7"));
        QCOMPARE(w->ExeDirectory(), f->exeDirectory());
        QCOMPARE(w->ConfigPath(), f->exeDirectory() + QStringLiteral("/Orvane.ini"));
        // The settings file and its temporary copy both sit in the executable's directory:
        // Orvane.ini and Orvane.~in.
        QCOMPARE(w->ConfigTempPath(), f->exeDirectory() + QStringLiteral("/Orvane.~in"));
        QVERIFY(!w->ConfigExists());
        QCOMPARE(w->language().LanguageCode(), QStringLiteral("E"));
        QVERIFY(w->localStation().LocalLocator().isEmpty());
        // Both hemisphere flags start as north and east, even though no locator or coordinates are
        // set.
        QVERIFY(w->localStation().LocalNorth() && w->localStation().LocalEast());
        QCOMPARE(w->beam().DistanceFactor(), 1.0L);
        QVERIFY(!w->publication().DdeConversationOpen());
        QCOMPARE(w->stationLists().ActiveList(), 0);
        QCOMPARE(w->language().DdeBusyMessage(), QStringLiteral("A DDE conversation is in progress ! Please, close the client "
                                                   "conversation before quitting !"));
        QCOMPARE(w->language().FileOpenMessage(), QStringLiteral("Can't open file"));
        QCOMPARE(w->language().ConfigCreateMessage(), QStringLiteral("Can't create Orvane.ini"));
        QCOMPARE(w->language().LpOnCaption(), QStringLiteral("LP   On"));
        QCOMPARE(f->formInit->InitCloseMessage(), QStringLiteral("Locator is empty ! Do you really want to close?"));
        QCOMPARE(w->TimerSeconde->interval(), 1000);
        // The one-second timer is already running right after creation, before start.
        QVERIFY(w->TimerSeconde->isActive());
        // The list-file dialog starts beside the program (cancelled here).
        w->MenuListe1->trigger();
        // The fixture's platform records each directory a file dialog was opened in; exactly one
        // entry means a single dialog, opened beside the program.
        QCOMPARE(f->platform.dialogDirectories, QStringList{f->exeDirectory()});
    }

    void stationListReferences()
    {
        // Each entry ties one station list's combo box, search edit, title label and menu item
        // together; entry 0 is the DX list.
        const auto& lists = w->StationLists;
        QCOMPARE(lists[0].Box, w->ComboBoxListDX);
        QCOMPARE(lists[0].Search, w->EditDXCC);
        QCOMPARE(lists[1].Box, w->ComboBoxPerso1);
        QCOMPARE(lists[1].Title, w->LabelPerso1);
        QCOMPARE(lists[2].Search, w->Editlist2);
        QCOMPARE(lists[2].MenuItem, w->Menuliste2);
        QCOMPARE(lists[3].Box, w->ComboBoxPerso3);
        QCOMPARE(lists[3].Search, w->EditList3);
    }

    void groupColoursAndCaptions()
    {
        QCOMPARE(w->GroupBoxDX->title(), QStringLiteral("DX"));
        // Each group's background is set through its palette's Window role, so the colours are
        // read back as exact RGB values.
        QCOMPARE(w->GroupBoxDX->palette().color(QPalette::Window), QColor(224, 255, 255));
        QCOMPARE(w->GroupBoxBeam->title(), QStringLiteral("BEAM"));
        QCOMPARE(w->GroupBoxBeam->palette().color(QPalette::Window), QColor(224, 255, 224));
        QCOMPARE(w->PanelTitre->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(w->PanelLampe->palette().color(QPalette::Window), QColor(128, 0, 128));
        QCOMPARE(w->LabelTitre->text(), QStringLiteral("Orvane Quennet"));
        QCOMPARE(fontColour(*w->LabelTitre), QColor(Qt::blue));
        QVERIFY(w->LabelTitre->font().bold() && w->LabelTitre->font().italic());
        // The Rotaview panel exists but starts hidden.
        QVERIFY(!w->PanelRotaview->isVisible());
        QCOMPARE(w->LabelDistance->text(), QStringLiteral("QRB = (km)"));
        QCOMPARE(w->LabelAzimut->text(), QStringLiteral("Azimuth = (deg)"));
        QCOMPARE(w->LabelZ->text(), QStringLiteral("L"));
        QCOMPARE(w->BitBtnLP->toolTip(), QStringLiteral("Long pass"));
        QCOMPARE(w->BitBtnConv->toolTip(), QStringLiteral("Conversion"));
        QCOMPARE(w->BitBtnRotaview->text(), QStringLiteral("Run tracking (ROTAVIEW)"));
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
        QCOMPARE(w->EditDXLattitude->text(), QStringLiteral("latitude"));
        QCOMPARE(w->EditDXLongitude->text(), QStringLiteral("longitude"));
        // The DX hemisphere boxes come in pairs and start on North and West, the opposite of the
        // local station's east default.
        QVERIFY(w->CheckBoxLattitudeNordDX->isChecked() && !w->CheckBoxLattitudeSudDX->isChecked());
        QVERIFY(w->CheckBoxLongitudeOuestDX->isChecked() && !w->CheckBoxLongitudeEstDX->isChecked());
    }

    // Where the design puts a control, a test finds it (design pixels at 96 dpi).
    void controlsStandWhereDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("GroupBoxDX") << "GroupBoxDX" << QRect(10, 8, 287, 281);
        QTest::newRow("PanelTitre") << "PanelTitre" << QRect(304, 8, 225, 44);
        QTest::newRow("EditDate") << "EditDate" << QRect(304, 56, 105, 21);
        QTest::newRow("EditTime") << "EditTime" << QRect(416, 56, 89, 21);
        QTest::newRow("LabelZ") << "LabelZ" << QRect(512, 58, 17, 17);
        QTest::newRow("GroupBoxBeam") << "GroupBoxBeam" << QRect(304, 80, 225, 133);
        QTest::newRow("PanelLampe") << "PanelLampe" << QRect(304, 218, 225, 45);
        QTest::newRow("PanelInterface") << "PanelInterface" << QRect(304, 272, 225, 17);
        QTest::newRow("PanelRotaview") << "PanelRotaview" << QRect(16, 28, 433, 169);
        // The list boxes are as high as two lines of their font (two of
        // 12 pixels and the frame), where the design's 22 cut a station row.
        QTest::newRow("ComboBoxListDX") << "ComboBoxListDX" << QRect(8, 110, 209, 28);
        QTest::newRow("EditDXCC") << "EditDXCC" << QRect(220, 110, 57, 24);
        QTest::newRow("ComboBoxPerso3") << "ComboBoxPerso3" << QRect(8, 242, 209, 28);
        QTest::newRow("EditList3") << "EditList3" << QRect(220, 242, 57, 24);
        QTest::newRow("EditUTC") << "EditUTC" << QRect(8, 72, 89, 24);
        QTest::newRow("EditAzimut size") << "EditAzimut" << QRect(8, 30, 73, 30);
        QTest::newRow("EditDistance size") << "EditDistance" << QRect(8, 84, 89, 30);
        QTest::newRow("Image1") << "Image1" << QRect(124, 16, 68, 68);
        QTest::newRow("BitBtnLP") << "BitBtnLP" << QRect(141, 95, 33, 25);
        QTest::newRow("BitBtnRotaview size") << "BitBtnRotaview" << QRect(8, 7, 209, 30);
        QTest::newRow("EditRotaviewpath width") << "EditRotaviewpath" << QRect(16, 28, 401, 22);
    }
    // findChild searches every descendant by object name, so controls inside group boxes are found
    // too. Their geometry is relative to their parent.
    void controlsStandWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto* control = w->findChild<QWidget*>(name);
        // A missing control fails with its name before geometry() is read through a null pointer.
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
    }

    void everyEditIsAlignedAsDesigned()
    {
        const auto edits = w->findChildren<TEdit*>();
        // Exactly 13 TEdit controls exist. Only the azimuth and distance fields are
        // right-justified; every other one is left-justified.
        QCOMPARE(edits.size(), 13);
        for (TEdit* edit : edits) {
            const bool valueField = edit == w->EditAzimut || edit == w->EditDistance;
            const TAlignment expected = valueField ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
            // The design Alignment property and the Qt alignment actually applied are both
            // checked, so the two cannot drift apart.
            QVERIFY2(edit->Alignment() == expected, qPrintable(edit->objectName()));
            QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask,
                     valueField ? Qt::AlignRight : Qt::AlignLeft);
        }
    }

    void fontsAsDesigned()
    {
        const QFont azimuth = w->EditAzimut->font();
        // These pixel sizes are design values at 96 dpi; at 120 dpi the 19 of EditAzimut becomes
        // 24.
        QCOMPARE(azimuth.pixelSize(), 19);
        QVERIFY(azimuth.bold());
        QCOMPARE(w->EditDistance->font().pixelSize(), 19);
        QCOMPARE(w->BitBtnLP->font().pixelSize(), 13);
        QCOMPARE(w->ComboBoxListDX->font().pixelSize(), 11);
        QVERIFY(w->ComboBoxPerso2->font().bold());
        QCOMPARE(w->EditUTC->font().pixelSize(), 13);
        QCOMPARE(w->EditDate->font().pixelSize(), 12);
        QCOMPARE(w->ComboBoxListDX->maxVisibleItems(), 15);
        QVERIFY(w->EditDistance->isReadOnly());
        QVERIFY(w->EditDate->isReadOnly() && w->EditTime->isReadOnly() && w->EditUTC->isReadOnly());
    }

    void menuAsDesigned()
    {
        QCOMPARE(w->MenuQuitter->text(), QStringLiteral("&Quit"));
        QCOMPARE(w->MenuQuitter->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(w->MenuAide->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(w->MenuListe->title(), QStringLiteral("&My Lists"));
        QCOMPARE(w->MenuTime->title(), QStringLiteral("Time"));
        QCOMPARE(w->MenuHelp->title(), QStringLiteral("?"));
        QCOMPARE(w->menuconvert->text(), QStringLiteral("Convertir degrés"));
        QCOMPARE(w->MenuFrancais->text(), QStringLiteral("&Français"));
        QVERIFY(w->MenuTimeLocal->isChecked() && !w->MenuTimeUTC->isChecked());
        QVERIFY(w->MenuKm->isChecked() && !w->MenuMile->isChecked());
        QVERIFY(w->MenuEnglish->isChecked() && !w->MenuFrancais->isChecked());
        // The unit group is exclusive, so checking Mile must clear Km, as the trigger below shows.
        QCOMPARE(w->UnitGroup->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
        // Choosing the other item of a group moves the mark.
        w->MenuMile->trigger();
        QVERIFY(w->MenuMile->isChecked() && !w->MenuKm->isChecked());

        // The menu bar in design order, then the map's item.
        QStringList order;
        // actions() returns the items in the order they were added, so this list pins down the
        // menu bar's order.
        for (QAction* item : w->MainMenu1->actions())
            order << item->objectName();
        // The Links window's item comes before the help menu, which stays last.
        QCOMPARE(order, (QStringList{"MenuQuitter", "MenuInit", "MenuListe", "MenuTime", "MenuUnit",
                                     "MenuRotaview", "MenuLangue", "MenuMap", "MenuLinks", "MenuHelp"}));
        QStringList help;
        for (QAction* item : w->MenuHelp->actions())
            help << item->objectName();
        // The help menu holds exactly three items, with the degree converter after About.
        QCOMPARE(help, (QStringList{"MenuAide", "MenuAPropos", "menuconvert"}));
    }

    void channelComponentsBelongToTheWindow()
    {
        // Looking both components up by name among the window's children returns the members
        // themselves, so both are children of the window.
        QCOMPARE(w->findChild<DdeServerConv*>(QStringLiteral("Data")), w->Data);
        QCOMPARE(w->findChild<DdeServerItem*>(QStringLiteral("Azimuth")), w->Azimuth);
    }

    void secondaryWindowsAsDesigned()
    {
        QCOMPARE(f->formInit->windowTitle(), QStringLiteral("Orvane - Initialisation"));
        // These are the sizes of windows not yet shown. Once shown, the same numbers hold for the
        // outer frame, as the next test checks.
        QCOMPARE(f->formInit->size(), QSize(430, 131));
        QCOMPARE(f->formConv->windowTitle(), QStringLiteral("Convertir deg/min/sec => décimaux"));
        // As wide as its title needs, when that is more than the design's.
        QCOMPARE(f->formConv->size(), QSize(std::max(308, TitleBarWidth(*f->formConv)), 103));
        QCOMPARE(f->formInfo->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(f->formInfo->size(), QSize(293, 285));
        QCOMPARE(f->formInfo->Label1->text(), QStringLiteral("Orvane"));
        QCOMPARE(f->formInit->objectName(), QStringLiteral("FormInit"));
        QCOMPARE(f->formConv->objectName(), QStringLiteral("FormConv"));
        QCOMPARE(f->formInfo->objectName(), QStringLiteral("FormInfo"));
    }

    // The design's sizes are those of the frames, title bar included: a
    // shown window's inside is smaller by the frame the platform gives it.
    void shownWindowsHaveTheDesignedOuterSize_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("main") << "Form1" << QSize(557, 360);
        QTest::newRow("local station") << "FormInit" << QSize(430, 131);
        QTest::newRow("converter") << "FormConv" << QSize(308, 103);
        QTest::newRow("about") << "FormInfo" << QSize(293, 285);
    }
    void shownWindowsHaveTheDesignedOuterSize()
    {
        QFETCH(QString, window);
        QFETCH(QSize, outer);
        QVERIFY(f->start());
        // The main window is the default. The loop shows and picks a secondary window only when
        // its object name matches the row, so the main row shows none.
        QWidget* shown = w;
        for (SecondaryWindow* secondary : {static_cast<SecondaryWindow*>(f->formInit.get()),
                                           static_cast<SecondaryWindow*>(f->formConv.get()),
                                           static_cast<SecondaryWindow*>(f->formInfo.get())})
            if (secondary->objectName() == window) {
                secondary->showInFront();
                shown = secondary;
            }
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // A title longer than the design's width widens the window, so that
        // the title bar shows it whole.
        if (shown == f->formConv.get())
            outer.setWidth(std::max(outer.width(), TitleBarWidth(*shown)));
        // frameGeometry includes the title bar and border, which the platform adds after showing,
        // hence the polling comparison.
        QTRY_COMPARE(shown->frameGeometry().size(), outer);
        // The platform does frame its windows, so the inside is smaller.
        QVERIFY(shown->width() < outer.width() && shown->height() < outer.height());
    }

    // The converter's title is longer than its design width in both
    // languages: the window grows so that the title bar shows it whole.
    void converterTitleIsNotCut()
    {
        QVERIFY(f->start());
        f->formConv->showInFront();
        QVERIFY(QTest::qWaitForWindowExposed(f->formConv.get()));
        // Triggering each language item may change the title; after each one the frame must grow
        // to at least the title bar's width.
        for (QAction* language : {w->MenuFrancais, w->MenuEnglish}) {
            language->trigger();
            QTRY_VERIFY(f->formConv->frameGeometry().width() >= TitleBarWidth(*f->formConv));
        }
    }

    void windowSizeAtDesignDpi()
    {
        QCOMPARE(w->screenScale().ScaleFactorX, 1.0L);
        QCOMPARE(w->screenScale().ScaleFactorY, 1.0L);
        // At 96 dpi both scale factors are 1.0, so the window keeps the design size 557 x 360. At
        // 120 dpi the same design gives 696 x 450.
        QCOMPARE(w->size(), QSize(557, 360));
    }

    void hintsStayFourSeconds()
    {
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), w->BitBtnLP->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w->BitBtnLP, &hint);
        // The four-second duration is read after a tooltip event has been delivered to the button.
        QCOMPARE(w->BitBtnLP->toolTipDuration(), 4000);
    }

    void settingsFileIsNotedAtStart()
    {
        // A second fixture whose settings file holds only a section header. Unlike the empty
        // fixture checked in runTimeStateStartsAsDesigned, ConfigExists is true as soon as the
        // window is created, with no start.
        WindowFixture withFile;
        withFile.writeSettings("[ORVANE]\r\n");
        withFile.create();
        QVERIFY(withFile.form1->ConfigExists());
    }
};

// QTEST_MAIN supplies main(): it creates the application object and runs every private slot of
// MainWindowStart.
QTEST_MAIN(MainWindowStart)
#include "test_mainwindow_start.moc"
