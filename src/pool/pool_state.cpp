#include "pool/pool_state.h"

namespace rinkbook {

void SizePoolTables(PoolState& pool) {
    if (pool.clientCount < 1 || pool.picksPerClient < 1)
        throw RinkbookError(QStringLiteral("The pool must have at least one client and one pick."));
    Int16 rows = pool.clientCount * pool.picksPerClient;  // throws past 32767
    pool.pickRowCount = rows;
    pool.clients.assign(static_cast<std::size_t>(pool.clientCount.value()) + 1, ClientRow{});
    pool.picks.assign(static_cast<std::size_t>(rows.value()) + 1, PickRow{});
}

}  // namespace rinkbook
