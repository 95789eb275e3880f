#pragma once
// The pointing program as the main window knows it: the full path it is
// started from, and whether a launch waits for the operator to give that path
// in the path panel.

#include <QObject>
#include <QString>

namespace orvane {

class PointingProgram : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Empty while none is known; a path that did not start is forgotten.
    const QString& RotaviewPath() const { return path_; }
    void setRotaviewPath(const QString& path);

    bool LaunchPending() const { return launchPending_; }
    void setLaunchPending(bool pending);

signals:
    void pathChanged(const QString& path);
    void launchPendingChanged(bool pending);

private:
    QString path_;
    bool launchPending_ = false;
};

}  // namespace orvane
