// The real OS services that can run unattended: starting an executable
// through the shell service, opening documents without running them,
// refusing what cannot be opened, the regional texts, and the message boxes
// in the system's language.

#include "platform/MessageBox.h"
#include "platform/RealPlatform.h"
#include "platform/ToolkitTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace orvane;

namespace {

// Stands for the desktop's handler of an address scheme: notes what it was
// asked to open.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& address) { opened.append(address); }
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

}  // namespace

class TestRealPlatform : public QObject {
    Q_OBJECT
private slots:
    void startsExecutableDirectly();
    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void separatorCanBePinned();
    void longTimeHasNoZone();
    void opensDocumentsWithoutRunningThem_data();
    void opensDocumentsWithoutRunningThem();
    void boxesSpeakTheSystemLanguage_data();
    void boxesSpeakTheSystemLanguage();
    void cleanup();
};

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
// still go to the desktop's handler, and nothing is run.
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
    QTemporaryDir base;
    const QString folder = QDir(base.path()).canonicalPath();
    QVERIFY(writeMarkingProgram(folder + u"/Orvane_EN.htm"_s));
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));

    DesktopHandler handler;
    QDesktopServices::setUrlHandler(u"file"_s, &handler, "open");
    QDesktopServices::setUrlHandler(u"https"_s, &handler, "open");
    RealPlatform platform;
    const bool opened = platform.openDocument(target.replace(u"<folder>"_s, folder));
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QDir::setCurrent(startFolder);

    QVERIFY(opened);
    QCOMPARE(handler.opened, QList<QUrl>{QUrl(expected.replace(u"<folder>"_s, folder))});
    // Anything started would have had the time to leave its mark.
    QTest::qWait(200);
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

void TestRealPlatform::cleanup()
{
    // A translation installed by one test function stays with it.
    qDeleteAll(qApp->findChildren<QTranslator*>());
}

QTEST_MAIN(TestRealPlatform)
#include "test_real_platform.moc"
