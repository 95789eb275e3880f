#pragma once
// The design's window sizes are outer sizes: frame and title bar included.

#include <QSize>

class QWidget;

namespace orvane {

// Gives the top-level `window` the outer size `outer`. The frame is known
// only once the window system has framed the window (on X11, after the
// window manager has taken it, some time after showing); until then the
// inside takes the whole size, and when the frame becomes known the inside
// is made smaller by it, unless the window has been resized meanwhile.
void setOuterSize(QWidget& window, const QSize& outer);

}  // namespace orvane
