// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/client_page.h"

#include <algorithm>

#include "base/errors.h"
#include "base/numbers.h"

namespace rinkbook {

// Builds the texts of one client's page from the pool tables, which it only reads. ClientPageTexts
// fills a flat array, the client line first and then the picks, while FindClientByName supplies a
// client number to ask for. The client number is used as an index unchecked, so callers must pass
// one that exists.
std::string ClientPageHeading(const PoolState& pool, int c) {
    return "DATE " + pool.updateDate + " Players Standing " + " " + std::to_string(c) + " ";
}

ClientPage ClientPageTexts(const PoolState& pool, int c) {
    ClientPage page;
    page.heading = ClientPageHeading(pool, c);
    const ClientRow& client = pool.clients[c];
    page.fields[0] = client.name;
    page.fields[1] = FormatPlain(client.goals.value());
    page.fields[2] = FormatPlain(client.assists.value());
    page.fields[3] = FormatPlain(client.points.value());
    // Caught here so that an overflow costs only field 4; the picks below are still filled in.
    try {
        page.fields[4] = FormatPlain(pool.weekPoints(c).value());
    } catch (const OverflowError& e) {
        page.weekPointsError = e.message();
    }
    const int picks = pool.picksPerClient.value();
    const int shown = std::min(picks, kPagePicks);
    int k = 5;
    // Pick row r starts at field 5 + 7r: the fourteenth (r = 13) fills 96 to 102, the last field.
    // A client with 10 picks stops at 74.
    for (int i = pool.firstPickRow(c); i < pool.firstPickRow(c) + shown; ++i, k += 7) {
        const PickRow& p = pool.picks[i];
        page.fields[k] = p.player;
        page.fields[k + 1] = p.team;
        page.fields[k + 2] = FormatPlain(p.goals.value());
        page.fields[k + 3] = FormatPlain(p.assists.value());
        page.fields[k + 4] = FormatPlain(p.games.value());
        page.fields[k + 5] = FormatPlain(p.points.value());
        page.fields[k + 6] = FormatPointsPerGamePage(p.appg);
    }
    if (picks > kPagePicks)
        page.morePicksNote = "This client has " + std::to_string(picks) + " picks; the first " +
                             std::to_string(kPagePicks) + " are shown.";
    return page;
}

int FindClientByName(const PoolState& pool, const std::string& name) {
    // Clients count from 1, which leaves 0 free to mean not found.
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        if (pool.clients[c].name == name) return c;
    return 0;
}

}  // namespace rinkbook
