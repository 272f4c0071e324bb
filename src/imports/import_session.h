// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One import as the import window runs it: the source read once, matched against the open pool
// (again whenever the pool has changed underneath), the organiser's choices kept by player name
// across such re-matches, and the preview's rows and texts.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "imports/aliases.h"
#include "imports/import_match.h"
#include "imports/league_source.h"
#include "imports/stats_source.h"
#include "pool/pool_state.h"
#include "pool/season_settings.h"

namespace rinkbook {

class HttpClient;

// The columns of the preview.
enum class PreviewColumn {
    Player,
    Team,
    OldGoals,
    OldAssists,
    OldGames,
    OldPoints,
    NewGoals,
    NewAssists,
    NewGames,
    NewPoints,
    SourceRow,
    How,
};
constexpr int kPreviewColumns = 12;

QString PreviewHeader(PreviewColumn column);
// A cell of the preview. The new values and the source row are empty for a player who is not
// matched; the team shows the change ("BUF → NYR") when the import gives another one. In a pool
// with scoring rules the new points are the rules' (a goalie's wins and shutouts counted).
QString PreviewText(const PlayerMatch& m, const StatsSource& source, PreviewColumn column,
                    const SeasonSettings::Scoring* rules = nullptr);

// How a source row is offered in the chooser, in columns:
// "line 194   FERLAND, TERRY              TOT     LW   42 GP  24 G  31 A".
QString SourceRowText(const SourceRow& row, SourceKind kind);
// Where a row stands: "line" (of a CSV file) or "item" (of a JSON array).
QString PlaceWord(SourceKind kind);

class ImportSession {
public:
    // Reads the source (a league source, a file or an address) and the aliases. Throws
    // FileError (LeagueSourceError for a league source written wrongly); the session is then as
    // it was.
    void load(const QString& source, HttpClient* http, const QString& aliasesPath,
              const SourceOptions& options = {});
    bool loaded() const { return loaded_; }
    const QString& origin() const { return source_.origin; }
    // The source as it was named ("league:2026-2027", a path): the report's "source".
    const QString& sourceName() const { return sourceName_; }
    // Why Apply has nothing to do: the source holds no usable row, or no player of the pool is
    // matched (a row chosen by hand counts); empty when there is something to apply.
    QString nothingToApply() const;

    // Matches against the pool, the organiser's choices applied again to the players they name;
    // the pool's own aliases and ids (NAME.players beside it) before the program's aliases.
    void match(const PoolState& pool);
    // Why the pool's NAME.players could not be read (its ids and aliases left out); empty else.
    const QString& playersFileProblem() const { return damaged_; }
    // True when the pool's picks are no longer those the preview was made from.
    bool stale(const PoolState& pool) const;

    const StatsSource& source() const { return source_; }
    const ImportPreview& preview() const { return preview_; }
    // The pool's scoring rules as of the last match; none in a pool without rules.
    const SeasonSettings::Scoring* rules() const { return rules_ ? &*rules_ : nullptr; }

    // The organiser's row for a player of the preview; remember: keep the pair in aliases.txt
    // once the import is applied.
    void choose(std::size_t player, int sourceRow, bool remember);
    // The pairs to remember, in the order they were chosen.
    std::vector<std::pair<std::string, std::string>> remembered() const;

    // The players in the order the preview lists them: not found, ambiguous, decreasing, chosen
    // by the organiser, then all others; each group in the pool's order.
    std::vector<std::size_t> displayOrder() const;
    // "56 players: 52 matched, 2 not found, 1 ambiguous, 1 decreasing  -  600 rows read, 0
    // refused".
    QString countsText() const;
    // The source rows whose text holds every word of the search (any case), in source order.
    std::vector<int> searchRows(const QString& search) const;

private:
    struct Choice {
        int sourceRow;
        bool remember;
        int order;
    };
    void ApplyChoices();

    StatsSource source_;
    QString sourceName_;
    AliasTable aliases_;  // the program's; the pool's own are read at each match
    QString damaged_;     // why the pool's NAME.players could not be read at the last match
    ImportPreview preview_;
    std::optional<SeasonSettings::Scoring> rules_;
    bool loaded_ = false;
    std::vector<PickRow> matchedPicks_;
    std::map<std::string, Choice> choices_;  // by normalised pool name
    int nextOrder_ = 0;
};

}  // namespace rinkbook
