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
      paths_(paths)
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
    rotator_ = new RotatorPart(*this, platform_);
    MenuLinks = rotator_->menuItem();
    // The map draws the antenna's heading while a rotator is connected.
    connect(rotator_, &RotatorPart::antennaHeadingChanged, map_,
            [this](double heading) { map_->setAntennaHeading(heading); });
    connect(rotator_, &RotatorPart::antennaHeadingLost, map_, [this] { map_->setAntennaHeading(std::nullopt); });
    rotator_->antennaNeedle()->setBeamWidth(map_->beamWidth());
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
