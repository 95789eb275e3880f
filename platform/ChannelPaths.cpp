#include "platform/ChannelPaths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvane::channel {
namespace {

constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString octal(mode_t mode)
{
    return QString::number(mode & 07777, 8).rightJustified(4, u'0');
}

}  // namespace

QString socketDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime + u"/dde"_s);
    return QStringLiteral("/tmp/dde-") + QString::number(::getuid());
}

QString socketPath(const QString& service)
{
    return socketDirectory() + u'/' + service;
}

QString checkSocketDirectory(const QString& directory)
{
    struct stat info {};
    // lstat: a link planted in a shared folder must not lead the socket elsewhere.
    if (::lstat(QFile::encodeName(directory).constData(), &info) != 0)
        return directory + u": "_s + systemError(errno);
    if (!S_ISDIR(info.st_mode))
        return directory + u" is not a folder"_s;
    if (info.st_uid != ::geteuid())
        return directory + u" belongs to another user"_s;
    if ((info.st_mode & kOthersAccess) != 0)
        return directory + u" is open to other users (mode "_s + octal(info.st_mode) + u')';
    return {};
}

QString prepareSocketDirectory(const QString& directory)
{
    if (::mkdir(QFile::encodeName(directory).constData(), kPrivateFolder) != 0 && errno != EEXIST)
        return directory + u": "_s + systemError(errno);
    return checkSocketDirectory(directory);
}

}  // namespace orvane::channel
