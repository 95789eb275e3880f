#include "app/Unit1.h"

#include "app/MapLink.h"
#include "app/RotatorPart.h"

#include "forms/UnitConv.h"
#include "forms/UnitInfo.h"
#include "forms/UnitInit.h"

#include <QGuiApplication>

namespace orvane {

TForm1::TForm1(Platform& platform, const ProgramPaths& paths, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      ExeDirectory(paths.ExeDirectory),
      ConfigPath(paths.ConfigPath),
      ConfigTempPath(paths.ConfigTempPath),
      ConfigExists(paths.ConfigExists),
      ListDialogDirectory(paths.ListDialogDirectory)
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
    connectMap();

    FormCreate();
    // Reads its settings, which FormCreate has just taken from the file.
    connectRotator();
}

void TForm1::connectRotator()
{
    Rotator = new RotatorPart(*this, platform_);
    // The map draws the antenna's heading while a rotator is connected.
    connect(Rotator, &RotatorPart::antennaHeadingChanged, Map,
            [this](double heading) { Map->setAntennaHeading(heading); });
    connect(Rotator, &RotatorPart::antennaHeadingLost, Map, [this] { Map->setAntennaHeading(std::nullopt); });
    Rotator->antennaNeedle()->setBeamWidth(Map->beamWidth());
}

TForm1::~TForm1()
{
    // Windows closing while this one is taken apart must not reach its handlers.
    disconnect(qGuiApp, nullptr, this, nullptr);
}

void TForm1::setSecondaryWindows(const SecondaryWindows& windows)
{
    FormInit = windows.FormInit;
    FormConv = windows.FormConv;
    FormInfo = windows.FormInfo;
    linkLocalStationWindow();
}

}  // namespace orvane
