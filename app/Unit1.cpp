#include "app/Unit1.h"

#include "forms/UnitConv.h"
#include "forms/UnitInfo.h"
#include "forms/UnitInit.h"

namespace orvane {

TForm1::TForm1(Platform& platform, const ProgramPaths& paths, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      ExeDirectory(paths.ExeDirectory),
      ConfigPath(paths.ConfigPath),
      ConfigTempPath(paths.ConfigTempPath),
      ConfigExists(paths.ConfigExists)
{
    setObjectName(QStringLiteral("Form1"));
    buildLayout();

    // Handlers are attached before the initialisation runs, so that the
    // settings it applies go through them.
    connectLifecycle();
    connectSettings();
    connectDxEntry();
    connectLocalStation();
    connectConverter();
    connectBeamReadout();
    connectBeamPanel();
    connectAzimuthChannel();
    connectLauncher();
    connectStationLists();
    connectClock();
    connectLanguage();
    connectHelpAbout();

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setSecondaryWindows(const SecondaryWindows& windows)
{
    FormInit = windows.FormInit;
    FormConv = windows.FormConv;
    FormInfo = windows.FormInfo;
}

}  // namespace orvane
