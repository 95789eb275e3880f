#pragma once
// A real rotctld (Hamlib's rotator daemon) on a free loopback port, driving
// Hamlib's dummy rotator, and a plain client of it that asks where the
// rotator points. The daemon ends with the object.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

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

}  // namespace orvane::test
