// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli import: the pool brought up to date from a CSV or JSON statistics source, with the
// same matching, preview and apply as the import window.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_io.h"
#include "base/latin1_text.h"
#include "cli/cli_common.h"
#include "imports/aliases.h"
#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/import_report.h"
#include "imports/import_session.h"
#include "imports/league_source.h"
#include "imports/stats_source.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/season_settings.h"
#include "pool/totals.h"
#include "scoring/scoring.h"
#include "update/update_date.h"
#include "update/update_run.h"

namespace rinkbook::cli {

namespace {

struct ImportArgs {
    QString source;
    QString poolFile;
    QString format;
    QString date;
    QString aliasesPath;
    QString appDir;
    QString leagueUrl;  // --league-url: the service's address for a league source
    qint64 timeoutMs = 120'000;
    bool aliasesNamed = false;  // --aliases FILE: it must be there
    bool dryRun = false;
    bool allowDecrease = false;
    bool writeParsed = false;
    int waitMs = 0;
};

ImportArgs ParseImportArgs(const QStringList& args, const CliEnvironment& env) {
    ImportArgs a;
    QStringList rest;
    a.format = FormatOption(args, &rest);
    if (a.format == QStringLiteral("csv"))
        throw UsageError{CliText::tr("import's --format is text or json").toStdString()};
    a.date = OptionValue(rest, QStringLiteral("--date"),
                         QString::fromLatin1(DateMmDdYyyy(env.today)), &rest);
    a.aliasesPath = OptionValue(rest, QStringLiteral("--aliases"), QString(), &rest);
    a.appDir = AppDirOption(rest, env, &rest);
    a.waitMs = WaitOption(rest, &rest);
    a.leagueUrl = OptionValue(rest, QStringLiteral("--league-url"), QString(), &rest);
    a.timeoutMs = TimeoutOption(rest, &rest);
    a.dryRun = TakeFlag(rest, QStringLiteral("--dry-run"));
    a.allowDecrease = TakeFlag(rest, QStringLiteral("--allow-decrease"));
    a.writeParsed = TakeFlag(rest, QStringLiteral("--write-parsed"));
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw UsageError{CliText::tr("import has no option %1").arg(r).toStdString()};
    if (rest.size() != 2)
        throw UsageError{
            CliText::tr("import takes a source and one pool file (POOL.dat)").toStdString()};
    if (a.appDir.isEmpty()) throw UsageError{CliText::tr("--appdir cannot be empty").toStdString()};
    a.aliasesNamed = !a.aliasesPath.isEmpty();
    if (a.aliasesPath.isEmpty()) a.aliasesPath = a.appDir + QLatin1Char('/') + AliasesFileName();
    a.source = rest[0];
    a.poolFile = rest[1];
    if (IsLeagueSource(a.source)) {
        try {
            ParseLeagueSource(a.source, env.today);
        } catch (const LeagueSourceError& e) {
            throw UsageError{e.message().toStdString()};
        }
    }
    if (!a.leagueUrl.isEmpty())
        if (const QString refusal = LeagueUrlRefusal(a.leagueUrl); !refusal.isEmpty())
            throw UsageError{refusal.toStdString()};
    return a;
}

std::string Said(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

std::string Numbers(const SourceRow& row) {
    return QCoreApplication::translate("Cli", "%1 G, %2 A, %3 GP")
        .arg(row.goals.value())
        .arg(row.assists.value())
        .arg(row.games.value())
        .toStdString();
}

void PrintText(const ImportArgs& a, const StatsSource& source, const ImportPreview& preview,
               std::ostream& out) {
    // A JSON source's rows are items of its list, as the window says; a CSV's are lines.
    const std::string place = PlaceWord(source.kind).toStdString();
    out << CliText::tr("Source %1: %2 rows read, %3 refused")
               .arg(a.source)
               .arg(source.rowsRead())
               .arg(source.refused.size())
               .toStdString()
        << "\n";
    for (const RefusedRow& r : source.refused)
        out << "  "
            << CliText::tr("refused %1 %2: %3")
                   .arg(QString::fromStdString(place))
                   .arg(r.line)
                   .arg(r.reason())
                   .toStdString()
            << "\n";
    out << CliText::tr("Matched %1, not found %2, ambiguous %3, decreasing %4")
               .arg(preview.matched)
               .arg(preview.unmatched)
               .arg(preview.ambiguous)
               .arg(preview.decreasing)
               .toStdString()
        << "\n";
    for (const PlayerMatch& m : preview.players) {
        const std::string name = Utf8(m.player.name);
        switch (m.status) {
            case MatchStatus::Matched: {
                const SourceRow& row = source.rows[static_cast<std::size_t>(m.row)];
                out << "  " << name << " <- " << place << " " << row.line << " "
                    << Utf8(std::string(row.name())) << " ("
                    << Said("MatchWord", MatchHowWord(m.how)) << ", "
                    << Said("MatchWord", MatchByWord(m.by)) << CliText::tr("): ").toStdString()
                    << Numbers(row);
                if (!m.team.empty())
                    out << CliText::tr(", team %1")
                               .arg(QString::fromStdString(Utf8(m.team)))
                               .toStdString();
                if (m.decrease) out << CliText::tr("  DECREASE").toStdString();
                out << "\n";
                break;
            }
            case MatchStatus::Unmatched:
                out << "  " << name << CliText::tr(": not found").toStdString() << "\n";
                break;
            case MatchStatus::Ambiguous: {
                out << "  " << name << CliText::tr(": ambiguous between").toStdString();
                for (std::size_t i = 0; i < m.candidates.size(); ++i)
                    out << (i ? "; " : " ")
                        << Utf8(CandidateLabel(
                               source.rows[static_cast<std::size_t>(m.candidates[i])]));
                out << "\n";
                break;
            }
        }
    }
}

}  // namespace

int ImportCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    const ImportArgs a = ParseImportArgs(args, env);
    if (HasControlCharacter(a.date))
        throw UsageError{
            CliText::tr("--date cannot hold a line break, a tab or another control character")
                .toStdString()};
    const std::optional<std::string> date = StorableText(a.date);
    if (!date)
        throw UsageError{
            CliText::tr("--date cannot hold a double quote or a character outside Latin-1")
                .toStdString()};
    if (date->empty()) throw UsageError{CliText::tr("--date cannot be empty").toStdString()};
    WarnOfOtherProgramDir(DerivePoolPaths(a.poolFile), a.appDir, err);

    // The program's own aliases.txt is missing until a first name is remembered; a file the
    // organiser names and that cannot be read would otherwise match without his aliases unseen.
    const AliasTable programAliases =
        a.aliasesNamed ? ParseAliases(ReadWholeFile(a.aliasesPath), a.aliasesPath)
                       : LoadAliases(a.aliasesPath);
    // The pool's own aliases and ids (NAME.players) come before the program's aliases.
    const PoolMemory memory = LoadPoolMemory(DerivePoolPaths(a.poolFile), programAliases);
    if (!memory.damaged.isEmpty())
        err << "rinkbook-cli: " << TerminalText(memory.damaged) << "\nrinkbook-cli: "
            << CliText::tr(
                   "its ids and aliases are left out; an import that is applied keeps "
                   "it aside and starts a new one.")
                   .toStdString()
            << "\n";
    // A dry run, and a real run that is refused (a decrease, a client's total past 16 bits),
    // leave every file as it was, the season history too: they read the pool without its change
    // scope.
    PoolState pool = OpenPoolFiles(a.poolFile, env.today);
    SourceOptions sourceOptions;
    sourceOptions.today = env.today;
    sourceOptions.leagueUrl = a.leagueUrl;
    // The pool's own address of the service, when the command names none.
    if (IsLeagueSource(a.source) && a.leagueUrl.isEmpty())
        sourceOptions.leagueUrl =
            ReadSeasonSettings(SeasonSettingsPath(DerivePoolPaths(a.poolFile))).source.leagueUrl;
    sourceOptions.goalies = PoolHasGoalie(pool);
    const bool goalieRules =
        WeighsGoalies(ReadSeasonSettings(SeasonSettingsPath(DerivePoolPaths(a.poolFile))).scoring);
    sourceOptions.timeoutMs = a.timeoutMs;
    // The pages as they come, for someone watching; a cron job's mail gets none of it.
    if (env.progressTerminal)
        sourceOptions.onPage = [&err](const LeaguePage& page) {
            err << "\r" << LeaguePageText(page).toStdString() << "   " << std::flush;
        };
    const StatsSource source = [&] {
        try {
            // "-": standard input, within the bound of a file (a pipe named as a file stays
            // refused, as it could be read for ever).
            StatsSource read =
                IsStandardStream(a.source)
                    ? ReadStatsSource(ReadStandardInput(env, kMaxSourceBytes), StandardInputName())
                    : LoadImportSource(a.source, env.http, sourceOptions);
            if (env.progressTerminal && read.pages > 0) err << "\n";
            return read;
        } catch (...) {
            if (env.progressTerminal && IsLeagueSource(a.source)) err << "\n";
            throw;
        }
    }();
    auto matchPool = [&](const PoolState& pool) {
        if (pool.picks.size() < 2 || pool.picks[1].player.empty())
            throw RinkbookError(NoPoolText());
        return MatchPool(pool, source, memory.aliases, memory.ids, memory.goalies);
    };
    ImportPreview preview = matchPool(pool);

    auto report = [&](bool applied) {
        if (a.format == QStringLiteral("json"))
            out << QJsonDocument(
                       ImportReportObject(a.source, source, preview, applied, goalieRules))
                       .toJson(QJsonDocument::Indented)
                       .toStdString();
        else
            PrintText(a, source, preview, out);
    };
    auto refusedDecrease = [&] {
        report(false);
        err << "rinkbook-cli: "
            << (preview.decreasing == 1 ? CliText::tr("%1 player would lose %2:")
                                        : CliText::tr("%1 players would lose %2:"))
                   .arg(preview.decreasing)
                   .arg(QString::fromStdString(DecreaseWords(preview, source)))
                   .toStdString();
        for (const PlayerMatch& m : preview.players)
            if (m.status == MatchStatus::Matched && m.decrease)
                err << " " << Utf8(m.player.name) << ";";
        err << CliText::tr(" nothing was written (--allow-decrease applies it anyway).")
                   .toStdString()
            << "\n";
        return kCliFileError;
    };

    // A source without a usable row, or one no pool player is in, is no week to record: a cron
    // job learns it from the status, dry run or not.
    auto nothingToApply = [&] {
        if (!source.rows.empty() && preview.matched > 0) return false;
        report(false);
        err << "rinkbook-cli: "
            << (source.rows.empty()
                    ? CliText::tr("the source holds no row that can be used; nothing was written.")
                    : CliText::tr("no player of the pool matched a row of the source; nothing "
                                  "was written."))
                   .toStdString()
            << "\n";
        return true;
    };
    if (nothingToApply()) return kCliNothingMatched;
    NullProgress progress;
    // A client's total past 16 bits refuses the import before anything is written; a dry run
    // says so as the real run would.
    {
        PoolState trial = pool;
        PoolScoring scoring = LoadPoolScoring(DerivePoolPaths(a.poolFile));
        CatchUpRules(trial, scoring, progress);
        WriteMatchedRows(trial, preview, source);
        WriteMatchedGoalies(scoring, preview, source);
        ScorePicks(trial, scoring, false, progress);
        RecomputeClientTotals(trial, progress);
    }
    if (a.dryRun) {
        report(false);
        if (a.format != QStringLiteral("json"))
            out << CliText::tr("Dry run: nothing was written.").toStdString() << "\n";
        return kCliOk;
    }
    if (preview.decreasing > 0 && !a.allowDecrease) return refusedDecrease();
    // The real run holds the pool's lock from before it reads the pool again until it is saved,
    // so that no other change comes in between.
    PoolChangeScope scope(DerivePoolPaths(a.poolFile), env.changeObserver, a.waitMs);
    pool = PoolFromFiles(scope.pair(), scope.read(), env.today);
    preview = matchPool(pool);
    if (nothingToApply()) return kCliNothingMatched;
    if (preview.decreasing > 0 && !a.allowDecrease) return refusedDecrease();
    ImportOptions options;
    options.appDir = a.appDir;
    options.sourceName = a.source;
    options.aliasesPath = a.aliasesPath;
    options.writeParsed = a.writeParsed;
    const ImportResult result = ApplyImport(
        pool, preview, source, ApplyUpdateDateRule(*date, env.today), options, progress, scope);
    report(true);
    if (a.format != QStringLiteral("json"))
        out << CliText::tr("Saved %1, date %2.")
                   .arg(pool.dataPath, QString::fromStdString(Utf8(pool.updateDate)))
                   .toStdString()
            << "\n"
            << TerminalText(ImportSummaryText(result)) << "\n";
    for (const QString& w : result.warnings) err << "rinkbook-cli: " << TerminalText(w) << "\n";
    // A file that follows the save and was not written fails the run: an unattended import
    // must never lose a team code or a remembered name without a failure to show for it.
    const std::string saved = pool.dataPath.toStdString();
    if (result.teamsFailed)
        err << QCoreApplication::translate(
                   "cli_import",
                   "rinkbook-cli: the pool %1 is saved; its new team codes are not in %2.\n")
                   .arg(QString::fromStdString(saved), result.teamsFile)
                   .toStdString();
    if (result.playersFailed)
        err << QCoreApplication::translate(
                   "cli_import",
                   "rinkbook-cli: the pool %1 is saved; the players' ids and chosen names are "
                   "not remembered.\n")
                   .arg(QString::fromStdString(saved))
                   .toStdString();
    if (result.parsedFailed)
        err << "rinkbook-cli: "
            << CliText::tr("the pool %1 is saved; --write-parsed failed.")
                   .arg(QString::fromStdString(saved))
                   .toStdString()
            << "\n";
    if (result.failedAfterSave()) return kCliFileError;
    return kCliOk;
}

}  // namespace rinkbook::cli
