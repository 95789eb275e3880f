#pragma once
// A real rotctld (Hamlib's rotator daemon) on a free loopback port, driving
// Hamlib's dummy rotator, and a plain client of it that asks where the
// rotator points. The daemon ends with the object.

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace orvane::test {

class Rotctld {
public:
    // `extraArguments` go to rotctld as they are, for example
    // {"-C", "min_az=-180,max_az=180"}.
    explicit Rotctld(const QStringList& extraArguments = {});
    ~Rotctld();

    // Starts the daemon and waits until it answers; false when it does not.
    bool start();
    // Kills it the hard way, as a crash would.
    void kill();
    bool running() const { return process_.state() == QProcess::Running; }
    // Holds the daemon still (SIGSTOP) or lets it go on (SIGCONT), so that
    // the link's worker waits in a call for as long as a test needs.
    void freeze();
    void thaw();

    quint16 port() const { return port_; }
    QString address() const;   // "127.0.0.1:PORT"

    // The azimuth the rotator reports, in its own count; nothing when the
    // daemon does not answer.
    std::optional<double> azimuth() const;
    // The azimuth once the rotator has stood still for `stillMs` (two reads
    // that far apart agree), waiting on the clock at most `timeoutMs`;
    // nothing when it never stood still. A stop reaches the daemon through
    // the link's thread, later on a loaded machine: a test that reads once
    // after a fixed time reads a rotator still turning.
    std::optional<double> azimuthOnceStill(int stillMs, int timeoutMs) const;
    // Sends one command line and returns the answer's first line.
    QString command(const QString& line) const;

private:
    QStringList arguments_;
    QProcess process_;
    quint16 port_ = 0;
};

// A loopback server that accepts connections and never answers them.
class SilentPeer {
public:
    SilentPeer();
    ~SilentPeer();
    QString address() const;
    int accepted() const;

private:
    struct State;
    State* state_;
};

// A daemon in the test's own event loop that opens like rotctld (its
// \dump_state names the range given) and answers each command as told:
// garbage positions, error codes. Every other line is answered "RPRT 0"
// and kept, for the test to read what the link sent.
class FakeRotctld {
public:
    // An azimuth-only rotator when maxElevation is 0.
    FakeRotctld(double minAzimuth, double maxAzimuth, double maxElevation = 90);
    ~FakeRotctld();
    QString address() const;
    // The answer to a command, by its first word ("p", "P", "S", ...).
    void answer(const QByteArray& command, const QByteArray& reply);
    // The lines received, \dump_state and p left out.
    QStringList received() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A loopback port whose listening queue is full: a connection to it is
// neither accepted nor refused, and the caller's connect() waits for the
// system's timeout (about two minutes). Closing it ends that wait.
class BlackHole {
public:
    BlackHole();
    ~BlackHole();
    QString address() const;

private:
    int listener_ = -1;
    std::vector<int> fillers_;
    quint16 port_ = 0;
};

// A peer that answers whatever it is sent with an endless line, from a
// thread of its own, so that it keeps writing while the test waits.
class EndlessPeer {
public:
    EndlessPeer();
    ~EndlessPeer();
    QString address() const;

private:
    void serve();
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> ending_{false};
    std::thread thread_;
};

}  // namespace orvane::test
