// The rotator link against a real rotctld and Hamlib's in-process dummy:
// connecting, turning within the rotator's own range, refusing what it cannot
// reach, stopping and parking, a daemon that dies and comes back, and a peer
// that never answers.

#include "links/RotatorLink.h"
#include "links/RotatorModels.h"
#include "support/Rotctld.h"

#include <QDir>
#include <filesystem>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace orvane;
using orvane::test::Rotctld;
using orvane::test::SilentPeer;

namespace {

constexpr int kDummyModel = 1;
// Hamlib's dummy turns about 6.5 degrees a second.
constexpr int kTurnWaitMs = 30000;
constexpr int kConnectWaitMs = 10000;

RotatorSettings network(const QString& address)
{
    return {kNetRotctlModel, address, 0};
}

bool waitConnected(const RotatorLink& link, int ms = kConnectWaitMs)
{
    return QTest::qWaitFor([&] { return link.isConnected(); }, ms);
}

// Waits until the rotator has left 0 and tells which way it went; 0 when it
// did not move.
double directionOfTurn(const Rotctld& daemon)
{
    double azimuth = 0;
    const bool moved = QTest::qWaitFor([&] {
        azimuth = daemon.azimuth().value_or(0);
        return std::fabs(azimuth) > 3;
    }, kTurnWaitMs);
    return moved ? azimuth : 0;
}

// A real daemon and a link connected to it.
struct Connected {
    explicit Connected(const QStringList& daemonArguments = {}) : daemon(daemonArguments) {}
    bool start()
    {
        if (!daemon.start())
            return false;
        link.open(network(daemon.address()));
        return waitConnected(link);
    }
    Rotctld daemon;
    RotatorLink link;
};

}  // namespace

// How long the daemon is held still: well inside the link's timeout for a
// network call, so that the link does not count the daemon as lost.
constexpr int kFrozenMs = 200;

class TestRotatorLink : public QObject {
    Q_OBJECT

private slots:
    void modelsAreListedByMakerAndName()
    {
        const QList<RotatorModel> models = AllRotatorModels();
        QVERIFY(models.size() > 20);
        const auto net = std::find_if(models.begin(), models.end(),
                                      [](const RotatorModel& m) { return m.number == 2; });
        QVERIFY(net != models.end());
        QCOMPARE(net->maker, QStringLiteral("Hamlib"));
        QCOMPARE(net->name, QStringLiteral("NET rotctl"));
        QVERIFY(net->network);
        QCOMPARE(RotatorModelName(601), QStringLiteral("Yaesu GS-232A"));
        QVERIFY(RotatorModelName(999999).isEmpty());
        for (qsizetype i = 1; i < models.size(); ++i)
            QVERIFY(QString::compare(models[i - 1].maker, models[i].maker, Qt::CaseInsensitive) <= 0);
    }

    void connectsToRotctldAndFollowsItsPosition()
    {
        Connected c;
        Rotctld& daemon = c.daemon;
        RotatorLink& link = c.link;
        QSignalSpy positions(&link, &RotatorLink::positionChanged);
        QVERIFY(c.start());
        QCOMPARE(link.status().state, RotatorStatus::State::Connected);
        QCOMPARE(link.status().model, QStringLiteral("Hamlib NET rotctl"));
        QCOMPARE(link.status().port, daemon.address());
        QTRY_VERIFY(!positions.isEmpty());
        QCOMPARE(positions.last().at(0).toDouble(), 0.0);

        // Moved by another program sharing the daemon: seen here.
        daemon.command(QStringLiteral("P 10 0"));
        QTRY_VERIFY_WITH_TIMEOUT(positions.last().at(0).toDouble() > 9.5, kTurnWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(link.status().state, RotatorStatus::State::Connected, 3000);
    }

    void turnsInTheRotatorsOwnRange_data()
    {
        QTest::addColumn<QStringList>("daemonArguments");
        QTest::addColumn<double>("heading");
        QTest::addColumn<int>("direction");
        QTest::newRow("-180..180 turns west for 292") << QStringList{"-C", "min_az=-180,max_az=180"} << 292.0 << -1;
        QTest::newRow("-180..180 turns east for 45") << QStringList{"-C", "min_az=-180,max_az=180"} << 45.0 << 1;
        // The dummy's own range: -180..450 with overlap; 292 is nearer as -68.
        QTest::newRow("overlap takes the short way") << QStringList{} << 292.0 << -1;
        QTest::newRow("0..360 turns east round for 292") << QStringList{"-C", "min_az=0,max_az=360"} << 292.0 << 1;
    }

    void turnsInTheRotatorsOwnRange()
    {
        QFETCH(QStringList, daemonArguments);
        QFETCH(double, heading);
        QFETCH(int, direction);
        Connected c(daemonArguments);
        QSignalSpy targets(&c.link, &RotatorLink::targetSent);
        QVERIFY(c.start());
        c.link.turnTo(heading);
        QTRY_COMPARE(targets.size(), 1);
        QCOMPARE(targets.at(0).at(0).toDouble(), heading);
        const double azimuth = directionOfTurn(c.daemon);
        QVERIFY2(azimuth * direction > 0, qPrintable(QString::number(azimuth)));
    }

    void aHeadingOutOfRangeIsRefusedAndNotSent()
    {
        Connected c({"-C", "min_az=0,max_az=180"});
        Rotctld& daemon = c.daemon;
        RotatorLink& link = c.link;
        QSignalSpy targets(&link, &RotatorLink::targetSent);
        QVERIFY(c.start());
        link.turnTo(292);
        QTRY_COMPARE(link.status().state, RotatorStatus::State::Refused);
        QCOMPARE(link.status().heading, 292.0);
        QVERIFY(targets.isEmpty());
        QTest::qWait(500);
        QCOMPARE(daemon.azimuth(), std::optional(0.0));
        // A heading it can reach goes.
        link.turnTo(20);
        QTRY_COMPARE(targets.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(daemon.azimuth().value_or(0) > 1, kTurnWaitMs);
    }

    void stopAndPark()
    {
        Connected c;
        Rotctld& daemon = c.daemon;
        RotatorLink& link = c.link;
        QVERIFY(c.start());
        link.turnTo(90);
        QTRY_VERIFY_WITH_TIMEOUT(daemon.azimuth().value_or(0) > 3, kTurnWaitMs);
        link.stop();
        QTest::qWait(300);
        const double stopped = daemon.azimuth().value_or(-1);
        QTest::qWait(700);
        QCOMPARE(daemon.azimuth().value_or(-2), stopped);
        QVERIFY(stopped < 60);
        // The dummy parks at 0 (its own park position): it turns back.
        link.park();
        QTRY_VERIFY_WITH_TIMEOUT(daemon.azimuth().value_or(99) < stopped - 2, kTurnWaitMs);
    }

    void requestsWhileBusyKeepOnlyTheNewest()
    {
        Connected c;
        RotatorLink& link = c.link;
        QSignalSpy targets(&link, &RotatorLink::targetSent);
        QVERIFY(c.start());
        // The daemon held still keeps the worker in its call (the first turn,
        // or a poll) while every other request is asked: of those only the
        // last may reach the rotator.
        c.daemon.freeze();
        for (int heading = 100; heading >= 10; heading -= 10)
            link.turnTo(heading);
        QTest::qWait(kFrozenMs);
        c.daemon.thaw();
        QTRY_VERIFY(!targets.isEmpty() && targets.last().at(0).toDouble() == 10.0);
        QTest::qWait(300);
        QVERIFY(targets.size() <= 2);
        QCOMPARE(targets.last().at(0).toDouble(), 10.0);
        if (targets.size() == 2)
            QCOMPARE(targets.first().at(0).toDouble(), 100.0);
    }

    void inProcessDummy()
    {
        RotatorLink link;
        QSignalSpy positions(&link, &RotatorLink::positionChanged);
        link.open({kDummyModel, QString(), 0});
        QVERIFY(waitConnected(link));
        QCOMPARE(link.status().model, QStringLiteral("Hamlib Dummy"));
        link.turnTo(350);   // -10 in the dummy's count, shown as 350
        QTRY_VERIFY_WITH_TIMEOUT(!positions.isEmpty() && positions.last().at(0).toDouble() < 357
                                     && positions.last().at(0).toDouble() > 340,
                                 kTurnWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(positions.last().at(0).toDouble(), 350.0, kTurnWaitMs);
    }

    void aDaemonThatDiesIsReportedAndReconnected()
    {
        Connected c;
        Rotctld& daemon = c.daemon;
        RotatorLink& link = c.link;
        QSignalSpy connected(&link, &RotatorLink::connectedChanged);
        QVERIFY(c.start());
        daemon.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!link.isConnected(), 5000);
        QCOMPARE(link.status().state == RotatorStatus::State::Lost
                     || link.status().state == RotatorStatus::State::Unreachable,
                 true);
        QVERIFY(!link.status().error.isEmpty());
        QCOMPARE(link.status().retrySeconds, RotatorLink::kRetrySeconds);
        QVERIFY(daemon.start());   // same port
        QVERIFY(waitConnected(link, (RotatorLink::kRetrySeconds + 5) * 1000));
        link.turnTo(20);
        QTRY_VERIFY_WITH_TIMEOUT(daemon.azimuth().value_or(0) > 1, kTurnWaitMs);
        QCOMPARE(connected.size(), 3);   // up, down, up
    }

    void nobodyListeningIsUnreachableAndTriedAgain()
    {
        Rotctld daemon;   // its port, with no daemon on it
        QVERIFY(daemon.start());
        daemon.kill();
        RotatorLink link;
        link.open(network(daemon.address()));
        QTRY_COMPARE(link.status().state, RotatorStatus::State::Unreachable);
        QCOMPARE(link.status().port, daemon.address());
        QVERIFY(daemon.start());
        QVERIFY(waitConnected(link, (RotatorLink::kRetrySeconds + 5) * 1000));
    }

    void aSilentPeerCostsTheWindowNothing()
    {
        SilentPeer peer;
        RotatorLink link;
        // The window's own timer keeps its pace while the worker waits.
        QTimer tick;
        int ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(50);
        QElapsedTimer clock;
        clock.start();
        link.open(network(peer.address()));
        link.turnTo(100);
        QTest::qWait(2500);
        QVERIFY(!link.isConnected());
        QVERIFY2(ticks >= 2500 / 50 - 10, qPrintable(QString::number(ticks)));
        QVERIFY(peer.accepted() >= 1);
        // Closing does not wait for the call in progress.
        clock.restart();
        link.close();
        QVERIFY(clock.elapsed() < 100);
        QCOMPARE(link.status().state, RotatorStatus::State::Disconnected);
    }

    void closingEndsTheThreadAndThePort()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        const int threadsBefore = threadCount();
        const int socketsBefore = socketCount();
        {
            RotatorLink link;
            link.open(network(daemon.address()));
            QVERIFY(waitConnected(link));
            link.close();
            QVERIFY(!link.isOpen());
            QVERIFY(!link.isConnected());
            link.open(network(daemon.address()));
            QVERIFY(waitConnected(link));
        }
        // The link's end leaves no connection open at the daemon: it serves
        // others, and no thread of the link is left.
        QVERIFY(daemon.azimuth().has_value());
        QCOMPARE(threadCount(), threadsBefore);
        QCOMPARE(socketCount(), socketsBefore);
    }

private:
    // The process's open sockets, from the system's list of its files.
    static int socketCount()
    {
        int sockets = 0;
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error))
            sockets += std::filesystem::read_symlink(fd.path(), error).string().starts_with("socket:") ? 1 : 0;
        return sockets;
    }
    // The process's threads, from the system's list of its tasks.
    static int threadCount()
    {
        return static_cast<int>(QDir(QStringLiteral("/proc/self/task"), QString(), QDir::NoSort,
                                     QDir::Dirs | QDir::NoDotAndDotDot)
                                    .count());
    }
};

QTEST_MAIN(TestRotatorLink)
#include "test_rotator_link.moc"
