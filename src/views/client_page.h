// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of one client's standings page: the heading line and the 103 fields (the client line,
// then seven fields for each of the 14 pick rows).

#include <QString>
#include <array>
#include <string>

#include "pool/pool_state.h"

namespace rinkbook {

constexpr int kPageFields = 103;
constexpr int kPagePicks = 14;

struct ClientPage {
    std::string heading;
    // Field k as the page numbers them: 0 name, 1-4 totals and week points, then 5 + 7r .. 11 + 7r
    // for pick row r. Rows the client does not have are empty.
    std::array<std::string, kPageFields> fields;
    // Empty unless the client has more picks than the page has rows.
    std::string morePicksNote;
    // Set (and the week points field left empty) when the client's week points leave the 16-bit
    // range: the message naming the client.
    QString weekPointsError;
};

// "DATE ", the update date, " Players Standing ", then the client number with a blank each side.
std::string ClientPageHeading(const PoolState& pool, int c);

// The page of client c (1 .. clientCount). A pool with fewer than 14 picks a client leaves the
// later rows empty; with more, the first 14 are shown and the note says how many there are.
ClientPage ClientPageTexts(const PoolState& pool, int c);

// The first client, from 1 upwards, whose name is exactly the given text; 0 when none is.
int FindClientByName(const PoolState& pool, const std::string& name);

}  // namespace rinkbook
