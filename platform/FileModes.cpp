#include "platform/FileModes.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::filemodes {
namespace {

constexpr FileMode kPermissionBits = 07777;
constexpr FileMode kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

}  // namespace

std::optional<FileMode> get(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<FileMode>(info.st_mode) & kPermissionBits;
}

bool set(const QString& path, FileMode mode)
{
    return ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode & kPermissionBits)) == 0;
}

bool isReadOnly(const QString& path)
{
    const auto mode = get(path);
    return mode && (*mode & kAnyWriteBits) == 0;
}

bool makeWritable(const QString& path)
{
    const auto mode = get(path);
    return mode && set(path, *mode | S_IWUSR);
}

bool makeReadOnly(const QString& path)
{
    const auto mode = get(path);
    return mode && set(path, *mode & ~kAnyWriteBits);
}

bool isWritableFolder(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

}  // namespace orvane::filemodes
