// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting the pool's tables back from the data file after a step took them apart (the player list
// of the grid and of the players report, a cancelled update), without ever trading the pool the
// organiser has for something else on disk.

#include <QString>
#include <optional>
#include <vector>

#include "pool/pool_state.h"

namespace rinkbook {

// True when both tables would be stored the same: every text and number the data file holds,
// games of 0 read as 1. prevPoints is left out: an update that ended without a date has moved it in
// memory only, and the data file's value is the one to keep then.
bool SameStoredTables(const std::vector<ClientRow>& clientsA, const std::vector<PickRow>& picksA,
                      const std::vector<ClientRow>& clientsB, const std::vector<PickRow>& picksB);

// Reads the tables again from the data file. `clients` and `picks` are the tables as they stood
// before the step began, which is the organiser's pool. When the file holds that pool, the tables
// are the file's contents. When the file cannot be read, or holds something else (another program
// removed, cut short or replaced it, or the last save did not complete), the tables before the
// step are put back, and the returned text says why; the next save writes them to the file.
std::optional<QString> RestorePoolTables(PoolState& pool, const std::vector<ClientRow>& clients,
                                         const std::vector<PickRow>& picks);

// The reason given when the data file reads but holds other tables than the pool in memory.
QString DataFileChangedText(const QString& dataPath);

}  // namespace rinkbook
