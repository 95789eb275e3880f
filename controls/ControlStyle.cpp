#include "controls/ControlStyle.h"

#include "controls/ClosedBoxText.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace orvane {

size_t qHash(const ControlStyle::FrameKey& key, size_t seed)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.state, key.lineWidth,
                      key.palette, key.ratio);
}

ControlStyle* ControlStyle::instance()
{
    static QPointer<ControlStyle> style;
    if (!style) {
        style = new ControlStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

ControlStyle::ControlStyle() : QProxyStyle(QApplication::style()->name())
{
}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_FrameLineEdit || !frame || frame->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    const FrameKey key{frame->rect.size(), uint(frame->state), frame->lineWidth,
                       frame->palette.cacheKey(), painter->device()->devicePixelRatio()};
    auto kept = frames_.constFind(key);
    if (kept == frames_.cend()) {
        QPixmap picture(key.size * key.ratio);
        picture.setDevicePixelRatio(key.ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin(*frame);
        atOrigin.rect = QRect(QPoint(0, 0), key.size);
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
        onPicture.end();
        if (frames_.size() >= kMaxFrames)
            frames_.clear();
        kept = frames_.insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), *kept);
}

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (element != CE_ComboBoxLabel || !box || box->editable || !box->currentIcon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect area = closedboxtext::textRect(*proxy(), *box, widget);
    const closedboxtext::Arrangement shown =
        closedboxtext::arrange(box->currentText, widget ? widget->font() : painter->font(), area.width());
    if (shown.lines.size() < 2) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const int lineHeight = QFontMetrics(shown.font).lineSpacing();
    const int top = area.top() + (area.height() - lineHeight * static_cast<int>(shown.lines.size())) / 2;
    painter->save();
    painter->setClipRect(area);
    painter->setFont(shown.font);
    for (qsizetype i = 0; i < shown.lines.size(); ++i) {
        const QRect line(area.left(), top + static_cast<int>(i) * lineHeight, area.width(), lineHeight);
        proxy()->drawItemText(painter, line, int(Qt::AlignLeft | Qt::AlignVCenter), box->palette,
                              box->state & State_Enabled, shown.lines[i]);
    }
    painter->restore();
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace orvane
