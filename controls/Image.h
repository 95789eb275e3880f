#pragma once
// A picture with a canvas that the program draws on, shown stretched to the
// control's size so that the drawing keeps its fixed pixel coordinates.

#include <QImage>
#include <QWidget>

namespace orvane {

class TImage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Draw on it, then call update() to show the change.
    QImage& Canvas() { return picture_; }
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace orvane
