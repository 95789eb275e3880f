#include "map/MapCanvas.h"

#include "map/MapGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace orvane::map {

namespace {

// One wheel notch, or one + or - key, zooms by this factor.
constexpr double kZoomStep = 1.25;
constexpr double kDegreesPerWheelNotch = 15.0;
constexpr double kEighthsPerDegree = 8.0;
// A press that moves less than this (px) before its release is a click.
constexpr double kClickSlopPx = 4.0;
// The base is drawn anew once the view has not moved for this long.
constexpr int kSettleMs = 150;

}  // namespace

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapCanvas"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &MapCanvas::invalidateBase);
}

void MapCanvas::setPainter(const MapPainter* painter)
{
    painter_ = painter;
    invalidateBase();
}

void MapCanvas::setScene(const MapScene& scene)
{
    scene_ = scene;
    invalidateBase();
}

void MapCanvas::updateBeam(const MapScene& scene)
{
    scene_ = scene;
    update();
}

void MapCanvas::invalidateBase()
{
    settle_->stop();
    baseView_.reset();
    update();
}

void MapCanvas::setView(const MapView& view)
{
    view_ = MapPainter::clamped(view);
    // While the view moves, the last base is shifted and scaled to it.
    if (baseView_)
        settle_->start();
    update();
    emit viewChanged();
}

QRectF MapCanvas::area() const
{
    return QRectF(rect());
}

std::optional<geo::GeoPoint> MapCanvas::pointAt(QPointF position) const
{
    if (!painter_)
        return std::nullopt;
    bool invertible = false;
    const QPointF plane = MapPainter::planeToPicture(area(), view_).inverted(&invertible).map(position);
    if (!invertible)
        return std::nullopt;
    return painter_->projection().inverse(geo::MapPoint{plane.x(), -plane.y()});
}

QPointF MapCanvas::positionOf(geo::GeoPoint point) const
{
    if (!painter_)
        return {};
    return MapPainter::planeToPicture(area(), view_).map(PlanePoint(painter_->projection().forward(point)));
}

void MapCanvas::zoomBy(double factor, QPointF anchor)
{
    const QTransform before = MapPainter::planeToPicture(area(), view_);
    const QPointF plane = before.inverted().map(anchor);
    MapView next = view_;
    next.zoom = std::clamp(view_.zoom * factor, 1.0, MapPainter::mostZoom());
    // The plane point under the anchor stays under it.
    const double scale = before.m11() / view_.zoom * next.zoom;
    next.panEastKm = plane.x() - (anchor.x() - area().center().x()) / scale;
    next.panSouthKm = plane.y() - (anchor.y() - area().center().y()) / scale;
    setView(next);
}

void MapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!painter_) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (!baseView_ || base_.size() != size() * ratio) {
        base_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        base_.setDevicePixelRatio(ratio);
        QPainter basePainter(&base_);
        painter_->paintBase(basePainter, area(), view_, scene_);
        baseView_ = view_;
        ++baseDraws_;
    }
    if (baseView_->zoom == view_.zoom && baseView_->panEastKm == view_.panEastKm &&
        baseView_->panSouthKm == view_.panSouthKm) {
        painter.drawImage(0, 0, base_);
    } else {
        MapPainter::paintMovedBase(painter, base_, area(), *baseView_, view_);
    }
    painter_->paintBeam(painter, area(), view_, scene_);
}

void MapCanvas::resizeEvent(QResizeEvent*)
{
    invalidateBase();
}

void MapCanvas::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / kEighthsPerDegree / kDegreesPerWheelNotch;
    if (notches != 0)
        zoomBy(std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle = area().center();
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        zoomBy(kZoomStep, middle);
    else if (event->key() == Qt::Key_Minus)
        zoomBy(1 / kZoomStep, middle);
    else
        QWidget::keyPressEvent(event);
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = event->position();
    viewAtPress_ = view_;
    dragging_ = false;
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(pointAt(event->position()));
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF moved = event->position() - *pressedAt_;
    if (!dragging_ && std::hypot(moved.x(), moved.y()) < kClickSlopPx)
        return;
    dragging_ = true;
    const double scale = MapPainter::planeToPicture(area(), viewAtPress_).m11();
    MapView next = viewAtPress_;
    next.panEastKm -= moved.x() / scale;
    next.panSouthKm -= moved.y() / scale;
    setView(next);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    const bool click = !dragging_;
    pressedAt_.reset();
    dragging_ = false;
    if (!click)
        return;
    if (const auto point = pointAt(event->position()))
        emit picked(*point);
}

void MapCanvas::leaveEvent(QEvent*)
{
    emit hovered(std::nullopt);
}

}  // namespace orvane::map
