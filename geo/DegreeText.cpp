#include "geo/DegreeText.h"

#include <algorithm>

namespace orvane::geo {

namespace {

constexpr int kDegreeDecimals = 3;

// 1-based position of the first `c` in `text`, 0 when there is none.
std::size_t PositionOf(std::u16string_view text, char16_t c)
{
    const auto index = text.find(c);
    return index == std::u16string_view::npos ? 0 : index + 1;
}

}  // namespace

DegreeTextResult ParseDegreeText(std::u16string_view text, int caret, char16_t decimalSeparator)
{
    if (const auto value = ReadDecimal(text, decimalSeparator))
        return *value;

    RepairedDegreeText repaired{std::u16string(text), 0, false};
    const std::size_t comma = PositionOf(text, u',');
    const std::size_t point = PositionOf(text, u'.');

    // A comma or point where the regional separator is the other one (or
    // another character) was meant as the separator: it is swapped, quietly.
    if ((comma != 0 || point != 0) && PositionOf(text, decimalSeparator) == 0) {
        // Where the regional separator is a comma or a point only the other
        // one can stand here. With another separator a text may hold both;
        // then the first of them is taken as the intended separator.
        std::size_t p = 0;
        if (comma == 0 || point == 0)
            p = comma + point;
        else
            p = std::min(comma, point);
        repaired.text[p - 1] = decimalSeparator;
        repaired.caret = static_cast<int>(p);
        return repaired;
    }

    // Any other stranger is the character just typed: it goes, with a beep.
    repaired.beeped = true;
    const int length = static_cast<int>(repaired.text.size());
    const int c = std::clamp(caret, 0, length);
    if (c > 0)
        repaired.text.erase(static_cast<std::size_t>(c - 1), 1);
    repaired.caret = c > 0 ? c - 1 : 0;
    return repaired;
}

std::u16string FormatDegrees(long double value, char16_t decimalSeparator)
{
    return FormatFixed(value, kDegreeDecimals, decimalSeparator);
}

}  // namespace orvane::geo
