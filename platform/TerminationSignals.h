#pragma once
// SIGTERM, SIGINT and SIGHUP (the desktop session ending, `kill`, Ctrl+C in
// a terminal, the terminal closing) turned into a Qt signal on the GUI
// thread, so that the program ends through its ordinary close and keeps what
// the operator set. The request is delivered by whichever event loop runs,
// a message box's own included.

#include <QObject>

class QSocketNotifier;

namespace orvane {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Takes over the three signals for as long as it lives, each unless it
    // was ignored when the program started; one at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    // A request to end arrived (the signal's number).
    void requested(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvane
