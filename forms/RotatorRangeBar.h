#pragma once
// Where the rotator stands in its own range: a bar from its lower to its
// upper end stop, the overlap (where a range wider than a turn reaches a
// heading twice) shaded, and a mark at the rotator's own azimuth. The
// compass shows 393° on a 0..450 rotator as 33°; the bar shows which of the
// two it is, and how far the rotator may still turn either way.

#include <QWidget>
#include <optional>

namespace orvane {

class RotatorRangeBar : public QWidget {
    Q_OBJECT
public:
    explicit RotatorRangeBar(QWidget* parent = nullptr);

    inline static const QColor kOverlapColour{255, 200, 120};
    inline static const QColor kPositionColour{0, 0, 255};

    // The rotator's range in its own count; nothing while unknown.
    void setRange(std::optional<std::pair<double, double>> range);
    // The rotator's own azimuth; nothing while unknown.
    void setPosition(std::optional<double> ownAzimuth);
    std::optional<std::pair<double, double>> range() const { return range_; }
    std::optional<double> position() const { return position_; }

    // The bar's x of an azimuth in the rotator's count.
    double xOf(double azimuth) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::pair<double, double>> range_;
    std::optional<double> position_;
};

}  // namespace orvane
