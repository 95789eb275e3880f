// The main window's way to the map window, and its face for the later
// parts: the situation they follow and their menu items.

#include "app/FieldTexts.h"
#include "app/MapLink.h"
#include "app/Unit1.h"
#include "controls/CheckBox.h"
#include "map/MapTexts.h"

#include <QAction>
#include <QMenuBar>

namespace orvane {

void TForm1::connectMap()
{
    // The map is a top-level item of its own, before the help, with a
    // shortcut that works wherever the focus is in the window.
    MenuMap = new QAction(map::texts::kMenuItem.inEnglish(), this);
    MenuMap->setObjectName(QStringLiteral("MenuMap"));
    MenuMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addPartMenuItem(MenuMap);
    map_ = new MapLink(*this, platform_);
    connect(MenuMap, &QAction::triggered, this, &TForm1::MenuMapClick);
    connect(this, &TForm1::languageApplied, this,
            [this](const QString& code) { MenuMap->setText(map::texts::kMenuItem.in(code)); });
}

void TForm1::addPartMenuItem(QAction* item)
{
    MainMenu1->insertAction(MenuHelp->menuAction(), item);
    addAction(item);
}

BeamSituation TForm1::situation() const
{
    BeamSituation now;
    if (localStation_.isKnown()) {
        now.localLocator = localStation_.LocalLocator();
        const long double latitude = localStation_.LocalLatitude();
        const long double longitude = localStation_.LocalLongitude();
        now.local = SignedPosition{localStation_.LocalNorth() ? latitude : -latitude,
                                   localStation_.LocalEast() ? longitude : -longitude};
    }
    const QString dxLocator = EditDXLocator->text();
    if (!dxLocator.isEmpty() && dxLocator != fields::kLocatorPlaceholder) {
        now.dxLocator = dxLocator;
        const long double latitude = dxPosition_.DxLatitude();
        const long double longitude = dxPosition_.DxLongitude();
        now.dx = SignedPosition{CheckBoxLattitudeNordDX->isChecked() ? latitude : -latitude,
                                CheckBoxLongitudeEstDX->isChecked() ? longitude : -longitude};
    }
    now.azimuth = beam_.BeamAzimuth();
    now.distanceKm = beam_.BeamDistance();
    now.longPath = LongPathOn();
    now.miles = MenuMile->isChecked();
    return now;
}

void TForm1::MenuMapClick()
{
    map_->showMap();
}

}  // namespace orvane
