#include "controls/ProgramActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace orvane {

ProgramActivation::ProgramActivation(QWidget& window)
    : QObject(&window), window_(window), lastProgramWindow_(QGuiApplication::focusWindow())
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ProgramActivation::focusWindowChanged);
}

void ProgramActivation::focusWindowChanged(QWindow* window)
{
    // No focus window: another program has the focus.
    if (!window)
        return;
    // Menus, drop-down lists and hints take the focus only for a moment.
    const Qt::WindowType type = window->type();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return;
    const QWindow* previous = lastProgramWindow_;
    lastProgramWindow_ = window;
    if (window == window_.windowHandle() && previous != window)
        emit activated();
}

}  // namespace orvane
