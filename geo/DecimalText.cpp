// The number grammar and the fixed-point form shared by every numeric field.
// Conversions go through std::from_chars / std::to_chars only: the C
// library's own are switched by the locale the GUI sets at start-up.

#include "geo/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace orvane::geo {

namespace {

// Significant digits of the first, round-to-nearest expansion of a value
// before it is rounded to the shown decimals.
constexpr int kExpansionDigits = 18;

// A decimal exponent that no long double reaches from either side; longer
// exponents are cut to it so the count cannot overflow.
constexpr long long kExponentCap = 1'000'000;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The parts of a number text that read, ready for std::from_chars.
struct DecimalParts {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    long long exponent = 0;
};

std::optional<DecimalParts> SplitDecimal(std::u16string_view text, char16_t separator)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto take = [&](char16_t c) {
        if (i < n && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    auto digits = [&](std::string& into) {
        while (i < n && IsDigit(text[i]))
            into.push_back(static_cast<char>(text[i++]));
    };

    DecimalParts parts;
    while (take(u' ')) {}
    if (!take(u'+'))
        parts.negative = take(u'-');

    digits(parts.integerDigits);
    const bool hasSeparator = take(separator);
    if (hasSeparator)
        digits(parts.fractionDigits);
    // A lone separator reads as 0; a bare sign or exponent does not read.
    if (parts.integerDigits.empty() && !hasSeparator)
        return std::nullopt;

    if (take(u'E') || take(u'e')) {
        bool negativeExponent = false;
        if (!take(u'+'))
            negativeExponent = take(u'-');
        if (i >= n || !IsDigit(text[i]))
            return std::nullopt;
        long long exponent = 0;
        for (; i < n && IsDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - u'0'), kExponentCap);
        parts.exponent = negativeExponent ? -exponent : exponent;
    }

    while (take(u' ')) {}
    if (i != n)
        return std::nullopt;
    return parts;
}

// Decimal exponent of the leading non-zero digit; nothing when all are zero.
std::optional<long long> LeadingExponent(const DecimalParts& parts)
{
    const auto intLead = parts.integerDigits.find_first_not_of('0');
    if (intLead != std::string::npos)
        return static_cast<long long>(parts.integerDigits.size() - intLead - 1) + parts.exponent;
    const auto fracLead = parts.fractionDigits.find_first_not_of('0');
    if (fracLead != std::string::npos)
        return -static_cast<long long>(fracLead + 1) + parts.exponent;
    return std::nullopt;
}

// The first expansion of a value: its leading digits and the decimal exponent
// of the first of them.
struct Expansion {
    std::string digits;   // kExpansionDigits digits
    int exponent = 0;
};

Expansion Expand(long double magnitude)
{
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), magnitude,
                                      std::chars_format::scientific, kExpansionDigits - 1);
    // "d.ddddddddddddddddde+XX"
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    Expansion expansion;
    expansion.digits.reserve(kExpansionDigits);
    for (char c : text.substr(0, e)) {
        if (c != '.')
            expansion.digits.push_back(c);
    }
    const std::string_view exponent = text.substr(e + 1);
    const char* first = exponent.data() + (exponent.front() == '+' ? 1 : 0);
    std::from_chars(first, exponent.data() + exponent.size(), expansion.exponent);
    return expansion;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| x 10^decimals as a whole decimal number, rounded at the first
// dropped digit of the expansion: a 5 there is a half or more, so ties go
// away from zero.
std::string ScaledDigits(long double magnitude, int decimals)
{
    const Expansion expansion = Expand(magnitude);
    const long long kept = static_cast<long long>(expansion.exponent) + decimals + 1;
    if (kept <= 0)
        return (kept == 0 && expansion.digits.front() >= '5') ? "1" : "0";
    if (kept >= kExpansionDigits)
        return expansion.digits + std::string(static_cast<std::size_t>(kept - kExpansionDigits), '0');

    std::string scaled = expansion.digits.substr(0, static_cast<std::size_t>(kept));
    if (expansion.digits[static_cast<std::size_t>(kept)] >= '5')
        Increment(scaled);
    return scaled;
}

std::u16string Widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

}  // namespace

std::optional<long double> ReadDecimal(std::u16string_view text, char16_t decimalSeparator)
{
    const auto parts = SplitDecimal(text, decimalSeparator);
    if (!parts)
        return std::nullopt;

    std::string plain = parts->integerDigits.empty() ? "0" : parts->integerDigits;
    if (!parts->fractionDigits.empty())
        plain += '.' + parts->fractionDigits;
    char exponent[24];
    const auto exponentEnd = std::to_chars(std::begin(exponent), std::end(exponent), parts->exponent).ptr;
    plain += 'e';
    plain.append(exponent, exponentEnd);

    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large fails; too small for the type is zero.
        const auto lead = LeadingExponent(*parts);
        if (lead && *lead >= 0)
            return std::nullopt;
        value = 0;
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return parts->negative ? -value : value;
}

std::u16string FormatFixed(long double value, int decimals, char16_t decimalSeparator)
{
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value < 0 ? u"-INF" : u"INF";
    decimals = std::max(decimals, 0);

    std::string scaled = ScaledDigits(std::fabs(value), decimals);
    // At least one digit before the separator.
    const auto minimumDigits = static_cast<std::size_t>(decimals) + 1;
    if (scaled.size() < minimumDigits)
        scaled.insert(0, minimumDigits - scaled.size(), '0');

    std::u16string text;
    // A value that rounds to zero is shown without a sign.
    if (value < 0 && scaled.find_first_not_of('0') != std::string::npos)
        text += u'-';
    const std::size_t wholeDigits = scaled.size() - static_cast<std::size_t>(decimals);
    text += Widen(std::string_view(scaled).substr(0, wholeDigits));
    if (decimals > 0) {
        text += decimalSeparator;
        text += Widen(std::string_view(scaled).substr(wholeDigits));
    }
    return text;
}

}  // namespace orvane::geo
