#include "geo/DegreesMinutesSeconds.h"

namespace orvane::geo {

namespace {

constexpr long double kMinutesPerDegree = 60.0L;
constexpr long double kSecondsPerDegree = 3600.0L;
constexpr long double kMillisecondsPerSecond = 1000.0L;
constexpr int kDecimalBase = 10;

}  // namespace

std::optional<int> ReadDmsPart(std::u16string_view text)
{
    if (text.empty())
        return 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && text[i] == u'+')
        ++i;
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * kDecimalBase + (c - u'0');
        if (value > kLargestDmsPart)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

long double DmsToDegrees(int degrees, int minutes, int seconds, int milliseconds)
{
    return static_cast<long double>(degrees) + minutes / kMinutesPerDegree
           + (seconds + milliseconds / kMillisecondsPerSecond) / kSecondsPerDegree;
}

}  // namespace orvane::geo
