#pragma once
// The style of the program's edits and list boxes: the application's own,
// with three changes.
//
// An edit's frame, once drawn for a size, state and palette, is kept as a
// picture and copied from then on. The usual styles draw that frame rounded
// and antialiased, which costs more than all the rest of an edit's repaint,
// and an edit is repainted at every keystroke, often twice.
//
// A closed list box shows a row too long for one line on two
// (ClosedBoxText), where the usual styles cut it at the box's end.
//
// A list box drops its list down below itself, a screenful of rows at most,
// instead of opening it over the box as wide as its widest row. Opening that
// way measures every row first: more than a second for a personal list of a
// hundred thousand stations.

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

namespace orvane {

class ControlStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The one instance; it belongs to the application, so it outlives every
    // edit.
    static ControlStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr, QStyleHintReturn* returnData = nullptr) const override;

    // Everything a frame's look depends on.
    struct FrameKey {
        QSize size;
        uint state = 0;
        int lineWidth = 0;
        qint64 palette = 0;   // the palette's cache key
        qreal ratio = 1.0;    // device pixels per pixel

        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };

private:
    ControlStyle();

    // A palette changed in place (a font colour) has a new cache key, so old
    // pictures are dropped all at once beyond this many.
    static constexpr qsizetype kMaxFrames = 64;
    mutable QHash<FrameKey, QPixmap> frames_;
};

size_t qHash(const ControlStyle::FrameKey& key, size_t seed = 0);

}  // namespace orvane
