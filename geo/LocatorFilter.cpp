#include "geo/LocatorFilter.h"

#include "geo/Locator.h"

#include <algorithm>

namespace orvane::geo {

namespace {

// A seventh character typed at the end of a full locator.
constexpr int kOverfullLength = kLocatorLength + 1;

char16_t UpperCaseAnsiCharacter(char16_t c)
{
    constexpr char16_t kCaseDistance = u'a' - u'A';
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - kCaseDistance);
    // Latin-1 small letters a-grave to thorn, except the division sign.
    if (c >= u'\u00E0' && c <= u'\u00FE' && c != u'\u00F7')
        return static_cast<char16_t>(c - kCaseDistance);
    // Letters of the Windows ANSI set outside Latin-1.
    switch (c) {
    case u'\u00FF': return u'\u0178';   // y diaeresis
    case u'\u0161': return u'\u0160';   // s caron
    case u'\u0153': return u'\u0152';   // oe
    case u'\u017E': return u'\u017D';   // z caron
    default: return c;
    }
}

LocatorOutcome OutcomeOf(std::u16string_view text)
{
    if (text.empty())
        return LocatorOutcome::Empty;
    return IsLocator(text) ? LocatorOutcome::Complete : LocatorOutcome::Incomplete;
}

}  // namespace

std::u16string UpperCaseAnsi(std::u16string_view text)
{
    std::u16string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperCaseAnsiCharacter);
    return upper;
}

FilteredLocator FilterLocatorText(std::u16string_view text, int caret)
{
    FilteredLocator result;
    result.text = UpperCaseAnsi(text);
    const int length = static_cast<int>(result.text.size());
    result.caret = std::clamp(caret, 0, length);
    const int c = result.caret;

    // Only the character before the caret is new; the others were checked
    // when they were typed. At most one character goes per change.
    if (length == kOverfullLength && c == kOverfullLength) {
        result.text.erase(kLocatorLength, 1);
        result.caret = kLocatorLength;
    } else if (c >= 1 && c <= kLocatorLength) {
        const auto before = static_cast<std::size_t>(c - 1);
        if (!IsLocatorCharacter(c, result.text[before])) {
            result.text.erase(before, 1);
            result.caret = c - 1;
        } else if (length == kOverfullLength) {
            // Typing into a full locator overwrites the character that follows.
            result.text.erase(static_cast<std::size_t>(c), 1);
        }
    }

    result.outcome = OutcomeOf(result.text);
    return result;
}

}  // namespace orvane::geo
