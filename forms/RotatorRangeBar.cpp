#include "forms/RotatorRangeBar.h"

#include "geo/Angles.h"

#include <QPainter>
#include <algorithm>

namespace orvane {

namespace {

constexpr int kHeightPx = 18;
constexpr int kWidthPx = 240;
constexpr int kMarginPx = 4;       // keeps the end stops and mark inside the widget
constexpr int kBarThicknessPx = 6;
constexpr int kStopWidthPx = 3;
constexpr int kMarkWidthPx = 3;
const QColor kBarColour{200, 200, 200};
const QColor kStopColour{0, 0, 0};

}  // namespace

RotatorRangeBar::RotatorRangeBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RotatorRangeBar"));
    setMinimumHeight(kHeightPx);
}

QSize RotatorRangeBar::sizeHint() const
{
    return {kWidthPx, kHeightPx};
}

void RotatorRangeBar::setRange(std::optional<std::pair<double, double>> range)
{
    if (range_ == range)
        return;
    range_ = range;
    update();
}

void RotatorRangeBar::setPosition(std::optional<double> ownAzimuth)
{
    if (position_ == ownAzimuth)
        return;
    position_ = ownAzimuth;
    update();
}

double RotatorRangeBar::xOf(double azimuth) const
{
    if (!range_ || range_->second <= range_->first)
        return kMarginPx;
    const double usable = width() - 2.0 * kMarginPx;
    const double share = (azimuth - range_->first) / (range_->second - range_->first);
    return kMarginPx + std::clamp(share, 0.0, 1.0) * usable;
}

void RotatorRangeBar::paintEvent(QPaintEvent*)
{
    if (!range_)
        return;
    QPainter painter(this);
    const auto [low, high] = *range_;
    const int middle = height() / 2;
    const QRectF bar(QPointF(xOf(low), middle - kBarThicknessPx / 2.0), QPointF(xOf(high), middle + kBarThicknessPx / 2.0));
    painter.fillRect(bar, kBarColour);
    const double turn = static_cast<double>(geo::kDegreesPerTurn);
    if (high - low > turn) {
        // Both ends of the overlap: each heading there is reached twice.
        painter.fillRect(QRectF(QPointF(xOf(low), bar.top()), QPointF(xOf(high - turn), bar.bottom())), kOverlapColour);
        painter.fillRect(QRectF(QPointF(xOf(low + turn), bar.top()), QPointF(xOf(high), bar.bottom())), kOverlapColour);
    }
    painter.setPen(QPen(kStopColour, kStopWidthPx));
    painter.drawLine(QPointF(xOf(low), 0), QPointF(xOf(low), height()));
    painter.drawLine(QPointF(xOf(high), 0), QPointF(xOf(high), height()));
    if (position_) {
        painter.setPen(QPen(kPositionColour, kMarkWidthPx));
        painter.drawLine(QPointF(xOf(*position_), 0), QPointF(xOf(*position_), height()));
    }
}

}  // namespace orvane
