// The settings file through the real main window: what a file read at start
// sets, what the window writes when it closes, and that the old file
// survives every failure of the writing.

#include "platform/FileModes.h"
#include "support/PipeUnblocker.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace orvane;
using orvane::atomicfile::Step;
using orvane::test::WindowFixture;

Q_DECLARE_METATYPE(Step)

namespace {

const QString kCreateMessage = u"Can't create Orvane.ini"_s;

// A small personal list, so that a list line names a file that loads.
const QByteArray kListContent = "[Iles]\r\nFH\tMayotte (Af)\t12,83S\t45,17E\tUTC+3\r\n";

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT

    WindowFixture* f = nullptr;

    TForm1* w() const { return f->form1.get(); }

    QByteArray settingsOnDisk() const
    {
        QFile file(f->paths.ConfigPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString twinPath() const { return f->exeDirectory() + u"/Orvane.~in"_s; }

    // A list file in the program's folder.
    QString listFile(const QString& name) const
    {
        const QString path = f->exeDirectory() + u'/' + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(kListContent);
        return path;
    }

    // The window closes as the operator closes it: F4 on the active window.
    bool quit()
    {
        if (!WindowFixture::activate(*w()))
            return false;
        QTest::keyClick(w()->windowHandle(), Qt::Key_F4);
        return !w()->isVisible();
    }

private slots:
    void init() { f = new WindowFixture; }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // ---------------------------------------------------------------- reading

    // A file written where the other decimal separator is in use.
    void coordinatesReadWithEitherSeparator_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("comma file, point system")
            << "[ORVANE]\r\nQRA_LOCATOR=JN18\r\nLATTITUDE=N48,854\r\nLONGITUDE=W2,292\r\n"_ba << QChar(u'.');
        QTest::newRow("point file, comma system")
            << "[ORVANE]\r\nQRA_LOCATOR=JN18\r\nLATTITUDE=N48.854\r\nLONGITUDE=W2.292\r\n"_ba << QChar(u',');
    }

    void coordinatesReadWithEitherSeparator()
    {
        QFETCH(QByteArray, file);
        QFETCH(QChar, separator);
        f->platform.separator = separator;
        f->writeSettings(file);
        f->create();
        QCOMPARE(w()->localStation().LocalLocator(), u"JN18"_s);   // not six characters: the stored numbers count
        QCOMPARE(w()->localStation().LocalLatitude(), 48.854L);
        QCOMPARE(w()->localStation().LocalLongitude(), 2.292L);     // the letter sets no hemisphere
        QVERIFY(w()->localStation().LocalNorth() && w()->localStation().LocalEast());
        QCOMPARE(f->platform.beeps, 0);
    }

    // A complete locator gives the position, whatever the stored numbers say.
    void completeLocatorOverridesStoredCoordinates()
    {
        f->writeSettings("[ORVANE]\r\nQRA_LOCATOR=jn18du\r\nLATTITUDE=S10,5\r\nLONGITUDE=W20\r\n");
        f->create();
        QCOMPARE(w()->localStation().LocalLocator(), u"JN18DU"_s);
        QVERIFY(qAbs(w()->localStation().LocalLatitude() - (48.0L + 20.5L / 24)) < 1e-15L);
        QVERIFY(qAbs(w()->localStation().LocalLongitude() - (2.0L + 3.5L / 12)) < 1e-15L);
        QVERIFY(w()->localStation().LocalNorth() && w()->localStation().LocalEast());

        QVERIFY(f->start());
        QCOMPARE(w()->LabelEtatLocal->text(), u"Local QRA = JN18DU / N48.854 / E2.292"_s);
        QVERIFY(!f->formInit->isVisible());
    }

    // A coordinate that does not read: one beep each, the coordinate kept,
    // and the locator read so far forgotten.
    void unreadableCoordinate_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<double>("latitude");

        QTest::newRow("empty latitude after the locator")
            << "QRA_LOCATOR=JN18DU\r\nLATTITUDE=\r\nLONGITUDE=E2,292\r\n"_ba << 1 << QString() << 0.0;
        QTest::newRow("letters after a good value")
            << "QRA_LOCATOR=JN18\r\nLATTITUDE=N12,5\r\nLATTITUDE=NABC\r\n"_ba << 1 << QString() << 12.5;
        QTest::newRow("bad longitude before the locator")
            << "LONGITUDE=Exyz\r\nQRA_LOCATOR=JN18\r\nLATTITUDE=N7\r\n"_ba << 1 << u"JN18"_s << 7.0;
        QTest::newRow("both marks, both coordinates")
            << "QRA_LOCATOR=JN18\r\nLATTITUDE=N4,8.5\r\nLONGITUDE=E4.8,5\r\n"_ba << 2 << QString() << 0.0;
        // Numbers that read, but that no place has.
        QTest::newRow("latitude beyond any place")
            << "QRA_LOCATOR=JN18\r\nLATTITUDE=N1e308\r\n"_ba << 1 << QString() << 0.0;
        QTest::newRow("latitude past the pole")
            << "QRA_LOCATOR=JN18\r\nLATTITUDE=N45\r\nLATTITUDE=S90.001\r\n"_ba << 1 << QString() << 45.0;
        QTest::newRow("longitude past the date line")
            << "QRA_LOCATOR=JN18\r\nLATTITUDE=S90\r\nLONGITUDE=W-180.5\r\n"_ba << 1 << QString() << 90.0;
        QTest::newRow("locator with a control character")
            << "QRA_LOCATOR=JN1\x01" "8DU\r\nLATTITUDE=N7\r\n"_ba << 0 << QString() << 7.0;
    }

    void unreadableCoordinate()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, beeps);
        QFETCH(QString, locator);
        QFETCH(double, latitude);
        f->writeSettings(file);
        f->create();
        QCOMPARE(f->platform.beeps, beeps);
        QCOMPARE(w()->localStation().LocalLocator(), locator);
        QCOMPARE(double(w()->localStation().LocalLatitude()), latitude);
        QVERIFY(f->platform.messages.isEmpty());
    }

    // Without a locator the program starts as without a file.
    void unreadableCoordinateAsksForTheStation()
    {
        f->writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=NABC\r\n");
        f->create();
        QVERIFY(f->start());
        QCOMPARE(w()->LabelEtatLocal->text(), u"Local QRA = not initialized"_s);
        QVERIFY(f->formInit->isVisible());
    }

    // Unit and time mode arrive through their menu items; only the exact
    // values count, later lines override earlier ones.
    void unitAndTimeMode_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<bool>("utc");

        QTest::newRow("none") << "[ORVANE]\r\n"_ba << false << false;
        QTest::newRow("miles and UTC") << "UNIT=MILE\r\nUTC=Y\r\n"_ba << true << true;
        QTest::newRow("UTC=N") << "UTC=Y\r\nUTC=N\r\n"_ba << false << false;
        QTest::newRow("UTC empty") << "UTC=Y\r\nUTC=\r\n"_ba << false << false;
        QTest::newRow("UTC=y") << "UTC=Y\r\nUTC=y\r\n"_ba << false << false;
        QTest::newRow("UTC=Y with a blank") << "UTC=Y \r\n"_ba << false << false;
        QTest::newRow("unit in lower case ignored") << "UNIT=MILE\r\nUNIT=km\r\n"_ba << true << false;
        QTest::newRow("unknown unit ignored") << "UNIT=MILE\r\nUNIT=NM\r\n"_ba << true << false;
        QTest::newRow("back to km") << "UNIT=MILE\r\nUNIT=KM\r\n"_ba << false << false;
        QTest::newRow("key with blank ignored") << "UNIT =MILE\r\nutc=Y\r\n"_ba << false << false;
    }

    void unitAndTimeMode()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, miles);
        QFETCH(bool, utc);
        f->writeSettings(file);
        f->create();
        QCOMPARE(w()->MenuMile->isChecked(), miles);
        QCOMPARE(w()->MenuKm->isChecked(), !miles);
        QCOMPARE(w()->MenuTimeUTC->isChecked(), utc);
        QCOMPARE(w()->MenuTimeLocal->isChecked(), !utc);
    }

    void language_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("code");
        QTest::newRow("french") << "LANGUAGE=FRENCH\r\n"_ba << u"F"_s;
        QTest::newRow("english after french") << "LANGUAGE=FRENCH\r\nLANGUAGE=ENGLISH\r\n"_ba << u"E"_s;
        QTest::newRow("unknown value") << "LANGUAGE=FRENCH\r\nLANGUAGE=GERMAN\r\n"_ba << u"F"_s;
        QTest::newRow("lower case") << "LANGUAGE=french\r\n"_ba << u"E"_s;
    }

    void language()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, code);
        f->writeSettings(file);
        f->create();
        QCOMPARE(w()->language().LanguageCode(), code);
    }

    // Lists by their six-character keys, the last line for a list winning;
    // written back under the full keys.
    void personalListKeys()
    {
        const QString a = listFile(u"a.ovn"_s);
        const QString b = listFile(u"b list.txt"_s);
        const QString c = listFile(u"c=3.ovn"_s);
        f->writeSettings(("QRA_LOCATOR=JN18DU\r\nPERSO2=" + a + "\r\nPERSO4_PATHNAME=" + c
                          + "\r\nPERSO1_PATHNAME=" + b + "\r\nPERSO1_PATHNAME=" + c + "\r\nPERSO=" + a
                          + "\r\n")
                             .toUtf8());
        f->create();
        QCOMPARE(w()->stationLists().ListFilePath(1), c);
        QCOMPARE(w()->stationLists().ListFilePath(2), a);
        QVERIFY(w()->stationLists().ListFilePath(3).isEmpty());

        QVERIFY(w()->close());
        const QByteArray written = settingsOnDisk();
        QVERIFY(written.contains(("\r\nPERSO1_PATHNAME=" + c + "\r\nPERSO2_PATHNAME=" + a + "\r\nUNIT=KM\r\n")
                                     .toUtf8()));
        QVERIFY(!written.contains("PERSO3"));
    }

    // A file from the Windows version is Windows-1252; the program writes UTF-8.
    void windowsFileIsRewrittenAsUtf8()
    {
        f->writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nROTAVIEWPATH=/opt/Rotaview \xE9t\xE9/Rotaview\r\n");
        f->create();
        QCOMPARE(w()->pointingProgram().RotaviewPath(), u"/opt/Rotaview été/Rotaview"_s);
        QVERIFY(w()->close());
        QVERIFY(settingsOnDisk().contains("\r\nROTAVIEWPATH=/opt/Rotaview \xC3\xA9t\xC3\xA9/Rotaview\r\n"));
    }

    // Header and lines without an equals sign change nothing.
    void headerAndCommentsDoNotMatter()
    {
        const QByteArray settings = "LANGUAGE=FRENCH\r\nQRA_LOCATOR=IO91WM\r\nUNIT=MILE\r\nUTC=Y\r\n";
        f->writeSettings("[ORVANE]\r\n" + settings);
        f->create();
        QVERIFY(w()->close());
        const QByteArray withHeader = settingsOnDisk();

        f->writeSettings("\r\n; my station\r\n" + settings + "\n\n# end\r\n[OTHER]");
        f->restart();
        QCOMPARE(w()->language().LanguageCode(), u"F"_s);
        QCOMPARE(w()->localStation().LocalLocator(), u"IO91WM"_s);
        QVERIFY(w()->close());
        QCOMPARE(settingsOnDisk(), withHeader);
    }

    // A settings file that exists but cannot be read: the operator is told
    // and the program starts with the defaults, at once whatever stands at
    // the file's place. At the close the file is kept as it was, since it may
    // still hold the operator's settings, and nothing else is left behind.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("pipe") << u"pipe"_s;
        QTest::newRow("link to an endless device") << u"zero"_s;
        QTest::newRow("just over 1 MiB") << u"large"_s;
        QTest::newRow("2 GB") << u"huge"_s;
    }
    void unreadableFile()
    {
        QFETCH(QString, kind);
        const QString path = f->exeDirectory() + u"/Orvane.ini"_s;
        const QByteArray encoded = QFile::encodeName(path);
        constexpr qint64 kJustOver = 1024 * 1024 + 1;
        constexpr qint64 kHuge = 2'000'000'000;
        if (kind == u"folder")
            QVERIFY(QDir(f->exeDirectory()).mkdir(u"Orvane.ini"_s));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        else if (kind == u"zero")
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        else {
            // A settings file that reads, padded with comment lines.
            QByteArray content = "[ORVANE]\r\nUNIT=MILE\r\n";
            content += QByteArray(kJustOver - content.size() - 2, ';') + "\r\n";
            f->writeSettings(content);
            if (kind == u"huge")
                QVERIFY(QFile::resize(path, kHuge));   // sparse: no disk used
        }
        QFile written(path);
        const QByteArray before =
            kind == u"large" && written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        {
            const test::PipeUnblocker unblocker(path);
            f->create();
        }
        QVERIFY(w()->ConfigExists());
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text, u"Can't read Orvane.ini"_s);
        QCOMPARE(f->platform.messages[0].icon, MessageIcon::Error);
        QVERIFY(w()->localStation().LocalLocator().isEmpty());
        QVERIFY(w()->MenuKm->isChecked());

        QVERIFY(w()->close());
        QCOMPARE(f->platform.messages.size(), 1);
        const QFileInfo kept(path);
        QCOMPARE(kept.isDir(), kind == u"folder");
        QCOMPARE(kept.isSymLink(), kind == u"zero");
        if (kind == u"large")
            QCOMPARE(settingsOnDisk(), before);
        if (kind == u"huge")
            QCOMPARE(kept.size(), kHuge);
        QVERIFY(!QFileInfo::exists(twinPath()));
    }

    // ---------------------------------------------------------------- writing

    // French, JN18DU, one list, kilometres, where the separator is a comma.
    void sevenLineFile()
    {
        f->platform.separator = u',';
        const QString list = listFile(u"iles.ovn"_s);
        f->writeSettings(("[ORVANE]\r\nLANGUAGE=FRENCH\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=N1.5\r\nLONGITUDE=E1.5\r\n"
                          "PERSO1_PATHNAME=" + list + "\r\nUNIT=KM\r\n").toUtf8());
        f->create();
        QVERIFY(f->start());
        QVERIFY(quit());
        QCOMPARE(settingsOnDisk(), ("[ORVANE]\r\nLANGUAGE=FRENCH\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=N48,854\r\n"
                                    "LONGITUDE=E2,292\r\nPERSO1_PATHNAME=" + list + "\r\nUNIT=KM\r\n").toUtf8());
    }

    // No file at start: the defaults are written, six lines.
    void sixLineFileFromNothing()
    {
        f->create();
        QVERIFY(!w()->ConfigExists());
        QVERIFY(w()->close());
        QCOMPARE(settingsOnDisk(), "[ORVANE]\r\nLANGUAGE=ENGLISH\r\nQRA_LOCATOR=\r\nLATTITUDE=N0.000\r\n"
                                   "LONGITUDE=E0.000\r\nUNIT=KM\r\n"_ba);
        QVERIFY(f->platform.messages.isEmpty());
    }

    // An installed program's first save creates its folder in the user's
    // configuration folder; the next start reads the file from there.
    void installedProgramCreatesItsFolder()
    {
        QTemporaryDir config;
        const QString folder = config.filePath(u"Orvane"_s);
        f->create(ProgramPaths::forInstalledProgram(f->exeDirectory(), folder, QDir::homePath()));
        // The list-file dialog starts in the home folder (cancelled here).
        w()->MenuListe1->trigger();
        QCOMPARE(f->platform.dialogDirectories, QStringList{QDir::homePath()});
        w()->MenuMile->trigger();
        QVERIFY(w()->close());
        QVERIFY(f->platform.messages.isEmpty());
        QFile file(folder + u"/Orvane.ini"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("UNIT=MILE\r\n"));
        QVERIFY(!QFileInfo::exists(f->exeDirectory() + u"/Orvane.ini"_s));

        f->destroyWindows();
        f->create(ProgramPaths::forInstalledProgram(f->exeDirectory(), folder, QDir::homePath()));
        QVERIFY(w()->ConfigExists());
        QVERIFY(w()->MenuMile->isChecked());
    }

    // Under umask 000 the folders that first save makes, the configuration
    // folder itself included, are still open to their user alone: another
    // user could otherwise put a file of theirs in the place of the settings.
    void installedProgramsFoldersAreTheUsersAlone()
    {
        QTemporaryDir root;
        const QString config = root.filePath(u"config"_s);
        const QString folder = config + u"/Orvane"_s;
        f->create(ProgramPaths::forInstalledProgram(f->exeDirectory(), folder, QDir::homePath()));
        const mode_t saved = ::umask(0);
        const bool closed = w()->close();
        ::umask(saved);
        QVERIFY(closed);
        QVERIFY(f->platform.messages.isEmpty());
        using Mode = std::optional<filemodes::FileMode>;
        QCOMPARE(filemodes::get(config), Mode(0700));
        QCOMPARE(filemodes::get(folder), Mode(0700));
        QVERIFY(QFileInfo::exists(folder + u"/Orvane.ini"_s));
    }

    // Set in the local station window a southern station is a magnitude with
    // "S"; restored from its locator it is a signed value under "N".
    void southernStation()
    {
        f->create();
        w()->localStation().apply({.locator = u"QF56OD"_s});
        w()->localStation().apply({.latitude = 33.854L});
        w()->localStation().apply({.north = false});
        w()->localStation().apply({.longitude = 151.208L});
        w()->localStation().apply({.east = true});
        QVERIFY(w()->close());
        QVERIFY(settingsOnDisk().contains("\r\nLATTITUDE=S33.854\r\nLONGITUDE=E151.208\r\n"));

        f->restart();
        QVERIFY(w()->localStation().LocalLatitude() < 0);
        // QF56OD's sub-square centre worked out by hand: 50 + 6 + 3/24 + 1/48
        // degrees from the south pole, that is 33 + 41/48 degrees south.
        QVERIFY(qAbs(w()->localStation().LocalLatitude() + (33.0L + 41.0L / 48.0L)) < 1e-12L);
        QVERIFY(w()->localStation().LocalNorth());
        QVERIFY(f->start());
        QCOMPARE(w()->LabelEtatLocal->text(), u"Local QRA = QF56OD / N-33.854 / E151.208"_s);
        QVERIFY(quit());
        QVERIFY(settingsOnDisk().contains("\r\nLATTITUDE=N-33.854\r\nLONGITUDE=E151.208\r\n"));
    }

    // The file is left read-only, and the next run reads it and replaces it,
    // a twin left by a run that died cleared away on the way.
    void readOnlyFileReplacedBySecondRun()
    {
        f->writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nUNIT=MILE\r\n");
        f->create();
        QVERIFY(w()->close());
        QVERIFY(filemodes::isReadOnly(f->paths.ConfigPath));
        QVERIFY(!QFileInfo::exists(twinPath()));

        QFile stale(twinPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("UNIT=");
        stale.close();
        QVERIFY(filemodes::makeReadOnly(twinPath()));

        f->restart();
        QVERIFY(w()->ConfigExists());
        QVERIFY(w()->MenuMile->isChecked());
        w()->MenuKm->trigger();
        QVERIFY(w()->close());
        QVERIFY(f->platform.messages.isEmpty());
        QVERIFY(settingsOnDisk().endsWith("\r\nUNIT=KM\r\n"));
        QVERIFY(filemodes::isReadOnly(f->paths.ConfigPath));
        QVERIFY(!QFileInfo::exists(twinPath()));
    }

    // Whatever step of the writing fails, the file holds the whole old
    // settings or the whole new ones, and the operator hears of the former.
    void writingFailures_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("twin not created") << Step::CreateTemp << false;
        QTest::newRow("twin not written") << Step::WriteTemp << false;
        QTest::newRow("twin not flushed") << Step::SyncTemp << false;
        QTest::newRow("twin not closed") << Step::CloseTemp << false;
        QTest::newRow("not renamed") << Step::Rename << false;
        QTest::newRow("not made read-only") << Step::MakeReadOnly << true;
        QTest::newRow("folder not flushed") << Step::SyncFolder << true;
    }

    void writingFailures()
    {
        QFETCH(Step, step);
        QFETCH(bool, replaced);
        const QByteArray old = "[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nUNIT=MILE\r\n";
        f->writeSettings(old);
        f->create();
        w()->MenuKm->trigger();
        f->platform.failingReplaceStep = step;
        QVERIFY(w()->close());   // the window closes all the same

        if (replaced) {
            QVERIFY(f->platform.messages.isEmpty());
            QVERIFY(settingsOnDisk().endsWith("\r\nUNIT=KM\r\n"));
            return;
        }
        QCOMPARE(settingsOnDisk(), old);
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text, kCreateMessage);
        QCOMPARE(f->platform.messages[0].icon, MessageIcon::Error);
        QCOMPARE(f->platform.messages[0].buttons, MessageButtons::Ok);
    }

    // Nothing is written while the close is refused.
    void refusedCloseWritesNothing()
    {
        const QByteArray old = "[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nUNIT=MILE\r\n";
        f->writeSettings(old);
        f->create();
        w()->MenuKm->trigger();
        w()->DataOpen();
        QVERIFY(!w()->close());
        QCOMPARE(settingsOnDisk(), old);
        QVERIFY(!QFileInfo::exists(twinPath()));
    }

    // ------------------------------------------------------------ round trip

    // Start with a file, change what the operator can change, quit, and find
    // every change and every untouched setting in the file; a path in any
    // script survives the trip.
    void roundTripThroughTheWindow()
    {
        const QString list1 = listFile(u"Île de Ré.ovn"_s);
        const QString list2 = listFile(u"Мои списки.txt"_s);
        const QString rotaview = u"/opt/ローテビュー/Rotaview"_s;
        f->writeSettings(("[ORVANE]\r\nLANGUAGE=ENGLISH\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=N48.854\r\n"
                          "LONGITUDE=E2.292\r\nROTAVIEWPATH=" + rotaview + "\r\nPERSO1_PATHNAME=" + list1
                          + "\r\nUNIT=KM\r\n").toUtf8());
        f->create();
        QCOMPARE(w()->pointingProgram().RotaviewPath(), rotaview);
        QVERIFY(f->start());

        w()->MenuMile->trigger();
        w()->MenuTimeUTC->trigger();
        w()->MenuFrancais->trigger();
        // The list as a load from the "My Lists" menu leaves it.
        w()->stationLists().setListFilePath(2, list2);
        QVERIFY(quit());

        QVERIFY(f->platform.messages.isEmpty());
        QCOMPARE(settingsOnDisk(), ("[ORVANE]\r\nLANGUAGE=FRENCH\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=N48.854\r\n"
                                    "LONGITUDE=E2.292\r\nROTAVIEWPATH=" + rotaview + "\r\nPERSO1_PATHNAME=" + list1
                                    + "\r\nPERSO2_PATHNAME=" + list2 + "\r\nUNIT=MILE\r\nUTC=Y\r\n").toUtf8());
        QVERIFY(filemodes::isReadOnly(f->paths.ConfigPath));

        // And the next run starts where this one ended.
        f->restart();
        QVERIFY(w()->MenuMile->isChecked());
        QVERIFY(w()->MenuTimeUTC->isChecked());
        QCOMPARE(w()->language().LanguageCode(), u"F"_s);
        QCOMPARE(w()->pointingProgram().RotaviewPath(), rotaview);
        QCOMPARE(w()->stationLists().ListFilePath(1), list1);
        QCOMPARE(w()->stationLists().ListFilePath(2), list2);
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
