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
// The lock file: read and write for its owner alone.
constexpr mode_t kLockFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;
constexpr int kLockRetryMilliseconds = 10;

// One replacement: remembers the first failure and closes what it opened.
class Replacement {
public:
    Replacement(const QString& path, const QString& tempPath, const FaultHook& fault, const SyncCall& sync)
        : path_(QFile::encodeName(path)),
          tempPath_(QFile::encodeName(tempPath)),
          lockPath_(path_ + kLockSuffix),
          folder_(QFile::encodeName(QFileInfo(path).absolutePath())),
          fault_(fault),
          sync_(sync)
    {
    }

    ~Replacement()
    {
        if (fd_ >= 0)
            ::close(fd_);
        unlock();
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    Outcome run(const QByteArray& bytes)
    {
        if (!attempt(Step::Lock, [this] { return lock(); }))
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
        return attempt(Step::SyncTemp, [this] { return sync(fd_); })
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
    bool lock()
    {
        const QDeadlineTimer deadline(kLockWaitMilliseconds);
        for (;;) {
            // No link is followed and nothing but a regular file of the
            // owner's, open to no one else, is taken as the lock.
            lockFd_ = ::open(lockPath_.constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, kLockFileMode);
            if (lockFd_ < 0 || !isOwnersOnly(lockFd_))
                return false;
            while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
                if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                    return false;
                QThread::msleep(kLockRetryMilliseconds);
            }
            // The writer that held it has removed it on leaving: the lock of
            // a file that no longer has the name holds off nobody.
            if (isStillNamed(lockFd_, lockPath_)) {
                locked_ = true;
                return true;
            }
            ::close(lockFd_);
            lockFd_ = -1;
            if (deadline.hasExpired()) {
                errno = EWOULDBLOCK;
                return false;
            }
        }
    }

    // The lock file goes while it is still held, so that a writer waiting
    // for it sees it was removed and makes a new one.
    void unlock()
    {
        if (locked_)
            ::unlink(lockPath_.constData());
        if (lockFd_ >= 0)
            ::close(lockFd_);
    }

    // A lock file left by a run that died is the owner's and stays so; one
    // that others may open is closed to them, one of another user refused.
    static bool isOwnersOnly(int descriptor)
    {
        struct stat info {};
        if (::fstat(descriptor, &info) != 0)
            return false;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            errno = EPERM;
            return false;
        }
        return (info.st_mode & kOthersBits) == 0 || ::fchmod(descriptor, kLockFileMode) == 0;
    }

    static bool isStillNamed(int descriptor, const QByteArray& path)
    {
        struct stat held {};
        struct stat named {};
        return ::fstat(descriptor, &held) == 0 && ::lstat(path.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    bool sync(int descriptor) const { return (sync_ ? sync_(descriptor) : ::fsync(descriptor)) == 0; }

    bool syncFolder() const
    {
        const int folder = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return false;
        const bool synced = sync(folder);
        const int error = errno;
        ::close(folder);
        errno = error;
        return synced;
    }

    const QByteArray path_;
    const QByteArray tempPath_;
    const QByteArray lockPath_;
    const QByteArray folder_;
    const FaultHook& fault_;
    const SyncCall& sync_;
    int fd_ = -1;
    int lockFd_ = -1;
    bool locked_ = false;   // the lock file at lockPath_ is this replacement's own
    bool created_ = false;   // the twin at tempPath_ is this replacement's own
    Outcome outcome_;
};

}  // namespace

Outcome replace(const QString& path, const QString& tempPath, const QByteArray& bytes,
                const FaultHook& fault, const SyncCall& sync)
{
    return Replacement(path, tempPath, fault, sync).run(bytes);
}

}  // namespace orvane::atomicfile
