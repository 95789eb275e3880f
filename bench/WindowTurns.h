#pragma once
// The window's turns while a link is busy: a zero timer stands for the
// window, and the longest time between two of its turns is how long the
// window would have waited to paint or take a key.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace orvane::bench {

class WindowTurns {
public:
    WindowTurns()
    {
        clock_.start();
        turn_.setInterval(0);
        QObject::connect(&turn_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longestNs_ = std::max(longestNs_, now - lastTurnNs_);
            lastTurnNs_ = now;
        });
        turn_.start();
    }

    // Since the measurement began.
    qint64 elapsedMs() const { return clock_.elapsed(); }
    double elapsedSeconds() const { return double(clock_.nsecsElapsed()) / 1e9; }
    // The longest wait between two turns, in milliseconds.
    double longestFrameMs() const { return double(longestNs_) / 1e6; }

private:
    QElapsedTimer clock_;
    QTimer turn_;
    qint64 lastTurnNs_ = 0;
    qint64 longestNs_ = 0;
};

}  // namespace orvane::bench
