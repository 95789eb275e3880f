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

// Makes `folder` and every missing folder above it, each open to its owner
// alone (0700) whatever the umask: the program's own folders hold its
// settings, which no other user may replace. Folders that exist are left as
// they are. False when `folder` is not a folder at the end.
bool makePrivateFolders(const QString& folder);

// Whether this process may create files in `folder`.
bool isWritableFolder(const QString& folder);

}  // namespace orvane::filemodes
