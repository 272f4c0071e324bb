// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How every change of a pool's pair of files is made: one PoolChangeScope spans the whole
// read-modify-write.
//
//     PoolChangeScope scope(pair, app.changeObserver, app.lockWaitMs);  // lock, beforeChange
//     PoolFiles now = scope.read();                                      // the pair as it stands
//     ... change the pool ...
//     SavePool(pool, scope, ChangeKind::Import);                       // commit, afterCommit
//                                                                        // the lock goes with
//                                                                        scope
//
// - Opening the scope takes the pool's lock (NAME.lock beside the data file), waiting up to waitMs
//   while another running program holds it; FileBusyError ("... is in use ...") when it still
//   does. A lock whose holder no longer runs is taken over. A save that a crash left unfinished
//   (NAME.commit) is finished, stale temporaries are removed, and only then is the observer's
//   beforeChange(pair) called: before anything is read for the change.
// - commit() writes both files as one (the next open sees the old pair or the new one, never a
//   mix) and then calls afterCommit(pair, change). A scope may commit more than once (the player
//   editor saves each player); each commit is one change. A scope that ends without a commit has
//   changed nothing.
// - The observer never throws; a null observer means nobody follows.

#include <QDate>
#include <memory>
#include <string_view>

#include "base/file_io.h"
#include "base/file_lock.h"
#include "base/progress.h"
#include "platform/dialogs.h"
#include "pool/pool_change.h"
#include "pool/pool_files.h"

namespace rinkbook {

class PoolChangeScope {
public:
    PoolChangeScope(const PoolPaths& pair, PoolChangeObserver* observer,
                    int waitMs = kDefaultLockWaitMs, KeepAlive* keepAlive = nullptr);
    ~PoolChangeScope() = default;
    PoolChangeScope(const PoolChangeScope&) = delete;
    PoolChangeScope& operator=(const PoolChangeScope&) = delete;

    const PoolPaths& pair() const { return pair_; }
    // Both files as they stand now (the lock keeps them so until the scope ends).
    PoolFiles read() const;
    // Replaces both files as one; then the observer is told. Throws FileError when the pair could
    // not be written (the old pair then stands, and nobody is told).
    void commit(const PoolFiles& files, const PoolChange& change, const CommitFaults& faults = {});
    // The same with files that must change with the pair (a new season's side files): all of them
    // and the pair are one commit.
    void commit(const PoolFiles& files, const PoolChange& change,
                const std::vector<FileContent>& alongside, const CommitFaults& faults = {});
    // A side file that must change with the pair (NAME.stats with the points it scores): part of
    // the next commit, whichever function makes it; staged again, it replaces what was staged.
    void stage(FileContent file);

private:
    PoolPaths pair_;
    PoolSideFiles side_;
    PoolChangeObserver* observer_;
    FileLock lock_;
    std::vector<FileContent> staged_;
};

// The pool's files in its scope, as one change of the given kind. CommitPool leaves the pool
// alone; SavePool also records in it what the files now hold (PoolState::stored).
StoredStamp CommitPool(const PoolState& pool, PoolChangeScope& scope, const PoolChange& change,
                       const CommitFaults& faults = {});
void SavePool(PoolState& pool, PoolChangeScope& scope, const PoolChange& change,
              const CommitFaults& faults = {});
// The same with side files that change with the pair (NAME.people re-keyed for a rename).
void SavePool(PoolState& pool, PoolChangeScope& scope, const PoolChange& change,
              const std::vector<FileContent>& alongside, const CommitFaults& faults = {});

// At the start of a change of the open pool, in its scope: when the files no longer hold what the
// pool was loaded from or last saved as (another program changed them), the pool is read again
// from them and true is returned (the organiser is then told: ChangedUnderneathText). Throws
// FileError when they no longer read as a pool; the pool is then left as it was.
bool ReloadIfChanged(PoolState& pool, const PoolChangeScope& scope, const QDate& today);
QString ChangedUnderneathText(const PoolState& pool);

// The start of every change of the open pool from the window: its scope (the lock held, the
// observer told), with the pool read again first when another program changed its files since
// they were loaded or saved here (the organiser is told so). Nothing when the change must not
// start: the pool is in use by another program, or its files no longer read; the organiser has
// been told why. While it waits for the lock, `busy` (if given) shows the busy pointer and
// keepAlive (if given) is pumped.
std::unique_ptr<PoolChangeScope> BeginPoolChange(AppContext& app, Dialogs& dialogs,
                                                 const QDate& today, KeepAlive* keepAlive = nullptr,
                                                 ProgressSink* busy = nullptr);

}  // namespace rinkbook
