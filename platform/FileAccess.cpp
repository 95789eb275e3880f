#include "platform/FileAccess.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::fileaccess {

int testOpenForWriting(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return ENOENT;
    int descriptor = -1;
    do {
        // No O_CREAT, no O_TRUNC: the file must come out as it went in.
        // O_NONBLOCK keeps a pipe or a device from holding the open.
        descriptor = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return errno;
    struct stat info {};
    const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    ::close(descriptor);
    return regular ? 0 : EINVAL;
}

}  // namespace orvane::fileaccess
