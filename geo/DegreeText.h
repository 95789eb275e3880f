#pragma once
// Reading and showing decimal degrees with the regional decimal separator:
// the degree fields' typing rule on top of the decimal number texts.

#include "geo/DecimalText.h"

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

// Display form of a latitude or longitude: three decimals.
std::u16string FormatDegrees(long double value, char16_t decimalSeparator);

}  // namespace orvane::geo
