#pragma once
// The azimuth channel's line protocol without any socket: the server feeds
// each client's bytes through a LineSplitter and a Conversation and sends
// back what they answer; the client tool reads the server's lines with
// parseServerLine. Being pure, all of it can be driven by tests and fuzzers.

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

namespace orvane::channel {

inline constexpr QLatin1StringView kTopicName{"Data"};
inline constexpr QLatin1StringView kItemName{"Azimuth"};

// Longest line either side may send, its CR LF not counted.
inline constexpr qsizetype kMaxLineBytes = 4096;

inline constexpr QByteArrayView kLineEnd{"\r\n"};

// The reasons given after NACK.
namespace reason {
inline constexpr QByteArrayView kUnknownTopic{"unknown topic"};
inline constexpr QByteArrayView kUnknownItem{"unknown item"};
inline constexpr QByteArrayView kNotSupported{"not supported"};
inline constexpr QByteArrayView kNotConnected{"not connected"};
inline constexpr QByteArrayView kAlreadyConnected{"already connected"};
inline constexpr QByteArrayView kUnknownCommand{"unknown command"};
inline constexpr QByteArrayView kNotText{"not ASCII text"};
inline constexpr QByteArrayView kLineTooLong{"line too long"};
inline constexpr QByteArrayView kTooManyClients{"too many clients"};
}  // namespace reason

// Cuts a byte stream into lines ended by LF; a CR right before the LF is
// dropped, so both CR LF and a bare LF end a line.
class LineSplitter {
public:
    enum class Status { Line, NeedMore, TooLong };

    void append(QByteArrayView bytes);
    // Line: `line` holds the next line without its end. NeedMore: no whole
    // line yet. TooLong: a line has passed kMaxLineBytes; the stream cannot
    // be followed further.
    Status next(QByteArray& line);

private:
    QByteArray buffer_;
    qsizetype start_ = 0;   // first byte not yet handed out
};

// The server's side of one client link: at most one conversation on the
// topic, and whether the client holds an advise link on the item.
class Conversation {
public:
    enum class Event { None, Opened, Closed };

    struct Outcome {
        QByteArray reply;             // whole lines, each ended by CR LF
        Event event = Event::None;
        bool endLink = false;         // close the link once the reply is out
    };

    // One line from the client, without its end. `itemValue` is the item's
    // text at this moment, answered to a request.
    Outcome handle(QByteArrayView line, const QString& itemValue);

    // The link has gone without DISCONNECT: true when that ended an open
    // conversation (a close event is due).
    bool linkLost();

    bool isOpen() const { return open_; }
    bool isAdvised() const { return advised_; }

private:
    bool open_ = false;
    bool advised_ = false;
};

// "DATA Azimuth <value>" with its line end; the value is kept to printable
// ASCII and to the line limit, so that no text can break the framing.
QByteArray dataLine(const QString& value);
QByteArray nackLine(QByteArrayView why);
QByteArray ackLine();

// A line as the client reads it from the server.
struct ServerLine {
    enum class Kind { Ack, Nack, Data, Invalid };
    Kind kind = Kind::Invalid;
    QByteArray item;    // Data: the item's name
    QByteArray text;    // Data: the value; Nack: the reason
};
ServerLine parseServerLine(QByteArrayView line);

}  // namespace orvane::channel
