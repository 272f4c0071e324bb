// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/undo.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/platform_file.h"
#include "mail/people.h"
#include "platform/translations.h"
#include "pool/pool_change.h"
#include "pool/pool_files.h"
#include "pool/season_settings.h"
#include "scoring/scoring.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryCore)
};
}  // namespace

namespace {
bool NotRecorded(const UndoStep& step) {
    return step.kind == StoredText(ChangeKind::Found);
}

// The change's words in the organiser's language; the history window names the others.
[[maybe_unused]] const char* const kRulesChange = QT_TRANSLATE_NOOP("HistoryKind", "rules change");

QString KindShown(const UndoStep& step) {
    const std::string_view shown = ShownText(step.kind);
    const std::string text(shown);
    return QCoreApplication::translate("HistoryKind", text.c_str());
}

// The same clients, row for row, under the same names: only their picks' names may differ (a
// player renamed), so the participants' records can follow them by row.
bool SameClientRows(const PoolState& a, const PoolState& b) {
    const int count = a.clientCount.value();
    if (count != b.clientCount.value() || a.picksPerClient.value() != b.picksPerClient.value())
        return false;
    for (int c = 1; c <= count; ++c)
        if (a.clients[c].name != b.clients[c].name) return false;
    return true;
}

// NAME.people keyed for the state undo goes back to, when a player's name differs between the
// two (the undone change renamed him): without it the renamed clients' addresses would be lost.
std::optional<FileContent> PeopleForUndoneState(const PoolPaths& pair, const PoolBytes& bytes) {
    if (!PathExists(PeoplePath(pair))) return std::nullopt;
    const QDate today = QDate::currentDate();  // only a header without a date reads it
    try {
        const PoolState now = PoolFromFiles(pair, ReadPoolPair(pair), today);
        const PoolState then = PoolFromFiles(pair, PoolFiles{bytes.header, bytes.data}, today);
        if (!SameClientRows(now, then)) return std::nullopt;
        return RekeyedPeopleFile(pair, now, then);
    } catch (const RinkbookError&) {
        return std::nullopt;  // the pair is read again, and refused, by the commit itself
    }
}
}  // namespace

QString UndoQuestion(const UndoStep& step) {
    if (NotRecorded(step))
        return Texts::tr(
                   "Undo a change that was not recorded (found %1, pool date %2)? The pool goes "
                   "back to its state of %3.")
            .arg(UiLanguage() == Language::French
                     ? MomentShown(Language::French, step.changeRecorded.toLocalTime(), {})
                     : step.changeRecorded.toUTC().toString(Qt::ISODate),
                 QString::fromLatin1(step.changeDate), QString::fromLatin1(step.backToDate));
    return Texts::tr("Undo the %1 of %2? The pool goes back to its state of %3.")
        .arg(KindShown(step), QString::fromLatin1(step.changeDate),
             QString::fromLatin1(step.backToDate));
}

QString UndoDoneText(const UndoStep& step) {
    if (NotRecorded(step))
        return Texts::tr(
                   "The change that was not recorded (pool date %1) is undone; the pool is back "
                   "at its state of %2.")
            .arg(QString::fromLatin1(step.changeDate), QString::fromLatin1(step.backToDate));
    return Texts::tr("The %1 of %2 is undone; the pool is back at its state of %3.")
        .arg(KindShown(step), QString::fromLatin1(step.changeDate),
             QString::fromLatin1(step.backToDate));
}

std::optional<UndoStep> PlanUndo(const PoolPaths& pair, bool* filesChanged) {
    if (filesChanged) *filesChanged = false;
    const QString path = HistoryPathFor(pair);
    if (!QFileInfo::exists(path)) return std::nullopt;
    SeasonHistory history(pair, false);
    // Files that are not the latest recorded state were changed by something the history did not
    // follow: that change is kept (as found) and nothing before it is put back over it.
    const std::optional<HistoryEntry> last = history.latest();
    const std::optional<PoolBytes> present = ReadPoolBytes(pair);
    if (!last || !present) return std::nullopt;
    if (!history.holds(last->id, *present)) {
        if (filesChanged) *filesChanged = true;
        return std::nullopt;
    }
    return history.nextUndo();
}

UndoOutcome ApplyUndo(const PoolPaths& pair, const UndoStep& agreed, const QDate& today,
                      const std::function<void(const PoolBytes&)>& commit) {
    PoolBytes target;
    {
        const QString path = HistoryPathFor(pair);
        if (!QFileInfo::exists(path)) return UndoOutcome::NothingLeft;
        SeasonHistory history(pair, false);
        const std::optional<UndoStep> now = history.nextUndo();
        if (!now) return UndoOutcome::NothingLeft;
        if (*now != agreed) return UndoOutcome::Changed;
        target = history.bytesOf(now->restores);
    }
    // A history is a file anyone can write: what it would put back must read as a pool (the
    // header and the data file agreeing) before it replaces one that does.
    try {
        PoolFromFiles(pair, {target.header, target.data}, today);
    } catch (const RinkbookError& e) {
        QString why = e.message();
        why.replace(QLatin1Char('\r'), QLatin1Char(' '));
        throw HistoryError(HistoryError::Reason::Other,
                           Texts::tr("The state of %1 that %2 holds does not read as a pool "
                                     "(%3); nothing was undone.")
                               .arg(QString::fromLatin1(agreed.backToDate),
                                    QFileInfo(HistoryPathFor(pair)).fileName(), why));
    }
    // The history is closed before the commit, whose observer opens it again to record.
    commit(target);
    return UndoOutcome::Done;
}

void CommitUndone(PoolChangeScope& scope, const PoolBytes& bytes) {
    const PoolPaths& pair = scope.pair();
    const QString statsPath = StatsFilePath(pair);
    const QString settingsPath = SeasonSettingsPath(pair);
    // The rules the state was scored by; none (G + A) for a state without NAME.stats.
    ScoringRules rules;
    if (bytes.stats) {
        rules = ParseStatsFile(*bytes.stats, statsPath).rules;
        rules.present = rules.hasRules();
        scope.stage({statsPath, *bytes.stats});
    }
    SeasonSettings settings = ReadSeasonSettings(settingsPath);
    if (!SameRules(settings.scoring, rules)) {
        settings.scoring = rules;
        scope.stage({settingsPath, FormatSeasonSettings(settings)});
    }
    if (std::optional<FileContent> people = PeopleForUndoneState(pair, bytes)) scope.stage(*people);
    // A NAME.stats the state did not have goes before the commit, whose observer records what
    // stands beside the pair; it comes back should the commit fail.
    const bool setAside = !bytes.stats && PathExists(statsPath);
    const QString aside = statsPath + QStringLiteral(".undo");
    if (setAside) {
        if (const int error = os::Rename(os::NativeName(statsPath), os::NativeName(aside)))
            throw FileError(statsPath, 0,
                            Texts::tr("It could not be taken away: %1").arg(os::Reason(error)));
    }
    try {
        scope.commit({bytes.header, bytes.data}, ChangeKind::Undo);
    } catch (...) {
        if (setAside) os::Rename(os::NativeName(aside), os::NativeName(statsPath));
        throw;
    }
    if (setAside) os::Unlink(os::NativeName(aside));
}

}  // namespace rinkbook
