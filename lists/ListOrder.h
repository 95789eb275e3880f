#pragma once
// The order of the items of every station list, and the header row's way to
// the top of its list.

#include <QStringList>
#include <QStringView>

namespace orvane::lists {

// Put in front of a header row before sorting: "!" sorts ahead of digits and
// letters, so a marked header comes first among ordinary rows.
inline constexpr QStringView kHeaderSortMark = u"!!!";

// The one comparison of list items: character by character on the upper-case
// form, so case is ignored and "!" comes before digits and letters (and a tab,
// which ends a prefix, before any character of a longer prefix). Items equal
// but for case are ordered by their exact text, so the order never depends
// on the order of the input. Negative, zero or positive like strcmp.
int CompareListItems(QStringView a, QStringView b);

bool ListItemLess(QStringView a, QStringView b);

// A list as it goes into its box.
struct PreparedList {
    QStringList items;
    int currentIndex = -1;   // 0 when item 0 is the header row, else none
};

// Sorts the items; when the first of them is a marked header row, takes the
// mark off it and makes it the current item. Other marked headers keep their
// mark.
PreparedList SortList(QStringList items);

}  // namespace orvane::lists
