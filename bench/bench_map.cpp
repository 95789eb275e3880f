// The map's drawing at 1000 x 1000 pixels: a full redraw of the whole Earth,
// a re-centring on a new local station (the world projected anew), and a DX
// change, which draws only the beam over the kept picture of the rest.

#include "bench/RunBenchmarks.h"
#include "map/MapPainter.h"
#include "map/WorldData.h"

#include <QGuiApplication>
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
