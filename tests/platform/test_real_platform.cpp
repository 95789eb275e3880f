// The real OS services that can run unattended: starting an executable
// through the shell service, refusing what cannot be opened, and the
// regional texts.

#include "platform/RealPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvane;

class TestRealPlatform : public QObject {
    Q_OBJECT
private slots:
    void startsExecutableDirectly();
    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void separatorCanBePinned();
    void longTimeHasNoZone();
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

QTEST_GUILESS_MAIN(TestRealPlatform)
#include "test_real_platform.moc"
