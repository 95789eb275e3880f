// The antenna's beam width on the compass: a faint sector of the needle's
// colour round the needle, as wide as the setting says, nothing beyond it.

#include "controls/AntennaNeedle.h"
#include "geo/BeamNeedle.h"

#include <QImage>
#include <QtTest>
#include <cmath>

using namespace orvane;

class AntennaSector : public QObject {
    Q_OBJECT

    // The needle drawn alone over nothing, at the dial picture's own size.
    static QImage Drawn(double heading, double beamWidth)
    {
        QWidget dial;
        dial.resize(68, 68);
        TAntennaNeedle needle(dial);
        needle.setBeamWidth(beamWidth);
        needle.setHeading(heading);
        QImage image(68, 68, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        needle.render(&image);
        return image;
    }

    // A point of the dial at `azimuth`, 20 pixels from its centre.
    static QPoint At(double azimuth)
    {
        const double radians = azimuth * M_PI / 180.0;
        return QPointF(geo::kDialCentreX + 20 * std::sin(radians), geo::kDialCentreY - 20 * std::cos(radians))
            .toPoint();
    }

private slots:
    void theSectorSpansTheBeamWidth_data()
    {
        QTest::addColumn<double>("beamWidth");
        QTest::addColumn<double>("inside");
        QTest::addColumn<double>("outside");
        QTest::newRow("60 degrees") << 60.0 << 115.0 << 130.0;
        QTest::newRow("20 degrees") << 20.0 << 97.0 << 110.0;
    }

    void theSectorSpansTheBeamWidth()
    {
        QFETCH(double, beamWidth);
        QFETCH(double, inside);
        QFETCH(double, outside);
        const QImage image = Drawn(90.0, beamWidth);
        const QColor in = image.pixelColor(At(inside));
        QVERIFY(in.alpha() > 0);
        QVERIFY(in.blue() > in.red() && in.blue() > in.green());
        QCOMPARE(image.pixelColor(At(outside)).alpha(), 0);
        QCOMPARE(image.pixelColor(At(180.0 + 90.0)).alpha(), 0);
    }
};

QTEST_MAIN(AntennaSector)
#include "test_antenna_sector.moc"
