#pragma once
// A pair of arrow buttons that steps a whole-number position between a
// minimum and a maximum, optionally wrapping, and writes it into a bound edit.

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvane {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    // Which arrow stepped the position: up (next) or down (previous).
    enum class Button { Next, Prev };
    Q_ENUM(Button)

    explicit TUpDown(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setRange(int minimum, int maximum);

    // Past the maximum an arrow goes to the minimum and the other way round.
    bool wraps() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    int position() const { return position_; }
    // Values outside the range are held at its nearest end. A changed
    // position is written into the bound edit as a bare integer.
    void setPosition(int position);

    // The edit beside the arrows. With arrow keys on, Up and Down typed in
    // it step the position as the arrows do.
    QLineEdit* associate() const { return associate_; }
    void setAssociate(QLineEdit* edit);
    bool arrowKeys() const { return arrowKeys_; }
    void setArrowKeys(bool on) { arrowKeys_ = on; }

    // Steps the position as a click on that arrow does.
    void step(Button button);

signals:
    // After an arrow click or key has moved the position.
    void clicked(orvane::TUpDown::Button button);
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLineEdit> associate_;
    const QObject* filteredEdit_ = nullptr;   // identity only, never used as an edit
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    bool wrap_ = false;
    bool arrowKeys_ = true;
};

}  // namespace orvane
