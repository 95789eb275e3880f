#pragma once
// Finding the row of a list whose prefix best fits a typed text.

#include <QStringList>
#include <QStringView>

#include <optional>

namespace orvane::lists {

// The index of the item that a search for `typed` selects in the sorted
// `items`: the first row whose prefix begins with the typed text; failing
// that, the row reached at the first character that no row matches, the last
// one sorting before the typed text. Letters a to z of the typed text count as
// capitals. Item 0 (normally the header row, which selects nothing) when no
// prefix sorts before the text; nothing for an empty text or an empty list.
std::optional<int> SearchPrefix(const QStringList& items, QStringView typed);

}  // namespace orvane::lists
