#include "lists/PrefixTablePreparation.h"

#include "geo/DegreeText.h"
#include "lists/GeoText.h"
#include "lists/StationRow.h"

#include <algorithm>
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

bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether the general form of `number`'s value is `number` itself with the
// stored mark replaced: digits with at most one mark, no leading zero, no
// trailing zero after the mark, at most 15 significant digits, and no value
// below 10^-4 (the general form writes those with an exponent). The stored
// rows are all so, and reading and writing each of them again cost more
// than the rest of the table's preparation.
bool IsGeneralForm(QStringView number)
{
    // 0,0000x has four zeros after the mark and is written 1e-05.
    constexpr qsizetype kZerosBeforeExponent = 4;
    const qsizetype mark = number.indexOf(kStoredDecimalMark);
    const QStringView whole = mark < 0 ? number : number.first(mark);
    const QStringView fraction = mark < 0 ? QStringView() : number.sliced(mark + 1);
    if (whole.isEmpty() || !AllDigits(whole) || !AllDigits(fraction))
        return false;
    if (whole.size() > 1 && whole.front() == u'0')
        return false;
    if (mark >= 0 && (fraction.isEmpty() || fraction.back() == u'0'))
        return false;
    qsizetype significant = whole.size() + fraction.size();
    if (whole == u"0") {
        const auto firstDigit =
            std::find_if(fraction.begin(), fraction.end(), [](QChar c) { return c != u'0'; });
        const qsizetype zeros = firstDigit - fraction.begin();
        if (zeros >= kZerosBeforeExponent)
            return false;
        significant = fraction.size() - zeros;
    }
    return significant <= kGeneralFormDigits;
}

// "35,83N" -> "35.83N"; nothing when the field does not read.
std::optional<QString> RewriteCoordinate(QStringView field, QChar decimalSeparator)
{
    if (field.isEmpty())
        return std::nullopt;
    const QStringView number = field.chopped(1);
    if (IsGeneralForm(number)) {
        QString text = field.toString();
        if (const qsizetype mark = number.indexOf(kStoredDecimalMark); mark >= 0)
            text[mark] = decimalSeparator;
        return text;
    }
    const auto value = geo::ReadDecimal(geoText(number), kStoredDecimalMark.unicode());
    if (!value)
        return std::nullopt;
    return GeneralForm(*value, decimalSeparator) + field.back();
}

// The row with both coordinates rewritten, field by field.
QString RewriteFields(const QString& row, QChar decimalSeparator)
{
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

}  // namespace

QString WithDecimalSeparator(const QString& row, QChar decimalSeparator)
{
    if (IsHeaderRow(row))
        return row;
    // Where both coordinates are in their general form already, only their
    // marks change, in place.
    QString marked = row;
    qsizetype start = 0;
    for (int index = 0; index <= kLongitudeField; ++index) {
        const qsizetype tab = row.indexOf(kFieldSeparator, start);
        const qsizetype end = tab < 0 ? row.size() : tab;
        if (index >= kLatitudeField) {
            const QStringView field = QStringView(row).sliced(start, end - start);
            if (field.isEmpty() || !IsGeneralForm(field.chopped(1)))
                return RewriteFields(row, decimalSeparator);
            if (const qsizetype mark = field.indexOf(kStoredDecimalMark); mark >= 0)
                marked[start + mark] = decimalSeparator;
        }
        if (tab < 0)
            break;
        start = tab + 1;
    }
    return marked;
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
