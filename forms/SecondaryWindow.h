#pragma once
// What the three small windows of the program share: they are top-level
// windows created once at start, only shown and hidden, that receive the
// platform's services and come to the front when shown again.

#include <QWidget>

namespace orvane {

class Platform;

class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    SecondaryWindow(Platform& platform, const QString& name, QWidget* parent = nullptr);

    // Shows the window modeless, or brings it to the front if it is shown.
    void showInFront();

protected:
    Platform& platform() const { return platform_; }

private:
    Platform& platform_;
};

}  // namespace orvane
