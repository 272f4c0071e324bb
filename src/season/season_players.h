// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The players a new season is laid out from: a statistics source read as the import reads it,
// one row a player, and the picks-file entry each becomes. "Fill by points" proposes the boxes:
// the 98 best of the chosen positions, seven by seven.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "imports/stats_source.h"

namespace rinkbook {

struct SeasonPlayer {
    int sourceRow = -1;    // its row in the source (a traded player's total row)
    int line = 0;          // the source line or item, for messages
    std::string name;      // normalised "LAST, FIRST", Latin-1
    QString spelling;      // as the source wrote it
    std::string team;      // the current team's code
    std::string position;  // as the source gives it, upper-cased
    int games = 0;
    int goals = 0;
    int assists = 0;
    int points = 0;
    std::string playerId;  // empty when the source gives none
};

// One player a row. A traded player's season-total row (TOT, 2TM) stands for the team rows of
// the same name that go with it; its team is the last of those.
std::vector<SeasonPlayer> SeasonPlayersFromSource(const StatsSource& source);

// The picks-file entry of a player: the name padded or cut to 22 characters, a blank, the team
// (3), a blank, the position padded to 2: 29 characters, as the builder's entries are.
std::string SeasonPickEntry(const SeasonPlayer& player);
// True when the entry had to cut the name.
bool EntryCutsName(const SeasonPlayer& player);

// The name the pool will know the player by: the first 17 characters of his entry, as the import
// normalises them. Two players of one pool name would be one player of the pool (the updates
// would give both the numbers of one), so only one of them can be in the boxes.
std::string PoolNameOf(const SeasonPlayer& player);
// Why `player` cannot join `placed` for that reason; empty when he can.
QString SamePoolNameProblem(const SeasonPlayer& player, const SeasonPlayer& placed);

// The order of "Fill by points": more points first, then more goals, fewer games, the name, the
// player id (as a number when both are digits) and the source's order.
bool StrongerPlayer(const SeasonPlayer& a, const SeasonPlayer& b);

// The position letters "Fill by points" may take: C, L, R, D and G.
inline const QString kFillPositions = QStringLiteral("CLRDG");

// The 98 best players whose position letter is among `positions`, strongest first: box 1 the
// first seven, box 14 the 92nd to the 98th. A player whose pool name a stronger one has is left
// out (named in *leftOut, with why). Nothing when fewer than 98 remain (*eligible then says how
// many do).
std::optional<std::vector<int>> FillByPoints(const std::vector<SeasonPlayer>& players,
                                             const QString& positions, int* eligible = nullptr,
                                             QStringList* leftOut = nullptr);

// The players a typed or imported name stands for, by the import's name rules: every player of
// exactly that normalised name, else those whose first ten characters are the name's. `within`
// limits the search to those players (a box); empty when neither step finds one.
std::vector<int> FindPlayersNamed(const QString& typed, const std::vector<SeasonPlayer>& players,
                                  const std::vector<int>* within = nullptr);

// "C,L,R" or "CLR" as position letters; nothing for an unknown letter or an empty list.
std::optional<QString> ReadPositionLetters(const QString& text);

}  // namespace rinkbook
