// The cluster link on the window's thread: one spot line read, and a node's
// flood of spots read through the link while a zero timer stands for the
// window, whose longest wait is the window's longest frame.
// Goals: 10 000 spots/s read; no frame over 16.7 ms during a flood.

#include "links/ClusterLink.h"
#include "links/ClusterSpot.h"

#include "RunBenchmarks.h"
#include "WindowTurns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

using namespace orvane::links;

namespace {

const QByteArray kSpotLine =
    "DX de OH2BH:     14025.0  JA1ABC       CW 599                         1234Z JN18\r\n";

void BM_ReadSpot(benchmark::State& state)
{
    for (auto _ : state) {
        const auto spot = cluster::ReadSpot(kSpotLine);
        benchmark::DoNotOptimize(spot);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadSpot);

void BM_FloodFromNode(benchmark::State& state)
{
    constexpr int kSpots = 100'000;
    constexpr int kWaitLimitMs = 60'000;
    for (auto _ : state) {
        QTcpServer node;
        if (!node.listen(QHostAddress::LocalHost)) {
            state.SkipWithError("cannot listen");
            return;
        }
        std::unique_ptr<QTcpSocket> client;
        QByteArray flood;
        for (int n = 0; n < kSpots; ++n)
            flood += kSpotLine;
        QObject::connect(&node, &QTcpServer::newConnection, [&] {
            client.reset(node.nextPendingConnection());
            client->setParent(nullptr);
            client->write(flood);
        });
        ClusterLink link;
        int spots = 0;
        QObject::connect(&link, &ClusterConnection::spotReceived, [&] { ++spots; });
        link.connectToNode(QStringLiteral("127.0.0.1:") + QString::number(node.serverPort()),
                           QStringLiteral("N0CALL"));

        orvane::bench::WindowTurns window;
        while (spots < kSpots && window.elapsedMs() < kWaitLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double seconds = window.elapsedSeconds();
        state.counters["spots_read_per_s"] = double(spots) / seconds;
        state.counters["longest_frame_ms"] = window.longestFrameMs();
    }
}
BENCHMARK(BM_FloodFromNode)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return orvane::bench::RunBenchmarks(argc, argv);
}
