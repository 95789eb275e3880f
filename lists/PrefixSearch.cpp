#include "lists/PrefixSearch.h"

#include "lists/StationRow.h"

namespace orvane::lists {

namespace {

QString SearchKey(QStringView typed)
{
    QString key = typed.toString();
    for (QChar& c : key) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return key;
}

// Whether `text` begins with `start`; `text` is at least as long. Written
// out, since it runs for every row the walk passes.
bool BeginsWith(QStringView text, QStringView start)
{
    for (qsizetype i = 0; i < start.size(); ++i) {
        if (text[i] != start[i])
            return false;
    }
    return true;
}

}  // namespace

PrefixIndex::PrefixIndex(const QStringList& items)
{
    entries_.resize(static_cast<std::size_t>(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        const qsizetype tab = item.indexOf(kFieldSeparator);
        if (tab < 0)
            continue;   // no prefix field
        entries_[static_cast<std::size_t>(i)] = {characters_.size(), tab};
        characters_.append(QStringView(item).left(tab));
    }
}

std::optional<int> SearchPrefix(const PrefixIndex& prefixes, QStringView typed)
{
    if (typed.isEmpty() || prefixes.size() == 0)
        return std::nullopt;
    const QString key = SearchKey(typed);
    const int count = prefixes.size();

    // Each typed character narrows the walk to the rows that agree with the
    // characters before it, starting from the row reached so far.
    int best = 0;
    for (int k = 1; k <= key.size(); ++k) {
        const QStringView matched = QStringView(key).left(k - 1);
        const QChar wanted = key[k - 1];
        for (int j = best; j < count; ++j) {
            if (!prefixes.hasPrefix(j))
                continue;
            const QStringView prefix = prefixes.prefix(j);
            if (prefix.size() < k - 1 || !BeginsWith(prefix, matched))
                break;
            if (prefix.size() < k)
                continue;
            const QChar found = prefix[k - 1];
            if (found.unicode() > wanted.unicode())
                break;
            best = j;
            if (found == wanted)
                break;
        }
    }
    return best;
}

}  // namespace orvane::lists
