#include "support/ChannelClient.h"

#include <QTest>

namespace orvane::test {

ChannelClient::ChannelClient(const QString& socketPath)
{
    QObject::connect(&socket, &QLocalSocket::readyRead, [this] { take(); });
    socket.connectToServer(socketPath);
}

bool ChannelClient::waitConnected()
{
    // A starting program's socket exists a moment before it listens, and a
    // connection in that moment is refused: the client tries again, as a
    // peer would.
    return QTest::qWaitFor([this] {
        if (socket.state() == QLocalSocket::UnconnectedState && socket.error() == QLocalSocket::ConnectionRefusedError)
            socket.connectToServer();
        return socket.state() == QLocalSocket::ConnectedState;
    }, kWaitMs);
}

bool ChannelClient::waitClosed()
{
    return QTest::qWaitFor([this] { return socket.state() == QLocalSocket::UnconnectedState; }, kWaitMs);
}

void ChannelClient::send(const QByteArray& line)
{
    socket.write(line + "\r\n");
    socket.flush();
}

bool ChannelClient::open()
{
    if (!waitConnected()) {
        account_ = QStringLiteral("not connected (state %1, error: %2)")
                       .arg(int(socket.state()))
                       .arg(socket.errorString());
        return false;
    }
    send("CONNECT Data");
    const QByteArray answer = next();
    account_ = QStringLiteral("CONNECT Data answered with %1 (state %2, %3 bytes unread)")
                   .arg(QString::fromLatin1(answer))
                   .arg(int(socket.state()))
                   .arg(pending_.size());
    return answer == "ACK";
}

bool ChannelClient::disconnect()
{
    send("DISCONNECT");
    return next() == "ACK" && waitClosed();
}

QByteArray ChannelClient::next(int waitMs)
{
    [[maybe_unused]] const bool arrived = QTest::qWaitFor([this] { return !lines_.isEmpty(); }, waitMs);
    return lines_.isEmpty() ? kNothing : lines_.takeFirst();
}

QByteArrayList ChannelClient::drain(int quietMs)
{
    QByteArrayList all;
    for (QByteArray line; (line = next(quietMs)) != kNothing;)
        all.append(line);
    return all;
}

void ChannelClient::take()
{
    pending_ += socket.readAll();
    for (qsizetype end; (end = pending_.indexOf("\r\n")) >= 0;) {
        lines_.append(pending_.left(end));
        pending_.remove(0, end + 2);
    }
}

}  // namespace orvane::test
