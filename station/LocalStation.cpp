/*
 * Applies a partial edit to the own station and emits changed once, only if some part ends up
 * different.
 */
#include "station/LocalStation.h"

namespace orvane {

void LocalStation::apply(const LocalStationEdit& edit)
{
    // Snapshot first, since the edit writes straight into the members; an edit that only repeats
    // current values emits nothing.
    const QString locator = locator_;
    const long double latitude = latitude_;
    const long double longitude = longitude_;
    const bool north = north_;
    const bool east = east_;
    edit.applyTo(locator_, latitude_, longitude_, north_, east_);
    if (locator_ != locator || latitude_ != latitude || longitude_ != longitude || north_ != north
        || east_ != east)
        emit changed();
}

}  // namespace orvane
