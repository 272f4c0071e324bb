// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the weekly routine remembers between runs, in the pool's season history: the digest kept
// with every applied import (its report's "digest"), the places still to be delivered to (the
// meta table's "weekly-pending"), the participants' mails still owed ("weekly-mails-due"), the
// import a run began ("weekly-importing"), and every run (the run table).

#include "weekly/weekly_run.h"

namespace rinkbook {

class HistoryLedger final : public WeeklyLedger {
public:
    std::string lastImportDigest(const PoolPaths& pair) override;
    QStringList pendingTargets(const PoolPaths& pair) override;
    void setPendingTargets(const PoolPaths& pair, const QStringList& targets) override;
    void setImportUnderWay(const PoolPaths& pair, const std::string& digest) override;
    std::vector<std::optional<int>> previousPlaces(const PoolState& pool) override;
    void recordRun(const PoolPaths& pair, const Run& run) override;
    QString participantMailsDue(const PoolPaths& pair) override;
    void setParticipantMailsDue(const PoolPaths& pair, const QString& due) override;
};

// The key of the places still due in the history's meta table.
inline constexpr char kPendingKey[] = "weekly-pending";
// The key of the digest of an import a run has begun and not yet seen recorded.
inline constexpr char kImportingKey[] = "weekly-importing";
// The participants' mails still owed ("all", "failed"), in the same table.
inline constexpr char kMailsDueKey[] = "weekly-mails-due";

}  // namespace rinkbook
