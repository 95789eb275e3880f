// The map's distance rings and azimuth scale, laid out in a picture: the
// rings stop short of the rim, every label lies inside the picture and the
// disc and clear of the others, a zoomed view keeps its bearings along its
// edge, and no line is drawn over an azimuth label.

#include "map/MapPainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

using namespace orvane;
using Layout = map::MapPainter::ScaleLayout;

namespace {

// Earth's rim on the map: half the program's great circle of 40003.2 km.
constexpr double kRimKm = 40003.2 / 2;

Layout LayOut(const QRectF& area, const map::MapView& view, bool miles)
{
    return map::MapPainter::layoutScale(area, view, miles, QFontMetricsF(map::MapPainter::scaleFont(area)));
}

double DistanceFrom(QPointF middle, QPointF point)
{
    return std::hypot(point.x() - middle.x(), point.y() - middle.y());
}

}  // namespace

class MapScale : public QObject {
    Q_OBJECT

private slots:
    // 1000 km rings up to 19000 km (the 20000 km one would lie 1.6 km inside
    // the rim); 500 mi rings up to 12000 mi (19308 km, far enough inside).
    void ringsStopShortOfTheRim_data()
    {
        QTest::addColumn<bool>("miles");
        QTest::addColumn<int>("rings");
        QTest::addColumn<double>("lastKm");
        QTest::newRow("km") << false << 19 << 19000.0;
        QTest::newRow("miles") << true << 24 << 12000 * 1.609;
    }

    void ringsStopShortOfTheRim()
    {
        QFETCH(bool, miles);
        QFETCH(int, rings);
        QFETCH(double, lastKm);
        const QRectF area(0, 0, 1000, 1000);
        const Layout layout = LayOut(area, {}, miles);
        QCOMPARE(int(layout.rings.size()), rings);
        QVERIFY(std::fabs(layout.rim - 500.0) < 1e-6);
        QVERIFY(std::fabs(layout.rings.back() - lastKm / kRimKm * 500.0) < 0.01);
    }

    // Every label inside the picture, the ring labels inside the disc, and
    // no two labels on one another, whatever the window's shape and zoom.
    void labelsStayInsideAndApart_data()
    {
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("panEast");
        QTest::addColumn<double>("panSouth");
        QTest::addColumn<bool>("miles");
        QTest::newRow("square, km") << QRectF(0, 0, 600, 600) << 1.0 << 0.0 << 0.0 << false;
        QTest::newRow("square, miles") << QRectF(0, 0, 600, 600) << 1.0 << 0.0 << 0.0 << true;
        QTest::newRow("large, miles") << QRectF(0, 0, 1000, 1000) << 1.0 << 0.0 << 0.0 << true;
        QTest::newRow("tall window") << QRectF(0, 0, 420, 760) << 1.0 << 0.0 << 0.0 << true;
        QTest::newRow("wide window") << QRectF(0, 0, 900, 480) << 1.0 << 0.0 << 0.0 << false;
        QTest::newRow("zoomed on the station") << QRectF(0, 0, 600, 600) << 6.0 << 0.0 << 0.0 << false;
        QTest::newRow("zoomed away from it") << QRectF(0, 0, 600, 600) << 6.0 << 3000.0 << -2000.0 << true;
        QTest::newRow("zoomed by the rim") << QRectF(0, 0, 600, 600) << 6.0 << 0.0 << 17000.0 << false;
    }

    void labelsStayInsideAndApart()
    {
        QFETCH(QRectF, area);
        QFETCH(double, zoom);
        QFETCH(double, panEast);
        QFETCH(double, panSouth);
        QFETCH(bool, miles);
        const map::MapView view = map::MapPainter::clamped({zoom, panEast, panSouth});
        const Layout layout = LayOut(area, view, miles);
        QList<QRectF> boxes;
        for (const auto& tick : layout.ticks) {
            QVERIFY(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(tick.outer));
            if (tick.label) {
                QVERIFY2(area.contains(*tick.label), qPrintable(QString::number(tick.azimuth)));
                boxes.append(*tick.label);
            }
        }
        for (const auto& label : layout.ringLabels) {
            QVERIFY2(area.contains(label.box), qPrintable(label.text));
            for (const QPointF corner : {label.box.topLeft(), label.box.topRight(), label.box.bottomLeft(),
                                         label.box.bottomRight()})
                QVERIFY2(DistanceFrom(layout.middle, corner) < layout.rim, qPrintable(label.text));
            // Clear of every tick, the north one included.
            for (const auto& tick : layout.ticks)
                QVERIFY2(!label.box.intersects(QRectF(tick.outer, tick.inner).normalized().adjusted(-1, -1, 1, 1)),
                         qPrintable(label.text + QStringLiteral(" on the tick of ") + QString::number(tick.azimuth)));
            boxes.append(label.box);
        }
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                QVERIFY(!boxes[i].intersects(boxes[j]));
    }

    // Zoomed six times, wherever the view is, an azimuth scale stands along
    // its edge and some rings are labelled inside it.
    void aZoomedViewKeepsItsBearings_data()
    {
        QTest::addColumn<double>("panEast");
        QTest::addColumn<double>("panSouth");
        QTest::newRow("on the station") << 0.0 << 0.0;
        QTest::newRow("5000 km east") << 5000.0 << 0.0;
        QTest::newRow("9000 km north-west") << -6000.0 << -6700.0;
    }

    void aZoomedViewKeepsItsBearings()
    {
        QFETCH(double, panEast);
        QFETCH(double, panSouth);
        const QRectF area(0, 0, 600, 600);
        const Layout layout = LayOut(area, map::MapPainter::clamped({6.0, panEast, panSouth}), false);
        int labels = 0;
        for (const auto& tick : layout.ticks) {
            QVERIFY(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(tick.outer));
            labels += tick.label ? 1 : 0;
        }
        QVERIFY2(layout.ticks.size() >= 2, qPrintable(QString::number(layout.ticks.size())));
        QVERIFY2(labels >= 2, qPrintable(QString::number(labels)));
        QVERIFY(!layout.ringLabels.empty());
    }

    // A heading along a labelled azimuth leaves its label readable: no beam
    // red inside the label.
    void aHeadingLeavesItsLabelReadable_data()
    {
        QTest::addColumn<int>("azimuth");
        QTest::newRow("north") << 0;
        QTest::newRow("east") << 90;
        QTest::newRow("south-west") << 210;
    }

    void aHeadingLeavesItsLabelReadable()
    {
        QFETCH(int, azimuth);
        const map::WorldData world;
        map::MapPainter painter(world);
        map::MapScene scene;
        scene.centreLocator = QStringLiteral("JJ00AA");
        scene.heading = azimuth;
        scene.greyLine = false;
        const QRectF area(0, 0, 600, 600);
        QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&image);
            painter.paint(p, area, {}, scene);
        }
        const Layout layout = LayOut(area, {}, false);
        const auto tick = std::find_if(layout.ticks.begin(), layout.ticks.end(),
                                       [&](const auto& t) { return t.azimuth == azimuth; });
        QVERIFY(tick != layout.ticks.end() && tick->label);
        const QRect box = tick->label->toAlignedRect();
        int red = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        QCOMPARE(red, 0);
    }
};

QTEST_MAIN(MapScale)
#include "test_map_scale.moc"
