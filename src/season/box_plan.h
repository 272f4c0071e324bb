// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 14 boxes of seven that a new season's picks file lays out, as the organiser fills them: a
// player is in one box at most, a box holds seven at most, and the boxes in order are the picks
// file (box 1 its first seven entries).

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "pool/picks_file.h"
#include "season/season_players.h"

namespace rinkbook {

class BoxPlan {
public:
    // The players of box b (0 to 13), indices into the season's players, in box order.
    const std::vector<int>& box(int b) const { return boxes_[static_cast<std::size_t>(b)]; }
    // The box (0 to 13) holding the player, if any.
    std::optional<int> boxOf(int player) const;
    bool complete() const;
    int placed() const;

    // Puts the player into box b at place `at` (the end when -1). Refused, with the message why,
    // when the player is in a box already or the box is full.
    std::optional<QString> add(int b, int player, const std::vector<SeasonPlayer>& players,
                               int at = -1);
    void remove(int b, int index);
    // Within a box; false when there is no place to move to.
    bool moveUp(int b, int index);
    bool moveDown(int b, int index);
    // To another box (at its end when `at` is -1); refused when that box is full.
    std::optional<QString> moveTo(int b, int index, int toBox, int at = -1);

    // Box 1 the first seven, and so on: 98 indices.
    void fill(const std::vector<int>& order);
    void clear();
    // Every placed player in box order.
    std::vector<int> order() const;

private:
    std::array<std::vector<int>, kBoxes> boxes_;
};

// What a box shows of its players' strength.
struct BoxRange {
    int players = 0;
    int lowest = 0;  // points
    int highest = 0;
    int total = 0;
};
BoxRange RangeOf(const BoxPlan& plan, int b, const std::vector<SeasonPlayer>& players);

// "Box 3: 7 players, 41-58 points" and the like.
QString BoxRangeText(const BoxRange& range);

// The picks file's 98 entries of a complete plan.
std::vector<std::string> PlanEntries(const BoxPlan& plan, const std::vector<SeasonPlayer>& players);

}  // namespace rinkbook
