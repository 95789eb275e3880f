#pragma once
// The pictures of the main window, drawn once at start.

#include <QImage>

namespace orvane::pictures {

// Side of the compass dial picture in pixels; the needle is drawn in these
// fixed pixels whatever size the dial is shown at.
inline constexpr int kDialSize = 68;

// White dial with a black rim on a purple square, N E S W and a dot every
// 30 degrees.
QImage CompassDial();

// The program's logo (also its window icon): a globe with a beam.
QImage Logo(int side);

// The glyph of the pointing program's button: a lit lamp.
QImage LampGlyph(int side);

}  // namespace orvane::pictures
