#include "app/ClusterHookup.h"

#include "app/MapLink.h"
#include "app/Unit1.h"
#include "forms/ClusterTexts.h"
#include "geo/GreatCircle.h"
#include "links/OperatingProgram.h"
#include "plugins/ClusterConnection.h"
#include "plugins/OperatingProgramListener.h"

#include <QAction>
#include <QMenuBar>

#include <utility>

namespace orvane {

namespace {

constexpr int kMinutesPerHour = 60;

QString TimeText(int minuteOfDay)
{
    return QStringLiteral("%1%2Z")
        .arg(minuteOfDay / kMinutesPerHour, 2, 10, QChar(u'0'))
        .arg(minuteOfDay % kMinutesPerHour, 2, 10, QChar(u'0'));
}

}  // namespace

ClusterHookup::ClusterHookup(TForm1& form, Platform& platform, const links::OperatingProgram& program)
    : form_(form), program_(program), window_(platform)
{
    const ExtensionSettings& settings = form_.extensions();
    window_.setLink(settings.value(settingsfile::kClusterAddressKey).value_or(QString()),
                    settings.value(settingsfile::kClusterCallKey).value_or(QString()),
                    settings.flag(settingsfile::kClusterLinkKey).value_or(false));

    menuItem_ = new QAction(cluster::texts::kMenuItem.inEnglish(), &form_);
    menuItem_->setObjectName(QStringLiteral("MenuCluster"));
    form_.addPartMenuItem(menuItem_);
    connect(menuItem_, &QAction::triggered, &window_, &ClusterWindow::showInFront);
    connect(&form_, &TForm1::languageApplied, this, [this](const QString& code) {
        menuItem_->setText(cluster::texts::kMenuItem.in(code));
        window_.applyLanguage(code);
        showState();
    });
    menuItem_->setText(cluster::texts::kMenuItem.in(form_.language().LanguageCode()));
    window_.applyLanguage(form_.language().LanguageCode());

    connect(&countries_, &links::CountryFileReader::finished, this, [this] {
        for (const links::cluster::Spot& spot : std::exchange(waiting_, {}))
            take(spot);
    });
    // The columns' path is the main window's: a spot aims as they read.
    window_.setLongPath(form_.LongPathOn());
    connect(&form_, &TForm1::longPathSwitched, this, [this] { window_.setLongPath(form_.LongPathOn()); });
    connect(&window_, &ClusterWindow::locatorChosen, &form_, &TForm1::ChooseDxLocator);
    connect(&window_, &ClusterWindow::positionChosen, &form_,
            [this](double latitude, double longitude) { form_.ChooseDxPosition(latitude, longitude); });
    window_.setSpotsOnMap(settings.flag(settingsfile::kClusterMapKey).value_or(false));
    mapUpdate_.setSingleShot(true);
    mapUpdate_.setInterval(kMapUpdateMs);
    connect(&mapUpdate_, &QTimer::timeout, this, &ClusterHookup::markSpotsOnMap);
    connect(&window_, &ClusterWindow::shownSpotsChanged, this, [this] {
        if (window_.spotsOnMap() && !mapUpdate_.isActive())
            mapUpdate_.start();
    });
    connect(&window_, &ClusterWindow::spotsOnMapChanged, this, [this] {
        form_.extensions().setFlag(settingsfile::kClusterMapKey, window_.spotsOnMap());
        markSpotsOnMap();
    });
    // Connected after the settings were read, so that reading them writes
    // nothing back: a file without these lines stays without them.
    // The fields say they are done at every loss of the focus: only a
    // change is stored and reconnects.
    connect(&window_, &ClusterWindow::linkChanged, this, [this] {
        if (linkChoice() == applied_)
            return;
        storeSettings();
        applyLink();
    });
    applyLink();
}

ClusterHookup::LinkChoice ClusterHookup::linkChoice() const
{
    return {window_.address(), window_.call(), window_.linkOn()};
}

void ClusterHookup::applyLink()
{
    applied_ = linkChoice();
    if (!window_.linkOn()) {
        if (link_)
            link_->disconnectFromNode();
        showState();
        return;
    }
    if (!link_) {
        QString why;
        links::NetworkLinks* network = links::LoadNetworkLinks(&why);
        if (!network) {
            window_.setStatus(why);
            return;
        }
        link_ = network->newClusterConnection(this);
        connect(link_, &links::ClusterConnection::spotReceived, this, &ClusterHookup::take);
        connect(link_, &links::ClusterConnection::textReceived, &window_, &ClusterWindow::addText);
        connect(link_, &links::ClusterConnection::stateChanged, this, &ClusterHookup::showState);
    }
    countries_.read(program_.countryFileInUse());
    link_->connectToNode(window_.address(), window_.call());
    showState();
}

void ClusterHookup::markSpotsOnMap()
{
    mapUpdate_.stop();
    std::vector<map::SpotMark> marks;
    if (window_.spotsOnMap()) {
        for (const ShownSpot& spot : window_.shownSpots(kMapSpots))
            marks.push_back({geo::GeoPoint{spot.latitude, spot.longitude}, spot.call});
    }
    form_.map()->setSpotMarks(marks);
}

void ClusterHookup::storeSettings()
{
    ExtensionSettings& settings = form_.extensions();
    settings.setValue(settingsfile::kClusterAddressKey, window_.address());
    settings.setValue(settingsfile::kClusterCallKey, window_.call());
    settings.setFlag(settingsfile::kClusterLinkKey, window_.linkOn());
}

void ClusterHookup::showState()
{
    namespace t = cluster::texts;
    const QString language = form_.language().LanguageCode();
    if (!link_ || !window_.linkOn())
        window_.setStatus(QString());
    else if (link_->isConnected() && link_->isLoggedIn())
        window_.setStatus(t::kLoggedIn.in(language).arg(window_.address()));
    else if (link_->isConnected())
        window_.setStatus(t::kWaitingForPrompt.in(language).arg(window_.address()));
    else if (link_->isRetrying())
        window_.setStatus(t::kRetrying.in(language).arg(window_.address(), link_->errorText()));
    else
        window_.setStatus(t::kConnecting.in(language).arg(window_.address()));
}

void ClusterHookup::take(const links::cluster::Spot& spot)
{
    // No more wait than the window keeps; the oldest go first.
    if (countries_.isReading()) {
        if (waiting_.size() == ClusterWindow::kMaxSpots)
            waiting_.removeFirst();
        waiting_.append(spot);
        return;
    }
    ClusterRow row;
    row.time = TimeText(spot.minuteOfDay);
    row.kHz = spot.kHz;
    row.band = links::cluster::BandOf(spot.kHz);
    const links::cluster::SpotMode mode = links::cluster::ModeOf(spot.kHz, spot.comment);
    row.mode = mode.name;
    row.modeGroup = mode.group;
    row.call = spot.call;
    // The locator at a spot line's end is the spotter's (DXSpider's
    // set/dxgrid): the spot aims at the DX's country.
    if (const lists::CountryFile* table = countries_.table()) {
        if (const std::optional<lists::Country> country = table->LookUp(spot.call.toStdString())) {
            row.country = QString::fromStdString(country->name);
            row.latitude = country->latitude;
            row.longitude = country->longitude;
        }
    }
    const std::optional<SignedPosition> own = form_.situation().local;
    if (row.latitude && own) {
        const geo::Beam beam = geo::ShortPath(geo::GeoPoint{own->latitude, own->longitude},
                                              geo::GeoPoint{*row.latitude, *row.longitude});
        row.azimuth = double(beam.azimuth);
        row.distanceKm = double(beam.distanceKm);
    }
    window_.addSpot(row);
}

}  // namespace orvane
