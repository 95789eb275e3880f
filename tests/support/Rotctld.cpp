#include "support/Rotctld.h"

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <csignal>

namespace orvane::test {

namespace {

constexpr int kAnswerWaitMs = 3000;
constexpr int kStartWaitMs = 10000;
constexpr int kDummyModel = 1;

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

Rotctld::Rotctld(const QStringList& extraArguments) : arguments_(extraArguments) {}

Rotctld::~Rotctld()
{
    kill();
}

QString Rotctld::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

bool Rotctld::start()
{
    if (port_ == 0)
        port_ = freePort();
    QStringList arguments{QStringLiteral("-m"), QString::number(kDummyModel), QStringLiteral("-T"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(port_)};
    arguments += arguments_;
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("rotctld"), arguments);
    if (!process_.waitForStarted())
        return false;
    return QTest::qWaitFor([this] { return azimuth().has_value(); }, kStartWaitMs);
}

void Rotctld::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished();
}

QString Rotctld::command(const QString& line) const
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port_);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return {};
    socket.write(line.toLatin1() + '\n');
    if (!socket.waitForReadyRead(kAnswerWaitMs))
        return {};
    while (!socket.canReadLine() && socket.waitForReadyRead(kAnswerWaitMs)) {
    }
    return QString::fromLatin1(socket.readLine()).trimmed();
}

std::optional<double> Rotctld::azimuth() const
{
    bool number = false;
    const double value = command(QStringLiteral("p")).toDouble(&number);
    if (!number)
        return std::nullopt;
    return value;
}

struct SilentPeer::State {
    QTcpServer server;
    QList<QTcpSocket*> held;
};

SilentPeer::SilentPeer() : state_(new State)
{
    state_->server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&state_->server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = state_->server.nextPendingConnection())
            state_->held.append(socket);
    });
}

SilentPeer::~SilentPeer()
{
    delete state_;
}

QString SilentPeer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(state_->server.serverPort());
}

int SilentPeer::accepted() const
{
    return static_cast<int>(state_->held.size());
}

void Rotctld::freeze()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
}

void Rotctld::thaw()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
}

}  // namespace orvane::test
