#pragma once
// Orvane --map-image FILE [--locator LOC] [--size PIXELS]: the whole-Earth
// map written to a file without any window, for the shack wall.

#include <optional>

namespace orvane {

struct ProgramPaths;
namespace commandline {
struct Parsed;
}

// The exit status of the map-image command when the command line asks for
// it (or gives its options without it), nothing otherwise (the program then starts as usual). Errors are one line
// on the standard error: status 2 for bad arguments, 1 when the file cannot
// be written.
std::optional<int> RunMapImageCommand(const commandline::Parsed& commandLine, const ProgramPaths& paths);

}  // namespace orvane
