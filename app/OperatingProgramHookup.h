#pragma once
// The operating program's link hung on the main window: its settings come
// from and go back to the window's extension settings, and a received DX
// takes the road of the operator's typing. main.cpp owns it beside the
// window, so that the link runs whether or not a window shows it.

#include "links/OperatingProgram.h"

#include <QPointer>

class QWidget;

namespace orvane {

class OperatingProgramGroup;
class Platform;
class TForm1;

class OperatingProgramHookup {
public:
    // Reads the settings, and listens at once when the link is on.
    OperatingProgramHookup(TForm1& form, Platform& platform);
    // The group shows this link: it goes with it.
    ~OperatingProgramHookup();
    OperatingProgramHookup(const OperatingProgramHookup&) = delete;
    OperatingProgramHookup& operator=(const OperatingProgramHookup&) = delete;

    links::OperatingProgram& program() { return program_; }
    // The link's group of settings and status, for the Links window.
    QWidget* group() const;

private:
    void storeSettings();
    void enterPosition(double latitude, double longitude, const QString& countryText);

    TForm1& form_;
    links::OperatingProgram program_;
    QPointer<OperatingProgramGroup> group_;
};

}  // namespace orvane
