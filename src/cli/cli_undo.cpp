// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli undo: puts the pool back to its state before its latest change that stands.

#include <string>

#include "base/errors.h"
#include "cli/cli_common.h"
#include "history/undo.h"
#include "pool/pool_change.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"

namespace rinkbook::cli {

namespace {

bool AnsweredYes(std::istream& in) {
    std::string answer;
    if (!std::getline(in, answer)) return false;
    const QString a = QString::fromLocal8Bit(answer.c_str()).trimmed().toLower();
    return a == QStringLiteral("y") || a == QStringLiteral("yes");
}

}  // namespace

int UndoCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream&) {
    QStringList rest = args;
    const bool yes = TakeFlag(rest, QStringLiteral("--yes"));
    QStringList poolArgs;
    const int waitMs = WaitOption(rest, &poolArgs);
    const PoolPaths pair = PoolArgument(poolArgs, "undo");
    if (!yes && (!env.interactive || env.in == nullptr))
        throw UsageError{
            "undo asks before it changes the pool, and there is no terminal "
            "to ask at; give --yes to undo without asking"};
    bool filesChanged = false;
    const std::optional<UndoStep> step = PlanUndo(pair, &filesChanged);
    if (filesChanged) {
        // The change that records what the files hold now; nothing is put back this time.
        { PoolChangeScope record(pair, env.changeObserver, waitMs); }
        throw RinkbookError(FilesChangedSinceRecordedText());
    }
    if (!step) throw RinkbookError(NothingToUndoText());
    if (!yes) {
        out << UndoQuestion(*step).toStdString() << " [y/N] " << std::flush;
        if (!AnsweredYes(*env.in)) {
            out << "Nothing was undone.\n";
            return kCliOk;
        }
    }
    // Put back as every change is saved: the pool's lock held, both files committed as one.
    PoolChangeScope scope(pair, env.changeObserver, waitMs);
    const UndoOutcome outcome = ApplyUndo(
        pair, *step, env.today, [&](const PoolBytes& bytes) { CommitUndone(scope, bytes); });
    if (outcome == UndoOutcome::NothingLeft) throw RinkbookError(NothingToUndoText());
    if (outcome == UndoOutcome::Changed) throw RinkbookError(UndoChangedText());
    out << UndoDoneText(*step).toStdString() << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
