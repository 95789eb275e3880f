#pragma once
// The telnet commands in a cluster node's bytes. Nodes run behind telnet
// servers that open with option requests (IAC DO/WILL <option>), and some
// send subnegotiations (IAC SB ... IAC SE) or a doubled IAC for a byte 255.
// The filter hands on the text alone, so that no command is ever shown or
// read as a spot, and refuses every option the node asks for or offers, as
// a plain terminal does: the link needs none of them.

#include <QByteArray>
#include <QByteArrayView>

#include <bitset>

namespace orvane::links {

class TelnetFilter {
public:
    // The bytes of the telnet protocol (RFC 854, 855).
    static constexpr unsigned char kIac = 255;
    static constexpr unsigned char kDont = 254;
    static constexpr unsigned char kDo = 253;
    static constexpr unsigned char kWont = 252;
    static constexpr unsigned char kWill = 251;
    static constexpr unsigned char kSb = 250;
    static constexpr unsigned char kSe = 240;
    // A subnegotiation longer than this is a broken node's: what follows is
    // read as text again, so that the spots after it are not lost.
    static constexpr int kMaxSubnegotiationBytes = 1024;

    // Appends the text among `bytes` to `text`, and the refusals of the
    // node's requests to `answers`. A command split between two calls is
    // carried over.
    void take(QByteArrayView bytes, QByteArray& text, QByteArray& answers);
    // A new connection: nothing carried over, no option answered yet.
    void reset() { *this = TelnetFilter(); }

private:
    enum class State { Text, Command, Option, Subnegotiation, SubnegotiationCommand };
    void takeText(char c, QByteArray& text);
    void answer(unsigned char request, unsigned char option, QByteArray& answers);

    State state_ = State::Text;
    unsigned char request_ = 0;   // the WILL, WONT, DO or DONT awaiting its option
    int subnegotiationBytes_ = 0;
    // Each option is refused once per connection: a node that asks again
    // and again cannot make the link write without end.
    std::bitset<256> refusedDo_;
    std::bitset<256> refusedWill_;
};

}  // namespace orvane::links
