#include "app/MapLink.h"

#include "app/FieldTexts.h"
#include "app/HelpPages.h"
#include "app/Unit1.h"
#include "controls/AlignedTEdit.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "map/MapTexts.h"
#include "map/TFormMap.h"
#include "map/WorldData.h"
#include "platform/Platform.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

namespace orvane {

namespace {

constexpr int kPlaceFields = 4;

}  // namespace

QString PlaceText(const QRect& geometry)
{
    return QStringLiteral("%1,%2,%3,%4").arg(geometry.x()).arg(geometry.y()).arg(geometry.width()).arg(geometry.height());
}

std::optional<QRect> PlaceFromText(const QString& text)
{
    const QStringList fields = text.split(u',');
    if (fields.size() != kPlaceFields)
        return std::nullopt;
    int values[kPlaceFields] = {};
    for (int i = 0; i < kPlaceFields; ++i) {
        bool ok = false;
        values[i] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

MapLink::MapLink(TForm1& form, Platform& platform) : QObject(&form), form_(form), platform_(platform)
{
    connect(&form_, &TForm1::beamOrStationShown, this, &MapLink::refresh);
    connect(form_.UnitGroup, &QActionGroup::triggered, this, &MapLink::refresh);
    connect(&form_, &TForm1::languageApplied, this, [this](const QString& code) {
        if (window_)
            window_->applyLanguage(code);
    });
}

map::MapScene MapLink::scene() const
{
    map::MapScene scene;
    if (!form_.localStation().LocalLocator().isEmpty()) {
        scene.centre = {form_.localStation().LocalNorth() ? form_.localStation().LocalLatitude() : -form_.localStation().LocalLatitude(),
                        form_.localStation().LocalEast() ? form_.localStation().LocalLongitude() : -form_.localStation().LocalLongitude()};
        scene.centreLocator = form_.localStation().LocalLocator();
    }
    const QString dxLocator = form_.EditDXLocator->text();
    const bool dxKnown = !dxLocator.isEmpty() && dxLocator != fields::kLocatorPlaceholder;
    if (dxKnown && !scene.centreLocator.isEmpty()) {
        scene.dx = geo::GeoPoint{form_.CheckBoxLattitudeNordDX->isChecked() ? form_.DxLatitude : -form_.DxLatitude,
                                 form_.CheckBoxLongitudeEstDX->isChecked() ? form_.DxLongitude : -form_.DxLongitude};
    } else if (!scene.centreLocator.isEmpty()) {
        // A typed azimuth: the heading alone.
        scene.heading = form_.beam().BeamAzimuth();
    }
    scene.longPath = form_.LongPathOn();
    scene.miles = form_.MenuMile->isChecked();
    return scene;
}

void MapLink::showMap()
{
    if (!window_) {
        const auto chooser = [this](QWidget* parent, const QString& title, const QString& filters) {
            map::TFormMap::SaveChoice choice;
            choice.path = platform_.getSaveFileName(parent, title, filters, &choice.filter);
            return choice;
        };
        const auto clock = [this] { return platform_.utcNow().toSecsSinceEpoch(); };
        const auto reportError = [this](QWidget* parent, const QString& text) {
            platform_.showMessage(parent, MessageIcon::Error, text, MessageButtons::Ok);
        };
        window_ = new map::TFormMap(WorldDataFile(), chooser, clock, reportError, &form_);
        window_->setDecimalSeparator(platform_.decimalSeparator());
        window_->applyLanguage(form_.LanguageCode);
        window_->setGreyLine(form_.Extensions.flag(settingsfile::kMapGreyLineKey).value_or(true));
        restorePlace();
        window_->setAntennaHeading(antenna_);
        connect(window_, &map::TFormMap::dxPicked, this, [this](double latitude, double longitude) {
            form_.EnterDxPosition(latitude, longitude);
            emit dxPicked();
        });
        connect(window_, &map::TFormMap::greyLineToggled, this, [this](bool shown) {
            form_.Extensions.setFlag(settingsfile::kMapGreyLineKey, shown);
        });
        connect(window_, &map::TFormMap::placeChanged, this, [this](const QRect& geometry) {
            if (window_ && window_->isVisible())
                form_.Extensions.setValue(settingsfile::kMapWindowKey, PlaceText(geometry));
        });
        refresh();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void MapLink::restorePlace()
{
    const auto text = form_.Extensions.value(settingsfile::kMapWindowKey);
    if (!text)
        return;
    const auto place = PlaceFromText(*text);
    if (!place)
        return;
    // A place on a screen no longer attached is not used.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(*place)) {
            window_->setGeometry(*place);
            return;
        }
    }
    window_->resize(place->size());
}

void MapLink::setAntennaHeading(std::optional<double> degrees)
{
    antenna_ = degrees;
    if (window_)
        window_->setAntennaHeading(degrees);
}

void MapLink::refresh()
{
    if (window_)
        window_->setStations(scene());
}

}  // namespace orvane
