#pragma once
// A label that opens a web address when clicked. Its caption is the address.

#include <QLabel>
#include <QString>

namespace orvane {

class Platform;

class TLabelUrl : public QLabel {
    Q_OBJECT
public:
    // The label opens its address through the platform's shell.
    explicit TLabelUrl(Platform& platform, QWidget* parent = nullptr);

    // The address opened on a click; setting it also sets the caption.
    const QString& Url() const { return url_; }
    void setUrl(const QString& url);

signals:
    // Emitted on a click before the address is opened, so that a listener
    // still runs first when the shell takes long to answer.
    void clicked(orvane::TLabelUrl* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void click();

    Platform& platform_;
    QString url_;
    bool pressed_ = false;
};

}  // namespace orvane
