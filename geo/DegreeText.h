#pragma once
// Reading and showing decimal degrees with the regional decimal separator.
// Never uses the C library's locale-dependent conversions.

#include <optional>
#include <string>
#include <variant>

namespace orvane::geo {

// A degree field that did not read: the repaired text and its caret.
struct RepairedDegreeText {
    std::u16string text;
    int caret = 0;
    bool beeped = false;   // true when an unreadable character was removed
};

using DegreeTextResult = std::variant<long double, RepairedDegreeText>;

// Reads a non-empty degree text; on failure repairs it (a foreign separator is
// replaced, any other character before the caret removed with a beep). Where
// the regional separator is neither a comma nor a point and the text holds
// both, the first of them is taken for the separator and replaced.
DegreeTextResult ParseDegreeText(std::u16string_view text, int caret, char16_t decimalSeparator);

// Reads a decimal number in the field's format; nothing when it does not read.
// Format: optional blanks, an optional sign, digits with an optional separator
// and fraction (a lone separator reads as 0), an optional exponent ("E" or "e",
// optional sign, digits), optional blanks. A value too large for long double
// does not read; one too small for it reads as 0.
std::optional<long double> ReadDecimal(std::u16string_view text, char16_t decimalSeparator);

// Fixed-point text with the given number of decimals: the value is first
// expanded to 18 significant digits, then rounded with ties away from zero.
// No thousands separator; a "-" only when the rounded value is not zero;
// "NAN", "INF" and "-INF" for values that are not finite.
std::u16string FormatFixed(long double value, int decimals, char16_t decimalSeparator);

// Display form of a latitude or longitude: three decimals.
std::u16string FormatDegrees(long double value, char16_t decimalSeparator);

}  // namespace orvane::geo
