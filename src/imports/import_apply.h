// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applying an import as the internet update applies a page: week base, the date, the matched
// players' rows, totals, ranking and the save, all on a copy that becomes the pool only once it
// is saved. Then what follows from it: new team codes at the end of the teams file, the
// remembered aliases, and (when asked) parsed.txt and parspik.txt made from the source.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "base/progress.h"
#include "imports/import_match.h"
#include "imports/players_file.h"
#include "pool/parsed_file.h"
#include "pool/pool_state.h"

namespace rinkbook {

class PoolChangeScope;

struct ImportOptions {
    QString appDir;            // teams.pik, pickfile.pik and the parsed files live here
    QString sourceName;        // the source as named, for the report; empty: its origin
    QString aliasesPath;       // the program's aliases (read only: the pool's go to NAME.players)
    bool writeParsed = false;  // also write parsed.txt and parspik.txt from the source
    // Pool name and source name of each row the organiser chose and asked to remember: kept in
    // NAME.players, as every player matched to a row with a league id is.
    std::vector<std::pair<std::string, std::string>> remember;
    // When NAME.players could be damaged: its time stamp. Empty: now.
    QDateTime now;
};

struct ImportResult {
    int playersUpdated = 0;
    int rowsUpdated = 0;
    std::vector<std::string> notFound;    // normalised pool names, in pool order
    std::vector<std::string> ambiguous;   // the same
    std::vector<std::string> teamsAdded;  // codes appended to the teams file
    // The teams file's name: the pool's own NAME.teams when it has one.
    QString teamsFile = QStringLiteral("teams.pik");
    int aliasesRemembered = 0;  // chosen rows remembered in NAME.players
    int idsRemembered = 0;      // players remembered with a league id
    QString playersFile;        // NAME.players, when it was written
    int parsedRecords = -1;     // records written to parsed.txt; -1 when not written
    int parspikRecords = -1;
    // Files after the pool that could not be written; the pool itself is saved.
    QStringList warnings;
    // What could not be written after the save, each as it was before: the new team codes
    // (teams file), the players' ids and chosen names (NAME.players), parsed.txt and parspik.txt
    // when asked for. Whatever runs unattended fails for any of them (the command line's import
    // exits 1, the weekly run fails), the pool's save standing: nothing is lost unsaid.
    bool teamsFailed = false;
    bool playersFailed = false;
    bool parsedFailed = false;
    bool failedAfterSave() const { return teamsFailed || playersFailed || parsedFailed; }
};

// The matched players' values written into their pick rows: goals, assists, games, points =
// goals + assists, and the team when the match gives one. Names and positions stay.
void WriteMatchedRows(PoolState& pool, const ImportPreview& preview, const StatsSource& source);

// In a pool with scoring rules: each matched player's wins, shutouts and OT losses from his row
// (a player with none has no record). Nothing for a pool without rules.
void WriteMatchedGoalies(PoolScoring& scoring, const ImportPreview& preview,
                         const StatsSource& source);

// The whole apply, in the pool's change scope (its lock held since before the pool was read for
// the change): the pair is committed as one change of kind "import". date is the update's date,
// already checked and with the old prompt's rule applied. Throws (RinkbookError, OverflowError,
// FileError) when the pool cannot be recomputed or saved: the pool in memory and its files then
// stay as they were, and nothing else is written. In a pool with scoring rules the picks are scored
// by them, and NAME.stats (the rules, the goalies' statistics) is committed with the pair.
ImportResult ApplyImport(PoolState& pool, const ImportPreview& preview, const StatsSource& source,
                         const std::string& date, const ImportOptions& options,
                         ProgressSink& progress, PoolChangeScope& scope,
                         const CommitFaults& faults = {});

// NAME.players after an import: every matched player whose row carries a league id gets the row's
// spelling and id; a row chosen by hand and remembered replaces the record whole (its id too, so
// a wrong match can always be corrected). Other records stay. Returns how many records of each
// kind were set.
PlayersTable RememberPlayers(const PlayersTable& players, const ImportPreview& preview,
                             const StatsSource& source,
                             const std::vector<std::pair<std::string, std::string>>& remember,
                             int* chosen = nullptr, int* ids = nullptr);

// Appends the codes the teams file lacks; returns those appended.
std::vector<std::string> AppendTeamCodes(const QString& path, const std::vector<std::string>& codes,
                                         const CommitFaults& faults = {});

// The source's accepted rows as parsed records (name padded to 27 characters, team to 3, position
// to 2). A traded player's rows give his season-total row alone, with his last team, so the
// internet update's first match is his whole season.
std::vector<ParsedRecord> ParsedRecordsOfSource(const StatsSource& source);
// The same records one at a time, in the same order, without holding them all.
void ForEachParsedRecord(const StatsSource& source,
                         const std::function<void(const ParsedRecord&)>& take);

struct ParsedFilesWritten {
    int parsedRecords = 0;
    int parspikRecords = 0;
    bool picksFileFound = false;
};
// parsed.txt (every record) and parspik.txt (the records of the players in pickfile.pik, by the
// parser's rule) in appDir, both or neither.
ParsedFilesWritten WriteParsedFilesFromSource(const StatsSource& source, const QString& appDir,
                                              const CommitFaults& faults = {});

// "52 players updated, 2 not found: A, B; C, D." and what else the organiser should know.
QString ImportSummaryText(const ImportResult& result);

}  // namespace rinkbook
