#include "links/ClusterLink.h"

#include <QHostAddress>

#include <algorithm>
#include <utility>

namespace orvane::links {

namespace {

constexpr int kLargestPort = 65535;

QString LineText(QByteArrayView line)
{
    QString text = cluster::Decoded(line);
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
    answerTimeout_.setSingleShot(true);
    nextBatch_.setSingleShot(true);
    nextBatch_.setInterval(0);

    // While a batch is queued, new bytes wait for it: reading them at once
    // would give the window two batches in one turn.
    connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        answerTimeout_.stop();
        if (!nextBatch_.isActive())
            readLines();
    });
    connect(&nextBatch_, &QTimer::timeout, this, &ClusterLink::readLines);
    connect(&retry_, &QTimer::timeout, this, &ClusterLink::open);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        answerTimeout_.start(greetingTimeoutMs_);
        errorText_.clear();
        emit stateChanged();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this] { lost(socket_.errorString()); });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] { lost(socket_.errorString()); });
    connect(&answerTimeout_, &QTimer::timeout, this, [this] {
        const QString why = isConnected() ? tr("The node said nothing.") : tr("The node did not answer.");
        {
            // The socket's own word on closing would come first.
            const QSignalBlocker quiet(socket_);
            socket_.abort();
        }
        lost(why);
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
    answerTimeout_.stop();
    nextBatch_.stop();
    // Lines still held are the old connection's: none is handed on after.
    dropText();
    socket_.abort();
    emit stateChanged();
}

void ClusterLink::setRetryPauses(int firstMs, int longestMs)
{
    firstRetryMs_ = firstMs;
    longestRetryMs_ = longestMs;
    retryMs_ = firstMs;
}

void ClusterLink::setAnswerTimeouts(int connectMs, int greetingMs)
{
    connectTimeoutMs_ = connectMs;
    greetingTimeoutMs_ = greetingMs;
}

void ClusterLink::open()
{
    loggedIn_ = false;
    droppingLongLine_ = false;
    dropText();
    answers_.clear();
    telnet_.reset();
    socket_.abort();
    socket_.connectToHost(node_.host, node_.port);
    answerTimeout_.start(connectTimeoutMs_);
    emit stateChanged();
}

void ClusterLink::lost(const QString& why)
{
    answerTimeout_.stop();
    if (!wanted_ || retry_.isActive())
        return;
    errorText_ = why;
    retry_.start(retryMs_);
    retryMs_ = std::min(retryMs_ * 2, longestRetryMs_);
    emit stateChanged();
}

qsizetype ClusterLink::nextLineEnd()
{
    for (;;) {
        const qsizetype end = text_.indexOf('\n', std::max(scanned_, lineStart_));
        if (end >= 0)
            return end;
        scanned_ = text_.size();
        if (text_.size() - lineStart_ > cluster::kMaxLineBytes || socket_.bytesAvailable() == 0)
            return -1;
        // What was taken goes before more comes, so that the text held
        // stays within a line and a chunk.
        text_.remove(0, lineStart_);
        scanned_ -= lineStart_;
        lineStart_ = 0;
        telnet_.take(socket_.read(kReadChunkBytes), text_, answers_);
    }
}

void ClusterLink::readLines()
{
    for (int taken = 0; taken < kLinesPerBatch; ++taken) {
        const qsizetype end = nextLineEnd();
        if (end < 0) {
            if (text_.size() - lineStart_ > cluster::kMaxLineBytes) {
                // A line without an end: what came of it is dropped, and
                // the rest up to its end when it comes.
                dropText();
                droppingLongLine_ = true;
                continue;
            }
            if (!droppingLongLine_)
                answerPrompt();
            sendAnswers();
            return;
        }
        const QByteArrayView line = QByteArrayView(text_).sliced(lineStart_, end + 1 - lineStart_);
        lineStart_ = end + 1;
        if (droppingLongLine_) {
            droppingLongLine_ = false;
            continue;
        }
        // One byte over the limit tells a line too long from one at it.
        if (line.size() <= cluster::kMaxLineBytes + 1)
            take(line);
    }
    sendAnswers();
    // More may wait: read it once the window has had its turn.
    if (socket_.bytesAvailable() > 0 || text_.indexOf('\n', lineStart_) >= 0)
        nextBatch_.start();
}

void ClusterLink::dropText()
{
    text_.clear();
    lineStart_ = 0;
    scanned_ = 0;
}

void ClusterLink::sendAnswers()
{
    if (!answers_.isEmpty())
        socket_.write(std::exchange(answers_, {}));
}

void ClusterLink::take(QByteArrayView line)
{
    // A node that talks is up: the next loss starts the pauses afresh.
    ++linesRead_;
    retryMs_ = firstRetryMs_;
    if (const std::optional<cluster::Spot> spot = cluster::ReadSpot(line)) {
        emit spotReceived(*spot);
        return;
    }
    const QString text = LineText(line);
    emit textReceived(text);
    if (!loggedIn_ && (text.contains(QStringView(kLoginPrompt), Qt::CaseInsensitive)
                       || text.contains(QStringView(kCallPrompt), Qt::CaseInsensitive))) {
        loggedIn_ = true;
        socket_.write(call_.toUtf8() + "\r\n");
        emit stateChanged();
    }
}

void ClusterLink::answerPrompt()
{
    // Nodes ask for the call without a line's end after the question.
    if (loggedIn_ || text_.size() == lineStart_)
        return;
    const QString text = LineText(QByteArrayView(text_).sliced(lineStart_));
    if (text.contains(QStringView(kLoginPrompt), Qt::CaseInsensitive)
        || text.contains(QStringView(kCallPrompt), Qt::CaseInsensitive)) {
        const QByteArray prompt = text_.sliced(lineStart_);
        dropText();
        take(prompt);
    }
}

}  // namespace orvane::links
