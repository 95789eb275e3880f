/*
 * Turns the text of a DX grid field into a locator or the centre of a square. The text is trimmed
 * and upper-cased, an extended square is cut back to its locator, and each character is checked by
 * its position. A four-character square becomes signed degrees.
 */
#include "links/DxGrid.h"

#include "geo/Locator.h"
#include "lists/GeoText.h"

namespace orvane::links {

namespace {

// An extended square (JO62QM12): its sub-square is as close as a locator
// here goes.
constexpr int kExtendedLocatorLength = 8;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLocatorStart(const QString& text)
{
    for (int k = 0; k < text.size(); ++k) {
        // Positions are passed counting from one, so the first character is checked as position 1.
        if (!geo::IsLocatorCharacter(k + 1, text[k].unicode()))
            return false;
    }
    return true;
}

}  // namespace

DxGrid ReadDxGrid(QStringView grid)
{
    QString text = grid.trimmed().toString().toUpper();
    DxGrid read;
    // Only two trailing digits make an extended square: " jo62qm12 " becomes JO62QM, while
    // JO62QMAB stays eight long and is refused below.
    if (text.size() == kExtendedLocatorLength && IsDigit(text[6]) && IsDigit(text[7]))
        text.truncate(geo::kLocatorLength);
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
