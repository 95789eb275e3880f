// Latency from a published azimuth to the rotator command acknowledged by a
// real rotctld (Hamlib's dummy rotator), with the settle time at 0: the
// follow gate, the hand-over to the link's worker thread, Hamlib's network
// client and the daemon's answer. And the last change of the beam to that
// command with the usual settle time, the same beam published again on the
// way as the main window's clock does: the goal is the settle time plus at
// most 50 ms.

#include "bench/RunBenchmarks.h"
#include "links/RotatorFollower.h"
#include "links/RotatorLink.h"
#include "links/RotatorModels.h"
#include "support/Rotctld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using orvane::FollowGate;
using orvane::RotatorFollower;
using orvane::RotatorLink;

orvane::test::Rotctld* theDaemon = nullptr;

void PublicationToRotctld(benchmark::State& state)
{
    RotatorLink link;
    RotatorFollower follower;
    QObject::connect(&follower, &RotatorFollower::target, &link, &RotatorLink::turnTo);
    follower.setSettle(FollowGate::Time(0));
    follower.setFollowing(true);
    link.open({orvane::kNetRotctlModel, theDaemon->address(), 0, {}, {}});
    if (!QTest::qWaitFor([&] { return link.isConnected(); }, 10000)) {
        state.SkipWithError("rotctld did not connect");
        return;
    }
    bool sent = false;
    QObject::connect(&link, &RotatorLink::targetSent, [&] { sent = true; });
    // Headings far enough apart to pass the dead band every time.
    int heading = 10;
    for (auto _ : state) {
        heading = heading == 10 ? 30 : 10;
        sent = false;
        QElapsedTimer clock;
        clock.start();
        follower.published(heading);
        while (!sent)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

void SettledChangeToRotctld(benchmark::State& state)
{
    RotatorLink link;
    RotatorFollower follower;
    QObject::connect(&follower, &RotatorFollower::target, &link, &RotatorLink::turnTo);
    QObject::connect(&link, &RotatorLink::targetSent, &follower, &RotatorFollower::accepted);
    follower.setFollowing(true);
    link.open({orvane::kNetRotctlModel, theDaemon->address(), 0, {}, {}});
    if (!QTest::qWaitFor([&] { return link.isConnected(); }, 10000)) {
        state.SkipWithError("rotctld did not connect");
        return;
    }
    bool sent = false;
    QObject::connect(&link, &RotatorLink::targetSent, [&] { sent = true; });
    // The clock's publication of the same beam, a while after the change.
    constexpr int kRepublishAfterMs = 300;
    const double settleMs = static_cast<double>(follower.settle().count());
    std::vector<double> overMs;
    int heading = 10;
    for (auto _ : state) {
        heading = heading == 10 ? 30 : 10;
        sent = false;
        QElapsedTimer clock;
        clock.start();
        follower.published(heading);
        QTimer::singleShot(kRepublishAfterMs, &follower, [&follower, heading] { follower.published(heading); });
        while (!sent)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double elapsedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        overMs.push_back(elapsedMs - settleMs);
        state.SetIterationTime(elapsedMs / 1e3);
    }
    std::sort(overMs.begin(), overMs.end());
    state.counters["settle_ms"] = settleMs;
    state.counters["over_settle_median_ms"] = overMs[overMs.size() / 2];
    state.counters["over_settle_max_ms"] = overMs.back();
}

BENCHMARK(SettledChangeToRotctld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK(PublicationToRotctld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication app(argc, argv);
    orvane::test::Rotctld daemon;
    if (!daemon.start()) {
        std::fputs("bench_rotator: rotctld did not start\n", stderr);
        return 1;
    }
    theDaemon = &daemon;
    return orvane::bench::RunBenchmarks(argc, argv);
}
