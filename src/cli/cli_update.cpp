// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli update: the internet update without windows, from the parsed page parspik.txt.

#include "base/errors.h"
#include "base/fields.h"
#include "base/latin1_text.h"
#include "cli/cli_common.h"
#include "internet/stats_parser.h"
#include "pool/pool_change_scope.h"
#include "pool/totals.h"
#include "scoring/scoring.h"
#include "update/internet_update.h"
#include "update/update_date.h"
#include "update/update_run.h"

namespace rinkbook::cli {

// Applies the parsed page parspik.txt to a pool and saves the result as one change. The arguments
// and the date are checked before the lock is taken. Inside the scope the pool is read, dated,
// matched against the page, scored, totalled, ranked and saved, and each step works on what the
// one before left in memory. The report at the end comes from the MatchReport and is printed only
// after the save.
int UpdateCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    QStringList rest;
    // Without --date the update carries env.today, written in the same form as a typed date.
    const QString typedDate = OptionValue(args, QStringLiteral("--date"),
                                          QString::fromLatin1(DateMmDdYyyy(env.today)), &rest);
    QStringList more;
    const QString appDir = AppDirOption(rest, env, &more);
    QStringList poolArgs;
    const int waitMs = WaitOption(more, &poolArgs);
    if (poolArgs.size() != 1)
        throw UsageError{CliText::tr("update takes one pool file (POOL.dat)").toStdString()};
    // The same rules as the window's date prompt: one line, Latin-1, no double quote.
    if (HasControlCharacter(typedDate))
        throw UsageError{
            CliText::tr("--date cannot hold a line break, a tab or another control character")
                .toStdString()};
    // No value means that the text cannot be stored, while an empty string is a value; so the two
    // cases get separate messages.
    const std::optional<std::string> date = StorableText(typedDate);
    if (!date)
        throw UsageError{
            CliText::tr("--date cannot hold a double quote or a character outside Latin-1")
                .toStdString()};
    if (date->empty()) throw UsageError{CliText::tr("--date cannot be empty").toStdString()};

    const PoolPaths pair = DerivePoolPaths(poolArgs.front());
    // Only warns: the update goes on with appDir even when the message is printed.
    WarnOfOtherProgramDir(pair, appDir, err);
    // The pool stays locked for the whole read-modify-write: a second update waits, and the window
    // never saves over this one.
    PoolChangeScope scope(pair, env.changeObserver, waitMs);
    PoolState pool = PoolFromFiles(pair, scope.read(), env.today);
    // Pick rows count from 1, so a pool with a pick has at least 2 entries. The size must be
    // tested first, or picks[1] could lie outside the vector.
    if (pool.picks.size() < 2 || pool.picks[1].player.empty()) throw RinkbookError(NoPoolText());
    // Comes before the page is loaded, so that what is read is the state after the recovery.
    RecoverStatsFiles(appDir);
    const QString pagePath = appDir + QStringLiteral("/parspik.txt");
    const std::vector<ParspikEntry> page = LoadParspikFile(pagePath);

    PoolScoring scoring = LoadPoolScoring(pair);
    NullProgress progress;
    CatchUpRules(pool, scoring, progress);
    pool.updateDate = ApplyUpdateDateRule(*date, env.today);
    // Must run while the pool still holds the figures from before this page; once picks are
    // matched and totals recomputed, they are gone.
    SetWeekBase(pool);
    NullInternetView view;
    NoKeepAlive keepAlive;
    const MatchReport report = MatchPicks(pool, page, view, keepAlive);
    // A pool with scoring rules scores the page's goals and assists by them.
    ScoreChange(pool, scoring, scope, progress);
    // Totals are sums over the picks, so they wait for the scoring, and ranking waits for the
    // totals. The save comes last, so the files get the finished order.
    RecomputeClientTotals(pool, progress);
    RankClients(pool, progress);
    SavePool(pool, scope, PoolChange(ChangeKind::InternetUpdate, {}, appDir));

    out << CliText::tr("Updated %1 from %2, date %3")
               .arg(pool.dataPath, pagePath, QString::fromStdString(Utf8(pool.updateDate)))
               .toStdString()
        << "\n";
    out << CliText::tr("Matched %1 of %2 picks.")
               .arg(report.matchedRows)
               .arg(pool.pickRowCount.value())
               .toStdString()
        << "\n";
    if (report.unmatchedNames.empty()) {
        out << CliText::tr("Every pick was found.").toStdString() << "\n";
    } else {
        // This counts pick rows while the list below holds names, so the two numbers need not
        // agree.
        out << CliText::tr("Not found (%1 picks kept their values):")
                   .arg(report.unmatchedRows)
                   .toStdString()
            << "\n";
        for (const std::string& name : report.unmatchedNames) out << "  " << Utf8(name) << "\n";
    }
    // Tested after the save: even with no match the new date is stored, and the exit code tells a
    // script that no pick was found.
    if (report.matchedRows == 0) {
        err << "rinkbook-cli: " << TerminalText(NothingMatchedText(pagePath)) << "\n";
        return kCliNothingMatched;
    }
    return kCliOk;
}

}  // namespace rinkbook::cli
