#include "platform/ChannelProtocol.h"

#include <algorithm>

namespace orvane::channel {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kSeparator = ' ';
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
constexpr char kStandIn = '?';

constexpr QByteArrayView kConnect{"CONNECT"};
constexpr QByteArrayView kDisconnect{"DISCONNECT"};
constexpr QByteArrayView kRequest{"REQUEST"};
constexpr QByteArrayView kAdvise{"ADVISE"};
constexpr QByteArrayView kUnadvise{"UNADVISE"};
constexpr QByteArrayView kPoke{"POKE"};
constexpr QByteArrayView kExecute{"EXECUTE"};
constexpr QByteArrayView kAck{"ACK"};
constexpr QByteArrayView kNack{"NACK"};
constexpr QByteArrayView kData{"DATA"};

bool isPrintable(char c)
{
    return c >= kFirstPrintable && c <= kLastPrintable;
}

bool isPrintableText(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), isPrintable);
}

QByteArrayView trimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == kSeparator)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == kSeparator)
        text.chop(1);
    return text;
}

struct Command {
    QByteArrayView word;
    QByteArrayView argument;
};

Command splitCommand(QByteArrayView line)
{
    const qsizetype blank = line.indexOf(kSeparator);
    if (blank < 0)
        return {line, {}};
    return {line.first(blank), trimmedBlanks(line.sliced(blank + 1))};
}

// Names are matched without regard to case, as DDE names always were.
bool sameName(QByteArrayView given, QLatin1StringView name)
{
    return QLatin1StringView(given).compare(name, Qt::CaseInsensitive) == 0;
}

bool isKnownCommand(QByteArrayView word)
{
    for (const QByteArrayView known : {kConnect, kDisconnect, kRequest, kAdvise, kUnadvise, kPoke, kExecute})
        if (word == known)
            return true;
    return false;
}

QByteArray endLine(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + kLineEnd.size());
    out.append(text).append(kLineEnd);
    return out;
}

}  // namespace

void LineSplitter::append(QByteArrayView bytes)
{
    buffer_.append(bytes);
}

LineSplitter::Status LineSplitter::next(QByteArray& line)
{
    const qsizetype end = buffer_.indexOf(kLineFeed, start_);
    if (end < 0) {
        buffer_.remove(0, start_);
        start_ = 0;
        // One more byte than the limit may be the CR of a line that is
        // exactly at the limit.
        return buffer_.size() > kMaxLineBytes + 1 ? Status::TooLong : Status::NeedMore;
    }
    qsizetype length = end - start_;
    if (length > 0 && buffer_.at(end - 1) == kCarriageReturn)
        --length;
    if (length > kMaxLineBytes)
        return Status::TooLong;
    line = buffer_.sliced(start_, length);
    start_ = end + 1;
    return Status::Line;
}

Conversation::Outcome Conversation::handle(QByteArrayView text, const QString& itemValue)
{
    if (!isPrintableText(text))
        return {nackLine(reason::kNotText)};
    const Command command = splitCommand(text);
    if (!isKnownCommand(command.word))
        return {nackLine(reason::kUnknownCommand)};

    if (command.word == kDisconnect) {
        const Event event = open_ ? Event::Closed : Event::None;
        open_ = advised_ = false;
        return {ackLine(), event, true};
    }
    if (command.word == kConnect) {
        if (open_)
            return {nackLine(reason::kAlreadyConnected)};
        if (!sameName(command.argument, kTopicName))
            return {nackLine(reason::kUnknownTopic)};
        open_ = true;
        return {ackLine(), Event::Opened};
    }
    if (!open_)
        return {nackLine(reason::kNotConnected)};
    if (command.word == kPoke || command.word == kExecute)
        return {nackLine(reason::kNotSupported)};
    if (!sameName(command.argument, kItemName))
        return {nackLine(reason::kUnknownItem)};

    if (command.word == kRequest)
        return {dataLine(itemValue)};
    advised_ = command.word == kAdvise;
    return {ackLine()};
}

bool Conversation::linkLost()
{
    const bool wasOpen = open_;
    open_ = advised_ = false;
    return wasOpen;
}

QByteArray dataLine(const QString& value)
{
    QByteArray text;
    text.append(kData).append(kSeparator).append(kItemName.latin1(), kItemName.size()).append(kSeparator);
    const qsizetype room = kMaxLineBytes - text.size();
    QByteArray shown = value.left(room).toLatin1();
    std::replace_if(shown.begin(), shown.end(), [](char c) { return !isPrintable(c); }, kStandIn);
    return endLine(text + shown);
}

QByteArray nackLine(QByteArrayView why)
{
    QByteArray text(kNack.data(), kNack.size());
    text.append(kSeparator).append(why);
    return endLine(text);
}

QByteArray ackLine()
{
    return endLine(kAck);
}

ServerLine parseServerLine(QByteArrayView text)
{
    const Command command = splitCommand(text);
    if (command.word == kAck && command.argument.isEmpty())
        return {ServerLine::Kind::Ack, {}, {}};
    if (command.word == kNack)
        return {ServerLine::Kind::Nack, {}, command.argument.toByteArray()};
    if (command.word != kData || text.size() <= kData.size())
        return {};
    // The value runs to the end of the line and may be empty or hold blanks:
    // it is cut after the item's own blank, not trimmed.
    const QByteArrayView rest = text.sliced(kData.size() + 1);
    const qsizetype blank = rest.indexOf(kSeparator);
    const QByteArrayView item = blank < 0 ? rest : rest.first(blank);
    if (item.isEmpty())
        return {};
    const QByteArrayView value = blank < 0 ? QByteArrayView() : rest.sliced(blank + 1);
    return {ServerLine::Kind::Data, item.toByteArray(), value.toByteArray()};
}

}  // namespace orvane::channel
