#include "links/OperatingProgram.h"

#include "links/DxGrid.h"
#include "platform/FileAccess.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace orvane::links {

namespace {

// cty.dat is a few hundred kilobytes; far more is no country file.
constexpr qsizetype kMaxCountryFileBytes = 16 * 1024 * 1024;

}  // namespace

OperatingProgram::OperatingProgram(QObject* parent) : QObject(parent)
{
    useListener(NewIdleListener(QString(), this));
}

void OperatingProgram::useListener(OperatingProgramListener* listener)
{
    delete link_;
    link_ = listener;
    connect(link_, &OperatingProgramListener::dxReceived, this, &OperatingProgram::follow);
    connect(link_, &OperatingProgramListener::stateChanged, this, &OperatingProgram::linkStateChanged);
}

bool OperatingProgram::readsAddress() const
{
    const NetworkLinks* network = linkLoaded_ ? LoadNetworkLinks() : nullptr;
    return network == nullptr || network->readsLinkAddress(address_);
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
    countries_.reset();
    emit settingsChanged();
}

void OperatingProgram::relisten()
{
    if (enabled_ && !linkLoaded_) {
        linkLoaded_ = true;
        QString missing;
        NetworkLinks* network = LoadNetworkLinks(&missing);
        useListener(network ? network->newOperatingProgramListener(this) : NewIdleListener(missing, this));
    }
    if (enabled_)
        link_->listen(address_);
    else
        link_->stop();
}

QStringList OperatingProgram::installedCountryFiles()
{
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {userData + QStringLiteral("/WSJT-X/cty.dat"), QStringLiteral("/usr/share/wsjtx/cty.dat"),
            QStringLiteral("/usr/share/hamradio-files/cty.dat")};
}

QString OperatingProgram::countryFileInUse() const
{
    if (!countryFilePath_.isEmpty())
        return QFileInfo::exists(countryFilePath_) ? countryFilePath_ : QString();
    for (const QString& place : installedCountryFiles()) {
        if (QFileInfo::exists(place))
            return place;
    }
    return QString();
}

const lists::CountryFile* OperatingProgram::countryFile()
{
    const QString path = countryFileInUse();
    if (!countries_ || path != countriesPath_) {
        // Read as the settings and list files are: a pipe or a device put
        // at the path must not hold the window.
        if (path.isEmpty())
            return nullptr;
        const fileaccess::ReadResult read = fileaccess::readRegularFile(path, kMaxCountryFileBytes);
        if (read.error != 0)
            return nullptr;
        const QByteArray& text = read.bytes;
        countries_ = lists::CountryFile::Parse(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        countriesPath_ = path;
    }
    return &*countries_;
}

void OperatingProgram::follow(const QString& call, const QString& grid)
{
    const DxGrid read = ReadDxGrid(grid);
    if (!read.locator.isEmpty()) {
        emit locatorReceived(read.locator);
        return;
    }
    if (read.latitude && read.longitude) {
        emit positionReceived(*read.latitude, *read.longitude, QString());
        return;
    }
    const lists::CountryFile* countries = countryFile();
    if (!countries)
        return;
    const std::optional<lists::Country> country = countries->LookUp(call.toStdString());
    if (!country)
        return;
    const QString text = QString::fromStdString(country->name) + u' '
                         + QString::fromStdString(lists::UtcOffsetText(country->utcOffset));
    emit positionReceived(country->latitude, country->longitude, text);
}

}  // namespace orvane::links
