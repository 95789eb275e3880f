#pragma once
// The local station window: where the operator sets the own station's
// position, as a locator or as latitude and longitude.

#include "forms/SecondaryWindow.h"

#include <QString>

namespace orvane {

class TFormInit : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TFormInit(Platform& platform, QWidget* parent = nullptr);

    // The locator text as last filtered or computed in this window; the main
    // window reads its length when it becomes active.
    QString InitLocator;

    // The question asked when the window is closed without a local locator.
    QString InitCloseMessage;
};

}  // namespace orvane
