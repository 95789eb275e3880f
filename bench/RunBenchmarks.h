#pragma once
// The end of every benchmark program's main(): Google Benchmark's own start,
// run and stop, once the program has set up what its benchmarks need.

#include <benchmark/benchmark.h>

namespace orvane::bench {

inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace orvane::bench
