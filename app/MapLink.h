#pragma once
// The way between the main window and the map window: the map hears the
// local station, the DX position, the beam, the unit and the language, and
// writes back nothing but a DX position through the normal DX entry. The
// window and its world data are made when the map is first shown, so that
// the program starts as fast without it.

#include "map/MapScene.h"
#include "map/MapWindow.h"

#include <QObject>
#include <QPointer>
#include <optional>

namespace orvane {

class Platform;
class TForm1;

class MapLink : public QObject {
    Q_OBJECT
public:
    MapLink(TForm1& form, Platform& platform);

    // Shows the map window, or brings it to the front.
    void showMap();
    // The window, or null before it was first shown.
    map::MapWindow* window() const { return window_; }

    // What the main window shows, as the map draws it.
    map::MapScene scene() const;
    // The antenna's beam width in degrees, as the settings give it.
    double beamWidth() const;

public slots:
    // The antenna's heading from the rotator, nothing while none is linked.
    void setAntennaHeading(std::optional<double> degrees);
    // The DX cluster's spots to mark, none to mark none.
    void setSpotMarks(const std::vector<map::SpotMark>& marks);

private:
    void refresh();
    void restorePlace();
    // A stored place larger than the screen, or reaching beyond it, would
    // make a huge window, or one out of reach: it is brought within.
    void keepOnScreen();

    TForm1& form_;
    Platform& platform_;
    QPointer<map::MapWindow> window_;
    std::optional<double> antenna_;
    std::vector<map::SpotMark> spotMarks_;
};

// "x,y,w,h" of a window's place and size, and back.
QString PlaceText(const QRect& geometry);
std::optional<QRect> PlaceFromText(const QString& text);

}  // namespace orvane
