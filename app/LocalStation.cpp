// The main window's handlers of the way to the local station window.

#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "station/LocalStationEdit.h"
#include "forms/UnitConv.h"
#include "forms/UnitInit.h"

#include <QAction>
#include <QComboBox>

namespace orvane {

void TForm1::connectLocalStation()
{
    connect(MenuInit, &QAction::triggered, this, &TForm1::MenuInitClick);
}

void TForm1::linkLocalStationWindow()
{
    if (!FormInit)
        return;
    FormInit->setScreenScale(screenScale_);
    // The DX boxes' captions by value, now and at every language switch.
    const auto tellCaptions = [this] {
        FormInit->setHemisphereCaptions({CheckBoxLattitudeNordDX->text(), CheckBoxLattitudeSudDX->text(),
                                         CheckBoxLongitudeEstDX->text(), CheckBoxLongitudeOuestDX->text()});
    };
    tellCaptions();
    connect(this, &TForm1::languageApplied, FormInit, tellCaptions);
    connect(FormInit, &TFormInit::converterRequested, this, &TForm1::menuconvertClick, Qt::UniqueConnection);
    connect(FormInit, &TFormInit::closedToMainWindow, this, &TForm1::takeFocusBack, Qt::UniqueConnection);
    connect(FormInit, &TFormInit::localStationEdited, this, &TForm1::takeLocalStationEdit, Qt::UniqueConnection);
    // The window is told the locator by value, now and at every change.
    FormInit->setLocalLocator(localStation_.LocalLocator());
    connect(&localStation_, &LocalStation::changed, FormInit,
            [this] { FormInit->setLocalLocator(localStation_.LocalLocator()); });
}

void TForm1::takeFocusBack()
{
    ComboBoxListDX->setFocus();
    ComboBoxListDX->activateWindow();
}

void TForm1::takeLocalStationEdit(const LocalStationEdit& edit)
{
    localStation_.apply(edit);
}

void TForm1::MenuInitClick()
{
    if (FormInit)
        FormInit->showInFront();
}

}  // namespace orvane
