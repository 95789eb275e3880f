#pragma once
// The pictures of the main window, drawn once at start.

#include <QIcon>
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

// Sides in pixels at which the program's icon is drawn: the sizes desktops
// ask for in their menus, panels and window lists.
inline constexpr int kIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, the logo drawn at each of kIconSides, so that no size
// is a blurred scaling of another. The window shows it, and the desktop
// entry's icon files are written from it.
QIcon ProgramIcon();

// The glyph of the pointing program's button: a lit lamp.
QImage LampGlyph(int side);

}  // namespace orvane::pictures
