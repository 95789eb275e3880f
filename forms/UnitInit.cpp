#include "forms/UnitInit.h"

#include "controls/DesignScale.h"

namespace orvane {

namespace {
constexpr int kDesignWidth = 430;
constexpr int kDesignHeight = 131;
}  // namespace

TFormInit::TFormInit(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("FormInit"), parent),
      InitCloseMessage(QStringLiteral("Locator is empty ! Do you really want to close?"))
{
    setWindowTitle(QStringLiteral("Orvane - Initialisation"));
    const DesignScale scale = DesignScale::of(*this);
    resize(scale(kDesignWidth), scale(kDesignHeight));
}

}  // namespace orvane
