// The main window's handlers of the way to the degree converter.

#include "app/Unit1.h"
#include "forms/UnitConv.h"

#include <QAction>

namespace orvane {

void TForm1::connectConverter()
{
    connect(menuconvert, &QAction::triggered, this, &TForm1::menuconvertClick);
}

void TForm1::menuconvertClick()
{
    if (FormConv)
        FormConv->showInFront();
}

}  // namespace orvane
