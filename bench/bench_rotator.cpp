// Latency from a published azimuth to the rotator command acknowledged by a
// real rotctld (Hamlib's dummy rotator), with the settle time at 0: the
// follow gate, the hand-over to the link's worker thread, Hamlib's network
// client and the daemon's answer.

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

#include <benchmark/benchmark.h>

#include <cstdio>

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
    link.open({orvane::kNetRotctlModel, theDaemon->address(), 0});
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
        follower.published(QString::number(heading));
        while (!sent)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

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
