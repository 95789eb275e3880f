#include "lists/PrefixTablePreparation.h"

#include "geo/DegreeText.h"
#include "lists/StationRow.h"

#include <charconv>
#include <iterator>
#include <optional>

namespace orvane::lists {

namespace {

// Significant digits of the shortest general form of a rewritten coordinate.
constexpr int kGeneralFormDigits = 15;

// Index of the latitude field; the longitude follows it.
constexpr int kLatitudeField = 2;
constexpr int kLongitudeField = 3;

// "35.83", "10", "0.5": at most 15 significant digits, no trailing zeros.
QString GeneralForm(long double value, QChar decimalSeparator)
{
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                      std::chars_format::general, kGeneralFormDigits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(u'.', decimalSeparator);
    return text;
}

// "35,83N" -> "35.83N"; nothing when the field does not read.
std::optional<QString> RewriteCoordinate(QStringView field, QChar decimalSeparator)
{
    if (field.isEmpty())
        return std::nullopt;
    const QStringView number = field.chopped(1);
    const auto value = geo::ReadDecimal({number.utf16(), static_cast<std::size_t>(number.size())},
                                        kStoredDecimalMark.unicode());
    if (!value)
        return std::nullopt;
    return GeneralForm(*value, decimalSeparator) + field.back();
}

}  // namespace

QString WithDecimalSeparator(const QString& row, QChar decimalSeparator)
{
    if (IsHeaderRow(row))
        return row;
    // Tabs inside the UTC field come back unchanged with the join.
    QStringList fields = row.split(kFieldSeparator);
    for (const int index : {kLatitudeField, kLongitudeField}) {
        if (index >= fields.size())
            break;
        if (auto rewritten = RewriteCoordinate(fields[index], decimalSeparator))
            fields[index] = *rewritten;
    }
    return fields.join(kFieldSeparator);
}

PreparedList PreparePrefixTable(const QStringList& storedRows, QChar decimalSeparator)
{
    QStringList items = storedRows;
    if (!items.isEmpty() && IsHeaderRow(items.front()))
        items.front().prepend(kHeaderSortMark);
    if (decimalSeparator != kStoredDecimalMark) {
        for (QString& item : items)
            item = WithDecimalSeparator(item, decimalSeparator);
    }
    return SortList(std::move(items));
}

}  // namespace orvane::lists
