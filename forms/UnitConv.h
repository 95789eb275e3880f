#pragma once
// The degree-minute-second to decimal-degree converter window.

#include "forms/SecondaryWindow.h"

namespace orvane {

class TFormConv : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TFormConv(Platform& platform, QWidget* parent = nullptr);
};

}  // namespace orvane
