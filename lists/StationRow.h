#pragma once
// One line of a station list: prefix, name, latitude, longitude and UTC
// offset text, separated by tabs. Header rows begin with "[" and title a list.

#include <QString>
#include <QStringView>

#include <optional>

namespace orvane::lists {

inline constexpr QChar kFieldSeparator = u'\t';
inline constexpr QChar kHeaderOpening = u'[';
inline constexpr QChar kHeaderClosing = u']';

// The UTC text shown for a row is cut to this many characters.
inline constexpr int kMaxUtcTextLength = 100;

bool IsHeaderRow(QStringView line);

// The title of a header row: the text after "[" up to the first "]"; empty
// when the line has no "]".
QString HeaderTitle(QStringView line);

// Whether the line has a prefix field at all, i.e. holds a tab.
bool HasPrefixField(QStringView line);

// The text before the first tab (the whole line when it has none).
QStringView RowPrefix(QStringView line);

// Why a selected row cannot give a position, in the order of the checks.
enum class RowRejection {
    None,
    TooFewFields,            // fewer than three tabs
    NoLatitudeHemisphere,    // neither "N" nor "S" in the latitude
    LatitudeMixedMarks,      // both "," and "." in the latitude
    LatitudeNotANumber,
    NoLongitudeHemisphere,   // neither "E" nor "W" in the longitude
    LongitudeMixedMarks,
    LongitudeNotANumber,
};

// One coordinate as far as it was read. The hemisphere is known as soon as
// its letter was found, the value only once the number read too.
struct CoordinateReading {
    std::optional<bool> positiveHemisphere;   // north or east
    std::optional<long double> value;         // as written: a magnitude, unchecked
    QString text;   // the number text: letter removed, decimal mark replaced
};

// What selecting a row yields. On a rejection the fields read before the
// failing check stay filled, so that the caller can leave them in place.
struct StationReading {
    QString prefix;
    CoordinateReading latitude;
    CoordinateReading longitude;
    QString utcText;   // empty when the row has no UTC field
    RowRejection rejection = RowRejection::TooFewFields;

    bool accepted() const { return rejection == RowRejection::None; }
};

// Reads a selected station row. The decimal mark of each coordinate ("," or
// ".") is replaced by `decimalSeparator` before the number is read, so rows
// with either mark read on any system. Never call it with a header row.
StationReading ReadStationRow(QStringView row, QChar decimalSeparator);

}  // namespace orvane::lists
