// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/import_apply.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_lock.h"
#include "base/file_stream.h"
#include "imports/aliases.h"
#include "imports/import_report.h"
#include "internet/stats_parser.h"
#include "pool/picks_file.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "scoring/scoring.h"
#include "update/team_table.h"

namespace rinkbook {

namespace {

// ParsedText pads or cuts each record's name to this fixed width, so the key taken from its front
// further down always has its full length.
constexpr std::size_t kParsedNameLength = 27;
constexpr std::size_t kPickKeyLength = 10;

// A text the parsed files can hold: no double quote (an apostrophe, as the parser stores one), no
// control character; padded with blanks or cut to length.
std::string ParsedText(std::string_view from, std::size_t length) {
    // Works on single bytes: a double quote becomes an apostrophe, and bytes 0x00-0x1F and
    // 0x7F-0x9F become blanks. Both are replaced one for one, so the text keeps its length until
    // the resize below.
    std::string text(from);
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"') c = '\'';
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) c = ' ';
    }
    // Handles both directions: with length 2, "C" becomes "C " and a longer text loses its tail.
    text.resize(length, ' ');
    return text;
}

// The team comes from the caller and not from the row, because a season-total row can be written
// with a team found on another row of the same name.
ParsedRecord Record(const SourceRow& row, const std::string& team) {
    ParsedRecord r;
    r.name = ParsedText(row.name(), kParsedNameLength);
    r.team = ParsedText(team.substr(0, 3), 3);
    r.position = ParsedText(row.position(), 2);
    r.games = row.games.value();
    r.goals = row.goals.value();
    r.assists = row.assists.value();
    // Points are goals plus assists here too, as in WriteMatchedRows, so both ways of using a
    // source give the same figure.
    r.points = row.goals.value() + row.assists.value();
    return r;
}

// Names are parted by semicolons because a name can hold a comma itself: "A, B; C, D" is two
// names.
QString NamesList(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& n : names) list << QString::fromLatin1(n);
    return list.join(QStringLiteral("; "));
}

}  // namespace

void WriteMatchedRows(PoolState& pool, const ImportPreview& preview, const StatsSource& source) {
    for (const PlayerMatch& m : preview.players) {
        if (m.status != MatchStatus::Matched) continue;
        // m.row indexes source.rows, so the preview must have been made from this very source;
        // at() throws if the index lies outside it.
        const SourceRow& row = source.rows.at(static_cast<std::size_t>(m.row));
        const Int16 points = row.goals + row.assists;
        // One player can stand on several pick rows, and each gets the same values. The indexes
        // are used unchecked, so they must belong to the pool passed in.
        for (int i : m.player.rows) {
            PickRow& p = pool.picks[static_cast<std::size_t>(i)];
            p.goals = row.goals;
            p.assists = row.assists;
            p.games = row.games;
            p.points = points;
            // A match without a team leaves the pick's present team alone instead of blanking it.
            if (!m.team.empty()) p.team = m.team;
        }
    }
}

void WriteMatchedGoalies(PoolScoring& scoring, const ImportPreview& preview,
                         const StatsSource& source) {
    if (!scoring.active()) return;
    for (const PlayerMatch& m : preview.players) {
        if (m.status != MatchStatus::Matched) continue;
        const SourceRow& row = source.rows.at(static_cast<std::size_t>(m.row));
        const GoalieStats goalie{row.wins, row.shutouts, row.otLosses};
        // A goalie whose wins, shutouts and OT losses no longer count as any loses his earlier
        // record, so old figures do not outlive an import that lacks them.
        if (goalie.any())
            scoring.goalies[m.player.name] = goalie;
        else
            scoring.goalies.erase(m.player.name);
    }
}

ImportResult ApplyImport(PoolState& pool, const ImportPreview& preview, const StatsSource& source,
                         const std::string& date, const ImportOptions& options,
                         ProgressSink& progress, PoolChangeScope& scope,
                         const CommitFaults& faults) {
    // All changes go to this copy. If a step up to and including SavePool throws, the caller's
    // pool has not been touched.
    PoolState next = pool;
    PoolScoring scoring = LoadPoolScoring(scope.pair());
    CatchUpRules(next, scoring, progress);
    // Must run before WriteMatchedRows, which overwrites the goals, assists, games and points:
    // here the rows still hold what they held before the import.
    SetWeekBase(next);
    next.updateDate = date;
    WriteMatchedRows(next, preview, source);
    WriteMatchedGoalies(scoring, preview, source);
    // Runs after both writes, so it sees the new skater rows and goalie records together. The
    // totals follow it and the ranking comes last, each building on the step before.
    ScoreChange(next, scoring, scope, progress);
    RecomputeClientTotals(next, progress);
    RankClients(next, progress);
    // The season history keeps the import's report with the change: the week's "not found",
    // ambiguous and decreases, as `import --format json` prints them, and the digest of its rows,
    // by which the weekly routine knows an answer applied already (by the window or the tool).
    QJsonObject report =
        ImportReportObject(options.sourceName.isEmpty() ? source.origin : options.sourceName,
                           source, preview, true, WeighsGoalies(scoring.rules));
    report.insert(QStringLiteral("digest"), QString::fromStdString(RowsDigest(source)));
    SavePool(next, scope,
             PoolChange(ChangeKind::Import,
                        QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString(),
                        options.appDir),
             faults);
    // Reached only when SavePool has returned, so the pool in memory never runs ahead of its
    // files.
    pool = std::move(next);

    ImportResult result;
    // May name a team many times, once for each matched player; AppendTeamCodes drops the repeats
    // and the codes already known.
    std::vector<std::string> codes;
    for (const PlayerMatch& m : preview.players) {
        switch (m.status) {
            case MatchStatus::Matched:
                ++result.playersUpdated;
                // Players and rows are counted apart: one player on three pick rows adds 1 to
                // playersUpdated and 3 to rowsUpdated.
                result.rowsUpdated += static_cast<int>(m.player.rows.size());
                if (!m.team.empty()) codes.push_back(m.team);
                break;
            case MatchStatus::Unmatched:
                result.notFound.push_back(m.player.name);
                break;
            case MatchStatus::Ambiguous:
                result.ambiguous.push_back(m.player.name);
                break;
        }
    }

    // The pool is saved: what follows can no longer undo it, so a failure is told, not thrown.
    const QString teamsPath = TeamsFileFor(options.appDir, scope.pair());
    result.teamsFile = QFileInfo(teamsPath).fileName();
    if (!codes.empty()) {
        try {
            // A teams file that does not exist is not created: teamsAdded then stays empty and no
            // failure is flagged.
            if (QFileInfo::exists(teamsPath))
                result.teamsAdded = AppendTeamCodes(teamsPath, codes, faults);
        } catch (const RinkbookError& e) {
            result.teamsFailed = true;
            result.warnings << QStringLiteral(
                                   "The new team codes could not be added to the "
                                   "teams file.\r") +
                                   e.message();
        }
    }
    // The pool's own memory of its players: under the pool's lock, read again as it stands.
    const QString playersPath = PlayersFilePath(scope.pair());
    try {
        const PlayersFile players = LoadPlayersFile(playersPath);
        int chosen = 0, ids = 0;
        // This next is the players table and hides the pool copy of the same name, whose content
        // has already been moved into pool.
        const PlayersTable next =
            RememberPlayers(players.table, preview, source, options.remember, &chosen, &ids);
        // An unchanged table is normally not written again, but a file with damaged content is,
        // even when the import adds nothing.
        if (next != players.table || !players.damaged.isEmpty()) {
            const QString said = SavePlayersFile(
                playersPath, players, next,
                options.now.isValid() ? options.now : QDateTime::currentDateTime(), faults);
            if (!said.isEmpty()) result.warnings << said;
            result.playersFile = playersPath;
        }
        // Set only after any save has returned, so after a failure both counts stay 0 and the
        // summary does not claim names that were not kept.
        result.aliasesRemembered = chosen;
        result.idsRemembered = ids;
    } catch (const RinkbookError& e) {
        result.playersFailed = true;
        result.warnings << QStringLiteral(
                               "The players' ids and the chosen names could not be "
                               "remembered.\r") +
                               e.message();
    }
    if (options.writeParsed) {
        try {
            // What a killed --write-parsed left goes first, as a pool's own temporaries do.
            RecoverStatsFiles(options.appDir);
            const ParsedFilesWritten written =
                WriteParsedFilesFromSource(source, options.appDir, faults);
            // The counts are copied only on success. Without writeParsed, or after a failure, they
            // keep their -1, by which ImportSummaryText leaves the parsed files out.
            result.parsedRecords = written.parsedRecords;
            result.parspikRecords = written.parspikRecords;
        } catch (const RinkbookError& e) {
            result.parsedFailed = true;
            result.warnings << QStringLiteral(
                                   "parsed.txt and parspik.txt could not be "
                                   "written; they are as they were.\r") +
                                   e.message();
        }
    }
    return result;
}

PlayersTable RememberPlayers(const PlayersTable& players, const ImportPreview& preview,
                             const StatsSource& source,
                             const std::vector<std::pair<std::string, std::string>>& remember,
                             int* chosen, int* ids) {
    PlayersTable next = players;
    int byHand = 0, byId = 0;
    for (const PlayerMatch& m : preview.players) {
        if (m.status != MatchStatus::Matched) continue;
        const SourceRow& row = source.rows.at(static_cast<std::size_t>(m.row));
        // Both must hold: the match was chosen by hand, and the pool name is on the remember list.
        // Only the pool name is compared; the spelling stored comes from the matched row.
        const bool remembered =
            m.how == MatchHow::Chosen &&
            std::any_of(remember.begin(), remember.end(),
                        [&](const auto& pair) { return pair.first == m.player.name; });
        if (remembered) {
            // Stored even when the row has no league id, unlike the branch below. Such a player
            // counts as chosen only, never in both counts.
            next[m.player.name] = {row.spelling(), row.playerId};
            ++byHand;
        } else if (row.playerId > 0) {
            // Also takes a hand-chosen row that was not asked to be remembered, provided it has an
            // id.
            next[m.player.name] = {row.spelling(), row.playerId};
            ++byId;
        }
    }
    if (chosen) *chosen = byHand;
    if (ids) *ids = byId;
    return next;
}

std::vector<std::string> AppendTeamCodes(const QString& path, const std::vector<std::string>& codes,
                                         const CommitFaults& faults) {
    // Made before the file is read and kept until the function returns, so reading, comparing and
    // writing all fall within its lifetime.
    const SharedFileChange change(path);
    std::set<std::string> known;
    for (std::string& c : LoadTeamsFile(path)) known.insert(std::move(c));
    std::vector<std::string> added;
    // insert reports false for a code already in the file or met earlier in the list. With BOS in
    // the file, the codes TOR, BOS, TOR add TOR once; new codes keep the order of their first
    // appearance.
    for (const std::string& code : codes)
        if (!code.empty() && known.insert(code).second) added.push_back(code);
    if (added.empty()) return added;
    // The file is read again as raw bytes, so its existing content is carried over as it is and
    // not rebuilt from the loaded codes.
    std::string bytes = ReadWholeFile(path);
    // A last line without an ending would run together with the first new code. An empty file gets
    // no leading blank line.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    FieldWriter w;
    for (const std::string& code : added) w.text(code).endRecord();
    bytes += w.bytes();
    WriteFileAtomically({path, std::move(bytes)}, faults);
    return added;
}

// Sorts row numbers instead of rows. For the names B, A, B, B with row 2 the season total, byName
// is 1, 0, 2, 3, runStart is 0, 1, 4 and runOf is 1, 0, 1, 1. Row 0 then gives row 2's record, row
// 1 its own, and rows 2 and 3 nothing.
void ForEachParsedRecord(const StatsSource& source,
                         const std::function<void(const ParsedRecord&)>& take) {
    const std::size_t n = source.rows.size();
    // The rows in the order of their names, of one name in source order: each name's rows are a
    // run, found for every row through its run's number (a few bytes a row, however large).
    std::vector<std::uint32_t> byName(n);
    for (std::size_t k = 0; k < n; ++k) byName[k] = static_cast<std::uint32_t>(k);
    // The sort must be stable: the test for a name's first row and the search for the last team
    // both rely on source order within a run.
    std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return source.rows[a].name() < source.rows[b].name();
    });
    std::vector<std::uint32_t> runOf(n);
    std::vector<std::size_t> runStart;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || source.rows[byName[i]].name() != source.rows[byName[i - 1]].name())
            runStart.push_back(i);
        // Indexed by source row, not by sorted place, so the last loop can go through the source
        // in its own order and still find each row's run.
        runOf[byName[i]] = static_cast<std::uint32_t>(runStart.size() - 1);
    }
    // An end mark that lets the last run be bounded like the others. With no rows it leaves a
    // single entry, hence no runs.
    runStart.push_back(n);
    // Of each run, its one season-total row; n when it has none or several.
    std::vector<std::size_t> totalOf(runStart.size() - 1, n);
    for (std::size_t run = 0; run + 1 < runStart.size(); ++run) {
        int totals = 0;
        for (std::size_t i = runStart[run]; i < runStart[run + 1]; ++i)
            if (source.rows[byName[i]].seasonTotal) {
                totalOf[run] = byName[i];
                ++totals;
            }
        // With two or more totals under one name it is unclear which one counts, so the run is
        // treated as having none and its rows are given singly.
        if (totals != 1) totalOf[run] = n;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const SourceRow& row = source.rows[k];
        const std::uint32_t run = runOf[k];
        const std::size_t begin = runStart[run], end = runStart[run + 1];
        // A name of several rows, one of them a season total: that row alone, once, at the name's
        // first row, with the last team the rows name.
        if (end - begin > 1 && totalOf[run] < n) {
            // Only the run's first row in source order gives the record; the others are skipped,
            // so the player appears once, at his first place.
            if (byName[begin] != k) continue;
            std::string team;
            // Later rows overwrite earlier ones, and rows without a team are passed over, so a
            // blank last row does not lose the team.
            for (std::size_t i = begin; i < end; ++i)
                if (!source.rows[byName[i]].currentTeam().empty())
                    team = source.rows[byName[i]].currentTeam();
            take(Record(source.rows[totalOf[run]], team));
            continue;
        }
        // Reached for a name with a single row, or with none or several totals: each row gives its
        // own record. A season-total row takes its first code and needs at least one.
        take(Record(row, row.seasonTotal ? std::string(row.codes().front()) : row.currentTeam()));
    }
}

std::vector<ParsedRecord> ParsedRecordsOfSource(const StatsSource& source) {
    std::vector<ParsedRecord> records;
    ForEachParsedRecord(source, [&](const ParsedRecord& r) { records.push_back(r); });
    return records;
}

ParsedFilesWritten WriteParsedFilesFromSource(const StatsSource& source, const QString& appDir,
                                              const CommitFaults& faults) {
    ParsedFilesWritten written;
    std::unordered_set<std::string> pickKeys;
    const QString picksPath = appDir + QLatin1Char('/') + PicksFileName();
    // Without a picks file the key set stays empty: parsed.txt is still written in full, and
    // parspik.txt gets no records.
    if (QFileInfo::exists(picksPath)) {
        written.picksFileFound = true;
        for (const std::string& entry : LoadPicksTable(picksPath).entries)
            if (entry.size() >= kPickKeyLength) pickKeys.insert(entry.substr(0, kPickKeyLength));
    }
    // Written as they are made: a large source's records are never all in memory.
    StagedFile parsed(appDir + QLatin1Char('/') + ParsedFileName(), faults.write);
    // Both files are staged and committed only after the last record, so an exception while the
    // records are made never reaches the commit.
    StagedFile parspik(appDir + QLatin1Char('/') + ParspikFileName(), faults.write);
    ForEachParsedRecord(source, [&](const ParsedRecord& r) {
        // A fresh writer for each record, so its bytes are exactly that record and can go
        // unchanged into both files.
        FieldWriter w;
        WriteParsedRecord(w, r);
        parsed.write(w.bytes());
        ++written.parsedRecords;
        // The record's name is already padded, so its key is always ten characters: "Li, A" gives
        // "Li, A" and five blanks. It matches only an entry that begins with the same ten, blanks
        // included.
        if (pickKeys.count(r.name.substr(0, kPickKeyLength))) {
            parspik.write(w.bytes());
            ++written.parspikRecords;
        }
    });
    // The two change as one, under the lock of the page's files.
    CommitStagedStatsFiles(appDir, {&parsed, &parspik}, faults);
    return written;
}

namespace {
// Gives the free function below a tr() with the translation context ImportSummary; changing that
// name would cut the texts off from their translations.
struct SummaryTexts {
    Q_DECLARE_TR_FUNCTIONS(ImportSummary)
};
}  // namespace

QString ImportSummaryText(const ImportResult& result) {
    QString text = (result.playersUpdated == 1 ? SummaryTexts::tr("%1 player updated")
                                               : SummaryTexts::tr("%1 players updated"))
                       .arg(result.playersUpdated);
    if (!result.notFound.empty())
        text += SummaryTexts::tr(", %1 not found: %2")
                    .arg(result.notFound.size())
                    .arg(NamesList(result.notFound));
    if (!result.ambiguous.empty())
        text += SummaryTexts::tr(", %1 ambiguous: %2")
                    .arg(result.ambiguous.size())
                    .arg(NamesList(result.ambiguous));
    text += QLatin1Char('.');
    // Each further remark becomes a line of its own after the first sentence, and nothing is added
    // when there is none.
    QStringList more;
    if (!result.teamsAdded.empty()) {
        QStringList codes;
        for (const std::string& c : result.teamsAdded) codes << QString::fromLatin1(c);
        // Both values go in through one arg call, so a percent sign in the file name cannot be
        // taken for the second placeholder.
        more << SummaryTexts::tr(
                    "New team codes added to the end of %1, so the manual "
                    "update asks for their players: %2.")
                    .arg(result.teamsFile, codes.join(QStringLiteral(", ")));
    }
    // Only names chosen by hand are told; players remembered through a league id are counted in
    // the result but not mentioned here.
    if (result.aliasesRemembered > 0)
        more << (result.aliasesRemembered == 1
                     ? SummaryTexts::tr("%1 chosen name remembered in %2 for the next import.")
                     : SummaryTexts::tr("%1 chosen names remembered in %2 for the next import."))
                    .arg(result.aliasesRemembered)
                    .arg(QFileInfo(result.playersFile).fileName());
    if (result.parsedRecords >= 0)
        more << SummaryTexts::tr("parsed.txt now holds %1 players and parspik.txt %2.")
                    .arg(result.parsedRecords)
                    .arg(result.parspikRecords);
    for (const QString& w : result.warnings) more << w;
    // Lines are parted by a bare CR, which the warnings also use inside themselves, so one warning
    // can take two lines.
    if (!more.isEmpty()) text += QLatin1Char('\r') + more.join(QLatin1Char('\r'));
    return text;
}

}  // namespace rinkbook
