#pragma once
// The two channel components that the main window owns: the conversation
// topic (`Data`) and the published item (`Azimuth`). The channel server
// (AzimuthChannelServer) serves them to other programs; the window only sets
// the item's text and hears when a client conversation opens or closes.

#include <QObject>
#include <QString>

namespace orvane {

// A server conversation topic. The server emits Open/Close per client
// conversation through notifyOpen()/notifyClose().
class DdeServerConv : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notifyOpen() { emit Open(); }
    void notifyClose() { emit Close(); }
signals:
    void Open();
    void Close();
};

// A published text item. Every setText() is announced, changed or not,
// so that advising clients receive each setting.
class DdeServerItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QString& text() const { return text_; }
    void setText(const QString& text)
    {
        text_ = text;
        emit textSet(text_);
    }
signals:
    void textSet(const QString& text);

private:
    QString text_;
};

}  // namespace orvane
