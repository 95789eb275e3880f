// The map as files: the --map-image command of the built program, run as an
// operator runs it over SSH or from cron (no display, no platform chosen),
// and the map window's export through its file dialog. Files must be valid
// in their format, an exported picture must show land, sea, night and small
// islands where they are, and a failed or interrupted export must say so
// and leave nothing behind.

#include "app/MapLink.h"
#include "map/MapExport.h"
#include "map/MapWindow.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvane;

namespace {

const QString kProgram = QStringLiteral(ORVANE_BIN_DIR "/Orvane");
// The map's sea and land colours, as designed.
const QColor kSea(0xc9, 0xde, 0xf0);
const QColor kLand(0xec, 0xe4, 0xcc);

// The pages' heights, points.
constexpr int kA4Height = 842;
constexpr int kA3Height = 1191;

// Long enough for the largest picture on a loaded machine, well inside
// QtTest's watchdog.
constexpr int kProgramWaitMs = 40000;

struct Run {
    int status = -1;
    QByteArray errors;
};

// The program as cron or an SSH session runs it: no display and no
// platform named.
void WithoutDisplay(QProcess& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
}

// A limit the system sets for the program (RLIMIT_FSIZE: a disk that fills
// up; RLIMIT_AS: memory that runs out); 0 bytes for none.
struct Limit {
    int resource = 0;
    rlim_t bytes = 0;
};

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space at start, so a
// program under it cannot live within RLIMIT_AS at all. Its allocator is
// told the same limit instead: an allocation over it fails as it would
// without memory.
void LimitAllocationsUnderAsan(QProcess& program, rlim_t bytes)
{
    constexpr rlim_t kMebibyte = 1024 * 1024;
    QProcessEnvironment environment = program.processEnvironment();
    QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!options.isEmpty())
        options += u':';
    options += QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1").arg(bytes / kMebibyte);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options);
    program.setProcessEnvironment(environment);
}

// The allocator's own warning about the refused allocation, which is not
// the program's.
QByteArray WithoutAsanWarnings(const QByteArray& errors)
{
    QByteArray kept;
    for (const QByteArray& line : errors.split('\n')) {
        if (!line.contains("WARNING: AddressSanitizer failed to allocate"))
            kept += line + '\n';
    }
    return kept;
}
#endif

Run RunProgram(const QStringList& arguments, Limit limit = {})
{
    QProcess program;
    WithoutDisplay(program);
#if defined(__SANITIZE_ADDRESS__)
    if (limit.resource == RLIMIT_AS) {
        LimitAllocationsUnderAsan(program, limit.bytes);
        limit = {};
    }
#endif
    if (limit.bytes != 0) {
        program.setChildProcessModifier([limit] {
            const rlimit value{limit.bytes, limit.bytes};
            ::setrlimit(limit.resource, &value);
            // A write past the size limit then fails with EFBIG, as on a
            // full disk, instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
        });
    }
    program.start(kProgram, arguments);
    if (!program.waitForFinished(kProgramWaitMs))
        return {};
    QByteArray errors = program.readAllStandardError();
#if defined(__SANITIZE_ADDRESS__)
    errors = WithoutAsanWarnings(errors);
#endif
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, errors};
}

// The names in a folder, hidden ones included.
QStringList NamesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Whether the process has taken over a signal (its own handler), as
// /proc/PID/status shows it.
bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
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
        // The page: A4 unless A3 was asked for, in points.
        QVERIFY(bytes.contains(side == kA3Height ? "/MediaBox [0 0 842.000000 1191.000000]"
                                                 : "/MediaBox [0 0 595.000000 842.000000]"));
    }
}

// The texts an SVG drawing writes, one a text element, as a reader finds
// them.
QStringList SvgTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader svg(&file);
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text")
            texts.append(svg.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return texts;
}

// The shipped world data, read once.
const map::WorldData* ShippedWorld()
{
    static const std::optional<map::WorldData> world =
        map::ReadWorldData(QCoreApplication::applicationDirPath() + QStringLiteral("/world.orvmap"));
    return world ? &*world : nullptr;
}

// The map of JN18DU at the 2026 March equinox's noon, without night.
map::MapScene ParisScene()
{
    map::MapScene scene;
    scene.centre = {48.854, 2.292};
    scene.centreLocator = QStringLiteral("JN18DU");
    scene.greyLine = false;
    scene.unixSeconds = 1774008000;
    return scene;
}

// What a PDF page's content stream (which Qt compresses with zlib) sets
// for its lines: the operand of each "w" operator, and the scale of each
// "cm" operator's matrix (the square root of its determinant), which turns
// those widths into the page's points.
struct PdfStrokes {
    QList<double> widths;
    QList<double> scales;
};

PdfStrokes StrokesOf(const QByteArray& pdf)
{
    PdfStrokes strokes;
    const QString number = QStringLiteral(R"((-?\d*\.?\d+))");
    const QRegularExpression width(QStringLiteral(R"((?:^|\s))") + number + QStringLiteral(R"( w(?=\s))"));
    const QRegularExpression matrix(QStringLiteral(R"((?:^|\s))") + QStringList(6, number).join(u' ') +
                                    QStringLiteral(R"( cm(?=\s))"));
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += qsizetype(sizeof("stream\n") - 1);
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        const bool zipped = pdf.mid(object, at - object).contains("/FlateDecode");
        if (zipped) {
            // qUncompress wants the length first; it grows its buffer when
            // the guess is short.
            QByteArray input(4, '\0');
            const quint32 guess = quint32(end - at) * 8;
            for (int i = 0; i < 4; ++i)
                input[i] = char(guess >> (24 - 8 * i));
            const QString content = QString::fromLatin1(qUncompress(input + pdf.mid(at, end - at)));
            for (auto match = width.globalMatch(content); match.hasNext();)
                strokes.widths.append(match.next().captured(1).toDouble());
            for (auto match = matrix.globalMatch(content); match.hasNext();) {
                const auto m = match.next();
                strokes.scales.append(std::sqrt(std::fabs(m.captured(1).toDouble() * m.captured(4).toDouble() -
                                                          m.captured(2).toDouble() * m.captured(3).toDouble())));
            }
        }
        at = end + qsizetype(sizeof("endstream") - 1);
    }
    return strokes;
}

// A vector device that keeps the pen of every line drawn on it, as a PDF
// or SVG writer would receive them.
class PenRecorder : public QPaintEngine {
public:
    PenRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<QPen> pens;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen();
    }
    void drawPath(const QPainterPath&) override { record(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { record(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}

private:
    void record()
    {
        if (pen_.style() != Qt::NoPen)
            pens.append(pen_);
    }
    QPen pen_;
};

class PenDevice : public QPaintDevice {
public:
    explicit PenDevice(int side) : side_(side) {}
    PenRecorder* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int kPointsPerInch = 72;
        constexpr int kColourDepth = 32;
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return side_;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kPointsPerInch;
        case PdmDepth:
            return kColourDepth;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    int side_;
    mutable PenRecorder engine_;
};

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
        QTest::newRow("PDF") << "wall.pdf" << QStringList{} << "pdf" << kA4Height;
        QTest::newRow("PDF, A3") << "wall3.pdf" << QStringList{"--page", "a3"} << "pdf" << kA3Height;
        QTest::newRow("four-character locator") << "square.png" << QStringList{"--locator", "JN18"} << "png" << 1000;
        QTest::newRow("PNG with its title") << "titled.png" << QStringList{"--title", "--size", "400"} << "png" << 400;
        QTest::newRow("SVG with its title") << "titled.svg" << QStringList{"--title", "--size", "800"} << "svg" << 800;
    }

    void theCommandWritesEachFormat()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QString, kind);
        QFETCH(int, side);
        const QString path = folder.filePath(name);
        const Run run = RunProgram(QStringList{"--map-image", path} +
                                   (options.contains(QStringLiteral("--locator")) ? QStringList{}
                                                                                  : QStringList{"--locator", "jn18du"}) +
                                   options);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.isEmpty() || !run.errors.contains("Orvane:"), run.errors.constData());
        VerifyFormat(path, kind, side);
        // A drawing's heading is text a reader finds, in the saved language
        // (English without settings).
        if (kind == u"svg") {
            const QString texts = SvgTexts(path).join(u' ').simplified();
            QCOMPARE(texts.contains(QStringLiteral("Azimuthal map centred on JN18DU (N48.854 E2.292)")),
                     options.contains(QStringLiteral("--title")));
        }
    }

    void theCommandRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("no file") << QStringList{"--map-image"} << QByteArray("option '--map-image' needs a value FILE");
        QTest::newRow("unknown format") << QStringList{"--map-image", "x.jpg", "--locator", "JN18DU"}
                                        << QByteArray("must end in .png, .svg or .pdf");
        QTest::newRow("short locator") << QStringList{"--map-image", "x.png", "--locator", "JN1"}
                                       << QByteArray("\"JN1\" is not a locator of six or four characters");
        QTest::newRow("letters out of range") << QStringList{"--map-image", "x.png", "--locator", "ZZ99ZZ"}
                                              << QByteArray("is not a locator of six or four characters");
        QTest::newRow("square out of range") << QStringList{"--map-image", "x.png", "--locator", "SS99"}
                                             << QByteArray("is not a locator of six or four characters");
        QTest::newRow("unknown page") << QStringList{"--map-image", "x.pdf", "--locator", "JN18DU", "--page", "A5"}
                                      << QByteArray("--page must be A4 or A3");
        QTest::newRow("size not a number") << QStringList{"--map-image", "x.png", "--locator", "JN18DU", "--size", "big"}
                                           << QByteArray("--size must be a whole number");
        QTest::newRow("size too small") << QStringList{"--map-image", "x.png", "--locator", "JN18DU", "--size", "10"}
                                        << QByteArray("--size must be a whole number");
        QTest::newRow("stray argument") << QStringList{"--map-image", "x.png", "--zoom", "2"}
                                        << QByteArray("unknown option '--zoom'");
        QTest::newRow("size without a picture") << QStringList{"--size", "500"}
                                                << QByteArray("--locator, --size, --page and --title go with --map-image");
        QTest::newRow("title without a picture") << QStringList{"--title"}
                                                 << QByteArray("--locator, --size, --page and --title go with --map-image");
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
        // West of north, clear of the ring labels to the right of it.
        QTest::newRow("Buenos Aires: Brazil") << "GF05TJ" << buenosAiresLat << buenosAiresLon << -10.0 << -63.0 << true;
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

    // A failed export says so on one line, exits 1 and leaves the folder as
    // it was: the old picture whole, no part of the new one.
    void aFailedExportLeavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("resource");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("error");
        const qint64 fullDisk = 4096;
        QTest::newRow("PNG, disk full") << "full.png" << QStringList{} << int(RLIMIT_FSIZE) << fullDisk
                                        << QByteArray("File too large");
        QTest::newRow("SVG, disk full") << "full.svg" << QStringList{} << int(RLIMIT_FSIZE) << fullDisk
                                        << QByteArray("File too large");
        QTest::newRow("PDF, disk full") << "full.pdf" << QStringList{} << int(RLIMIT_FSIZE) << fullDisk
                                        << QByteArray("File too large");
        // 16384 pixels a side take 1 GiB before anything is written.
        QTest::newRow("PNG, no memory for it") << "huge.png" << QStringList{"--size", "16384"} << int(RLIMIT_AS)
                                               << qint64(900) * 1024 * 1024
                                               << QByteArray("not enough memory for a picture of 16384 x 16384");
        QTest::newRow("folder missing") << "no/such/folder/map.png" << QStringList{} << 0 << qint64(0)
                                        << QByteArray("No such file or directory");
    }

    void aFailedExportLeavesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(int, resource);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, error);
        QTemporaryDir out;
        const QString path = out.filePath(name);
        const bool folderExists = QFileInfo(path).dir().exists();
        if (folderExists) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the picture of last week");
        }
        const QStringList before = NamesIn(out.path());
        const Run run = RunProgram(QStringList{"--map-image", path, "--locator", "JN18DU"} + options,
                                   {resource, static_cast<rlim_t>(limit)});
        QCOMPARE(run.status, 1);
        const QList<QByteArray> lines = run.errors.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Orvane: cannot write ") && lines.first().contains(error),
                 run.errors.constData());
        QCOMPARE(NamesIn(out.path()), before);
        if (folderExists) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("the picture of last week"));
        }
    }

    // The picture replaces what stands at its name, a link or a pipe
    // included, and never writes through it.
    void theTargetIsReplacedNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("pipe") << "pipe";
    }

    void theTargetIsReplacedNeverWrittenThrough()
    {
        QFETCH(QString, kind);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("wall.png"));
        const QString other = out.filePath(QStringLiteral("precious.txt"));
        if (kind == u"link") {
            QFile precious(other);
            QVERIFY(precious.open(QIODevice::WriteOnly));
            precious.write("keep me");
        }
        if (kind == u"pipe")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(other, path));

        QCOMPARE(RunProgram({"--map-image", path, "--locator", "JN18DU", "--size", "200"}).status, 0);
        const QFileInfo written(path);
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QCOMPARE(QImage(path).size(), QSize(200, 200));
        if (kind == u"link") {
            QFile precious(other);
            QVERIFY(precious.open(QIODevice::ReadOnly));
            QCOMPARE(precious.readAll(), QByteArray("keep me"));
        } else {
            QVERIFY(!QFile::exists(other));
        }
        QCOMPARE(NamesIn(out.path()).size(), kind == u"link" ? 2 : 1);
    }

    // A request to end the command ends it, whatever it is drawing, and
    // leaves no file.
    void anEndRequestEndsTheCommand_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("kill") << int(SIGTERM);
        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("terminal closed") << int(SIGHUP);
    }

    void anEndRequestEndsTheCommand()
    {
        QFETCH(int, signal);
        QTemporaryDir out;
        QProcess program;
        WithoutDisplay(program);
        program.start(kProgram, {"--map-image", out.filePath(QStringLiteral("big.png")), "--locator", "JN18DU",
                                 "--size", "6000"});
        QVERIFY(program.waitForStarted(kProgramWaitMs));
        // Once the program has taken the signal over, it is drawing or
        // about to.
        QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), signal) || program.state() == QProcess::NotRunning,
                                 kProgramWaitMs);
        QVERIFY2(program.state() == QProcess::Running, "the picture was done before the signal");
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(kProgramWaitMs));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(NamesIn(out.path()), QStringList());
    }

    // At a size for the wall, the small islands DX stations work from are
    // land on the picture, where they are.
    void smallIslandsShowAtALargeExport_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("Tenerife") << 28.27 << -16.64;
        QTest::newRow("Gran Canaria") << 27.96 << -15.60;
        QTest::newRow("Santiago, Cape Verde") << 15.07 << -23.62;
        QTest::newRow("Réunion") << -21.12 << 55.53;
        QTest::newRow("Mauritius") << -20.28 << 57.57;
        QTest::newRow("Isabela, Galápagos") << -0.83 << -91.13;
    }

    void smallIslandsShowAtALargeExport()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        constexpr int kSide = 4000;
        const double parisLat = 48.0 + 20.5 * 2.5 / 60.0;
        const double parisLon = 2.0 + 3.5 * 5.0 / 60.0;
        const QString path = folder.filePath(QStringLiteral("islands.png"));
        if (!QFile::exists(path))
            QCOMPARE(RunProgram({"--map-image", path, "--locator", "JN18DU", "--size", QString::number(kSide)}).status, 0);
        const QImage image(path);
        const QPoint at = PixelOf(parisLat, parisLon, lat, lon, kSide).toPoint();
        QCOMPARE(image.pixelColor(at).name(), kLand.name());
    }

    // One picture at a fixed time whose centre's antipode is on land
    // (Queensland): land and sea, day and night where they are, also next
    // to the antipode, where the world's lines are cut at the rim.
    void aPictureAtAFixedTime_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QColor>("colour");
        // kNight (0x141e3c, alpha 0x50) over the land and over the sea,
        // worked out by hand: c * (1 - 80/255) + n * 80/255.
        const QColor nightLand(168, 166, 159);
        const QColor nightSea(144, 162, 184);
        QTest::newRow("Sahara, day") << 23.0 << 10.0 << kLand;
        QTest::newRow("India, day") << 22.0 << 78.0 << kLand;
        QTest::newRow("Peru, day") << -8.0 << -76.0 << kLand;
        QTest::newRow("Atlantic, day") << 10.0 << -30.0 << kSea;
        QTest::newRow("Queensland, night, next to the antipode") << -22.0 << 141.0 << nightLand;
        QTest::newRow("Northern Territory, night") << -20.0 << 133.0 << nightLand;
        // Within 2 to 4 degrees of the antipode, where the coast's steps turn
        // far round the disc and must be cut finer, not taken to the rim.
        QTest::newRow("Queensland by the antipode, north-east") << -23.0 << 147.0 << nightLand;
        QTest::newRow("Queensland by the antipode, east") << -24.0 << 149.0 << nightLand;
        QTest::newRow("Queensland by the antipode, south-east") << -26.0 << 146.0 << nightLand;

        QTest::newRow("Coral Sea, night") << -16.0 << 154.0 << nightSea;
        QTest::newRow("Tasman Sea, night") << -38.0 << 158.0 << nightSea;
        QTest::newRow("Pacific, night") << 10.0 << 170.0 << nightSea;
        QTest::newRow("Indian Ocean, night") << -30.0 << 100.0 << nightSea;
        // The sun overhead, worked out apart: declination -0.03 degrees (the
        // equinox is at 14:46 UTC), the equation of time -7.5 minutes, so
        // 1.9 degrees east of Greenwich at noon UTC.
        QTest::newRow("the sun") << -0.03 << 1.9 << QColor(0xf0, 0xa0, 0x00);
    }

    void aPictureAtAFixedTime()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QColor, colour);
        constexpr int kSide = 1000;
        // Off the Canaries, in daylight; its antipode, 25S 145E, is in
        // Queensland. 2026-03-20 12:00 UTC: the sun over the Gulf of Guinea.
        const double centreLat = 25.0;
        const double centreLon = -35.0;
        const std::int64_t kEquinoxNoon = 1774008000;
        QVERIFY(ShippedWorld());
        map::MapPainter painter(*ShippedWorld());
        map::MapScene scene;
        scene.centre = {centreLat, centreLon};
        scene.unixSeconds = kEquinoxNoon;
        scene.greyLine = true;
        painter.setCentre(scene.centre);
        const QString path = folder.filePath(QStringLiteral("fixed-time.png"));
        QVERIFY(map::SaveMap(path, map::PictureFormat::Png, painter, scene, kSide, map::PageSize::A4, {}));
        const QImage image(path);
        const QColor shown = image.pixelColor(PixelOf(centreLat, centreLon, lat, lon, kSide).toPoint());
        const int off = std::max({std::abs(shown.red() - colour.red()), std::abs(shown.green() - colour.green()),
                                  std::abs(shown.blue() - colour.blue())});
        QVERIFY2(off <= 2, qPrintable(shown.name() + QStringLiteral(" instead of ") + colour.name()));
    }

    // The PDF page, read back with poppler's pdftotext: the heading whole
    // on the page in both languages, the map's labels at a readable size,
    // and the disc across the page's width.
    void thePdfPageIsLaidOutInPoints_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("width");     // points
        QTest::newRow("A4, English") << "E" << int(map::PageSize::A4) << 595.0;
        QTest::newRow("A4, French") << "F" << int(map::PageSize::A4) << 595.0;
        QTest::newRow("A3, French") << "F" << int(map::PageSize::A3) << 842.0;
    }

    void thePdfPageIsLaidOutInPoints()
    {
        QFETCH(QString, language);
        QFETCH(int, page);
        QFETCH(double, width);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (Debian poppler-utils) is not installed");
        QVERIFY(ShippedWorld());
        map::MapPainter painter(*ShippedWorld());
        const map::MapScene scene = ParisScene();
        painter.setCentre(scene.centre);
        const map::PageTexts texts = map::MakePageTexts(language, scene);
        const QString path = folder.filePath(QStringLiteral("page-%1-%2.pdf").arg(language).arg(page));
        QVERIFY(map::SaveMap(path, map::PictureFormat::Pdf, painter, scene, 0, map::PageSize(page), texts));

        QProcess reader;
        reader.start(pdftotext, {"-bbox", path, "-"});
        QVERIFY(reader.waitForFinished(kProgramWaitMs));
        // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>
        struct Word {
            QRectF box;
            QString text;
        };
        QList<Word> words;
        const QRegularExpression pattern(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        for (auto match = pattern.globalMatch(QString::fromUtf8(reader.readAllStandardOutput())); match.hasNext();) {
            const auto m = match.next();
            words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          m.captured(5)});
        }
        QVERIFY(!words.isEmpty());
        // The heading's words in order, every one on the page.
        const QStringList heading = texts.title.split(u' ');
        QVERIFY(words.size() > heading.size());
        for (qsizetype i = 0; i < heading.size(); ++i) {
            QCOMPARE(words[i].text.toHtmlEscaped(), heading[i].toHtmlEscaped());
            QVERIFY2(words[i].box.left() >= 0 && words[i].box.right() <= width, qPrintable(words[i].text));
        }
        // The map's own labels (rings and azimuths) are 7 points or more.
        double north = -1;
        double south = -1;
        for (const Word& word : words.mid(heading.size())) {
            bool number = false;
            word.text.toInt(&number);
            if (!number)
                continue;
            QVERIFY2(word.box.height() >= 7.0, qPrintable(word.text + u' ' + QString::number(word.box.height())));
            if (word.text == u"0" && north < 0)
                north = word.box.center().y();
            if (word.text == u"180")
                south = word.box.center().y();
        }
        // North and south labels stand near the disc's top and bottom: the
        // disc spans the page's width less its 15 mm margins.
        const double disc = width - 2 * 15.0 / 25.4 * 72.0;
        QVERIFY2(north > 0 && south > north && south - north > 0.9 * disc,
                 qPrintable(QStringLiteral("%1 to %2").arg(north).arg(south)));
        // Every line a quarter of a point wide or more: none is a hairline,
        // which printers draw as thin as they can. The page is drawn at one
        // unit a point, so the widths it sets are points.
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const PdfStrokes strokes = StrokesOf(pdf.readAll());
        QVERIFY(!strokes.widths.isEmpty());
        for (const double scale : strokes.scales)
            QVERIFY2(std::fabs(scale - 1.0) < 1e-6, qPrintable(QString::number(scale)));
        for (const double lineWidth : strokes.widths)
            QVERIFY2(lineWidth >= 0.25, qPrintable(QString::number(lineWidth)));
    }

    // Every line of the map on a page, with every layer and mark on, is a
    // quarter of a point wide or more and scales with the page: none is a
    // hairline, which printers draw as thin as they can.
    void everyLineOnAPageIsAQuarterPointOrMore_data()
    {
        QTest::addColumn<int>("side");   // the disc on the page, points
        QTest::newRow("A4") << 510;
        QTest::newRow("A3") << 757;
    }

    void everyLineOnAPageIsAQuarterPointOrMore()
    {
        QFETCH(int, side);
        QVERIFY(ShippedWorld());
        map::MapPainter painter(*ShippedWorld());
        map::MapScene scene = ParisScene();
        scene.dx = geo::GeoPoint{40.71, -74.01};
        scene.dxName = QStringLiteral("W1AW");
        scene.antenna = 290.0;
        scene.greyLine = true;
        scene.graticule = true;
        scene.fieldGrid = true;
        scene.spots = {{{35.0, 139.0}, QStringLiteral("JA1XYZ")}};
        painter.setCentre(scene.centre);
        PenDevice page(side);
        {
            QPainter p(&page);
            painter.paint(p, QRectF(0, 0, side, side), {}, scene);
        }
        const QList<QPen>& pens = page.paintEngine()->pens;
        QVERIFY(pens.size() > 10);
        for (const QPen& pen : pens) {
            QVERIFY2(!pen.isCosmetic(), qPrintable(pen.color().name(QColor::HexArgb)));
            QVERIFY2(pen.widthF() >= 0.25, qPrintable(pen.color().name(QColor::HexArgb) + u' ' +
                                                      QString::number(pen.widthF())));
        }
    }

    // What a ham reads on the map, as an SVG reader finds its texts: the
    // own locator, the DX's name with the bearing and distance of the path
    // in use, an azimuth label every 10 degrees, the locator fields' names
    // when that layer is on, and the heading when asked for.
    void theMapNamesWhatItShows_data()
    {
        QTest::addColumn<double>("dxLat");
        QTest::addColumn<double>("dxLon");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<bool>("fields");
        QTest::addColumn<QString>("dxLabel");
        // From 48.854N 2.292E on the program's sphere (great circle
        // 40003.2 km), worked out apart: New York 291.76 degrees, 5829.8 km
        // (3623.2 mi); 70N 2E 359.72 degrees, 2349.8 km.
        QTest::newRow("km, fields") << 40.71 << -74.01 << false << true << QStringLiteral("W1AW  292°  5830 km");
        QTest::newRow("miles") << 40.71 << -74.01 << true << false << QStringLiteral("W1AW  292°  3623 mi");
        QTest::newRow("a hair west of north") << 70.0 << 2.0 << false << false << QStringLiteral("W1AW  0°  2350 km");
    }

    void theMapNamesWhatItShows()
    {
        QFETCH(double, dxLat);
        QFETCH(double, dxLon);
        QFETCH(bool, miles);
        QFETCH(bool, fields);
        QFETCH(QString, dxLabel);
        QVERIFY(ShippedWorld());
        map::MapPainter painter(*ShippedWorld());
        map::MapScene scene = ParisScene();
        scene.dx = geo::GeoPoint{dxLat, dxLon};
        scene.dxName = QStringLiteral("W1AW");
        scene.miles = miles;
        scene.fieldGrid = fields;
        painter.setCentre(scene.centre);
        const map::PageTexts page = map::MakePageTexts(QStringLiteral("E"), scene);
        const QString path = folder.filePath(QStringLiteral("named.svg"));
        QVERIFY(map::SaveMap(path, map::PictureFormat::Svg, painter, scene, 1000, map::PageSize::A4, page, true));
        const QStringList texts = SvgTexts(path);
        QVERIFY(texts.contains(QStringLiteral("JN18DU")));
        QVERIFY2(texts.contains(dxLabel), qPrintable(texts.filter(QStringLiteral("W1AW")).join(u'|')));
        for (int azimuth = 0; azimuth < 360; azimuth += 10)
            QVERIFY2(texts.contains(QString::number(azimuth)), qPrintable(QString::number(azimuth)));
        // The station's field and the DX's.
        QCOMPARE(texts.contains(QStringLiteral("JN")), fields);
        QCOMPARE(texts.contains(QStringLiteral("FN")), fields && dxLon < 0);
        // The heading, wrapped in its corner: its words in order.
        QVERIFY2(texts.join(u' ').simplified().contains(page.title), qPrintable(page.title));
    }

    // The SVG drawn by other readers, as they draw it: librsvg
    // (rsvg-convert), as GNOME's viewer and many web tools do, and headless
    // Chromium, as web browsers do. The rim and the coasts are there, and
    // land and sea.
    void theSvgDrawsInOtherReaders_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("librsvg") << "rsvg-convert";
        QTest::newRow("Chromium") << "chromium";
    }

    void theSvgDrawsInOtherReaders()
    {
        QFETCH(QString, reader);
        const QString program = QStandardPaths::findExecutable(reader);
        if (program.isEmpty())
            QSKIP(qPrintable(reader + QStringLiteral(" (Debian librsvg2-bin or chromium) is not installed")));
        constexpr int kSide = 600;
        QTemporaryDir out;
        const QString svg = out.filePath(QStringLiteral("map.svg"));
        const QString png = out.filePath(QStringLiteral("map.png"));
        QCOMPARE(RunProgram({"--map-image", svg, "--locator", "JN18DU", "--size", QString::number(kSide)}).status, 0);
        QProcess convert;
        if (reader == u"rsvg-convert") {
            convert.start(program, {"-w", QString::number(kSide), "-h", QString::number(kSide), "-o", png, svg});
        } else {
            // A page that shows the drawing at its size in pixels, as a web
            // page would; the browser's own folder is a fresh one.
            QFile page(out.filePath(QStringLiteral("map.html")));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\"><img src=\"map.svg\" "
                                      "style=\"display:block;width:%1px;height:%1px\"></body></html>")
                           .arg(kSide)
                           .toUtf8());
            page.close();
            convert.start(program, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                    "--user-data-dir=" + out.filePath(QStringLiteral("browser")),
                                    QStringLiteral("--window-size=%1,%1").arg(kSide), "--screenshot=" + png,
                                    QUrl::fromLocalFile(page.fileName()).toString()});
        }
        QVERIFY(convert.waitForFinished(kProgramWaitMs));
        QCOMPARE(convert.exitCode(), 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(kSide, kSide));
        // The rim: a dark line all round the disc's edge, within its
        // outermost pixels.
        int darkAtRim = 0;
        for (int degree = 0; degree < 360; ++degree) {
            const double radians = degree * M_PI / 180.0;
            bool dark = false;
            for (double inside = 0.5; inside <= 3.0; inside += 0.5) {
                const QPointF at(kSide / 2.0 + (kSide / 2.0 - inside) * std::sin(radians),
                                 kSide / 2.0 - (kSide / 2.0 - inside) * std::cos(radians));
                dark = dark || image.pixelColor(int(at.x()), int(at.y())).lightness() < 160;
            }
            darkAtRim += dark ? 1 : 0;
        }
        QVERIFY2(darkAtRim > 300, qPrintable(QString::number(darkAtRim)));
        // Land and sea, and the coast between them (darker than both).
        const double parisLat = 48.0 + 20.5 * 2.5 / 60.0;
        const double parisLon = 2.0 + 3.5 * 5.0 / 60.0;
        QVERIFY(MostlyOfColour(image, PixelOf(parisLat, parisLon, 62.0, 100.0, kSide), kLand));
        QVERIFY(MostlyOfColour(image, PixelOf(parisLat, parisLon, 30.0, -40.0, kSide), kSea));
        int coast = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                coast += image.pixelColor(x, y).lightness() < 180 ? 1 : 0;
        QVERIFY2(coast > 3000, qPrintable(QString::number(coast)));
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
        map::MapWindow* map = w->map()->window();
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
