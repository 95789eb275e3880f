#include "forms/UnitConv.h"

#include "controls/DesignScale.h"

namespace orvane {

namespace {
constexpr int kDesignWidth = 308;
constexpr int kDesignHeight = 103;
}  // namespace

TFormConv::TFormConv(Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("FormConv"), parent)
{
    // System menu and minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Convertir deg/min/sec => décimaux"));
    const DesignScale scale = DesignScale::of(*this);
    resize(scale(kDesignWidth), scale(kDesignHeight));
}

}  // namespace orvane
