#include "pool/totals.h"

#include <algorithm>
#include <utility>

namespace rinkbook {

void SetWeekBase(PoolState& pool) {
    for (int c = 1; c <= pool.clientCount.value(); ++c) pool.clients[c].prevPoints = pool.clients[c].points;
}

void RecomputeClientTotals(PoolState& pool, ProgressSink& progress) {
    BusyScope busy(progress);
    const int clients = pool.clientCount.value();
    // Sum first, store after: an overflow part way leaves no client half updated.
    struct Totals {
        Int16 goals, assists, points;
    };
    std::vector<Totals> totals(static_cast<std::size_t>(clients) + 1);
    for (int c = 1; c <= clients; ++c) {
        Totals t{};
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            t.points += p.points;
            t.goals += p.goals;
            t.assists += p.assists;
        }
        totals[c] = t;
    }
    for (int c = 1; c <= clients; ++c) {
        pool.clients[c].goals = totals[c].goals;
        pool.clients[c].assists = totals[c].assists;
        pool.clients[c].points = totals[c].points;
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            PickRow& p = pool.picks[i];
            if (p.points != 0) {
                int games = p.games.value() == 0 ? 1 : p.games.value();
                p.appg = static_cast<float>(p.points.value()) / static_cast<float>(games);
            }
        }
    }
    progress.clear();
}

namespace {

void ExchangeClients(PoolState& pool, int j, int m) {
    std::swap(pool.clients[j], pool.clients[m]);
    const int perClient = pool.picksPerClient.value();
    std::swap_ranges(pool.picks.begin() + pool.firstPickRow(j),
                     pool.picks.begin() + pool.firstPickRow(j) + perClient,
                     pool.picks.begin() + pool.firstPickRow(m));
}

}  // namespace

void RankClients(PoolState& pool, ProgressSink& progress) {
    progress.clear();
    const int n = pool.clientCount.value();
    if (n == 1) return;
    int h = 1;
    do {
        h = 3 * h + 1;
    } while (h < n);
    for (;;) {
        h = (h - 1) / 3;
        if (h < 1) break;
        for (int i = h + 1; i <= n; ++i) {
            int j = i - h;
            do {
                if (!(pool.clients[j].points < pool.clients[j + h].points)) break;
                ExchangeClients(pool, j, j + h);
                j -= h;
            } while (j > 0);
        }
    }
    for (int c = 1; c <= n; ++c) {
        progress.printLine("Sorting " + std::to_string(c));
        // P full bubble passes with a strict comparison leave the picks in descending points with
        // ties in their old order; a stable sort gives exactly that order without the P^2 cost.
        auto first = pool.picks.begin() + pool.firstPickRow(c);
        auto last = pool.picks.begin() + pool.lastPickRow(c) + 1;
        std::stable_sort(first, last, [](const PickRow& a, const PickRow& b) { return b.points < a.points; });
    }
}

}  // namespace rinkbook
