#include "platform/AtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::atomicfile {
namespace {

// Read and write for everyone, narrowed by the umask, as any new file.
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
constexpr int kLockRetryMilliseconds = 10;

// One replacement: remembers the first failure and closes what it opened.
class Replacement {
public:
    Replacement(const QString& path, const QString& tempPath, const FaultHook& fault)
        : path_(QFile::encodeName(path)),
          tempPath_(QFile::encodeName(tempPath)),
          folder_(QFile::encodeName(QFileInfo(path).absolutePath())),
          fault_(fault)
    {
    }

    ~Replacement()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // Closing the folder releases its lock.
        if (folderFd_ >= 0)
            ::close(folderFd_);
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    Outcome run(const QByteArray& bytes)
    {
        if (!attempt(Step::Lock, [this] { return lockFolder(); }))
            return outcome_;

        // A twin that cannot be removed stays in the way of O_EXCL below,
        // which then reports the failure.
        attempt(Step::RemoveStaleTemp, [this] {
            return ::unlink(tempPath_.constData()) == 0 || errno == ENOENT;
        });

        if (!writeTemp(bytes)) {
            discardTemp();
            return outcome_;
        }

        // From here on the old file stays until the new one takes its place
        // in a single step.
        if (!attempt(Step::Rename, [this] {
                return ::rename(tempPath_.constData(), path_.constData()) == 0;
            })) {
            // A twin that cannot take the old file's place (a folder of
            // that name, say) would only be in the way.
            discardTemp();
            return outcome_;
        }
        outcome_.replaced = true;

        attempt(Step::SyncFolder, [this] { return syncFolder(); });
        return outcome_;
    }

private:
    // The twin, complete and on the disk, closed.
    bool writeTemp(const QByteArray& bytes)
    {
        if (!attempt(Step::CreateTemp, [this] { return create(); }))
            return false;
        if (!attempt(Step::WriteTemp, [&] { return writeAll(bytes); }))
            return false;
        // A new file that stays writable is still the whole new file.
        attempt(Step::MakeReadOnly, [this] { return makeReadOnly(); });
        return attempt(Step::SyncTemp, [this] { return ::fsync(fd_) == 0; })
            && attempt(Step::CloseTemp, [this] { return closeTemp(); });
    }

    template <typename Action>
    bool attempt(Step step, Action action)
    {
        if (fault_ && fault_(step)) {
            fail(step, EIO);
            return false;
        }
        if (action())
            return true;
        fail(step, errno);
        return false;
    }

    void fail(Step step, int error)
    {
        if (outcome_.failedStep)
            return;
        outcome_.failedStep = step;
        outcome_.error = error;
    }

    bool create()
    {
        // O_EXCL: a file or a link that appeared at the twin's path since the
        // removal is never written through.
        fd_ = ::open(tempPath_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        created_ = fd_ >= 0;
        return created_;
    }

    bool writeAll(const QByteArray& bytes)
    {
        const char* next = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd_, next, static_cast<size_t>(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            next += written;
            left -= written;
        }
        return true;
    }

    bool makeReadOnly()
    {
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return false;
        return ::fchmod(fd_, info.st_mode & kPermissionBits & ~kAnyWriteBits) == 0;
    }

    bool closeTemp()
    {
        const int fd = fd_;
        fd_ = -1;
        // Whatever close() reports, the descriptor is gone (Linux).
        return ::close(fd) == 0;
    }

    // A twin that is incomplete or not known to be on the disk is of no use.
    void discardTemp()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (created_)
            ::unlink(tempPath_.constData());
    }

    // Waits a while for another writer; one that holds the lock for longer
    // than that is stuck, and the settings of this run are not saved.
    bool lockFolder()
    {
        folderFd_ = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd_ < 0)
            return false;
        const QDeadlineTimer deadline(kLockWaitMilliseconds);
        while (::flock(folderFd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                return false;
            QThread::msleep(kLockRetryMilliseconds);
        }
        return true;
    }

    bool syncFolder() { return ::fsync(folderFd_) == 0; }

    const QByteArray path_;
    const QByteArray tempPath_;
    const QByteArray folder_;
    const FaultHook& fault_;
    int fd_ = -1;
    int folderFd_ = -1;   // open, and locked, from the first step on
    bool created_ = false;   // the twin at tempPath_ is this replacement's own
    Outcome outcome_;
};

}  // namespace

Outcome replace(const QString& path, const QString& tempPath, const QByteArray& bytes,
                const FaultHook& fault)
{
    return Replacement(path, tempPath, fault).run(bytes);
}

}  // namespace orvane::atomicfile
