#pragma once
// The content of a personal list file, from its bytes to the items of its
// list box. Reading the file (and its read-only handling) is the caller's.

#include "lists/ListOrder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane::lists {

// What a real list file can be: a list of every station worked in a long
// life on the air, or every DXCC prefix with its islands, stays far below
// either figure. A file beyond them is refused whole rather than read for
// seconds into hundreds of megabytes.
inline constexpr qsizetype kMaxListFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxListRows = 200'000;

// The text of a list file: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), Windows-1252 otherwise, so files from either
// kind of editor read right.
QString DecodeListFileText(const QByteArray& bytes);

// The lines of a text; CR LF, LF and a lone CR each end a line. A final line
// end does not start another line.
QStringList SplitLines(QStringView text);

// The rows a text would give, that is its lines that are not empty, counted
// without making them; stops counting past `limit`.
qsizetype CountRows(QStringView text, qsizetype limit);

// A loaded list file.
struct LoadedList {
    PreparedList list;
    // The title of the last header row in file order; nothing when the file
    // has no header row, so that the list keeps its previous title.
    std::optional<QString> title;
};

// The items of a list file: empty lines dropped, every header row marked
// and sorted to the top, the first of them unmarked and current. Nothing
// when the file holds no text at all: the list is then left as it was.
std::optional<LoadedList> LoadListText(QStringView text);

inline std::optional<LoadedList> LoadListFile(const QByteArray& bytes)
{
    return LoadListText(DecodeListFileText(bytes));
}

}  // namespace orvane::lists
