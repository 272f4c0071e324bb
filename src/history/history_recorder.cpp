// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_recorder.h"

#include <QFileInfo>
#include <exception>
#include <optional>

#include "history/season_history.h"

namespace rinkbook {

QString HistoryNotRecordedText(const QString& reason) {
    return QStringLiteral("The season history could not be recorded: ") + reason;
}

namespace {

QString ReasonOf(const std::exception& e) {
    if (const auto* r = dynamic_cast<const RinkbookError*>(&e)) {
        QString text = r->message();
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text;
    }
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

HistoryRecorder::HistoryRecorder(Report report, const Clock& clock)
    : report_(std::move(report)), clock_(clock) {}

void HistoryRecorder::WithHistory(const PoolPaths& pair,
                                  const std::function<void(SeasonHistory&)>& work) {
    QString damage;
    bool foreign = false;
    try {
        SeasonHistory history(pair, true);
        work(history);
        return;
    } catch (const HistoryError& e) {
        if (e.reason() != HistoryError::Reason::Damaged &&
            e.reason() != HistoryError::Reason::Foreign)
            throw;
        damage = e.message();
        foreign = e.reason() == HistoryError::Reason::Foreign;
    }
    // The connection is closed by now, so the files can be moved: a history that follows
    // another pool (copied, or its log copied, from another pool's) is kept whole, never mixed
    // with this pool's entries.
    const QString path = HistoryPathFor(pair);
    const QString aside = SetDamagedHistoryAside(
        path, clock_.now(), foreign ? QStringLiteral("foreign") : QStringLiteral("damaged"));
    if (report_)
        report_(QStringLiteral("The season history %1 It is kept as %2, and a new history is "
                               "started.")
                    .arg(damage, QFileInfo(aside).fileName()));
    SeasonHistory history(pair, true);
    work(history);
}

qint64 HistoryRecorder::RecordFoundIfNeeded(const PoolPaths& pair, PoolBytes* present) {
    const std::optional<PoolBytes> bytes = ReadPoolBytes(pair);
    if (!bytes) return 0;  // no pool yet: nothing to go back to
    if (present) *present = *bytes;
    qint64 base = 0;
    WithHistory(pair, [&](SeasonHistory& history) {
        const std::optional<HistoryEntry> last = history.latest();
        if (last && history.holds(last->id, *bytes)) {
            base = SeasonHistory::StateOf(*last);
            return;
        }
        // Changed by an older program or another tool, or never recorded: kept first, so that
        // the change about to be made can be taken back.
        SeasonHistory::Record r;
        r.kind = StoredText(ChangeKind::Found);
        r.bytes = &*bytes;
        r.recorded = clock_.now().toUTC();
        r.today = clock_.today();
        base = history.record(r);
    });
    return base;
}

void HistoryRecorder::beforeChange(const PoolPaths& pair) noexcept {
    QString failure;
    try {
        bases_.remove(pair.dataPath);
        told_.remove(pair.dataPath);
        Pending pending;
        pending.base = RecordFoundIfNeeded(pair, &pending.before);
        if (pending.base != 0) bases_.insert(pair.dataPath, pending);
        return;
    } catch (const std::exception& e) {
        failure = HistoryNotRecordedText(ReasonOf(e));
    } catch (...) {
        failure = HistoryNotRecordedText(QStringLiteral("an unknown error."));
    }
    told_.insert(pair.dataPath, failure);
    if (report_) report_(failure);
}

void HistoryRecorder::afterCommit(const PoolPaths& pair, const PoolChange& change) noexcept {
    QString failure;
    try {
        const Pending pending = bases_.take(pair.dataPath);
        const std::optional<PoolBytes> bytes = ReadPoolBytes(pair);
        if (!bytes)
            throw HistoryError(HistoryError::Reason::Other,
                               QStringLiteral("the pool's files are missing after the save."));
        WithHistory(pair, [&](SeasonHistory& history) {
            SeasonHistory::Record r;
            r.kind = StoredText(change.kind);
            r.report = change.report;
            r.appdir = change.appdir;
            r.bytes = &*bytes;
            r.recorded = clock_.now().toUTC();
            r.today = clock_.today();
            if (change.kind == ChangeKind::Undo) {
                // The step is found again from the history as it stood before the write; the
                // files must hold the state it returns to, or the entry links to nothing.
                const std::optional<UndoStep> step = history.nextUndo();
                if (step && history.holds(step->restores, *bytes)) {
                    r.undoes = step->undoes;
                    r.restores = step->restores;
                }
            } else if (pending.base != 0 && history.holds(pending.base, pending.before)) {
                // Only a base of this very history that still holds the state the change began
                // from: a history started anew in between knows no such entry.
                r.base = pending.base;
            }
            history.record(r);
        });
        told_.remove(pair.dataPath);
        return;
    } catch (const std::exception& e) {
        failure = HistoryNotRecordedText(ReasonOf(e));
    } catch (...) {
        failure = HistoryNotRecordedText(QStringLiteral("an unknown error."));
    }
    // The same trouble met before the change was told then: one message box is enough.
    if (told_.take(pair.dataPath) != failure && report_) report_(failure);
}

}  // namespace rinkbook
