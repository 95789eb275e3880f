#include "platform/FileModes.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::filemodes {
namespace {

constexpr FileMode kPermissionBits = 07777;
constexpr FileMode kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPrivateFolder = S_IRWXU;

bool isFolder(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One missing folder, 0700 exactly: mkdir narrows its mode by the umask,
// which may also take the owner's own bits.
bool makePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), kPrivateFolder) == 0)
        return ::chmod(path.constData(), kPrivateFolder) == 0;
    // Made by someone else in the meantime: theirs, as it is.
    return errno == EEXIST && isFolder(path);
}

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

bool makePrivateFolders(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // From the top down, so that each folder is made inside its parent.
    for (qsizetype end = clean.indexOf(u'/', 1); ; end = clean.indexOf(u'/', end + 1)) {
        const QByteArray path = QFile::encodeName(end < 0 ? clean : clean.left(end));
        if (!isFolder(path) && !makePrivateFolder(path))
            return false;
        if (end < 0)
            return true;
    }
}

bool isWritableFolder(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

}  // namespace orvane::filemodes
