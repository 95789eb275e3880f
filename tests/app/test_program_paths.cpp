// Where the program keeps its settings: beside itself, or in the user's
// configuration folder when it is installed where it cannot write.

#include "app/ProgramPaths.h"
#include "platform/FileModes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using orvane::ProgramPaths;

class TestProgramPaths : public QObject {
    Q_OBJECT
private slots:
    void besideTheProgram()
    {
        QTemporaryDir exe;
        const ProgramPaths paths = ProgramPaths::forDirectory(exe.path() + "/");
        QCOMPARE(paths.ExeDirectory, exe.path());
        QCOMPARE(paths.ConfigPath, exe.path() + "/Orvane.ini");
        QCOMPARE(paths.ConfigTempPath, exe.path() + "/Orvane.~in");
        QCOMPARE(paths.ListDialogDirectory, exe.path());
        QVERIFY(!paths.ConfigExists);

        QFile settings(paths.ConfigPath);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.close();
        QVERIFY(ProgramPaths::forDirectory(exe.path()).ConfigExists);
    }

    void installedProgram()
    {
        QTemporaryDir config;
        QTemporaryDir exe;
        QFile besideProgram(exe.path() + "/Orvane.ini");
        QVERIFY(besideProgram.open(QIODevice::WriteOnly));
        besideProgram.close();

        const QString userFolder = config.path() + "/Orvane";
        const ProgramPaths paths =
            ProgramPaths::forInstalledProgram(exe.path(), userFolder + "/", "/home/op");
        QCOMPARE(paths.ExeDirectory, exe.path());
        QCOMPARE(paths.ConfigPath, userFolder + "/Orvane.ini");
        QCOMPARE(paths.ConfigTempPath, userFolder + "/Orvane.~in");
        QCOMPARE(paths.ListDialogDirectory, QStringLiteral("/home/op"));
        // A file beside an installed program is not the user's.
        QVERIFY(!paths.ConfigExists);
    }

    void writableFolder()
    {
        QTemporaryDir folder;
        QVERIFY(orvane::filemodes::isWritableFolder(folder.path()));
        QVERIFY(!orvane::filemodes::isWritableFolder(folder.path() + "/missing"));
    }
};

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "test_program_paths.moc"
