// The rotator link against a real rotctld and Hamlib's in-process dummy:
// connecting, turning within the rotator's own range, refusing what it cannot
// reach, stopping and parking, a daemon that dies and comes back, and a peer
// that never answers.

#include "links/RotatorFollower.h"
#include "links/RotatorLink.h"
#include "links/RotatorModels.h"
#include "support/ClockWait.h"
#include "support/Rotctld.h"

#include <QDir>
#include <filesystem>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orvane;
using orvane::test::Rotctld;
using orvane::test::BlackHole;
using orvane::test::EndlessPeer;
using orvane::test::FakeRotctld;
using orvane::test::SilentPeer;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

constexpr int kDummyModel = 1;
// Hamlib's dummy turns about 6.5 degrees a second; the turns of these tests
// take a few seconds, and two such waits fit QtTest's watchdog.
constexpr int kTurnWaitMs = 20000;
constexpr int kConnectWaitMs = 10000;
// A rotator that moves nothing in this long has stopped (the dummy would have
// turned three degrees).
constexpr int kStillMs = 500;

RotatorSettings network(const QString& address)
{
    RotatorSettings settings;
    settings.model = kNetRotctlModel;
    settings.port = address;
    return settings;
}

// The process's threads, from the system's list of its tasks.
int processThreads()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task"), QString(), QDir::NoSort, QDir::Dirs | QDir::NoDotAndDotDot).count());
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

constexpr int kStillPollMs = 500;   // the worker's poll of a still rotator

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
        ORVANE_WAIT_VERIFY(positions.last().at(0).toDouble() > 9.5, kTurnWaitMs);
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
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 1, kTurnWaitMs);
    }

    void stopAndPark()
    {
        Connected c;
        Rotctld& daemon = c.daemon;
        RotatorLink& link = c.link;
        QVERIFY(c.start());
        link.turnTo(90);
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 3, kTurnWaitMs);
        link.stop();
        const std::optional<double> stopped = daemon.azimuthOnceStill(kStillMs, kTurnWaitMs);
        QVERIFY(stopped);
        QVERIFY2(*stopped < 60, qPrintable(QString::number(*stopped)));
        // The dummy parks at 0 (its own park position): it turns back.
        link.park();
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(99) < *stopped - 2, kTurnWaitMs);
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
        RotatorSettings dummy;
        dummy.model = kDummyModel;
        link.open(dummy);
        QVERIFY(waitConnected(link));
        QCOMPARE(link.status().model, QStringLiteral("Hamlib Dummy"));
        link.turnTo(350);   // -10 in the dummy's count, shown as 350
        // One wait, to the end of the turn; the readings on the way tell that
        // it went the short way, through headings between 350 and 360.
        // Hamlib's dummy counts in float steps and stops within a step of
        // its target (at -9.984 as often as at -10).
        constexpr double kArrivedDegrees = 0.1;
        ORVANE_WAIT_VERIFY(!positions.isEmpty() && std::fabs(positions.last().at(0).toDouble() - 350.0) < kArrivedDegrees,
                           kTurnWaitMs);
        QVERIFY(std::fabs(positions.last().at(1).toDouble() + 10.0) < kArrivedDegrees);
        for (const QList<QVariant>& position : positions) {
            const double heading = position.at(0).toDouble();
            QVERIFY2(heading == 0 || heading >= 350 - kArrivedDegrees, qPrintable(QString::number(heading)));
        }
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
        ORVANE_WAIT_VERIFY(daemon.azimuth().value_or(0) > 1, kTurnWaitMs);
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
        QSignalSpy statuses(&link, &RotatorLink::statusChanged);
        link.open(network(peer.address()));
        link.turnTo(100);
        // The window's own timer keeps its pace while the worker waits in
        // its call: many ticks pass before the call gives up.
        QTimer tick;
        int ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        QTRY_VERIFY(peer.accepted() >= 1);
        QTRY_VERIFY(ticks >= 20);
        QVERIFY(!link.isConnected());
        // What answers is no rotator daemon; the operator is told so.
        QTRY_COMPARE_WITH_TIMEOUT(link.status().state, RotatorStatus::State::NotADaemon, 10000);
        QCOMPARE(link.status().error, QStringLiteral("Communication timed out"));
        // Closing does not wait for the call in progress: the link is
        // closed when close() returns.
        link.open(network(peer.address()));
        QTRY_VERIFY(peer.accepted() >= 2);
        link.close();
        QCOMPARE(link.status().state, RotatorStatus::State::Disconnected);
        QVERIFY(!link.isOpen());
    }

    void aRigDaemonIsToldApartFromAnAbsentOne()
    {
        // Hamlib's rig daemon on the port answers, but not as rotctld does.
        QProcess rigctld;
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        rigctld.start(QStringLiteral("rigctld"), {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                                                  QStringLiteral("127.0.0.1"), QStringLiteral("-t"),
                                                  QString::number(port)});
        QVERIFY(rigctld.waitForStarted());
        QTcpSocket socket;
        QVERIFY(QTest::qWaitFor([&] {
            socket.connectToHost(QHostAddress::LocalHost, port);
            return socket.waitForConnected(200);
        }, kConnectWaitMs));
        socket.close();
        RotatorLink link;
        link.open(network(QStringLiteral("127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(link.status().state, RotatorStatus::State::NotADaemon, kConnectWaitMs);
        QVERIFY(!link.status().error.isEmpty());
        rigctld.kill();
        rigctld.waitForFinished();
    }

    void impossiblePositionsAreErrorsNotHeadings_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<double>("maxElevation");
        QTest::addColumn<QString>("elevationSent");
        QTest::newRow("nan") << QByteArray("nan\nnan\n") << 90.0 << "20.000000";
        QTest::newRow("inf") << QByteArray("inf\n0\n") << 90.0 << "20.000000";
        QTest::newRow("1e308") << QByteArray("1e308\n0\n") << 90.0 << "20.000000";
        QTest::newRow("-1e308") << QByteArray("-1e308\n0\n") << 90.0 << "20.000000";
        QTest::newRow("a garbage elevation") << QByteArray("10\ninf\n") << 90.0 << "20.000000";
        QTest::newRow("a line without end") << QByteArray(64 * 1024, '9') << 90.0 << "20.000000";
        QTest::newRow("a mebibyte without end") << QByteArray(1024 * 1024, '9') << 90.0 << "20.000000";
        QTest::newRow("azimuth-only rotator") << QByteArray("10\ninf\n") << 0.0 << "0.000000";
    }

    void impossiblePositionsAreErrorsNotHeadings()
    {
        QFETCH(QByteArray, answer);
        QFETCH(double, maxElevation);
        QFETCH(QString, elevationSent);
        FakeRotctld daemon(0, 360, maxElevation);
        daemon.answer("p", "10.000000\n20.000000\n");
        RotatorLink link;
        QSignalSpy positions(&link, &RotatorLink::positionChanged);
        QSignalSpy unknown(&link, &RotatorLink::positionUnknown);
        link.open(network(daemon.address()));
        QVERIFY(waitConnected(link));
        QTRY_VERIFY(!positions.isEmpty());
        QCOMPARE(positions.last().at(0).toDouble(), 10.0);

        daemon.answer("p", answer);
        QTRY_COMPARE_WITH_TIMEOUT(link.status().state, RotatorStatus::State::BadPosition, kConnectWaitMs);
        QCOMPARE(unknown.size(), 1);
        QCOMPARE(positions.size(), 1);
        // A turn still goes, with the last elevation read that made sense.
        link.turnTo(100);
        QTRY_VERIFY(daemon.received().contains(QStringLiteral("P 100.000000 ") + elevationSent));
        QCOMPARE(positions.size(), 1);
    }

    void theStatusGivesTheErrorsOwnWords_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("words");
        QTest::newRow("timed out") << QByteArray("RPRT -5\n") << "Communication timed out";
        QTest::newRow("IO error") << QByteArray("RPRT -6\n") << "IO error";
        QTest::newRow("protocol") << QByteArray("RPRT -8\n") << "Protocol error";
    }

    void theStatusGivesTheErrorsOwnWords()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, words);
        FakeRotctld daemon(0, 360);
        RotatorLink link;
        link.open(network(daemon.address()));
        QVERIFY(waitConnected(link));
        daemon.answer("p", reply);
        QTRY_COMPARE(link.status().state, RotatorStatus::State::Lost);
        QCOMPARE(link.status().error, words);
    }

    void aSerialPortThatCannotBeOpenedGivesTheErrorsWords()
    {
        // A serial model's opening fails with Hamlib's trace of its own
        // calls ("gs232a_rot_init called") before the error: only the
        // error's words are shown.
        RotatorSettings serial;
        serial.model = 601;   // Yaesu GS-232A
        serial.port = QStringLiteral("/dev/orvane-no-such-device");
        RotatorLink link;
        link.open(serial);
        QTRY_COMPARE(link.status().state, RotatorStatus::State::Unreachable);
        QVERIFY(!link.status().network);
        QCOMPARE(link.status().error, QStringLiteral("IO error"));
        QCOMPARE(link.status().retrySeconds, RotatorLink::kRetrySeconds);
    }

    void aSoftErrorKeepsTheLink()
    {
        // The operator's limit is wider than the daemon's: the daemon
        // refuses 300 with "invalid parameter", a refusal, not a lost link.
        Connected c({"-C", "min_az=0,max_az=270"});
        QVERIFY(c.daemon.start());
        RotatorSettings settings = network(c.daemon.address());
        settings.maxAzimuth = 360;
        QSignalSpy connected(&c.link, &RotatorLink::connectedChanged);
        c.link.open(settings);
        QVERIFY(waitConnected(c.link));
        QCOMPARE(c.link.status().maxAzimuth, 360.0);
        c.link.turnTo(300);
        QTRY_COMPARE(c.link.status().state, RotatorStatus::State::CommandFailed);
        QCOMPARE(c.link.status().error, QStringLiteral("Invalid parameter"));
        QTest::qWait(kStillPollMs * 2);
        QVERIFY(c.link.isConnected());
        QCOMPARE(connected.size(), 1);
    }

    void theOperatorsLimitsReplaceTheDaemons()
    {
        Connected c;   // the dummy says -180..450
        QVERIFY(c.daemon.start());
        RotatorSettings settings = network(c.daemon.address());
        settings.minAzimuth = 0;
        settings.maxAzimuth = 180;
        c.link.open(settings);
        QVERIFY(waitConnected(c.link));
        QCOMPARE(c.link.status().minAzimuth, 0.0);
        QCOMPARE(c.link.status().maxAzimuth, 180.0);
        c.link.turnTo(292);
        QTRY_COMPARE(c.link.status().state, RotatorStatus::State::Refused);
    }

    void turningByHandUntilStopped_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("clockwise") << 1;
        QTest::newRow("counter-clockwise") << -1;
    }

    void turningByHandUntilStopped()
    {
        QFETCH(int, direction);
        Connected c;
        QVERIFY(c.start());
        if (direction > 0)
            c.link.turnClockwise();
        else
            c.link.turnCounterClockwise();
        ORVANE_WAIT_VERIFY(c.daemon.azimuth().value_or(0) * direction > 3, kTurnWaitMs);
        c.link.stop();
        // Stopped: two readings a poll apart agree.
        QVERIFY(c.daemon.azimuthOnceStill(kStillPollMs, kTurnWaitMs));
    }

    void stopDropsTheBeamWaitingToSettle()
    {
        // A beam waiting for its settle time when Stop or Park is pressed
        // never goes, not even on a later Enter.
        RotatorFollower follower;
        QSignalSpy targets(&follower, &RotatorFollower::target);
        follower.setSettle(FollowGate::Time(5000));
        follower.setFollowing(true);
        follower.published(120);
        follower.holdStill();
        follower.sendAtOnce();
        QVERIFY(targets.isEmpty());
        // A new beam after it goes as usual.
        follower.published(200);
        follower.sendAtOnce();
        QCOMPARE(targets.size(), 1);
        QCOMPARE(targets.at(0).at(0).toDouble(), 200.0);
    }

    void theSameBeamPublishedAgainIsNoChange()
    {
        // The main window publishes the beam again as its clock ticks: the
        // settle time counts from the last change, not from the last
        // publication. Published again far more often than the settle time,
        // the beam still reaches the daemon.
        Connected c;
        QVERIFY(c.start());
        RotatorFollower follower;
        QObject::connect(&follower, &RotatorFollower::target, &c.link, &RotatorLink::turnTo);
        QSignalSpy targets(&follower, &RotatorFollower::target);
        follower.setSettle(FollowGate::Time(300));
        follower.setFollowing(true);
        follower.published(20);
        QTimer again;
        QObject::connect(&again, &QTimer::timeout, &follower, [&follower] { follower.published(20); });
        again.start(50);
        ORVANE_WAIT_VERIFY(c.daemon.azimuth().value_or(0) > 1, kTurnWaitMs);
        QCOMPARE(targets.size(), 1);
        QCOMPARE(targets.at(0).at(0).toDouble(), 20.0);
    }

    void endingTheLinkDoesNotWaitForAStuckWorker_data()
    {
        QTest::addColumn<bool>("endless");
        QTest::newRow("a full listening queue") << false;
        QTest::newRow("an endless answer to the opening") << true;
    }

    void endingTheLinkDoesNotWaitForAStuckWorker()
    {
        // Both hold Hamlib's rot_open for minutes or for ever; the link's end
        // waits its bounded time and leaves the thread to the process's end.
        QFETCH(bool, endless);
        BlackHole hole;
        EndlessPeer peer;
        const QString address = endless ? peer.address() : hole.address();
        auto link = std::make_unique<RotatorLink>();
        QSignalSpy statuses(link.get(), &RotatorLink::statusChanged);
        link->open(network(address));
        // The worker's own "connecting", just before it calls Hamlib.
        QTRY_COMPARE(statuses.size(), 2);
        link.reset();
        QVERIFY(true);   // reached: the end did not wait for the call
    }

    void connectAndDisconnectLeaveOneWorkerAtMost()
    {
        BlackHole hole;
        const int before = processThreads();
        RotatorLink link;
        for (int i = 0; i < 20; ++i) {
            link.open(network(hole.address()));
            QTest::qWait(20);
            link.close();
        }
        link.open(network(hole.address()));
        QVERIFY(link.isOpen());
        QCOMPARE(link.status().state, RotatorStatus::State::Connecting);
        QVERIFY2(link.threadCount() <= 1, qPrintable(QString::number(link.threadCount())));
        QVERIFY2(processThreads() <= before + 1, qPrintable(QString::number(processThreads() - before)));
    }

    void closingEndsTheThreadAndThePort()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        const int threadsBefore = processThreads();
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
        // others, and no thread of the link is left (threads of earlier tests
        // still stuck in a call may end meanwhile). The worker ends on its
        // own after its last call, later on a loaded machine.
        QVERIFY(daemon.azimuth().has_value());
        ORVANE_WAIT_VERIFY(processThreads() <= threadsBefore, kConnectWaitMs);
        ORVANE_WAIT_VERIFY(socketCount() <= socketsBefore, kConnectWaitMs);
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
};

QTEST_MAIN(TestRotatorLink)
#include "test_rotator_link.moc"
