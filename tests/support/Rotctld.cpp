#include "support/Rotctld.h"

#include <QElapsedTimer>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

std::optional<double> Rotctld::azimuthOnceStill(int stillMs, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    std::optional<double> before = azimuth();
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(stillMs);
        const std::optional<double> now = azimuth();
        if (now && now == before)
            return now;
        before = now;
    }
    return std::nullopt;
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

namespace {

// A loopback listener on a free port; -1 when none could be made.
int listenOnLoopback(int backlog, quint16& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    port = ntohs(address.sin_port);
    return fd;
}

QString loopback(quint16 port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

}  // namespace

struct FakeRotctld::State {
    QTcpServer server;
    QList<QTcpSocket*> clients;
    QByteArray dumpState;
    QHash<QByteArray, QByteArray> replies;
    QStringList received;
};

FakeRotctld::FakeRotctld(double minAzimuth, double maxAzimuth, double maxElevation) : state_(std::make_unique<State>())
{
    // What rotctld of Hamlib 4.5 says to \dump_state.
    state_->dumpState = "1\n2\nmin_az=" + QByteArray::number(minAzimuth, 'f', 6) + "\nmax_az="
                        + QByteArray::number(maxAzimuth, 'f', 6) + "\nmin_el=0.000000\nmax_el="
                        + QByteArray::number(maxElevation, 'f', 6) + "\nsouth_zero=0\nrot_type=AzEl\ndone\n";
    state_->replies.insert("p", "0.000000\n0.000000\n");
    state_->server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&state_->server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = state_->server.nextPendingConnection()) {
            state_->clients.append(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine().trimmed();
                    const QByteArray command = line.split(' ').value(0);
                    if (line == "\\dump_state") {
                        socket->write(state_->dumpState);
                        continue;
                    }
                    if (command != "p")
                        state_->received.append(QString::fromLatin1(line));
                    socket->write(state_->replies.value(command, "RPRT 0\n"));
                }
            });
        }
    });
}

FakeRotctld::~FakeRotctld()
{
    qDeleteAll(state_->clients);
}

QString FakeRotctld::address() const
{
    return loopback(state_->server.serverPort());
}

void FakeRotctld::answer(const QByteArray& command, const QByteArray& reply)
{
    state_->replies.insert(command, reply);
}

QStringList FakeRotctld::received() const
{
    return state_->received;
}

BlackHole::BlackHole()
{
    // The smallest queue, filled by connections nobody accepts.
    constexpr int kFillers = 3;
    listener_ = listenOnLoopback(0, port_);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port_);
    for (int i = 0; i < kFillers; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers_.push_back(fd);
    }
}

BlackHole::~BlackHole()
{
    for (const int fd : fillers_)
        ::close(fd);
    ::close(listener_);
}

QString BlackHole::address() const
{
    return loopback(port_);
}

EndlessPeer::EndlessPeer()
{
    listener_ = listenOnLoopback(SOMAXCONN, port_);
    thread_ = std::thread([this] { serve(); });
}

EndlessPeer::~EndlessPeer()
{
    ending_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

QString EndlessPeer::address() const
{
    return loopback(port_);
}

void EndlessPeer::serve()
{
    constexpr int kPollMs = 50;
    constexpr std::size_t kChunk = 64 * 1024;
    const std::vector<char> digits(kChunk, '1');
    // A client is answered once it has asked: bytes waiting before its
    // first request make Hamlib 4.5's flush before a request overrun its
    // buffer and abort the process, which is not what these tests are about.
    struct Client {
        int fd = -1;
        bool asked = false;
    };
    std::vector<Client> clients;
    while (!ending_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, clients.empty() ? kPollMs : 0) > 0 && (waiting.revents & POLLIN) != 0) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
            if (client >= 0)
                clients.push_back({client, false});
        }
        for (Client& client : clients) {
            if (!client.asked) {
                char request[256];
                pollfd readable{client.fd, POLLIN, 0};
                if (::poll(&readable, 1, kPollMs) > 0 && ::recv(client.fd, request, sizeof request, 0) > 0)
                    client.asked = true;
                continue;
            }
            pollfd writable{client.fd, POLLOUT, 0};
            if (::poll(&writable, 1, kPollMs) > 0)
                (void)::send(client.fd, digits.data(), digits.size(), MSG_NOSIGNAL);
        }
    }
    for (const Client& client : clients)
        ::close(client.fd);
}

}  // namespace orvane::test
