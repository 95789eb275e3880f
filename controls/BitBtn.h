#pragma once
// A push button with a glyph whose caption may be longer than the button
// ("LP   Off"): the caption is then laid out from its first character and cut
// at the button's edge instead of being centred or elided.

#include <QPushButton>

namespace orvane {

// A push button with an optional glyph. Glyph and caption are centred while
// they fit; a caption too long for the button starts at its left edge.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane
