#pragma once
// The About box.

#include "forms/SecondaryWindow.h"

class QLabel;

namespace orvane {

class TFormInfo : public SecondaryWindow {
    Q_OBJECT
public:
    explicit TFormInfo(Platform& platform, QWidget* parent = nullptr);

    // The title line: the program's name and version.
    QLabel* Label1;
};

}  // namespace orvane
