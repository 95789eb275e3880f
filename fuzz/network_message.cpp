// A datagram of the operating program read as the link reads it, whatever
// its bytes. Input: the datagram's bytes.

#include "fuzz/FuzzInput.h"
#include "links/NetworkMessage.h"

#include <QByteArray>

using namespace orvane::links::wsjtx;

namespace {

constexpr int kHeaderBytes = 12;   // magic, schema and type, 32 bits each

std::uint32_t BigEndian32(const QByteArray& bytes, int at)
{
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + k]);
    return value;
}

bool SameFields(const Message& a, const Message& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* s = std::get_if<Status>(&a)) {
        const Status& t = std::get<Status>(b);
        return s->id == t.id && s->dialFrequency == t.dialFrequency && s->dxCall == t.dxCall
               && s->dxGrid == t.dxGrid && s->deCall == t.deCall && s->rxOffset == t.rxOffset;
    }
    if (const auto* h = std::get_if<Heartbeat>(&a)) {
        const Heartbeat& g = std::get<Heartbeat>(b);
        return h->id == g.id && h->maximumSchema == g.maximumSchema && h->version == g.version;
    }
    return std::get<Close>(a).id == std::get<Close>(b).id;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<Message> message = ReadMessage(datagram);
    if (!message)
        return 0;

    // Only the protocol's own datagrams of the schemas read.
    ORVANE_FUZZ_CHECK(datagram.size() >= kHeaderBytes);
    ORVANE_FUZZ_CHECK(BigEndian32(datagram, 0) == kMagic);
    const std::uint32_t schema = BigEndian32(datagram, 4);
    ORVANE_FUZZ_CHECK(schema >= kOldestSchema && schema <= kNewestSchema);

    // Fields that newer senders append change nothing of what was read.
    const std::optional<Message> longer = ReadMessage(datagram + QByteArray("\x00\x00\x00\x05later", 9));
    ORVANE_FUZZ_CHECK(longer && SameFields(*message, *longer));
    return 0;
}
