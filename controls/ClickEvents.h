#pragma once
// Click and double-click notices for controls that Qt gives none of (line
// edits, labels): a left-button release inside the control is a click, a
// left-button double press a double-click.

#include <QObject>

class QWidget;

namespace orvane {

class ClickEvents : public QObject {
    Q_OBJECT
public:
    // The watcher of `control`, made on first use; it lives as long as the
    // control does.
    static ClickEvents& of(QWidget& control);

signals:
    // Sent before the control handles the release itself. A line edit
    // leaves its selection alone on release (it does not drag text), so a
    // selection made here stands.
    void clicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickEvents(QWidget& control);
};

}  // namespace orvane
