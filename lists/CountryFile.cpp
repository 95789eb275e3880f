#include "lists/CountryFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace orvane::lists {

namespace {

constexpr std::size_t kHeaderFields = 8;
constexpr char kFieldEnd = ':';
constexpr char kAliasSeparator = ',';
constexpr char kRecordEnd = ';';
constexpr char kExactCallMark = '=';
constexpr char kWaeOnlyMark = '*';
constexpr char kPortableSeparator = '/';
constexpr int kMinutesPerHour = 60;
// Values beyond these are no place and no time zone: the record or the
// override that holds one is not taken.
constexpr double kMaxLatitude = 90;
constexpr double kMaxLongitude = 180;
constexpr double kMaxUtcOffset = 24;

// Suffixes that say how a station operates, not where.
constexpr std::array<std::string_view, 6> kOperatingSuffixes = {"P", "M", "QRP", "QRPP", "A", "LH"};
// Maritime and aeronautical mobiles: at sea or in the air, in no country.
constexpr std::array<std::string_view, 2> kNoCountrySuffixes = {"MM", "AM"};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename Number>
std::optional<Number> ReadNumber(std::string_view text)
{
    text = Trimmed(text);
    // from_chars takes no leading "+".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ReadWithin(std::string_view text, double limit)
{
    const std::optional<double> value = ReadNumber<double>(text);
    if (!value || !(std::fabs(*value) <= limit))
        return std::nullopt;
    return value;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The text between `open` and `close` within an alias, if it holds them.
std::optional<std::string_view> Enclosed(std::string_view alias, char open, char close)
{
    const std::size_t start = alias.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = alias.find(close, start + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return alias.substr(start + 1, end - start - 1);
}

bool IsOneOf(std::string_view part, auto const& list)
{
    return std::find(list.begin(), list.end(), part) != list.end();
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// "W1ABC" worked from call area 4 ("W1ABC/4") is "W4ABC": the digit before
// the call's last letters is replaced.
std::string WithCallArea(std::string_view call, char area)
{
    std::string moved(call);
    std::size_t letters = moved.size();
    while (letters > 0 && !IsDigit(moved[letters - 1]))
        --letters;
    if (letters > 0)
        moved[letters - 1] = area;
    return moved;
}

}  // namespace

CountryFile CountryFile::Parse(std::string_view text)
{
    CountryFile file;
    while (!Trimmed(text).empty()) {
        const std::size_t recordEnd = text.find(kRecordEnd);
        const std::string_view record = text.substr(0, recordEnd);
        text.remove_prefix(recordEnd == std::string_view::npos ? text.size() : recordEnd + 1);

        std::array<std::string_view, kHeaderFields> fields;
        std::string_view rest = record;
        bool complete = true;
        for (std::string_view& field : fields) {
            const std::size_t end = rest.find(kFieldEnd);
            if (end == std::string_view::npos) {
                complete = false;
                break;
            }
            field = Trimmed(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        if (!complete)
            continue;
        const auto cq = ReadNumber<int>(fields[1]);
        const auto itu = ReadNumber<int>(fields[2]);
        const auto latitude = ReadWithin(fields[4], kMaxLatitude);
        const auto longitude = ReadWithin(fields[5], kMaxLongitude);
        const auto utcOffset = ReadWithin(fields[6], kMaxUtcOffset);
        std::string_view prefix = fields[7];
        if (!prefix.empty() && prefix.front() == kWaeOnlyMark)
            prefix.remove_prefix(1);
        if (fields[0].empty() || !cq || !itu || !latitude || !longitude || !utcOffset || prefix.empty())
            continue;

        const auto entity = static_cast<std::uint32_t>(file.entities_.size());
        file.entities_.push_back(Entity{std::string(fields[0]), std::string(prefix), *cq, *itu,
                                        std::string(fields[3]), *latitude, *longitude, *utcOffset});
        for (std::string_view alias : Split(rest, kAliasSeparator))
            file.addAlias(alias, entity);
    }
    return file;
}

void CountryFile::addAlias(std::string_view text, std::uint32_t entity)
{
    // An alias may be broken over lines anywhere between its characters.
    std::string compact;
    for (char c : text) {
        if (!IsSpace(c))
            compact.push_back(c);
    }
    std::string_view alias = compact;
    const bool exact = !alias.empty() && alias.front() == kExactCallMark;
    if (exact)
        alias.remove_prefix(1);
    const std::string_view call = alias.substr(0, alias.find_first_of("([<{~"));
    if (call.empty())
        return;

    Alias entry;
    entry.entity = entity;
    if (const auto cq = Enclosed(alias, '(', ')'))
        entry.cqZone = ReadNumber<int>(*cq);
    if (const auto itu = Enclosed(alias, '[', ']'))
        entry.ituZone = ReadNumber<int>(*itu);
    if (const auto position = Enclosed(alias, '<', '>')) {
        const std::size_t slash = position->find(kPortableSeparator);
        if (slash != std::string_view::npos) {
            const auto latitude = ReadWithin(position->substr(0, slash), kMaxLatitude);
            const auto longitude = ReadWithin(position->substr(slash + 1), kMaxLongitude);
            // Half a position would put the station nowhere.
            if (latitude && longitude) {
                entry.latitude = latitude;
                entry.longitude = longitude;
            }
        }
    }
    if (const auto continent = Enclosed(alias, '{', '}'))
        entry.continent = std::string(*continent);
    if (const auto offset = Enclosed(alias, '~', '~'))
        entry.utcOffset = ReadWithin(*offset, kMaxUtcOffset);

    (exact ? exactCalls_ : prefixes_).insert_or_assign(Upper(call), std::move(entry));
}

Country CountryFile::resolve(const Alias& alias) const
{
    const Entity& entity = entities_[alias.entity];
    Country country;
    country.name = entity.name;
    country.primaryPrefix = entity.primaryPrefix;
    country.cqZone = alias.cqZone.value_or(entity.cqZone);
    country.ituZone = alias.ituZone.value_or(entity.ituZone);
    country.continent = alias.continent.value_or(entity.continent);
    country.latitude = alias.latitude.value_or(entity.latitude);
    country.longitude = -alias.longitude.value_or(entity.longitude);
    country.utcOffset = -alias.utcOffset.value_or(entity.utcOffset);
    return country;
}

const CountryFile::Alias* CountryFile::exactCall(const std::string& call) const
{
    const auto found = exactCalls_.find(call);
    return found == exactCalls_.end() ? nullptr : &found->second;
}

const CountryFile::Alias* CountryFile::longestPrefix(std::string_view call) const
{
    for (std::size_t length = call.size(); length > 0; --length) {
        const auto found = prefixes_.find(std::string(call.substr(0, length)));
        if (found != prefixes_.end())
            return &found->second;
    }
    return nullptr;
}

std::optional<Country> CountryFile::LookUp(std::string_view text) const
{
    const std::string call = Upper(Trimmed(text));
    if (call.empty())
        return std::nullopt;
    // A call listed whole wins over every rule of its parts.
    if (const Alias* alias = exactCall(call))
        return resolve(*alias);

    std::vector<std::string_view> parts = Split(call, kPortableSeparator);
    for (std::size_t k = 1; k < parts.size(); ++k) {
        if (IsOneOf(parts[k], kNoCountrySuffixes))
            return std::nullopt;
    }
    const std::string_view first = parts.front();
    std::erase_if(parts, [first](std::string_view part) {
        return part.empty() || (part != first && IsOneOf(part, kOperatingSuffixes));
    });
    if (parts.empty())
        return std::nullopt;

    std::string located;
    if (parts.size() == 1) {
        located = std::string(parts.front());
        if (const Alias* alias = exactCall(located))
            return resolve(*alias);
    } else if (parts.size() == 2 && parts[1].size() == 1 && IsDigit(parts[1].front())) {
        located = WithCallArea(parts[0], parts[1].front());
    } else {
        // The country's prefix is the shorter part, whichever side of the
        // call it stands.
        located = std::string(*std::min_element(parts.begin(), parts.end(), [](auto a, auto b) {
            return a.size() < b.size();
        }));
    }
    if (const Alias* alias = longestPrefix(located))
        return resolve(*alias);
    return std::nullopt;
}

std::string UtcOffsetText(double hours)
{
    const long minutes = std::lround(hours * kMinutesPerHour);
    const long magnitude = minutes < 0 ? -minutes : minutes;
    std::array<char, 32> buffer{};
    std::string text = minutes < 0 ? "UTC-" : "UTC+";
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude / kMinutesPerHour).ptr;
    text.append(buffer.data(), end);
    if (const long rest = magnitude % kMinutesPerHour; rest != 0) {
        text.push_back('h');
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rest).ptr;
        if (rest < 10)
            text.push_back('0');
        text += std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    }
    return text;
}

}  // namespace orvane::lists
