// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The season laid out for the history window: one row per entry, one column per followed client
// (ordered by the latest place), each cell the client's place and points in that entry; and the
// latest update's biggest movers and best week points. No widgets: the window shows this.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "history/season_history.h"

namespace rinkbook {

class SeasonTable {
public:
    struct Client {
        qint64 follow = 0;
        std::string name;
    };

    SeasonTable() = default;
    // entries: every entry, oldest first, each with its clients.
    explicit SeasonTable(std::vector<HistoryEntry> entries);

    std::size_t rowCount() const { return entries_.size(); }
    std::size_t clientCount() const { return clients_.size(); }
    const HistoryEntry& entry(std::size_t row) const { return entries_[row]; }
    const Client& client(std::size_t k) const { return clients_[k]; }
    // Whether the row is a state of the season as it stands (not an undo, not undone).
    bool stands(std::size_t row) const { return stands_[row]; }
    // The client's place and points in the row; place 0 when it was not in the pool then.
    int place(std::size_t row, std::size_t k) const { return places_[row * clients_.size() + k]; }
    int points(std::size_t row, std::size_t k) const { return points_[row * clients_.size() + k]; }
    // Nothing when the week's points were out of range.
    std::optional<int> weekPoints(std::size_t row, std::size_t k) const {
        return weekPoints_[row * clients_.size() + k];
    }
    // The rows that stand, oldest first: the points of the chart.
    std::vector<std::size_t> standingRows() const;

private:
    std::vector<HistoryEntry> entries_;
    std::vector<bool> stands_;
    std::vector<Client> clients_;
    std::vector<int> places_;
    std::vector<int> points_;
    std::vector<std::optional<int>> weekPoints_;
};

// The places of the movers and of the week's best are competition places, as the participants'
// page has them: 1 + the clients with more points, shared by clients on equal points.
struct Mover {
    std::size_t client = 0;  // column of the SeasonTable
    int from = 0;            // place at the previous update
    int to = 0;              // place at the latest
    bool fromTied = false;   // shared then
    bool toTied = false;     // shared now
};

// A client whose week's points were out of range is none of the week's best.
struct WeekBest {
    std::size_t client = 0;
    int weekPoints = 0;
    int points = 0;
    int place = 0;  // now
    bool tied = false;
};

struct LatestUpdate {
    std::optional<std::size_t> row;       // the latest update that stands
    std::optional<std::size_t> previous;  // the update that stands before it
    std::vector<Mover> risers;            // most places gained first
    std::vector<Mover> fallers;           // most places lost first
    std::vector<WeekBest> best;           // most week points first
};

// At most `count` of each; ties go to the better place now (then to the pool's order).
LatestUpdate SummarizeLatestUpdate(const SeasonTable& table, std::size_t count = 5);

}  // namespace rinkbook
