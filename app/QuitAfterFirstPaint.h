#pragma once
// Ends the program as soon as a window has been painted for the first time,
// so that a measurement can take the whole way from process start to the
// first picture of the window (bench/startup times the program against a bare
// Qt window started the same way). Header only, so that the bare window of
// the benchmark uses the very same check without linking the program.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace orvane {

class QuitAfterFirstPaint : public QObject {
public:
    // Watches `window`, and belongs to it.
    explicit QuitAfterFirstPaint(QWidget& window) : QObject(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that this paint finishes and reaches the screen
            // before the event loop ends. exit() rather than quit(): quit()
            // closes every window first, and closing the program's main
            // window writes its settings file.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace orvane
