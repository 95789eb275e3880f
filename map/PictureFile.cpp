#include "map/PictureFile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvane::map {

namespace {

// Mode of a new picture before the umask: readable by all, as any file the
// operator saves.
constexpr mode_t kPictureMode = 0666;
// Names tried for the new file before giving up, should others be taken.
constexpr int kNameTries = 16;
// Room for the new file's name, for the signal handler to remove it.
constexpr std::size_t kMostPathBytes = 4096;

char gInProgress[kMostPathBytes];
std::atomic<bool> gInProgressSet{false};

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

}  // namespace

void RemovePictureInProgress()
{
    if (gInProgressSet.load())
        ::unlink(gInProgress);
}

bool WritePictureFile(const QString& path, const QByteArray& bytes, QString* problem)
{
    const QFileInfo target(path);
    const QByteArray finalName = QFile::encodeName(path);
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < kNameTries && fd < 0; ++attempt) {
        // Hidden, in the same folder (a rename does not cross file systems).
        tempName = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                     QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                     QLatin1Char('0')));
        if (static_cast<std::size_t>(tempName.size()) >= kMostPathBytes) {
            *problem = ErrorText(ENAMETOOLONG);
            return false;
        }
        std::memcpy(gInProgress, tempName.constData(), static_cast<std::size_t>(tempName.size()) + 1);
        gInProgressSet.store(true);
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPictureMode);
        if (fd < 0) {
            gInProgressSet.store(false);
            if (errno != EEXIST)
                break;
        }
    }
    if (fd < 0) {
        *problem = ErrorText(errno);
        return false;
    }
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(tempName.constData(), finalName.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(tempName.constData());
        gInProgressSet.store(false);
        *problem = ErrorText(error);
        return false;
    }
    gInProgressSet.store(false);
    return true;
}

}  // namespace orvane::map
