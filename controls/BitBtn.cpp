#include "controls/BitBtn.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvane {

namespace {
// Blank space between the button's edge, its glyph and its caption.
constexpr int kButtonMargin = 4;
constexpr int kGlyphSpacing = 4;
}  // namespace

void TBitBtn::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const QIcon glyph = option.icon;
    option.text.clear();
    option.icon = QIcon();

    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect inner = rect().adjusted(kButtonMargin, 0, -kButtonMargin, 0);
    const QSize glyphSize = glyph.isNull() ? QSize() : iconSize();
    const int glyphWidth = glyph.isNull() ? 0 : glyphSize.width() + kGlyphSpacing;
    const int captionWidth = fontMetrics().horizontalAdvance(caption);
    const int total = glyphWidth + captionWidth;
    int x = inner.left();
    if (total <= inner.width())
        x += (inner.width() - total) / 2;
    // Pressed buttons show their contents one pixel down and right.
    const int shift = isDown() ? 1 : 0;

    painter.setClipRect(inner);
    if (!glyph.isNull()) {
        const QRect glyphRect(QPoint(x + shift, (height() - glyphSize.height()) / 2 + shift), glyphSize);
        glyph.paint(&painter, glyphRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        x += glyphWidth;
    }
    const QRect captionRect(x + shift, shift, inner.right() - x + 1, height());
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), caption, QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.setClipping(false);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    Q_UNUSED(event);
}

}  // namespace orvane
