#pragma once
// Windows are designed in pixels at 96 dots per inch. On a screen set to
// another text size every position, size and font pixel size is scaled by
// the screen's logical dots per inch / 96, rounded to whole pixels.

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace orvane {

inline constexpr int kDesignDpi = 96;
// The face the windows are designed in.
inline const QString kDesignFamily = QStringLiteral("Arial");

class DesignScale {
public:
    explicit DesignScale(int logicalDpi = kDesignDpi) : dpi_(logicalDpi) {}
    // The scale of the screen the widget is on (the primary screen before
    // the widget is shown).
    static DesignScale of(const QWidget& widget);

    int dpi() const { return dpi_; }
    // A design length in pixels on this screen (halves away from zero).
    int operator()(int designPixels) const;
    QRect rect(int x, int y, int width, int height) const;
    // A font of the design's pixel size, scaled. A design face that is not
    // installed is asked for by the name of its installed metric-compatible
    // stand-in (Liberation Sans for Arial).
    QFont font(const QString& family, int designPixelSize, bool bold = false,
               bool italic = false) const;

    // The family to ask for a design face by: its own name where it is
    // installed, else the name of its installed stand-in.
    static QString installedFamily(const QString& family);

private:
    int dpi_;
};

}  // namespace orvane
