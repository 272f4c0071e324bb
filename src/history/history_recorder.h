// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The season history's side of a pool change: before the change, the pair's present state is
// recorded as "found" when the history does not hold it yet; after the commit, the new state.
// Nothing here ever fails the change: what cannot be recorded is reported, and the pool stays as
// it was saved.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

#include "history/season_history.h"
#include "platform/clock.h"
#include "pool/pool_change.h"

namespace rinkbook {

// "The season history could not be recorded: " and why.
QString HistoryNotRecordedText(const QString& reason);

class HistoryRecorder : public PoolChangeObserver {
public:
    // Tells the organiser (a message box in the program, standard error in the command line).
    using Report = std::function<void(const QString& message)>;
    // The clock gives each entry its time, and the date of a header that holds none.
    HistoryRecorder(Report report, const Clock& clock);

    void beforeChange(const PoolPaths& pair) noexcept override;
    void afterCommit(const PoolPaths& pair, const PoolChange& change) noexcept override;

private:
    // Runs work on the pair's history, created when missing; a damaged history is set aside, the
    // organiser told, and work runs again on a new one.
    void WithHistory(const PoolPaths& pair, const std::function<void(SeasonHistory&)>& work);
    qint64 RecordFoundIfNeeded(const PoolPaths& pair, PoolBytes* present);

    Report report_;
    const Clock& clock_;
    // What each pending change started from, by data file: the entry of that state and its
    // bytes (no entry: nothing undo may return to).
    struct Pending {
        qint64 base = 0;
        PoolBytes before;
    };
    QHash<QString, Pending> bases_;
    // What the organiser was told before each pending change, by data file.
    QHash<QString, QString> told_;
};

}  // namespace rinkbook
