// The cluster link on the window's thread: one spot line read; a node's
// flood of spots read through the link while a zero timer stands for the
// window, whose longest wait is the window's longest frame; and the whole
// program (main window, cluster window, country file, map) fed by a node
// that sends 10 000 spots a second.
// Goals: 10 000 spots/s read and shown; no frame over 16.7 ms meanwhile.

#include "app/ClusterHookup.h"
#include "app/MapLink.h"
#include "app/OperatingProgramHookup.h"
#include "app/Unit1.h"
#include "links/ClusterLink.h"
#include "links/ClusterSpot.h"
#include "support/WindowFixture.h"

#include "RunBenchmarks.h"
#include "WindowTurns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// A node on a thread of its own, so that its sending costs the window's
// thread nothing: it asks for the call, then sends `spots` spot lines at
// `perSecond`, in steps of 10 ms.
class PacedNode {
public:
    static constexpr int kStepMs = 10;

    PacedNode(int spots, int perSecond)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        sender_ = std::thread([this, spots, perSecond] { send(spots, perSecond); });
    }
    ~PacedNode()
    {
        go();
        ::shutdown(listener_, SHUT_RDWR);
        sender_.join();
        ::close(listener_);
    }
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::number(port_); }
    // The spots start once the window is ready for them.
    void go()
    {
        go_ = true;
        go_.notify_all();
    }

private:
    void send(int spots, int perSecond)
    {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        // As a node does: the spots come once the call is in.
        WriteAll(client, "login: ");
        for (char byte = 0; byte != '\n';) {
            if (::read(client, &byte, 1) <= 0)
                break;
        }
        go_.wait(false);
        // Calls of several countries and frequencies of several bands and
        // modes, as a busy node's.
        static constexpr std::array<const char*, 8> kCalls{"JA1ABC", "EA8/DL1ABC", "K1JT",   "VK2XYZ",
                                                            "ZS6ABC", "PY2ABC",     "UA9XYZ", "W1AW"};
        static constexpr std::array<const char*, 8> kFrequencies{"1840.0",  "3525.1",  "7074.0",  "14025.0",
                                                                  "14200.0", "21074.0", "28074.0", "50313.0"};
        const int perStep = perSecond * kStepMs / 1000;
        auto next = std::chrono::steady_clock::now();
        for (int sent = 0; sent < spots;) {
            QByteArray step;
            for (int n = 0; n < perStep && sent < spots; ++n, ++sent) {
                step += QByteArray("DX de OH2BH:  ") + kFrequencies[sent % 8] + "  " + kCalls[(sent / 8) % 8]
                        + "  CW 599  1234Z\r\n";
            }
            WriteAll(client, step);
            next += std::chrono::milliseconds(kStepMs);
            std::this_thread::sleep_until(next);
        }
        // Kept open until the window has read all: the link would try again.
        char byte = 0;
        while (::read(client, &byte, 1) > 0) {
        }
        ::close(client);
    }
    static void WriteAll(int socket, const QByteArray& bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t wrote =
                ::send(socket, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
            if (wrote <= 0)
                return;
            done += wrote;
        }
    }

    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> go_ = false;
    std::thread sender_;
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The program with its cluster window and map shown (spots marked on it, or
// not), fed at 10 000 spots a second. Run 0 measures the window thread's CPU
// time per spot, with an idle event loop between spots; run 1 its longest
// frame, with a zero timer standing for the window's turns (which keeps the
// thread busy, so its CPU time means nothing there).
void BM_WindowAtTenThousandSpotsPerSecond(benchmark::State& state)
{
    constexpr int kSpots = 50'000;
    constexpr int kPerSecond = 10'000;
    constexpr int kWaitLimitMs = 60'000;
    const bool longestFrame = state.range(0) == 1;
    const bool onMap = state.range(1) == 1;
    for (auto _ : state) {
        PacedNode node(kSpots, kPerSecond);
        orvane::test::WindowFixture fixture;
        fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nCTY_PATH=/usr/share/hamradio-files/cty.dat\r\n"
                              "CLUSTER_ADDRESS="
                              + node.address().toLatin1() + "\r\nCLUSTER_CALL=N0CALL\r\nCLUSTER_LINK=Y\r\n"
                              + (onMap ? "CLUSTER_MAP=Y\r\n" : "CLUSTER_MAP=N\r\n"));
        fixture.create();
        fixture.form1->TimerSeconde->stop();
        orvane::OperatingProgramHookup program(*fixture.form1, fixture.platform);
        orvane::ClusterHookup cluster(*fixture.form1, fixture.platform, program.program());
        if (!fixture.start()) {
            state.SkipWithError("the window did not start");
            return;
        }
        cluster.window().show();
        fixture.form1->map()->showMap();
        // The country file read, so that no spot waits for it.
        while (cluster.countryReader().isReading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        int shown = 0;
        QObject::connect(&cluster.window(), &orvane::ClusterWindow::shownSpotsChanged, [&] { ++shown; });

        std::unique_ptr<orvane::bench::WindowTurns> turns;
        if (longestFrame)
            turns = std::make_unique<orvane::bench::WindowTurns>();
        QElapsedTimer clock;
        clock.start();
        node.go();
        const double cpuBefore = ThreadCpuSeconds();
        // Waiting for events, so that the thread's CPU time is its work
        // alone (the zero timer of the frame run keeps it awake anyway).
        while (shown < kSpots && clock.elapsed() < kWaitLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        state.counters["spots_shown"] = shown;
        state.counters["spots_shown_per_s"] = double(shown) / (double(clock.nsecsElapsed()) / 1e9);
        if (longestFrame)
            state.counters["longest_frame_ms"] = turns->longestFrameMs();
        else
            state.counters["window_thread_us_per_spot"] = cpu * 1e6 / std::max(shown, 1);
    }
}
BENCHMARK(BM_WindowAtTenThousandSpotsPerSecond)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"longest_frame", "on_map"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise, and a private runtime folder, so that
    // the window's azimuth channel meets no other program's.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    return orvane::bench::RunBenchmarks(argc, argv);
}
