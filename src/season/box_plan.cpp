// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/box_plan.h"

#include <QCoreApplication>
#include <algorithm>

namespace rinkbook {

namespace {
// Keeps the layout of a season's boxes as lists of indices into a player vector that the caller
// holds, so a plan has meaning only together with the vector it was built from. add and moveTo
// answer with a refusal text, or with nothing on success, and test before they change a list. fill
// replaces the whole layout without those tests. order joins the boxes end to end, which the name
// test and the picks entries build on.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(NewSeasonCore)
};
}  // namespace

namespace {

QString Named(const SeasonPlayer& p) {
    return QString::fromLatin1(p.name);
}

QString FullText(int b) {
    return Texts::tr("Box %1 holds seven players already: remove one first.").arg(b + 1);
}

}  // namespace

std::optional<int> BoxPlan::boxOf(int player) const {
    for (int b = 0; b < kBoxes; ++b) {
        const std::vector<int>& list = boxes_[static_cast<std::size_t>(b)];
        if (std::find(list.begin(), list.end(), player) != list.end()) return b;
    }
    return std::nullopt;
}

// The total is enough: no box takes more than seven, so 98 placed means that all 14 are full.
bool BoxPlan::complete() const {
    return placed() == kPicksInFile;
}

int BoxPlan::placed() const {
    int n = 0;
    for (const std::vector<int>& list : boxes_) n += static_cast<int>(list.size());
    return n;
}

// Tests in turn for a player already placed, for a pool name that clashes with a player in
// whichever box, and for a full box; the list is touched last. A box number out of range throws
// from at().
std::optional<QString> BoxPlan::add(int b, int player, const std::vector<SeasonPlayer>& players,
                                    int at) {
    if (const std::optional<int> in = boxOf(player))
        return QStringLiteral("%1 is in box %2 already. A player can be in one box only.")
            .arg(Named(players.at(static_cast<std::size_t>(player))))
            .arg(*in + 1);
    const SeasonPlayer& joining = players.at(static_cast<std::size_t>(player));
    for (int placed : order())
        if (QString why =
                SamePoolNameProblem(joining, players.at(static_cast<std::size_t>(placed)));
            !why.isEmpty())
            return why;
    std::vector<int>& list = boxes_.at(static_cast<std::size_t>(b));
    if (list.size() >= static_cast<std::size_t>(kPicksPerBox)) return FullText(b);
    const auto size = static_cast<int>(list.size());
    // With three players in the box, -1 and 5 both become place 3, the end.
    list.insert(list.begin() + (at < 0 || at > size ? size : at), player);
    return std::nullopt;
}

void BoxPlan::remove(int b, int index) {
    std::vector<int>& list = boxes_.at(static_cast<std::size_t>(b));
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

bool BoxPlan::moveUp(int b, int index) {
    std::vector<int>& list = boxes_.at(static_cast<std::size_t>(b));
    if (index <= 0 || index >= static_cast<int>(list.size())) return false;
    std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(index - 1)]);
    return true;
}

bool BoxPlan::moveDown(int b, int index) {
    std::vector<int>& list = boxes_.at(static_cast<std::size_t>(b));
    if (index < 0 || index + 1 >= static_cast<int>(list.size())) return false;
    std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(index + 1)]);
    return true;
}

// An index out of range moves nothing and still returns nothing, the same answer as success.
// Within one box the player is taken out first, so `at` counts the places that remain: moving
// place 0 of A, B, C, D to 2 gives B, C, A, D.
std::optional<QString> BoxPlan::moveTo(int b, int index, int toBox, int at) {
    std::vector<int>& from = boxes_.at(static_cast<std::size_t>(b));
    if (index < 0 || index >= static_cast<int>(from.size())) return std::nullopt;
    std::vector<int>& to = boxes_.at(static_cast<std::size_t>(toBox));
    const int player = from[static_cast<std::size_t>(index)];
    if (b == toBox) {
        from.erase(from.begin() + index);
        const auto size = static_cast<int>(from.size());
        from.insert(from.begin() + (at < 0 || at > size ? size : at), player);
        return std::nullopt;
    }
    // Tested before the erase, so a refused move leaves the player where it was.
    if (to.size() >= static_cast<std::size_t>(kPicksPerBox)) return FullText(toBox);
    from.erase(from.begin() + index);
    const auto size = static_cast<int>(to.size());
    to.insert(to.begin() + (at < 0 || at > size ? size : at), player);
    return std::nullopt;
}

// Entry 6 goes to box index 0 and entry 7 to index 1. Entries past 98 are ignored, a shorter list
// leaves later boxes short, and repeated players are not looked for.
void BoxPlan::fill(const std::vector<int>& order) {
    clear();
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kPicksInFile); ++i)
        boxes_[i / kPicksPerBox].push_back(order[i]);
}

void BoxPlan::clear() {
    for (std::vector<int>& list : boxes_) list.clear();
}

std::vector<int> BoxPlan::order() const {
    std::vector<int> all;
    for (const std::vector<int>& list : boxes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

BoxRange RangeOf(const BoxPlan& plan, int b, const std::vector<SeasonPlayer>& players) {
    BoxRange range;
    for (int i : plan.box(b)) {
        const int points = players.at(static_cast<std::size_t>(i)).points;
        // The first player sets both ends, since starting from 0 would hold the lowest down:
        // points of 41, 58 and 50 give 41, 58 and a total of 149.
        range.lowest = range.players == 0 ? points : std::min(range.lowest, points);
        range.highest = range.players == 0 ? points : std::max(range.highest, points);
        range.total += points;
        ++range.players;
    }
    return range;
}

QString BoxRangeText(const BoxRange& range) {
    if (range.players == 0) return QStringLiteral("empty");
    const QString points = range.lowest == range.highest
                               ? QString::number(range.lowest)
                               : QStringLiteral("%1-%2").arg(range.lowest).arg(range.highest);
    return QStringLiteral("%1 of 7, %2 pts").arg(range.players).arg(points);
}

std::vector<std::string> PlanEntries(const BoxPlan& plan,
                                     const std::vector<SeasonPlayer>& players) {
    std::vector<std::string> entries;
    for (int i : plan.order())
        entries.push_back(SeasonPickEntry(players.at(static_cast<std::size_t>(i))));
    return entries;
}

}  // namespace rinkbook
