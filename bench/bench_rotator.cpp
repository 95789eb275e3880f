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

// A follower driving a link to the daemon, and the time from each
// publication of a new beam to the command the daemon acknowledged.
struct Following {
    RotatorLink link;
    RotatorFollower follower;
    bool sent = false;

    explicit Following(FollowGate::Time settle)
    {
        QObject::connect(&follower, &RotatorFollower::target, &link, &RotatorLink::turnTo);
        QObject::connect(&link, &RotatorLink::targetSent, &follower, &RotatorFollower::accepted);
        QObject::connect(&link, &RotatorLink::targetSent, [this] { sent = true; });
        follower.setSettle(settle);
        follower.setFollowing(true);
        link.open({orvane::kNetRotctlModel, theDaemon->address(), 0, {}, {}});
    }
    bool connected() { return QTest::qWaitFor([this] { return link.isConnected(); }, 10000); }

    // Publishes `heading` (with `meanwhile` run once it is published) and
    // returns the milliseconds until the daemon acknowledged its command.
    template <typename Meanwhile>
    double publishAndWait(int heading, Meanwhile meanwhile)
    {
        sent = false;
        QElapsedTimer clock;
        clock.start();
        follower.published(heading);
        meanwhile();
        while (!sent)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
};

// Headings far enough apart to pass the dead band every time.
int nextHeading(int heading)
{
    return heading == 10 ? 30 : 10;
}

void PublicationToRotctld(benchmark::State& state)
{
    Following following(FollowGate::Time(0));
    if (!following.connected()) {
        state.SkipWithError("rotctld did not connect");
        return;
    }
    int heading = 10;
    for (auto _ : state) {
        heading = nextHeading(heading);
        state.SetIterationTime(following.publishAndWait(heading, [] {}) / 1e3);
    }
}

void SettledChangeToRotctld(benchmark::State& state)
{
    Following following(FollowGate::kDefaultSettle);
    if (!following.connected()) {
        state.SkipWithError("rotctld did not connect");
        return;
    }
    // The clock's publication of the same beam, a while after the change.
    constexpr int kRepublishAfterMs = 300;
    RotatorFollower& follower = following.follower;
    const double settleMs = static_cast<double>(follower.settle().count());
    std::vector<double> overMs;
    int heading = 10;
    for (auto _ : state) {
        heading = nextHeading(heading);
        const double elapsedMs = following.publishAndWait(heading, [&follower, heading] {
            QTimer::singleShot(kRepublishAfterMs, &follower, [&follower, heading] { follower.published(heading); });
        });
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
