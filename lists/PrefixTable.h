#pragma once
// The built-in prefix table of list 0: DXCC entities with an approximate
// position and the UTC offset text of each.

#include <QStringList>

namespace orvane::lists {

// Number of station rows in the built-in table (the header row not counted).
inline constexpr int kPrefixTableRowCount = 541;

// The header row "[DXCC]" followed by the station rows, in stored order
// (roughly alphabetical by prefix; the list sorts them when it is prepared).
const QStringList& BuiltInPrefixTable();

}  // namespace orvane::lists
