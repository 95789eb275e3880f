#include "controls/OuterSize.h"

#include <QEvent>
#include <QWidget>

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
            const QEvent::Type type = event->type();
            const bool frameMayHaveChanged =
                type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
            // Only while the window still has the size given last: one the
            // operator chose stays.
            if (frameMayHaveChanged && frame() != frame_ && window_.size() == inside_)
                fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSize frame() const { return window_.frameGeometry().size() - window_.geometry().size(); }

    void fit()
    {
        fitting_ = true;
        frame_ = frame();
        inside_ = outer_ - frame_;
        window_.resize(inside_);
        fitting_ = false;
    }

    QWidget& window_;
    QSize outer_;
    QSize frame_;    // the frame's share of the size, when last fitted
    QSize inside_;   // the inside size given then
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
