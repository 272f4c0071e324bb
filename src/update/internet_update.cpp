// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/internet_update.h"

#include <QCoreApplication>
#include <string_view>
#include <unordered_map>

#include "base/errors.h"
#include "base/numbers.h"
#include "internet/stats_parser.h"
#include "pool/totals.h"
#include "update/update_date.h"

namespace rinkbook {

namespace {

// Brings the player figures of a parsed statistics file into the pick rows of the open pool and
// runs the update around that step. InternetUpdate() loads the whole file before it asks for the
// date, and copies the pool before the first change so that the tables can be restored.
// MatchPicks() pairs rows with records by the first ten characters of the name and writes into the
// pool as it goes; undoing a cancelled run is left to its caller. FinishUpdate() comes last and
// decides the outcome.
constexpr std::size_t kNameKeyLength = 10;

// A name shorter than ten characters is its own key, while "Abcdefghij K" and "Abcdefghij L" share
// one. The result points into the caller's text and must not outlive it.
std::string_view NameKey(std::string_view name) {
    return name.substr(0, kNameKeyLength);
}

Int16 StoredNumber(double v, const QString& path, int record, const char* field) {
    const double rounded = RoundHalfEven(v);
    // The range is tested after rounding: 32767.4 becomes 32767 and is kept, 32767.5 becomes 32768
    // and throws. The negated form also catches NaN, for which both comparisons are false.
    if (!(rounded >= Int16::kMin && rounded <= Int16::kMax))
        throw FileError(
            path, record,
            QStringLiteral("The %1 (%2) is outside -32768 to 32767, so no pick was changed.")
                .arg(QLatin1String(field))
                .arg(v, 0, 'g', 17));
    return Int16(static_cast<long long>(rounded));
}

// The name is overwritten too, so a row takes the page's spelling, which may differ after the
// tenth character.
void CopyEntry(PickRow& row, const ParspikEntry& e) {
    row.player = e.name;
    row.position = e.position;
    row.team = e.team;
    row.goals = e.goals;
    row.assists = e.assists;
    row.points = e.points;
    row.games = e.games;
}

}  // namespace

// Records are counted from 1 for the error message. A single number out of range throws and no
// entries are returned, so a half-converted page never reaches the picks.
std::vector<ParspikEntry> ToParspikEntries(const std::vector<ParsedRecord>& records,
                                           const QString& path) {
    std::vector<ParspikEntry> entries;
    entries.reserve(records.size());
    int record = 0;
    for (const ParsedRecord& r : records) {
        ++record;
        entries.push_back({r.name, r.team, r.position,
                           StoredNumber(r.games, path, record, "games played"),
                           StoredNumber(r.goals, path, record, "goals"),
                           StoredNumber(r.assists, path, record, "assists"),
                           StoredNumber(r.points, path, record, "points")});
    }
    return entries;
}

std::vector<ParspikEntry> LoadParspikFile(const QString& path) {
    return ToParspikEntries(LoadParsedFile(path), path);
}

// Handles each name key at its first row: a matching record is copied to that row and to the later
// rows of the same key, which are then passed over. With rows 1 and 4 alike, row 1 fills both,
// adding 1 to searched and 2 to matchedRows. The page must stay unchanged during the run, because
// the lookup table points into its names.
MatchReport MatchPicks(PoolState& pool, const std::vector<ParspikEntry>& page,
                       InternetUpdateView& view, KeepAlive& keepAlive,
                       const std::function<bool()>& cancelRequested) {
    MatchReport report;
    const int n = pool.pickRowCount.value();

    // The first record of each name key: reading the page from the top, the first match wins.
    std::unordered_map<std::string_view, int> firstRecord;
    firstRecord.reserve(page.size());
    // emplace() leaves a key that is already there alone, which is what lets the first record win.
    for (std::size_t k = 0; k < page.size(); ++k)
        firstRecord.emplace(NameKey(page[k].name), static_cast<int>(k));

    // Rows grouped by their name key, taken before any name changes; a match keeps the key (the
    // record's first ten characters are the row's), so the groups stay right through the run.
    std::unordered_map<std::string, int> groupOfKey;
    // Pick rows count from 1, hence the extra element; element 0 is unused.
    std::vector<int> group(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::vector<int>> rowsOfGroup;
    std::vector<int> recordOfGroup;
    for (int i = 1; i <= n; ++i) {
        // The key is a copy, since CopyEntry() later replaces the very name it was taken from.
        std::string key(NameKey(pool.picks[i].player));
        auto [it, added] = groupOfKey.emplace(std::move(key), static_cast<int>(rowsOfGroup.size()));
        if (added) {
            rowsOfGroup.emplace_back();
            auto rec = firstRecord.find(it->first);
            recordOfGroup.push_back(rec == firstRecord.end() ? -1 : rec->second);
        }
        group[static_cast<std::size_t>(i)] = it->second;
        rowsOfGroup[static_cast<std::size_t>(it->second)].push_back(i);
    }

    std::vector<bool> found(static_cast<std::size_t>(n) + 1, false);
    std::unordered_map<std::string, bool> reportedMissing;
    for (int i = 1; i <= n; ++i) {
        if (found[static_cast<std::size_t>(i)]) continue;
        view.searching(pool.picks[i].player);
        keepAlive.pump();
        // Asked after pump(), so a request that arrives during it takes effect before this row is
        // changed.
        if (cancelRequested && cancelRequested()) {
            report.cancelled = true;
            return report;
        }
        ++report.searched;
        const int g = group[static_cast<std::size_t>(i)];
        const int k = recordOfGroup[static_cast<std::size_t>(g)];
        // Rows without a record are not marked as found, so each of them is searched and counted
        // separately.
        if (k < 0) {
            if (!page.empty()) view.comparing(page.back().name);
            ++report.unmatchedRows;
            // Keyed by the full name, not the ten characters: a repeated name is listed once, but
            // two names that share a key are both listed.
            if (reportedMissing.emplace(pool.picks[i].player, true).second)
                report.unmatchedNames.push_back(pool.picks[i].player);
            continue;
        }
        const ParspikEntry& entry = page[static_cast<std::size_t>(k)];
        view.comparing(entry.name);
        view.found(entry.name);
        CopyEntry(pool.picks[i], entry);
        ++report.matchedRows;
        for (int m : rowsOfGroup[static_cast<std::size_t>(g)]) {
            // Rows of a group are in rising order and its first row fills the rest, so this passes
            // over row i itself, already copied above.
            if (m <= i) continue;
            CopyEntry(pool.picks[m], entry);
            found[static_cast<std::size_t>(m)] = true;
            ++report.matchedRows;
        }
    }
    return report;
}

QString NothingMatchedText(const QString& parspikPath) {
    return QCoreApplication::translate(
               "Update",
               "No pick of the pool was found in %1, so no statistics changed and every client's "
               "week points are now 0.\rParse the statistics page that lists the pool's players, "
               "then update again.")
        .arg(parspikPath);
}

UpdateOutcome InternetUpdate(AppContext& app, Dialogs& dialogs, const Clock& clock,
                             ProgressSink& progress, InternetUpdateView& view, KeepAlive& keepAlive,
                             const std::function<bool()>& cancelRequested) {
    if (!MayStartUpdate(app, dialogs)) return UpdateOutcome::Refused;
    UpdateRunningScope running(app);
    PoolState& pool = app.pool;
    std::vector<ParspikEntry> page;
    try {
        RecoverStatsFiles(app.appDir);
        page = LoadParspikFile(app.appFile(QStringLiteral("parspik.txt")));
    } catch (const RinkbookError& e) {
        dialogs.message(
            QCoreApplication::translate(
                "Update", "The parsed statistics could not be read, so nothing was updated.\r") +
            e.message());
        return UpdateOutcome::Refused;
    }
    const std::unique_ptr<PoolChangeScope> scope =
        BeginPoolChange(app, dialogs, clock.today(), &keepAlive, &progress);
    if (!scope) return UpdateOutcome::Refused;
    std::optional<PoolScoring> scoring = LoadUpdateScoring(*scope, dialogs);
    if (!scoring) return UpdateOutcome::Refused;
    // Taken before the date is asked, as that step may already alter updateDate.
    const PoolState before = pool;
    if (AskUpdateDate(pool, dialogs, clock).empty()) {
        // No update has begun: a later save must not write an empty date.
        pool.updateDate = before.updateDate;
        return UpdateOutcome::NoDate;
    }
    try {
        CatchUpRules(pool, *scoring, progress);
    } catch (const RinkbookError& e) {
        RestoreTables(pool, before, dialogs);
        dialogs.message(e.message());
        return UpdateOutcome::Failed;
    }
    // Done while the picks still hold the figures from before this page; MatchPicks() overwrites
    // them next.
    SetWeekBase(pool);
    MatchReport report;
    {
        // The block ends the busy scope before a cancelled run is restored or the update is
        // finished, both of which are handed the dialogs.
        BusyScope busy(progress);
        report = MatchPicks(pool, page, view, keepAlive, cancelRequested);
    }
    // The rows handled before the cancel already carry new figures, so the tables go back to the
    // copy.
    if (report.cancelled) {
        RestoreTables(pool, before, dialogs);
        return UpdateOutcome::Cancelled;
    }
    const UpdateOutcome outcome =
        FinishUpdate(pool, *scope, PoolChange(ChangeKind::InternetUpdate, {}, app.appDir), dialogs,
                     progress, *scoring);
    // An update that matched nothing, an empty page included, still counts as Completed; the
    // message explains the result and does not change the outcome.
    if (outcome == UpdateOutcome::Completed && report.matchedRows == 0)
        dialogs.message(NothingMatchedText(app.appFile(QStringLiteral("parspik.txt"))),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
    return outcome;
}

}  // namespace rinkbook
