// The world data file: the shipped file reads and tells land from sea at
// each level of detail, including the rings that cross the date line or
// circle the south pole, and the finest level holds the small islands DX
// stations work from; a damaged or oversized file is refused whole.

#include "map/WorldData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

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
        QTest::addColumn<bool>("coarseToo");   // also on the coarsest level
        QTest::newRow("Paris") << 48.85 << 2.35 << true << true;
        QTest::newRow("Chukotka, across the date line") << 66.0 << 175.0 << true << true;
        QTest::newRow("Chukotka, west of the date line") << 66.0 << -175.0 << true << true;
        QTest::newRow("Fiji") << -17.8 << 178.0 << true << true;
        QTest::newRow("south pole") << -90.0 << 0.0 << true << true;
        QTest::newRow("Antarctica by the date line") << -80.0 << 180.0 << true << true;
        QTest::newRow("north pole") << 90.0 << 0.0 << false << true;
        QTest::newRow("Pacific at the date line") << 0.0 << 180.0 << false << true;
        QTest::newRow("Caspian Sea") << 42.0 << 51.0 << false << true;
        QTest::newRow("Mediterranean") << 35.0 << 18.0 << false << true;
        QTest::newRow("Gulf of Guinea") << 0.0 << 0.0 << false << true;
        // Islands (their highest ground or main town), on the finer level.
        QTest::newRow("Azores, São Miguel") << 37.78 << -25.50 << true << false;
        QTest::newRow("Canaries, Tenerife") << 28.27 << -16.64 << true << false;
        QTest::newRow("Madeira") << 32.75 << -16.97 << true << false;
        QTest::newRow("Cape Verde, Santiago") << 15.07 << -23.62 << true << false;
        QTest::newRow("Malta") << 35.88 << 14.44 << true << false;
        QTest::newRow("Faroe, Streymoy") << 62.10 << -7.00 << true << false;
        QTest::newRow("Jan Mayen") << 71.00 << -8.40 << true << false;
        QTest::newRow("Réunion") << -21.12 << 55.53 << true << false;
        QTest::newRow("Mauritius") << -20.28 << 57.57 << true << false;
        QTest::newRow("Galápagos, Isabela") << -0.83 << -91.13 << true << false;
        QTest::newRow("Easter Island") << -27.12 << -109.35 << true << false;
        QTest::newRow("Samoa, Upolu") << -13.90 << -171.75 << true << false;
        QTest::newRow("Tonga, Tongatapu") << -21.17 << -175.20 << true << false;
        QTest::newRow("Guam") << 13.45 << 144.78 << true << false;
        QTest::newRow("Heard Island") << -53.10 << 73.50 << true << false;
        QTest::newRow("South Georgia") << -54.30 << -36.70 << true << false;
        QTest::newRow("St Helena") << -15.96 << -5.71 << true << false;
        QTest::newRow("Ascension") << -7.94 << -14.36 << true << false;
        QTest::newRow("Adak") << 51.85 << -176.65 << true << false;
    }

    void landOrSea()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, land);
        QFETCH(bool, coarseToo);
        const auto world = map::ReadWorldData(QCoreApplication::applicationDirPath() + QStringLiteral("/world.orvmap"));
        QVERIFY(world);
        QVERIFY(world->levels.size() >= 2);
        for (const map::WorldLevel& level : world->levels)
            QVERIFY(!level.borders.empty());
        QCOMPARE(map::InsideRings(world->finest().land, {latitude, longitude}), land);
        if (coarseToo)
            QCOMPARE(map::InsideRings(world->coarsest().land, {latitude, longitude}), land);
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
        QTest::newRow("a count beyond the file")
            << 8 << QByteArray("\x01\x00\x00\x00\x01\x00\x00\x00\xff\xff\xff\xff", 12);
        QTest::newRow("no level") << 8 << QByteArray("\x00\x00\x00\x00", 4);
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

    // A file in the right form but far larger than any real world data
    // (millions of points) is refused by its size, before it is read, and
    // says so.
    void anOversizedFileIsRefused()
    {
        const quint32 points = map::kMostWorldDataBytes / 8 + 1;
        QByteArray bytes("ORVMAP2\n");
        auto put = [&bytes](quint32 value) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.append(char((value >> shift) & 0xff));
        };
        put(1);        // one level
        put(1);        // one land ring
        put(points);
        bytes.append(QByteArray(qsizetype(points) * 8, '\0'));
        put(0);        // no borders
        QTemporaryDir folder;
        QString problem;
        QVERIFY(!map::ReadWorldData(written(folder, bytes), &problem));
        QVERIFY2(problem.contains(u"larger than 8 MiB"), qPrintable(problem));
    }

    // A pipe where the file should be is refused without waiting on it.
    void aPipeIsRefused()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("world.orvmap"));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(!map::ReadWorldData(path));
    }

    void aWrongHeaderIsRefused()
    {
        QByteArray bytes = shipped();
        bytes[6] = '1';   // another version of the format
        QTemporaryDir folder;
        QVERIFY(!map::ReadWorldData(written(folder, bytes)));
        QVERIFY(!map::ReadWorldData(folder.filePath(QStringLiteral("none.orvmap"))));
    }
};

QTEST_GUILESS_MAIN(TestWorldData)
#include "test_world_data.moc"
