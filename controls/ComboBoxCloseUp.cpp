#include "controls/ComboBoxCloseUp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace orvane {

namespace {

// The drop-down part is a window of its own that the box hides when it
// closes; its hide event is the close-up.
class CloseUpWatch : public QObject {
public:
    CloseUpWatch(QComboBox& box, std::function<void()> handler)
        : QObject(&box), handler_(std::move(handler))
    {
        box.view()->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void onCloseUp(QComboBox& box, std::function<void()> handler)
{
    new CloseUpWatch(box, std::move(handler));
}

}  // namespace orvane
