// Where the program keeps its settings: beside itself, or in the user's
// configuration folder when it is installed.

#include "app/ProgramPaths.h"
#include "platform/FileModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using orvane::ProgramPaths;

// Checks ProgramPaths' three factories and the writable-folder test. The table cases pin down
// which folder forProgram picks from what lies on disk.
class TestProgramPaths : public QObject {
    Q_OBJECT
private slots:
    void besideTheProgram()
    {
        QTemporaryDir exe;
        // A trailing slash is passed here, yet ExeDirectory and the file paths come back with a
        // single separator. The later call without the slash must find the same file.
        const ProgramPaths paths = ProgramPaths::forDirectory(exe.path() + "/");
        QCOMPARE(paths.ExeDirectory, exe.path());
        QCOMPARE(paths.ConfigPath, exe.path() + "/Orvane.ini");
        QCOMPARE(paths.ConfigTempPath, exe.path() + "/Orvane.~in");
        QCOMPARE(paths.ListDialogDirectory, exe.path());
        QVERIFY(!paths.ConfigExists);

        // The paths object was made before this file existed and keeps ConfigExists false. A fresh
        // call is needed to see the flag turn true for an empty file.
        QFile settings(paths.ConfigPath);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.close();
        QVERIFY(ProgramPaths::forDirectory(exe.path()).ConfigExists);
    }

    void installedProgram()
    {
        QTemporaryDir config;
        QTemporaryDir exe;
        // A settings file beside the executable, which the installed case must not report as
        // existing.
        QFile besideProgram(exe.path() + "/Orvane.ini");
        QVERIFY(besideProgram.open(QIODevice::WriteOnly));
        besideProgram.close();

        const QString userFolder = config.path() + "/Orvane";
        // The home folder is never created. It is just a string that comes back as
        // ListDialogDirectory.
        const ProgramPaths paths =
            ProgramPaths::forInstalledProgram(exe.path(), userFolder + "/", "/home/op");
        QCOMPARE(paths.ExeDirectory, exe.path());
        QCOMPARE(paths.ConfigPath, userFolder + "/Orvane.ini");
        QCOMPARE(paths.ConfigTempPath, userFolder + "/Orvane.~in");
        QCOMPARE(paths.ListDialogDirectory, QStringLiteral("/home/op"));
        // A file beside an installed program is not the user's.
        QVERIFY(!paths.ConfigExists);
    }

    // Decided by where the program lies: an installed program has its help
    // pages in <bin>/../share/orvane. Every folder here can be written.
    void chosenByWhereTheProgramLies_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("settingsBeside");
        QTest::addColumn<QString>("settingsFolder");   // "bin" or "config"
        QTest::addColumn<QString>("dialogFolder");     // "bin" or "home"
        QTest::newRow("build or unpacked folder") << false << false << "bin" << "bin";
        QTest::newRow("unpacked folder with settings") << false << true << "bin" << "bin";
        QTest::newRow("installed") << true << false << "config" << "home";
        QTest::newRow("installed with settings beside (portable)") << true << true << "bin" << "home";
    }
    void chosenByWhereTheProgramLies()
    {
        QFETCH(bool, installed);
        QFETCH(bool, settingsBeside);
        QFETCH(QString, settingsFolder);
        QFETCH(QString, dialogFolder);
        QTemporaryDir root;
        const QString bin = root.path() + "/bin";
        QVERIFY(QDir().mkpath(bin));
        // An installed layout is marked by a help page under <bin>/../share/orvane. Without it,
        // bin counts as a build or unpacked folder.
        if (installed) {
            QVERIFY(QDir().mkpath(root.path() + "/share/orvane"));
            QFile page(root.path() + "/share/orvane/Orvane_FR.htm");
            // Opening for writing creates the empty file at once, before forProgram looks at the
            // folders.
            QVERIFY(page.open(QIODevice::WriteOnly));
        }
        if (settingsBeside) {
            QFile settings(bin + "/Orvane.ini");
            QVERIFY(settings.open(QIODevice::WriteOnly));
        }
        // The config folder is never created. For the "installed" row the expected settings path
        // is still <root>/config/Orvane/Orvane.ini.
        const QString config = root.path() + "/config/Orvane";
        const QString home = root.path() + "/home";
        const ProgramPaths paths = ProgramPaths::forProgram(bin, config, home);
        QCOMPARE(paths.ExeDirectory, bin);
        QCOMPARE(paths.ConfigPath, (settingsFolder == "bin" ? bin : config) + "/Orvane.ini");
        QCOMPARE(paths.ConfigExists, settingsBeside);
        // Home serves the dialog whenever the program is installed, even in the portable row where
        // the settings stay in bin.
        QCOMPARE(paths.ListDialogDirectory, dialogFolder == "bin" ? bin : home);
    }

    void writableFolder()
    {
        QTemporaryDir folder;
        QVERIFY(orvane::filemodes::isWritableFolder(folder.path()));
        // A path that does not exist counts as not writable.
        QVERIFY(!orvane::filemodes::isWritableFolder(folder.path() + "/missing"));
    }
};

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "test_program_paths.moc"
