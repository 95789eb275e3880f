#include "links/ClusterLink.h"

#include <QHostAddress>

#include <algorithm>

namespace orvane::links {

namespace {

constexpr int kLargestPort = 65535;

QString Decoded(const QByteArray& line)
{
    QString text = QString::fromUtf8(line);
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.chop(1);
    return text;
}

}  // namespace

std::optional<NodeAddress> ReadNodeAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QString host = trimmed.first(colon);
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        host = host.sliced(1, host.size() - 2);
        if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (host.contains(u':') || host.contains(u' ') || host.contains(u'[')) {
        return std::nullopt;
    }
    bool ok = false;
    const int port = trimmed.sliced(colon + 1).toInt(&ok);
    if (host.isEmpty() || !ok || port <= 0 || port > kLargestPort)
        return std::nullopt;
    return NodeAddress{host, static_cast<quint16>(port)};
}

ClusterLink::ClusterLink(QObject* parent) : ClusterConnection(parent)
{
    socket_.setReadBufferSize(kReadBufferBytes);
    retry_.setSingleShot(true);
    connectTimeout_.setSingleShot(true);
    nextBatch_.setSingleShot(true);
    nextBatch_.setInterval(0);

    // While a batch is queued, new bytes wait for it: reading them at once
    // would give the window two batches in one turn.
    connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        if (!nextBatch_.isActive())
            readLines();
    });
    connect(&nextBatch_, &QTimer::timeout, this, &ClusterLink::readLines);
    connect(&retry_, &QTimer::timeout, this, &ClusterLink::open);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        connectTimeout_.stop();
        errorText_.clear();
        emit stateChanged();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this] { lost(socket_.errorString()); });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] { lost(socket_.errorString()); });
    connect(&connectTimeout_, &QTimer::timeout, this, [this] {
        socket_.abort();
        lost(tr("The node did not answer."));
    });
}

ClusterLink::~ClusterLink()
{
    // The socket closes as it goes and says so; by then the timers its
    // handlers use are gone.
    socket_.disconnect(this);
}

bool ClusterLink::connectToNode(const QString& address, const QString& call)
{
    disconnectFromNode();
    const std::optional<NodeAddress> node = ReadNodeAddress(address);
    if (!node)
        return false;
    node_ = *node;
    call_ = call.trimmed();
    wanted_ = true;
    retryMs_ = firstRetryMs_;
    open();
    return true;
}

void ClusterLink::disconnectFromNode()
{
    wanted_ = false;
    retry_.stop();
    connectTimeout_.stop();
    nextBatch_.stop();
    socket_.abort();
    emit stateChanged();
}

void ClusterLink::setRetryPauses(int firstMs, int longestMs)
{
    firstRetryMs_ = firstMs;
    longestRetryMs_ = longestMs;
    retryMs_ = firstMs;
}

void ClusterLink::open()
{
    loggedIn_ = false;
    droppingLongLine_ = false;
    socket_.abort();
    socket_.connectToHost(node_.host, node_.port);
    connectTimeout_.start(kConnectTimeoutMs);
    emit stateChanged();
}

void ClusterLink::lost(const QString& why)
{
    connectTimeout_.stop();
    if (!wanted_ || retry_.isActive())
        return;
    errorText_ = why;
    retry_.start(retryMs_);
    retryMs_ = std::min(retryMs_ * 2, longestRetryMs_);
    emit stateChanged();
}

void ClusterLink::readLines()
{
    for (int taken = 0; taken < kLinesPerBatch; ++taken) {
        if (!socket_.canReadLine()) {
            if (socket_.bytesAvailable() > cluster::kMaxLineBytes) {
                // A line without an end: what came of it is dropped, and
                // the rest up to its end when it comes.
                socket_.skip(socket_.bytesAvailable());
                droppingLongLine_ = true;
            } else if (!droppingLongLine_) {
                answerPrompt();
            }
            return;
        }
        // One byte over the limit tells a line too long from one at it.
        const QByteArray line = socket_.readLine(cluster::kMaxLineBytes + 1);
        if (!line.endsWith('\n')) {
            droppingLongLine_ = true;
            continue;
        }
        if (droppingLongLine_) {
            droppingLongLine_ = false;
            continue;
        }
        take(line);
    }
    // More may wait: read it once the window has had its turn.
    if (socket_.bytesAvailable() > 0)
        nextBatch_.start();
}

void ClusterLink::take(const QByteArray& line)
{
    // A node that talks is up: the next loss starts the pauses afresh.
    ++linesRead_;
    retryMs_ = firstRetryMs_;
    if (const std::optional<cluster::Spot> spot = cluster::ReadSpot(line)) {
        emit spotReceived(*spot);
        return;
    }
    const QString text = Decoded(line);
    emit textReceived(text);
    if (!loggedIn_ && (text.contains(QStringView(kLoginPrompt), Qt::CaseInsensitive)
                       || text.contains(QStringView(kCallPrompt), Qt::CaseInsensitive))) {
        loggedIn_ = true;
        socket_.write(call_.toUtf8() + "\r\n");
    }
}

void ClusterLink::answerPrompt()
{
    // Nodes ask for the call without a line's end after the question.
    if (loggedIn_ || socket_.bytesAvailable() == 0)
        return;
    const QString text = Decoded(socket_.peek(socket_.bytesAvailable()));
    if (text.contains(QStringView(kLoginPrompt), Qt::CaseInsensitive)
        || text.contains(QStringView(kCallPrompt), Qt::CaseInsensitive))
        take(socket_.readAll());
}

}  // namespace orvane::links
