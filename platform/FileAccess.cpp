#include "platform/FileAccess.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::fileaccess {

namespace {

// Reads are done in pieces of this size once the file's own size is used up.
constexpr qsizetype kReadChunk = 64 * 1024;

// Opens without blocking: a pipe without a writer or a device would
// otherwise hold the open for good.
int openWithoutBlocking(const QByteArray& name, int access)
{
    int descriptor = -1;
    do {
        descriptor = ::open(name.constData(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool isRegular(int descriptor)
{
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

// The bytes of an opened regular file, at most `maxBytes` of them.
ReadResult readOpened(int descriptor, qsizetype maxBytes)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return {{}, errno};
    if (!S_ISREG(info.st_mode))
        return {{}, EINVAL};
    if (info.st_size > maxBytes)
        return {{}, EFBIG};
    ReadResult result;
    // One byte more than the size, to see the end without a second pass.
    qsizetype capacity = static_cast<qsizetype>(info.st_size) + 1;
    result.bytes.resize(capacity);
    qsizetype filled = 0;
    for (;;) {
        if (filled == capacity) {
            if (capacity > maxBytes) {
                result = {{}, EFBIG};
                return result;
            }
            capacity += kReadChunk;
            result.bytes.resize(capacity);
        }
        const ssize_t got = ::read(descriptor, result.bytes.data() + filled,
                                   static_cast<size_t>(capacity - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {{}, errno};
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        return {{}, EFBIG};
    result.bytes.resize(filled);
    return result;
}

}  // namespace

ReadResult readRegularFile(const QString& path, qsizetype maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return {{}, ENOENT};
    const int descriptor = openWithoutBlocking(name, O_RDONLY);
    if (descriptor < 0)
        return {{}, errno};
    ReadResult result = readOpened(descriptor, maxBytes);
    ::close(descriptor);
    return result;
}

int testOpenForWriting(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return ENOENT;
    // No O_CREAT, no O_TRUNC: the file must come out as it went in.
    const int descriptor = openWithoutBlocking(name, O_RDWR);
    if (descriptor < 0)
        return errno;
    const bool regular = isRegular(descriptor);
    ::close(descriptor);
    return regular ? 0 : EINVAL;
}

}  // namespace orvane::fileaccess
