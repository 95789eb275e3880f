// The typing rule of a locator field, fed any text and any caret.
// Input: the caret as a decimal line, then the field's text (FuzzInput.h).

#include "fuzz/FuzzInput.h"
#include "geo/Locator.h"

#include <algorithm>
#include <cmath>

using namespace orvane::geo;

namespace {

bool IsAsciiSmallLetter(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

// `shorter` is `longer` with exactly one unit taken out.
bool IsOneRemoved(std::u16string_view longer, std::u16string_view shorter)
{
    if (longer.size() != shorter.size() + 1)
        return false;
    const auto split = std::mismatch(shorter.begin(), shorter.end(), longer.begin());
    const auto at = static_cast<std::size_t>(split.first - shorter.begin());
    return longer.substr(at + 1) == shorter.substr(at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvane::fuzz::InputBytes input(data, size);
    const int caret = input.takeCaretLine();
    const std::u16string text = input.takeText();

    const FilteredLocator result = FilterLocatorText(text, caret);
    const std::u16string upper = UpperCaseAnsi(text);
    const auto length = static_cast<int>(result.text.size());

    // At most one character goes, and nothing else changes but the case.
    ORVANE_FUZZ_CHECK(result.text == upper || IsOneRemoved(upper, result.text));
    ORVANE_FUZZ_CHECK(result.caret >= 0 && result.caret <= length);
    ORVANE_FUZZ_CHECK(std::none_of(result.text.begin(), result.text.end(), IsAsciiSmallLetter));
    ORVANE_FUZZ_CHECK(UpperCaseAnsi(result.text) == result.text);

    switch (result.outcome) {
    case LocatorOutcome::Empty:
        ORVANE_FUZZ_CHECK(length == 0);
        break;
    case LocatorOutcome::Incomplete:
        ORVANE_FUZZ_CHECK(length != 0 && !IsLocator(result.text));
        break;
    case LocatorOutcome::Complete: {
        ORVANE_FUZZ_CHECK(length == kLocatorLength && IsLocator(result.text));
        // A complete locator stands for a point inside its own sub-square.
        const LocatorPosition position = LocatorToPosition(result.text);
        ORVANE_FUZZ_CHECK(std::fabs(position.signedLongitude) < 180);
        ORVANE_FUZZ_CHECK(std::fabs(position.signedLatitude) < 90);
        const auto back = PositionToLocator(position.split.latitude, position.split.north,
                                            position.split.longitude, position.split.east);
        ORVANE_FUZZ_CHECK(back && *back == result.text);
        break;
    }
    }
    return 0;
}
