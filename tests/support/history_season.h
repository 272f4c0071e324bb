// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pool in a temporary program directory with a recorder following it, changed as the program
// changes a pool (the observer told before, the pair saved, the observer told after): a season
// of recorded entries for the history's tests.

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <string>

#include "base/file_io.h"
#include "base/progress.h"
#include "history/history_recorder.h"
#include "history/season_history.h"
#include "history/undo.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "support/fixed_platform.h"
#include "support/temp_appdir.h"

namespace rinkbook::test {

struct HistorySeason {
    TempAppDir dir;
    PoolPaths pair = DerivePoolPaths(dir.file(QStringLiteral("sample.dat")));
    QStringList reported;
    SteppingClock clock{QDate(2026, 12, 1), QDateTime(QDate(2026, 12, 1), QTime(18, 0), Qt::UTC)};
    HistoryRecorder recorder{[this](const QString& m) { reported << m; }, clock};

    QString historyPath() const { return HistoryPathFor(pair); }
    PoolState open() const { return OpenPoolFiles(pair.dataPath, QDate(2026, 12, 1)); }
    PoolBytes bytes() const { return *ReadPoolBytes(pair); }

    void change(ChangeKind kind, const std::function<void(PoolState&)>& edit) {
        recorder.beforeChange(pair);
        PoolState pool = open();
        edit(pool);
        SavePool(pool);
        recorder.afterCommit(pair, kind);
    }
    // A week's update: every pick whose player begins with playerPrefix scores `goals` more.
    void update(const char* date, const std::string& playerPrefix, int goals) {
        change(ChangeKind::ManualUpdate, [&](PoolState& pool) {
            pool.updateDate = date;
            SetWeekBase(pool);
            for (std::size_t i = 1; i < pool.picks.size(); ++i)
                if (pool.picks[i].player.rfind(playerPrefix, 0) == 0) {
                    pool.picks[i].goals += Int16(goals);
                    pool.picks[i].points += Int16(goals);
                }
            NullProgress progress;
            RecomputeClientTotals(pool, progress);
            RankClients(pool, progress);
        });
    }
    UndoOutcome undo() {
        const std::optional<UndoStep> step = PlanUndo(pair);
        if (!step) return UndoOutcome::NothingLeft;
        PoolChangeScope scope(pair, &recorder);
        return ApplyUndo(pair, *step, QDate(2026, 12, 1), [&](const PoolBytes& b) {
            scope.commit({b.header, b.data}, ChangeKind::Undo);
        });
    }
    std::vector<HistoryEntry> entries(bool withClients = true) const {
        SeasonHistory history(historyPath(), false);
        return history.entries(withClients);
    }
    QStringList kinds() const {
        QStringList out;
        for (const HistoryEntry& e : entries(false)) out << QString::fromStdString(e.kind);
        return out;
    }
};

}  // namespace rinkbook::test
