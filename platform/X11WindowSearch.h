#pragma once
// Finding another program's top-level window by its title on the X11 display.

#include <QString>

namespace orvane::x11 {

// Whether a viewable top-level window titled `title` (case ignored) exists
// on the display named by $DISPLAY. False when there is no such display.
bool topLevelWindowExists(const QString& title);

}  // namespace orvane::x11
