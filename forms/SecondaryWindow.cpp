#include "forms/SecondaryWindow.h"

namespace orvane {

SecondaryWindow::SecondaryWindow(Platform& platform, const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform)
{
    setObjectName(name);
}

void SecondaryWindow::showInFront()
{
    show();
    raise();
    activateWindow();
}

}  // namespace orvane
