#include "geo/Locator.h"

#include <algorithm>

namespace orvane::geo {

namespace {

// Sizes of the locator's steps, in degrees.
constexpr int kFieldLongitudeDegrees = 20;
constexpr int kFieldLatitudeDegrees = 10;
constexpr int kSquareLongitudeDegrees = 2;
constexpr int kSquareLatitudeDegrees = 1;
constexpr int kSubSquaresPerLongitudeDegree = 12;   // 5 minutes each
constexpr int kSubSquaresPerLatitudeDegree = 24;    // 2.5 minutes each

// Locator longitudes count eastward from 180 W, latitudes northward from 90 S.
constexpr long double kLongitudeOrigin = 180.0L;
constexpr long double kLatitudeOrigin = 90.0L;
// Bounds of a position that has a locator. A pole would need an 18th field.
constexpr long double kMaxLongitude = 180.0L;
constexpr long double kMaxLocatorLatitude = 89.99L;

constexpr int kFieldCount = 18;        // "A" to "R"
constexpr int kSquareCount = 10;       // "0" to "9"
constexpr int kSubSquareCount = 24;    // "A" to "X"

int SetSize(int position)
{
    switch (position) {
    case 1: case 2: return kFieldCount;
    case 3: case 4: return kSquareCount;
    default: return kSubSquareCount;
    }
}

char16_t SetStart(int position)
{
    return (position == 3 || position == 4) ? u'0' : u'A';
}

// Offset of the character at `position` (1 to 6) from the start of its set.
// The characters are not checked; a missing one counts as the first of its set.
int Offset(std::u16string_view locator, int position)
{
    const auto index = static_cast<std::size_t>(position - 1);
    const char16_t character = index < locator.size() ? locator[index] : SetStart(position);
    return static_cast<int>(character) - static_cast<int>(SetStart(position));
}

// Index of a step: the value truncated toward zero (the conversion does that;
// the values lie well inside the range of int). At the very edge of the range
// rounding of the sums can land on one past the last step (a longitude a hair
// below 180 E adds up to 360); the last step is meant there.
int StepIndex(long double value, int position)
{
    const auto index = static_cast<int>(value);
    return std::clamp(index, 0, SetSize(position) - 1);
}

char16_t Character(int position, int index)
{
    return static_cast<char16_t>(SetStart(position) + index);
}

}  // namespace

bool IsLocatorCharacter(int position, char16_t character)
{
    if (position < 1 || position > kLocatorLength)
        return false;
    const int offset = static_cast<int>(character) - static_cast<int>(SetStart(position));
    return offset >= 0 && offset < SetSize(position);
}

bool IsLocator(std::u16string_view text)
{
    if (text.size() != kLocatorLength)
        return false;
    for (int position = 1; position <= kLocatorLength; ++position) {
        if (!IsLocatorCharacter(position, text[static_cast<std::size_t>(position - 1)]))
            return false;
    }
    return true;
}

namespace {

// Both forms of a position: signed, and magnitudes with their hemispheres.
void SetSignedPosition(LocatorPosition& position, long double latitude, long double longitude)
{
    position.signedLongitude = longitude;
    position.split.east = longitude >= 0;
    position.split.longitude = longitude >= 0 ? longitude : -longitude;
    position.signedLatitude = latitude;
    position.split.north = latitude >= 0;
    position.split.latitude = latitude >= 0 ? latitude : -latitude;
}

}  // namespace

LocatorPosition LocatorToPosition(std::u16string_view locator)
{
    LocatorPosition result;

    // Whole degrees first, then the sub-square and half a sub-square to reach
    // its centre, then the origin: the order fixes the last bits of the sum.
    const int longitudeWhole =
        kFieldLongitudeDegrees * Offset(locator, 1) + kSquareLongitudeDegrees * Offset(locator, 3);
    const long double x = longitudeWhole
        + static_cast<long double>(Offset(locator, 5)) / kSubSquaresPerLongitudeDegree
        + 1.0L / (2 * kSubSquaresPerLongitudeDegree)
        - kLongitudeOrigin;

    const int latitudeWhole =
        kFieldLatitudeDegrees * Offset(locator, 2) + kSquareLatitudeDegrees * Offset(locator, 4);
    const long double y = latitudeWhole
        + static_cast<long double>(Offset(locator, 6)) / kSubSquaresPerLatitudeDegree
        + 1.0L / (2 * kSubSquaresPerLatitudeDegree)
        - kLatitudeOrigin;

    SetSignedPosition(result, y, x);
    return result;
}

LocatorPosition SquareToPosition(std::u16string_view square)
{
    const long double x = kFieldLongitudeDegrees * Offset(square, 1) + kSquareLongitudeDegrees * Offset(square, 3)
                          + kSquareLongitudeDegrees / 2.0L - kLongitudeOrigin;
    const long double y = kFieldLatitudeDegrees * Offset(square, 2) + kSquareLatitudeDegrees * Offset(square, 4)
                          + kSquareLatitudeDegrees / 2.0L - kLatitudeOrigin;
    LocatorPosition result;
    SetSignedPosition(result, y, x);
    return result;
}

std::optional<std::u16string> PositionToLocator(long double latitude, bool north,
                                                long double longitude, bool east)
{
    // Written as "not inside" so that a NaN fails too. 180 W is on the map,
    // 180 E is the same meridian and is left to the west.
    if (!east && !(0 <= longitude && longitude <= kMaxLongitude))
        return std::nullopt;
    if (east && !(0 <= longitude && longitude < kMaxLongitude))
        return std::nullopt;
    if (!(0 <= latitude && latitude <= kMaxLocatorLatitude))
        return std::nullopt;

    const long double a = east ? longitude + kLongitudeOrigin : kLongitudeOrigin - longitude;
    const long double b = north ? latitude + kLatitudeOrigin : kLatitudeOrigin - latitude;

    std::u16string locator(kLocatorLength, u' ');

    const int i1 = StepIndex(a / kFieldLongitudeDegrees, 1);
    const long double inField = a - kFieldLongitudeDegrees * i1;
    const int i3 = StepIndex(inField / kSquareLongitudeDegrees, 3);
    const int i5 = StepIndex((inField - kSquareLongitudeDegrees * i3) * kSubSquaresPerLongitudeDegree, 5);

    const int i2 = StepIndex(b / kFieldLatitudeDegrees, 2);
    const long double inLatitudeField = b - kFieldLatitudeDegrees * i2;
    const int i4 = StepIndex(inLatitudeField / kSquareLatitudeDegrees, 4);
    const int i6 = StepIndex((inLatitudeField - kSquareLatitudeDegrees * i4) * kSubSquaresPerLatitudeDegree, 6);

    locator[0] = Character(1, i1);
    locator[2] = Character(3, i3);
    locator[4] = Character(5, i5);
    locator[1] = Character(2, i2);
    locator[3] = Character(4, i4);
    locator[5] = Character(6, i6);
    return locator;
}

}  // namespace orvane::geo
