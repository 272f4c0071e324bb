// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/totals.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "base/errors.h"

namespace rinkbook {

void SetWeekBase(PoolState& pool) {
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        pool.clients[c].prevPoints = pool.clients[c].points;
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
        try {
            for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
                const PickRow& p = pool.picks[i];
                t.points += p.points;
                t.goals += p.goals;
                t.assists += p.assists;
            }
        } catch (const OverflowError&) {
            // Say whose totals: the organiser has a pool of thousands of clients.
            const std::string& name = pool.clients[c].name;
            throw OverflowError(
                QStringLiteral("Overflow: the totals of client %1 (%2) of %3 would leave the range "
                               "-32768 to 32767.")
                    .arg(c)
                    .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))
                             .trimmed())
                    .arg(pool.dataPath.isEmpty() ? QStringLiteral("the pool") : pool.dataPath));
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

// Moves client order[k] to row k + 1 for every k, with its block of picks, following the cycles
// of the permutation so that no copy of the tables is made.
void ApplyClientOrder(PoolState& pool, std::vector<int>& order) {
    const int n = pool.clientCount.value();
    const int perClient = pool.picksPerClient.value();
    for (int start = 1; start <= n; ++start) {
        if (order[start] == start) continue;
        int hole = start;
        ClientRow client = std::move(pool.clients[start]);
        std::vector<PickRow> block(
            std::make_move_iterator(pool.picks.begin() + pool.firstPickRow(start)),
            std::make_move_iterator(pool.picks.begin() + pool.firstPickRow(start) + perClient));
        for (;;) {
            int from = order[hole];
            order[hole] = hole;
            if (from == start) break;
            pool.clients[hole] = std::move(pool.clients[from]);
            std::move(pool.picks.begin() + pool.firstPickRow(from),
                      pool.picks.begin() + pool.firstPickRow(from) + perClient,
                      pool.picks.begin() + pool.firstPickRow(hole));
            hole = from;
        }
        pool.clients[hole] = std::move(client);
        std::move(block.begin(), block.end(), pool.picks.begin() + pool.firstPickRow(hole));
    }
}

// Descending points, ties in their old order. The order is found on the points alone and then
// carried out by following its cycles, so each row moves once.
void SortPicksByPoints(std::vector<PickRow>::iterator first, std::vector<PickRow>::iterator last) {
    const int n = static_cast<int>(last - first);
    if (n > 64) {
        std::stable_sort(first, last,
                         [](const PickRow& a, const PickRow& b) { return b.points < a.points; });
        return;
    }
    int order[64];
    for (int k = 0; k < n; ++k) {
        int j = k;
        for (; j > 0 && first[order[j - 1]].points < first[k].points; --j) order[j] = order[j - 1];
        order[j] = k;
    }
    for (int start = 0; start < n; ++start) {
        if (order[start] == start) continue;
        PickRow held = std::move(first[start]);
        int hole = start;
        for (;;) {
            int from = order[hole];
            order[hole] = hole;
            if (from == start) break;
            first[hole] = std::move(first[from]);
            hole = from;
        }
        first[hole] = std::move(held);
    }
}

}  // namespace

void RankClients(PoolState& pool, ProgressSink& progress) {
    progress.clear();
    const int n = pool.clientCount.value();
    if (n == 1) return;
    // The Shell sort runs on client numbers and their points; every exchange it makes is the
    // exchange of the two clients with their picks, carried out on the tables once the order is
    // known.
    std::vector<int> order(static_cast<std::size_t>(n) + 1);
    std::vector<Int16> points(static_cast<std::size_t>(n) + 1);
    for (int c = 1; c <= n; ++c) {
        order[c] = c;
        points[c] = pool.clients[c].points;
    }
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
                if (!(points[j] < points[j + h])) break;
                std::swap(points[j], points[j + h]);
                std::swap(order[j], order[j + h]);
                j -= h;
            } while (j > 0);
        }
    }
    ApplyClientOrder(pool, order);
    const std::string sorting =
        QCoreApplication::translate("Ranking", "Sorting ").toLatin1().toStdString();
    for (int c = 1; c <= n; ++c) {
        progress.printLine(sorting + std::to_string(c));
        // P full bubble passes with a strict comparison leave the picks in descending points with
        // ties in their old order: a stable sort gives exactly that order.
        SortPicksByPoints(pool.picks.begin() + pool.firstPickRow(c),
                          pool.picks.begin() + pool.lastPickRow(c) + 1);
    }
}

}  // namespace rinkbook
