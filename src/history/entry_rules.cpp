// SPDX-License-Identifier: GPL-3.0-or-later
// The rules about a season's entries: which stand, what undo takes back next, and the places of
// the previous update.
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <unordered_map>

#include "history/season_history.h"
#include "history/season_history_detail.h"
#include "pool/pool_change.h"
#include "pool/pool_state.h"

namespace rinkbook {

using namespace history_detail;

// Reads the client's pick rows from first to last, both included, and keeps at most ten characters
// of each player. PreviousPlaces matches this text against the picks stored with a followed
// client, so another length or order would leave clients unmatched.
std::string FollowedPicks(const PoolState& pool, int client) {
    std::vector<std::string> firstTen;
    firstTen.reserve(static_cast<std::size_t>(pool.picksPerClient.value()));
    for (int i = pool.firstPickRow(client); i <= pool.lastPickRow(client); ++i)
        firstTen.push_back(pool.picks[static_cast<std::size_t>(i)].player.substr(0, 10));
    return JoinFollowedPicks(firstTen);
}
// Starts from the entry whose state the latest one stands for, then finds the state before it.
// Empty when nothing is recorded or no earlier state is known.
std::optional<UndoStep> SeasonHistory::nextUndo() {
    const std::optional<HistoryEntry> last = latest();
    if (!last) return std::nullopt;
    std::optional<HistoryEntry> change = EntryById(StateOf(*last));
    // A move changes no byte of the pair: undo looks past it to the change before.
    while (change && change->kind == StoredText(ChangeKind::Move)) {
        const std::optional<HistoryEntry> earlier = EntryBefore(change->id);
        if (!earlier) return std::nullopt;
        change = EntryById(StateOf(*earlier));
    }
    if (!change) return std::nullopt;
    qint64 back = change->base;
    // HistoryRecorder gives a Found entry no base, so the state of the entry recorded just before
    // it is used; the very first entry yields 0.
    if (change->kind == StoredText(ChangeKind::Found)) {
        const std::optional<HistoryEntry> earlier = EntryBefore(change->id);
        back = earlier ? StateOf(*earlier) : 0;
    }
    if (back == 0) return std::nullopt;
    const std::optional<HistoryEntry> before = EntryById(back);
    if (!before) return std::nullopt;
    return UndoStep{change->id,   before->id,   change->kind,
                    change->date, before->date, change->recorded};
}
// The result runs parallel to the entries. With updates 1 and 2 and entry 3 undoing 2, it is true,
// false, false: neither the undone entry nor the undo itself stands.
std::vector<bool> EntriesThatStand(const std::vector<HistoryEntry>& entries) {
    QSet<qint64> undone;
    for (const HistoryEntry& e : entries)
        if (e.undoes != 0) undone.insert(e.undoes);
    std::vector<bool> stands(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        stands[i] =
            entries[i].kind != StoredText(ChangeKind::Undo) && !undone.contains(entries[i].id);
    return stands;
}

// Indexed by client number from 1, so slot 0 stays unused. A place stays empty when there is no
// history file, no second standing update, or no match for the client.
std::vector<std::optional<int>> PreviousPlaces(const PoolState& pool) {
    const int clients = pool.clientCount.value();
    std::vector<std::optional<int>> places(static_cast<std::size_t>(std::max(clients, 0)) + 1);
    const QString path = HistoryPathFor({pool.headerPath, pool.dataPath});
    if (!QFileInfo::exists(path)) return places;
    SeasonHistory history(PoolPaths{pool.headerPath, pool.dataPath}, false);
    const std::vector<HistoryEntry> all = history.entries(false);
    const std::vector<bool> stands = EntriesThatStand(all);
    // From the latest entry back: the first update that stands is the latest, the second the
    // previous one.
    int updates = 0;
    qint64 previous = 0;
    // The counter rises only for standing updates, since && stops earlier. With updates 1, 2 and 4
    // and entry 5 undoing 4, entry 2 counts first and previous becomes 1.
    for (std::size_t i = all.size(); i-- > 0 && previous == 0;)
        if (stands[i] && IsUpdateKind(all[i].kind) && ++updates == 2) previous = all[i].id;
    if (previous == 0) return places;

    std::unordered_map<std::string, qint64> followOf;
    for (const FollowedClient& f : history.followed())
        followOf.emplace(FollowKey(f.name, f.picks, f.twin), f.id);
    QHash<qint64, int> placeOf;
    for (const HistoryClient& c : history.clientsOf(previous)) placeOf.insert(c.follow, c.place);
    std::unordered_map<std::string, int> twins;
    for (int c = 1; c <= clients; ++c) {
        const std::string& name = pool.clients[static_cast<std::size_t>(c)].name;
        const std::string picks = FollowedPicks(pool, c);
        // Clients alike in name and picks are told apart by their order in the pool: the first
        // gets twin 0, the next 1. The -1 only makes a shared key for counting.
        const int twin = twins[FollowKey(name, picks, -1)]++;
        const auto it = followOf.find(FollowKey(name, picks, twin));
        if (it != followOf.end() && placeOf.contains(it->second))
            places[static_cast<std::size_t>(c)] = placeOf.value(it->second);
    }
    return places;
}
}  // namespace rinkbook
