// The main window's way to the map window.

#include "app/MapLink.h"
#include "app/Unit1.h"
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
    MainMenu1->insertAction(MenuHelp->menuAction(), MenuMap);
    addAction(MenuMap);
    map_ = new MapLink(*this, platform_);
    connect(MenuMap, &QAction::triggered, this, &TForm1::MenuMapClick);
    connect(this, &TForm1::languageApplied, this,
            [this](const QString& code) { MenuMap->setText(map::texts::kMenuItem.in(code)); });
}

void TForm1::MenuMapClick()
{
    map_->showMap();
}

}  // namespace orvane
