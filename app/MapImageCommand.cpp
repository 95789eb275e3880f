/*
 * Runs the map-image command without a window: it checks the options, takes the locator, language
 * and unit from the saved settings where the command line gives none, loads the world data and
 * saves a whole-Earth map as a PNG, SVG or PDF file. The signal handlers go in first, so that an
 * interrupt at any later step removes a half-written picture. Each failure is one line on the
 * standard error, and its status tells bad arguments (2) from a file that could not be made (1).
 * Success returns 0.
 */
#include "app/MapImageCommand.h"

#include "app/CommandLine.h"
#include "app/HelpPages.h"
#include "app/ProgramPaths.h"
#include "app/SettingsFile.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "map/MapExport.h"
#include "map/PictureFile.h"
#include "map/WorldData.h"
#include "platform/FileAccess.h"

#include <QDateTime>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace orvane {

namespace {

// Status 2 covers any refused option and a missing or invalid locator. Status 1 covers world data
// that cannot be found or read, and a map that cannot be saved.
constexpr int kBadArguments = 2;
constexpr int kNotWritten = 1;
// Side of the picture in pixels. A --size outside 64..16384 is refused: "50" fails, "2000" is used
// as given.
constexpr int kDefaultSidePx = 1000;
constexpr int kLeastSidePx = 64;
constexpr int kMostSidePx = 16384;

// Long names of the command line's options (CommandLine.cpp).
const QString kImageOption = QStringLiteral("map-image");
const QString kLocatorOption = QStringLiteral("locator");
const QString kSizeOption = QStringLiteral("size");
const QString kPageOption = QStringLiteral("page");
const QString kTitleOption = QStringLiteral("title");
// Options that only mean something with --map-image. WantsMapImage claims the command line when
// any of them appears, so that RunMapImageCommand can refuse them alone.
const QString kOwnOptions[] = {kLocatorOption, kSizeOption, kPageOption, kTitleOption};

// The requests to end that a command run from a terminal, a script or cron
// receives. Each ends it as it would have without the command's handling,
// once the half-written file is gone.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the partial picture, then restores the default action and raises the signal again. The
// process therefore ends with that signal's usual status.
extern "C" void EndNow(int signal)
{
    map::RemovePictureInProgress();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Routes SIGINT, SIGTERM and SIGHUP to EndNow. The empty mask blocks no other signal while the
// handler runs.
void EndOnRequest()
{
    for (const int signal : kEndSignals) {
        struct sigaction action = {};
        action.sa_handler = EndNow;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Returns the status it is given, so that a caller can write return Fail(...) in one step.
int Fail(int status, const QString& message)
{
    std::fputs(qPrintable(QStringLiteral("Orvane: ") + message + u'\n'), stderr);
    return status;
}

// What the saved settings say about the map: locator, language, unit.
struct SavedSettings {
    // These defaults stand when the file is missing or lacks a line: no locator, language "E",
    // kilometres.
    QString locator;
    QString language = QStringLiteral("E");
    bool miles = false;
};

// A four-character locator: the square, as other programs give a station.
bool IsSquare(const QString& locator)
{
    // Appending a fixed subsquare pair turns the four characters into a six-character candidate,
    // so the full-locator check also judges the square.
    return locator.size() == geo::kSquareLocatorLength &&
           geo::IsLocator(geoText(locator + QStringLiteral("LL")));
}

// Any read error gives the defaults. A language or unit value that does not parse keeps the value
// already held, through value_or.
SavedSettings ReadSaved(const QString& path)
{
    SavedSettings saved;
    const fileaccess::ReadResult read = fileaccess::readRegularFile(path, settingsfile::kMaxFileBytes);
    if (read.error != 0)
        return saved;
    using settingsfile::Key;
    // Later lines override earlier ones, as in the main window.
    for (const settingsfile::Line& line : settingsfile::ReadLines(read.bytes)) {
        if (line.key == Key::Locator)
            saved.locator = settingsfile::LocatorOf(line.value);
        else if (line.key == Key::Language)
            saved.language = settingsfile::LanguageCodeOf(line.value).value_or(saved.language);
        else if (line.key == Key::Unit)
            saved.miles = settingsfile::MilesOf(line.value).value_or(saved.miles);
    }
    return saved;
}

}  // namespace

// Also true for "--size 500" alone, so that the command, not the window, rejects it.
bool WantsMapImage(const commandline::Parsed& commandLine)
{
    return commandLine.has(kImageOption) ||
           std::any_of(std::begin(kOwnOptions), std::end(kOwnOptions),
                       [&](const QString& option) { return commandLine.has(option); });
}

int RunMapImageCommand(const commandline::Parsed& commandLine, const ProgramPaths& paths)
{
    EndOnRequest();
    if (!commandLine.has(kImageOption))
        return Fail(kBadArguments, QStringLiteral("--locator, --size, --page and --title go with --map-image"));

    const QString file = commandLine.values.value(kImageOption);
    QString locator;
    if (commandLine.has(kLocatorOption)) {
        // Upper-cased so that a locator typed in lower case is accepted. The error quotes the text
        // as the operator typed it.
        locator = commandLine.values.value(kLocatorOption).toUpper();
        if (!geo::IsLocator(geoText(locator)) && !IsSquare(locator))
            return Fail(kBadArguments, QStringLiteral("\"%1\" is not a locator of six or four characters")
                                           .arg(commandLine.values.value(kLocatorOption)));
    }
    int side = kDefaultSidePx;
    if (commandLine.has(kSizeOption)) {
        bool whole = false;
        // toInt clears whole for text like "12.5" or "abc", and that text is refused like a number
        // out of range.
        side = commandLine.values.value(kSizeOption).toInt(&whole);
        if (!whole || side < kLeastSidePx || side > kMostSidePx)
            return Fail(kBadArguments, QStringLiteral("--size must be a whole number of pixels from %1 to %2")
                                           .arg(kLeastSidePx).arg(kMostSidePx));
    }
    map::PageSize page = map::PageSize::A4;
    if (commandLine.has(kPageOption)) {
        // Upper-cased first, so "a3" selects A3.
        const QString name = commandLine.values.value(kPageOption).toUpper();
        if (name != u"A4" && name != u"A3")
            return Fail(kBadArguments, QStringLiteral("--page must be A4 or A3"));
        page = name == u"A3" ? map::PageSize::A3 : map::PageSize::A4;
    }
    // The format comes from the file name's ending and is checked before any file is read.
    const auto format = map::PictureFormatOf(file);
    if (!format)
        return Fail(kBadArguments, QStringLiteral("the file name must end in .png, .svg or .pdf"));

    // A locator from the command line takes precedence. The saved one is checked by the same test,
    // so a corrupt stored value fails as well.
    const SavedSettings saved = ReadSaved(paths.ConfigPath);
    if (locator.isEmpty())
        locator = saved.locator;
    if (!geo::IsLocator(geoText(locator)) && !IsSquare(locator))
        return Fail(kBadArguments, QStringLiteral("no local station saved: give --locator"));

    const QString worldData = WorldDataFile();
    QString problem;
    // An empty path means the data file was not found. Otherwise problem carries the reader's
    // reason.
    const auto world = map::ReadWorldData(worldData, &problem);
    if (!world)
        return Fail(kNotWritten, worldData.isEmpty()
                                     ? QStringLiteral("cannot find the world data %1").arg(map::kWorldDataFileName)
                                     : QStringLiteral("cannot read the world data %1: %2").arg(worldData, problem));

    // A square stands for its middle, as elsewhere in the program.
    const geo::LocatorPosition position = IsSquare(locator) ? geo::SquareToPosition(geoText(locator))
                                                            : geo::LocatorToPosition(geoText(locator));
    // Only the centre is set: no DX, no heading, no spots. The time is taken now but has no effect
    // while the grey line is off.
    map::MapScene scene;
    scene.centre = {position.signedLatitude, position.signedLongitude};
    scene.centreLocator = locator;
    scene.miles = saved.miles;
    scene.unixSeconds = QDateTime::currentSecsSinceEpoch();
    // A wall map outlives the hour: no night on it.
    scene.greyLine = false;
    map::MapPainter painter(*world);
    painter.setCentre(scene.centre);
    // --title is a plain switch: its presence alone decides the page heading.
    if (!map::SaveMap(file, *format, painter, scene, side, page, map::MakePageTexts(saved.language, scene),
                      commandLine.has(kTitleOption), &problem))
        return Fail(kNotWritten, QStringLiteral("cannot write %1: %2").arg(file, problem));
    return 0;
}

}  // namespace orvane
