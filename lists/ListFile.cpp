/*
 * Turns a station list file's bytes into rows. The bytes are read as UTF-8 when they decode
 * without error, else as Windows-1252. The text is split at CR, LF or CRLF, and LoadListText drops
 * empty lines, takes the title from a header row and hands the rows to SortList. CountRows counts
 * rows up to a limit without building them.
 */
#include "lists/ListFile.h"

#include "lists/StationRow.h"

#include <QStringDecoder>

#include <array>

namespace orvane::lists {

namespace {

// Windows-1252 at 0x80 to 0x9F; the five unassigned bytes map to the C1
// control of the same number, as Windows itself maps them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};
constexpr unsigned char kWindows1252HighFirst = 0x80;
constexpr unsigned char kWindows1252HighLast = 0x9F;

QString DecodeWindows1252(const QByteArray& bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the string's size is the byte count and the loop
    // writes every slot.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = (code >= kWindows1252HighFirst && code <= kWindows1252HighLast)
            ? QChar(kWindows1252High[code - kWindows1252HighFirst])
            : QChar(char16_t(code));   // the rest is Latin-1
    }
    return text;
}

}  // namespace

QString DecodeListFileText(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end of the file is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // A CRLF pair ends one line, not two, while a lone CR or LF each ends one, so "a\n\nb"
        // gives an empty middle line.
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text ending in a line break adds no empty last line.
    if (start < size)
        lines.append(text.mid(start).toString());
    return lines;
}

qsizetype CountRows(QStringView text, qsizetype limit)
{
    qsizetype rows = 0;
    bool inRow = false;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            inRow = false;
        } else if (!inRow) {
            inRow = true;
            // Counting stops one past the limit, so a result above the limit means too many: with
            // limit 2, "a\nb\nc\nd" gives 3.
            if (++rows > limit)
                break;
        }
    }
    return rows;
}

std::optional<LoadedList> LoadListText(QStringView text)
{
    // A text of only line breaks still gives a LoadedList, with no rows.
    if (text.isEmpty())
        return std::nullopt;

    LoadedList loaded;
    QStringList items;
    for (QString& line : SplitLines(text)) {
        if (line.isEmpty())
            continue;
        if (IsHeaderRow(line)) {
            // The title is read before the mark is prepended; with several header rows, the last
            // one's title is kept.
            loaded.title = HeaderTitle(line);
            line.prepend(kHeaderSortMark);
        }
        items.append(std::move(line));
    }
    loaded.list = SortList(std::move(items));
    return loaded;
}

}  // namespace orvane::lists
