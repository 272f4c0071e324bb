#pragma once
// Applying an import as the internet update applies a page: week base, the date, the matched
// players' rows, totals, ranking and the save, all on a copy that becomes the pool only once it
// is saved. Then what follows from it: new team codes at the end of the teams file, the
// remembered aliases, and (when asked) parsed.txt and parspik.txt made from the source.

#include <QString>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "base/progress.h"
#include "imports/import_match.h"
#include "pool/parsed_file.h"
#include "pool/pool_state.h"

namespace rinkbook {

class PoolChangeScope;

struct ImportOptions {
    QString appDir;            // teams.pik, pickfile.pik and the parsed files live here
    QString aliasesPath;       // where remembered aliases go
    bool writeParsed = false;  // also write parsed.txt and parspik.txt from the source
    // Pool name and source name of each row the organiser chose and asked to remember.
    std::vector<std::pair<std::string, std::string>> remember;
};

struct ImportResult {
    int playersUpdated = 0;
    int rowsUpdated = 0;
    std::vector<std::string> notFound;                // normalised pool names, in pool order
    std::vector<std::string> ambiguous;               // the same
    std::vector<std::string> teamsAdded;              // codes appended to the teams file
    QString teamsFile = QStringLiteral("teams.pik");  // its name: the pool's own NAME.teams, if any
    int aliasesRemembered = 0;                        // pairs added to aliases.txt
    int parsedRecords = -1;  // records written to parsed.txt; -1 when not written
    int parspikRecords = -1;
    // Files after the pool that could not be written; the pool itself is saved.
    QStringList warnings;
};

// The matched players' values written into their pick rows: goals, assists, games, points =
// goals + assists, and the team when the match gives one. Names and positions stay.
void WriteMatchedRows(PoolState& pool, const ImportPreview& preview, const StatsSource& source);

// The whole apply, in the pool's change scope (its lock held since before the pool was read for
// the change): the pair is committed as one change of kind "import". date is the update's date,
// already checked and with the old prompt's rule applied. Throws (RinkbookError, OverflowError,
// FileError) when the pool cannot be recomputed or saved: the pool in memory and its files then
// stay as they were, and nothing else is written.
ImportResult ApplyImport(PoolState& pool, const ImportPreview& preview, const StatsSource& source,
                         const std::string& date, const ImportOptions& options,
                         ProgressSink& progress, PoolChangeScope& scope,
                         const CommitFaults& faults = {});

// Appends the codes the teams file lacks; returns those appended.
std::vector<std::string> AppendTeamCodes(const QString& path, const std::vector<std::string>& codes,
                                         const CommitFaults& faults = {});

// The source's accepted rows as parsed records (name padded to 27 characters, team to 3, position
// to 2). A traded player's rows give his season-total row alone, with his last team, so the
// internet update's first match is his whole season.
std::vector<ParsedRecord> ParsedRecordsOfSource(const StatsSource& source);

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
