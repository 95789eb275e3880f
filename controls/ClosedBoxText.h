#pragma once
// How a closed list box shows its current row: on one line where it fits,
// else on two. A station row (prefix, name, coordinates, time offset) in the
// list box's font is half again as wide as the box, so one line would cut it
// after the name; two lines show nearly every row whole, and the box's
// height is fitted to them.

#include <QFont>
#include <QString>
#include <QStringList>

class QComboBox;
class QStyle;
class QStyleOptionComboBox;
class QWidget;

namespace orvane::closedboxtext {

inline constexpr int kMaxLines = 2;

// How a row is shown: its lines and their font.
struct Arrangement {
    QFont font;
    QStringList lines;
};

// The smallest share of the box's font size a row is shrunk to: a handful
// of rows with long names fill two lines and a few pixels more.
inline constexpr double kSmallestFontShare = 0.8;

// The lines that show `text` in `width` pixels: the text on one line where
// it fits; else two, broken between tab-separated fields where both halves
// fit, at a blank otherwise. Where two lines of `font` cannot hold it, a
// smaller font (down to kSmallestFontShare of its pixel size) does; beyond
// that the second line ends in "…". Tabs are shown as blanks.
Arrangement arrange(const QString& text, const QFont& font, int width);

// The rectangle the closed box's text is drawn in, inside its frame and
// beside its arrow: from the style drawing it, or for the box as it is.
QRect textRect(const QStyle& style, const QStyleOptionComboBox& option, const QWidget* box);
QRect textRect(const QComboBox& box);

// Makes the box tall enough for kMaxLines lines of its font; never lower.
void fitHeightToLines(QComboBox& box);

}  // namespace orvane::closedboxtext
