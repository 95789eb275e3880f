// The program's own folders: made open to their owner alone whatever the
// umask, so that no other user can replace the settings inside.

#include "platform/FileModes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
namespace filemodes = orvane::filemodes;

using FileMode = filemodes::FileMode;
Q_DECLARE_METATYPE(mode_t)

class TestFileModes : public QObject {
    Q_OBJECT
private slots:
    // <tmp>/config/Orvane as for a first save with $XDG_CONFIG_HOME unmade.
    void missingFoldersAreTheOwnersAlone_data()
    {
        QTest::addColumn<mode_t>("umask");
        QTest::newRow("umask 000") << mode_t(0);
        QTest::newRow("umask 002") << mode_t(002);
        QTest::newRow("umask 022") << mode_t(022);
        QTest::newRow("umask 077") << mode_t(077);
        // Takes the owner's own writing too: the folder would be useless.
        QTest::newRow("umask 277") << mode_t(0277);
    }
    void missingFoldersAreTheOwnersAlone()
    {
        QFETCH(mode_t, umask);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString config = root.filePath(u"config"_s);
        const QString own = config + u"/Orvane"_s;

        const mode_t saved = ::umask(umask);
        const bool made = filemodes::makePrivateFolders(own);
        ::umask(saved);

        QVERIFY(made);
        QCOMPARE(filemodes::get(config), std::optional<FileMode>(0700));
        QCOMPARE(filemodes::get(own), std::optional<FileMode>(0700));
    }

    // A folder the operator made stays as it is; so does the path's top.
    void existingFoldersKeepTheirMode()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString config = root.filePath(u"config"_s);
        QVERIFY(QDir().mkdir(config));
        QVERIFY(filemodes::set(config, 0755));
        const FileMode rootMode = *filemodes::get(root.path());

        const mode_t saved = ::umask(0);
        const bool made = filemodes::makePrivateFolders(config + u"/Orvane/"_s);
        ::umask(saved);

        QVERIFY(made);
        QCOMPARE(filemodes::get(config), std::optional<FileMode>(0755));
        QCOMPARE(filemodes::get(config + u"/Orvane"_s), std::optional<FileMode>(0700));
        QCOMPARE(filemodes::get(root.path()), std::optional<FileMode>(rootMode));
        QVERIFY(filemodes::makePrivateFolders(config));   // all there already
    }

    // A file where a folder should be is no folder to save into.
    void fileInTheWay()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QFile file(root.filePath(u"config"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!filemodes::makePrivateFolders(root.filePath(u"config/Orvane"_s)));
        QVERIFY(!filemodes::makePrivateFolders(root.filePath(u"config"_s)));
    }
};

QTEST_GUILESS_MAIN(TestFileModes)
#include "test_file_modes.moc"
