#pragma once
// Whether a file could be written, asked of the system without writing.

#include <QString>

namespace orvane::fileaccess {

// Opens the file for reading and writing and closes it again. The file is
// neither created, truncated nor changed. 0 when the open worked, otherwise
// the system's error number (ENOENT, 2, for a missing file). Anything but a
// regular file (a pipe, a device) is refused with EINVAL: reading it whole
// might never end.
int testOpenForWriting(const QString& path);

}  // namespace orvane::fileaccess
