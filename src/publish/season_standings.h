// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standings as they are published for a season: the pool with what its side files add — the
// season history's change of place, place lines and week in words, NAME.season's title, note and
// prizes, and (when display-names is on) NAME.people's display names and NAME.players' spellings.
// One function for every way out (the export window, rinkbook-cli export, the weekly routine).

#include <QStringList>

#include "pool/pool_state.h"
#include "publish/standings.h"

namespace rinkbook {

// Throws FileError when NAME.season cannot be read or holds a bad value (the organiser must mend
// it). A season history, NAME.people or NAME.players that cannot be read leaves out what it would
// add, and `notes` says so, one line each.
// `use`: the mails also tell each pick's points of the week, which the exported files do not show
// and which costs reading the previous update's pool from the history.
enum class StandingsFor { Mails, Files };
PublishedStandings CollectSeasonStandings(const PoolState& pool, QStringList* notes,
                                          StandingsFor use = StandingsFor::Mails);

}  // namespace rinkbook
