#include "controls/ClickEvents.h"

#include <QMouseEvent>
#include <QWidget>

namespace orvane {

ClickEvents::ClickEvents(QWidget& control) : QObject(&control)
{
    control.installEventFilter(this);
}

ClickEvents& ClickEvents::of(QWidget& control)
{
    if (auto* existing = control.findChild<ClickEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new ClickEvents(control);
}

bool ClickEvents::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* control = static_cast<QWidget*>(watched);
        // A press dragged out of the control and let go elsewhere is no click.
        if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint())) {
            if (type == QEvent::MouseButtonRelease)
                emit clicked();
            else
                emit doubleClicked();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvane
