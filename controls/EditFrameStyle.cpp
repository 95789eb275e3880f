#include "controls/EditFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionFrame>

namespace orvane {

EditFrameStyle* EditFrameStyle::instance()
{
    static QPointer<EditFrameStyle> style;
    if (!style) {
        style = new EditFrameStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

EditFrameStyle::EditFrameStyle() : QProxyStyle(QApplication::style()->name())
{
}

void EditFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_FrameLineEdit || !frame || frame->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    // Everything the frame's look depends on.
    const qreal ratio = painter->device()->devicePixelRatio();
    const QSize size = frame->rect.size();
    const QString key = QStringLiteral("orvane-edit-frame:%1x%2:%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(uint(frame->state))
                            .arg(frame->lineWidth)
                            .arg(frame->palette.cacheKey())
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin(*frame);
        atOrigin.rect = QRect(QPoint(0, 0), size);
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

}  // namespace orvane
