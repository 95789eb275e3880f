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

// What a country file can hold: the DXCC list has about 340 entities, and
// Debian's file (20230502) 346 records with 27 446 aliases whose longest
// call is 14 characters ("=A60STAYHOME/1"). Far more is no country file:
// the rest is not read, so that no file can hold the program or its memory.
constexpr std::size_t kMaxEntities = 2'000;
constexpr std::size_t kMaxAliases = 200'000;
// An alias longer than this (overrides included) is skipped.
constexpr std::size_t kMaxAliasLength = 64;
// No callsign, with its prefix and suffixes, is longer.
constexpr std::size_t kMaxCallLength = 24;

// Guantanamo Bay's prefix also begins ordinary US calls: only KG4 and two
// letters (KG4AB) is Guantanamo, which the file cannot say.
constexpr std::string_view kGuantanamoPrefix = "KG4";
constexpr std::size_t kGuantanamoCallLength = 5;

// Suffixes that say how a station operates, not where: portable, mobile,
// low power, alternative location, lighthouse, rover (a station that moves
// between grids, as FT8 messages carry it), beacon.
constexpr std::array<std::string_view, 8> kOperatingSuffixes = {"P", "M", "QRP", "QRPP", "A", "LH", "R", "B"};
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

bool IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// KG4ABC, KG4A and KG4ABC/P are in the USA; KG4AB and KG4 itself (a
// portable prefix, "W1ABC/KG4") are not.
bool IsUsCallInKg4(std::string_view call)
{
    if (!call.starts_with(kGuantanamoPrefix) || call.size() == kGuantanamoPrefix.size())
        return false;
    return call.size() != kGuantanamoCallLength || !IsLetter(call[3]) || !IsLetter(call[4]);
}

}  // namespace

CountryFile CountryFile::Parse(std::string_view text, std::stop_token stop)
{
    CountryFile file;
    std::size_t position = 0;
    // Each byte is looked at a bounded number of times: blanks between
    // records are skipped once, and a record ends at the next ";".
    while (!stop.stop_requested() && file.entities_.size() < kMaxEntities) {
        while (position < text.size() && IsSpace(text[position]))
            ++position;
        if (position == text.size())
            break;
        const std::size_t recordEnd = std::min(text.find(kRecordEnd, position), text.size());
        const std::string_view record = text.substr(position, recordEnd - position);
        position = std::min(recordEnd + 1, text.size());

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
        while (!rest.empty() && file.aliasCount_ < kMaxAliases) {
            const std::size_t end = std::min(rest.find(kAliasSeparator), rest.size());
            file.addAlias(rest.substr(0, end), entity);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    return file;
}

void CountryFile::addAlias(std::string_view text, std::uint32_t entity)
{
    // An alias may be broken over lines anywhere between its characters.
    std::string compact;
    for (char c : text) {
        if (IsSpace(c))
            continue;
        if (compact.size() == kMaxAliasLength)
            return;
        compact.push_back(c);
    }
    std::string_view alias = compact;
    const bool exact = !alias.empty() && alias.front() == kExactCallMark;
    if (exact)
        alias.remove_prefix(1);
    const std::string_view call = alias.substr(0, alias.find_first_of("([<{~"));
    if (call.empty())
        return;
    ++aliasCount_;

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

    if (!exact)
        longestPrefixLength_ = std::max(longestPrefixLength_, call.size());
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
    // No prefix is longer than the file's longest: a long call costs no more
    // than a short one.
    for (std::size_t length = std::min(call.size(), longestPrefixLength_); length > 0; --length) {
        const std::string_view prefix = call.substr(0, length);
        if (prefix == kGuantanamoPrefix && IsUsCallInKg4(call))
            continue;
        const auto found = prefixes_.find(std::string(prefix));
        if (found != prefixes_.end())
            return &found->second;
    }
    return nullptr;
}

bool CountryFile::isListedPrefix(std::string_view part) const
{
    return part.size() <= longestPrefixLength_ && prefixes_.contains(std::string(part));
}

std::optional<Country> CountryFile::LookUp(std::string_view text) const
{
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty() || trimmed.size() > kMaxCallLength)
        return std::nullopt;
    const std::string call = Upper(trimmed);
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
    // Only a call itself may be listed whole, never one made up here.
    bool wholeCall = false;
    if (parts.size() == 1) {
        located = std::string(parts.front());
        wholeCall = true;
    } else if (parts.size() == 2 && parts[1].size() == 1 && IsDigit(parts[1].front())) {
        located = WithCallArea(parts[0], parts[1].front());
        // In its own call area ("KG4DFX/4") the call is itself.
        wholeCall = located == parts[0];
    } else {
        // The country's prefix is the part that the file lists as a prefix
        // ("VP2E" in "W1AW/VP2E"), else the shorter part, whichever side of
        // the call it stands.
        located = std::string(*std::min_element(parts.begin(), parts.end(), [this](auto a, auto b) {
            const bool aListed = isListedPrefix(a);
            const bool bListed = isListedPrefix(b);
            return aListed != bListed ? aListed : a.size() < b.size();
        }));
    }
    if (const Alias* alias = wholeCall ? exactCall(located) : nullptr)
        return resolve(*alias);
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
        text.append(buffer.data(), end);
    }
    return text;
}

}  // namespace orvane::lists
