#include "controls/OuterSize.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace orvane {

namespace {

// Lives as a child of its window and watches it until the frame it sized
// for is the frame the window has.
class OuterSizeKeeper : public QObject {
public:
    explicit OuterSizeKeeper(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

    void apply(const QSize& outer)
    {
        outer_ = outer;
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && !fitting_) {
            // A window manager frames a window without moving or resizing
            // its inside: the frame shows at the latest when the window is
            // first painted or activated.
            const QEvent::Type type = event->type();
            const bool frameMayHaveChanged = type == QEvent::Show || type == QEvent::Move
                || type == QEvent::Resize || type == QEvent::Paint || type == QEvent::WindowActivate;
            // Only while the window still has the size given last: one the
            // operator chose stays.
            if (frameMayHaveChanged && frame() != frame_ && window_.size() == inside_)
                fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Asked of the window system each time (it asks the window manager only
    // when the frame may have changed): the widget's own frame geometry is
    // brought up to date only when the window moves or is resized. While the
    // window manager is taking the window over, the window system can report
    // a frame measured against the wrong parent (negative margins), which is
    // no frame yet.
    QSize frame() const
    {
        const QWindow* handle = window_.windowHandle();
        if (!handle)
            return {0, 0};
        const QMargins margins = handle->frameMargins();
        if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
            return frame_;
        return {margins.left() + margins.right(), margins.top() + margins.bottom()};
    }

    void fit()
    {
        fitting_ = true;
        frame_ = frame();
        window_.resize(outer_ - frame_);
        // As the window took it (its limits may have had a say).
        inside_ = window_.size();
        fitting_ = false;
    }

    QWidget& window_;
    QSize outer_;
    QSize frame_{0, 0};   // the frame's share of the size, when last fitted
    QSize inside_;        // the inside size it had then
    bool fitting_ = false;
};

}  // namespace

void setOuterSize(QWidget& window, const QSize& outer)
{
    // Not findChild: without a meta-object of its own the keeper would be
    // taken for any child.
    OuterSizeKeeper* keeper = nullptr;
    for (QObject* child : window.children())
        if (auto* candidate = dynamic_cast<OuterSizeKeeper*>(child))
            keeper = candidate;
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->apply(outer);
}

}  // namespace orvane
