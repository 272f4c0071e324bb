// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Matching the pool's players against a statistics source, and the preview of what an import
// would change. Each step runs only when the one before found no candidate: the organiser's
// alias, the league's player id the pool remembers, the exact name, the first ten characters;
// several candidates are told apart by the remembered id, a season-total row, then by team, then
// by team and position.

#include <map>
#include <string>
#include <vector>

#include "imports/aliases.h"
#include "imports/players_file.h"
#include "imports/stats_source.h"
#include "pool/pool_state.h"
#include "scoring/scoring.h"

namespace rinkbook {

// One distinct player of the pool: a normalised name among the pick rows, in the order of first
// appearance; team, position and old values are those of its first row.
struct PoolPlayer {
    std::string name;      // normalised
    std::string stored;    // the first row's player field as the pool holds it
    std::string team;      // trimmed, upper-cased
    std::string position;  // as stored
    Int16 goals, assists, games, points;
    GoalieStats goalie;     // what NAME.stats holds for him (a pool with scoring rules)
    std::vector<int> rows;  // every pick row of the player, in pool order
    // The teams of those rows, each once in pool order: two players of one name on two teams.
    std::vector<std::string> teams;
};

std::vector<PoolPlayer> DistinctPoolPlayers(const PoolState& pool);

enum class MatchStatus { Matched, Unmatched, Ambiguous };
// How the candidates were found, and how one of several was told apart. A row the organiser
// chose in the import window is "chosen" on both counts.
enum class MatchHow { Alias, Id, Exact, FirstTen, Chosen };
enum class MatchBy { Only, Total, Team, Position, Chosen };

// The words the command-line tool prints for them: "alias", "exact", "first ten", "only", ...
const char* MatchHowWord(MatchHow how);
const char* MatchByWord(MatchBy by);

struct PlayerMatch {
    PoolPlayer player;
    MatchStatus status = MatchStatus::Unmatched;
    MatchHow how = MatchHow::Exact;
    MatchBy by = MatchBy::Only;
    std::vector<int> candidates;  // indices into the source's rows, in source order
    int row = -1;                 // the matching source row (an index), when matched
    // The team the import writes (cut to three characters); empty when the team stays.
    std::string team;
    // fewer goals, assists or games than the pool holds (or wins, shutouts, OT losses than
    // NAME.stats holds)
    bool decrease = false;
};

struct ImportPreview {
    std::vector<PlayerMatch> players;  // in the pool's order of first appearance
    int matched = 0;
    int unmatched = 0;
    int ambiguous = 0;
    int decreasing = 0;
};

// The candidates of one pool name and how they were found (steps 1 to 4); none when no step
// found any.
std::vector<int> FindCandidates(const std::string& poolName, const StatsSource& source,
                                const AliasTable& aliases, MatchHow* how,
                                const PlayerIds& ids = {});

// goalies: the goalies' statistics NAME.stats holds (a pool with scoring rules), for decreases.
ImportPreview MatchPool(const PoolState& pool, const StatsSource& source, const AliasTable& aliases,
                        const PlayerIds& ids = {}, const GoalieTable& goalies = {});

// The organiser's choice of a source row for one player of the preview (an unmatched or an
// ambiguous one, or a matched one chosen again). The counts follow.
void ChooseSourceRow(ImportPreview& preview, const StatsSource& source, std::size_t player,
                     int sourceRow);

// True when the row's values are below what the pool holds for the player: goals, assists, or
// games (0 games counting as 1, as the pool reads them).
bool IsDecrease(const PoolPlayer& player, const SourceRow& row);

// The candidate as the preview and the command-line tool show it: "NAME (TEAM)".
std::string CandidateLabel(const SourceRow& row);

}  // namespace rinkbook
