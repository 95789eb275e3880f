// The test open of a list file: it answers with the system's error number
// and never creates, truncates or changes the file. Reading a file whole
// without ever waiting on a pipe or a device.

#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace orvane;

class TestFileAccess : public QObject {
    Q_OBJECT
private slots:
    void leavesAnExistingFileAsItWas()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.ovn"_s);
        const QByteArray content("[Mine]\r\nF\tFrance\t46N\t2E\tUTC+1\r\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            // An old time, so that any write by the test open would show.
            QVERIFY(file.setFileTime(QDateTime(QDate(2020, 5, 1), QTime(10, 0)), QFileDevice::FileModificationTime));
        }
        const QDateTime modified = QFileInfo(path).lastModified();

        QCOMPARE(fileaccess::testOpenForWriting(path), 0);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }

    void answersWithTheErrorNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("missing file") << u"gone.ovn"_s << ENOENT;
        QTest::newRow("missing folder") << u"gone/list.ovn"_s << ENOENT;
        QTest::newRow("folder") << u"sub"_s << EISDIR;
        QTest::newRow("empty path") << QString() << ENOENT;
        QTest::newRow("pipe") << u"pipe"_s << EINVAL;
    }
    void refusesADevice()
    {
        QCOMPARE(fileaccess::testOpenForWriting(u"/dev/null"_s), EINVAL);
    }

    void answersWithTheErrorNumber()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(u"sub"_s));
        // A pipe nobody writes to: reading it would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(u"pipe"_s)).constData(), 0600), 0);
        const QString path = name.isEmpty() ? QString() : folder.filePath(name);
        QCOMPARE(fileaccess::testOpenForWriting(path), error);
        // Nothing was created by the attempt.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{u"pipe"_s, u"sub"_s}));
    }

    // Reading whole: only a regular file, judged by the opened handle, and
    // never more than asked for; nothing here may wait on a writer.
    void readsOnlyRegularFilesWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray content = "[ORVANE]\r\nUNIT=MILE\r\n";
        QTest::newRow("regular file") << u"file"_s << qsizetype(1024) << 0 << content;
        QTest::newRow("exactly the limit") << u"file"_s << content.size() << 0 << content;
        QTest::newRow("one byte over the limit") << u"file"_s << content.size() - 1 << EFBIG << QByteArray();
        QTest::newRow("empty file") << u"empty"_s << qsizetype(0) << 0 << QByteArray();
        QTest::newRow("pipe without a writer") << u"pipe"_s << qsizetype(1024) << EINVAL << QByteArray();
        QTest::newRow("link to an endless device") << u"zero"_s << qsizetype(1024) << EINVAL << QByteArray();
        QTest::newRow("folder") << u"sub"_s << qsizetype(1024) << EINVAL << QByteArray();
        QTest::newRow("missing file") << u"gone"_s << qsizetype(1024) << ENOENT << QByteArray();
    }
    void readsOnlyRegularFilesWhole()
    {
        QFETCH(QString, name);
        QFETCH(qsizetype, limit);
        QFETCH(int, error);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(u"sub"_s));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(u"pipe"_s)).constData(), 0600), 0);
        QVERIFY(QFile::link(u"/dev/zero"_s, folder.filePath(u"zero"_s)));
        QFile file(folder.filePath(u"file"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[ORVANE]\r\nUNIT=MILE\r\n");
        file.close();
        QFile empty(folder.filePath(u"empty"_s));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        const fileaccess::ReadResult read = fileaccess::readRegularFile(folder.filePath(name), limit);
        QCOMPARE(read.error, error);
        QCOMPARE(read.bytes, bytes);
    }
};

QTEST_MAIN(TestFileAccess)
#include "test_file_access.moc"
