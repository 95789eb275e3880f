#pragma once
// A second needle over the compass dial: where the antenna points now. It
// lies over the dial picture as a transparent layer of its own, so that the
// beam needle's drawing stays as it is, and it shows only while a heading is
// known. Its hint (toolTip) says where the rotator stands in its own range.

#include <QWidget>
#include <optional>

namespace orvane {

class TAntennaNeedle : public QWidget {
    Q_OBJECT
public:
    // Covers `dial`, whose picture is drawn in the dial's fixed pixels.
    explicit TAntennaNeedle(QWidget& dial);

    inline static const QColor kColour{0, 0, 255};

    void setHeading(std::optional<double> heading);
    std::optional<double> heading() const { return heading_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<double> heading_;
};

}  // namespace orvane
