// The azimuth channel's line protocol fed any byte stream, cut into pieces
// at any points, the way a client's bytes reach the server.
// Input: the stream itself. The same bytes, read as UTF-16 text
// (FuzzInput.h), are the item's value, so that any value is published too.

#include "fuzz/FuzzInput.h"
#include "platform/ChannelProtocol.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace orvane::channel;

namespace {

constexpr char kLineFeed = '\n';
constexpr QByteArrayView kDisconnect{"DISCONNECT"};

bool IsPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

// The pieces a stream arrives in: a mix of single bytes, short pieces and
// pieces longer than a line may be, drawn from the stream itself so that
// every mutation also moves the cuts.
class Cuts {
public:
    explicit Cuts(QByteArrayView stream)
    {
        constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
        constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
        state_ = kFnvOffset;
        for (const char c : stream)
            state_ = (state_ ^ static_cast<unsigned char>(c)) * kFnvPrime;
        state_ |= 1;
    }

    qsizetype next()
    {
        constexpr std::uint64_t kShortPiece = 16;
        constexpr std::uint64_t kLongPiece = 3 * kMaxLineBytes / 2;
        // xorshift64
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // One piece in four a single byte, one in four long, the rest short.
        constexpr int kKindBits = 2;
        const std::uint64_t draw = state_ >> kKindBits;
        switch (state_ & ((1U << kKindBits) - 1)) {
        case 0: return 1;
        case 1: return static_cast<qsizetype>(1 + draw % kLongPiece);
        default: return static_cast<qsizetype>(1 + draw % kShortPiece);
        }
    }

private:
    std::uint64_t state_ = 0;
};

struct Split {
    std::vector<QByteArray> lines;
    bool tooLong = false;
};

// Appends one piece and takes every whole line out; false once the stream
// has become too long to follow.
bool Drain(LineSplitter& splitter, QByteArrayView piece, Split& split)
{
    splitter.append(piece);
    QByteArray line;
    for (;;) {
        switch (splitter.next(line)) {
        case LineSplitter::Status::NeedMore:
            return true;
        case LineSplitter::Status::TooLong:
            split.tooLong = true;
            return false;
        case LineSplitter::Status::Line:
            ORVANE_FUZZ_CHECK(line.size() <= kMaxLineBytes);
            ORVANE_FUZZ_CHECK(!line.contains(kLineFeed));
            split.lines.push_back(line);
            break;
        }
    }
}

Split SplitWhole(QByteArrayView stream)
{
    LineSplitter splitter;
    Split split;
    Drain(splitter, stream, split);
    return split;
}

Split SplitPieces(QByteArrayView stream)
{
    LineSplitter splitter;
    Split split;
    Cuts cuts(stream);
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype length = std::min(cuts.next(), stream.size() - at);
        if (!Drain(splitter, stream.sliced(at, length), split))
            break;
        at += length;
    }
    return split;
}

// One line that a client can read: printable ASCII, within the limit, ended
// by CR LF, and understood by the client tool.
void CheckServerLine(const QByteArray& bytes)
{
    ORVANE_FUZZ_CHECK(bytes.endsWith(kLineEnd));
    const QByteArrayView line = QByteArrayView(bytes).chopped(kLineEnd.size());
    ORVANE_FUZZ_CHECK(line.size() <= kMaxLineBytes);
    ORVANE_FUZZ_CHECK(std::all_of(line.begin(), line.end(), IsPrintable));
    ORVANE_FUZZ_CHECK(parseServerLine(line).kind != ServerLine::Kind::Invalid);
}

// What the client tool makes of any line it may be sent.
void CheckClientReading(QByteArrayView line)
{
    const ServerLine read = parseServerLine(line);
    if (read.kind == ServerLine::Kind::Data) {
        ORVANE_FUZZ_CHECK(!read.item.isEmpty() && !read.item.contains(' '));
        ORVANE_FUZZ_CHECK(read.text.size() < line.size());
    }
}

// The server's handling of one client: lines in order until the stream is
// too long, the client says DISCONNECT, or the stream ends.
void Converse(const Split& split, const QString& itemValue)
{
    Conversation conversation;
    bool open = false;   // as the Opened and Closed events tell it
    for (const QByteArray& line : split.lines) {
        const Conversation::Outcome outcome = conversation.handle(line, itemValue);
        CheckServerLine(outcome.reply);
        ORVANE_FUZZ_CHECK(outcome.reply.count(kLineFeed) == 1);
        if (outcome.event == Conversation::Event::Opened) {
            ORVANE_FUZZ_CHECK(!open);
            open = true;
        } else if (outcome.event == Conversation::Event::Closed) {
            ORVANE_FUZZ_CHECK(open);
            open = false;
        }
        ORVANE_FUZZ_CHECK(conversation.isOpen() == open);
        ORVANE_FUZZ_CHECK(!conversation.isAdvised() || open);
        if (outcome.endLink) {
            ORVANE_FUZZ_CHECK(line.startsWith(kDisconnect) && !open);
            ORVANE_FUZZ_CHECK(!conversation.linkLost());
            return;
        }
    }
    // The link goes: a close is due exactly when a conversation was open.
    ORVANE_FUZZ_CHECK(conversation.linkLost() == open);
    ORVANE_FUZZ_CHECK(!conversation.isOpen() && !conversation.isAdvised());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView stream(data, static_cast<qsizetype>(size));
    orvane::fuzz::InputBytes input(data, size);
    const QString itemValue = QString::fromStdU16String(input.takeText());

    // However the stream is cut, the same lines come out.
    const Split whole = SplitWhole(stream);
    const Split pieces = SplitPieces(stream);
    ORVANE_FUZZ_CHECK(pieces.lines == whole.lines && pieces.tooLong == whole.tooLong);

    Converse(pieces, itemValue);
    for (const QByteArray& line : whole.lines)
        CheckClientReading(line);

    const QByteArray published = dataLine(itemValue);
    CheckServerLine(published);
    ORVANE_FUZZ_CHECK(published.count(kLineFeed) == 1);
    ORVANE_FUZZ_CHECK(parseServerLine(QByteArrayView(published).chopped(kLineEnd.size())).item
                      == QByteArrayView(kItemName.latin1(), kItemName.size()));
    return 0;
}
