#pragma once
// How long the program's tool-tip hints stay visible.

namespace orvane {

// From now on every hint of the application stays visible for `ms`
// milliseconds, unless a control was given a duration of its own.
void setApplicationHintHidePause(int ms);

}  // namespace orvane
