// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the season history tells the participants' page and mails: each client's place at every
// update of the season, and the report of the latest update when it was an import. Read through
// ReadSeasonTrack (rinkbook_history); a pool without a history has an empty track.

#include <optional>
#include <string>
#include <vector>

#include "pool/pool_state.h"
#include "publish/places.h"

namespace rinkbook {

struct ImportReportSummary {
    bool present = false;
    std::string source;                  // as the import named it: "league:2026-2027", a path
    std::vector<std::string> notFound;   // the players it did not update, UTF-8, pool order
    std::vector<std::string> ambiguous;  // those it could not tell apart
    std::vector<std::string> decreased;  // those whose goals, assists or games went down
};

struct SeasonTrack {
    bool hasHistory = false;
    // The updates that stand, oldest first: the pool's date then, and the competition place of
    // each of today's clients (index c - 1 for client c; nothing where the client was not there).
    struct Update {
        std::string date;
        std::vector<std::optional<CompetitionPlace>> places;
    };
    std::vector<Update> updates;
    // The points each of today's pick rows made at the latest update: its points now less the
    // points of the same player in the state that update was made on, which is what the
    // clients' week points count from (index r for pick row r; nothing for a player who was not
    // in the pool then, and for every row without such a state).
    std::vector<std::optional<int>> pickWeek;
    // The latest update's import report (present only when that update was an import).
    ImportReportSummary lastImport;
};

// The pool's season history as a track. A pool without a history gives an empty track; a history
// that cannot be read throws HistoryError.
SeasonTrack ReadSeasonTrack(const PoolState& pool, bool pickWeeks = true);

// An import's report as the history keeps it (the JSON of `import --format json`).
ImportReportSummary ParseImportReport(const std::string& json);

}  // namespace rinkbook
