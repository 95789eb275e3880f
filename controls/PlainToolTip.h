#pragma once
// A tool tip holding text from outside the program (a list file's row, a
// rotator daemon's reply): Qt shows a tool tip that looks like markup as
// rich text, so that "<font size=7>" in a list file would format the hint.

#include <QString>

namespace orvane {

// A tool tip that shows `text` as the characters it holds, on one line as
// a plain tool tip does.
QString PlainToolTip(const QString& text);

}  // namespace orvane
