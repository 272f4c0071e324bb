// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of the Edit Player panel: finding a player by the start of his name, reading the typed
// corrections, and writing them into every pick row of that player.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "base/progress.h"
#include "pool/pool_state.h"
#include "scoring/scoring.h"

namespace rinkbook {

enum class EditStep { Find, Update };

// What the panel remembers between its OK presses.
struct PlayerEditor {
    EditStep editStep = EditStep::Find;
    std::string foundPlayer;  // the stored player text of the row found; meaningful in Update
};

// Capitals of Latin-1 text, byte for byte (a-z and the accented small letters; the German sharp s
// and y-diaeresis have no capital in Latin-1 and stay).
std::string CapitalsLatin1(std::string_view text);

// The first pick row whose player text is the whole typed text (as typed, else in capitals);
// when there is none, the first whose player text begins with the same five characters as the
// typed text in capitals (texts shorter than five take part whole); 0 when none.
int FindPlayerRow(const PoolState& pool, std::string_view typedLatin1);

struct PlayerEdit {
    std::string name;  // Latin-1, exactly as typed
    Int16 goals;
    Int16 assists;
    Int16 games;
};

// Reads the four boxes of the panel. Returns the message to show when something typed cannot be
// stored: an empty name, a double quote or a character Latin-1 cannot hold in the name; a number
// box that is empty, holds no number or a value outside -32768 to 32767; goals and assists whose
// sum leaves that range.
std::optional<QString> ReadPlayerEdit(const QString& name, const QString& goals,
                                      const QString& assists, const QString& games,
                                      PlayerEdit* edit);

// Writes the edit into every pick row whose player is foundPlayer (0 games stored as 1, points the
// sum, appg the points per game) and recomputes the clients' totals. In a pool with scoring rules
// (`scoring` given and active) the points are the rules' instead, and a renamed goalie keeps his
// statistics under his new name. Returns the number of rows changed; 0 (and nothing recomputed)
// when no row holds foundPlayer. When the points or the totals overflow, the rows (and the
// scoring) are put back as they were and the error is thrown.
int UpdatePlayerRows(PoolState& pool, const std::string& foundPlayer, const PlayerEdit& edit,
                     ProgressSink& progress, PoolScoring* scoring = nullptr);

}  // namespace rinkbook
