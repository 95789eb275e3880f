#include "controls/HintDuration.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace orvane {

namespace {

// Gives a widget the application's hint duration just before its hint shows,
// so that controls created or given a hint later are covered as well.
class HintDurationFilter : public QObject {
public:
    HintDurationFilter(int ms, QObject* parent) : QObject(parent), ms_(ms) {}
    void setDuration(int ms) { ms_ = ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A duration below zero is Qt's "not set": the control has none of its own.
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->toolTipDuration() < 0)
                widget->setToolTipDuration(ms_);
        }
        return false;
    }

private:
    int ms_;
};

}  // namespace

void setApplicationHintHidePause(int ms)
{
    // One filter for the application, kept while the application lives.
    static QPointer<HintDurationFilter> filter;
    auto* app = qApp;
    if (!app)
        return;
    if (filter && filter->parent() == app) {
        filter->setDuration(ms);
        return;
    }
    filter = new HintDurationFilter(ms, app);
    app->installEventFilter(filter);
}

}  // namespace orvane
