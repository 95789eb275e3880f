#pragma once
// How the harnesses read their input bytes, and how they report a broken
// rule. The encodings keep seed files readable: plain ASCII and Latin-1 bytes
// stand for themselves, so "JN18EU" is a locator as it is.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace orvane::fuzz {

// A broken rule is a crash for libFuzzer: it keeps the input and stops.
[[noreturn]] inline void Fail(const char* rule, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: broken rule: %s\n", file, line, rule);
    std::abort();
}

#define ORVANE_FUZZ_CHECK(rule) \
    ((rule) ? void(0) : ::orvane::fuzz::Fail(#rule, __FILE__, __LINE__))

// The bytes of one input, taken from the front.
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    // One byte, or 0 when none is left.
    char takeByte()
    {
        if (rest_.empty())
            return 0;
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    // Everything up to the first LF (taken, not returned), or all that is left.
    std::string_view takeLine()
    {
        const auto end = rest_.find('\n');
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return line;
    }

    // A caret written as a decimal line ("6", "-3", "99999999999"): any
    // number of digits, held at the ends of int, so that carets far outside
    // the text can be tried. A line that holds no number gives 0.
    int takeCaretLine()
    {
        const std::string_view line = takeLine();
        std::size_t i = 0;
        const bool negative = i < line.size() && line[i] == '-';
        if (negative)
            ++i;
        long long value = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            value = value * 10 + (line[i] - '0');
            if (value > static_cast<long long>(INT_MAX) + 1)
                value = static_cast<long long>(INT_MAX) + 1;
        }
        value = negative ? -value : value;
        if (value > INT_MAX)
            value = INT_MAX;
        return static_cast<int>(value);
    }

    // The rest as UTF-16 text: every byte is the code unit of the same value,
    // except 0xFF, which takes the two bytes after it (high first) as one
    // code unit, so that any unit, lone surrogates included, can be written.
    std::u16string takeText()
    {
        constexpr unsigned char kWideUnit = 0xFF;
        constexpr int kBitsPerByte = 8;
        std::u16string text;
        for (std::size_t i = 0; i < rest_.size(); ++i) {
            const auto byte = static_cast<unsigned char>(rest_[i]);
            if (byte == kWideUnit && i + 2 < rest_.size()) {
                const auto high = static_cast<unsigned char>(rest_[i + 1]);
                const auto low = static_cast<unsigned char>(rest_[i + 2]);
                text.push_back(static_cast<char16_t>((high << kBitsPerByte) | low));
                i += 2;
            } else {
                text.push_back(static_cast<char16_t>(byte));
            }
        }
        rest_ = {};
        return text;
    }

private:
    std::string_view rest_;
};

}  // namespace orvane::fuzz
