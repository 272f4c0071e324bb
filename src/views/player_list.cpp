#include "views/player_list.h"

#include <utility>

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

}  // namespace

void BuildPlayerList(PoolState& pool, ProgressSink& progress) {
    progress.clear();
    progress.printLine("Sorting");
    const int n = pool.pickRowCount.value();
    if (n <= 1) return;
    std::vector<PickRow>& rows = pool.picks;
    // Pass 1: by player text, descending, removing repeats as they meet.
    for (int h = FirstGap(n); (h = (h - 1) / 3) >= 1;) {
        for (int i = h + 1; i <= n; ++i) {
            int j = i - h;
            do {
                if (rows[j].player == rows[j + h].player) RemoveRow(rows[j + h]);
                if (!(rows[j].player < rows[j + h].player)) break;
                std::swap(rows[j], rows[j + h]);
                j -= h;
            } while (j > 0);
        }
    }
    // Pass 2: by points, descending.
    for (int h = FirstGap(n); (h = (h - 1) / 3) >= 1;) {
        for (int i = h + 1; i <= n; ++i) {
            int j = i - h;
            do {
                if (!(rows[j].points < rows[j + h].points)) break;
                std::swap(rows[j], rows[j + h]);
                j -= h;
            } while (j > 0);
        }
    }
}

}  // namespace rinkbook
