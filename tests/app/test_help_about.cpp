// The help pages and the About box.

#include "app/HelpPages.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/Image.h"
#include "controls/LabelUrl.h"
#include "forms/AboutSettings.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

// Writes a minimal page, replacing any file already there. A failed open records a failure and, as
// QVERIFY does, returns from this helper only, so the calling test goes on.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>\n");
}

// Counts the top-level widgets whose class is or derives from type, each bool adding 0 or 1, so a
// second About box would show as 2.
int countWindows(const QMetaObject& type)
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += window->metaObject()->inherits(&type);
    return count;
}

}  // namespace

// Each test runs in an empty temporary folder made the current directory, so a page touched there
// is a page in the start folder; cleanup empties the folder again.
class HelpAboutTest : public WindowTestCase {
    Q_OBJECT

    QString startDirectory;
    // Removed with its contents when the test object goes.
    QTemporaryDir workDirectory;   // where the program is "started from"

    // F1 as the keyboard sends it, to the main window.
    void pressF1() { QTest::keyClick(w->windowHandle(), Qt::Key_F1); }

private slots:
    // Runs once before all the tests and keeps the folder the runner started in, so that cleanup
    // can return to it.
    void initTestCase()
    {
        startDirectory = QDir::currentPath();
        QVERIFY(workDirectory.isValid());
    }
    void init()
    {
        // Set before the windows are created, so they start in the empty folder.
        QVERIFY(QDir::setCurrent(workDirectory.path()));
        createWindows();
        // With a local station the main window opens alone and stays active.
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
    }
    // After returning to the start folder, the work folder is removed and made again, empty, so no
    // page touched by one test is found by the next.
    void cleanup()
    {
        f.reset();
        QDir::setCurrent(startDirectory);
        QDir(workDirectory.path()).removeRecursively();
        QDir().mkpath(workDirectory.path());
    }

    void f1OpensThePageOfTheLanguageFromTheStartFolder()
    {
        touch(workDirectory.filePath(kHelpPageEnglish));
        touch(workDirectory.filePath(kHelpPageFrench));
        pressF1();
        // A page found in the start folder is given as its bare name, relative to the current
        // directory.
        QCOMPARE(f->platform.documentTargets, QStringList{"Orvane_EN.htm"});
        // After switching to French, F1 opens the French page; each opening is appended to
        // documentTargets.
        w->MenuFrancais->trigger();
        pressF1();
        QCOMPARE(f->platform.documentTargets, (QStringList{"Orvane_EN.htm", "Orvane_FR.htm"}));
        // The menu item does the same.
        w->MenuEnglish->trigger();
        w->MenuAide->trigger();
        QCOMPARE(f->platform.documentTargets.last(), QStringLiteral("Orvane_EN.htm"));
        // Opened as documents, never run, whatever their permission bits.
        QVERIFY(f->platform.shellTargets.isEmpty());
    }

    // A program installed under another prefix than the build was set up
    // for (cmake --install --prefix ~/.local) finds its pages beside itself.
    void f1FindsThePagesOfAnInstallationWhereverItWasPut()
    {
        // An installation tree of its own: bin for the program and share/orvane for its data.
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/orvane")));
        const QString page = prefix.path() + QStringLiteral("/share/orvane/Orvane_EN.htm");
        touch(page);
        // The windows are made again, with paths worked out from the program sitting in that bin
        // folder.
        f->destroyWindows();
        f->create(ProgramPaths::forProgram(prefix.path() + QStringLiteral("/bin"), f->exeDirectory(),
                                           QDir::homePath()));
        // Taken again, because the earlier main window was destroyed with the others.
        w = f->form1.get();
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        QVERIFY(f->start());
        QVERIFY(WindowFixture::activate(*w));
        pressF1();
        QCOMPARE(f->platform.documentTargets, QStringList{page});
        // The second folder searched is share/orvane, beside bin.
        QCOMPARE(HelpPageFolders(prefix.path() + QStringLiteral("/bin")).value(1),
                 prefix.path() + QStringLiteral("/share/orvane"));

        // The map's world data is found the same way, a copy beside the
        // program first.
        const QString bin = prefix.path() + QStringLiteral("/bin");
        // The file is nowhere yet, so the path is empty.
        QCOMPARE(DataFilePath(QStringLiteral("world.orvmap"), bin), QString());
        touch(prefix.path() + QStringLiteral("/share/orvane/world.orvmap"));
        QCOMPARE(DataFilePath(QStringLiteral("world.orvmap"), bin),
                 prefix.path() + QStringLiteral("/share/orvane/world.orvmap"));
        // A copy beside the program now wins over the one under share.
        touch(bin + QStringLiteral("/world.orvmap"));
        QCOMPARE(DataFilePath(QStringLiteral("world.orvmap"), bin), bin + QStringLiteral("/world.orvmap"));
    }

    void f1FindsThePageNextToTheProgram()
    {
        // Started from elsewhere, as from a desktop launcher.
        touch(f->exeDirectory() + QStringLiteral("/Orvane_FR.htm"));
        // With nothing in the start folder, the page is found beside the program and given with
        // its full path.
        w->MenuFrancais->trigger();
        pressF1();
        QCOMPARE(f->platform.documentTargets, QStringList{f->exeDirectory() + QStringLiteral("/Orvane_FR.htm")});
    }

    // When nothing opens the page (no web browser), a box names its file.
    void f1WithoutAViewerSaysWhereThePageIs_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << false
                                 << u"No program could show the help page. Open this file with a web browser:\r\n"_s;
        QTest::newRow("French") << true
                                << u"Aucun programme n'a pu afficher la page d'aide. Ouvrez ce fichier avec un "
                                   u"navigateur web :\r\n"_s;
    }
    void f1WithoutAViewerSaysWhereThePageIs()
    {
        QFETCH(bool, french);
        QFETCH(QString, message);
        const QString page = f->exeDirectory() + (french ? u"/Orvane_FR.htm"_s : u"/Orvane_EN.htm"_s);
        touch(page);
        if (french)
            w->MenuFrancais->trigger();
        // The platform now reports that opening fails, yet the attempt is still recorded in
        // documentTargets.
        f->platform.shellSucceeds = false;
        pressF1();
        QCOMPARE(f->platform.documentTargets, QStringList{page});
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages.front().icon, MessageIcon::Warning);
        // One warning box, whose text is the language's message followed by the page path.
        QCOMPARE(f->platform.messages.front().text, message + page);
    }

    void f1WithAViewerShowsNoBox()
    {
        touch(f->exeDirectory() + u"/Orvane_EN.htm"_s);
        pressF1();
        // A successful opening shows no box.
        QVERIFY(f->platform.messages.isEmpty());
    }

    void pagesAreLookedForInOrder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        // Only the second folder has the page, so it is found there.
        touch(second.filePath(kHelpPageEnglish));
        QCOMPARE(HelpPageTarget(kHelpPageEnglish, {first.path(), second.path()}),
                 second.filePath(kHelpPageEnglish));
        // Now both folders have it, and the first in the list wins.
        touch(first.filePath(kHelpPageEnglish));
        QCOMPARE(HelpPageTarget(kHelpPageEnglish, {first.path(), second.path()}),
                 first.filePath(kHelpPageEnglish));
        // A page in the current folder beats every listed folder and comes back as the bare name.
        touch(workDirectory.filePath(kHelpPageEnglish));
        QCOMPARE(HelpPageTarget(kHelpPageEnglish, {first.path(), second.path()}), kHelpPageEnglish);
        // A folder of that name is no page.
        QVERIFY(QDir(second.path()).mkdir(kHelpPageFrench));
        // With no file of that name anywhere, the bare name comes back as well.
        QCOMPARE(HelpPageTarget(kHelpPageFrench, {second.path()}), kHelpPageFrench);
        // The program's own folder is the first one searched.
        QCOMPARE(HelpPageFolders(QStringLiteral("/opt/orvane")).first(), QStringLiteral("/opt/orvane"));
    }

    void theBuildPutsThePagesNextToTheProgram()
    {
        for (const QString& page : {kHelpPageEnglish, kHelpPageFrench}) {
            // ORVANE_BIN_DIR is a macro the build provides; a failed open prints the path it
            // tried.
            QFile file(QStringLiteral(ORVANE_BIN_DIR) + u'/' + page);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray html = file.readAll();
            QVERIFY(html.contains("<meta charset=\"utf-8\">"));
            // Self-contained: nothing is fetched from elsewhere.
            QVERIFY(!html.contains("src=\"http"));
            QVERIFY(!html.contains("<link"));
        }
    }

    void aboutShowsOneBoxInFront()
    {
        TFormInfo* about = f->formInfo.get();
        w->MenuAPropos->trigger();
        QVERIFY(about->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
        // Not modal, so the main window stays usable while the box is up.
        QVERIFY(!about->isModal());

        // The operator goes on working in the main window; About again only
        // brings the box to the front.
        QVERIFY(WindowFixture::activate(*w));
        QVERIFY(about->isVisible());
        w->MenuAPropos->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
        // Only one box, however often About is chosen.
        QCOMPARE(countWindows(TFormInfo::staticMetaObject), 1);
    }

    void okAndTheCloseBoxOnlyHideTheBox()
    {
        TFormInfo* about = f->formInfo.get();
        w->MenuAPropos->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
        // OK hides the box, and the main window stays.
        QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        QVERIFY(w->isVisible());

        w->MenuAPropos->trigger();
        QVERIFY(about->isVisible());
        QCOMPARE(about->Label1->text(), QStringLiteral("Orvane  V1.5.7"));
        // close() returns true: the close box also only hides it, and About shows the same box
        // again.
        QVERIFY(about->close());
        QVERIFY(!about->isVisible());
        QVERIFY(w->isVisible());
        w->MenuAPropos->trigger();
        QVERIFY(about->isVisible());
        QCOMPARE(countWindows(TFormInfo::staticMetaObject), 1);
    }

    void aboutBoxAsDesigned()
    {
        TFormInfo* about = f->formInfo.get();
        // The title is Info, with the positions and sizes as laid out.
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(about->Panel1->text(), QStringLiteral("Quennet"));
        QCOMPARE(about->Panel1->geometry(), QRect(8, 8, 257, 65));
        QVERIFY(about->Panel1->font().bold() && about->Panel1->font().italic());
        QCOMPARE(about->Image1->geometry(), QRect(16, 80, 33, 33));
        QVERIFY(!about->Image1->Picture().isNull());
        QCOMPARE(about->Label1->geometry(), QRect(64, 88, 161, 17));
        QCOMPARE(about->Label2->text(), about::authorCredit());
        QCOMPARE(about->Label2->geometry(), QRect(24, 120, 225, 17));
        QCOMPARE(about->LabelUrl3->Url(), about::makerPage());
        QCOMPARE(about->LabelUrl3->text(), about::makerPage());
        QVERIFY(about->LabelUrl3->font().underline() && about->LabelUrl3->font().bold());
        QCOMPARE(about->LabelUrl3->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about->BitBtn1->text(), QStringLiteral("OK"));
        QCOMPARE(about->BitBtn1->geometry(), QRect(104, 192, 75, 25));
        // The language leaves the About box alone.
        w->MenuFrancais->trigger();
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(about->Label2->text(), about::authorCredit());
    }

    // Measuring the address and loading the OK glyph wait for the first
    // showing; they must be done by the time the box is seen.
    void shownBoxHasItsGlyphAndWholeAddress()
    {
        TFormInfo* about = f->formInfo.get();
        w->MenuAPropos->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
        QVERIFY(!about->BitBtn1->icon().isNull());
        // The label's size hint, capped at the box width, so a long address must at least fill the
        // box.
        const int whole = std::min(about->LabelUrl3->sizeHint().width(), about->width());
        QVERIFY(about->LabelUrl3->width() >= whole);
        QVERIFY(about->rect().contains(about->LabelUrl3->geometry()));
    }

    // Return presses OK wherever the focus is, as in a dialog.
    void returnPressesOk_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnPressesOk()
    {
        QFETCH(int, key);
        TFormInfo* about = f->formInfo.get();
        w->MenuAPropos->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
        // The focus is on the box itself, not on OK, so the key has to reach OK from elsewhere.
        about->setFocus();
        QTest::keyClick(about, static_cast<Qt::Key>(key));
        // QTRY_VERIFY keeps polling until the box hides or the timeout runs out, so the hiding
        // need not be immediate.
        QTRY_VERIFY(!about->isVisible());
    }

    // A build without the maker's page shows no link, not a placeholder.
    void theLinkOpensTheMakersPage()
    {
        TFormInfo* about = f->formInfo.get();
        w->MenuAPropos->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
        // The link is visible exactly when the maker's page is set; otherwise the test ends here.
        QCOMPARE(about->LabelUrl3->isVisible(), !about::makerPage().isEmpty());
        if (about::makerPage().isEmpty())
            return;
        QTest::mouseClick(about->LabelUrl3, Qt::LeftButton);
        // Clicking opens the address as a document through the platform.
        QCOMPARE(f->platform.documentTargets, QStringList{about::makerPage()});
    }
};

// QTEST_MAIN makes the application and runs each private slot, with init and cleanup around each
// test.
QTEST_MAIN(HelpAboutTest)
#include "test_help_about.moc"
