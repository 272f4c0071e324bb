// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who is told when a pool's pair of files changes, and what the change was. The season history
// follows every change this way, without the pool code knowing of it; the program and the
// command-line tool each set one.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "pool/pool_files.h"

namespace rinkbook {

// What a change was. Each kind has one row in ChangeKindTable (pool_change.cpp): the text the
// season history stores for it (never changed once written: old histories hold these texts),
// whether it counts as an update for the change of place, whether undo may take it back, and how
// the history shows it.
enum class ChangeKind {
    Found,  // files changed by something else, recorded before the next change
    NewPool,
    Append,
    ManualUpdate,
    InternetUpdate,
    Import,
    Edit,  // the player editor
    Undo,
    Rules,  // a change of the scoring rules: points move, but it is no week's update
    Move,   // the pool renamed or moved with its side files
};

struct ChangeKindInfo {
    ChangeKind kind;
    std::string_view stored;   // the history's text
    bool update;               // counts as an update for the change of place and week points
    bool undoable;             // undo may take it back
    std::string_view shownAs;  // in a sentence: "Undo the rules change of 01-02-2027?"
};

const ChangeKindInfo& InfoOf(ChangeKind kind);
std::string_view StoredText(ChangeKind kind);
// A stored kind as a sentence names it; a text this program does not know as it stands.
std::string_view ShownText(std::string_view stored);
// The kind of a stored text; nothing for a text this program does not know (a newer program's).
std::optional<ChangeKind> ChangeKindFromStored(std::string_view stored);
// Whether a stored kind counts as an update (false for a text this program does not know).
bool IsUpdateKind(std::string_view stored);

// One change as the observer is told of it: its kind, the import's report as JSON (empty for every
// other change) and the program directory it was made with (empty when it uses none).
struct PoolChange {
    PoolChange(ChangeKind k)
        : kind(k) {}  // NOLINT(google-explicit-constructor): a kind alone is a change
    PoolChange(ChangeKind k, std::string reportJson, QString programDir)
        : kind(k), report(std::move(reportJson)), appdir(std::move(programDir)) {}
    ChangeKind kind;
    std::string report;
    QString appdir;
};

class PoolChangeObserver {
public:
    virtual ~PoolChangeObserver() = default;
    // With the pool's lock held, before the change reads the pair for its read-modify-write.
    // Never throws: a history that cannot follow must not stop the change.
    virtual void beforeChange(const PoolPaths& pair) noexcept = 0;
    // With the lock still held, once the new pair is committed. Never throws: a failure to
    // follow the change never undoes it; the observer tells the organiser itself.
    virtual void afterCommit(const PoolPaths& pair, const PoolChange& change) noexcept = 0;
};

}  // namespace rinkbook
