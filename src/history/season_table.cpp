// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/season_table.h"

#include <QHash>
#include <algorithm>

#include "pool/pool_change.h"
#include "publish/places.h"

namespace rinkbook {

// Lays the entries out as flat grids of row times column and ranks the latest update from them.
// The constructor moves the entries in first and then computes stands_ from the member, which
// works because entries_ is declared before stands_. It fixes the columns in one pass and fills
// the cells in a second. SummarizeLatestUpdate() then looks for the two newest updates that stand,
// works out competition places for both rows and compares them column by column.
SeasonTable::SeasonTable(std::vector<HistoryEntry> entries)
    : entries_(std::move(entries)), stands_(EntriesThatStand(entries_)) {
    // Columns: the clients of the latest entry by their place there, then those seen only
    // earlier, latest seen first.
    QHash<qint64, std::size_t> column;
    // Walks from the newest row down, so a client keeps the name of the latest entry holding it.
    // With clients 7, 3 in the last entry and 3, 9 in the one before, the columns are 7, 3, 9.
    for (std::size_t row = entries_.size(); row-- > 0;)
        for (const HistoryClient& c : entries_[row].clients)
            if (!column.contains(c.follow)) {
                column.insert(c.follow, clients_.size());
                clients_.push_back({c.follow, c.name});
            }
    const std::size_t n = clients_.size();
    places_.assign(entries_.size() * n, 0);
    points_.assign(entries_.size() * n, 0);
    // A client absent from a row keeps a week value of 0 here, not an empty optional, so only
    // place 0 tells that it was absent.
    weekPoints_.assign(entries_.size() * n, 0);
    for (std::size_t row = 0; row < entries_.size(); ++row)
        for (const HistoryClient& c : entries_[row].clients) {
            // The accessors use the same formula: with 3 columns, row 2 and column 1 is cell 7.
            // The first pass gave every client a column, so the lookup cannot miss.
            const std::size_t at = row * n + column.value(c.follow);
            places_[at] = c.place;
            points_[at] = c.points;
            weekPoints_[at] = c.weekPoints;
        }
}

std::vector<std::size_t> SeasonTable::standingRows() const {
    std::vector<std::size_t> rows;
    // The results are row numbers of the whole table: flags 1, 0, 0, 1 give 0 and 3.
    for (std::size_t row = 0; row < entries_.size(); ++row)
        if (stands_[row]) rows.push_back(row);
    return rows;
}

namespace {

// Each client's competition place in the row, by column; nothing for a client not in the pool
// then.
std::vector<std::optional<CompetitionPlace>> CompetitionPlacesIn(const SeasonTable& table,
                                                                 std::size_t row) {
    // present[i] is the column points[i] came from. With places 2, 0, 1 it holds 0 and 2, and
    // column 1 stays empty in the result.
    std::vector<std::size_t> present;
    std::vector<int> points;
    for (std::size_t k = 0; k < table.clientCount(); ++k)
        if (table.place(row, k) != 0) {
            present.push_back(k);
            points.push_back(table.points(row, k));
        }
    const std::vector<CompetitionPlace> places = CompetitionPlaces(points);
    std::vector<std::optional<CompetitionPlace>> out(table.clientCount());
    for (std::size_t i = 0; i < present.size(); ++i) out[present[i]] = places[i];
    return out;
}

}  // namespace

LatestUpdate SummarizeLatestUpdate(const SeasonTable& table, std::size_t count) {
    LatestUpdate latest;
    // The first match from the end is the latest update, the second the previous one, and the
    // search stops there.
    for (std::size_t row = table.rowCount(); row-- > 0;) {
        if (!table.stands(row) || !IsUpdateKind(table.entry(row).kind)) continue;
        if (!latest.row)
            latest.row = row;
        else {
            latest.previous = row;
            break;
        }
    }
    if (!latest.row) return latest;
    const std::size_t now = *latest.row;
    const auto placesNow = CompetitionPlacesIn(table, now);
    const auto placesBefore =
        latest.previous ? CompetitionPlacesIn(table, *latest.previous)
                        : std::vector<std::optional<CompetitionPlace>>(table.clientCount());
    for (std::size_t k = 0; k < table.clientCount(); ++k) {
        if (!placesNow[k]) continue;
        const CompetitionPlace to = *placesNow[k];
        if (const std::optional<int> week = table.weekPoints(now, k))
            latest.best.push_back({k, *week, table.points(now, k), to.number, to.tied});
        // A client without an earlier place cannot be a mover, but was already considered for the
        // week's best above. With no previous update this holds for every client.
        if (!placesBefore[k]) continue;
        const CompetitionPlace from = *placesBefore[k];
        const Mover m{k, from.number, to.number, from.tied, to.tied};
        if (m.to < m.from) latest.risers.push_back(m);
        if (m.to > m.from) latest.fallers.push_back(m);
    }
    // Equal places in the pool's order (its record position), as the standings list them.
    const auto order = [&](std::size_t a, std::size_t b) {
        // Listed clients are all present in this row, so the 0 of an absent one never sorts first.
        return table.place(now, a) < table.place(now, b);
    };
    const auto byGain = [&](const Mover& a, const Mover& b) {
        // Moves from 5 to 2 and from 7 to 4 both gain 3, so the one now at 2 comes first.
        if (a.from - a.to != b.from - b.to) return a.from - a.to > b.from - b.to;
        return a.to != b.to ? a.to < b.to : order(a.client, b.client);
    };
    const auto byLoss = [&](const Mover& a, const Mover& b) {
        if (a.to - a.from != b.to - b.from) return a.to - a.from > b.to - b.from;
        return a.to != b.to ? a.to < b.to : order(a.client, b.client);
    };
    const auto byWeek = [&](const WeekBest& a, const WeekBest& b) {
        return a.weekPoints != b.weekPoints ? a.weekPoints > b.weekPoints
                                            : order(a.client, b.client);
    };
    const auto keep = [count](auto& list, auto order) {
        // Keeps the partial_sort bound inside a list shorter than count. Only the first n are put
        // in order and the rest are cut, even one level with the last kept.
        const std::size_t n = std::min(count, list.size());
        std::partial_sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), list.end(),
                          order);
        list.resize(n);
    };
    keep(latest.risers, byGain);
    keep(latest.fallers, byLoss);
    keep(latest.best, byWeek);
    return latest;
}

}  // namespace rinkbook
