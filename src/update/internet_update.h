// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The internet update: every pick matched by the first ten characters of its name against the
// parsed statistics page (parspik.txt), the page's values copied into it and into the later picks
// of the same player; then totals, ranking and save.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "base/progress.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "pool/parsed_file.h"
#include "pool/pool_state.h"
#include "update/update_run.h"

namespace rinkbook {

// A parsed page record with its numbers as the pool stores them.
struct ParspikEntry {
    std::string name;
    std::string team;
    std::string position;
    Int16 games;
    Int16 goals;
    Int16 assists;
    Int16 points;
};

// The numbers rounded half to even. A number outside -32768..32767 cannot be stored: FileError
// naming the file and the record, before any pick has changed.
std::vector<ParspikEntry> ToParspikEntries(const std::vector<ParsedRecord>& records,
                                           const QString& path);
// The whole file, read once for a run.
std::vector<ParspikEntry> LoadParspikFile(const QString& path);

// Where a run shows its progress: the pick searched, the page line compared, the line that matched.
class InternetUpdateView {
public:
    virtual ~InternetUpdateView() = default;
    virtual void searching(const std::string& pick) = 0;
    virtual void comparing(const std::string& line) = 0;
    virtual void found(const std::string& line) = 0;
};

class NullInternetView final : public InternetUpdateView {
public:
    void searching(const std::string&) override {}
    void comparing(const std::string&) override {}
    void found(const std::string&) override {}
};

struct MatchReport {
    int searched = 0;     // rows looked up in the page
    int matchedRows = 0;  // rows that took the page's values (searched or copied)
    int unmatchedRows = 0;
    std::vector<std::string> unmatchedNames;  // distinct, in pool order
    bool cancelled = false;
};

// Matches every pick row against the page, the first matching record winning; matched rows take
// name, team, position, goals, assists, points and games. cancelRequested is asked after each
// pump; when it says yes, the run stops with report.cancelled (the tables then hold the rows
// changed so far; the caller restores them).
MatchReport MatchPicks(PoolState& pool, const std::vector<ParspikEntry>& page,
                       InternetUpdateView& view, KeepAlive& keepAlive,
                       const std::function<bool()>& cancelRequested = {});

// After a run that matched no pick (an empty parspik.txt, a page of another season): the pool was
// saved all the same, with every week's points 0.
QString NothingMatchedText(const QString& parspikPath);

// The whole run on app.pool: checks, the page read, the date, week base, matching, then recompute,
// rank and save (in the pool's change scope). A cancel puts the tables back from the data file and
// saves nothing. A run that matched nothing is saved and then warned of.
UpdateOutcome InternetUpdate(AppContext& app, Dialogs& dialogs, const Clock& clock,
                             ProgressSink& progress, InternetUpdateView& view, KeepAlive& keepAlive,
                             const std::function<bool()>& cancelRequested = {});

}  // namespace rinkbook
