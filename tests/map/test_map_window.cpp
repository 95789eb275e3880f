// The map window on the real windows: it opens from the main window centred
// on the local station, a click aims the beam there through the DX entry, it
// follows what the main window shows, and it zooms and pans within limits.

#include "app/MapLink.h"
#include "controls/AntennaNeedle.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/UpDown.h"
#include "map/MapCanvas.h"
#include "map/MapWindow.h"
#include "platform/DdeComponents.h"
#include "support/Operator.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

using namespace orvane;
using orvane::test::WindowTestCase;

namespace {

const QByteArray kParisSettings = "[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nUNIT=KM\r\n";
// Centre of JN18DU.
constexpr double kParisLatitude = 48.0 + 20.5 * 2.5 / 60.0;
constexpr double kParisLongitude = 2.0 + 3.5 * 5.0 / 60.0;

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Degrees apart, across the turn.
double AngleGap(double a, double b)
{
    const double gap = std::fmod(std::fabs(a - b), 360.0);
    return std::min(gap, 360.0 - gap);
}

// The largest size a map window was given, as its resize events say.
class LargestMapWindow : public QObject {
public:
    QSize size;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && qobject_cast<map::MapWindow*>(object))
            size = size.expandedTo(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
};

}  // namespace

class MapWindow : public WindowTestCase {
    Q_OBJECT

    map::MapWindow* map = nullptr;

    bool startWith(const QByteArray& settings)
    {
        createWindows([&](test::WindowFixture& fixture) { fixture.writeSettings(settings); });
        if (!f->start())
            return false;
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == w; });
    }

    // Ctrl+M on the main window, as the operator presses it.
    bool openMap()
    {
        test::pressKey(*w, Qt::Key_M, Qt::ControlModifier);
        map = w->map()->window();
        return map && QTest::qWaitForWindowExposed(map);
    }

    double shownAzimuth() const { return w->EditAzimut->text().mid(w->language().AzimuthPrefix().size()).toDouble(); }

private slots:
    void theMenuOpensTheMapOnTheStation_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("English") << QByteArray("ENGLISH") << "Orvane - Map" << "Ma&p";
        QTest::newRow("French") << QByteArray("FRENCH") << "Orvane - Carte" << "&Carte";
    }

    void theMenuOpensTheMapOnTheStation()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, title);
        QFETCH(QString, menuItem);
        QVERIFY(startWith(kParisSettings + "LANGUAGE=" + language + "\r\n"));
        QVERIFY(!w->map()->window());   // nothing read before it is asked for
        QCOMPARE(w->MenuMap->text(), menuItem);
        QVERIFY(openMap());
        QCOMPARE(map->windowTitle(), title);
        const QPointF middle = QRectF(map->Canvas->rect()).center();
        QVERIFY(Distance(map->Canvas->positionOf({kParisLatitude, kParisLongitude}), middle) < 0.5);
        // North is up: the pole straight above the station.
        const QPointF pole = map->Canvas->positionOf({90, 0});
        QVERIFY(std::fabs(pole.x() - middle.x()) < 0.5 && pole.y() < middle.y());

        // The window follows the language switch.
        w->MenuEnglish->trigger();
        QCOMPARE(map->windowTitle(), QStringLiteral("Orvane - Map"));
        w->MenuFrancais->trigger();
        QCOMPARE(map->windowTitle(), QStringLiteral("Orvane - Carte"));
        QCOMPARE(w->MenuMap->text(), QStringLiteral("&Carte"));
    }

    void aClickAimsThere_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("north");
        QTest::addColumn<bool>("east");
        // Short-path azimuth from the centre of JN18DU, worked out apart.
        QTest::addColumn<double>("azimuth");
        QTest::newRow("New York") << 40.71 << -74.01 << true << false << 291.76;
        QTest::newRow("Sydney") << -33.87 << 151.21 << false << true << 68.51;
        QTest::newRow("Reykjavik") << 64.15 << -21.94 << true << false << 328.56;
        QTest::newRow("Nairobi") << -1.29 << 36.82 << false << true << 138.26;
    }

    void aClickAimsThere()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, north);
        QFETCH(bool, east);
        QFETCH(double, azimuth);
        QVERIFY(startWith(kParisSettings));
        QVERIFY(openMap());
        QVERIFY(test::WindowFixture::activate(*map));
        // The window made as large as the screen allows, the map zoomed in
        // on the target, so that one pixel is a small angle.
        map->resize(800, 800);
        const QPoint target = map->Canvas->positionOf({latitude, longitude}).toPoint();
        for (int i = 0; i < 12; ++i) {
            QWheelEvent wheel(target, map->Canvas->mapToGlobal(target), {}, QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(map->Canvas, &wheel);
        }
        const QPoint click = map->Canvas->positionOf({latitude, longitude}).toPoint();
        const QPointF middle = map->Canvas->positionOf({kParisLatitude, kParisLongitude});
        QTest::mouseClick(map->Canvas, Qt::LeftButton, {}, click);

        // The DX fields as if typed, within a pixel of the target.
        QVERIFY2(std::fabs(w->EditDXLattitude->text().toDouble() - std::fabs(latitude)) < 0.1,
                 qPrintable(w->EditDXLattitude->text()));
        QVERIFY2(std::fabs(w->EditDXLongitude->text().toDouble() - std::fabs(longitude)) < 0.1,
                 qPrintable(w->EditDXLongitude->text()));
        QCOMPARE(w->CheckBoxLattitudeNordDX->isChecked(), north);
        QCOMPARE(w->CheckBoxLattitudeSudDX->isChecked(), !north);
        QCOMPARE(w->CheckBoxLongitudeEstDX->isChecked(), east);
        QCOMPARE(w->CheckBoxLongitudeOuestDX->isChecked(), !east);
        QCOMPARE(w->EditDXLocator->text().size(), 6);
        // The beam points where the click lies seen from the station on the
        // screen, and the channel publishes it.
        QVERIFY2(AngleGap(shownAzimuth(), azimuth) < 0.2, qPrintable(w->EditAzimut->text()));
        const double onScreen = std::atan2(click.x() - middle.x(), middle.y() - click.y()) * 180.0 / M_PI;
        QVERIFY(AngleGap(shownAzimuth(), onScreen) < 0.5);
        QCOMPARE(w->Azimuth->text(), QString::number(std::lround(shownAzimuth()) % 360));
        // And the map marks it.
        QVERIFY(map->Canvas->scene().dx);
        QVERIFY(std::fabs(map->Canvas->scene().dx->latitude - latitude) < 0.1);
    }

    void aNewLocalStationRecentres()
    {
        QVERIFY(startWith(kParisSettings));
        QVERIFY(openMap());
        w->MenuInit->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f->formInit.get()));
        TFormInit& station = *f->formInit;
        QTest::mouseClick(station.EditLocalLocator, Qt::LeftButton, {}, QPoint(8, station.EditLocalLocator->height() / 2));
        test::typeKeys(station, QStringLiteral("fn31pr"));
        station.close();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));

        // Centre of FN31PR: 41.729 N, 72.708 W.
        const QPointF middle = QRectF(map->Canvas->rect()).center();
        QVERIFY(Distance(map->Canvas->positionOf({41.0 + 17.5 * 2.5 / 60.0, -(73.0 - 3.5 * 5.0 / 60.0)}), middle) < 0.5);
        QVERIFY(Distance(map->Canvas->positionOf({kParisLatitude, kParisLongitude}), middle) > 10);
    }

    void itFollowsTheMainWindow()
    {
        QVERIFY(startWith(kParisSettings));
        QVERIFY(openMap());
        QVERIFY(test::WindowFixture::activate(*w));

        // A typed DX locator: the marker, white inside, where the map puts it.
        QTest::mouseClick(w->EditDXLocator, Qt::LeftButton, {}, QPoint(8, w->EditDXLocator->height() / 2));
        test::typeKeys(*w, QStringLiteral("fn30ar"));
        const auto dx = map->Canvas->scene().dx;
        QVERIFY2(dx, qPrintable(w->EditDXLocator->text()));
        QVERIFY2(std::fabs(dx->latitude - (40.0 + 17.5 * 2.5 / 60.0)) < 1e-6, qPrintable(QString::number(double(dx->latitude))));
        QVERIFY(!map->Canvas->scene().longPath);
        const QImage picture = map->Canvas->grab().toImage();
        QCOMPARE(picture.pixelColor(map->Canvas->positionOf(*dx).toPoint()), QColor(Qt::white));

        // The long-path switch.
        test::clickOn(*w->BitBtnLP);
        QVERIFY(map->Canvas->scene().longPath);

        // A typed azimuth: the heading alone.
        w->EditAzimut->setFocus();
        w->EditAzimut->selectAll();
        test::typeKeys(*w, QStringLiteral("45"));
        QVERIFY(!map->Canvas->scene().dx);
        QVERIFY(map->Canvas->scene().heading);
        QCOMPARE(double(*map->Canvas->scene().heading), 45.0);

        // The unit.
        w->MenuMile->trigger();
        QVERIFY(map->Canvas->scene().miles);
    }

    // The antenna in the compass's colour over the beam, and its beam width
    // (60 degrees unless the settings say otherwise) as a faint sector.
    void theAntennaHeadingIsDrawn_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<double>("inside");    // an azimuth within the sector
        QTest::addColumn<double>("outside");   // and one beyond it
        QTest::newRow("default beam width") << QByteArray() << 115.0 << 125.0;
        QTest::newRow("20 degrees") << QByteArray("ANTENNA_BEAMWIDTH=20\r\n") << 97.0 << 105.0;
    }

    void theAntennaHeadingIsDrawn()
    {
        QFETCH(QByteArray, setting);
        QFETCH(double, inside);
        QFETCH(double, outside);
        QVERIFY(startWith(kParisSettings + setting));
        // Heard before the window exists, shown once it does.
        w->map()->setAntennaHeading(90.0);
        QVERIFY(openMap());
        QCOMPARE(map->Canvas->scene().antenna, std::optional<double>(90.0));
        // Due east of the centre: a stretch of the line in the antenna's blue,
        // the compass needle's.
        QCOMPARE(TAntennaNeedle::kColour, QColor(0, 0, 255));
        const QPointF middle = QRectF(map->Canvas->rect()).center();
        const double quarter = std::min(map->Canvas->width(), map->Canvas->height()) / 4.0;
        auto blueOnTheWayEast = [&](const QImage& picture) {
            for (int x = 0; x < 24; ++x) {
                const QColor c = picture.pixelColor((middle + QPointF(quarter + x, 0)).toPoint());
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                    return true;
            }
            return false;
        };
        auto at = [&](double azimuth) {
            const double radians = azimuth * M_PI / 180.0;
            return (middle + QPointF(std::sin(radians), -std::cos(radians)) * quarter).toPoint();
        };
        const QImage with = map->Canvas->grab().toImage();
        QVERIFY(blueOnTheWayEast(with));
        w->map()->setAntennaHeading(std::nullopt);
        QVERIFY(!map->Canvas->scene().antenna);
        const QImage without = map->Canvas->grab().toImage();
        QVERIFY(!blueOnTheWayEast(without));
        // The sector tints what lies in it towards blue, nothing beyond.
        QVERIFY(with.pixelColor(at(inside)).red() < without.pixelColor(at(inside)).red() - 20);
        QCOMPARE(with.pixelColor(at(outside)), without.pixelColor(at(outside)));
    }

    void zoomLimits_data()
    {
        QTest::addColumn<bool>("wheel");
        QTest::newRow("keys") << false;
        QTest::newRow("wheel") << true;
    }

    void zoomLimits()
    {
        QFETCH(bool, wheel);
        QVERIFY(startWith(kParisSettings));
        QVERIFY(openMap());
        QVERIFY(test::WindowFixture::activate(*map));
        map::MapCanvas& canvas = *map->Canvas;
        canvas.setFocus();
        const QPoint middle = canvas.rect().center();
        auto step = [&](bool in) {
            if (wheel) {
                QWheelEvent event(middle, canvas.mapToGlobal(middle), {}, QPoint(0, in ? 120 : -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(&canvas, &event);
            } else {
                QTest::keyClick(&canvas, in ? Qt::Key_Plus : Qt::Key_Minus);
            }
        };

        step(false);
        QCOMPARE(canvas.view().zoom, 1.0);   // the whole Earth is the widest
        for (int i = 0; i < 40; ++i)
            step(true);
        // The nearest: 500 km from the view's middle to its nearer edge.
        const double side = std::min(canvas.width(), canvas.height()) / 2.0;
        const auto inMiddle = canvas.pointAt(QPointF(middle));
        const auto atEdge = canvas.pointAt(QPointF(middle) + QPointF(side, 0));
        QVERIFY(inMiddle && atEdge);
        const double km = static_cast<double>(geo::ShortPath(*inMiddle, *atEdge).distanceKm);
        QVERIFY2(std::fabs(km - 500.0) < 2.0, qPrintable(QString::number(km)));

        // Dragging pans while zoomed: the point under the mouse follows it.
        const QPoint from = middle;
        const QPoint to = middle + QPoint(60, 40);
        const auto grabbed = canvas.pointAt(QPointF(from));
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas, middle + QPoint(30, 20));
        QTest::mouseMove(&canvas, to);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
        const auto underMouse = canvas.pointAt(QPointF(to));
        QVERIFY(underMouse && grabbed);
        QVERIFY(geo::ShortPath(*grabbed, *underMouse).distanceKm < 1.0L);
        // A drag sets no DX position.
        QCOMPARE(w->EditDXLocator->text(), QStringLiteral("locator"));
    }

    void theSwitchAndThePlaceAreRemembered()
    {
        QVERIFY(startWith(kParisSettings + "MAP_WINDOW=40,50,420,460\r\nMAP_GREYLINE=N\r\n"));
        QVERIFY(openMap());
        QVERIFY(!map->CheckBoxGreyLine->isChecked());
        QCOMPARE(map->size(), QSize(420, 460));
        QTest::mouseClick(map->CheckBoxGreyLine, Qt::LeftButton, {}, QPoint(8, map->CheckBoxGreyLine->height() / 2));
        QCOMPARE(w->extensions().value(u"MAP_GREYLINE"), QStringLiteral("Y"));
        map->resize(500, 520);
        QCOMPARE(w->extensions().value(u"MAP_WINDOW").value_or(QString()).section(u',', 2),
                 QStringLiteral("500,520"));
    }

    // The graticule and the locator fields: each a box that the settings
    // remember, in both languages, and the graticule's equator drawn only
    // while its box is ticked.
    void theLayersAreSwitchedAndRemembered()
    {
        QVERIFY(startWith(kParisSettings + "MAP_GRATICULE=Y\r\nMAP_GREYLINE=N\r\n"));
        QVERIFY(openMap());
        QCOMPARE(map->CheckBoxGraticule->text(), QStringLiteral("Grid"));
        QCOMPARE(map->CheckBoxFieldGrid->text(), QStringLiteral("Locator fields"));
        QVERIFY(map->CheckBoxGraticule->isChecked() && map->Canvas->scene().graticule);
        QVERIFY(!map->CheckBoxFieldGrid->isChecked() && !map->Canvas->scene().fieldGrid);
        // The equator due south of the station, in the Gulf of Guinea's sea.
        const QPoint equator = map->Canvas->positionOf({0, kParisLongitude}).toPoint();
        auto column = [&] {
            const QImage picture = map->Canvas->grab().toImage();
            QList<QColor> colours;
            for (int dy = -2; dy <= 2; ++dy)
                colours.append(picture.pixelColor(equator + QPoint(0, dy)));
            return colours;
        };
        const QList<QColor> with = column();
        auto click = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); };
        click(map->CheckBoxGraticule);
        QVERIFY(!map->Canvas->scene().graticule);
        QCOMPARE(w->extensions().value(u"MAP_GRATICULE"), QStringLiteral("N"));
        QVERIFY(column() != with);
        click(map->CheckBoxFieldGrid);
        QVERIFY(map->Canvas->scene().fieldGrid);
        QCOMPARE(w->extensions().value(u"MAP_FIELDS"), QStringLiteral("Y"));
        w->MenuFrancais->trigger();
        QCOMPARE(map->CheckBoxGraticule->text(), QStringLiteral("Grille"));
        QCOMPARE(map->CheckBoxFieldGrid->text(), QStringLiteral("Champs locator"));
    }

    // A stored place larger than the screen, or beyond it, is brought within
    // the screen's free area, and so written back.
    void aStoredPlaceIsKeptOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("place");
        QTest::newRow("far too large") << QByteArray("0,0,32000,32000");
        QTest::newRow("reaching beyond the bottom right") << QByteArray("300,200,700,700");
        QTest::newRow("negative and large") << QByteArray("-100,-100,5000,400");
    }

    void aStoredPlaceIsKeptOnTheScreen()
    {
        QFETCH(QByteArray, place);
        QVERIFY(startWith(kParisSettings + "MAP_WINDOW=" + place + "\r\n"));
        // Every size the map window is given on its way to the screen.
        LargestMapWindow largest;
        qApp->installEventFilter(&largest);
        QVERIFY(openMap());
        qApp->removeEventFilter(&largest);
        const QRect free = map->screen()->availableGeometry();
        QVERIFY2(largest.size.width() <= free.width() && largest.size.height() <= free.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(largest.size.width()).arg(largest.size.height())));
        QVERIFY2(free.contains(map->geometry()), qPrintable(PlaceText(map->geometry()) + QStringLiteral(" in ") + PlaceText(free)));
        const auto stored = PlaceFromText(w->extensions().value(u"MAP_WINDOW").value_or(QString()));
        QVERIFY(stored);
        QVERIFY2(free.contains(*stored), qPrintable(PlaceText(*stored)));
    }

    // While the view moves, the last picture of the world is shifted; it is
    // drawn anew once the view rests.
    void aPanStepShiftsTheLastPicture()
    {
        QVERIFY(startWith(kParisSettings));
        QVERIFY(openMap());
        QVERIFY(test::WindowFixture::activate(*map));
        map::MapCanvas& canvas = *map->Canvas;
        canvas.setFocus();
        QTest::keyClick(&canvas, Qt::Key_Plus);
        QTest::keyClick(&canvas, Qt::Key_Plus);
        canvas.repaint();
        const int drawn = canvas.baseDraws();
        QTRY_VERIFY(canvas.baseDraws() > drawn);   // once the zoom rests
        const int rested = canvas.baseDraws();
        const QPoint middle = canvas.rect().center();
        QTest::mousePress(&canvas, Qt::LeftButton, {}, middle);
        QTest::mouseMove(&canvas, middle + QPoint(20, 10));
        QTest::mouseMove(&canvas, middle + QPoint(40, 20));
        canvas.repaint();
        QCOMPARE(canvas.baseDraws(), rested);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, middle + QPoint(40, 20));
        QTRY_VERIFY(canvas.baseDraws() > rested);
    }

    void theStatusLineShowsThePointUnderTheMouse()
    {
        QVERIFY(startWith(kParisSettings));
        QVERIFY(openMap());
        QVERIFY(test::WindowFixture::activate(*map));
        const QPoint over = map->Canvas->positionOf({kParisLatitude, kParisLongitude - 10}).toPoint();
        // A move without a button, as the pointer passes over the map
        // (QTest's own mouseMove sends none such to a widget here).
        QMouseEvent move(QEvent::MouseMove, over, map->Canvas->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(map->Canvas, &move);
        const QString status = map->LabelStatus->text();
        // Ten degrees of longitude west of the station along its parallel:
        // azimuth 273.8, 730.6 km (worked out apart), to within a pixel of a
        // whole-Earth map (some 70 km).
        const QRegularExpression form(QStringLiteral(
            "^N(\\d+\\.\\d{3}) W(\\d+\\.\\d{3})  [A-R]{2}\\d\\d[A-X]{2}  azimuth (\\d+\\.\\d)°  range (\\d+\\.\\d) km$"));
        const QRegularExpressionMatch match = form.match(status);
        QVERIFY2(match.hasMatch(), qPrintable(status));
        QVERIFY(std::fabs(match.captured(1).toDouble() - kParisLatitude) < 0.7);
        QVERIFY(std::fabs(match.captured(2).toDouble() - (10 - kParisLongitude)) < 0.7);
        QVERIFY(std::fabs(match.captured(3).toDouble() - 273.8) < 2.0);
        QVERIFY(std::fabs(match.captured(4).toDouble() - 730.6) < 70.0);
    }
};

QTEST_MAIN(MapWindow)
#include "test_map_window.moc"
