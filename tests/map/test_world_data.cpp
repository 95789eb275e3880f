// The world data file: the shipped file reads and tells land from sea,
// including the rings that cross the date line or circle the south pole; a
// damaged file is refused whole.

#include "map/WorldData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvane;

class TestWorldData : public QObject {
    Q_OBJECT

    QByteArray shipped() const
    {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/world.orvmap"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The bytes as a data file in `folder`; its path.
    static QString written(const QTemporaryDir& folder, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("world.orvmap"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

private slots:
    void landOrSea_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("land");
        QTest::newRow("Paris") << 48.85 << 2.35 << true;
        QTest::newRow("Chukotka, across the date line") << 66.0 << 175.0 << true;
        QTest::newRow("Chukotka, west of the date line") << 66.0 << -175.0 << true;
        QTest::newRow("Fiji") << -17.8 << 178.0 << true;
        QTest::newRow("south pole") << -90.0 << 0.0 << true;
        QTest::newRow("Antarctica by the date line") << -80.0 << 180.0 << true;
        QTest::newRow("north pole") << 90.0 << 0.0 << false;
        QTest::newRow("Pacific at the date line") << 0.0 << 180.0 << false;
        QTest::newRow("Caspian Sea") << 42.0 << 51.0 << false;
        QTest::newRow("Mediterranean") << 35.0 << 18.0 << false;
        QTest::newRow("Gulf of Guinea") << 0.0 << 0.0 << false;
    }

    void landOrSea()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, land);
        const auto world = map::ReadWorldData(QCoreApplication::applicationDirPath() + QStringLiteral("/world.orvmap"));
        QVERIFY(world);
        QVERIFY(!world->borders.empty());
        QCOMPARE(map::InsideRings(world->land, {latitude, longitude}), land);
    }

    void aDamagedFileIsRefused_data()
    {
        QTest::addColumn<int>("cut");       // bytes kept of the shipped file; -1 all
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("empty") << 0 << QByteArray();
        QTest::newRow("header only") << 8 << QByteArray();
        QTest::newRow("cut in the land") << 1000 << QByteArray();
        QTest::newRow("cut in the last point") << -5 << QByteArray();
        QTest::newRow("bytes after the end") << -1 << QByteArray("x");
        // One ring of four thousand million points: refused before any of
        // them is reserved.
        QTest::newRow("a count beyond the file") << 8 << QByteArray("\x01\x00\x00\x00\xff\xff\xff\xff", 8);
    }

    void aDamagedFileIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(QByteArray, tail);
        QByteArray bytes = shipped();
        QVERIFY(bytes.size() > 1000);
        if (cut >= 0)
            bytes.truncate(cut);
        else if (cut < -1)
            bytes.chop(-cut);
        bytes += tail;
        QTemporaryDir folder;
        QVERIFY(!map::ReadWorldData(written(folder, bytes)));
    }

    void aWrongHeaderIsRefused()
    {
        QByteArray bytes = shipped();
        bytes[6] = '2';   // another version of the format
        QTemporaryDir folder;
        QVERIFY(!map::ReadWorldData(written(folder, bytes)));
        QVERIFY(!map::ReadWorldData(folder.filePath(QStringLiteral("none.orvmap"))));
    }
};

QTEST_GUILESS_MAIN(TestWorldData)
#include "test_world_data.moc"
