#pragma once
// Datagrams of the operating program's protocol built byte by byte from its
// field list: 32- and 64-bit unsigned numbers and booleans big-endian, texts
// as a 32-bit byte count and their UTF-8 bytes (0xFFFFFFFF for a null text).

#include <QByteArray>
#include <QList>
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
inline Datagram StatusDatagram(const QString& dxCall, const QString& dxGrid, std::uint32_t schema = 3,
                               const QString& id = QStringLiteral("WSJT-X"))
{
    Datagram d(schema, 1, id);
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

// The same from one instance of several ("WSJT-X - IC7300", started with
// `wsjtx -r IC7300`).
inline Datagram StatusFrom(const QString& id, const QString& dxCall, const QString& dxGrid)
{
    return StatusDatagram(dxCall, dxGrid, 3, id);
}

// The instance is closing.
inline Datagram CloseDatagram(const QString& id = QStringLiteral("WSJT-X"))
{
    return Datagram(3, 6, id);
}

// What WSJT-X sends while the operator types a call in its DX Call field
// and then a grid in its DX Grid field: one status per keystroke.
inline QList<QByteArray> TypedDx(const QString& id, const QString& call, const QString& grid)
{
    QList<QByteArray> typed;
    for (qsizetype k = 1; k <= call.size(); ++k)
        typed.append(StatusFrom(id, call.left(k), QString()));
    for (qsizetype k = 1; k <= grid.size(); ++k)
        typed.append(StatusFrom(id, call, grid.left(k)));
    return typed;
}

// What WSJT-X sends on a double-click on a decode: the old call without its
// grid, then the new call, then the new call with its grid, within a few
// milliseconds.
inline QList<QByteArray> DoubleClickedDx(const QString& id, const QString& oldCall, const QString& call,
                                         const QString& grid)
{
    return {StatusFrom(id, oldCall, QString()), StatusFrom(id, call, QString()), StatusFrom(id, call, grid)};
}

// A Status as WSJT-X 2.6.1 sent it at its start (Debian's package, under Xvfb
// without a radio), captured off the wire: schema 2, no dial frequency, no
// DX call or grid (null texts), then the fields after the DX grid.
inline QByteArray CapturedStatus()
{
    return QByteArray::fromHex("adbccbda00000002000000010000000657534a542d58000000000000000000000003465438ffff"
                               "ffff000000032d313500000003465438000000000005dc000005dcffffffffffffffffffffffff"
                               "00ffffffff0000ffffffffffffffff0000000744656661756c74ffffffff");
}

}  // namespace orvane::test
