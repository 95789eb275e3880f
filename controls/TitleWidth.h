#pragma once
// A window narrow by design whose title is longer than its width: the
// window manager cuts the title. The window is made as wide as the whole
// title needs beside the title bar's icon and buttons.

class QWidget;

namespace orvane {

// The outer width, in pixels, that the title bar needs to show `window`'s
// whole title: the title in a bold face of the application's font (the
// usual title face), plus room for the icon and three buttons, each as wide
// as the bar is high.
int TitleBarWidth(const QWidget& window);

}  // namespace orvane
