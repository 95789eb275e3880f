// Reading a degree field with its repairs, and the fixed-point display of
// every value that reads.
// Input: one byte for the regional separator ("," gives a comma, anything
// else a point), the caret as a decimal line, then the field's text
// (FuzzInput.h).

#include "fuzz/FuzzInput.h"
#include "geo/DegreeText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

using namespace orvane::geo;

namespace {

// Decimals the program shows: azimuth and distance, coordinates, converter.
constexpr int kShownDecimals[] = {1, 3, 6};

// The display first keeps 18 significant digits: half a unit of the 18th.
constexpr long double kExpansionError = 5e-18L;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// "-" only when needed, at least one digit, the separator, `decimals` digits.
bool IsFixedForm(std::u16string_view text, int decimals, char16_t separator)
{
    if (!text.empty() && text.front() == u'-')
        text.remove_prefix(1);
    const auto at = text.find(separator);
    if (at == std::u16string_view::npos || at == 0)
        return false;
    const std::u16string_view whole = text.substr(0, at);
    const std::u16string_view fraction = text.substr(at + 1);
    return std::all_of(whole.begin(), whole.end(), IsDigit)
        && std::all_of(fraction.begin(), fraction.end(), IsDigit)
        && fraction.size() == static_cast<std::size_t>(decimals);
}

void CheckDisplayReadsBack(long double value, char16_t separator)
{
    ORVANE_FUZZ_CHECK(std::isfinite(value));
    for (const int decimals : kShownDecimals) {
        const std::u16string shown = FormatFixed(value, decimals, separator);
        ORVANE_FUZZ_CHECK(IsFixedForm(shown, decimals, separator));
        const auto back = ReadDecimal(shown, separator);
        const long double magnitude = std::fabs(value);
        if (!back) {
            // Only the 18-digit expansion of a value at the very top of the
            // type can pass its largest value, and then it no longer reads.
            ORVANE_FUZZ_CHECK(magnitude * (1 + kExpansionError) > LDBL_MAX);
            continue;
        }
        const long double halfLastDecimal = 0.5L * std::pow(10.0L, -decimals);
        const long double allowed = halfLastDecimal + magnitude * 2 * kExpansionError;
        ORVANE_FUZZ_CHECK(std::fabs(*back - value) <= allowed);
        // A value shown as zero carries no sign.
        ORVANE_FUZZ_CHECK(!(shown.front() == u'-' && *back == 0));
    }
}

// One repair: a foreign separator swapped in place without a beep, or the
// character before the caret dropped with one.
void CheckRepair(std::u16string_view text, int caret, const RepairedDegreeText& repaired,
                 char16_t separator)
{
    const auto length = static_cast<int>(repaired.text.size());
    ORVANE_FUZZ_CHECK(repaired.caret >= 0 && repaired.caret <= length);
    if (!repaired.beeped) {
        ORVANE_FUZZ_CHECK(repaired.text.size() == text.size());
        const auto split = std::mismatch(text.begin(), text.end(), repaired.text.begin());
        ORVANE_FUZZ_CHECK(split.first != text.end());
        ORVANE_FUZZ_CHECK(*split.first == u',' || *split.first == u'.');
        ORVANE_FUZZ_CHECK(*split.second == separator);
        ORVANE_FUZZ_CHECK(std::equal(split.first + 1, text.end(), split.second + 1));
        ORVANE_FUZZ_CHECK(repaired.caret == split.second - repaired.text.begin() + 1);
        return;
    }
    const bool nothingToDrop = caret <= 0;
    ORVANE_FUZZ_CHECK(repaired.text.size() + (nothingToDrop ? 0 : 1) == text.size());
    if (nothingToDrop)
        ORVANE_FUZZ_CHECK(repaired.text == text && repaired.caret == 0);
    else
        ORVANE_FUZZ_CHECK(repaired.caret == std::min<long long>(caret, static_cast<long long>(text.size())) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvane::fuzz::InputBytes input(data, size);
    const char16_t separator = input.takeByte() == ',' ? u',' : u'.';
    int caret = input.takeCaretLine();
    std::u16string text = input.takeText();

    // The field hands over its text after each change, then once more after a
    // repair. Taking repairs further than that must end: a swap happens at
    // most once per dropped character, and each drop shortens the text.
    const std::size_t mostRounds = 2 * text.size() + 2;
    for (std::size_t round = 0; !text.empty(); ++round) {
        ORVANE_FUZZ_CHECK(round < mostRounds);
        const DegreeTextResult result = ParseDegreeText(text, caret, separator);
        if (const auto* value = std::get_if<long double>(&result)) {
            ORVANE_FUZZ_CHECK(ReadDecimal(text, separator) == *value);
            CheckDisplayReadsBack(*value, separator);
            break;
        }
        const auto& repaired = std::get<RepairedDegreeText>(result);
        CheckRepair(text, caret, repaired, separator);
        if (repaired.text == text)
            break;   // a beep at the start of the field: the operator must act
        text = repaired.text;
        caret = repaired.caret;
    }
    return 0;
}
