#pragma once
// The community's country file, cty.dat, as WSJT-X and Debian's
// hamradio-files install it: which DXCC entity a callsign belongs to, where
// that entity lies and its time zone.
//
// Each entity is a header line of eight fields ending in ":" (name, CQ zone,
// ITU zone, continent, latitude, longitude, UTC offset, primary prefix),
// followed by its alias prefixes separated by "," and ended by ";". An alias
// written "=CALL" stands for that whole call only; an alias may override the
// entity's values: (CQ zone), [ITU zone], <latitude/longitude>, {continent},
// ~UTC offset~. The file counts longitudes and UTC offsets positive to the
// west; everything here is east-positive.

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane::lists {

struct Country {
    std::string name;            // "Fed. Rep. of Germany"
    std::string primaryPrefix;   // "DL"; without the file's "*" of a WAE-only entity
    int cqZone = 0;
    int ituZone = 0;
    std::string continent;       // "EU"
    double latitude = 0;         // degrees, north positive
    double longitude = 0;        // degrees, east positive
    double utcOffset = 0;        // hours ahead of UTC
};

class CountryFile {
public:
    // Reads the file's text in one pass. Records that do not read are
    // skipped, so a file with none gives an empty table. What lies beyond
    // what a real file holds (2000 entities, 200 000 aliases, an alias of
    // more than 64 characters) is not read. A stop request ends the reading
    // at the next record (a record's aliases are bounded by the cap above),
    // with what was read so far.
    static CountryFile Parse(std::string_view text, std::stop_token stop = {});

    std::size_t entityCount() const { return entities_.size(); }

    // The entity of a callsign (any case): an exact call first, then the
    // portable forms ("EA8/DL1ABC", "DL1ABC/EA8", "DL1ABC/P", "W1ABC/4"),
    // then the longest alias prefix. Of a call and a portable prefix, the
    // part the file lists as a prefix wins ("W1AW/VP2E": Anguilla), else
    // the shorter; suffixes of how a station works (/P, /M, /QRP, /R rover,
    // /B beacon, ...) are left aside. Maritime and aeronautical mobiles
    // ("/MM", "/AM"), and texts longer than any callsign (24 characters),
    // are in no country.
    std::optional<Country> LookUp(std::string_view call) const;

private:
    // An alias and the entity values it overrides.
    struct Alias {
        std::uint32_t entity = 0;
        std::optional<int> cqZone;
        std::optional<int> ituZone;
        std::optional<double> latitude;    // file's sign: north positive
        std::optional<double> longitude;   // file's sign: west positive
        std::optional<double> utcOffset;   // file's sign: west positive
        std::optional<std::string> continent;
    };
    struct Entity {
        std::string name;
        std::string primaryPrefix;
        int cqZone = 0;
        int ituZone = 0;
        std::string continent;
        double latitude = 0;
        double longitude = 0;
        double utcOffset = 0;
    };

    void addAlias(std::string_view text, std::uint32_t entity);
    Country resolve(const Alias& alias) const;
    const Alias* exactCall(const std::string& call) const;
    const Alias* longestPrefix(std::string_view call) const;
    bool isListedPrefix(std::string_view part) const;

    std::vector<Entity> entities_;
    std::unordered_map<std::string, Alias> exactCalls_;
    std::unordered_map<std::string, Alias> prefixes_;
    std::size_t longestPrefixLength_ = 0;
    std::size_t aliasCount_ = 0;
};

// A UTC offset as the station lists write it: "UTC+1", "UTC-3h30",
// "UTC+5h45", "UTC+0".
std::string UtcOffsetText(double hours);

}  // namespace orvane::lists
