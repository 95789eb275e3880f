#pragma once
// Maidenhead locator arithmetic. Angles are decimal degrees in long double
// (80-bit extended on x86-64). The typing rule of a locator field is in
// LocatorFilter.h, which comes with this header.

#include "geo/LocatorFilter.h"

#include <optional>
#include <string>

namespace orvane::geo {

// A coordinate pair split the way the editors hold it: magnitudes plus
// hemisphere flags (north and east true).
struct SplitPosition {
    long double longitude = 0;   // magnitude, degrees
    bool east = true;
    long double latitude = 0;    // magnitude, degrees
    bool north = true;
};

// Result of LocatorToPosition: signed values (north and east positive) and
// the same point split into magnitude and flag.
struct LocatorPosition {
    long double signedLongitude = 0;
    long double signedLatitude = 0;
    SplitPosition split;
};

inline constexpr int kLocatorLength = 6;

// Whether `character` may stand at `position` (1 to 6) of a locator: fields
// "A" to "R", squares "0" to "9", sub-squares "A" to "X".
bool IsLocatorCharacter(int position, char16_t character);

// Six characters, each in the set of its position.
bool IsLocator(std::u16string_view text);

// Centre of the sub-square of a six-character locator. The characters are not
// checked: callers pass filtered or stored locators only.
LocatorPosition LocatorToPosition(std::u16string_view locator);

// The first four characters of a locator name a square of 2 by 1 degrees.
inline constexpr int kSquareLocatorLength = 4;

// Centre of the square of a four-character locator ("JO62"), as other
// programs give a station's place. The characters are not checked.
LocatorPosition SquareToPosition(std::u16string_view square);

// Six-character locator of a position, or nothing when out of range.
std::optional<std::u16string> PositionToLocator(long double latitude, bool north,
                                                long double longitude, bool east);

}  // namespace orvane::geo
