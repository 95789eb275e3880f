/*
 * Ties the settings to the listener and to the country file reader. A DX from the link becomes a
 * locator, a square's centre, or, for a call without a usable grid, its country once the table is
 * read. That call waits in waitingCall_ and is taken by followCountry, either at once or on the
 * reader's finished signal.
 */
#include "links/OperatingProgram.h"

#include "links/DxGrid.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace orvane::links {

OperatingProgram::OperatingProgram(QObject* parent) : QObject(parent)
{
    connect(&link_, &OperatingProgramLink::dxReceived, this, &OperatingProgram::follow);
    connect(&countries_, &CountryFileReader::finished, this, &OperatingProgram::followCountry);
}

void OperatingProgram::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    relisten();
    emit settingsChanged();
}

void OperatingProgram::setAddress(const QString& address)
{
    if (address == address_)
        return;
    address_ = address;
    relisten();
    emit settingsChanged();
}

void OperatingProgram::setCountryFilePath(const QString& path)
{
    if (path == countryFilePath_)
        return;
    countryFilePath_ = path;
    // Only while on; when off, the next setEnabled(true) reads the file through relisten().
    if (enabled_)
        countries_.read(countryFileInUse());
    emit settingsChanged();
}

void OperatingProgram::setRemoteSendersAllowed(bool allowed)
{
    if (allowed == link_.remoteSendersAllowed())
        return;
    link_.setRemoteSendersAllowed(allowed);
    emit settingsChanged();
}

void OperatingProgram::relisten()
{
    if (enabled_) {
        link_.listen(address_);
        // Ready before the first call without a grid comes.
        countries_.read(countryFileInUse());
    } else
        link_.stop();
}

QStringList OperatingProgram::installedCountryFiles()
{
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {userData + QStringLiteral("/WSJT-X/cty.dat"), QStringLiteral("/usr/share/wsjtx/cty.dat"),
            QStringLiteral("/usr/share/hamradio-files/cty.dat")};
}

QString OperatingProgram::countryFileInUse() const
{
    // A chosen path that does not exist gives empty rather than an installed file, and reading an
    // empty path forgets the table.
    if (!countryFilePath_.isEmpty())
        return QFileInfo::exists(countryFilePath_) ? countryFilePath_ : QString();
    for (const QString& place : installedCountryFiles()) {
        if (QFileInfo::exists(place))
            return place;
    }
    return QString();
}

void OperatingProgram::follow(const QString& call, const QString& grid)
{
    // A newer DX drops any call still waiting, so a table read later cannot place an older call's
    // country over this one.
    waitingCall_.clear();
    const DxGrid read = ReadDxGrid(grid);
    if (!read.locator.isEmpty()) {
        emit locatorReceived(read.locator);
        return;
    }
    if (read.latitude && read.longitude) {
        emit positionReceived(*read.latitude, *read.longitude, QString());
        return;
    }
    waitingCall_ = call;
    const QString path = countryFileInUse();
    // The table in hand serves only when it belongs to the file in use and no reading is under
    // way. Otherwise a reading starts, and the reader ignores a path it has already read or is
    // reading.
    if (countries_.path() == path && !countries_.isReading() && countries_.table())
        followCountry();
    else
        countries_.read(path);   // followed when read
}

void OperatingProgram::followCountry()
{
    const lists::CountryFile* table = countries_.table();
    // Taken and cleared in one step, so each waiting call is looked up at most once. A reading
    // that finishes with no call waiting does nothing.
    const QString call = std::exchange(waitingCall_, QString());
    if (call.isEmpty() || !table)
        return;
    const std::optional<lists::Country> country = table->LookUp(call.toStdString());
    if (!country)
        return;
    const QString text = QString::fromStdString(country->name) + u' '
                         + QString::fromStdString(lists::UtcOffsetText(country->utcOffset));
    emit positionReceived(country->latitude, country->longitude, text);
}

}  // namespace orvane::links
