#pragma once
// The telnet connection to a DX cluster node (DXSpider, AR-Cluster, CC
// Cluster): the node asks for the operator's call ("login:", "Please enter
// your call"), then sends a line per spot and per announcement. The link
// answers the prompt, reads the lines a batch at a time so that a flood
// never holds the window, and keeps the connection up.

#include "links/TelnetFilter.h"
#include "plugins/ClusterConnection.h"

#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace orvane::links {

struct NodeAddress {
    QString host;
    quint16 port = 0;
};

// "host:port", the host a name, an IPv4 address or an IPv6 address in
// brackets ("[::1]:7300"). Nothing when it does not read.
std::optional<NodeAddress> ReadNodeAddress(const QString& text);

class ClusterLink : public ClusterConnection {
    Q_OBJECT
public:
    // Lines read before the window gets its turn again: a node's flood must
    // not hold it.
    static constexpr int kLinesPerBatch = 50;
    // What the socket holds unread at most: beyond, TCP makes the node wait,
    // so that memory stays flat however fast it sends.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    // Taken from the socket at a time, through the telnet filter.
    static constexpr qint64 kReadChunkBytes = 16 * 1024;
    // A node that neither accepts nor refuses in this time counts as lost.
    static constexpr int kConnectTimeoutMs = 20'000;
    // A node that takes the connection but says nothing in this time (a
    // telnet server whose cluster program hangs) counts as lost too. Nodes
    // greet at once; a slow one over a poor link, within seconds.
    static constexpr int kGreetingTimeoutMs = 30'000;
    // The pause before the first new try, doubled at each failure up to the
    // longest, so that a node that is down is not hammered.
    static constexpr int kFirstRetryMs = 2'000;
    static constexpr int kLongestRetryMs = 300'000;
    // The operator's call is sent once per connection, at the first of
    // these in the text before a line's end.
    static constexpr char16_t kLoginPrompt[] = u"login:";
    static constexpr char16_t kCallPrompt[] = u"enter your call";

    explicit ClusterLink(QObject* parent = nullptr);
    ~ClusterLink() override;

    bool connectToNode(const QString& address, const QString& call) override;
    void disconnectFromNode() override;

    bool isConnected() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    bool isRetrying() const override { return retry_.isActive(); }
    QString errorText() const override { return errorText_; }
    quint64 linesRead() const override { return linesRead_; }
    bool isLoggedIn() const override { return loggedIn_; }
    // The pause before the next try.
    int retryMs() const { return retryMs_; }
    // Shorter pauses, for the tests: the node's going away is what they
    // show, not the wait.
    void setRetryPauses(int firstMs, int longestMs);
    // Shorter waits for the node's answer and greeting, for the same reason.
    void setAnswerTimeouts(int connectMs, int greetingMs);

private:
    void open();
    void readLines();
    // Where the next line ends in the text, taking more of the socket's
    // bytes as needed; -1 while no whole line is in hand.
    qsizetype nextLineEnd();
    void dropText();
    void sendAnswers();
    void answerPrompt();
    void lost(const QString& why);
    void take(QByteArrayView line);

    QTcpSocket socket_;
    QTimer retry_;
    // Runs until the node accepts, then until it sends its first byte.
    QTimer answerTimeout_;
    QTimer nextBatch_;
    TelnetFilter telnet_;
    // The node's text without its telnet commands, read from lineStart_;
    // no line's end before scanned_.
    QByteArray text_;
    qsizetype lineStart_ = 0;
    qsizetype scanned_ = 0;
    // The refusals of the node's telnet requests, sent after each batch.
    QByteArray answers_;
    NodeAddress node_;
    QString call_;
    QString errorText_;
    bool wanted_ = false;
    bool loggedIn_ = false;
    // The rest of a line over the limit is dropped up to its end.
    bool droppingLongLine_ = false;
    int connectTimeoutMs_ = kConnectTimeoutMs;
    int greetingTimeoutMs_ = kGreetingTimeoutMs;
    int firstRetryMs_ = kFirstRetryMs;
    int longestRetryMs_ = kLongestRetryMs;
    int retryMs_ = kFirstRetryMs;
    quint64 linesRead_ = 0;
};

}  // namespace orvane::links
