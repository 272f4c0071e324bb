// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli undo: puts the pool back to its state before its latest change that stands.

#include <QFileInfo>
#include <optional>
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
            CliText::tr("undo asks before it changes the pool, and there is no terminal "
                        "to ask at; give --yes to undo without asking")
                .toStdString()};
    // The step is planned with the lock held, once a save that a crash cut short is finished:
    // planned from the files before that, it would no longer be the step when the undo starts.
    // A pool without a history has nothing to undo, and none is begun for it.
    if (!QFileInfo::exists(HistoryPathFor(pair))) throw RinkbookError(NothingToUndoText());
    bool filesChanged = false;
    std::optional<UndoStep> step;
    std::optional<PoolChangeScope> scope;
    scope.emplace(pair, env.changeObserver, waitMs, nullptr,
                  [&] { step = PlanUndo(pair, &filesChanged); });
    // When the files changed, the scope's start has recorded what they hold; nothing is put back.
    if (filesChanged) throw RinkbookError(FilesChangedSinceRecordedText());
    if (!step) throw RinkbookError(NothingToUndoText());
    if (!yes) {
        // Nobody waits on the lock while the question is open; the step must still stand after.
        scope.reset();
        out << UndoQuestion(*step).toStdString() << " [y/N] " << std::flush;
        if (!AnsweredYes(*env.in)) {
            out << CliText::tr("Nothing was undone.").toStdString() << "\n";
            return kCliOk;
        }
        // Put back as every change is saved: the pool's lock held, both files committed as one.
        scope.emplace(pair, env.changeObserver, waitMs);
    }
    const UndoOutcome outcome = ApplyUndo(
        pair, *step, env.today, [&](const PoolBytes& bytes) { CommitUndone(*scope, bytes); });
    if (outcome == UndoOutcome::NothingLeft) throw RinkbookError(NothingToUndoText());
    if (outcome == UndoOutcome::Changed) throw RinkbookError(UndoChangedText());
    out << UndoDoneText(*step).toStdString() << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
