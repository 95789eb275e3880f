#pragma once
// A narrow check box that shows only the start of a longer caption
// ("N   north latitude"): the caption is laid out from its first character and
// cut at the control's edge instead of being centred or elided.

#include <QCheckBox>

namespace orvane {

// A check box whose caption may stand on the left of the box.
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    bool captionLeft() const { return captionLeft_; }
    void setCaptionLeft(bool left);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole control answers a click, as the caption is part of it.
    bool hitButton(const QPoint& pos) const override;

private:
    bool captionLeft_ = false;
};

}  // namespace orvane
