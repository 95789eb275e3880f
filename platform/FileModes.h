#pragma once
// POSIX permission bits of files: the read-only flag of the program's files.

#include <QString>
#include <optional>

namespace orvane::filemodes {

using FileMode = unsigned int;

std::optional<FileMode> get(const QString& path);
bool set(const QString& path, FileMode mode);
// Read-only: no write permission bit for anyone.
bool isReadOnly(const QString& path);
bool makeWritable(const QString& path);   // gives the owner write permission
bool makeReadOnly(const QString& path);   // clears every write permission bit

// Whether this process may create files in `folder`.
bool isWritableFolder(const QString& folder);

}  // namespace orvane::filemodes
