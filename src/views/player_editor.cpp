// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/player_editor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <utility>
#include <vector>

#include "base/latin1_text.h"
#include "base/numbers.h"
#include "pool/totals.h"

namespace rinkbook {

// Carries a correction from the typed text to the pool: FindPlayerRow locates the player,
// ReadPlayerEdit checks the boxes and fills a PlayerEdit, and UpdatePlayerRows writes it to the
// matching rows and recomputes. Typed mistakes come back as messages, while overflow during
// recomputing is thrown after the rows are restored. The search relies on CapitalsLatin1, which
// lowers a small letter's code by 0x20 (0xE9 becomes 0xC9) and leaves out 0xF7, the division sign.
// It works on unsigned values because a plain char may be negative above 0x7F.
std::string CapitalsLatin1(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = static_cast<char>(c - 0x20);
    }
    return out;
}

int FindPlayerRow(const PoolState& pool, std::string_view typedLatin1) {
    const int rows = pool.pickRowCount.value();
    // The whole name first, so that a player who shares his first five characters with one
    // listed before him (CHABOT, ALEX after CHABOT, BRIAN) can still be found; as typed, then in
    // capitals.
    const std::string capitals = CapitalsLatin1(typedLatin1);
    // The spelling is the outer loop, so an exact match in a late row wins over a capitals match
    // in an earlier one.
    for (std::string_view whole : {typedLatin1, std::string_view(capitals)})
        for (int i = 1; i <= rows; ++i)
            if (pool.picks[i].player == whole) return i;
    // Only the typed side is capitalised. A short text must equal the stored one whole: "CHA" does
    // not find "CHABOT", whose first five characters are "CHABO".
    const std::string_view wanted = std::string_view(capitals).substr(0, 5);
    for (int i = 1; i <= rows; ++i)
        if (std::string_view(pool.picks[i].player).substr(0, 5) == wanted) return i;
    return 0;
}

namespace {

// The player editor's refusals, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PlayerEditor)
};

// A whole box must be one number: an optional sign, digits, an optional decimal part.
std::optional<QString> ReadNumberBox(const QString& text, const QString& label, double* value) {
    // Accepts "7", "+3", "5." and ".5"; refuses "1e3", "1,5" and "12 goals", so the number
    // conversion below never sees trailing text.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !number.match(trimmed).hasMatch())
        return Texts::tr("Please type a number in the %1 box.").arg(label);
    *value = RoundHalfEven(LeadingNumber(trimmed.toStdString()));
    // The range is tested on the rounded value: 32767.4 passes as 32767, while 32768 is refused.
    // Written as a negated test, it would also refuse a NaN.
    if (!(*value >= Int16::kMin && *value <= Int16::kMax))
        return Texts::tr("The number in the %1 box must lie between -32768 and 32767.").arg(label);
    return std::nullopt;
}

}  // namespace

// The edit is written only after the last check has passed, so a refusal leaves the caller's
// PlayerEdit untouched. The first box found wrong decides the message.
std::optional<QString> ReadPlayerEdit(const QString& name, const QString& goals,
                                      const QString& assists, const QString& games,
                                      PlayerEdit* edit) {
    if (name.isEmpty()) return Texts::tr("Please type the player's name.");
    if (name.contains(QLatin1Char('"')))
        return Texts::tr("A player's name cannot hold a double quote (\").");
    if (HasControlCharacter(name))
        return Texts::tr(
            "A player's name cannot hold a line break, a tab or another control character.");
    // Must come before toLatin1 below, whose result is undefined for characters outside Latin-1.
    if (const std::optional<QString> bad = FirstNonLatin1(name))
        return Texts::tr(
                   "A player's name can hold only Western European (Latin-1) characters; "
                   "\"%1\" "
                   "is not one of them.")
            .arg(*bad);
    double g = 0, a = 0, n = 0;
    if (auto error = ReadNumberBox(goals, Texts::tr("Goals"), &g)) return error;
    if (auto error = ReadNumberBox(assists, Texts::tr("Assists"), &a)) return error;
    if (auto error = ReadNumberBox(games, Texts::tr("Games"), &n)) return error;
    // Each number may fit while the sum does not: 20000 + 20000 makes 40000. The sum is taken in
    // double, where it cannot overflow, because UpdatePlayerRows later adds the two as Int16.
    if (!Int16::Fits(static_cast<long long>(g + a)))
        return Texts::tr("Goals plus assists must make between -32768 and 32767 points.");
    edit->name = name.toLatin1().toStdString();
    edit->goals = static_cast<long long>(g);
    edit->assists = static_cast<long long>(a);
    edit->games = static_cast<long long>(n);
    return std::nullopt;
}

// The foundPlayer argument must not refer to a text inside pool.picks: the loop renames rows as it
// goes, and the later comparisons and the goalie lookup still need the old name.
int UpdatePlayerRows(PoolState& pool, const std::string& foundPlayer, const PlayerEdit& edit,
                     ProgressSink& progress, PoolScoring* scoring) {
    const Int16 points = edit.goals + edit.assists;
    // One game at least keeps the division below defined: 12 points in 0 games are stored as 1
    // game and 12.0 per game.
    const Int16 games = edit.games.value() == 0 ? Int16(1) : edit.games;
    std::vector<std::pair<int, PickRow>> before;
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        PickRow& p = pool.picks[i];
        if (p.player != foundPlayer) continue;
        // Copied before the first change, with its row number, to serve as the undo list.
        before.emplace_back(i, p);
        p.player = edit.name;
        p.goals = edit.goals;
        p.assists = edit.assists;
        p.games = games;
        p.points = points;
        p.appg = static_cast<float>(points.value()) / static_cast<float>(games.value());
    }
    // No row holds the player any more (the pool was reloaded or renamed since the find):
    // nothing to recompute, and nothing for the caller to store.
    if (before.empty()) return 0;
    // Taken before the rename below, so the catch block can put the whole goalie table back.
    const GoalieTable goalies = scoring ? scoring->goalies : GoalieTable{};
    try {
        if (scoring && scoring->active()) {
            const std::string oldKey = PoolPlayerKey(foundPlayer);
            const std::string newKey = PoolPlayerKey(edit.name);
            if (oldKey != newKey) {
                if (auto it = scoring->goalies.find(oldKey); it != scoring->goalies.end()) {
                    // Copied out first, since erase destroys the entry. Statistics already kept
                    // under the new key are overwritten.
                    const GoalieStats moved = it->second;
                    scoring->goalies.erase(it);
                    scoring->goalies[newKey] = moved;
                }
            }
            ScorePicks(pool, *scoring, false, progress);
        } else {
            RecomputeClientTotals(pool, progress);
        }
    } catch (...) {
        // Rows go back by number, which relies on the calls above not reordering the picks. The
        // same exception is then passed on.
        for (auto& [row, old] : before) pool.picks[row] = std::move(old);
        if (scoring) scoring->goalies = goalies;
        throw;
    }
    return static_cast<int>(before.size());
}

}  // namespace rinkbook
