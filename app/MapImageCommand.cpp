#include "app/MapImageCommand.h"

#include "app/CommandLine.h"
#include "app/HelpPages.h"
#include "app/ProgramPaths.h"
#include "app/SettingsFile.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "map/MapExport.h"
#include "map/WorldData.h"
#include "platform/FileAccess.h"

#include <QDateTime>
#include <cstdio>

namespace orvane {

namespace {

constexpr int kBadArguments = 2;
constexpr int kNotWritten = 1;
constexpr int kDefaultSidePx = 1000;
constexpr int kLeastSidePx = 64;
constexpr int kMostSidePx = 16384;

// Long names of the command line's options (CommandLine.cpp).
const QString kImageOption = QStringLiteral("map-image");
const QString kLocatorOption = QStringLiteral("locator");
const QString kSizeOption = QStringLiteral("size");

int Fail(int status, const QString& message)
{
    std::fputs(qPrintable(QStringLiteral("Orvane: ") + message + u'\n'), stderr);
    return status;
}

// What the saved settings say about the map: locator, language, unit.
struct SavedSettings {
    QString locator;
    QString language = QStringLiteral("E");
    bool miles = false;
};

SavedSettings ReadSaved(const QString& path)
{
    SavedSettings saved;
    const fileaccess::ReadResult read = fileaccess::readRegularFile(path, settingsfile::kMaxFileBytes);
    if (read.error != 0)
        return saved;
    using settingsfile::Key;
    for (const settingsfile::Line& line : settingsfile::ReadLines(read.bytes)) {
        if (line.key == Key::Locator)
            saved.locator = line.value.toUpper();
        else if (line.key == Key::Language)
            saved.language = line.value == QStringView(settingsfile::kFrench) ? QStringLiteral("F") : QStringLiteral("E");
        else if (line.key == Key::Unit)
            saved.miles = line.value == QStringView(settingsfile::kMiles);
    }
    return saved;
}

}  // namespace

std::optional<int> RunMapImageCommand(const commandline::Parsed& commandLine, const ProgramPaths& paths)
{
    if (!commandLine.has(kImageOption)) {
        if (commandLine.has(kLocatorOption) || commandLine.has(kSizeOption))
            return Fail(kBadArguments, QStringLiteral("--locator and --size go with --map-image"));
        return std::nullopt;
    }

    const QString file = commandLine.values.value(kImageOption);
    QString locator;
    if (commandLine.has(kLocatorOption)) {
        locator = commandLine.values.value(kLocatorOption).toUpper();
        if (!geo::IsLocator(geoText(locator)))
            return Fail(kBadArguments, QStringLiteral("\"%1\" is not a six-character locator")
                                           .arg(commandLine.values.value(kLocatorOption)));
    }
    int side = kDefaultSidePx;
    if (commandLine.has(kSizeOption)) {
        bool whole = false;
        side = commandLine.values.value(kSizeOption).toInt(&whole);
        if (!whole || side < kLeastSidePx || side > kMostSidePx)
            return Fail(kBadArguments, QStringLiteral("--size must be a whole number of pixels from %1 to %2")
                                           .arg(kLeastSidePx).arg(kMostSidePx));
    }
    const auto format = map::PictureFormatOf(file);
    if (!format)
        return Fail(kBadArguments, QStringLiteral("the file name must end in .png, .svg or .pdf"));

    const SavedSettings saved = ReadSaved(paths.ConfigPath);
    if (locator.isEmpty())
        locator = saved.locator;
    if (!geo::IsLocator(geoText(locator)))
        return Fail(kBadArguments, QStringLiteral("no local station saved: give --locator"));

    const QString worldData = WorldDataFile();
    const auto world = map::ReadWorldData(worldData);
    if (!world)
        return Fail(kNotWritten, worldData.isEmpty()
                                     ? QStringLiteral("cannot find the world data %1").arg(map::kWorldDataFileName)
                                     : QStringLiteral("cannot read the world data %1").arg(worldData));

    const geo::LocatorPosition position = geo::LocatorToPosition(geoText(locator));
    map::MapScene scene;
    scene.centre = {position.signedLatitude, position.signedLongitude};
    scene.centreLocator = locator;
    scene.miles = saved.miles;
    scene.unixSeconds = QDateTime::currentSecsSinceEpoch();
    // A wall map outlives the hour: no night on it.
    scene.greyLine = false;
    map::MapPainter painter(*world);
    painter.setCentre(scene.centre);
    if (!map::SaveMap(file, *format, painter, scene, side, map::PageSize::A4,
                      map::MakePageTexts(saved.language, scene)))
        return Fail(kNotWritten, QStringLiteral("cannot write %1").arg(file));
    return 0;
}

}  // namespace orvane
