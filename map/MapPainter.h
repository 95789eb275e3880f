#pragma once
// Draws the map on any paint device: the window, an image, an SVG or a PDF
// page. The world is projected once per centre and level of detail; each
// picture then only scales it. Everything is drawn in the picture's own
// units (pixels, or points on a PDF page), so that line widths and type
// sizes mean the same in every format.

#include "geo/AzimuthalProjection.h"
#include "map/MapScene.h"
#include "map/WorldData.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <optional>
#include <vector>

class QFontMetricsF;
class QImage;
class QPainter;

namespace orvane::map {

class MapPainter {
public:
    explicit MapPainter(const WorldData& world);

    // Projects the world around a new centre (the finer levels when first
    // drawn).
    void setCentre(geo::GeoPoint centre);
    const geo::AzimuthalProjection& projection() const { return projection_; }

    // The largest zoom: a disc of kNearestViewKm around the view's middle.
    static double mostZoom();
    static MapView clamped(MapView view);

    // From the map plane (km, x east, y south) to the picture in `area`.
    static QTransform planeToPicture(const QRectF& area, const MapView& view);

    // The level of detail of the world drawn at a scale: the coarsest whose
    // corners stay below a pixel or so, the finest when none does.
    std::size_t levelFor(double kmPerUnit) const;

    // The slow-changing part: sea, land, borders, night, rings, azimuth scale.
    void paintBase(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const;
    // What moves with the beam: antenna sector, paths, antenna, markers and
    // the azimuth labels, which stay readable over the lines.
    void paintBeam(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const;
    void paint(QPainter& painter, const QRectF& area, const MapView& view, const MapScene& scene) const;
    // A base drawn for `drawnFor` shown for `view`, shifted and scaled, the
    // rest of the area blank: a pan or zoom step until the view rests.
    static void paintMovedBase(QPainter& painter, const QImage& base, const QRectF& area, const MapView& drawnFor,
                               const MapView& view);

    // Where the rings and the scale stand in a picture, in its units.
    struct ScaleTick {
        int azimuth = 0;
        QPointF outer;                 // on the rim, or on the view's edge
        QPointF inner;
        std::optional<QRectF> label;   // the azimuth's text, where written
    };
    struct RingLabel {
        QString text;
        QRectF box;
    };
    struct ScaleLayout {
        QPointF middle;                // the station
        double rim = 0;                // the rim's radius
        std::vector<double> rings;     // the rings' radii
        std::vector<ScaleTick> ticks;
        std::vector<RingLabel> ringLabels;
    };
    // The rings stop short of the rim; azimuth ticks stand on the rim or,
    // zoomed, on the view's edge; ring labels lie inside the view and the
    // disc, clear of the azimuth scale.
    static ScaleLayout layoutScale(const QRectF& area, const MapView& view, bool miles,
                                   const QFontMetricsF& metrics);
    // The type of the scale in a picture.
    static QFont scaleFont(const QRectF& area);

    // The distance between two rings, km, and its label ("1000 km", "500 mi").
    static double ringStepKm(bool miles);
    static QString ringStepText(bool miles);

    // The colours an exported picture shows land and sea in.
    static QColor seaColour();
    static QColor landColour();
    // The antenna's colour, as the compass shows it.
    static QColor antennaColour();

private:
    // A level around the centre: the whole paths, and each ring and line
    // alone with its bounds, so that a zoomed view fills only what it shows.
    struct Projected {
        QPainterPath land;
        QPainterPath borders;
        bool landHoldsAntipode = false;
        std::vector<QPainterPath> rings;
        std::vector<QRectF> ringBounds;
        std::vector<QPainterPath> lines;
        std::vector<QRectF> lineBounds;
    };
    // Land and borders of a level within `plane` (km), as paths there.
    static std::pair<QPainterPath, QPainterPath> Visible(const Projected& world, const QRectF& plane);
    const Projected& projected(std::size_t level) const;
    void paintGraticule(QPainter& painter, const QTransform& toPicture) const;
    void paintFieldGrid(QPainter& painter, const QTransform& toPicture, const QRectF& area) const;

    const WorldData& world_;
    geo::AzimuthalProjection projection_{geo::GeoPoint{}};
    // Levels are projected when first drawn around a centre: a re-centring
    // costs only what the view shows. Filled from const drawing calls.
    mutable std::vector<std::optional<Projected>> projected_;
};

}  // namespace orvane::map
