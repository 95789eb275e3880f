#include "lists/StationRow.h"

#include "geo/DegreeText.h"
#include "lists/GeoText.h"

#include <string_view>

namespace orvane::lists {

namespace {

constexpr QChar kComma = u',';
constexpr QChar kPoint = u'.';


enum class CoordinateFault { None, NoHemisphere, MixedMarks, NotANumber };

// Reads one coordinate field such as "35,83N": the hemisphere letter may
// stand anywhere, but the last character is taken off as that letter.
CoordinateFault ReadCoordinate(QStringView field, QChar positiveLetter, QChar negativeLetter,
                               QChar decimalSeparator, CoordinateReading& reading)
{
    const bool positive = field.contains(positiveLetter);
    if (!positive && !field.contains(negativeLetter))
        return CoordinateFault::NoHemisphere;
    reading.positiveHemisphere = positive;

    QString number = field.chopped(1).toString();
    const qsizetype comma = number.indexOf(kComma);
    const qsizetype point = number.indexOf(kPoint);
    if (comma >= 0 && point >= 0)
        return CoordinateFault::MixedMarks;
    if (comma >= 0)
        number[comma] = decimalSeparator;
    else if (point >= 0)
        number[point] = decimalSeparator;

    reading.value = geo::ReadDecimal(geoText(number), decimalSeparator.unicode());
    if (!reading.value)
        return CoordinateFault::NotANumber;
    reading.text = number;
    return CoordinateFault::None;
}

RowRejection LatitudeRejection(CoordinateFault fault)
{
    switch (fault) {
    case CoordinateFault::NoHemisphere: return RowRejection::NoLatitudeHemisphere;
    case CoordinateFault::MixedMarks: return RowRejection::LatitudeMixedMarks;
    case CoordinateFault::NotANumber: return RowRejection::LatitudeNotANumber;
    case CoordinateFault::None: break;
    }
    return RowRejection::None;
}

RowRejection LongitudeRejection(CoordinateFault fault)
{
    switch (fault) {
    case CoordinateFault::NoHemisphere: return RowRejection::NoLongitudeHemisphere;
    case CoordinateFault::MixedMarks: return RowRejection::LongitudeMixedMarks;
    case CoordinateFault::NotANumber: return RowRejection::LongitudeNotANumber;
    case CoordinateFault::None: break;
    }
    return RowRejection::None;
}

}  // namespace

bool IsHeaderRow(QStringView line)
{
    return line.startsWith(kHeaderOpening);
}

QString HeaderTitle(QStringView line)
{
    const QStringView afterOpening = line.mid(1);
    const qsizetype closing = afterOpening.indexOf(kHeaderClosing);
    // Without a closing bracket the title is empty.
    return closing < 0 ? QString() : afterOpening.left(closing).toString();
}

bool HasPrefixField(QStringView line)
{
    return line.contains(kFieldSeparator);
}

QStringView RowPrefix(QStringView line)
{
    const qsizetype tab = line.indexOf(kFieldSeparator);
    return tab < 0 ? line : line.left(tab);
}

StationReading ReadStationRow(QStringView row, QChar decimalSeparator)
{
    StationReading reading;
    const qsizetype firstTab = row.indexOf(kFieldSeparator);
    const qsizetype secondTab = firstTab < 0 ? -1 : row.indexOf(kFieldSeparator, firstTab + 1);
    const qsizetype thirdTab = secondTab < 0 ? -1 : row.indexOf(kFieldSeparator, secondTab + 1);
    reading.prefix = RowPrefix(row).toString();
    if (thirdTab < 0) {
        reading.rejection = RowRejection::TooFewFields;
        return reading;
    }

    const QStringView latitude = row.mid(secondTab + 1, thirdTab - secondTab - 1);
    reading.rejection = LatitudeRejection(
        ReadCoordinate(latitude, u'N', u'S', decimalSeparator, reading.latitude));
    if (!reading.accepted())
        return reading;

    // Everything after the fourth tab, further tabs included, is the UTC text.
    QStringView longitude = row.mid(thirdTab + 1);
    const qsizetype fourthTab = longitude.indexOf(kFieldSeparator);
    if (fourthTab >= 0) {
        reading.utcText = longitude.mid(fourthTab + 1).left(kMaxUtcTextLength).toString();
        longitude = longitude.left(fourthTab);
    }

    reading.rejection = LongitudeRejection(
        ReadCoordinate(longitude, u'E', u'W', decimalSeparator, reading.longitude));
    return reading;
}

}  // namespace orvane::lists
