#pragma once
// The working position behind a set of position fields: the locator as last
// filtered or computed, and the latitude and longitude as last typed or
// converted. The degrees are magnitudes; the hemisphere boxes beside the
// fields give their signs. A position editor writes it as the operator types;
// its window reads it.

#include <QObject>
#include <QString>

namespace orvane {

class EnteredPosition : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& locator() const { return locator_; }
    long double latitude() const { return latitude_; }     // degrees, 0 to 90 when valid
    long double longitude() const { return longitude_; }   // degrees, 0 to 180 when valid

    void setLocator(const QString& locator);
    void setLatitude(long double latitude);
    void setLongitude(long double longitude);
    // Both degrees at once, with one change.
    void setDegrees(long double latitude, long double longitude);

signals:
    // The locator or a degree value changed.
    void changed();

private:
    QString locator_;
    long double latitude_ = 0.0L;
    long double longitude_ = 0.0L;
};

}  // namespace orvane
