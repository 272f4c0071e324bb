// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/player_grid.h"

#include "base/numbers.h"
#include "views/player_list.h"

namespace rinkbook {

// Turns pick rows into the texts of the statistics grid. ListedPlayerCells walks the pick table
// and has PlayerGridCells format each row it keeps, in the same column order as the headings, with
// the seventh cell left empty. The formatters pad or shorten decimals but never cut digits before
// the point.
PlayerGridRow PlayerGridHeadings() {
    return {"Player", "Goals", "Assist", "Games", "Points", "APPG", ""};
}

std::string FormatGridCount(Int16 v) {
    const int n = v.value();
    return (n >= 0 && n <= 9 ? " " : "") + FormatPlain(n);
}

std::string FormatGridPoints(Int16 v) {
    const int n = v.value();
    return (n >= 0 && n <= 99 ? " " : "") + FormatPlain(n);
}

std::string FormatGridAppg(float appg) {
    // Length is measured on the finished text, so a minus sign counts: -1.5 gives "-1.50", five
    // characters, then "-1.5", which fits.
    for (int decimals = 2; decimals >= 0; --decimals) {
        std::string text = FormatFixed(appg, decimals, decimals);
        if (text.size() <= 4) return text;
    }
    return "####";
}

PlayerGridRow PlayerGridCells(const PickRow& row) {
    return {row.player,
            FormatGridCount(row.goals),
            FormatGridCount(row.assists),
            FormatGridCount(row.games),
            FormatGridPoints(row.points),
            FormatGridAppg(row.appg),
            ""};
}

std::string PlayerStandingsTitle(const PoolState& pool) {
    return "HOCKEY PLAYER'S STANDINGS AS OF " + pool.updateDate;
}

std::vector<PlayerGridRow> ListedPlayerCells(const PoolState& pool) {
    std::vector<PlayerGridRow> rows;
    // Every row is tested instead of stopping at the first removed one: sorted by points, removed
    // rows count as 0 and stand above players with negative points.
    for (int i = 1; i <= pool.pickRowCount.value(); ++i)
        if (!IsRemovedRow(pool.picks[i])) rows.push_back(PlayerGridCells(pool.picks[i]));
    return rows;
}

}  // namespace rinkbook
