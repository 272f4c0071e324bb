// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undo Last Change: the pool pair put back, byte for byte, to its recorded state before the
// latest change that stands. The program and the command line ask the same question and take
// the same steps.

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "history/season_history.h"
#include "pool/pool_change_scope.h"

namespace rinkbook {

// "Undo the internet update of 12-29-2026? The pool goes back to its state of 12-22-2026."
QString UndoQuestion(const UndoStep& step);
// After an undo: "The internet update of 12-29-2026 is undone; the pool is back at its state of
// 12-22-2026."
QString UndoDoneText(const UndoStep& step);
inline QString NothingToUndoText() {
    return QCoreApplication::translate("HistoryCore", "Nothing left to undo.");
}
inline QString UndoChangedText() {
    return QCoreApplication::translate(
        "HistoryCore",
        "The season history changed while the question was open; nothing was undone.");
}

// Undo found the pool's files changed since the latest entry: that change is recorded (as found)
// by the change the undo begins, and nothing is put back this time.
inline QString FilesChangedSinceRecordedText() {
    return QCoreApplication::translate(
        "HistoryCore",
        "The pool's files changed since its last recorded change; that change is recorded now "
        "\u2014 undo again to go back further");
}

// The step an undo of this pool would take now, or nothing when none is left: no history, or the
// first entry reached. Nothing either when the files changed since the latest entry: then
// *filesChanged (if given) is set. Reads only. Throws HistoryError, and FileError for pool files
// that cannot be read.
std::optional<UndoStep> PlanUndo(const PoolPaths& pair, bool* filesChanged = nullptr);

enum class UndoOutcome { Done, NothingLeft, Changed };

// The undo itself, run inside a change of the pool (its lock held, the observer told before):
// the step is planned again and must still be the one the organiser agreed to; then the files
// of the state it returns to go to `commit`, the pool's own commit of both files (which tells
// the observer, kind "undo"). `today` is the date a header without one is read with (the Clock's).
// Throws HistoryError, and whatever commit throws.
UndoOutcome ApplyUndo(const PoolPaths& pair, const UndoStep& agreed, const QDate& today,
                      const std::function<void(const PoolBytes&)>& commit);

// The commit of an undo, in the pool's change scope: both files as one change of kind "undo", with
// NAME.stats as the state held it (the scoring rules the points were computed by, the goalies'
// statistics) and NAME.season's [scoring] set to those rules, so that rules and points come back
// together; a state without NAME.stats takes it away (a pool that had no rules then).
void CommitUndone(PoolChangeScope& scope, const PoolBytes& bytes);

}  // namespace rinkbook
