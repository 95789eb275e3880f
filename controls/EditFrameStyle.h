#pragma once
// The style of the program's edits: the application's own, except that an
// edit's frame, once drawn for a size, state and palette, is kept as a
// picture and copied from then on. The usual styles draw that frame rounded
// and antialiased, which costs more than all the rest of an edit's repaint,
// and an edit is repainted at every keystroke, often twice.

#include <QProxyStyle>

namespace orvane {

class EditFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The one instance; it belongs to the application, so it outlives every
    // edit.
    static EditFrameStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    EditFrameStyle();
};

}  // namespace orvane
