// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/history_ledger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "base/file_io.h"
#include "history/season_history.h"
#include "pool/pool_change.h"

namespace rinkbook {

// Keeps the weekly routine's memory in the pool's history file, which is opened anew for each read
// or write of it here. The getters of stored values answer empty when the file is absent. An
// import is guarded by a mark: setImportUnderWay notes its digest and the last entry's id
// beforehand, and lastImportDigest weighs that mark against the entries and the pool's files.
std::string HistoryLedger::lastImportDigest(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    if (!PathExists(path)) return {};
    SeasonHistory history(path, false);
    const std::vector<HistoryEntry> entries = history.entries(false);
    const std::vector<bool> stand = EntriesThatStand(entries);
    std::string recorded;
    qint64 recordedId = 0;
    // Walks back from the newest entry to the latest import that stands. The test comes before the
    // decrement, so the unsigned index stops at 0 without wrapping.
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (!stand[i] || entries[i].kind != StoredText(ChangeKind::Import)) continue;
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(entries[i].report)).object();
        // A report that is not JSON or has no digest gives an empty string, and the search still
        // ends at this import.
        recorded = report.value(QStringLiteral("digest")).toString().toStdString();
        recordedId = entries[i].id;
        break;
    }
    // An import a run began and never saw recorded. It was committed when the pool then changed
    // without the history's knowing: the pool no longer holds the latest entry, or the next
    // change found it so (its first entry is "found"). Killed before its commit, the pool still
    // holds what the history had.
    const std::optional<std::string> mark = history.metaValue(kImportingKey);
    if (!mark || mark->empty()) return recorded;
    const QJsonObject underWay = QJsonDocument::fromJson(QByteArray::fromStdString(*mark)).object();
    const qint64 after = underWay.value(QStringLiteral("after")).toInteger();
    // With after at 12, an import recorded as 13 answers with its own digest; one recorded as 12
    // or lower leaves the mark to be judged below.
    if (recordedId > after) return recorded;  // a later import stands
    bool committed = false;
    // Takes the first entry past the mark, which relies on the entries running from oldest to
    // newest, as entries.back() below does too.
    const auto next = std::find_if(entries.begin(), entries.end(),
                                   [after](const HistoryEntry& e) { return e.id > after; });
    if (next != entries.end()) {
        committed = next->kind == StoredText(ChangeKind::Found);
    } else if (!entries.empty() && PathExists(pair.headerPath) && PathExists(pair.dataPath)) {
        // As the next change will find the pair: a commit the kill cut short is finished first.
        const PoolSideFiles side = PoolSideFilesOf(pair);
        ReadCommittedFiles(side.recordPath, side.lockPath, {pair.headerPath, pair.dataPath});
        const std::optional<PoolBytes> now = ReadPoolBytes(pair);
        // Files that cannot be read count as not committed, so the recorded digest is answered.
        committed = now && !history.holds(entries.back().id, *now);
    }
    return committed ? underWay.value(QStringLiteral("digest")).toString().toStdString() : recorded;
}

void HistoryLedger::setImportUnderWay(const PoolPaths& pair, const std::string& digest) {
    SeasonHistory history(HistoryPathFor(pair), true);
    // Clearing stores an empty value, which lastImportDigest treats like no mark at all.
    if (digest.empty()) {
        history.setMetaValue(kImportingKey, {});
        return;
    }
    // With no entry yet, after is 0, so a first entry with a positive id counts as later than the
    // mark.
    const std::optional<HistoryEntry> last = history.latest();
    const QJsonObject mark{{QStringLiteral("digest"), QString::fromStdString(digest)},
                           {QStringLiteral("after"), last ? last->id : 0}};
    history.setMetaValue(kImportingKey,
                         QJsonDocument(mark).toJson(QJsonDocument::Compact).toStdString());
}

QStringList HistoryLedger::pendingTargets(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    if (!PathExists(path)) return {};
    SeasonHistory history(path, false);
    QStringList targets;
    const std::optional<std::string> value = history.metaValue(kPendingKey);
    if (!value) return targets;
    // A stored value that is not a JSON array gives an empty list.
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
