// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The participants of a new pool and their 14 picks, typed in a table or read from a CSV export:
// a box cell names one of the box's seven players, by its number in the box (1 to 7) or by name.
// What the picks entry would make of them is made through its own bookkeeping, so that a pool
// made here is byte for byte the pool that window writes for the same choices.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "create/client_entry.h"
#include "pool/picks_file.h"
#include "season/box_plan.h"
#include "season/season_players.h"

namespace rinkbook {

// The 98 entries offered and the player each stands for: its full normalised name where the
// season's source is known (the wizard), else the entry's own name (a picks file alone).
struct Offer {
    PicksTable table;
    std::vector<SeasonPlayer> players;  // 98, entry i's player
};
Offer OfferFromPicksTable(const PicksTable& table);
Offer OfferFromPlan(const BoxPlan& plan, const std::vector<SeasonPlayer>& players);

struct Participant {
    int line = 0;  // the CSV line, or the table's row (1-based)
    QString name;  // as given, trimmed
    QString email;
    QString displayName;
    bool paid = false;
    std::array<int, kBoxes> picks{};  // the chosen player's place in each box, 0 to 6
};

struct RefusedParticipant {
    int line = 0;
    QString name;
    QStringList reasons;
};

struct ParticipantsRead {
    std::vector<Participant> accepted;
    std::vector<RefusedParticipant> refused;
    QStringList warnings;  // a name cut to 16 characters, a name used twice
};

// The player of box b (0 to 13) that a cell names: "1" to "7" its place in the box, otherwise a
// name matched within the box (exact, else a single first-ten match). Nothing, with *why, when
// the cell names none or several.
std::optional<int> MatchBoxCell(const QString& cell, const Offer& offer, int box, QString* why);

// One participant from its cells: the reasons it is refused, none when it is accepted.
QStringList CheckParticipant(const QString& name, const QString& email, const QString& paid,
                             const std::array<QString, kBoxes>& cells, const Offer& offer,
                             Participant* out);

// The warnings of a whole set: names the picks entry cuts to 16 characters, and names used by
// two participants (allowed, as the picks entry allows it).
QStringList ParticipantWarnings(const std::vector<Participant>& participants);

// Columns by header text (trimmed, case-insensitive, any order): "Name" or "Client", optional
// "Email", "Display Name", "Paid", then "Box 1" to "Box 14". Throws FileError when the text is no
// CSV or lacks a column it needs.
ParticipantsRead ReadParticipantsCsv(const QString& text, const QString& fileName,
                                     const Offer& offer);

// "yes", "no", "1", "0", "true", "false", "y", "n", "x" or empty (not paid).
std::optional<bool> ReadPaid(const QString& cell);

// The clients as the picks entry takes them for the same choices: each name as its name box
// leaves it (cut to 16 characters, capitals), each box's pick chosen in box order, the picks in
// its chosen-picks list's order.
std::vector<EnteredClient> EnterParticipants(const Offer& offer,
                                             const std::vector<Participant>& participants);

// The pool files the picks entry writes for them.
PoolFiles NewPoolFiles(const std::vector<EnteredClient>& clients, const QDate& today);

}  // namespace rinkbook
