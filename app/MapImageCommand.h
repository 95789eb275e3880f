#pragma once
// Orvane --map-image FILE [--locator LOC] [--size PIXELS] [--page A4|A3]
// [--title]: the whole-Earth map written to a file without any window, for
// the shack wall. It needs no display: main.cpp asks WantsMapImage before it
// makes an application object, and runs the command on the offscreen
// platform.

namespace orvane {

struct ProgramPaths;
namespace commandline {
struct Parsed;
}

// Whether the command line is the map-image command's (or gives one of its
// options without it, which the command refuses).
bool WantsMapImage(const commandline::Parsed& commandLine);

// The exit status of the map-image command. Errors are one line on the
// standard error: status 2 for bad arguments, 1 when the file cannot be
// written. A request to end (Ctrl+C, kill, the terminal closing) ends the
// command at once, leaving no file behind.
int RunMapImageCommand(const commandline::Parsed& commandLine, const ProgramPaths& paths);

}  // namespace orvane
