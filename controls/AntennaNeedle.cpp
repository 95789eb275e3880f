#include "controls/AntennaNeedle.h"

#include "geo/BeamNeedle.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace orvane {

namespace {

constexpr int kDialPixels = 68;   // the dial picture's side
constexpr int kNeedleWidthPx = 2;

}  // namespace

TAntennaNeedle::TAntennaNeedle(QWidget& dial) : QWidget(&dial)
{
    setObjectName(QStringLiteral("AntennaNeedle"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(dial.rect());
    dial.installEventFilter(this);
    hide();
}

void TAntennaNeedle::setHeading(std::optional<double> heading)
{
    if (heading_ == heading)
        return;
    const bool wasShown = heading_.has_value();
    const std::optional<double> before = heading_;
    heading_ = heading;
    setVisible(heading_.has_value());
    // A turning rotator reports many headings that fall on the same pixels:
    // only a needle that moves on the dial is painted again.
    if (wasShown && heading_) {
        const geo::PixelPoint from = geo::NeedleEnd(*before);
        const geo::PixelPoint to = geo::NeedleEnd(*heading_);
        if (from.x == to.x && from.y == to.y)
            return;
    }
    update();
}

bool TAntennaNeedle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The needle lets the mouse through to the dial, so its hint is shown
    // from there, after the dial's own.
    if (watched == parentWidget() && event->type() == QEvent::ToolTip && isVisible() && !toolTip().isEmpty()) {
        const QString dialHint = parentWidget()->toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           dialHint.isEmpty() ? toolTip() : dialHint + u'\n' + toolTip(), parentWidget());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TAntennaNeedle::paintEvent(QPaintEvent*)
{
    if (!heading_)
        return;
    QPainter painter(this);
    // The dial picture is stretched to the control; so is its needle.
    painter.scale(static_cast<double>(width()) / kDialPixels, static_cast<double>(height()) / kDialPixels);
    painter.setPen(QPen(kColour, kNeedleWidthPx, Qt::SolidLine, Qt::RoundCap));
    const geo::PixelPoint tip = geo::NeedleEnd(*heading_);
    painter.drawLine(QPoint(geo::kDialCentreX, geo::kDialCentreY), QPoint(tip.x, tip.y));
}

}  // namespace orvane
