// Time per call of the locator and degree-text operations and of the
// great-circle beam; where Hamlib is at hand, its locator conversion and
// bearing routines run on the same inputs and the ratio ours / Hamlib's is
// printed at the end.

#include "geo/DegreeText.h"
#include "geo/GreatCircle.h"
#include "geo/Locator.h"

#include <benchmark/benchmark.h>

#ifdef ORVANE_BENCH_HAMLIB
#include <hamlib/rotator.h>
#endif

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace geo = orvane::geo;

namespace {

// A power of two, so that the input index wraps with a mask.
constexpr std::size_t kInputCount = 256;
constexpr std::size_t kInputMask = kInputCount - 1;

struct Inputs {
    std::vector<std::u16string> locators;
    std::vector<std::string> asciiLocators;
    std::vector<geo::LocatorPosition> positions;
    std::vector<std::pair<std::u16string, int>> keystrokes;   // text after a keystroke, caret
    std::vector<std::u16string> degreeTexts;
    std::vector<long double> degrees;
};

// Locators spread over the whole map by a fixed stride through every field,
// square and sub-square, the same on every run.
const Inputs& TheInputs()
{
    static const Inputs inputs = [] {
        Inputs in;
        unsigned state = 12345;
        auto next = [&state](unsigned range) {
            state = state * 1103515245u + 12345u;
            return (state >> 8) % range;
        };
        for (std::size_t i = 0; i < kInputCount; ++i) {
            std::u16string locator;
            locator += static_cast<char16_t>(u'A' + next(18));
            locator += static_cast<char16_t>(u'A' + next(18));
            locator += static_cast<char16_t>(u'0' + next(10));
            locator += static_cast<char16_t>(u'0' + next(10));
            locator += static_cast<char16_t>(u'A' + next(24));
            locator += static_cast<char16_t>(u'A' + next(24));
            in.locators.push_back(locator);
            in.asciiLocators.emplace_back(locator.begin(), locator.end());
            in.positions.push_back(geo::LocatorToPosition(locator));

            // A lower-case character typed at the end of a prefix of it.
            const std::size_t length = 1 + i % geo::kLocatorLength;
            std::u16string typed = locator.substr(0, length);
            typed.back() = static_cast<char16_t>(typed.back() | 0x20);
            in.keystrokes.emplace_back(typed, static_cast<int>(length));

            const geo::LocatorPosition& p = in.positions.back();
            in.degrees.push_back(i % 2 ? p.split.latitude : p.split.longitude);
            in.degreeTexts.push_back(geo::FormatDegrees(in.degrees.back(), u'.'));
        }
        return in;
    }();
    return inputs;
}

// The station pair of input i: from one locator centre to the next.
geo::GeoPoint From(const Inputs& in, std::size_t i)
{
    const auto& p = in.positions[i & kInputMask];
    return geo::GeoPoint{p.signedLatitude, p.signedLongitude};
}

geo::GeoPoint To(const Inputs& in, std::size_t i)
{
    return From(in, i + 1);
}

void BM_LocatorToPosition(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(geo::LocatorToPosition(in.locators[i++ & kInputMask]));
    }
}
BENCHMARK(BM_LocatorToPosition);

void BM_PositionToLocator(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = in.positions[i++ & kInputMask].split;
        benchmark::DoNotOptimize(geo::PositionToLocator(p.latitude, p.north, p.longitude, p.east));
    }
}
BENCHMARK(BM_PositionToLocator);

void BM_FilterLocatorText(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [text, caret] = in.keystrokes[i++ & kInputMask];
        benchmark::DoNotOptimize(geo::FilterLocatorText(text, caret));
    }
}
BENCHMARK(BM_FilterLocatorText);

void BM_ParseDegreeText(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& text = in.degreeTexts[i++ & kInputMask];
        benchmark::DoNotOptimize(geo::ParseDegreeText(text, static_cast<int>(text.size()), u'.'));
    }
}
BENCHMARK(BM_ParseDegreeText);

void BM_FormatDegrees(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(geo::FormatDegrees(in.degrees[i++ & kInputMask], u','));
    }
}
BENCHMARK(BM_FormatDegrees);

void BM_ShortPath(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(geo::ShortPath(From(in, i), To(in, i)));
        ++i;
    }
}
BENCHMARK(BM_ShortPath);

#ifdef ORVANE_BENCH_HAMLIB

void BM_Hamlib_locator2longlat(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    double longitude = 0;
    double latitude = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(locator2longlat(&longitude, &latitude, in.asciiLocators[i++ & kInputMask].c_str()));
        benchmark::DoNotOptimize(longitude);
        benchmark::DoNotOptimize(latitude);
    }
}
BENCHMARK(BM_Hamlib_locator2longlat);

void BM_Hamlib_longlat2locator(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    constexpr int kPairs = geo::kLocatorLength / 2;
    std::array<char, geo::kLocatorLength + 1> locator{};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = in.positions[i++ & kInputMask];
        benchmark::DoNotOptimize(longlat2locator(static_cast<double>(p.signedLongitude),
                                                 static_cast<double>(p.signedLatitude), locator.data(), kPairs));
        benchmark::DoNotOptimize(locator);
    }
}
BENCHMARK(BM_Hamlib_longlat2locator);

void BM_Hamlib_qrb(benchmark::State& state)
{
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    double distance = 0;
    double azimuth = 0;
    for (auto _ : state) {
        const geo::GeoPoint from = From(in, i);
        const geo::GeoPoint to = To(in, i);
        ++i;
        benchmark::DoNotOptimize(qrb(static_cast<double>(from.longitude), static_cast<double>(from.latitude),
                                     static_cast<double>(to.longitude), static_cast<double>(to.latitude),
                                     &distance, &azimuth));
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(azimuth);
    }
}
BENCHMARK(BM_Hamlib_qrb);

#endif

// Shows the usual table and keeps each benchmark's time per call for the
// comparison printed afterwards: the single run, or the mean of repetitions.
// CPU time, not wall time, since the machines it runs on are often shared.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    std::map<std::string, double> nanosecondsPerCall;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (!single && !mean)
                continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanosecondsPerCall[run.run_name.str()] = seconds * 1e9;
        }
    }
};

void PrintComparison(const RecordingReporter& reporter)
{
    static constexpr std::array<std::pair<const char*, const char*>, 3> kPairs{{
        {"BM_LocatorToPosition", "BM_Hamlib_locator2longlat"},
        {"BM_PositionToLocator", "BM_Hamlib_longlat2locator"},
        {"BM_ShortPath", "BM_Hamlib_qrb"},
    }};
    bool header = false;
    for (const auto& [ours, theirs] : kPairs) {
        const auto a = reporter.nanosecondsPerCall.find(ours);
        const auto b = reporter.nanosecondsPerCall.find(theirs);
        if (a == reporter.nanosecondsPerCall.end() || b == reporter.nanosecondsPerCall.end())
            continue;
        if (!header) {
            std::printf("\n%-22s %10s   %-27s %10s   %s\n", "Orvane", "CPU ns", "Hamlib", "CPU ns", "ours/Hamlib");
            header = true;
        }
        std::printf("%-22s %10.1f   %-27s %10.1f   %.2f\n", ours + 3, a->second, theirs + 3, b->second,
                    a->second / b->second);
    }
    if (!header)
        std::printf("\nNo Hamlib comparison (built without Hamlib, or filtered out).\n");
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef ORVANE_BENCH_HAMLIB
    rig_set_debug(RIG_DEBUG_NONE);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintComparison(reporter);
    return 0;
}
