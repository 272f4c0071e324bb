// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the player statistics grid: headings, the blank-padded number cells, the points per
// game cell and the title above the grid.

#include <array>
#include <string>
#include <vector>

#include "pool/pool_state.h"

namespace rinkbook {

constexpr int kPlayerGridColumns = 7;
using PlayerGridRow = std::array<std::string, kPlayerGridColumns>;

// Row 0 of the grid: "Player", "Goals", "Assist", "Games", "Points", "APPG" and an empty column.
PlayerGridRow PlayerGridHeadings();

// Goals, assists and games: two characters, 0-9 as a blank and the digit. Values that need more
// than two characters (above 99, or below -9) are shown whole: the cell has room, and a cut number
// would be a wrong one.
std::string FormatGridCount(Int16 v);
// Points: 0-99 with one blank before the digits, 100-999 as the three digits; anything else
// (above 999, negative) whole, as plain decimal.
std::string FormatGridPoints(Int16 v);
// Points per game in at most four characters: two decimals while they fit ("1.42"), else one
// ("12.5", "-1.5"), else none ("123", "1235"); "####" for a value no four characters can hold.
std::string FormatGridAppg(float appg);

// Columns 0 to 6 of a listed player.
PlayerGridRow PlayerGridCells(const PickRow& row);

// "HOCKEY PLAYER'S STANDINGS AS OF " and the date of the last update.
std::string PlayerStandingsTitle(const PoolState& pool);

// The grid's rows 1 .. m after BuildPlayerList: every pick row that is not removed, in table order.
std::vector<PlayerGridRow> ListedPlayerCells(const PoolState& pool);

}  // namespace rinkbook
