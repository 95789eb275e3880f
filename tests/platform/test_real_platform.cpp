// The real OS services that can run unattended: starting an executable
// through the shell service, opening documents without running them,
// refusing what cannot be opened, the regional texts, the message boxes
// in the system's language, and the boxes and dialogs ending when the
// program is asked to end.

#include "platform/FileModes.h"
#include "platform/MessageBox.h"
#include "platform/RealPlatform.h"
#include "platform/ToolkitTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QDialog>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvane;

namespace {

// A desktop of its own, in a temporary folder, whose web browser is a
// script that notes the page it was given in the file `opened` beside it:
// the desktop's entries, its chosen handlers, and no desktop session to ask.
class TestDesktop {
public:
    TestDesktop()
    {
        const QString applications = root.filePath(u"data/applications"_s);
        QDir().mkpath(applications);
        QDir().mkpath(root.filePath(u"config"_s));
        browser = root.filePath(u"browser"_s);
        writeBrowser(browser);
        // Debian's browser, found first in the program path: should the
        // desktop's answer come too late on a loaded machine, the page goes
        // to this one, and never to a real browser.
        QDir().mkpath(root.filePath(u"bin"_s));
        writeBrowser(root.filePath(u"bin/x-www-browser"_s));
        QFile entry(applications + u"/testbrowser.desktop"_s);
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\nName=Test browser\nCategories=Network;WebBrowser;\nExec=");
        entry.write(browser.toUtf8() + " %u\n");
        entry.close();
        QFile defaults(root.filePath(u"config/mimeapps.list"_s));
        defaults.open(QIODevice::WriteOnly);
        defaults.write("[Default Applications]\ntext/html=testbrowser.desktop\n"
                       "x-scheme-handler/https=testbrowser.desktop\n");
        defaults.close();
        for (const char* name : kVariables)
            saved.append(qgetenv(name));
        qputenv("PATH", root.filePath(u"bin"_s).toUtf8() + ':' + qgetenv("PATH"));
        qputenv("XDG_CONFIG_HOME", root.filePath(u"config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(u"data"_s).toUtf8());
        qputenv("XDG_CONFIG_DIRS", root.filePath(u"none"_s).toUtf8());
        qputenv("XDG_DATA_DIRS", root.filePath(u"none"_s).toUtf8());
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);
    }
    ~TestDesktop()
    {
        for (qsizetype i = 0; i < std::ssize(kVariables); ++i)
            saved[i].isNull() ? qunsetenv(kVariables[i]) : qputenv(kVariables[i], saved[i]);
    }
    // What the browser was given; empty until it has run.
    QString opened() const
    {
        QFile file(root.filePath(u"opened"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir root;
    QString browser;

private:
    // Notes the page it is given in the file `opened` of the desktop's folder.
    void writeBrowser(const QString& path)
    {
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + root.filePath(u"opening"_s).toUtf8() + "'\n"
                     "mv '" + root.filePath(u"opening"_s).toUtf8() + "' '" + root.filePath(u"opened"_s).toUtf8() + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static constexpr const char* kVariables[] = {"PATH", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS",
                                                 "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"};
    QList<QByteArray> saved;
};

// An executable that leaves a file named `marker` beside itself when run.
bool writeMarkingProgram(const QString& path)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/marker\"\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Where the toolkit keeps its settings in this test program.
QTemporaryDir toolkitSettingsRoot;
QString toolkitSettingsFolder()
{
    return toolkitSettingsRoot.path() + u"/home/.config"_s;
}

enum class DialogKind { Box, Question, OpenDialog, SaveDialog };

// Shows the platform's dialog of that kind; its answer as a text.
QString showDialog(RealPlatform& platform, DialogKind kind)
{
    switch (kind) {
    case DialogKind::Box:
        return platform.showMessage(nullptr, MessageIcon::Error, u"Can't read Orvane.ini"_s, MessageButtons::Ok)
                == MessageAnswer::Ok ? u"Ok"_s : u"?"_s;
    case DialogKind::Question:
        return platform.showMessage(nullptr, MessageIcon::Question, u"Really?"_s, MessageButtons::YesNo)
                == MessageAnswer::No ? u"No"_s : u"Yes"_s;
    case DialogKind::OpenDialog:
        return platform.getOpenFileName(nullptr, QString(), QDir::tempPath(), u"All (*)"_s);
    case DialogKind::SaveDialog: {
        QString filter = u"PNG (*.png)"_s;
        return platform.getSaveFileName(nullptr, QString(), u"PNG (*.png);;SVG (*.svg)"_s, &filter);
    }
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(DialogKind)

class TestRealPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsLeaveTheSettingsFolderPrivate_data();
    void dialogsLeaveTheSettingsFolderPrivate();
    void startsExecutableDirectly();
    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void separatorCanBePinned();
    void longTimeHasNoZone();
    void opensDocumentsWithoutRunningThem_data();
    void opensDocumentsWithoutRunningThem();
    void boxesSpeakTheSystemLanguage_data();
    void boxesSpeakTheSystemLanguage();
    void dialogsEndOnRequest_data();
    void dialogsEndOnRequest();
    void openDialogDoesNotListNamesThatAreNotUtf8();
    void cleanup();
};

void TestRealPlatform::initTestCase()
{
    // The toolkit fixes where it keeps its own settings (the file dialogs'
    // history) at their first use: in a folder of this test's, not yet made,
    // and never the user's own.
    QVERIFY(toolkitSettingsRoot.isValid());
    qputenv("XDG_CONFIG_HOME", toolkitSettingsFolder().toUtf8());
}

void TestRealPlatform::dialogsLeaveTheSettingsFolderPrivate_data()
{
    QTest::addColumn<DialogKind>("kind");
    QTest::newRow("open dialog") << DialogKind::OpenDialog;
    QTest::newRow("save dialog") << DialogKind::SaveDialog;
}

// The file dialogs keep their history in the user's configuration folder,
// where the program's own settings folder lies too, and make it when it is
// missing: under umask 000 the toolkit made it open to everybody, and any
// user could then swap the program's folder inside for one of their own.
// Runs before any other dialog of this test program.
void TestRealPlatform::dialogsLeaveTheSettingsFolderPrivate()
{
    QFETCH(DialogKind, kind);
    RealPlatform platform;
    QTimer cancel;
    cancel.setInterval(10);
    connect(&cancel, &QTimer::timeout, this, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start();
    const mode_t saved = ::umask(0);
    showDialog(platform, kind);
    ::umask(saved);

    QVERIFY(QFile::exists(toolkitSettingsFolder() + u"/QtProject.conf"_s));
    // In octal, so that a failure reads as a mode.
    const auto mode = filemodes::get(toolkitSettingsFolder());
    QCOMPARE(QString::number(mode.value_or(0), 8), u"700"_s);
}

void TestRealPlatform::startsExecutableDirectly()
{
    QTemporaryDir base;
    // Blanks and shell syntax in the path must reach nobody's shell.
    const QString folder = base.path() + u"/pointing program;$(touch hacked)"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + u"/Rotaview start"_s;
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\npwd -P > marker.tmp\necho \"$#\" >> marker.tmp\nmv marker.tmp marker\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    RealPlatform platform;
    QVERIFY(platform.shellOpen(program));

    QFile marker(folder + u"/marker"_s);
    QTRY_VERIFY(marker.exists());
    QVERIFY(marker.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = marker.readAll().split('\n');
    QCOMPARE(QString::fromLocal8Bit(lines.value(0)), QDir(folder).canonicalPath());   // started in its folder
    QCOMPARE(lines.value(1), "0");                                                        // with no arguments
    QVERIFY(!QFile::exists(base.path() + u"/hacked"_s));
    QVERIFY(!QFile::exists(folder + u"/hacked"_s));
}

void TestRealPlatform::refusesWhatCannotBeOpened_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u"   "_s;
    QTest::newRow("missing file") << u"/nonexistent/folder/Rotaview"_s;
    QTest::newRow("missing bare name") << u"Rotaview-missing.exe"_s;
    QTest::newRow("missing file address") << u"file:///nonexistent/Rotaview"_s;
    QTest::newRow("drive letter") << u"C:\\Rotaview\\Rotaview.exe"_s;
}

void TestRealPlatform::refusesWhatCannotBeOpened()
{
    QFETCH(QString, target);
    RealPlatform platform;
    QVERIFY(!platform.shellOpen(target));
}

void TestRealPlatform::separatorCanBePinned()
{
    RealPlatform platform;
    platform.setDecimalSeparator(u',');
    QCOMPARE(platform.decimalSeparator(), QChar(u','));
    platform.setDecimalSeparator(u'.');
    QCOMPARE(platform.decimalSeparator(), QChar(u'.'));
}

// Qt's long format would append "UTC" to any bare time of day.
void TestRealPlatform::longTimeHasNoZone()
{
    RealPlatform platform;
    const QString text = platform.formatLongTime(QTime(13, 4, 5));
    QVERIFY2(text.contains(u"04"_s) && text.contains(u"05"_s), qPrintable(text));
    QVERIFY2(!text.contains(u"UTC"_s) && !text.endsWith(u' '), qPrintable(text));
}

// Help pages copied from other systems often carry the execute bit: they
// still go to the desktop's web browser, and nothing is run.
void TestRealPlatform::opensDocumentsWithoutRunningThem_data()
{
    QTest::addColumn<QString>("target");   // "<folder>" stands for the page's folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("executable page by its path")
        << u"<folder>/Orvane_EN.htm"_s << u"file://<folder>/Orvane_EN.htm"_s;
    QTest::newRow("executable page by its file address")
        << u"file://<folder>/Orvane_EN.htm"_s << u"file://<folder>/Orvane_EN.htm"_s;
    QTest::newRow("executable page by bare name in the current folder")
        << u"Orvane_EN.htm"_s << u"file://<folder>/Orvane_EN.htm"_s;
    QTest::newRow("web address") << u"https://example.org/orvane/"_s << u"https://example.org/orvane/"_s;
}

void TestRealPlatform::opensDocumentsWithoutRunningThem()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    if (QStandardPaths::findExecutable(u"xdg-mime"_s).isEmpty())
        QSKIP("xdg-mime (xdg-utils) is not installed");
    TestDesktop desktop;
    const QString folder = QDir(desktop.root.path()).canonicalPath();
    QVERIFY(writeMarkingProgram(folder + u"/Orvane_EN.htm"_s));
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));

    RealPlatform platform;
    const bool opened = platform.openDocument(target.replace(u"<folder>"_s, folder));
    QDir::setCurrent(startFolder);

    QVERIFY(opened);
    QTRY_COMPARE(desktop.opened(), expected.replace(u"<folder>"_s, folder));
    QVERIFY(!QFile::exists(folder + u"/marker"_s));
}

// The box that asks before the local station window closes without a
// locator, and the others, under the system's language.
void TestRealPlatform::boxesSpeakTheSystemLanguage_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("needsTranslation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    const int question = int(MessageIcon::Question);
    const int error = int(MessageIcon::Error);
    QTest::newRow("question, French system")
        << u"fr_FR"_s << question << true << u"Confirmation"_s << QStringList{u"&Oui"_s, u"&Non"_s};
    QTest::newRow("question, German system")
        << u"de_DE"_s << question << true << u"Confirmation"_s << QStringList{u"&Ja"_s, u"&Nein"_s};
    QTest::newRow("question, English system")
        << u"en_GB"_s << question << false << u"Confirmation"_s << QStringList{u"&Yes"_s, u"&No"_s};
    QTest::newRow("error, French system") << u"fr_FR"_s << error << true << u"Orvane"_s << QStringList{u"OK"_s};
}

void TestRealPlatform::boxesSpeakTheSystemLanguage()
{
    QFETCH(QString, systemLocale);
    QFETCH(int, icon);
    QFETCH(bool, needsTranslation);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QApplication::setApplicationName(u"Orvane"_s);
    // English needs none: the toolkit speaks it untranslated.
    QVERIFY(installToolkitTranslations(*qApp, QLocale(systemLocale)) || !needsTranslation);

    const bool question = icon == int(MessageIcon::Question);
    const auto box = makeMessageBox(nullptr, MessageIcon(icon), u"?"_s,
                                    question ? MessageButtons::YesNo : MessageButtons::Ok);
    QCOMPARE(box->windowTitle(), title);
    QStringList shown;
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok})
        if (QAbstractButton* b = box->button(button))
            shown << b->text();
    QCOMPARE(shown, buttons);
}

void TestRealPlatform::dialogsEndOnRequest_data()
{
    QTest::addColumn<DialogKind>("kind");
    QTest::addColumn<QString>("cancelled");   // the answer of a dialog closed unanswered
    QTest::newRow("message box") << DialogKind::Box << u"Ok"_s;
    QTest::newRow("question") << DialogKind::Question << u"No"_s;
    QTest::newRow("open dialog") << DialogKind::OpenDialog << QString();
    QTest::newRow("save dialog") << DialogKind::SaveDialog << QString();
}

// The request to end arrives while the dialog runs its own event loop, as a
// signal does: the dialog ends unanswered, and a later one is not shown at
// all. A dialog shown after the request is closed by the test itself, so
// that a fault shows as a failure rather than a hang.
void TestRealPlatform::dialogsEndOnRequest()
{
    QFETCH(DialogKind, kind);
    QFETCH(QString, cancelled);
    RealPlatform platform;
    int shownBeforeRequest = 0;
    int shownAfterRequest = 0;
    bool requested = false;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (requested) {
            ++shownAfterRequest;
            dialog->reject();
            return;
        }
        ++shownBeforeRequest;
        requested = true;
        platform.refuseDialogs();
    });
    watch.start();

    QCOMPARE(showDialog(platform, kind), cancelled);
    QVERIFY(requested);
    QCOMPARE(shownBeforeRequest, 1);

    QCOMPARE(showDialog(platform, kind), cancelled);
    QCOMPARE(shownAfterRequest, 0);
}

// The toolkit's own open dialog, the one the program shows where the desktop
// offers none, does not list a file whose name is not valid UTF-8: it cannot
// be chosen there at all, and only a desktop's dialog can hand the program
// such a name (with U+FFFD in place of each bad byte, which the program then
// refuses with its reason). The operator picks the first row, as by mouse.
void TestRealPlatform::openDialogDoesNotListNamesThatAreNotUtf8()
{
    QTemporaryDir folder;
    const QByteArray notUtf8 = QFile::encodeName(folder.path()) + "/liste-\xE9t\xE9.ovn";
    const int descriptor = ::open(notUtf8.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(descriptor >= 0);
    ::close(descriptor);
    const QString plain = folder.path() + u"/plain.ovn"_s;
    QVERIFY(QFile(plain).open(QIODevice::WriteOnly));
    RealPlatform platform;
    int listed = 0;
    QTimer pick;
    pick.setInterval(10);
    connect(&pick, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QListView*>(u"listView"_s) : nullptr;
        // The folder is read on a thread of the dialog's: its rows come later.
        if (!view || view->model()->rowCount(view->rootIndex()) == 0)
            return;
        listed = view->model()->rowCount(view->rootIndex());
        view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
        // What its Open button does.
        static_cast<QDialog*>(dialog)->accept();
    });
    pick.start();

    QCOMPARE(platform.getOpenFileName(nullptr, QString(), folder.path(), u"All (*)"_s), plain);
    QCOMPARE(listed, 1);
}

void TestRealPlatform::cleanup()
{
    // A translation installed by one test function stays with it.
    qDeleteAll(qApp->findChildren<QTranslator*>());
}

QTEST_MAIN(TestRealPlatform)
#include "test_real_platform.moc"
