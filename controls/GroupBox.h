#pragma once
// A group box whose caption sits in its top frame line, so that the whole
// box below the line is free for controls placed by design coordinates.

#include <QGroupBox>

namespace orvane {

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane
