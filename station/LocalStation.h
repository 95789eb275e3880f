#pragma once
// The own station: its locator and its position, as the local station window,
// the settings file and the start-up steps set them; the beam, the status
// line, the map and the settings file read it. The main window owns one.
//
// Latitude and longitude are decimal degrees. Set in the local station window
// they are magnitudes under the hemisphere flags; restored from a stored
// locator they are signed values under N and E. Both name the same place
// (geo::PointFromSplit).

#include "station/LocalStationEdit.h"

#include <QObject>
#include <QString>

namespace orvane {

class LocalStation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Empty while no position is known.
    const QString& LocalLocator() const { return locator_; }
    long double LocalLatitude() const { return latitude_; }
    long double LocalLongitude() const { return longitude_; }
    bool LocalNorth() const { return north_; }
    bool LocalEast() const { return east_; }
    // A locator is known: the station can be the start of a beam.
    bool isKnown() const { return !locator_.isEmpty(); }

    // Takes the parts the edit holds; the others stay as they are.
    void apply(const LocalStationEdit& edit);

signals:
    // Some part of the position or its locator changed.
    void changed();

private:
    QString locator_;
    long double latitude_ = 0.0L;
    long double longitude_ = 0.0L;
    bool north_ = true;
    bool east_ = true;
};

}  // namespace orvane
