#include "lists/PrefixSearch.h"

#include "lists/StationRow.h"

#include <QString>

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

}  // namespace

std::optional<int> SearchPrefix(const QStringList& items, QStringView typed)
{
    if (typed.isEmpty() || items.isEmpty())
        return std::nullopt;
    const QString key = SearchKey(typed);
    const int count = int(items.size());

    // Each typed character narrows the walk to the rows that agree with the
    // characters before it, starting from the row reached so far.
    int best = 0;
    for (int k = 1; k <= key.size(); ++k) {
        const QStringView matched = QStringView(key).left(k - 1);
        const QChar wanted = key[k - 1];
        for (int j = best; j < count; ++j) {
            const QString& item = items[j];
            if (!HasPrefixField(item))
                continue;
            const QStringView prefix = RowPrefix(item);
            if (prefix.size() < k - 1 || prefix.left(k - 1) != matched)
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
