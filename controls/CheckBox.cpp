#include "controls/CheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvane {

void TCheckBox::setCaptionLeft(bool left)
{
    captionLeft_ = left;
    update();
}

void TCheckBox::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A right-to-left option puts the box on the right and the caption's
    // space on its left; the caption itself is still read left to right.
    if (captionLeft_)
        option.direction = Qt::RightToLeft;

    QStylePainter painter(this);
    QStyleOptionButton box = option;
    box.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    QRect captionRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    if (captionLeft_)
        captionRect.setLeft(0);
    painter.setClipRect(captionRect);
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), foregroundRole());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = captionRect;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    Q_UNUSED(event);
}

bool TCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

}  // namespace orvane
