#pragma once
// The screen's text-size scale as the main window measured it at its
// creation: its dial's rendered size over the designed one. The windows lay
// themselves out with it.

namespace orvane {

struct ScreenScale {
    long double ScaleFactorX = 1.0L;
    long double ScaleFactorY = 1.0L;
};

}  // namespace orvane
