#pragma once
// What an edit in the local station window changed of the local position:
// only the parts that are set changed, the others stay as they are.

#include <QString>
#include <optional>

namespace orvane {

struct LocalStationEdit {
    std::optional<QString> locator{};         // empty while no position is known
    std::optional<long double> latitude{};    // decimal degrees
    std::optional<long double> longitude{};   // decimal degrees
    std::optional<bool> north{};
    std::optional<bool> east{};

    void applyTo(QString& toLocator, long double& toLatitude, long double& toLongitude, bool& toNorth,
                 bool& toEast) const
    {
        if (locator)
            toLocator = *locator;
        if (latitude)
            toLatitude = *latitude;
        if (longitude)
            toLongitude = *longitude;
        if (north)
            toNorth = *north;
        if (east)
            toEast = *east;
    }
};

}  // namespace orvane
