// Replacing a file through its twin: at every moment the path names the whole
// old file or the whole new one, whatever step fails or wherever the process
// dies.

#include "platform/AtomicFileWriter.h"
#include "platform/FileModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using orvane::atomicfile::Outcome;
using orvane::atomicfile::Step;
namespace atomicfile = orvane::atomicfile;
namespace filemodes = orvane::filemodes;

Q_DECLARE_METATYPE(Step)

namespace {

const QByteArray kOld = "[ORVANE]\r\nLANGUAGE=ENGLISH\r\nUNIT=KM\r\n";
const QByteArray kNew = "[ORVANE]\r\nLANGUAGE=FRENCH\r\nQRA_LOCATOR=JN18DU\r\nUNIT=MILE\r\nUTC=Y\r\n";

constexpr Step kAllSteps[] = {
    Step::Lock,            Step::RemoveStaleTemp, Step::CreateTemp, Step::WriteTemp, Step::MakeReadOnly,
    Step::SyncTemp,        Step::CloseTemp,  Step::Rename,    Step::SyncFolder,
};

const char* stepName(Step step)
{
    switch (step) {
    case Step::Lock: return "lock";
    case Step::RemoveStaleTemp: return "remove stale twin";
    case Step::CreateTemp: return "create twin";
    case Step::WriteTemp: return "write twin";
    case Step::MakeReadOnly: return "make read-only";
    case Step::SyncTemp: return "sync twin";
    case Step::CloseTemp: return "close twin";
    case Step::Rename: return "rename";
    case Step::SyncFolder: return "sync folder";
    }
    return "?";
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What a sync was asked for, seen at that moment.
struct Synced {
    bool folder = false;
    ino_t inode = 0;
    QByteArray content;         // of a file
    ino_t inodeAtPath = 0;      // of what the target's name then named
};

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The content of an open file, which may be open for writing only.
QByteArray contentOf(int descriptor)
{
    return contentOf(u"/proc/self/fd/"_s + QString::number(descriptor));
}

// The process's umask for the span of a test.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestAtomicWrite : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString path_;
    QString temp_;

private slots:
    void init()
    {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(u"Orvane.ini"_s);
        temp_ = folder_.filePath(u"Orvane.~in"_s);
        for (const QString& file : {path_, temp_})
            if (QFileInfo::exists(file)) {
                filemodes::makeWritable(file);
                QVERIFY(QFile::remove(file));
            }
    }

    void createsReadOnlyFileWithoutTwin()
    {
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew);
        QVERIFY(outcome.replaced);
        QVERIFY(!outcome.failedStep);
        QCOMPARE(contentOf(path_), kNew);
        QVERIFY(filemodes::isReadOnly(path_));
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // The read-only file of the last run is replaced, and a twin left by a
    // run that died (read-only, with other content) is cleared away first.
    void replacesReadOnlyFileAndStaleTwin()
    {
        QVERIFY(writeFile(path_, kOld));
        QVERIFY(filemodes::makeReadOnly(path_));
        QVERIFY(writeFile(temp_, "half a file from a run that died"));
        QVERIFY(filemodes::makeReadOnly(temp_));

        const Outcome outcome = atomicfile::replace(path_, temp_, kNew);
        QVERIFY(outcome.replaced);
        QVERIFY(!outcome.failedStep);
        QCOMPARE(contentOf(path_), kNew);
        QVERIFY(filemodes::isReadOnly(path_));
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // Each step refused in turn: the path holds the whole old file or the
    // whole new one, and no twin of this run is left behind.
    void failureAtEachStep_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("staleTwin");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("twinLeft");

        QTest::newRow("lock") << Step::Lock << false << false << false;
        QTest::newRow("remove stale twin, none there") << Step::RemoveStaleTemp << false << true << false;
        QTest::newRow("remove stale twin, one there") << Step::RemoveStaleTemp << true << false << true;
        QTest::newRow("create twin") << Step::CreateTemp << false << false << false;
        QTest::newRow("write twin") << Step::WriteTemp << false << false << false;
        QTest::newRow("make read-only") << Step::MakeReadOnly << false << true << false;
        QTest::newRow("sync twin") << Step::SyncTemp << false << false << false;
        QTest::newRow("close twin") << Step::CloseTemp << false << false << false;
        QTest::newRow("rename") << Step::Rename << false << false << false;
        QTest::newRow("sync folder") << Step::SyncFolder << false << true << false;
    }

    void failureAtEachStep()
    {
        QFETCH(Step, step);
        QFETCH(bool, staleTwin);
        QFETCH(bool, replaced);
        QFETCH(bool, twinLeft);

        QVERIFY(writeFile(path_, kOld));
        QVERIFY(filemodes::makeReadOnly(path_));
        const QByteArray stale = "stale";
        if (staleTwin)
            QVERIFY(writeFile(temp_, stale));

        const Outcome outcome = atomicfile::replace(path_, temp_, kNew, [&](Step s) { return s == step; });
        QCOMPARE(outcome.replaced, replaced);
        QCOMPARE(outcome.failedStep, std::optional<Step>(step));
        QCOMPARE(outcome.error, EIO);
        QCOMPARE(contentOf(path_), replaced ? kNew : kOld);
        QVERIFY(filemodes::isReadOnly(path_) || step == Step::MakeReadOnly);
        QCOMPARE(QFileInfo::exists(temp_), twinLeft);
        if (twinLeft)   // the refused removal keeps the stale twin
            QCOMPARE(contentOf(temp_), stale);
        QVERIFY(QDir(folder_.path()).entryList(QDir::Files).size() == (twinLeft ? 2 : 1));

        // The next run gets through and clears whatever this one left.
        const Outcome next = atomicfile::replace(path_, temp_, kOld);
        QVERIFY(next.replaced);
        QCOMPARE(contentOf(path_), kOld);
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // The process dies (no clean-up runs) just before each step: the path
    // still names a whole file, old before the rename, new after it, and the
    // next run replaces it without trouble.
    void crashBeforeEachStep_data()
    {
        QTest::addColumn<Step>("step");
        for (const Step step : kAllSteps)
            QTest::newRow(stepName(step)) << step;
    }

    void crashBeforeEachStep()
    {
        QFETCH(Step, step);
        QVERIFY(writeFile(path_, kOld));
        QVERIFY(filemodes::makeReadOnly(path_));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            atomicfile::replace(path_, temp_, kNew, [&](Step s) {
                if (s == step)
                    ::_exit(0);
                return false;
            });
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);   // died at that step, not after the last

        const bool renamed = step > Step::Rename;
        QCOMPARE(contentOf(path_), renamed ? kNew : kOld);

        const QByteArray third = "[ORVANE]\r\nUNIT=MILE\r\n";
        QVERIFY(atomicfile::replace(path_, temp_, third).replaced);
        QCOMPARE(contentOf(path_), third);
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // Refusals by the OS itself, not by the hook.
    void folderMissing()
    {
        const QString missing = folder_.filePath(u"gone/Orvane.ini"_s);
        const Outcome outcome = atomicfile::replace(missing, folder_.filePath(u"gone/Orvane.~in"_s), kNew);
        QVERIFY(!outcome.replaced);
        QCOMPARE(outcome.failedStep, std::optional<Step>(Step::Lock));
        QCOMPARE(outcome.error, ENOENT);
        QVERIFY(!QFileInfo::exists(folder_.filePath(u"gone"_s)));
    }

    // A folder in the settings file's place: nothing is written, and no
    // read-only twin is left behind in the operator's folder.
    void targetIsFolder()
    {
        QVERIFY(QDir(folder_.path()).mkdir(u"Orvane.ini"_s));
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew);
        QVERIFY(!outcome.replaced);
        QCOMPARE(outcome.failedStep, std::optional<Step>(Step::Rename));
        QVERIFY(QFileInfo(path_).isDir());
        QVERIFY(!QFileInfo::exists(temp_));
        QVERIFY(QDir(folder_.path()).rmdir(u"Orvane.ini"_s));
    }

    // Two copies of the program in one folder close together and share the
    // twin's name. The first is held just before its rename until the
    // second has had its chance to clear the "stale" twin and start its
    // own; the path must name a whole file whenever the second looks, and
    // both replacements go through, the later one last.
    void twoWritersInOneFolder()
    {
        QVERIFY(writeFile(path_, kOld));
        const QByteArray second = "[ORVANE]\r\nLANGUAGE=ENGLISH\r\nUNIT=MILE\r\n";
        std::atomic<bool> firstAtRename = false;
        std::atomic<bool> secondWriting = false;
        QByteArray seenBySecond;
        Outcome firstOutcome;
        Outcome secondOutcome;
        constexpr auto kWindow = std::chrono::milliseconds(500);

        std::thread first([&] {
            firstOutcome = atomicfile::replace(path_, temp_, kNew, [&](Step step) {
                if (step == Step::Rename) {
                    firstAtRename = true;
                    const auto until = std::chrono::steady_clock::now() + kWindow;
                    while (!secondWriting && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return false;
            });
        });
        while (!firstAtRename)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::thread other([&] {
            secondOutcome = atomicfile::replace(path_, temp_, second, [&](Step step) {
                if (step == Step::WriteTemp) {
                    secondWriting = true;
                    // Give the first its rename, then look at the path.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    seenBySecond = contentOf(path_);
                }
                return false;
            });
        });
        first.join();
        other.join();

        QVERIFY(seenBySecond == kOld || seenBySecond == kNew);
        QVERIFY(firstOutcome.replaced);
        QVERIFY(secondOutcome.replaced);
        QCOMPARE(contentOf(path_), second);
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // A link planted at the twin's path is removed, never written through.
    void twinLinkIsNotFollowed()
    {
        const QString victim = folder_.filePath(u"victim"_s);
        QVERIFY(writeFile(victim, "keep me"));
        QVERIFY(QFile::link(victim, temp_));
        QVERIFY(atomicfile::replace(path_, temp_, kNew).replaced);
        QCOMPARE(contentOf(victim), QByteArray("keep me"));
        QCOMPARE(contentOf(path_), kNew);
        QVERIFY(QFile::remove(victim));
    }

    // Two programs closing together, a hundred times over, each as its own
    // process, while a third reads the file all along: it always finds one
    // of the three contents whole, and no twin is left at the end.
    void twoProgramsClosingTogetherAHundredTimes()
    {
        constexpr int kRounds = 100;
        const QByteArray second = "[ORVANE]\r\nLANGUAGE=ENGLISH\r\nUNIT=MILE\r\n";
        QVERIFY(writeFile(path_, kOld));
        const auto writer = [&](const QByteArray& bytes) {
            const pid_t child = ::fork();
            if (child == 0) {
                int failures = 0;
                for (int round = 0; round < kRounds; ++round)
                    failures += atomicfile::replace(path_, temp_, bytes).replaced ? 0 : 1;
                ::_exit(failures == 0 ? 0 : 1);
            }
            return child;
        };
        const pid_t first = writer(kNew);
        const pid_t other = writer(second);
        QVERIFY(first > 0 && other > 0);

        QByteArrayList odd;
        int running = 2;
        int status = 0;
        bool allReplaced = true;
        while (running > 0) {
            const QByteArray seen = contentOf(path_);
            if (seen != kOld && seen != kNew && seen != second)
                odd.append(seen);
            for (const pid_t child : {first, other}) {
                if (::waitpid(child, &status, WNOHANG) == child) {
                    --running;
                    allReplaced = allReplaced && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                }
            }
        }
        QVERIFY2(odd.isEmpty(), odd.value(0).toHex().constData());
        QVERIFY(allReplaced);
        QVERIFY(contentOf(path_) == kNew || contentOf(path_) == second);
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // The twin's content is synced before it takes the old file's place and
    // the folder after: a power cut at any moment then finds the whole old
    // file or the whole new one.
    void syncsTwinBeforeRenameAndFolderAfter()
    {
        QVERIFY(writeFile(path_, kOld));
        const ino_t oldInode = inodeOf(path_);
        QList<Synced> synced;
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew, {}, [&](int descriptor) {
            struct stat info {};
            if (::fstat(descriptor, &info) != 0)
                return -1;
            Synced seen;
            seen.folder = S_ISDIR(info.st_mode);
            seen.inode = info.st_ino;
            seen.content = seen.folder ? QByteArray() : contentOf(descriptor);
            seen.inodeAtPath = inodeOf(path_);
            synced.append(seen);
            return ::fsync(descriptor);
        });
        QVERIFY(outcome.replaced);
        const ino_t newInode = inodeOf(path_);

        QCOMPARE(synced.size(), 2);
        QVERIFY(!synced[0].folder);
        QCOMPARE(synced[0].inode, newInode);   // the file that is now at the path
        QCOMPARE(synced[0].content, kNew);     // complete when synced
        QCOMPARE(synced[0].inodeAtPath, oldInode);   // and not yet in place
        QVERIFY(synced[1].folder);
        QCOMPARE(synced[1].inode, inodeOf(folder_.path()));
        QCOMPARE(synced[1].inodeAtPath, newInode);   // after the rename
    }

    // A sync the disk refuses is a failed replacement, as any other step.
    void refusedSyncKeepsOldFile()
    {
        QVERIFY(writeFile(path_, kOld));
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew, {}, [](int) {
            errno = EIO;
            return -1;
        });
        QVERIFY(!outcome.replaced);
        QCOMPARE(outcome.failedStep, std::optional<Step>(Step::SyncTemp));
        QCOMPARE(outcome.error, EIO);
        QCOMPARE(contentOf(path_), kOld);
        QVERIFY(!QFileInfo::exists(temp_));
    }

    // Anyone who may read the folder may lock it: a lock held there by
    // someone else holds off no save.
    void lockOnTheFolderHoldsOffNothing()
    {
        const int folder = ::open(QFile::encodeName(folder_.path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0);
        QCOMPARE(::flock(folder, LOCK_EX | LOCK_NB), 0);
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew);
        ::close(folder);
        QVERIFY(outcome.replaced);
        QCOMPARE(contentOf(path_), kNew);
    }

    // The lock is a file only its owner can open, whatever the umask, also
    // one left open to others by a run that died; it goes with the save.
    void lockFileIsTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("leftOpenToOthers");
        QTest::newRow("made by this save") << false;
        QTest::newRow("left by a run that died, mode 0666") << true;
    }
    void lockFileIsTheOwnersAlone()
    {
        QFETCH(bool, leftOpenToOthers);
        const Umask openToAll(0);
        const QString lock = path_ + QLatin1StringView(atomicfile::kLockSuffix);
        if (leftOpenToOthers) {
            QVERIFY(writeFile(lock, QByteArray()));
            QVERIFY(filemodes::set(lock, 0666));
        }
        std::optional<filemodes::FileMode> modeWhileWriting;
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew, [&](Step step) {
            if (step == Step::WriteTemp)
                modeWhileWriting = filemodes::get(lock);
            return false;
        });
        QVERIFY(outcome.replaced);
        QCOMPARE(modeWhileWriting, std::optional<filemodes::FileMode>(0600));
        QVERIFY(!QFileInfo::exists(lock));
    }

    // The attack itself: another user who may read the folder can neither
    // open the lock file while a save holds it nor, by locking the folder,
    // hold the save off.
    void anotherUserCannotTakeTheLock()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        constexpr uid_t kNobody = 65534;
        QVERIFY(filemodes::set(folder_.path(), 0755));
        const QString lock = path_ + QLatin1StringView(atomicfile::kLockSuffix);
        const QByteArray lockName = QFile::encodeName(lock);
        const QByteArray folderName = QFile::encodeName(folder_.path());
        int childStatus = -1;
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew, [&](Step step) {
            if (step != Step::WriteTemp)
                return false;
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(2);
                const int folder = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY);
                const bool folderLocked = folder >= 0 && ::flock(folder, LOCK_EX | LOCK_NB) == 0;
                const bool lockOpened = ::open(lockName.constData(), O_RDONLY) >= 0;
                // The folder, which the writer once locked, it may lock;
                // the lock file it may not even open.
                ::_exit(folderLocked && !lockOpened && errno == EACCES ? 0 : 1);
            }
            ::waitpid(child, &childStatus, 0);
            return false;
        });
        QVERIFY(WIFEXITED(childStatus));
        QCOMPARE(WEXITSTATUS(childStatus), 0);
        QVERIFY(outcome.replaced);
        QCOMPARE(contentOf(path_), kNew);
    }

    // A link or a folder in the lock file's place is not taken for it.
    void lockFileMustBeAPlainFile()
    {
        QVERIFY(writeFile(path_, kOld));
        const QString lock = path_ + QLatin1StringView(atomicfile::kLockSuffix);
        const QString elsewhere = folder_.filePath(u"elsewhere"_s);
        QVERIFY(QFile::link(elsewhere, lock));
        const Outcome outcome = atomicfile::replace(path_, temp_, kNew);
        QVERIFY(!outcome.replaced);
        QCOMPARE(outcome.failedStep, std::optional<Step>(Step::Lock));
        QVERIFY(!QFileInfo::exists(elsewhere));
        QCOMPARE(contentOf(path_), kOld);
        QVERIFY(QFile::remove(lock));
    }

    void emptyContent()
    {
        QVERIFY(writeFile(path_, kOld));
        QVERIFY(atomicfile::replace(path_, temp_, QByteArray()).replaced);
        QCOMPARE(contentOf(path_), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "test_atomic_write.moc"
