// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/weekly_run.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "base/progress.h"
#include "imports/aliases.h"
#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/import_report.h"
#include "imports/league_source.h"
#include "imports/players_file.h"
#include "platform/http_client.h"
#include "pool/pool_change_scope.h"
#include "pool/report_target.h"
#include "pool/season_settings.h"
#include "publish/export_standings.h"
#include "scoring/scoring.h"
#include "update/update_date.h"

namespace rinkbook {

// The word becomes part of a step's name ("deliver:sftp"), which ends up in the report and the
// history.
QString TargetWord(TargetKind kind) {
    switch (kind) {
        case TargetKind::Folder:
            return QStringLiteral("folder");
        case TargetKind::WebDav:
            return QStringLiteral("webdav");
        case TargetKind::Sftp:
            return QStringLiteral("sftp");
    }
    return {};
}

QString OutcomeWord(WeeklyOutcome outcome) {
    switch (outcome) {
        case WeeklyOutcome::Done:
            return QStringLiteral("done");
        case WeeklyOutcome::NothingNew:
            return QStringLiteral("nothing new");
        case WeeklyOutcome::Held:
            return QStringLiteral("held");
        case WeeklyOutcome::Failed:
            return QStringLiteral("failed");
    }
    return {};
}

// The numbers are repeated in the usage text of the weekly command, and scripts can tell "nothing
// new" (3) and "held" (4) from a failure (1) by them, so both places have to change together.
int OutcomeExitCode(WeeklyOutcome outcome) {
    switch (outcome) {
        case WeeklyOutcome::Done:
            return 0;
        case WeeklyOutcome::NothingNew:
            return 3;
        case WeeklyOutcome::Held:
            return 4;
        case WeeklyOutcome::Failed:
            return 1;
    }
    return 1;
}

namespace {

// NAME.suffix beside the pair, spelt as every side file is.
QString SideFile(const PoolPaths& pair, const char* suffix) {
    return PoolSideFilePath(pair, QLatin1String(suffix));
}

// Steps and the report's line are printed one to a line, so a message that spans several is
// folded: "disk full\r\n  try again\n" becomes "disk full try again". simplified() also trims the
// ends and joins runs of blanks.
QString OneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

QString Plural(int n, const char* one, const char* many) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// A CSV field of the held file, always quoted (names hold commas).
std::string Quoted(const std::string& latin1) {
    // The rows are held in Latin-1 and the file is written in UTF-8. A quote inside the field is
    // doubled, as CSV wants it: A"B comes out as "A""B".
    const QByteArray utf8 = QString::fromLatin1(latin1).toUtf8();
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Puts the files into a local or mounted folder. Constructing it touches nothing on the disk; the
// folder is looked at when check() or deliver() is called.
class FolderDelivery final : public Delivery {
public:
    FolderDelivery(QString folder, PoolPaths pair)
        : folder_(std::move(folder)), pair_(std::move(pair)) {}

    void deliver(const std::vector<PublishedFile>& files) override {
        check();
        // Every name is checked before anything is written, so a refused name writes nothing.
        for (const PublishedFile& f : files) CheckReportTarget(PathOf(f), pair_);
        // What a run killed part way left here goes first (only a writer's that no longer runs).
        RemoveStaleTemporaries(folder_);
        // The week's files go in as one set: a full disk on the last leaves last week's set whole.
        std::vector<FileContent> set;
        for (const PublishedFile& f : files) set.push_back({PathOf(f), f.bytes});
        WriteFilesAtomically(set);
    }

    // Throws the first reason found. The order matters for the message: isDir() is false for a
    // missing path too, so existence has to be asked first.
    void check() override {
        const QFileInfo info(folder_);
        if (!info.exists())
            throw FileError(folder_, 0, QStringLiteral("The folder does not exist."));
        if (!info.isDir()) throw FileError(folder_, 0, QStringLiteral("This is not a folder."));
        if (!info.isWritable())
            throw FileError(folder_, 0, QStringLiteral("The folder cannot be written."));
    }

private:
    QString PathOf(const PublishedFile& f) const { return folder_ + QLatin1Char('/') + f.name; }
    QString folder_;
    PoolPaths pair_;
};

// The league's waits between tries, cut short when the run is asked to stop.
class StoppableFetchTimer final : public FetchTimer {
public:
    explicit StoppableFetchTimer(std::function<bool()> stopped) : stopped_(std::move(stopped)) {}
    qint64 elapsedMs() const override { return real_.elapsedMs(); }
    void wait(int ms) override {
        constexpr int kSliceMs = 100;
        // Sleeps in slices of at most 100 ms and asks before each one: a wait of 250 ms becomes
        // 100, 100 and 50. The WorkStopped thrown here passes through the league fetch and is
        // caught in Run::fetch().
        for (int left = ms; left > 0; left -= kSliceMs) {
            if (stopped_()) throw WorkStopped{};
            real_.wait(std::min(left, kSliceMs));
        }
    }

private:
    RealFetchTimer real_;
    std::function<bool()> stopped_;
};

// A source file's rows as they are read, told as the stage's rows; false once asked to stop.
class RowsProgress final : public StepProgress {
public:
    explicit RowsProgress(std::function<bool(int done, int total)> told) : told_(std::move(told)) {}
    // The total is told once at the start and kept, because step() gets the rows done but not how
    // many there are.
    void begin(const std::string&, int steps) override { total_ = steps; }
    bool step(int done) override { return told_(done, total_); }

private:
    std::function<bool(int, int)> told_;
    int total_ = 0;
};

// One run from lock to report, used once: go() takes the stages in order and each way out of it
// passes through finish(). The stages record what happened with step() and fail(), which fill
// report_, and leave the outcome there for the later ones to look at. What is still owed
// (pending_, mailDue_) is kept in step with the ledger as the run goes, so that a run that dies
// part way leaves a usable record.
class Run {
public:
    Run(const PoolPaths& pair, const WeeklyPlan& plan, const WeeklyParts& parts,
        const WeeklyOptions& options)
        : pair_(pair), plan_(plan), parts_(parts), options_(options) {
        report_.pool = QFileInfo(pair.dataPath).completeBaseName();
    }

    WeeklyReport go() {
        // Fetch, import and export, then one stage for each place and one for the participants'
        // mail. With two places and the mail that is 3 + 2 + 1 = 6: the places are stages 4 and 5
        // and the mail is stage 6.
        stages_ = 3 + (options_.dryRun ? 0 : static_cast<int>(plan_.targets.size())) +
                  (parts_.mailParticipantsOn && parts_.mailParticipants ? 1 : 0);
        // A local of go(), so it lives until finish() has recorded the run in the history.
        FileLock lock(WeeklyLockPath(pair_));
        try {
            if (!TakeWeeklyLock(lock)) {
                // TakeWeeklyLock() gives false both for a stop and for a wait that ran out;
                // cancelled() tells the two apart and records the first.
                if (cancelled(QStringLiteral("fetch"))) return finish();
                fail(QStringLiteral("fetch"),
                     QStringLiteral("another weekly run of this pool is still under way (%1)")
                         .arg(lock.holder()));
                return finish();
            }
        } catch (const RinkbookError& e) {
            fail(QStringLiteral("fetch"), OneLine(e.message()));
            return finish();
        }
        // Read before the source is asked, so that a history that cannot be read ends the run
        // while nothing has changed. A dry run leaves both empty and so finds nothing owed.
        if (!options_.dryRun && parts_.ledger) {
            try {
                pending_ = parts_.ledger->pendingTargets(pair_);
                mailDue_ = parts_.ledger->participantMailsDue(pair_);
            } catch (const RinkbookError& e) {
                fail(QStringLiteral("fetch"), OneLine(e.message()));
                return finish();
            }
        }
        begin(QStringLiteral("fetch"), 1);
        if (cancelled(QStringLiteral("fetch"))) return finish();
        std::optional<FetchedSource> fetched = fetch();
        if (!fetched) return finish();
        begin(QStringLiteral("import"), 2);
        if (cancelled(QStringLiteral("import"))) return finish();
        const std::string digest = RowsDigest(fetched->source);
        std::string last;
        if (parts_.ledger) {
            try {
                last = parts_.ledger->lastImportDigest(pair_);
            } catch (const RinkbookError& e) {
                fail(QStringLiteral("import"), OneLine(e.message()));
                return finish();
            }
        }
        // A held answer the organiser has applied since is no longer waiting.
        if (!options_.dryRun && !last.empty() && PathExists(HeldPath(pair_))) {
            try {
                if (RowsDigest(LoadStatsSourceFile(HeldPath(pair_))) == last) RemoveHeld();
            } catch (const RinkbookError&) {
                // An unreadable held file is replaced by the next one that holds.
            }
        }
        // An empty last means that no earlier import is known, and the rows are then imported
        // whatever they are. An answer without rows counts as nothing new, so it neither holds nor
        // touches the pool.
        if (fetched->source.rows.empty() || (!last.empty() && digest == last)) {
            step(QStringLiteral("import"), true,
                 QStringLiteral("nothing new since the last import"));
            report_.outcome = WeeklyOutcome::NothingNew;
            // The pool has not moved, but an earlier run may have left places or mails undone.
            // publish() goes on to the mails itself when its places went well, so
            // mailParticipants() is called directly only when no place is pending.
            if (!options_.dryRun && (!pending_.isEmpty() || mailsOwed())) {
                if (!pending_.isEmpty())
                    publish(/*fresh=*/false);
                else
                    mailParticipants();
                // Publishing and mailing change the outcome only to turn it to Failed, so anything
                // else here means that what was owed went out. A second tell() after the one in
                // publish() does nothing, because told_ is set.
                if (report_.outcome == WeeklyOutcome::Failed)
                    tell();
                else
                    report_.outcome = WeeklyOutcome::Done;
            }
            return finish();
        }
        if (!import(*fetched)) return finish();
        // Reached also when the import failed after the pool was saved: the outcome is Failed by
        // then, but the places still get the new standings.
        publish(/*fresh=*/true);
        return finish();
    }

private:
    // The weekly lock, waited for in short turns so that a run asked to stop stops waiting.
    bool TakeWeeklyLock(FileLock& lock) {
        // A negative wait is raised to 0, since QDeadlineTimer takes -1 as "forever". With 0 the
        // lock is tried once; with 600 it is tried in turns of about 250, 250 and 100 ms, and a
        // stop is noticed between them.
        const QDeadlineTimer deadline(std::max(options_.weeklyLockWaitMs, 0));
        for (;;) {
            const auto left = static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
            if (lock.lock(std::min(left, 250))) return true;
            if (deadline.hasExpired() || stopRequested()) return false;
        }
    }

    // Without a callback the run cannot be stopped.
    bool stopRequested() const { return options_.stopRequested && options_.stopRequested(); }

    // A stage begun: told to whoever follows the run.
    void begin(const QString& name, int number) {
        // The total is raised to the stage's own number where that is larger, so a follower is not
        // shown a stage beyond the last. Unit, done and total start afresh with each stage.
        stage_ = {name, number, std::max(stages_, number), {}, 0, 0};
        if (options_.onStage) options_.onStage(stage_);
    }
    // Within the stage: `done` of `total` pages or rows; false once the run is asked to stop.
    bool within(const char* unit, int done, int total) {
        stage_.unit = QLatin1String(unit);
        stage_.done = done;
        stage_.total = total;
        if (options_.onStage) options_.onStage(stage_);
        // The callers turn false into a stop in their own way: the file reader and the PDF drawing
        // get it as the answer to their progress call, while the league's page callback throws
        // WorkStopped.
        return !stopRequested();
    }

    // When the run is asked to stop, ends it at `name`: what it changed stays (a committed
    // import, the places it delivered) and what it owes is left for the next run.
    bool cancelled(const QString& name) {
        // Both signs count: a request still standing, or a stage that already broke off and set
        // stopped_. With neither it does nothing and returns false, so it can be called at the
        // start of a stage or after a failure.
        if (!stopRequested() && !stopped_) return false;
        stopped_ = false;
        cancelled_ = true;
        const QString after = options_.dryRun || !changed_
                                  ? QStringLiteral("nothing was changed")
                                  : QStringLiteral(
                                        "the pool is updated, and the places not yet "
                                        "delivered to have it at the next run");
        step(name, false, QStringLiteral("cancelled; ") + after);
        report_.outcome = WeeklyOutcome::Failed;
        // Replaces any earlier failure text, because finish() prints it after "cancelled at ":
        // "import; nothing was changed".
        failure_ = name + QStringLiteral("; ") + after;
        return true;
    }

    void step(const QString& name, bool ok, const QString& detail) {
        report_.steps.push_back({name, ok, detail});
    }
    // Records the failure but does not end the run; the caller decides that. Only the first reason
    // is kept in failure_: if two places fail, both have a step, and the report's line and the
    // notice name the first.
    void fail(const QString& name, const QString& detail) {
        step(name, false, detail);
        report_.outcome = WeeklyOutcome::Failed;
        if (failure_.isEmpty()) failure_ = name + QStringLiteral(": ") + detail;
    }

    // Gets the rows from the file, address or league the plan names. An empty result means that
    // the failure or the cancel is already recorded, so the caller has only to finish.
    std::optional<FetchedSource> fetch() {
        try {
            FetchedSource f;
            if (plan_.sourceKind == QStringLiteral("file")) {
                RowsProgress rows(
                    [this](int done, int total) { return within("row", done, total); });
                f.source = LoadStatsSourceFile(plan_.source, &rows);
                // The file's last change stands for the day of its figures; import() uses it when
                // the plan takes the date from the source.
                f.date = QFileInfo(plan_.source).lastModified().date();
            } else if (plan_.sourceKind == QStringLiteral("address")) {
                if (!IsSourceAddress(plan_.source))
                    throw RinkbookError(
                        QStringLiteral("%1 is not an http or https address").arg(plan_.source));
                if (!parts_.http)
                    throw RinkbookError(QStringLiteral("this build cannot fetch an address"));
                // A source that never answers ends the run within the bound, not at cron's next.
                const HttpLimits limits = parts_.http->limits();
                HttpLimits bounded = limits;
                // The bound can shorten the client's own deadline but not lengthen it: 60000
                // against a fetch timeout of 20000 gives 20000. The client belongs to the caller,
                // so its limits are put back after the fetch.
                bounded.deadlineMs =
                    static_cast<int>(std::min<qint64>(bounded.deadlineMs, options_.fetchTimeoutMs));
                parts_.http->setLimits(bounded);
                const HttpFetch got = parts_.http->fetch(plan_.source, {});
                parts_.http->setLimits(limits);
                if (!got.ok)
                    throw FileError(
                        plan_.source, 0,
                        QStringLiteral("The address could not be fetched: %1").arg(got.error));
                f.source = ReadStatsSource(got.body, plan_.source);
                // A date that does not parse leaves f.date empty and import() falls back on today.
                // The local day is taken: an answer sent at 23:30 UTC belongs to the next day in a
                // zone two hours ahead.
                const QDateTime sent =
                    QDateTime::fromString(QString::fromLatin1(got.date), Qt::RFC2822Date);
                if (sent.isValid()) f.date = sent.toLocalTime().date();
            } else if (plan_.sourceKind == QStringLiteral("league")) {
                // Never "the current season": it turns on September 1, in the middle of a run.
                const std::optional<LeagueSeason> season = ParseLeagueSeason(
                    plan_.season, plan_.games == QStringLiteral("playoffs") ? LeagueGames::Playoffs
                                                                            : LeagueGames::Regular);
                if (!season)
                    throw RinkbookError(QStringLiteral(
                        "[source] season must name the league's season (\"2026-2027\")"));
                if (!parts_.http)
                    throw RinkbookError(
                        QStringLiteral("this build cannot fetch the league's statistics service"));
                LeagueRequest request;
                request.address = plan_.leagueUrl;
                request.season = *season;
                // The pool is opened here just to learn whether goalies have to be asked for.
                // import() reads it again, so a change made during the fetch is not lost.
                request.goalies = PoolHasGoalie(OpenPoolFiles(pair_.dataPath, parts_.today));
                request.timeoutMs = options_.fetchTimeoutMs;
                // Called from inside FetchLeagueSeason; throwing is the way out of it between two
                // pages, as the timer below is the way out of a wait between tries.
                request.onPage = [this](const LeaguePage& page) {
                    if (!within("page", page.page, page.pages)) throw WorkStopped{};
                };
                StoppableFetchTimer timer([this] { return stopRequested(); });
                f.source = FetchLeagueSeason(*parts_.http, request, timer);
            } else {
                throw RinkbookError(QStringLiteral(
                    "no source is chosen: [source] kind of the pool's settings is empty"));
            }
            step(QStringLiteral("fetch"), true,
                 QStringLiteral("%1 from %2")
                     .arg(Plural(f.source.rowsRead(), "row", "rows"), f.source.origin));
            return f;
        } catch (const WorkStopped&) {
            // Remembered so that cancelled() records the stop even if the request itself no longer
            // answers true.
            stopped_ = true;
        } catch (const RinkbookError& e) {
            // A fetch cut short because the run was asked to stop is a cancel, not a failure.
            if (!stopRequested()) fail(QStringLiteral("fetch"), OneLine(e.message()));
        }
        // After a plain failure this finds no stop and records nothing more.
        cancelled(QStringLiteral("fetch"));
        return std::nullopt;
    }

    // With decreases, the matched players whose figures went down; without, all that are not
    // matched, the ambiguous ones included, to agree with report_.notFound. The names are joined
    // with semicolons because they hold commas.
    QString NamesOf(const ImportPreview& preview, bool decreases) const {
        QStringList names;
        for (const PlayerMatch& m : preview.players) {
            const bool wanted = decreases ? (m.status == MatchStatus::Matched && m.decrease)
                                          : m.status != MatchStatus::Matched;
            if (wanted) names << QString::fromLatin1(m.player.name);
        }
        return names.join(QStringLiteral("; "));
    }

    // The import by the pool's policy; false when the run ends here (held or failed).
    bool import(const FetchedSource& fetched) {
        const StatsSource& source = fetched.source;
        try {
            const AliasTable aliases =
                LoadAliases(parts_.appDir + QLatin1Char('/') + AliasesFileName());
            std::unique_ptr<PoolChangeScope> scope;
            PoolState pool;
            // A dry run reads the files directly and opens no change scope. A real run reads and
            // commits through one and the same scope, so the state that is matched is the state
            // that is changed.
            if (options_.dryRun) {
                pool = OpenPoolFiles(pair_.dataPath, parts_.today);
            } else {
                scope =
                    std::make_unique<PoolChangeScope>(pair_, parts_.observer, parts_.poolWaitMs);
                pool = PoolFromFiles(scope->pair(), scope->read(), parts_.today);
            }
            // The first pick looked at is at index 1, so at least two entries are needed; the size
            // is tested first to keep the index in range.
            if (pool.picks.size() < 2 || pool.picks[1].player.empty())
                throw RinkbookError(QStringLiteral("the pool holds no picks"));
            // The pool's own aliases and the league ids it remembers, as the import matches.
            const PoolMemory memory = LoadPoolMemory(pair_, aliases);
            const ImportPreview preview =
                MatchPool(pool, source, memory.aliases, memory.ids, memory.goalies);
            report_.decreases = preview.decreasing;
            // Ambiguous players count as not found, both for the policy and for the report: 2
            // unmatched and 1 ambiguous make 3.
            report_.notFound = preview.unmatched + preview.ambiguous;
            // All reasons are gathered before deciding, so the organiser sees them together: "1
            // decrease (A), 2 not found (B; C)". A source that matches nobody holds whatever the
            // policy says; the other two reasons depend on the plan.
            QStringList holds;
            if (preview.matched == 0)
                holds << QStringLiteral(
                    "no row matches a player of the pool (is it the right "
                    "source?)");
            if (plan_.holdOnDecrease && preview.decreasing > 0)
                holds << Plural(preview.decreasing, "decrease", "decreases") +
                             QStringLiteral(" (") + NamesOf(preview, true) + QLatin1Char(')');
            if (plan_.holdOnUnmatched && report_.notFound > 0)
                holds << Plural(report_.notFound, "not found", "not found") + QStringLiteral(" (") +
                             NamesOf(preview, false) + QLatin1Char(')');
            // Built before the decision to hold, so a held run and a dry run carry the matching
            // too. After a commit its "applied" is set to true further down.
            report_.import = ImportReportObject(
                source.origin, source, preview, false,
                WeighsGoalies(ReadSeasonSettings(SeasonSettingsPath(pair_)).scoring));
            if (!holds.isEmpty()) {
                report_.outcome = WeeklyOutcome::Held;
                if (!options_.dryRun) {
                    // The answer is written first, before places are marked or anybody is told of
                    // it. A RinkbookError from here on reaches the catch at the end of import(),
                    // whose fail() turns Held into Failed.
                    WriteFileAtomically({HeldPath(pair_), FormatHeldSource(source)});
                    // Whoever applies the held answer (the import window, the tool), the next
                    // run publishes the pool as it then stands.
                    MarkEveryPlaceDue();
                    heldWhy_ = holds.join(QStringLiteral(", "));
                    step(QStringLiteral("import"), false,
                         QStringLiteral("held: %1; nothing applied, the answer kept in %2")
                             .arg(heldWhy_, QFileInfo(HeldPath(pair_)).fileName()));
                    tell();
                } else {
                    heldWhy_ = holds.join(QStringLiteral(", "));
                    step(QStringLiteral("import"), false,
                         QStringLiteral("would hold: %1").arg(heldWhy_));
                }
                return false;
            }
            // Today is used when the plan does not want the source's date or the source gave none.
            // The league branch of fetch() sets none, so a league import is dated today.
            const QDate date = plan_.dateFromSource && fetched.date ? *fetched.date : parts_.today;
            if (options_.dryRun) {
                step(QStringLiteral("import"), true,
                     QStringLiteral("would update %1 (%2 matched, %3 not found)")
                         .arg(Plural(preview.matched, "player", "players"))
                         .arg(preview.matched)
                         .arg(report_.notFound));
                // Handed on to publish(), which would otherwise open the pool from the disk.
                // ApplyImport() has not been run on it.
                dryPool_ = std::move(pool);
                return true;
            }
            // The last moment the week can be left unapplied.
            if (cancelled(QStringLiteral("import"))) return false;
            // Every place is due once the pool changes; marked before the change, so that a run
            // killed after it still publishes at the next run.
            const QStringList before = pending_;
            const QString mailsBefore = mailDue_;
            MarkEveryPlaceDue();
            // The mark is set just before the change and taken away once it is through or has
            // failed. If the process dies in between it stays in the ledger, with the digest of
            // the rows that were being imported.
            if (parts_.ledger) parts_.ledger->setImportUnderWay(pair_, RowsDigest(source));
            ImportOptions options;
            options.appDir = parts_.appDir;
            options.aliasesPath = parts_.appDir + QLatin1Char('/') + AliasesFileName();
            NullProgress progress;
            ImportResult result;
            try {
                result = ApplyImport(pool, preview, source,
                                     ApplyUpdateDateRule(DateMmDdYyyy(date), parts_.today), options,
                                     progress, *scope);
            } catch (...) {
                // An import that did not go through owes nothing new, so the earlier debts come
                // back, in memory and in the ledger. With A pending and A and B in the settings, A
                // and B were marked and A alone remains. Everything is caught, whatever its type,
                // and thrown on for the outer catch to record.
                pending_ = before;
                mailDue_ = mailsBefore;
                if (parts_.ledger) {
                    parts_.ledger->setImportUnderWay(pair_, {});
                    parts_.ledger->setPendingTargets(pair_, pending_);
                    if (parts_.mailParticipantsOn)
                        parts_.ledger->setParticipantMailsDue(pair_, mailDue_);
                }
                throw;
            }
            // The scope is let go before publish() opens the pool again and before deliveries that
            // may take long.
            scope.reset();
            changed_ = true;
            // Recorded by now (the history follows the commit), the import needs no mark.
            if (parts_.ledger) parts_.ledger->setImportUnderWay(pair_, {});
            // The newer rows are in the pool now, so an older answer still waiting has been
            // overtaken.
            if (PathExists(HeldPath(pair_))) RemoveHeld();
            report_.import->insert(QStringLiteral("applied"), true);
            QString detail = Plural(result.playersUpdated, "player updated", "players updated");
            if (!result.notFound.empty() || !result.ambiguous.empty()) {
                QStringList names;
                for (const std::string& n : result.notFound) names << QString::fromLatin1(n);
                for (const std::string& n : result.ambiguous) names << QString::fromLatin1(n);
                detail += QStringLiteral(", %1 not found (%2)")
                              .arg(names.size())
                              .arg(names.join(QStringLiteral("; ")));
            }
            // Taken before the warnings are added: the report's one line keeps the short form,
            // such as "12 players updated, 2 not found (A; B)", while the step has the warnings as
            // well.
            summary_ = detail;
            for (const QString& w : result.warnings) detail += QStringLiteral("; ") + OneLine(w);
            // A team code or a remembered name not written fails the run (the organiser is
            // told); the pool is saved, so its places are still published.
            if (result.failedAfterSave())
                fail(QStringLiteral("import"), detail + QStringLiteral("; the pool is saved"));
            else
                step(QStringLiteral("import"), true, detail);
            // True even when fail() was just called, since the pool is saved and go() must still
            // publish it.
            return true;
        } catch (const RinkbookError& e) {
            // Told here because go() goes straight to finish() when import() returns false.
            fail(QStringLiteral("import"), OneLine(e.message()));
            tell();
            return false;
        }
    }

    // Every place, and every participant's mail, is owed the pool as it will stand.
    void MarkEveryPlaceDue() {
        // Places still owed from an earlier run stay in the list and are not entered twice. Called
        // before an import and when one is held.
        for (const PublishTarget& t : plan_.targets)
            if (!pending_.contains(t.address)) pending_ << t.address;
        if (parts_.ledger) parts_.ledger->setPendingTargets(pair_, pending_);
        // "all" replaces "failed": after a change every participant is owed the new standings,
        // also those whose last mail arrived.
        if (parts_.mailParticipantsOn) setMailsDue(QStringLiteral("all"));
    }

    // An empty mailDue_ means that nothing is owed. A run without a way to send mails owes none
    // for its own purposes and leaves the ledger's entry as it is.
    bool mailsOwed() const {
        return parts_.mailParticipantsOn && parts_.mailParticipants && !mailDue_.isEmpty();
    }

    // The member and the ledger are changed together, so that the next run starts from what this
    // one knew.
    void setMailsDue(const QString& due) {
        mailDue_ = due;
        if (parts_.ledger) parts_.ledger->setParticipantMailsDue(pair_, mailDue_);
    }

    // The participants' mails owed, after every place has the standings: a failure fails the
    // run, and those not sent are tried again at the next run.
    void mailParticipants() {
        if (!mailsOwed()) return;
        begin(QStringLiteral("mail"), stages_);
        // A stop here leaves mailDue_ untouched, so the next run still owes the same mails.
        if (cancelled(QStringLiteral("mail"))) return;
        WeeklyParts::ParticipantMails result;
        try {
            // The second argument limits the sending to those missed last time, the third is the
            // dry run's. An exception is counted as a sending that never started, so the debt
            // stays as it was.
            result = parts_.mailParticipants(pair_, mailDue_ == u"failed", false);
        } catch (const RinkbookError& e) {
            result = {false, false, OneLine(e.message())};
        }
        if (result.ok) {
            step(QStringLiteral("mail"), true, OneLine(result.detail));
            setMailsDue({});
            return;
        }
        // A sending that reached the server keeps who was not sent; one that never started
        // (a setting, the password) owes what it owed.
        if (result.tried) setMailsDue(QStringLiteral("failed"));
        fail(QStringLiteral("mail"),
             OneLine(result.detail) + QStringLiteral("; tried again at the next run"));
    }

    // QFile::remove reports trouble by its result and does not throw, so a held file that cannot
    // be removed does not fail the run.
    void RemoveHeld() { QFile::remove(HeldPath(pair_)); }

    // Makes the files in memory only; writing them is left to the deliveries or the dry run. An
    // empty result means that the failure or the stop is already recorded.
    std::optional<std::vector<PublishedFile>> exportFiles(const PoolState& pool) {
        try {
            std::vector<std::optional<int>> earlier;
            if (parts_.ledger) {
                try {
                    earlier = parts_.ledger->previousPlaces(pool);
                } catch (const RinkbookError&) {
                    // The standings go out without the change of place rather than not at all.
                }
            }
            const PoolScoring scoring = LoadPoolScoring(pair_);
            const PublishedStandings standings = parts_.collectStandings && !options_.dryRun
                                                     ? parts_.collectStandings(pool)
                                                     : CollectStandings(pool, earlier, &scoring);
            std::vector<PublishedFile> files;
            // The files come in the order of the plan's kinds, and a kind not known here makes no
            // file. If one cannot be made the whole set is given up, so no place gets part of a
            // week.
            for (const QString& kind : plan_.kinds) {
                if (kind == QStringLiteral("html")) {
                    const QString shipped =
                        parts_.shareDir.isEmpty() ? parts_.appDir : parts_.shareDir;
                    files.push_back({plan_.htmlName, FormatStandings(standings, ExportFormat::Html,
                                                                     ReadProgramIcon(shipped))});
                } else if (kind == QStringLiteral("csv")) {
                    files.push_back({plan_.csvName, FormatStandings(standings, ExportFormat::Csv)});
                } else if (kind == QStringLiteral("pdf")) {
                    if (!parts_.drawPdf)
                        throw RinkbookError(QStringLiteral("this build cannot draw PDF files"));
                    std::string pdf = parts_.drawPdf(standings, [this](int page, int pages) {
                        return within("page", page, pages);
                    });
                    // The drawing is told to stop by the false from within(), but it still returns
                    // bytes. They may lack pages, so they are dropped here.
                    if (stopRequested()) throw WorkStopped{};
                    files.push_back({plan_.pdfName, std::move(pdf)});
                }
            }
            QStringList names;
            for (const PublishedFile& f : files) names << f.name;
            step(QStringLiteral("export"), true, names.join(QStringLiteral(", ")));
            return files;
        } catch (const WorkStopped&) {
            cancelled(QStringLiteral("export"));
            return std::nullopt;
        } catch (const RinkbookError& e) {
            fail(QStringLiteral("export"), OneLine(e.message()));
            return std::nullopt;
        }
    }

    // Exports the standings and takes them to the places: all of them when fresh, otherwise only
    // those in pending_. The places were marked in the ledger beforehand, so whatever ends this
    // early leaves them owed.
    void publish(bool fresh) {
        begin(QStringLiteral("export"), 3);
        if (cancelled(QStringLiteral("export"))) return;
        PoolState pool;
        if (options_.dryRun) {
            pool = std::move(dryPool_);
        } else {
            try {
                // Read again from the disk, so what goes out is the pool as it was saved. A run
                // that only makes up for pending places has no pool in hand at all.
                pool = OpenPoolFiles(pair_.dataPath, parts_.today);
            } catch (const RinkbookError& e) {
                fail(QStringLiteral("export"), OneLine(e.message()));
                tell();
                return;
            }
        }
        std::optional<std::vector<PublishedFile>> files = exportFiles(pool);
        if (!files) {
            tell();
            return;
        }
        if (options_.dryRun) {
            dryRunExport(*files);
            return;
        }
        int delivered = 0;
        // Export is stage 3 and the places follow. The number is counted up before a place is
        // skipped, so a place keeps its own: with A and B in the settings and B alone pending, B
        // is stage 5.
        int number = 3;
        for (const PublishTarget& t : plan_.targets) {
            ++number;
            if (!fresh && !pending_.contains(t.address)) continue;
            const QString name = QStringLiteral("deliver:") + TargetWord(t.kind);
            begin(name, number);
            // Leaves the loop and not the method, so that the list of pending places is still
            // tidied below.
            if (cancelled(name)) break;
            try {
                std::unique_ptr<Delivery> d;
                if (t.kind == TargetKind::Folder)
                    d = MakeFolderDelivery(t.address, pair_);
                else if (parts_.remoteDelivery)
                    d = parts_.remoteDelivery(t);
                if (!d)
                    throw RinkbookError(
                        QStringLiteral("this build cannot deliver to %1").arg(t.address));
                d->deliver(*files);
                ++delivered;
                // Struck off and saved after each place and not at the end, so a run killed later
                // does not deliver again to the places already served. A delivery that throws
                // skips this, and its address stays owed while the loop goes on to the next place.
                pending_.removeAll(t.address);
                if (parts_.ledger) parts_.ledger->setPendingTargets(pair_, pending_);
                step(name, true, QStringLiteral("%1 (%2)").arg(t.address).arg(files->size()));
            } catch (const RinkbookError& e) {
                fail(name, QStringLiteral("%1: %2; it is tried again at the next run")
                               .arg(t.address, OneLine(e.message())));
            }
        }
        // Places no longer named in the settings are not waited for.
        QStringList named;
        for (const PublishTarget& t : plan_.targets) named << t.address;
        // With A and C pending and only A and B in the settings, C is dropped. Otherwise a place
        // removed from the settings would keep each later run publishing for nothing.
        const QStringList kept = [&] {
            QStringList k;
            for (const QString& p : pending_)
                if (named.contains(p)) k << p;
            return k;
        }();
        if (kept != pending_) {
            pending_ = kept;
            if (parts_.ledger) parts_.ledger->setPendingTargets(pair_, pending_);
        }
        published_ = delivered;
        // A stopped run sends no mails. Going on would also have mailParticipants() record the
        // same stop a second time.
        if (cancelled_) return;
        // The mails tell of the page: not before every place has it.
        if (report_.outcome != WeeklyOutcome::Failed) mailParticipants();
        // Covers a place that failed, a mail that failed just now and an import that failed after
        // saving; in the first and last of these the participants' mails stay owed.
        if (report_.outcome == WeeklyOutcome::Failed) tell();
    }

    // Writes the files to a folder where they can be looked at and lists the places without
    // contacting them.
    void dryRunExport(const std::vector<PublishedFile>& files) {
        QString folder = options_.scratchDir;
        if (folder.isEmpty()) {
            QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/rinkbook-weekly-XXXXXX"));
            // The folder has to outlive this object, since the report gives its path to the
            // reader; nothing here removes it later.
            scratch.setAutoRemove(false);
            folder = scratch.path();
        }
        try {
            for (const PublishedFile& f : files)
                WriteFileAtomically({folder + QLatin1Char('/') + f.name, f.bytes});
            // The last step is the export's, just recorded by exportFiles(), so the folder is
            // added to it. A step put in between would get this text instead.
            report_.steps.back().detail +=
                QStringLiteral(", written to the scratch folder %1").arg(folder);
        } catch (const RinkbookError& e) {
            fail(QStringLiteral("export"), OneLine(e.message()));
        }
        for (const PublishTarget& t : plan_.targets) {
            report_.wouldDeliver << t.address;
            step(QStringLiteral("deliver:") + TargetWord(t.kind), true,
                 QStringLiteral("would deliver to %1").arg(t.address));
        }
        if (parts_.mailParticipantsOn && parts_.mailParticipants) {
            try {
                // The third argument asks what would be sent. The answer is recorded with step()
                // and not fail(), so trouble with the mails does not change a dry run's outcome.
                const WeeklyParts::ParticipantMails would =
                    parts_.mailParticipants(pair_, false, true);
                step(QStringLiteral("mail"), would.ok, OneLine(would.detail));
            } catch (const RinkbookError& e) {
                step(QStringLiteral("mail"), false, OneLine(e.message()));
            }
        }
    }

    // The organiser is told when the run held or failed; the dry run tells nobody.
    void tell() {
        // Whoever stopped the run knows; nobody else is told of it.
        if (options_.dryRun || told_ || cancelled_) return;
        // Set before anything is sent: tell() is reached from several places in one run, and a
        // notice that could not be shown is not tried twice.
        told_ = true;
        const bool held = report_.outcome == WeeklyOutcome::Held;
        const QString summary =
            held ? QStringLiteral("The weekly routine of %1 needs you").arg(report_.pool)
                 : QStringLiteral("The weekly routine of %1 failed").arg(report_.pool);
        const QString body = held ? heldWhy_ : failure_;
        // A notice that fails gets a step of its own but leaves the outcome alone, so a held run
        // stays held.
        if (plan_.notifyDesktop) {
            QString error;
            if (!parts_.notifier)
                step(QStringLiteral("notify"), false,
                     QStringLiteral("this build cannot show desktop notifications"));
            else if (parts_.notifier->notify(summary, body, &error))
                step(QStringLiteral("notify"), true, QStringLiteral("desktop notification shown"));
            else
                step(QStringLiteral("notify"), false, OneLine(error));
        }
        // Comes after the desktop notice, so the steps quoted in the mail include how that one
        // went.
        if (!plan_.notifyMail.isEmpty()) {
            if (!parts_.mailOrganiser) {
                step(QStringLiteral("mail"), false,
                     QStringLiteral("this build cannot send mail to %1").arg(plan_.notifyMail));
            } else {
                QString error;
                try {
                    // An empty answer means that the mail was sent; anything else is the reason it
                    // was not. An exception is turned into the same kind of text.
                    error = parts_.mailOrganiser(plan_.notifyMail, summary, noticeText(body));
                } catch (const RinkbookError& e) {
                    error = e.message();
                }
                step(QStringLiteral("mail"), error.isEmpty(),
                     error.isEmpty() ? QStringLiteral("mail sent to %1").arg(plan_.notifyMail)
                                     : OneLine(error));
            }
        }
    }

    // The organiser's mail: why, then every step so far, as --verbose shows them.
    QString noticeText(const QString& why) const {
        QString text = why + QStringLiteral("\n\n");
        for (const WeeklyStep& s : report_.steps)
            text += QStringLiteral("  ") + s.step +
                    (s.ok ? QStringLiteral(": ") : QStringLiteral(": FAILED: ")) + s.detail + u'\n';
        return text;
    }

    // Puts the outcome into one line and records the run. Examples: "NAME: 12 players updated;
    // published to 2 places" and "NAME: failed at fetch: ...", where the stage's name comes from
    // failure_.
    WeeklyReport finish() {
        QString line = report_.pool + QStringLiteral(": ");
        switch (report_.outcome) {
            case WeeklyOutcome::Done:
                // summary_ is filled by an import, so a real run that is done without one has only
                // made up for what was owed.
                line += summary_.isEmpty() ? QStringLiteral("pending places delivered") : summary_;
                if (options_.dryRun)
                    line += QStringLiteral("; would publish to %1")
                                .arg(Plural(static_cast<int>(report_.wouldDeliver.size()), "place",
                                            "places"));
                else
                    line += QStringLiteral("; published to %1")
                                .arg(Plural(published_, "place", "places"));
                break;
            case WeeklyOutcome::NothingNew:
                line += QStringLiteral("nothing new");
                break;
            case WeeklyOutcome::Held:
                line +=
                    (options_.dryRun ? QStringLiteral("would hold: ") : QStringLiteral("held: ")) +
                    heldWhy_;
                break;
            case WeeklyOutcome::Failed:
                line +=
                    (cancelled_ ? QStringLiteral("cancelled at ") : QStringLiteral("failed at ")) +
                    failure_;
                break;
        }
        report_.line = line;
        // A dry run leaves no trace in the history. Failed and cancelled runs are recorded like
        // the others.
        if (!options_.dryRun && parts_.ledger) {
            try {
                parts_.ledger->recordRun(
                    pair_, {QDateTime::currentDateTimeUtc(), OutcomeWord(report_.outcome),
                            StepsJson(report_.steps), line});
            } catch (const RinkbookError&) {
                // The run is what it was; a history that cannot record it says so elsewhere.
            }
        }
        return report_;
    }

    const PoolPaths pair_;
    // References to the caller's objects: a Run must not outlive the call that made it, and
    // RunWeekly() uses it as a temporary.
    const WeeklyPlan& plan_;
    const WeeklyParts& parts_;
    const WeeklyOptions& options_;
    WeeklyReport report_;
    // Addresses of the places still owed the standings, the same list as in the ledger.
    QStringList pending_;
    // Who is owed a mail: empty for nobody, "failed" for those the last sending missed, "all" for
    // everyone.
    QString mailDue_;
    // The first failure, or where the run was cancelled, beginning with the stage's name.
    QString failure_;
    QString heldWhy_;
    QString summary_;
    int published_ = 0;
    bool told_ = false;
    int stages_ = 0;
    WeeklyStage stage_;
    bool stopped_ = false;    // a stage stopped part way, to be recorded as cancelled
    bool cancelled_ = false;  // the run ended because it was asked to stop
    bool changed_ = false;    // the pool was changed (the import committed)
    PoolState dryPool_;
};

}  // namespace

WeeklyReport RunWeekly(const PoolPaths& pair, const WeeklyPlan& plan, const WeeklyParts& parts,
                       const WeeklyOptions& options) {
    return Run(pair, plan, parts, options).go();
}

// The steps on one compact line for the history. The keys are the same as in ReportJson(), so a
// change to one belongs in the other.
std::string StepsJson(const std::vector<WeeklyStep>& steps) {
    QJsonArray array;
    for (const WeeklyStep& s : steps)
        array.append(QJsonObject{{QStringLiteral("step"), s.step},
                                 {QStringLiteral("ok"), s.ok},
                                 {QStringLiteral("detail"), s.detail}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

// "import" is null when the run ended before the rows were matched against the pool; the key
// itself is there in every case.
QJsonObject ReportJson(const WeeklyReport& report) {
    QJsonArray steps;
    for (const WeeklyStep& s : report.steps)
        steps.append(QJsonObject{{QStringLiteral("step"), s.step},
                                 {QStringLiteral("ok"), s.ok},
                                 {QStringLiteral("detail"), s.detail}});
    return QJsonObject{
        {QStringLiteral("pool"), report.pool},
        {QStringLiteral("outcome"), OutcomeWord(report.outcome)},
        {QStringLiteral("steps"), steps},
        {QStringLiteral("import"),
         report.import ? QJsonValue(*report.import) : QJsonValue(QJsonValue::Null)},
    };
}

// A side file of its own for the weekly run; the pool itself is waited for separately, through the
// change scope.
QString WeeklyLockPath(const PoolPaths& pair) {
    return SideFile(pair, "weekly.lock");
}

QString HeldPath(const PoolPaths& pair) {
    return SideFile(pair, "held");
}

// Written as a source file that LoadStatsSourceFile() reads back: go() compares the digest of what
// it reads with the last import's to see whether the answer was applied. The columns and values
// therefore have to survive the round trip. Several team codes share one field, joined by a slash,
// and a row looks like "A, B","XXX/YYY","C",10,3,4.
std::string FormatHeldSource(const StatsSource& source) {
    std::string out = "Player,Team,Pos,GP,G,A\r\n";
    for (const SourceRow& r : source.rows) {
        out += Quoted(std::string(r.name())) + ',' + Quoted(r.codes().joined('/')) + ',' +
               Quoted(std::string(r.position())) + ',' + std::to_string(r.games.value()) + ',' +
               std::to_string(r.goals.value()) + ',' + std::to_string(r.assists.value()) + "\r\n";
    }
    return out;
}

std::unique_ptr<Delivery> MakeFolderDelivery(const QString& folder, const PoolPaths& pair) {
    return std::make_unique<FolderDelivery>(folder, pair);
}

}  // namespace rinkbook
