#pragma once
// Finding the row of a list whose prefix best fits a typed text.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace orvane::lists {

// The prefixes of a list's items, gathered once when the list is filled, so
// that the search on each keystroke walks a compact table rather than the
// items themselves.
class PrefixIndex {
public:
    PrefixIndex() = default;
    explicit PrefixIndex(const QStringList& items);

    int size() const { return static_cast<int>(entries_.size()); }
    // Whether item `i` has a prefix field at all, i.e. holds a tab.
    bool hasPrefix(int i) const { return entries_[i].length >= 0; }
    // The text before the first tab of item `i`; only where hasPrefix(i).
    QStringView prefix(int i) const
    {
        return QStringView(characters_).mid(entries_[i].start, entries_[i].length);
    }

private:
    struct Entry {
        qsizetype start = 0;
        qsizetype length = -1;   // -1: no tab in the item
    };
    QString characters_;   // every prefix, one after the other
    std::vector<Entry> entries_;
};

// The index of the item that a search for `typed` selects in the sorted
// items: the first row whose prefix begins with the typed text; failing
// that, the row reached at the first character that no row matches, the last
// one sorting before the typed text. Letters a to z of the typed text count as
// capitals. Item 0 (normally the header row, which selects nothing) when no
// prefix sorts before the text; nothing for an empty text or an empty list.
std::optional<int> SearchPrefix(const PrefixIndex& prefixes, QStringView typed);

inline std::optional<int> SearchPrefix(const QStringList& items, QStringView typed)
{
    return SearchPrefix(PrefixIndex(items), typed);
}

}  // namespace orvane::lists
