/*
 * Converts between the settings file's bytes and the program's settings. Reading decodes the bytes
 * and splits them into lines. It then matches each key, equals sign included, against the fixed
 * keys, then the personal-list prefix, then the extension names without the sign, and drops any
 * line that matches none. Separate functions give the values their meaning, so that every reader
 * of the file applies them alike. Compose writes the fixed lines in one order, leaves out values
 * holding a line break and ends each line with CR LF.
 */
#include "app/SettingsFile.h"

#include "geo/DegreeText.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "lists/ListFile.h"

#include <algorithm>
#include <string_view>

namespace orvane::settingsfile {

namespace {

constexpr char16_t kEquals = u'=';
constexpr char16_t kComma = u',';
constexpr char16_t kPoint = u'.';
constexpr char kLineEnd[] = "\r\n";


struct KeySpelling {
    const char16_t* text;
    Key key;
};

// The seven keys matched whole; personal lists and extensions are matched apart, since their keys
// vary or are compared without the equals sign.
constexpr KeySpelling kKeys[] = {
    {kLanguageKey, Key::Language},   {kLocatorKey, Key::Locator},
    {kLatitudeKey, Key::Latitude},   {kLongitudeKey, Key::Longitude},
    {kRotaviewPathKey, Key::RotaviewPath}, {kUnitKey, Key::Unit},
    {kUtcKey, Key::Utc},
};

// The list a personal list's key addresses: only its first six characters
// count. Nothing when it is no such key.
std::optional<int> PersonalList(QStringView key)
{
    const QStringView start(kPersonalListKeyStart);
    if (key.size() <= start.size() || !key.startsWith(start))
        return std::nullopt;
    // For "PERSO2_PATHNAME=" the character at index 5 is '2', giving list 2; for "PERSO=" it is
    // the equals sign, whose distance from '0' falls outside 1 to 3, so the key reads as nothing.
    const int list = key[start.size()].unicode() - u'0';
    if (list < kFirstPersonalList || list > kLastPersonalList)
        return std::nullopt;
    return list;
}

std::optional<Line> ReadLine(QStringView line)
{
    const qsizetype equals = line.indexOf(kEquals);
    // -1 means there is no sign and 0 means an empty key; both drop the line.
    if (equals <= 0)
        return std::nullopt;
    // The key keeps its sign so that it compares with the kKeys spellings as they stand; any later
    // sign stays in the value.
    const QStringView key = line.first(equals + 1);
    const QString value = line.sliced(equals + 1).toString();
    for (const KeySpelling& spelling : kKeys)
        if (key == QStringView(spelling.text))
            return Line{spelling.key, value, 0, {}};
    if (const auto list = PersonalList(key))
        return Line{Key::PersonalList, value, *list, {}};
    const QStringView name = key.first(equals);
    for (const char16_t* extension : kExtensionKeys)
        if (name == QStringView(extension))
            return Line{Key::Extension, value, 0, name.toString()};
    return std::nullopt;
}

// A value with a line break in it would end its line early and make the rest
// a line of its own, which could even set something else.
bool FitsOnOneLine(QStringView value)
{
    return !value.contains(u'\r') && !value.contains(u'\n');
}

QString CoordinateText(bool positiveHemisphere, char16_t positive, char16_t negative,
                       long double value, QChar separator)
{
    return QChar(positiveHemisphere ? positive : negative)
        + QString::fromStdU16String(geo::FormatFixed(value, kCoordinateDecimals, separator.unicode()));
}

}  // namespace

QString DecodeText(const QByteArray& bytes)
{
    return lists::DecodeListFileText(bytes);
}

QList<Line> ReadLines(QStringView text)
{
    QList<Line> lines;
    for (const QString& line : lists::SplitLines(text))
        if (auto read = ReadLine(line))
            lines.append(std::move(*read));
    return lines;
}

QString SwapDecimalSeparator(QStringView text, QChar separator)
{
    // 1-based positions, 0 when absent.
    const qsizetype position = (text.indexOf(kComma) + 1) + (text.indexOf(kPoint) + 1);
    QString swapped = text.toString();
    if (position == 0)
        return swapped;
    // With '.' as separator, "N48,123" has its comma at 1-based position 4 and no point, so index
    // 3 becomes '.'. In "1,2.3" the positions 2 and 4 sum to 6: index 5 is past the end, so
    // nothing is removed and the separator is appended.
    const qsizetype index = position - 1;
    if (index < swapped.size())
        swapped.remove(index, 1);
    swapped.insert(std::min(index, swapped.size()), separator);
    return swapped;
}

std::optional<long double> ReadCoordinate(QStringView value, QChar separator)
{
    QString number = SwapDecimalSeparator(value, separator);
    // The swap ran on the whole value; the first character is removed whatever it is.
    number.remove(0, 1);   // the hemisphere letter
    return geo::ReadDecimal(geoText(number), separator.unicode());
}

QByteArray Compose(const Settings& settings, QChar separator)
{
    QStringList lines;
    lines << QString::fromUtf16(kHeader);
    lines << QString::fromUtf16(kLanguageKey) + QString::fromUtf16(settings.french ? kFrench : kEnglish);
    // Such a locator still gets its line, with an empty value, so the locator line is written on
    // every call.
    const QString locator = FitsOnOneLine(settings.locator) ? settings.locator : QString();
    lines << QString::fromUtf16(kLocatorKey)
            + QString::fromStdU16String(geo::UpperCaseAnsi(geoText(locator)));
    lines << QString::fromUtf16(kLatitudeKey)
            + CoordinateText(settings.north, u'N', u'S', settings.latitude, separator);
    lines << QString::fromUtf16(kLongitudeKey)
            + CoordinateText(settings.east, u'E', u'W', settings.longitude, separator);
    // A path that cannot stand on one line is not stored, as if it were unset.
    if (!settings.rotaviewPath.isEmpty() && FitsOnOneLine(settings.rotaviewPath))
        lines << QString::fromUtf16(kRotaviewPathKey) + settings.rotaviewPath;
    // The key's digit is the index plus one: listPaths[0] is written under "PERSO1_PATHNAME=",
    // which PersonalList reads back as list 1.
    for (int list = kFirstPersonalList; list <= kLastPersonalList; ++list) {
        const QString& path = settings.listPaths[list - kFirstPersonalList];
        if (!path.isEmpty() && FitsOnOneLine(path))
            lines << QString::fromUtf16(kPersonalListKeyStart) + QString::number(list)
                    + QStringLiteral("_PATHNAME=") + path;
    }
    lines << QString::fromUtf16(kUnitKey) + QString::fromUtf16(settings.miles ? kMiles : kKilometres);
    if (settings.utc)
        lines << QString::fromUtf16(kUtcKey) + QString::fromUtf16(kUtcYes);
    // The outer loop over kExtensionKeys sets the output order, whatever the order of
    // settings.extensions. An entry with any other key is never matched, and entries that share a
    // key are all written.
    for (const char16_t* key : kExtensionKeys)
        for (const ExtensionLine& line : settings.extensions)
            if (line.key == QStringView(key) && FitsOnOneLine(line.value))
                lines << line.key + QChar(kEquals) + line.value;

    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + kLineEnd;
    return bytes;
}

std::optional<QString> LanguageCodeOf(QStringView value)
{
    if (value == QStringView(kEnglish))
        return QStringLiteral("E");
    if (value == QStringView(kFrench))
        return QStringLiteral("F");
    return std::nullopt;
}

QString LocatorOf(QStringView value)
{
    // Any control character, tab and line breaks included, empties the whole locator rather than
    // being stripped from it.
    const bool control =
        std::any_of(value.begin(), value.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return control ? QString() : windowText(geo::UpperCaseAnsi(geoText(value.toString())));
}

std::optional<bool> MilesOf(QStringView value)
{
    if (value == QStringView(kMiles))
        return true;
    if (value == QStringView(kKilometres))
        return false;
    return std::nullopt;
}

}  // namespace orvane::settingsfile
