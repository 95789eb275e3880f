#include "links/DxGrid.h"

#include "geo/Locator.h"
#include "lists/GeoText.h"

namespace orvane::links {

namespace {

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
    if ((text.size() != geo::kLocatorLength && text.size() != geo::kSquareLocatorLength) || !IsLocatorStart(text))
        return read;
    if (text.size() == geo::kLocatorLength) {
        read.locator = text;
        return read;
    }
    const geo::LocatorPosition centre = geo::SquareToPosition(geoText(text));
    read.latitude = static_cast<double>(centre.signedLatitude);
    read.longitude = static_cast<double>(centre.signedLongitude);
    return read;
}

}  // namespace orvane::links
