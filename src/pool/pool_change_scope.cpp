// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/pool_change_scope.h"

#include <QCoreApplication>
#include <optional>

#include "base/errors.h"

namespace rinkbook {

// Carries a pool change from taking the lock to telling the observer, and keeps the pool in memory
// in step with its files. Side files are renamed before locking because the lock file may be among
// them; recovery waits for the lock, so that it cannot run into another holder's commit.
// BeginPoolChange opens the scope and reloads a pool whose files differ from its stamp; the
// SavePool functions then format the pool, commit through the scope and renew that stamp.
PoolChangeScope::PoolChangeScope(const PoolPaths& pair, PoolChangeObserver* observer, int waitMs,
                                 KeepAlive* keepAlive, const std::function<void()>& settled)
    : pair_(pair), side_(PoolSideFilesOf(pair)), observer_(observer), lock_(side_.lockPath) {
    RenameSideFilesSpeltBefore(pair_);
    if (!lock_.lock(waitMs, keepAlive))
        throw FileBusyError(InUseText(
            QCoreApplication::translate("FileError", "The pool %1").arg(pair_.dataPath), lock_));
    RecoverCommit(side_.recordPath);
    RemoveStaleTemporaries(os::NameFromNative(os::FolderOf(os::NativeName(side_.recordPath))),
                           {pair_.headerPath, pair_.dataPath});
    if (settled) settled();
    if (observer_) observer_->beforeChange(pair_);
}

void PoolChangeScope::stage(FileContent file) {
    // At most one entry is kept per path, compared as spelt, so the next commit does not get two
    // staged contents for one file.
    for (FileContent& staged : staged_)
        if (staged.path == file.path) {
            staged = std::move(file);
            return;
        }
    staged_.push_back(std::move(file));
}

PoolFiles PoolChangeScope::read() const {
    // No commit can be under way while the lock is held: the files are one pair as they stand.
    return {ReadWholeFile(pair_.headerPath), ReadWholeFile(pair_.dataPath)};
}

void PoolChangeScope::commit(const PoolFiles& files, const PoolChange& change,
                             const CommitFaults& faults) {
    commit(files, change, {}, faults);
}

void PoolChangeScope::commit(const PoolFiles& files, const PoolChange& change,
                             const std::vector<FileContent>& alongside,
                             const CommitFaults& faults) {
    std::vector<FileContent> all{{pair_.headerPath, files.header}, {pair_.dataPath, files.data}};
    all.insert(all.end(), alongside.begin(), alongside.end());
    all.insert(all.end(), staged_.begin(), staged_.end());
    CommitFiles(side_.recordPath, all, faults);
    // Reached only when the commit did not throw: after a failure the staged files stay for
    // another attempt and the observer hears nothing. After a success they are dropped, so a
    // second commit in this scope does not write them again.
    staged_.clear();
    if (observer_) observer_->afterCommit(pair_, change);
}

StoredStamp CommitPool(const PoolState& pool, PoolChangeScope& scope, const PoolChange& change,
                       const CommitFaults& faults) {
    const PoolFiles files = FormatPoolFiles(pool);
    scope.commit(files, change, faults);
    // The stamp is taken from the very bytes handed to the commit, so the files need not be read
    // back.
    return StampOf(files);
}

void SavePool(PoolState& pool, PoolChangeScope& scope, const PoolChange& change,
              const CommitFaults& faults) {
    pool.stored = CommitPool(pool, scope, change, faults);
}

void SavePool(PoolState& pool, PoolChangeScope& scope, const PoolChange& change,
              const std::vector<FileContent>& alongside, const CommitFaults& faults) {
    const PoolFiles files = FormatPoolFiles(pool);
    scope.commit(files, change, alongside, faults);
    // Set last, so that a failed commit leaves the stamp of what the pool was last loaded from or
    // saved as.
    pool.stored = StampOf(files);
}

bool ReloadIfChanged(PoolState& pool, const PoolChangeScope& scope, const QDate& today) {
    const PoolFiles now = scope.read();
    // A pool without a known stamp has nothing to compare with and is never reloaded here.
    if (!pool.stored.known || StampOf(now) == pool.stored) return false;
    PoolState fresh = PoolFromFiles(scope.pair(), now, today);
    // These two paths are not read from the files, so they are carried over before the fresh state
    // replaces the old one.
    fresh.newHeaderPath = pool.newHeaderPath;
    fresh.newDataPath = pool.newDataPath;
    pool = std::move(fresh);
    return true;
}

QString ChangedUnderneathText(const PoolState& pool) {
    return QStringLiteral("The pool ") + pool.dataPath +
           QStringLiteral(
               " was changed by another program since it was opened or last saved here.\rIt "
               "has been read again from its files, so that nothing is overwritten; the "
               "change starts from what they hold now.");
}

std::unique_ptr<PoolChangeScope> BeginPoolChange(AppContext& app, Dialogs& dialogs,
                                                 const QDate& today, KeepAlive* keepAlive,
                                                 ProgressSink* busy) {
    PoolState& pool = app.pool;
    std::unique_ptr<PoolChangeScope> scope;
    try {
        {
            // The inner block ends the busy display as soon as the lock is obtained or refused,
            // before a message is shown.
            std::optional<BusyScope> waiting;
            if (busy) waiting.emplace(*busy);
            scope =
                std::make_unique<PoolChangeScope>(PoolPaths{pool.headerPath, pool.dataPath},
                                                  app.changeObserver, app.lockWaitMs, keepAlive);
        }
        if (ReloadIfChanged(pool, *scope, today)) dialogs.message(ChangedUnderneathText(pool));
    } catch (const RinkbookError& e) {
        // Covers both a scope that could not be opened and a reload that failed; in the second
        // case the return destroys the scope and releases its lock.
        dialogs.message(QStringLiteral("Nothing was changed.\r") + e.message());
        return nullptr;
    }
    return scope;
}

}  // namespace rinkbook
