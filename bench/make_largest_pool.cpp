// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' pool as files, for the report script's end-to-end runs of rinkbook-cli:
//
//     make_largest_pool DIR/NAME.dat [CLIENTS]      (default 2340 clients of 14 picks)

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "pool/pool_files.h"
#include "pool/totals.h"
#include "pool_fixture.h"

// Builds the generated pool, computes its totals and ranking, and saves it as a header and data
// pair whose paths derive from the one name given. Bad arguments end with 2 before a pool is
// built, a RinkbookError with 1, success with 0.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: make_largest_pool DIR/NAME.dat [CLIENTS]\n");
        return 2;
    }
    // Text that is not a number becomes 0 here, so the range check refuses it too.
    const int clients = args.size() == 2 ? args[1].toInt() : 2340;
    if (clients < 1 || clients > 2340) {
        std::fprintf(stderr, "make_largest_pool: CLIENTS must be 1 to 2340\n");
        return 2;
    }
    try {
        rinkbook::PoolState pool = rinkbook::bench::LargestPool(clients);
        const rinkbook::PoolPaths paths = rinkbook::DerivePoolPaths(args[0]);
        pool.headerPath = paths.headerPath;
        pool.dataPath = paths.dataPath;
        rinkbook::NullProgress progress;
        // LargestPool leaves the client totals unset, so they are computed before the ranking and
        // the save.
        rinkbook::RecomputeClientTotals(pool, progress);
        rinkbook::RankClients(pool, progress);
        rinkbook::SavePool(pool);
    } catch (const rinkbook::RinkbookError& e) {
        std::fprintf(stderr, "make_largest_pool: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
