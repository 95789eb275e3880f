#pragma once
// Puts an exported picture at its path whole or not at all: the bytes go to
// a new file beside the target, reach the disk, and are renamed over the
// target in one step. A link at the target is replaced, never written
// through; a pipe or device there is replaced without being opened, so the
// export never waits on a reader.

#include <QByteArray>
#include <QString>

namespace orvane::map {

// Whether the picture is at `path`; otherwise `problem` says why in a few
// words ("No space left on device") and nothing new is left behind.
bool WritePictureFile(const QString& path, const QByteArray& bytes, QString* problem);

// Removes the file being written, if any: safe in a signal handler, so that
// an export ended by a signal leaves nothing behind.
void RemovePictureInProgress();

}  // namespace orvane::map
