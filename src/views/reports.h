// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed reports: the players' standings, the clients' standings in one list, and every
// client's block with his picks (two blocks a page); and the submit form's sheet.

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "base/progress.h"
#include "platform/printer.h"
#include "pool/picks_file.h"
#include "pool/pool_state.h"

namespace rinkbook {

// Reorders the pick table into the list of distinct players, prints the best picksPerClient of
// them, and puts the tables back from the data file, also when printing fails. When the data file
// no longer reads or holds another pool, the tables are put back as they were before the list and
// the reason is returned.
std::optional<QString> PrintPlayersStats(PoolState& pool, Printer& printer, ProgressSink& progress);
void PrintClientsOnly(const PoolState& pool, Printer& printer);
void PrintClientsStats(const PoolState& pool, Printer& printer);

// The sheet a client fills in: the title line, the name line, and the 14 boxes of seven players
// with a mark box by each, two boxes side by side. marked[i] ticks entry i's box; clientName is
// printed on the name line when given.
struct SubmitSheet {
    std::string title;       // Latin-1
    std::string clientName;  // Latin-1, may be empty
    PicksTable picks;
    std::array<bool, kPicksInFile> marked{};
};
void PrintSubmitSheet(const SubmitSheet& sheet, Printer& printer);
// The sheet's title line for a pool file ("WEST.dat" -> "WEST HOCKEY POOL - SUBMIT FORM").
std::string SubmitSheetTitle(const QString& poolDataPath);

}  // namespace rinkbook
