#pragma once
// The moment the drop-down part of a combo box closes, whichever way it
// closes: a pick, Escape, a click elsewhere.

#include <QObject>

#include <functional>

class QComboBox;

namespace orvane {

// Runs `handler` each time the drop-down part of `box` has closed. The
// watch ends with the box.
void onCloseUp(QComboBox& box, std::function<void()> handler);

}  // namespace orvane
