// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that a change of shared files holds for its whole read-modify-write: a QLockFile
// beside the files, so that the window and rinkbook-cli never change them at the same time. A
// lock left by a program that no longer runs (killed, crashed, the machine restarted) is taken
// over; one held by a program that runs is waited for, a bounded time.

#include <QString>
#include <memory>

#include "base/errors.h"
#include "base/platform_file.h"

class QLockFile;

namespace rinkbook {

class KeepAlive;

// How long a second writer waits for the lock before it says the files are in use.
constexpr int kDefaultLockWaitMs = 10'000;

// The lock is held by another program that still runs, past the wait.
class FileBusyError : public RinkbookError {
public:
    using RinkbookError::RinkbookError;
};

class FileLock {
public:
    // lockPath: the lock file, beside the files it guards.
    explicit FileLock(const QString& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting up to waitMs while another running program holds it (keepAlive, if
    // given, is pumped meanwhile). False when it is still held then; throws FileError when the
    // lock file cannot be made at all (a read-only folder).
    bool lock(int waitMs, KeepAlive* keepAlive = nullptr);
    void unlock();
    bool locked() const { return locked_; }
    // Who holds the lock, for a message: "rinkbook-cli, process 4242", or empty when unknown.
    QString holder() const;
    const QString& path() const { return path_; }
    // A lock file that names no holder and is too young to be judged: its maker may be writing
    // its name this instant, or may have been killed before it could.
    bool namelessAndYoung() const;
    // How long a wait sees such a lock judged: past its age of staleness, and one more try.
    static constexpr int NamelessLockJudgedMs() {
        return static_cast<int>(kNamelessLockStaleMs) + 2 * kPollMs;
    }

private:
    // A lock file that names no holder is stale once it is this old. Its maker writes its name at
    // once, and holds the file's system lock meanwhile, so that a live one is never removed.
    static constexpr qint64 kNamelessLockStaleMs = 200;
    // A holder writes a few short lines. A larger lock file is garbage (a disk fault, another
    // program's file under that name): it is never read, and is stale once it is as old as a
    // nameless one.
    static constexpr qint64 kMaxLockBytes = 4096;
    // How often a waiting writer tries the lock again.
    static constexpr int kPollMs = 50;
    bool HolderUnknown() const;
    qint64 LockAgeMs() const;
    // Old enough (or dated ahead of the clock: the clock was set back after a crash) for a lock
    // that names no holder to be stale.
    bool OldEnoughToBeStale() const;
    bool Oversized() const;

    QString path_;
    QString spelt_;  // the name QLockFile is given
    // A folder whose name Qt cannot spell is reached through its descriptor.
    os::Descriptor folder_;
    std::unique_ptr<QLockFile> file_;
    bool locked_ = false;
};

// Removes a lock file that a program no longer running left (nothing when the lock is free or
// held, or the folder cannot be written). One that names no holder yet is judged once it is old
// enough, a fraction of a second later, so that a program killed as it made it leaves nothing.
void RemoveStaleLock(const QString& lockPath);

// The message when `what` (a pool, the statistics page) stays in use by the lock's holder.
QString InUseText(const QString& what, const FileLock& lock);

// One change of a file of the program's folder that every pool shares (teams.pik, aliases.txt,
// url.txt): its own lock, NAME.lock beside it (teams.pik.lock), held from the read to the write,
// so that two imports into different pools never lose each other's additions. Throws
// FileBusyError when another running program keeps it past the wait, FileError when it cannot be
// made.
class SharedFileChange {
public:
    explicit SharedFileChange(const QString& filePath, int waitMs = kDefaultLockWaitMs);
    SharedFileChange(const SharedFileChange&) = delete;
    SharedFileChange& operator=(const SharedFileChange&) = delete;

private:
    FileLock lock_;
};

}  // namespace rinkbook
