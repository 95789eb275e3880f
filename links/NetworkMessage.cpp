#include "links/NetworkMessage.h"

#include <QByteArray>
#include <QDataStream>

namespace orvane::links::wsjtx {

namespace {

// Reads the fields in order and remembers whether one was cut short: from
// then on every read fails.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& bytes) : stream_(bytes)
    {
        stream_.setByteOrder(QDataStream::BigEndian);
        stream_.setVersion(QDataStream::Qt_5_4);
    }

    bool ok() const { return stream_.status() == QDataStream::Ok; }

    std::uint32_t u32()
    {
        quint32 value = 0;
        stream_ >> value;
        return value;
    }
    std::uint64_t u64()
    {
        quint64 value = 0;
        stream_ >> value;
        return value;
    }
    bool boolean()
    {
        // Any byte but zero is true, as QDataStream reads it.
        bool value = false;
        stream_ >> value;
        return value;
    }
    // A text: a byte count (0xFFFFFFFF for a null text) and UTF-8 bytes.
    // QDataStream reads a long count in steps, so a count larger than the
    // datagram fails without allocating it.
    QString utf8()
    {
        QByteArray bytes;
        stream_ >> bytes;
        return QString::fromUtf8(bytes);
    }

private:
    QDataStream stream_;
};

std::optional<Message> ReadHeartbeat(FieldReader& in, QString id)
{
    Heartbeat message;
    message.id = std::move(id);
    message.maximumSchema = in.u32();
    message.version = in.utf8();
    message.revision = in.utf8();
    if (!in.ok())
        return std::nullopt;
    return message;
}

std::optional<Message> ReadStatus(FieldReader& in, QString id)
{
    Status message;
    message.id = std::move(id);
    message.dialFrequency = in.u64();
    message.mode = in.utf8();
    message.dxCall = in.utf8();
    message.report = in.utf8();
    message.txMode = in.utf8();
    message.txEnabled = in.boolean();
    message.transmitting = in.boolean();
    message.decoding = in.boolean();
    message.rxOffset = in.u32();
    message.txOffset = in.u32();
    message.deCall = in.utf8();
    message.deGrid = in.utf8();
    message.dxGrid = in.utf8();
    if (!in.ok())
        return std::nullopt;
    return message;
}

}  // namespace

std::optional<Message> ReadMessage(QByteArrayView datagram)
{
    // The stream reads from its own copy; a datagram is small.
    const QByteArray bytes = datagram.toByteArray();
    FieldReader in(bytes);
    const std::uint32_t magic = in.u32();
    const std::uint32_t schema = in.u32();
    const std::uint32_t type = in.u32();
    QString id = in.utf8();
    if (!in.ok() || magic != kMagic || schema < kOldestSchema || schema > kNewestSchema)
        return std::nullopt;

    switch (static_cast<MessageType>(type)) {
    case MessageType::Heartbeat: return ReadHeartbeat(in, std::move(id));
    case MessageType::Status: return ReadStatus(in, std::move(id));
    case MessageType::Close: return Close{std::move(id)};
    }
    return std::nullopt;
}

}  // namespace orvane::links::wsjtx
