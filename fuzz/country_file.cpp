// A country file of any bytes, and a callsign looked up in it.
// Input: the callsign as a line, then the file's bytes. The seeds hold
// records of the cty.dat of Debian's hamradio-files (20230502, from
// country-files.com).

#include "fuzz/FuzzInput.h"
#include "lists/CountryFile.h"

#include <cmath>

using namespace orvane::lists;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvane::fuzz::InputBytes input(data, size);
    const std::string_view call = input.takeLine();
    const CountryFile file = CountryFile::Parse(input.rest());
    const std::optional<Country> country = file.LookUp(call);
    if (!country)
        return 0;
    ORVANE_FUZZ_CHECK(file.entityCount() > 0);
    ORVANE_FUZZ_CHECK(!country->name.empty() && !country->primaryPrefix.empty());
    // The same call in lower case is the same station.
    std::string lower(call);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    const std::optional<Country> again = file.LookUp(lower);
    ORVANE_FUZZ_CHECK(again && again->name == country->name);
    // Only places and time zones come out, whatever the file says.
    ORVANE_FUZZ_CHECK(std::fabs(country->latitude) <= 90 && std::fabs(country->longitude) <= 180);
    ORVANE_FUZZ_CHECK(std::fabs(country->utcOffset) <= 24);
    ORVANE_FUZZ_CHECK(UtcOffsetText(country->utcOffset).rfind("UTC", 0) == 0);
    return 0;
}
