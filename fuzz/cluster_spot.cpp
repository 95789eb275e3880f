// A line from a cluster node read as the link reads it, whatever its bytes.
// Input: the line's bytes.

#include "fuzz/FuzzInput.h"
#include "links/ClusterSpot.h"

#include <QByteArray>

using namespace orvane::links::cluster;

namespace {

constexpr int kMinutesPerDay = 24 * 60;

bool SameSpot(const Spot& a, const Spot& b)
{
    return a.spotter == b.spotter && a.kHz == b.kHz && a.call == b.call && a.comment == b.comment
           && a.minuteOfDay == b.minuteOfDay && a.locator == b.locator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray line(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<Spot> spot = ReadSpot(line);
    if (!spot)
        return 0;

    // Only bounded lines that start as a spot does.
    ORVANE_FUZZ_CHECK(line.size() <= kMaxLineBytes);
    ORVANE_FUZZ_CHECK(line.startsWith("DX de "));
    ORVANE_FUZZ_CHECK(spot->kHz > 0);
    ORVANE_FUZZ_CHECK(spot->minuteOfDay >= 0 && spot->minuteOfDay < kMinutesPerDay);
    ORVANE_FUZZ_CHECK(!spot->call.isEmpty() && spot->call.size() <= kMaxCallLength);
    ORVANE_FUZZ_CHECK(spot->call == spot->call.toUpper());
    ORVANE_FUZZ_CHECK(spot->locator.isEmpty() || spot->locator.size() == 4 || spot->locator.size() == 6);

    // The line's end, as a node sends it, changes nothing of what was read.
    if (line.size() + 2 <= kMaxLineBytes) {
        const std::optional<Spot> ended = ReadSpot(line + "\r\n");
        ORVANE_FUZZ_CHECK(ended && SameSpot(*spot, *ended));
    }
    return 0;
}
