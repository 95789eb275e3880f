#pragma once
// The drawing area of the map window: it paints the map, zooms with the
// wheel and the + and - keys, pans by dragging while zoomed, tells where the
// mouse points, and reports a click as a picked point.

#include "map/MapPainter.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace orvane::map {

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent = nullptr);

    // The painter is owned by the window; nothing is drawn without one.
    void setPainter(const MapPainter* painter);
    void setScene(const MapScene& scene);
    const MapScene& scene() const { return scene_; }
    // The world or the grey line changed: the base is drawn anew.
    void invalidateBase();
    // Only the beam part changed.
    void updateBeam(const MapScene& scene);

    MapView view() const { return view_; }
    void setView(const MapView& view);
    // Zoom by `factor`, keeping the point under `anchor` (widget pixels) in place.
    void zoomBy(double factor, QPointF anchor);

    // How many times the base was drawn: a pan or zoom step shifts the last
    // picture of it and draws it anew only once the view rests.
    int baseDraws() const { return baseDraws_; }

    // The point of the Earth shown at a widget position, if any.
    std::optional<geo::GeoPoint> pointAt(QPointF position) const;
    // Where a point of the Earth is shown in the widget.
    QPointF positionOf(geo::GeoPoint point) const;

signals:
    void hovered(std::optional<orvane::geo::GeoPoint> point);
    void picked(orvane::geo::GeoPoint point);
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF area() const;

    const MapPainter* painter_ = nullptr;
    MapScene scene_;
    MapView view_;
    QImage base_;
    // The view the base was drawn for; nothing when it must be drawn anew.
    std::optional<MapView> baseView_;
    QTimer* settle_ = nullptr;
    int baseDraws_ = 0;
    std::optional<QPointF> pressedAt_;
    MapView viewAtPress_;
    bool dragging_ = false;
};

}  // namespace orvane::map
