#include "links/DxGrid.h"

#include "geo/Locator.h"

namespace orvane::links {

namespace {

constexpr int kSquareLength = 4;
// A field is 20 degrees of longitude by 10 of latitude, a square 2 by 1.
constexpr double kFieldLongitude = 20;
constexpr double kFieldLatitude = 10;
constexpr double kSquareLongitude = 2;
constexpr double kSquareLatitude = 1;
constexpr double kWestEdge = -180;
constexpr double kSouthEdge = -90;

bool IsLocatorStart(const QString& text)
{
    for (int k = 0; k < text.size(); ++k) {
        if (!geo::IsLocatorCharacter(k + 1, text[k].unicode()))
            return false;
    }
    return true;
}

}  // namespace

DxGrid ReadDxGrid(QStringView grid)
{
    const QString text = grid.trimmed().toString().toUpper();
    DxGrid read;
    if ((text.size() != geo::kLocatorLength && text.size() != kSquareLength) || !IsLocatorStart(text))
        return read;
    if (text.size() == geo::kLocatorLength) {
        read.locator = text;
        return read;
    }
    const int longitudeField = text[0].unicode() - u'A';
    const int latitudeField = text[1].unicode() - u'A';
    const int longitudeSquare = text[2].unicode() - u'0';
    const int latitudeSquare = text[3].unicode() - u'0';
    read.longitude = kWestEdge + longitudeField * kFieldLongitude + longitudeSquare * kSquareLongitude
                     + kSquareLongitude / 2;
    read.latitude = kSouthEdge + latitudeField * kFieldLatitude + latitudeSquare * kSquareLatitude
                    + kSquareLatitude / 2;
    return read;
}

}  // namespace orvane::links
