#pragma once
// Whether a file could be written, asked of the system without writing.

#include <QString>

namespace orvane::fileaccess {

// Opens the file for reading and writing and closes it again. The file is
// neither created, truncated nor changed. 0 when the open worked, otherwise
// the system's error number (ENOENT, 2, for a missing file).
int testOpenForWriting(const QString& path);

}  // namespace orvane::fileaccess
