#pragma once
// The prefix table as list 0 shows it: the stored rows with the system's
// decimal separator, sorted, the header row on top and current.

#include "lists/ListOrder.h"

#include <QString>
#include <QStringList>

namespace orvane::lists {

// The decimal mark of the stored coordinates.
inline constexpr QChar kStoredDecimalMark = u',';

// Rewrites the latitude and longitude fields of a station row from the stored
// decimal comma to `decimalSeparator`, in the shortest form of at most 15
// significant digits ("35,83N" -> "35.83N", "10N" stays "10N"). Other fields
// and other rows are returned unchanged, and so is a field that does not read.
QString WithDecimalSeparator(const QString& row, QChar decimalSeparator);

// The list 0 items: `storedRows` (header row first) with the decimal
// separator applied where it is not a comma, sorted by the list order.
PreparedList PreparePrefixTable(const QStringList& storedRows, QChar decimalSeparator);

}  // namespace orvane::lists
