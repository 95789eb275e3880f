#pragma once
// The datagrams that WSJT-X and its relatives (JTDX, JS8Call) send to their
// "UDP server": a magic number, a schema number, a message type and the
// message's fields, all in QDataStream's big-endian encoding. Only what tells
// the DX station and whether the program is there is read; everything else,
// malformed or from a newer schema, reads as nothing.

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace orvane::links::wsjtx {

inline constexpr std::uint32_t kMagic = 0xADBCCBDA;
// Schema 2 is QDataStream's encoding of Qt 5.2, schema 3 of Qt 5.4; both
// encode the fields read here alike.
inline constexpr std::uint32_t kOldestSchema = 2;
inline constexpr std::uint32_t kNewestSchema = 3;

enum class MessageType : std::uint32_t {
    Heartbeat = 0,
    Status = 1,
    Close = 6,
};

// Sent every 15 s while the program runs, and at its start.
struct Heartbeat {
    QString id;   // the sending program's instance ("WSJT-X", "JTDX")
    std::uint32_t maximumSchema = 0;
    QString version;
    QString revision;
};

// Sent on every change of the program's state, the selected DX among it.
// Senders add fields at the end over the years: those after the DX grid are
// left unread, and a datagram that ends after the DX grid is complete.
struct Status {
    QString id;
    std::uint64_t dialFrequency = 0;   // Hz
    QString mode;
    QString dxCall;
    QString report;
    QString txMode;
    bool txEnabled = false;
    bool transmitting = false;
    bool decoding = false;
    std::uint32_t rxOffset = 0;   // Hz above the dial frequency
    std::uint32_t txOffset = 0;
    QString deCall;
    QString deGrid;
    QString dxGrid;
};

// The program is closing.
struct Close {
    QString id;
};

using Message = std::variant<Heartbeat, Status, Close>;

// The message a datagram carries; nothing for another type, another schema,
// a wrong magic number or fields cut short.
std::optional<Message> ReadMessage(QByteArrayView datagram);

}  // namespace orvane::links::wsjtx
