#include "lists/ListOrder.h"

#include "lists/StationRow.h"

#include <algorithm>

namespace orvane::lists {

namespace {

// The upper-case form of one character. Most list text is ASCII, which needs
// no look-up in the character tables; sorting a long list compares millions
// of characters.
char16_t UpperCase(QChar c)
{
    constexpr char16_t kFirstNonAscii = 0x80;
    const char16_t code = c.unicode();
    if (code >= kFirstNonAscii)
        return c.toUpper().unicode();
    return (code >= u'a' && code <= u'z') ? char16_t(code - (u'a' - u'A')) : code;
}

}  // namespace

int CompareListItems(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = UpperCase(a[i]);
        const char16_t right = UpperCase(b[i]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b, Qt::CaseSensitive);
}

bool ListItemLess(QStringView a, QStringView b)
{
    return CompareListItems(a, b) < 0;
}

PreparedList SortList(QStringList items)
{
    std::sort(items.begin(), items.end(),
              [](const QString& a, const QString& b) { return ListItemLess(a, b); });
    PreparedList list;
    if (!items.isEmpty() && items.front().startsWith(kHeaderSortMark)
        && IsHeaderRow(QStringView(items.front()).mid(kHeaderSortMark.size()))) {
        items.front().remove(0, kHeaderSortMark.size());
        list.currentIndex = 0;
    }
    list.items = std::move(items);
    return list;
}

}  // namespace orvane::lists
