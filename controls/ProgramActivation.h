#pragma once
// Tells when a window becomes the active window of the program: at its first
// activation and whenever the operator comes to it from another window of
// the program, but not when the whole program gets the focus back from
// another program (the window had it last, so nothing changed here).

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace orvane {

class ProgramActivation : public QObject {
    Q_OBJECT
public:
    explicit ProgramActivation(QWidget& window);

signals:
    void activated();

private:
    void focusWindowChanged(QWindow* window);

    QWidget& window_;
    // The last window of this program that held the focus, kept while
    // another program has it.
    QPointer<QWindow> lastProgramWindow_;
};

}  // namespace orvane
