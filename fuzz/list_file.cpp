// A personal list file from its bytes to its sorted items, then every row
// read as the station selection reads it, and a prefix search over the list.
// Input: one byte for the regional separator ("," gives a comma, anything
// else a point), the search text as a line (Latin-1), then the file's bytes.

#include "fuzz/FuzzInput.h"
#include "geo/DegreeText.h"
#include "lists/ListFile.h"
#include "lists/ListOrder.h"
#include "lists/PrefixSearch.h"
#include "lists/StationRow.h"

#include <algorithm>
#include <cmath>

using namespace orvane::lists;

namespace {

std::u16string_view Utf16(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// The list order is a strict total order: it sorts the items, and two items
// are equal only when they are the same text.
void CheckOrder(const QStringList& items)
{
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        const int forward = CompareListItems(items[i], items[i + 1]);
        ORVANE_FUZZ_CHECK(forward <= 0);
        ORVANE_FUZZ_CHECK(Sign(CompareListItems(items[i + 1], items[i])) == -Sign(forward));
        ORVANE_FUZZ_CHECK((forward == 0) == (items[i] == items[i + 1]));
    }
}

void CheckCoordinate(const CoordinateReading& coordinate, QChar separator)
{
    ORVANE_FUZZ_CHECK(coordinate.positiveHemisphere.has_value());
    ORVANE_FUZZ_CHECK(coordinate.value && std::isfinite(*coordinate.value));
    // The field shows the number text; it reads as the value taken.
    ORVANE_FUZZ_CHECK(orvane::geo::ReadDecimal(Utf16(coordinate.text), separator.unicode())
                      == coordinate.value);
    const QChar foreign = separator == u',' ? u'.' : u',';
    ORVANE_FUZZ_CHECK(!coordinate.text.contains(foreign));
}

void CheckRow(const QString& row, QChar separator)
{
    const StationReading reading = ReadStationRow(row, separator);
    ORVANE_FUZZ_CHECK(reading.prefix == RowPrefix(row));
    ORVANE_FUZZ_CHECK(reading.utcText.size() <= kMaxUtcTextLength);
    ORVANE_FUZZ_CHECK(row.contains(reading.utcText));
    switch (reading.rejection) {
    case RowRejection::None:
        CheckCoordinate(reading.latitude, separator);
        CheckCoordinate(reading.longitude, separator);
        break;
    case RowRejection::NoLongitudeHemisphere:
    case RowRejection::LongitudeMixedMarks:
    case RowRejection::LongitudeNotANumber:
        // A refusal in the longitude keeps the latitude as read.
        CheckCoordinate(reading.latitude, separator);
        ORVANE_FUZZ_CHECK(!reading.longitude.value);
        break;
    default:
        ORVANE_FUZZ_CHECK(!reading.latitude.value && !reading.longitude.value);
        ORVANE_FUZZ_CHECK(reading.utcText.isEmpty());
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvane::fuzz::InputBytes input(data, size);
    const QChar separator = input.takeByte() == ',' ? u',' : u'.';
    const std::string_view typedLine = input.takeLine();
    const QString typed = QString::fromLatin1(typedLine.data(), static_cast<qsizetype>(typedLine.size()));
    const std::string_view file = input.rest();
    const QByteArray bytes(file.data(), static_cast<qsizetype>(file.size()));

    const QString text = DecodeListFileText(bytes);
    const std::optional<LoadedList> loaded = LoadListFile(bytes);
    // Only a file without any text leaves the list as it was.
    ORVANE_FUZZ_CHECK(loaded.has_value() == !text.isEmpty());
    if (!loaded)
        return 0;

    const QStringList& items = loaded->list.items;
    const QStringList lines = SplitLines(text);
    const auto filled = std::count_if(lines.begin(), lines.end(), [](const QString& l) { return !l.isEmpty(); });
    ORVANE_FUZZ_CHECK(items.size() == filled);
    // The count that refuses a list beyond its limits counts what loads.
    ORVANE_FUZZ_CHECK(CountRows(text, kMaxListRows) == std::min<qsizetype>(filled, kMaxListRows + 1));
    for (const QString& item : items)
        ORVANE_FUZZ_CHECK(!item.isEmpty() && !item.contains(u'\r') && !item.contains(u'\n'));

    // The header sorted first is current and shown without the mark that
    // brought it to the top.
    const int current = loaded->list.currentIndex;
    ORVANE_FUZZ_CHECK(current == -1 || current == 0);
    QStringList sorted = items;
    if (current == 0) {
        ORVANE_FUZZ_CHECK(IsHeaderRow(items.front()));
        sorted.front().prepend(kHeaderSortMark);
    }
    CheckOrder(sorted);

    const auto lastHeader = std::find_if(lines.rbegin(), lines.rend(),
                                         [](const QString& l) { return IsHeaderRow(l); });
    ORVANE_FUZZ_CHECK(loaded->title.has_value() == (lastHeader != lines.rend()));
    if (loaded->title) {
        ORVANE_FUZZ_CHECK(!loaded->title->contains(kHeaderClosing));
        ORVANE_FUZZ_CHECK(QStringView(*lastHeader).mid(1).startsWith(*loaded->title));
    }

    // The order of the lines in the file does not change the list.
    QStringList reversed = lines;
    std::reverse(reversed.begin(), reversed.end());
    const QString reversedText = reversed.join(u'\n');
    if (reversedText.isEmpty()) {
        ORVANE_FUZZ_CHECK(items.isEmpty());
    } else {
        const auto again = LoadListText(reversedText);
        ORVANE_FUZZ_CHECK(again && again->list.items == items && again->list.currentIndex == current);
    }

    for (const QString& item : items) {
        if (!IsHeaderRow(item))
            CheckRow(item, separator);
    }

    const std::optional<int> found = SearchPrefix(items, typed);
    ORVANE_FUZZ_CHECK(found.has_value() == (!typed.isEmpty() && !items.isEmpty()));
    if (found) {
        ORVANE_FUZZ_CHECK(*found >= 0 && *found < items.size());
        ORVANE_FUZZ_CHECK(*found == 0 || HasPrefixField(items[*found]));
    }
    return 0;
}
