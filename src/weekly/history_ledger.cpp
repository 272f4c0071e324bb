// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/history_ledger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/file_io.h"
#include "history/season_history.h"
#include "pool/pool_change.h"

namespace rinkbook {

std::string HistoryLedger::lastImportDigest(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    if (!PathExists(path)) return {};
    SeasonHistory history(path, false);
    const std::vector<HistoryEntry> entries = history.entries(false);
    const std::vector<bool> stand = EntriesThatStand(entries);
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (!stand[i] || entries[i].kind != StoredText(ChangeKind::Import)) continue;
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(entries[i].report)).object();
        return report.value(QStringLiteral("digest")).toString().toStdString();
    }
    return {};
}

QStringList HistoryLedger::pendingTargets(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    if (!PathExists(path)) return {};
    SeasonHistory history(path, false);
    QStringList targets;
    const std::optional<std::string> value = history.metaValue(kPendingKey);
    if (!value) return targets;
    for (const QJsonValue v : QJsonDocument::fromJson(QByteArray::fromStdString(*value)).array())
        targets << v.toString();
    return targets;
}

void HistoryLedger::setPendingTargets(const PoolPaths& pair, const QStringList& targets) {
    SeasonHistory history(HistoryPathFor(pair), true);
    history.setMetaValue(kPendingKey, QJsonDocument(QJsonArray::fromStringList(targets))
                                          .toJson(QJsonDocument::Compact)
                                          .toStdString());
}

QString HistoryLedger::participantMailsDue(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    if (!PathExists(path)) return {};
    SeasonHistory history(path, false);
    return QString::fromStdString(history.metaValue(kMailsDueKey).value_or(std::string()));
}

void HistoryLedger::setParticipantMailsDue(const PoolPaths& pair, const QString& due) {
    SeasonHistory history(HistoryPathFor(pair), true);
    history.setMetaValue(kMailsDueKey, due.toStdString());
}

std::vector<std::optional<int>> HistoryLedger::previousPlaces(const PoolState& pool) {
    return PreviousPlaces(pool);
}

void HistoryLedger::recordRun(const PoolPaths& pair, const Run& run) {
    SeasonHistory history(HistoryPathFor(pair), true);
    history.recordRun({run.time, run.outcome, run.stepsJson, run.message});
}

}  // namespace rinkbook
