#pragma once
// Replacing a small file so that a crash or a power cut at any moment leaves
// either the complete old file or the complete new one at its path, never a
// part of either and never no file at all.
//
// The new content goes to a twin in the same folder, is flushed to the disk,
// and the twin is then renamed over the old file, which POSIX does in one
// step (it replaces a read-only target too, the folder's permission being the
// one that counts). The old file is never deleted first.
//
// Two copies of the program in one folder may close at the same moment and
// share the twin's name: each replacement holds an exclusive lock from the
// removal of a stale twin to the flush of the folder, so that one never
// deletes or renames the other's twin. The lock is taken on a file of its
// own beside the target (its name with ".lock"), which only the owner may
// open: a lock on the folder itself could be taken by anyone allowed to read
// the folder, and would let another user make every save fail.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace orvane::atomicfile {

// The steps of a replacement, in the order they run.
enum class Step {
    Lock,              // the lock file, against another writer of the same twin
    RemoveStaleTemp,   // a twin left behind by an earlier failed replacement
    CreateTemp,        // created afresh: never an existing file or link
    WriteTemp,
    MakeReadOnly,      // the twin loses its write permission before it is renamed
    SyncTemp,          // content and mode on the disk before the rename
    CloseTemp,
    Rename,            // the one step that swaps old for new
    SyncFolder,        // the rename itself on the disk
};

// A test's way to make a step fail as if the OS had refused it: called before
// each step, true means "fail here". The step is then not carried out and
// reports EIO.
using FaultHook = std::function<bool(Step)>;

struct Outcome {
    // The path names the new content. False leaves the old file as it was.
    bool replaced = false;
    // The first step that failed, and its errno; nothing when all went well.
    // Failures of RemoveStaleTemp, MakeReadOnly and SyncFolder do not stop a
    // replacement: a twin that could not be removed makes CreateTemp fail,
    // a writable or not yet durable new file is still the whole new file.
    std::optional<Step> failedStep;
    int error = 0;
};

// What puts an open file's content, or a folder's entries, on the disk:
// fsync(2) unless a test hands in one that notes what it is asked to sync
// (and then syncs it). The same return convention: 0, or -1 with errno.
using SyncCall = std::function<int(int descriptor)>;

// The suffix of the lock file's name (after the target's whole name).
inline constexpr char kLockSuffix[] = ".lock";

// How long a replacement waits for another writer of the same folder to
// finish before it gives up (a writer takes milliseconds).
inline constexpr int kLockWaitMilliseconds = 5000;

// Puts `bytes` at `path` through `tempPath` (same folder). On success the new
// file is read-only (no write permission bits) and neither the twin nor the
// lock file is left. When any step up to the rename fails, the twin is
// removed again and the old file is untouched.
Outcome replace(const QString& path, const QString& tempPath, const QByteArray& bytes,
                const FaultHook& fault = {}, const SyncCall& sync = {});

}  // namespace orvane::atomicfile
