#pragma once
// Datagrams of the operating program's protocol built byte by byte from its
// field list: 32- and 64-bit unsigned numbers and booleans big-endian, texts
// as a 32-bit byte count and their UTF-8 bytes (0xFFFFFFFF for a null text).

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace orvane::test {

class Datagram {
public:
    static constexpr std::uint32_t kMagic = 0xADBCCBDA;
    static constexpr std::uint32_t kNullText = 0xFFFFFFFF;

    // The header every message begins with.
    Datagram(std::uint32_t schema, std::uint32_t type, const QString& id)
    {
        u32(kMagic).u32(schema).u32(type).text(id);
    }
    Datagram() = default;

    Datagram& u32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.append(static_cast<char>((value >> shift) & 0xFF));
        return *this;
    }
    Datagram& u64(std::uint64_t value)
    {
        return u32(static_cast<std::uint32_t>(value >> 32)).u32(static_cast<std::uint32_t>(value));
    }
    Datagram& u8(std::uint8_t value)
    {
        bytes_.append(static_cast<char>(value));
        return *this;
    }
    Datagram& boolean(bool value) { return u8(value ? 1 : 0); }
    Datagram& text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        return u32(static_cast<std::uint32_t>(utf8.size())).raw(utf8);
    }
    Datagram& nullText() { return u32(kNullText); }
    Datagram& raw(const QByteArray& bytes)
    {
        bytes_.append(bytes);
        return *this;
    }

    const QByteArray& bytes() const { return bytes_; }
    operator const QByteArray&() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A Status message of WSJT-X on 20 m FT8 with the given DX, up to and with
// its DX grid; the fields that later versions append come after it.
inline Datagram StatusDatagram(const QString& dxCall, const QString& dxGrid, std::uint32_t schema = 3)
{
    Datagram d(schema, 1, QStringLiteral("WSJT-X"));
    d.u64(14074000).text(QStringLiteral("FT8")).text(dxCall).text(QStringLiteral("-12"))
        .text(QStringLiteral("FT8")).boolean(false).boolean(false).boolean(true).u32(1500).u32(1200)
        .text(QStringLiteral("F4ABC")).text(QStringLiteral("JN18")).text(dxGrid);
    return d;
}

// The fields that newer senders append after the DX grid: watchdog, submode,
// fast mode, special operation, tolerance, period, configuration, message.
inline Datagram& AppendLaterStatusFields(Datagram& d)
{
    return d.boolean(false).text(QString()).boolean(false).u8(0).u32(20).u32(15)
        .text(QStringLiteral("Default")).text(QStringLiteral("CQ F4ABC JN18"));
}

}  // namespace orvane::test
