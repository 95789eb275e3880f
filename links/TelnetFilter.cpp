#include "links/TelnetFilter.h"

#include <cstring>

namespace orvane::links {

namespace {

// NUL does nothing on a telnet terminal; a node sends it after a bare CR.
constexpr char kNul = '\0';

bool IsPlainText(QByteArrayView bytes)
{
    return std::memchr(bytes.data(), TelnetFilter::kIac, bytes.size()) == nullptr
           && std::memchr(bytes.data(), kNul, bytes.size()) == nullptr;
}

}  // namespace

void TelnetFilter::take(QByteArrayView bytes, QByteArray& text, QByteArray& answers)
{
    // Nodes without telnet commands are the rule: their bytes go on whole.
    if (state_ == State::Text && IsPlainText(bytes)) {
        text.append(bytes);
        return;
    }
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (state_) {
        case State::Text:
            takeText(c, text);
            break;
        case State::Command:
            if (byte == kIac) {
                text.append(c);   // a doubled IAC is a byte 255 of the text
                state_ = State::Text;
            } else if (byte >= kWill && byte <= kDont) {
                request_ = byte;
                state_ = State::Option;
            } else if (byte == kSb) {
                subnegotiationBytes_ = 0;
                state_ = State::Subnegotiation;
            } else {
                state_ = State::Text;   // NOP, GA, AYT and the like: nothing to do
            }
            break;
        case State::Option:
            answer(request_, byte, answers);
            state_ = State::Text;
            break;
        case State::Subnegotiation:
            if (++subnegotiationBytes_ > kMaxSubnegotiationBytes) {
                state_ = State::Text;
                takeText(c, text);
            } else if (byte == kIac) {
                state_ = State::SubnegotiationCommand;
            }
            break;
        case State::SubnegotiationCommand:
            // IAC SE ends it; IAC IAC is a byte 255 of its data.
            state_ = byte == kSe ? State::Text : State::Subnegotiation;
            break;
        }
    }
}

void TelnetFilter::takeText(char c, QByteArray& text)
{
    if (static_cast<unsigned char>(c) == kIac)
        state_ = State::Command;
    else if (c != kNul)
        text.append(c);
}

void TelnetFilter::answer(unsigned char request, unsigned char option, QByteArray& answers)
{
    // WONT and DONT need no answer: every option is off already, and
    // answering them could start an endless exchange.
    if (request == kDo && !refusedDo_.test(option)) {
        refusedDo_.set(option);
        answers.append(char(kIac)).append(char(kWont)).append(char(option));
    } else if (request == kWill && !refusedWill_.test(option)) {
        refusedWill_.set(option);
        answers.append(char(kIac)).append(char(kDont)).append(char(option));
    }
}

}  // namespace orvane::links
