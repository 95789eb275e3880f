#pragma once
// The beam between the local and the DX station as the readout shows it: its
// azimuth, its distance, and the unit the distance is shown in. The window
// computes it (geo::StationBeam), turns it to the long path, or takes an
// azimuth the operator typed; the channel, the map and the rotator read it.

#include <QObject>

namespace orvane {

class Beam : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    long double BeamAzimuth() const { return azimuth_; }     // degrees clockwise from true north
    long double BeamDistance() const { return distance_; }   // kilometres, whatever the unit shown
    long double DistanceFactor() const { return factor_; }   // kilometres to the unit shown

    // A beam computed, or turned to the other path: azimuth and distance.
    void set(long double azimuth, long double distanceKm);
    // An azimuth the operator typed or stepped: the distance stays.
    void setAzimuth(long double azimuth);
    // The distance alone, as the long-path switch turns it after the azimuth.
    void setDistance(long double distanceKm);
    // The unit the distance is shown in, as its factor from kilometres.
    void setDistanceFactor(long double factor);

signals:
    // The azimuth or the distance changed.
    void moved();
    // The distance is shown in another unit.
    void unitChanged();

private:
    long double azimuth_ = 0.0L;
    long double distance_ = 0.0L;
    long double factor_ = 1.0L;
};

}  // namespace orvane
