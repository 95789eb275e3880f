#include "controls/FieldEdits.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace orvane {

namespace {

class ClickWatcher : public QObject {
public:
    ClickWatcher(QLineEdit& edit, std::function<void()> handler)
        : QObject(&edit), handler_(std::move(handler))
    {
        edit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* edit = static_cast<QLineEdit*>(watched);
        if (mouse->button() != Qt::LeftButton || !edit->rect().contains(mouse->position().toPoint()))
            return false;
        // A release inside a selection would clear it after the handler has
        // run: the field handles its release first.
        watched->event(event);
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void setTextSilently(QLineEdit& edit, const QString& text)
{
    const QSignalBlocker detached(edit);
    edit.setText(text);
}

void showCorrection(QLineEdit& edit, const QString& text, int caret)
{
    const QSignalBlocker detached(edit);
    if (edit.text() != text)
        edit.setText(text);
    edit.setCursorPosition(caret);
}

void selectWholeText(QLineEdit& edit)
{
    const int length = static_cast<int>(edit.text().size());
    // Selected backwards from the end, so that the caret stands at the start.
    edit.setSelection(length, -length);
}

void onClick(QLineEdit& edit, std::function<void()> handler)
{
    new ClickWatcher(edit, std::move(handler));
}

}  // namespace orvane
