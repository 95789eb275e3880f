// The main window's handlers of the settings file: read once while the window
// is created, written once when it closes. The file's content rules are in
// SettingsFile.h; the replacement on the disk is the platform's.

#include "app/SettingsFile.h"
#include "app/Unit1.h"
#include "lists/Bilingual.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "platform/FileModes.h"
#include "platform/Platform.h"

#include <QAction>
#include <QChar>
#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Shown while the window is being created, so in the language then in force.
constexpr texts::Bilingual kConfigReadMessage{u"Can't read Orvane.ini", u"Ne peut lire Orvane.ini"};


// The largest magnitudes a stored coordinate can have on the Earth.
constexpr long double kMaxLatitude = 90.0L;
constexpr long double kMaxLongitude = 180.0L;

}  // namespace

void TForm1::connectSettings()
{
}

// Applies the settings file line by line at creation; runs only when the file
// existed at start. Unit, time mode and personal lists arrive through the
// operator's own roads (menu items, list loading).
void TForm1::read_configuration()
{
    // Neither a pipe nor a device may hold the start: only a regular file of
    // a sane size is read.
    const fileaccess::ReadResult read = platform_.readRegularFile(ConfigPath(), settingsfile::kMaxFileBytes);
    if (read.error != 0) {
        // Start with what was read so far, that is nothing: the defaults.
        // The file may still hold the operator's settings: it is kept.
        ConfigUnreadable = true;
        platform_.showMessage(this, MessageIcon::Error, kConfigReadMessage.in(language_.LanguageCode()),
                              MessageButtons::Ok);
        return;
    }
    using settingsfile::Key;
    for (const settingsfile::Line& line : settingsfile::ReadLines(read.bytes)) {
        const QString& value = line.value;
        switch (line.key) {
        case Key::Language:
            // The language itself is applied when the window becomes active.
            if (const auto code = settingsfile::LanguageCodeOf(value))
                language_.setLanguageCode(*code);
            break;
        case Key::Locator:
            localStation_.apply({.locator = settingsfile::LocatorOf(value)});
            break;
        case Key::Latitude:
            if (const auto latitude = readStoredCoordinate(value, kMaxLatitude))
                localStation_.apply({.latitude = *latitude});
            break;
        case Key::Longitude:
            if (const auto longitude = readStoredCoordinate(value, kMaxLongitude))
                localStation_.apply({.longitude = *longitude});
            break;
        case Key::RotaviewPath:
            pointingProgram_.setRotaviewPath(value);
            break;
        case Key::PersonalList:
            stationLists_.setListFilePath(line.list, value);
            LoadListFile(line.list, value);
            break;
        case Key::Unit:
            if (const auto miles = settingsfile::MilesOf(value))
                (*miles ? MenuMile : MenuKm)->trigger();
            break;
        case Key::Utc:
            if (value == QStringView(settingsfile::kUtcYes))
                MenuTimeUTC->trigger();
            else
                MenuTimeLocal->trigger();
            break;
        case Key::Extension:
            // Taken by their parts once those exist.
            extensions_.setValue(line.extension, value);
            break;
        }
    }
}

// A coordinate that does not read, or that no place on the Earth has, leaves
// the station without a locator, so that the operator is asked for it again.
std::optional<long double> TForm1::readStoredCoordinate(const QString& value, long double maxMagnitude)
{
    const auto read = settingsfile::ReadCoordinate(value, platform_.decimalSeparator());
    if (read && std::fabs(*read) <= maxMagnitude)
        return read;
    localStation_.apply({.locator = QString()});
    platform_.beep();
    return std::nullopt;
}

// Writes the settings when the window closes. The old file stays whole until
// the new one is complete on the disk and takes its place in one step.
void TForm1::save_configuration()
{
    // Defaults written over a file that could not be read would lose the
    // operator's language, locator, unit and lists for good.
    if (ConfigUnreadable) {
        qWarning().noquote()
            << ConfigPath()
                   + QStringLiteral(": could not be read at start, kept as it was; this run's settings are not saved");
        return;
    }
    settingsfile::Settings settings;
    settings.french = MenuFrancais->isChecked();
    settings.locator = localStation_.LocalLocator();
    settings.north = localStation_.LocalNorth();
    settings.latitude = localStation_.LocalLatitude();
    settings.east = localStation_.LocalEast();
    settings.longitude = localStation_.LocalLongitude();
    settings.rotaviewPath = pointingProgram_.RotaviewPath();
    for (int list = settingsfile::kFirstPersonalList; list <= settingsfile::kLastPersonalList; ++list)
        settings.listPaths[list - settingsfile::kFirstPersonalList] = stationLists_.ListFilePath(list);
    settings.miles = !MenuKm->isChecked();
    settings.utc = MenuTimeUTC->isChecked();
    settings.extensions = extensions_.lines();

    const QByteArray bytes = settingsfile::Compose(settings, platform_.decimalSeparator());
    // An installed program keeps its settings in a folder of the user's that
    // the first save creates, open to the user alone: another user who could
    // write there could replace the file.
    filemodes::makePrivateFolders(QFileInfo(ConfigPath()).absolutePath());
    // Whether the twin could not be written or could not take the old file's
    // place, the settings of this run are not saved and the old file is as
    // it was: the operator is told.
    if (!platform_.replaceFileAtomically(ConfigPath(), ConfigTempPath(), bytes).replaced)
        platform_.showMessage(this, MessageIcon::Error, language_.ConfigCreateMessage(), MessageButtons::Ok);
}

}  // namespace orvane
