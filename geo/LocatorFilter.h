#pragma once
// The typing rule of a locator field, and the upper case it writes in.

#include <string>
#include <string_view>

namespace orvane::geo {

enum class LocatorOutcome { Empty, Incomplete, Complete };

struct FilteredLocator {
    std::u16string text;   // upper case, at most one character removed
    int caret = 0;         // UTF-16 units before the insertion point
    LocatorOutcome outcome = LocatorOutcome::Empty;
};

// The rule applied to a locator field after each change by the operator.
// Complete means six characters that all belong to their positions, so that
// a pasted text is never converted unchecked; six characters with a stranger
// among them are incomplete.
FilteredLocator FilterLocatorText(std::u16string_view text, int caret);

// Upper case of the characters of the Windows ANSI (Latin-1) set; any other
// character stays as it is.
std::u16string UpperCaseAnsi(std::u16string_view text);

}  // namespace orvane::geo
