// The map's drawing at 1000 x 1000 pixels: a full redraw of the whole Earth
// (coarse world) and of a zoomed view (fine world), a re-centring on a new
// local station (the world projected anew), a DX change, which draws only
// the beam over the kept picture of the rest, and a pan step, which shifts
// that picture. Then the exported files: time and size of PNG, SVG and PDF.

#include "bench/RunBenchmarks.h"
#include "map/MapExport.h"
#include "map/MapPainter.h"
#include "map/WorldData.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {

constexpr int kSide = 1000;
const QRectF kArea(0, 0, kSide, kSide);
// 2026-03-20 12:00 UTC: a grey line across the map.
constexpr std::int64_t kNoonAtEquinox = 1774008000;

const orvane::map::WorldData& World()
{
    static const std::optional<orvane::map::WorldData> world =
        orvane::map::ReadWorldData(QStringLiteral(ORVANE_WORLD_DATA));
    if (!world) {
        std::fputs("bench_map: no world data at " ORVANE_WORLD_DATA "\n", stderr);
        std::exit(1);
    }
    return *world;
}

orvane::map::MapScene Scene()
{
    orvane::map::MapScene scene;
    scene.centre = {48.854, 2.292};
    scene.centreLocator = QStringLiteral("JN18DU");
    scene.dx = orvane::geo::GeoPoint{40.729, -73.958};
    scene.unixSeconds = kNoonAtEquinox;
    return scene;
}

void FullRedraw(benchmark::State& state)
{
    orvane::map::MapPainter painter(World());
    const orvane::map::MapScene scene = Scene();
    painter.setCentre(scene.centre);
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, kArea, {}, scene);
    }
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Zoomed twice on Europe: the finer world, cut to what the view shows.
void FullRedrawZoomed(benchmark::State& state)
{
    orvane::map::MapPainter painter(World());
    const orvane::map::MapScene scene = Scene();
    painter.setCentre(scene.centre);
    const orvane::map::MapView view{static_cast<double>(state.range(0)), 500, 300};
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    {
        // The fine level is projected on its first drawing, not counted.
        QPainter p(&image);
        painter.paint(p, kArea, view, scene);
    }
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, kArea, view, scene);
    }
}
BENCHMARK(FullRedrawZoomed)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One step of a drag: the kept base drawn shifted, the beam over it.
void PanStep(benchmark::State& state)
{
    orvane::map::MapPainter painter(World());
    const orvane::map::MapScene scene = Scene();
    painter.setCentre(scene.centre);
    const orvane::map::MapView rested{2.0, 0, 0};
    QImage base(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&base);
        painter.paintBase(p, kArea, rested, scene);
    }
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    double east = 0;
    for (auto _ : state) {
        east = east > 3000 ? 0 : east + 25;
        const orvane::map::MapView moved{2.0, east, 0};
        QPainter p(&picture);
        orvane::map::MapPainter::paintMovedBase(p, base, kArea, rested, moved);
        painter.paintBeam(p, kArea, moved, scene);
    }
}
BENCHMARK(PanStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// An exported file: its time, and its size as the counter "bytes".
void Export(benchmark::State& state, orvane::map::PictureFormat format, const char* suffix)
{
    orvane::map::MapPainter painter(World());
    orvane::map::MapScene scene = Scene();
    scene.greyLine = false;
    painter.setCentre(scene.centre);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.") + QLatin1String(suffix));
    for (auto _ : state) {
        QString problem;
        if (!orvane::map::SaveMap(path, format, painter, scene, static_cast<int>(state.range(0)),
                                  orvane::map::PageSize::A4, {}, false, &problem)) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK_CAPTURE(Export, png, orvane::map::PictureFormat::Png, "png")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, svg, orvane::map::PictureFormat::Svg, "svg")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, pdf, orvane::map::PictureFormat::Pdf, "pdf")->Arg(1000)->Unit(benchmark::kMillisecond);

void Recentre(benchmark::State& state)
{
    orvane::map::MapPainter painter(World());
    const orvane::geo::GeoPoint centres[] = {{48.854, 2.292}, {-34.6, -58.4}};
    std::size_t next = 0;
    for (auto _ : state) {
        painter.setCentre(centres[next]);
        next ^= 1;
    }
}
BENCHMARK(Recentre)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void DxChange(benchmark::State& state)
{
    orvane::map::MapPainter painter(World());
    orvane::map::MapScene scene = Scene();
    painter.setCentre(scene.centre);
    QImage base(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&base);
        painter.paintBase(p, kArea, {}, scene);
    }
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    double longitude = -73.958;
    for (auto _ : state) {
        scene.dx->longitude = longitude;
        longitude = longitude > 170 ? -170 : longitude + 1;
        QPainter p(&picture);
        p.drawImage(0, 0, base);
        painter.paintBeam(p, kArea, {}, scene);
    }
}
BENCHMARK(DxChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return orvane::bench::RunBenchmarks(argc, argv);
}
