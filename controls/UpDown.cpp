#include "controls/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace orvane {

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(Button::Next); });
    connect(down_, &QToolButton::clicked, this, [this] { step(Button::Prev); });
}

void TUpDown::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void TUpDown::setPosition(int position)
{
    const int held = std::clamp(position, minimum_, maximum_);
    if (held == position_)
        return;
    position_ = held;
    if (associate_)
        associate_->setText(QString::number(position_));
    emit positionChanged(position_);
}

void TUpDown::setAssociate(QLineEdit* edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    filteredEdit_ = edit;
    if (edit)
        edit->installEventFilter(this);
}

void TUpDown::step(Button button)
{
    int next = position_ + (button == Button::Next ? 1 : -1);
    if (next > maximum_)
        next = wrap_ ? minimum_ : maximum_;
    else if (next < minimum_)
        next = wrap_ ? maximum_ : minimum_;
    setPosition(next);
    emit clicked(button);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are looked at: the edit also sends events here while
    // it is being destroyed, when it is no longer an edit.
    if (event->type() == QEvent::KeyPress && watched == filteredEdit_ && arrowKeys_ && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? Button::Next : Button::Prev);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace orvane
