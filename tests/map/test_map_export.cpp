// The map as files: the --map-image command of the built program, run as an
// operator runs it without a display, and the map window's export through
// its file dialog. Files must be valid in their format, and an exported
// picture must show land and sea where they are.

#include "app/MapLink.h"
#include "map/TFormMap.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace orvane;

namespace {

const QString kProgram = QStringLiteral(ORVANE_BIN_DIR "/Orvane");
// The map's sea and land colours, as designed.
const QColor kSea(0xc9, 0xde, 0xf0);
const QColor kLand(0xec, 0xe4, 0xcc);

struct Run {
    int status = -1;
    QByteArray errors;
};

Run RunProgram(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(kProgram, arguments);
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, program.readAllStandardError()};
}

// Where the azimuthal-equidistant map of a square picture shows a point:
// the textbook formulas on a sphere, the whole Earth in the inscribed disc.
QPointF PixelOf(double centreLat, double centreLon, double lat, double lon, int side)
{
    const double rad = M_PI / 180.0;
    const double p1 = centreLat * rad;
    const double p2 = lat * rad;
    const double dl = (lon - centreLon) * rad;
    const double arc = std::acos(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl));
    const double azimuth = std::atan2(std::sin(dl) * std::cos(p2),
                                      std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    const double radius = arc / M_PI * side / 2.0;
    return QPointF(side / 2.0 + radius * std::sin(azimuth), side / 2.0 - radius * std::cos(azimuth));
}

// Whether most pixels of the small square around `at` have the colour.
bool MostlyOfColour(const QImage& image, QPointF at, const QColor& colour)
{
    int same = 0;
    int all = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            ++all;
            same += image.pixelColor(at.toPoint() + QPoint(dx, dy)) == colour ? 1 : 0;
        }
    }
    return same * 2 > all;
}

void VerifyFormat(const QString& path, const QString& kind, int side)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    if (kind == u"png") {
        const QImage image = QImage::fromData(bytes, "PNG");
        QCOMPARE(image.size(), QSize(side, side));
    } else if (kind == u"svg") {
        QSvgRenderer svg(bytes);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, side, side));
    } else {
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    }
}

}  // namespace

class MapExport : public test::WindowTestCase {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void theCommandWritesEachFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("side");
        QTest::newRow("PNG, default size") << "wall.png" << QStringList{} << "png" << 1000;
        QTest::newRow("PNG, given size, capital extension") << "wall.PNG" << QStringList{"--size", "320"} << "png" << 320;
        QTest::newRow("SVG") << "wall.svg" << QStringList{"--size", "500"} << "svg" << 500;
        QTest::newRow("PDF") << "wall.pdf" << QStringList{} << "pdf" << 0;
    }

    void theCommandWritesEachFormat()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QString, kind);
        QFETCH(int, side);
        const QString path = folder.filePath(name);
        const Run run = RunProgram(QStringList{"--map-image", path, "--locator", "jn18du"} + options);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.isEmpty() || !run.errors.contains("Orvane:"), run.errors.constData());
        VerifyFormat(path, kind, side);
    }

    void theCommandRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("no file") << QStringList{"--map-image"} << QByteArray("option '--map-image' needs a value FILE");
        QTest::newRow("unknown format") << QStringList{"--map-image", "x.jpg", "--locator", "JN18DU"}
                                        << QByteArray("must end in .png, .svg or .pdf");
        QTest::newRow("short locator") << QStringList{"--map-image", "x.png", "--locator", "JN18"}
                                       << QByteArray("\"JN18\" is not a six-character locator");
        QTest::newRow("letters out of range") << QStringList{"--map-image", "x.png", "--locator", "ZZ99ZZ"}
                                              << QByteArray("is not a six-character locator");
        QTest::newRow("size not a number") << QStringList{"--map-image", "x.png", "--locator", "JN18DU", "--size", "big"}
                                           << QByteArray("--size must be a whole number");
        QTest::newRow("size too small") << QStringList{"--map-image", "x.png", "--locator", "JN18DU", "--size", "10"}
                                        << QByteArray("--size must be a whole number");
        QTest::newRow("stray argument") << QStringList{"--map-image", "x.png", "--zoom", "2"}
                                        << QByteArray("unknown option '--zoom'");
        QTest::newRow("size without a picture") << QStringList{"--size", "500"}
                                                << QByteArray("--locator and --size go with --map-image");
    }

    void theCommandRefusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, error);
        QDir::setCurrent(folder.path());
        const Run run = RunProgram(arguments);
        QCOMPARE(run.status, 2);
        // The error on one line first; a command line the program cannot
        // read at all is followed by the usage.
        const QList<QByteArray> lines = run.errors.trimmed().split('\n');
        QVERIFY2(lines.first().contains(error), run.errors.constData());
        QVERIFY(lines.first().startsWith("Orvane: "));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("x.png"))));
    }

    void landAndSeaLieWhereTheyAre_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<double>("centreLat");
        QTest::addColumn<double>("centreLon");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<bool>("land");
        // Centres: Paris (JN18DU) and Buenos Aires (GF05TJ), whose antipode
        // lies in China, so that Asia is the land around the rim.
        const double parisLat = 48.0 + 20.5 * 2.5 / 60.0;
        const double parisLon = 2.0 + 3.5 * 5.0 / 60.0;
        const double buenosAiresLat = -35.0 + 19.5 * 2.5 / 60.0;
        const double buenosAiresLon = -60.0 + 9.5 * 5.0 / 60.0 + 2.0 * 0.0;
        QTest::newRow("Paris: Sahara") << "JN18DU" << parisLat << parisLon << 23.0 << 10.0 << true;
        QTest::newRow("Paris: Siberia") << "JN18DU" << parisLat << parisLon << 62.0 << 100.0 << true;
        QTest::newRow("Paris: Amazon") << "JN18DU" << parisLat << parisLon << -5.0 << -60.0 << true;
        QTest::newRow("Paris: mid Atlantic") << "JN18DU" << parisLat << parisLon << 30.0 << -40.0 << false;
        QTest::newRow("Paris: Indian Ocean") << "JN18DU" << parisLat << parisLon << -25.0 << 80.0 << false;
        QTest::newRow("Buenos Aires: Mongolia") << "GF05TJ" << buenosAiresLat << buenosAiresLon << 46.0 << 103.0 << true;
        QTest::newRow("Buenos Aires: Brazil") << "GF05TJ" << buenosAiresLat << buenosAiresLon << -10.0 << -50.0 << true;
        QTest::newRow("Buenos Aires: Antarctica") << "GF05TJ" << buenosAiresLat << buenosAiresLon << -80.0 << 0.0 << true;
        QTest::newRow("Buenos Aires: South Pacific") << "GF05TJ" << buenosAiresLat << buenosAiresLon << -40.0 << -120.0 << false;
        QTest::newRow("Buenos Aires: North Pacific") << "GF05TJ" << buenosAiresLat << buenosAiresLon << 30.0 << -160.0 << false;
    }

    void landAndSeaLieWhereTheyAre()
    {
        QFETCH(QString, locator);
        QFETCH(double, centreLat);
        QFETCH(double, centreLon);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(bool, land);
        constexpr int kSide = 800;
        const QString path = folder.filePath(locator + QStringLiteral(".png"));
        if (!QFile::exists(path))
            QCOMPARE(RunProgram({"--map-image", path, "--locator", locator, "--size", QString::number(kSide)}).status, 0);
        const QImage image(path);
        const QPointF at = PixelOf(centreLat, centreLon, lat, lon, kSide);
        QVERIFY2(MostlyOfColour(image, at, land ? kLand : kSea),
                 qPrintable(image.pixelColor(at.toPoint()).name()));
    }

    void theWindowExportsThroughItsDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("pageBox");
        QTest::newRow("PNG") << "shack.png" << 0 << "shack.png" << QByteArray();
        QTest::newRow("SVG, extension from the filter") << "shack" << 1 << "shack.svg" << QByteArray();
        QTest::newRow("PDF, A4") << "shack.pdf" << 2 << "shack.pdf" << QByteArray("/MediaBox [0 0 595.000000 842.000000]");
        QTest::newRow("PDF, A3") << "shack.pdf" << 3 << "shack.pdf" << QByteArray("/MediaBox [0 0 842.000000 1191.000000]");
    }

    void theWindowExportsThroughItsDialog()
    {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, pageBox);
        createWindows([](test::WindowFixture& fixture) {
            fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nLANGUAGE=FRENCH\r\n");
        });
        QVERIFY(f->start());
        w->MenuMap->trigger();
        map::TFormMap* map = w->Map->window();
        QVERIFY(map && QTest::qWaitForWindowExposed(map));
        QCOMPARE(map->ButtonExport->text(), QStringLiteral("Exporter..."));

        QTemporaryDir out;
        f->platform.nextSaveFileName = out.filePath(name);
        f->platform.nextSaveFilter = QStringLiteral(
            "Image PNG (*.png);;Dessin SVG (*.svg);;PDF, page A4 (*.pdf);;PDF, page A3 (*.pdf)").split(";;")[filter];
        test::clickOn(*map->ButtonExport);
        QVERIFY(f->platform.messages.isEmpty());
        QVERIFY(QFile::exists(out.filePath(written)));
        if (!pageBox.isEmpty()) {
            QFile pdf(out.filePath(written));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY2(bytes.contains(pageBox), pageBox.constData());
            // The document's title names the station, in the window's
            // language (PDF text strings are UTF-16, big-endian).
            QByteArray title;
            for (const QChar c : QStringLiteral("Carte azimutale centrée sur JN18DU")) {
                title.append(char(c.unicode() >> 8));
                title.append(char(c.unicode() & 0xff));
            }
            QVERIFY(bytes.contains(title));
        }

        // A file that cannot be written is reported, in the same language.
        f->platform.nextSaveFileName = out.filePath(QStringLiteral("no/such/folder/map.png"));
        f->platform.nextSaveFilter.clear();
        test::clickOn(*map->ButtonExport);
        QCOMPARE(f->platform.messages.size(), 1);
        QVERIFY(f->platform.messages.first().text.startsWith(u"La carte n'a pas pu être enregistrée"));
    }
};

QTEST_MAIN(MapExport)
#include "test_map_export.moc"
