#pragma once
// Decimal number texts with a given decimal separator, read and written
// exactly. Never uses the C library's locale-dependent conversions.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::geo {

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

}  // namespace orvane::geo
