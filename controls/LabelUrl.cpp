#include "controls/LabelUrl.h"

#include "platform/Platform.h"

#include <QMouseEvent>

namespace orvane {

namespace {
// What a fresh link label shows until it is given an address.
const QString kInitialCaption = QStringLiteral("Http://");
}  // namespace

TLabelUrl::TLabelUrl(Platform& platform, QWidget* parent)
    : QLabel(parent), platform_(platform)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);

    // Underline alone: the link look replaces whatever style the font had.
    QFont underlined = font();
    underlined.setBold(false);
    underlined.setItalic(false);
    underlined.setStrikeOut(false);
    underlined.setUnderline(true);
    setFont(underlined);

    setCursor(Qt::PointingHandCursor);
    setUrl(QString());
    setText(kInitialCaption);
}

void TLabelUrl::setUrl(const QString& url)
{
    url_ = url;
    setText(url);
}

void TLabelUrl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabelUrl::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release of the left button on the label.
    const bool wasPressed = pressed_;
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void TLabelUrl::click()
{
    emit clicked(this);
    // An address that cannot be opened shows nothing: the answer is not examined.
    platform_.openDocument(url_);
}

}  // namespace orvane
