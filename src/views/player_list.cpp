// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/player_list.h"

#include <QCoreApplication>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rinkbook {

namespace {

void RemoveRow(PickRow& row) {
    row.player.clear();
    row.team.clear();
    row.goals = 0;
    row.assists = 0;
    row.games = 0;
    row.points = 0;
    row.appg = 0.0f;
}

int FirstGap(int n) {
    int h = 1;
    do {
        h = 3 * h + 1;
    } while (h < n);
    return h;
}

// The sort runs on small seats, not on the rows: a key that compares as the row's field does, and
// the number of the row the slot stands for. The same comparisons and exchanges as on the rows
// themselves, so the order (ties included) is the same; the rows are moved once at the end.
struct Slot {
    int key;
    int row;
};

// Player texts as numbers that compare as the texts do (by character code, a prefix before the
// longer text); the empty text is 0, below every other.
void RankPlayers(const std::vector<PickRow>& rows, int n, std::vector<Slot>& seats) {
    std::unordered_map<std::string_view, int> ids;
    std::vector<std::string_view> distinct;
    std::vector<int> idOfRow(static_cast<std::size_t>(n) + 1, -1);
    for (int i = 1; i <= n; ++i) {
        const std::string& player = rows[static_cast<std::size_t>(i)].player;
        if (player.empty()) continue;
        auto [it, added] = ids.try_emplace(player, static_cast<int>(distinct.size()));
        if (added) distinct.push_back(player);
        idOfRow[static_cast<std::size_t>(i)] = it->second;
    }
    std::vector<int> order(distinct.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return distinct[static_cast<std::size_t>(a)] < distinct[static_cast<std::size_t>(b)];
    });
    std::vector<int> rankOfId(distinct.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        rankOfId[static_cast<std::size_t>(order[k])] = static_cast<int>(k) + 1;
    for (int i = 1; i <= n; ++i) {
        const int id = idOfRow[static_cast<std::size_t>(i)];
        seats[static_cast<std::size_t>(i)] = {id < 0 ? 0 : rankOfId[static_cast<std::size_t>(id)],
                                              i};
    }
}

// One Shell sort, descending, gaps 1, 4, 13, ...; onEqual sees the moving slot and each slot it is
// compared with, before the comparison, as the text pass wants for its repeats. The moving slot is
// held aside while the others shift, which leaves the same order as exchanging it step by step.
template <typename OnEqual>
void ShellSortDescending(std::vector<Slot>& s, int n, OnEqual onEqual) {
    for (int h = FirstGap(n); (h = (h - 1) / 3) >= 1;) {
        for (int i = h + 1; i <= n; ++i) {
            Slot moving = s[static_cast<std::size_t>(i)];
            int j = i - h;
            do {
                const Slot& a = s[static_cast<std::size_t>(j)];
                onEqual(a, moving);
                if (!(a.key < moving.key)) break;
                s[static_cast<std::size_t>(j + h)] = a;
                j -= h;
            } while (j > 0);
            s[static_cast<std::size_t>(j + h)] = moving;
        }
    }
}

// Both passes on the seats: seats[p].row is the row that ends in place p; removed marks the
// repeats by row.
void SortSeats(const std::vector<PickRow>& rows, int n, std::vector<Slot>& seats,
               std::vector<char>& removed) {
    seats.assign(static_cast<std::size_t>(n) + 1, Slot{});
    removed.assign(static_cast<std::size_t>(n) + 1, 0);
    RankPlayers(rows, n, seats);

    // Pass 1: by player text, descending; of two rows with the same text that meet, the second
    // is removed (its text becomes the empty one).
    ShellSortDescending(seats, n, [&](const Slot& a, Slot& b) {
        if (a.key == b.key) {
            b.key = 0;
            removed[static_cast<std::size_t>(b.row)] = 1;
        }
    });
    // Pass 2: by points, descending; a removed row has 0 points.
    for (int p = 1; p <= n; ++p) {
        Slot& s = seats[static_cast<std::size_t>(p)];
        s.key = removed[static_cast<std::size_t>(s.row)]
                    ? 0
                    : rows[static_cast<std::size_t>(s.row)].points.value();
    }
    ShellSortDescending(seats, n, [](const Slot&, Slot&) {});
}

}  // namespace

void BuildPlayerList(PoolState& pool, ProgressSink& progress) {
    progress.clear();
    progress.printLine(QCoreApplication::translate("Ranking", "Sorting").toLatin1().toStdString());
    const int n = pool.pickRowCount.value();
    if (n <= 1) return;
    std::vector<PickRow>& rows = pool.picks;
    std::vector<Slot> seats;
    std::vector<char> removed;
    SortSeats(rows, n, seats, removed);

    // Row p of the list is the row seats[p].row was: follow each cycle of the permutation once.
    std::vector<char> placed(static_cast<std::size_t>(n) + 1, 0);
    for (int start = 1; start <= n; ++start) {
        if (placed[static_cast<std::size_t>(start)]) continue;
        PickRow held = std::move(rows[static_cast<std::size_t>(start)]);
        int at = start;
        for (;;) {
            placed[static_cast<std::size_t>(at)] = 1;
            const int from = seats[static_cast<std::size_t>(at)].row;
            if (from == start) break;
            rows[static_cast<std::size_t>(at)] = std::move(rows[static_cast<std::size_t>(from)]);
            at = from;
        }
        rows[static_cast<std::size_t>(at)] = std::move(held);
    }
    for (int p = 1; p <= n; ++p)
        if (removed[static_cast<std::size_t>(seats[static_cast<std::size_t>(p)].row)])
            RemoveRow(rows[static_cast<std::size_t>(p)]);
}

std::vector<int> PlayerListRows(const PoolState& pool) {
    const int n = pool.pickRowCount.value();
    std::vector<int> out;
    if (n == 1 && !IsRemovedRow(pool.picks[1])) out.push_back(1);
    if (n <= 1) return out;
    std::vector<Slot> seats;
    std::vector<char> removed;
    SortSeats(pool.picks, n, seats, removed);
    out.reserve(static_cast<std::size_t>(n));
    for (int p = 1; p <= n; ++p) {
        const int row = seats[static_cast<std::size_t>(p)].row;
        if (!removed[static_cast<std::size_t>(row)] &&
            !IsRemovedRow(pool.picks[static_cast<std::size_t>(row)]))
            out.push_back(row);
    }
    return out;
}

}  // namespace rinkbook
