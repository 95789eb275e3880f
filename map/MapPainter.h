#pragma once
// Draws the map on any paint device: the window, an image, an SVG or a PDF
// page. The world is projected once per centre; each picture then only
// scales it.

#include "geo/AzimuthalProjection.h"
#include "map/MapScene.h"
#include "map/WorldData.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace orvane::map {

class MapPainter {
public:
    explicit MapPainter(const WorldData& world);

    // Projects the world around a new centre.
    void setCentre(geo::GeoPoint centre);
    const geo::AzimuthalProjection& projection() const { return projection_; }

    // The largest zoom: a disc of kNearestViewKm around the view's middle.
    static double mostZoom();
    static MapView clamped(MapView view);

    // From the map plane (km, x east, y south) to the picture in `area`.
    static QTransform planeToPicture(const QRectF& area, const MapView& view);

    // The slow-changing part: sea, land, borders, night, rings, azimuth scale.
    void paintBase(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const;
    // What moves with the beam: paths, antenna, markers.
    void paintBeam(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const;
    void paint(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const;

    // The distance between two rings, km, and its label ("1000 km", "500 mi").
    static double ringStepKm(bool miles);
    static QString ringStepText(bool miles);

    // The colours an exported picture shows land and sea in.
    static QColor seaColour();
    static QColor landColour();

private:
    const WorldData& world_;
    geo::AzimuthalProjection projection_{geo::GeoPoint{}};
    QPainterPath land_;
    QPainterPath borders_;
};

}  // namespace orvane::map
