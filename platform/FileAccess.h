#pragma once
// Whether a file could be written, asked of the system without writing, and
// reading a small file whole without ever waiting on a pipe or a device.

#include <QByteArray>
#include <QString>

#include <limits>

namespace orvane::fileaccess {

// Opens the file for reading and writing and closes it again. The file is
// neither created, truncated nor changed. 0 when the open worked, otherwise
// the system's error number (ENOENT, 2, for a missing file). Anything but a
// regular file (a pipe, a device) is refused with EINVAL: reading it whole
// might never end.
int testOpenForWriting(const QString& path);

// The outcome of reading a file whole: its bytes when `error` is 0.
struct ReadResult {
    QByteArray bytes;
    int error = 0;
};

// Reads the regular file at `path` whole. What the opened handle is, not
// what the name was a moment before, decides: anything but a regular file (a
// pipe, a device, a link to one) is refused with EINVAL without being read,
// and a file of more than `maxBytes` (also one that grows past it while it is
// read) with EFBIG. Otherwise the system's error number of the failed step.
ReadResult readRegularFile(const QString& path,
                           qsizetype maxBytes = std::numeric_limits<qsizetype>::max());

}  // namespace orvane::fileaccess
