// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/pool_move.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/file_lock.h"
#include "base/platform_file.h"
#include "history/season_history.h"
#include "pool/pool_change_scope.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryCore)
};
}  // namespace

const QStringList& MovedSideFileSuffixes() {
    // The history's log before the history, so that a history is never without its log.
    static const QStringList suffixes{
        QStringLiteral("history-wal"), QStringLiteral("history-shm"), QStringLiteral("history"),
        QStringLiteral("season"),      QStringLiteral("players"),     QStringLiteral("people"),
        QStringLiteral("stats"),       QStringLiteral("teams"),       QStringLiteral("held")};
    return suffixes;
}

namespace {

bool Exists(const QString& path) {
    return os::LinkStatus(os::NativeName(path)).has_value();
}

}  // namespace

void MovePool(const PoolPaths& from, const PoolPaths& to, PoolChangeObserver* observer,
              int waitMs) {
    if (os::NativeName(QFileInfo(from.dataPath).absoluteFilePath()) ==
        os::NativeName(QFileInfo(to.dataPath).absoluteFilePath()))
        throw FileError(to.dataPath, 0, Texts::tr("This is the pool's own name already."));
    // Both pools' locks: nobody changes the pool while it moves, nor opens the new name before
    // it is whole.
    PoolChangeScope scope(from, observer, waitMs);
    FileLock arriving(PoolSideFilesOf(to).lockPath);
    if (!arriving.lock(waitMs))
        throw FileBusyError(InUseText(
            QCoreApplication::translate("FileError", "The pool %1").arg(to.dataPath), arriving));
    std::vector<std::pair<QString, QString>> moves;
    for (const QString& suffix : MovedSideFileSuffixes())
        moves.emplace_back(PoolSideFilePath(from, suffix), PoolSideFilePath(to, suffix));
    // The data file last: the pool is where its data file is.
    moves.emplace_back(from.headerPath, to.headerPath);
    moves.emplace_back(from.dataPath, to.dataPath);
    for (const auto& [source, target] : moves)
        if (Exists(target))
            throw FileError(target, 0,
                            Texts::tr("A file of that name is there already; the pool was "
                                      "not moved."));
    std::vector<std::pair<QString, QString>> done;
    try {
        for (const auto& [source, target] : moves) {
            if (!Exists(source)) continue;
            if (const int err = os::RenameNoReplace(os::NativeName(source), os::NativeName(target)))
                throw FileError(target, 0,
                                QStringLiteral("%1 cannot be moved here: %2 The pool was not "
                                               "moved.")
                                    .arg(QFileInfo(source).fileName(), os::Reason(err)));
            done.emplace_back(source, target);
        }
        // The history names the pool it follows: the new name from now on.
        if (Exists(HistoryPathFor(to))) {
            SeasonHistory history(HistoryPathFor(to), false);
            history.setPoolName(os::LastPart(os::NativeName(to.dataPath)));
        }
    } catch (...) {
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            os::RenameNoReplace(os::NativeName(it->second), os::NativeName(it->first));
        throw;
    }
    if (observer) observer->afterCommit(to, ChangeKind::Move);
}

}  // namespace rinkbook
