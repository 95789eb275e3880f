/*
 * Two setters that store their value and emit its signal only when the value differs.
 */
#include "station/PointingProgram.h"

namespace orvane {

void PointingProgram::setRotaviewPath(const QString& path)
{
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged(path);
}

void PointingProgram::setLaunchPending(bool pending)
{
    if (pending == launchPending_)
        return;
    launchPending_ = pending;
    emit launchPendingChanged(pending);
}

}  // namespace orvane
