// The settings file from its bytes to the lines that set something, and the
// settings those lines give written out and read back.
// Input: one byte for the separator of the system that wrote the file, one
// for the system that reads it ("," gives a comma, anything else a point),
// then the file's bytes.

#include "app/SettingsFile.h"
#include "fuzz/FuzzInput.h"
#include "geo/DegreeText.h"
#include "geo/Locator.h"

#include <cmath>

using namespace orvane::settingsfile;
using orvane::geo::kLocatorLength;

namespace {

// The written coordinates keep three decimals of an expansion to 18 digits.
constexpr long double kHalfLastDecimal = 0.0005L;
constexpr long double kExpansionError = 5e-18L;

QChar SeparatorOf(char selector)
{
    return selector == ',' ? u',' : u'.';
}

bool FitsOnOneLine(const QString& value)
{
    return !value.contains(u'\r') && !value.contains(u'\n');
}

std::u16string_view Utf16(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

// Settings as read lines would leave them: each line overrides the one
// before; a coordinate that does not read counts as zero here, and its
// letter is taken as written so that every hemisphere is tried.
Settings SettingsOf(const QList<Line>& lines, QChar separator)
{
    Settings settings;
    for (const Line& line : lines) {
        const QString& value = line.value;
        switch (line.key) {
        case Key::Language: settings.french = value == QStringView(kFrench); break;
        case Key::Locator: settings.locator = value; break;
        case Key::Latitude:
            settings.north = !value.startsWith(u'S');
            settings.latitude = ReadCoordinate(value, separator).value_or(0);
            break;
        case Key::Longitude:
            settings.east = !value.startsWith(u'W');
            settings.longitude = ReadCoordinate(value, separator).value_or(0);
            break;
        case Key::RotaviewPath: settings.rotaviewPath = value; break;
        case Key::PersonalList: settings.listPaths[line.list - kFirstPersonalList] = value; break;
        case Key::Unit: settings.miles = value == QStringView(kMiles); break;
        case Key::Utc: settings.utc = value == QStringView(kUtcYes); break;
        }
    }
    return settings;
}

// What a reader makes of any bytes: known keys only, values within a line,
// and coordinates that are finite when they read at all.
void CheckRead(const QList<Line>& lines, QChar separator)
{
    for (const Line& line : lines) {
        ORVANE_FUZZ_CHECK(FitsOnOneLine(line.value));
        if (line.key == Key::PersonalList)
            ORVANE_FUZZ_CHECK(line.list >= kFirstPersonalList && line.list <= kLastPersonalList);
        else
            ORVANE_FUZZ_CHECK(line.list == 0);
        if (line.key == Key::Latitude || line.key == Key::Longitude) {
            const auto value = ReadCoordinate(line.value, separator);
            ORVANE_FUZZ_CHECK(!value || std::isfinite(*value));
        }
    }
}

void CheckCoordinate(const Line& line, Key key, bool positive, char16_t positiveLetter,
                     char16_t negativeLetter, long double held, QChar separator)
{
    ORVANE_FUZZ_CHECK(line.key == key);
    ORVANE_FUZZ_CHECK(line.value.startsWith(positive ? positiveLetter : negativeLetter));
    const auto read = ReadCoordinate(line.value, separator);
    ORVANE_FUZZ_CHECK(read.has_value());
    const long double allowed = kHalfLastDecimal + std::fabs(held) * 2 * kExpansionError;
    ORVANE_FUZZ_CHECK(std::fabs(*read - held) <= allowed);
}

// Written settings read back as they were held, on a system with either
// separator: the same lines in the written order, values unchanged but for
// the locator's case and the coordinates' three decimals.
void CheckRoundTrip(const Settings& held, QChar writtenWith, QChar readWith)
{
    const QByteArray bytes = Compose(held, writtenWith);
    ORVANE_FUZZ_CHECK(bytes.startsWith("[ORVANE]\r\n") && bytes.endsWith("\r\n"));
    const QList<Line> lines = ReadLines(bytes);
    qsizetype next = 0;
    auto take = [&]() -> const Line& {
        ORVANE_FUZZ_CHECK(next < lines.size());
        return lines[next++];
    };

    const Line& language = take();
    ORVANE_FUZZ_CHECK(language.key == Key::Language);
    ORVANE_FUZZ_CHECK(language.value == QStringView(held.french ? kFrench : kEnglish));

    const Line& locator = take();
    ORVANE_FUZZ_CHECK(locator.key == Key::Locator);
    const QString storedLocator = FitsOnOneLine(held.locator) ? held.locator : QString();
    ORVANE_FUZZ_CHECK(Utf16(locator.value) == orvane::geo::UpperCaseAnsi(Utf16(storedLocator)));

    CheckCoordinate(take(), Key::Latitude, held.north, u'N', u'S', held.latitude, readWith);
    CheckCoordinate(take(), Key::Longitude, held.east, u'E', u'W', held.longitude, readWith);

    if (!held.rotaviewPath.isEmpty() && FitsOnOneLine(held.rotaviewPath)) {
        const Line& path = take();
        ORVANE_FUZZ_CHECK(path.key == Key::RotaviewPath && path.value == held.rotaviewPath);
    }
    for (int list = kFirstPersonalList; list <= kLastPersonalList; ++list) {
        const QString& heldPath = held.listPaths[list - kFirstPersonalList];
        if (heldPath.isEmpty() || !FitsOnOneLine(heldPath))
            continue;
        const Line& path = take();
        ORVANE_FUZZ_CHECK(path.key == Key::PersonalList && path.list == list && path.value == heldPath);
    }

    const Line& unit = take();
    ORVANE_FUZZ_CHECK(unit.key == Key::Unit);
    ORVANE_FUZZ_CHECK(unit.value == QStringView(held.miles ? kMiles : kKilometres));
    if (held.utc) {
        const Line& utc = take();
        ORVANE_FUZZ_CHECK(utc.key == Key::Utc && utc.value == QStringView(kUtcYes));
    }
    ORVANE_FUZZ_CHECK(next == lines.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvane::fuzz::InputBytes input(data, size);
    const QChar writtenWith = SeparatorOf(input.takeByte());
    const QChar readWith = SeparatorOf(input.takeByte());
    const std::string_view file = input.rest();
    const QByteArray bytes(file.data(), static_cast<qsizetype>(file.size()));

    const QList<Line> lines = ReadLines(bytes);
    CheckRead(lines, readWith);
    ORVANE_FUZZ_CHECK(lines.size() <= bytes.count('='));

    const Settings settings = SettingsOf(lines, readWith);
    CheckRoundTrip(settings, writtenWith, readWith);

    // Held texts may also hold line breaks, which no line read can.
    const QString text = DecodeText(bytes);
    Settings unusual = settings;
    unusual.locator = text.right(kLocatorLength + 1);
    unusual.rotaviewPath = text;
    unusual.listPaths[1] = text.left(text.size() / 2);
    CheckRoundTrip(unusual, writtenWith, readWith);
    return 0;
}
