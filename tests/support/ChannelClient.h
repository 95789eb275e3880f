#pragma once
// A client of the azimuth channel on a real socket, in the test's own
// process: it reads the server's lines as the event loop delivers them, so
// a test waits on the loop that the window's server shares.

#include <QByteArrayList>
#include <QLocalSocket>
#include <QString>

namespace orvane::test {

class ChannelClient {
public:
    // A wait for something that must come: long enough for a program that
    // is still starting on a loaded machine, and spent only when it fails.
    static constexpr int kWaitMs = 30000;
    // What next() gives when no line came in time.
    static inline const QByteArray kNothing = "<nothing>";

    explicit ChannelClient(const QString& socketPath);

    bool waitConnected();
    bool waitClosed();

    // One line; the CR LF is added.
    void send(const QByteArray& line);
    // Connects, sends CONNECT Data and waits for its ACK.
    bool open();
    // What the link went through, for a failure's message: its state, its
    // last error and the answer that came instead of ACK.
    QString account() const { return account_; }
    // Sends DISCONNECT and waits until the server has closed the link.
    bool disconnect();

    // The next line without its CR LF, or kNothing after the wait.
    QByteArray next(int waitMs = kWaitMs);
    // Every line that arrives until none has come for `quietMs`.
    QByteArrayList drain(int quietMs);

    QLocalSocket socket;

private:
    void take();

    QByteArray pending_;
    QByteArrayList lines_;
    QString account_;
};

}  // namespace orvane::test
