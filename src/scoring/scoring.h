// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pool's scoring rules: points = goal x goals + assist x assists + win x wins + shutout x
// shutouts + ot-loss x OT losses. The rules are [scoring] of NAME.season; NAME.stats beside the
// pair holds the rules the pick rows' points were last computed by and each goalie's wins,
// shutouts and OT losses (the pool's data file has no field for them). It is committed with the
// pair, so the season history keeps both together and undo restores them together.
//
// A pool without rules and without NAME.stats is scored as it always was (points = goals +
// assists in the manual update and the editor, the page's points as they stand): every
// function here leaves such a pool alone.
//
// NAME.stats, in the program's field syntax (CR LF): the first record the rules in force as five
// numbers (goal, assist, win, shutout, ot-loss); then one record a pool player with any goalie
// statistic: the normalised pool name (UTF-8, as NAME.players keys it), wins, shutouts, OT losses.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/progress.h"
#include "platform/translations.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"
#include "pool/season_settings.h"

namespace rinkbook {

class PoolChangeScope;

using ScoringRules = SeasonSettings::Scoring;

bool SameRules(const ScoringRules& a, const ScoringRules& b);
// The rules weigh a goalie's wins, shutouts or OT losses.
bool WeighsGoalies(const ScoringRules& rules);
// "Goal 1, assist 1, win 2, shutout 2" (the weights that are not 0; goal and assist always), in
// the organiser's language.
QString RulesInWords(const ScoringRules& rules);
// The same in `language`, for a page or a mail written in the pool's.
QString RulesInWordsIn(Language language, const ScoringRules& rules);

struct GoalieStats {
    Int16 wins;
    Int16 shutouts;
    Int16 otLosses;
    bool any() const { return wins != 0 || shutouts != 0 || otLosses != 0; }
    friend bool operator==(const GoalieStats&, const GoalieStats&) = default;
};
// By normalised pool name (Latin-1 bytes, as NAME.players).
using GoalieTable = std::map<std::string, GoalieStats>;

struct StatsFile {
    ScoringRules rules;  // the rules in force
    GoalieTable goalies;
    friend bool operator==(const StatsFile& a, const StatsFile& b) {
        return SameRules(a.rules, b.rules) && a.goalies == b.goalies;
    }
};

QString StatsFilePath(const PoolPaths& pair);
// Throws FileError naming the file and the record: a record cut short, a weight outside 0..10, a
// count below 0, a record that names no player.
StatsFile ParseStatsFile(std::string_view bytes, const QString& fileName);
std::string FormatStatsFile(const StatsFile& file);

// What a change of a pool scores by.
struct PoolScoring {
    ScoringRules rules;      // [scoring] of NAME.season: what the pool is to be scored by
    ScoringRules inForce;    // what its points were last computed by: NAME.stats's, else G + A
    bool statsFile = false;  // NAME.stats stands beside the pair
    GoalieTable goalies;
    QString poolName;  // for the overflow message: the data file's path
    // The pool is scored by rules, or its points still are (its rules were just set back to
    // G + A): NAME.stats is kept up to date. Otherwise everything is as it always was.
    bool active() const { return rules.hasRules() || inForce.hasRules(); }
    GoalieStats goalieOf(const std::string& player) const;
};

// NAME.season and NAME.stats beside the pair. Throws FileError when either cannot be read.
PoolScoring LoadPoolScoring(const PoolPaths& pair);

// The normalised pool name of a pick's player text (the key of NAME.stats and NAME.players).
std::string PoolPlayerKey(const std::string& player);

// A pick's points under the rules. OverflowError naming the player and the pool when the sum
// leaves -32768..32767.
Int16 RulesPoints(const ScoringRules& rules, const PickRow& row, const GoalieStats& goalie,
                  const QString& poolName);

// Every pick's points from the rules (nothing for an inactive pool). With moveBase, each client's
// prevPoints moves by as much as its points, so that its week points stay as they were: a change
// of rules is no week's update. The clients' totals follow (RecomputeClientTotals). Throws
// OverflowError (a pick or a total) with the pool as it was.
void ScorePicks(PoolState& pool, const PoolScoring& scoring, bool moveBase, ProgressSink& progress);

// The start of every change that sets points, in a pool whose [scoring] is no longer the rules
// its points were computed by (NAME.season written by hand): every pick is scored by the new
// rules first, week points unchanged, so the change's own week counts only its own statistics.
void CatchUpRules(PoolState& pool, PoolScoring& scoring, ProgressSink& progress);

// NAME.stats as the change leaves it (the rules scored by, the goalies' statistics), made part of
// the scope's next commit. Nothing for an inactive pool.
void StageStatsFile(const PoolScoring& scoring, const PoolPaths& pair, PoolChangeScope& scope);

// What every change that sets points does last before totals and ranking: scores the picks by
// the rules and stages NAME.stats (nothing for an inactive pool).
void ScoreChange(PoolState& pool, const PoolScoring& scoring, PoolChangeScope& scope,
                 ProgressSink& progress);

// The goalies of a pool: each distinct player of its picks who plays in goal (position G) or has
// statistics in NAME.stats, in the order of his first pick, with what NAME.stats holds for him.
struct PoolGoalie {
    std::string key;     // the normalised pool name
    std::string player;  // as the first pick holds it (Latin-1)
    std::string team;
    GoalieStats stats;
};
std::vector<PoolGoalie> PoolGoalies(const PoolState& pool, const PoolScoring& scoring);

// A count typed by the organiser: digits only (blanks around them ignored), 0 to 32767.
std::optional<Int16> ReadGoalieCount(const QString& text);

// A change of the pool's rules, in its scope, on the pool as it stands: every pick scored by the
// new rules with week points unchanged, the clients ranked, and NAME.stats and NAME.season's
// [scoring] committed with the pair as one change of kind `rules`. False (nothing changed) when
// the pool is scored by these rules already. Throws OverflowError (a pick or a total) or FileError
// with the pool and its files as they were.
bool ChangeRules(PoolState& pool, PoolChangeScope& scope, const ScoringRules& rules,
                 ProgressSink& progress);

// The goalies' wins, shutouts and OT losses set by hand (Season > Goalie Statistics...): the
// table replaces NAME.stats's, the picks are scored, and the pair is committed with NAME.stats as
// one edit. Throws as ChangeRules does.
void SetGoalieStatistics(PoolState& pool, PoolChangeScope& scope, const GoalieTable& goalies,
                         ProgressSink& progress);

}  // namespace rinkbook
