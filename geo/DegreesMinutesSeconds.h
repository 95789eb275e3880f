#pragma once
// An angle given as degrees, minutes, seconds and thousandths of a second,
// turned into decimal degrees.

#include <optional>
#include <string_view>

namespace orvane::geo {

// Reads one part of such an angle as typed: an empty text counts as 0;
// otherwise optional leading blanks, an optional "+" and at least one ASCII
// digit, nothing after. A minus sign does not read: every part is a
// magnitude, the hemisphere is given beside the field the result is copied
// into. Nothing when the text does not read or its value passes
// kLargestDmsPart.
std::optional<int> ReadDmsPart(std::u16string_view text);

// Larger than any part a field of the angle accepts; longer digit runs do not
// read, so that no count can overflow.
inline constexpr int kLargestDmsPart = 999'999'999;

// degrees + minutes / 60 + (seconds + milliseconds / 1000) / 3600, in
// extended precision and in exactly this grouping, so that the shown
// decimals round the same on every run.
long double DmsToDegrees(int degrees, int minutes, int seconds, int milliseconds);

}  // namespace orvane::geo
