// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

#include "base/errors.h"
#include "help/show_once.h"
#include "history/history_window.h"
#include "history/pool_move.h"
#include "history/undo.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "pool/pool_change.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_state.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "widgets/window_place.h"

namespace rinkbook {

namespace {

// Returned by value, so a caller's copy keeps the old paths while app.pool is replaced or renamed.
PoolPaths OpenPair(const AppContext& app) {
    return {app.pool.headerPath, app.pool.dataPath};
}

// The cast is unchecked: it relies on no other top-level window bearing this object name. A hidden
// window counts as not open and gives null.
HistoryWindow* OpenHistoryWindow() {
    return static_cast<HistoryWindow*>(OpenWindowNamed(QLatin1String(form::kHistory)));
}

}  // namespace

// The actions keep a reference to the shell, which must therefore outlive them. Undo is added
// before the history entry because that entry's command hands the undo action on to the window.
void AddHistoryEntries(Shell& shell) {
    QAction* undo = shell.seasonMenu().add(
        {.objectName = "mnuiundo",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Undo Last Change"),
         .needsPool = true,
         .changesPool = true,
         .run = [&shell] { UndoLastChange(shell); }});
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The history window's button and Ctrl+Z inside that window reach the same entry.
    undo->setShortcutContext(Qt::ApplicationShortcut);
    shell.seasonMenu().add(
        {.objectName = "mnuirename",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Rename Pool..."),
         .needsPool = true,
         .changesPool = true,
         .run = [&shell] { RenamePool(shell); }});
    QAction* history = shell.seasonMenu().add(
        {.objectName = "mnuihistory",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Season History..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell, undo] { ShowSeasonHistory(shell, undo); }});
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
}

// Plans the step, asks, and only then begins the change, so the pool's lock is not held while the
// question waits. ApplyUndo is given the planned step and may still answer that it no longer
// applies.
void UndoLastChange(Shell& shell) {
    AppContext& app = shell.app();
    Dialogs& dialogs = shell.services().dialogs;
    if (!app.pool.isOpen() || app.updateRunning) return;
    const PoolPaths pair = OpenPair(app);
    std::optional<UndoStep> step;
    bool filesChanged = false;
    try {
        step = PlanUndo(pair, &filesChanged);
    } catch (const RinkbookError& e) {
        dialogs.message(e.message(), ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (filesChanged) {
        // The change that records what the files hold now (the open pool is read again from
        // them); nothing is put back this time.
        const QDate today = shell.services().clock.today();
        // The scope returned here is a temporary that ends with this condition: beginning the
        // change is all that is wanted, and nothing is committed through it. Null means the change
        // could not begin, and the command stops.
        if (!BeginPoolChange(app, dialogs, today)) return;
        shell.poolReplaced();
        dialogs.message(FilesChangedSinceRecordedText());
        if (HistoryWindow* window = OpenHistoryWindow()) window->reload();
        return;
    }
    if (!step) {
        dialogs.message(NothingToUndoText());
        return;
    }
    if (!Confirm(dialogs, UndoQuestion(*step))) return;
    // Put back as every change is saved: the pool's lock held, both files committed as one.
    const QDate today = shell.services().clock.today();
    // Declared outside the try block so that it lasts until the function returns, covering the
    // commit, the reading back through scope->read() and the refresh of the windows.
    const std::unique_ptr<PoolChangeScope> scope = BeginPoolChange(app, dialogs, today);
    if (!scope) return;
    try {
        BusyCursor busy;
        const UndoOutcome outcome = ApplyUndo(
            pair, *step, today, [&](const PoolBytes& bytes) { CommitUndone(*scope, bytes); });
        // Any other outcome returns before app.pool is assigned, so the open pool stays as it was
        // and the windows are not refreshed.
        if (outcome != UndoOutcome::Done) {
            dialogs.message(outcome == UndoOutcome::NothingLeft ? NothingToUndoText()
                                                                : UndoChangedText());
            return;
        }
        // The open pool is the one just put back.
        app.pool = PoolFromFiles(pair, scope->read(), today);
    } catch (const RinkbookError& e) {
        dialogs.message(e.message(), ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Must follow the assignment of app.pool, so that the shell shows the pool put back and not
    // the one before it.
    shell.poolReplaced();
    shell.mainWindow().statusBar()->showMessage(UndoDoneText(*step), 10000);
    if (HistoryWindow* window = OpenHistoryWindow()) window->reload();
}

// Moves the files first and changes the open pool's paths afterwards: if MovePool throws, the pool
// stays open under its old name.
void RenamePool(Shell& shell) {
    AppContext& app = shell.app();
    Dialogs& dialogs = shell.services().dialogs;
    if (!app.pool.isOpen() || app.updateRunning) return;
    const PoolPaths from = OpenPair(app);
    const QString chosen = dialogs.saveFile(QFileInfo(from.dataPath).absolutePath(),
                                            PoolFileFilter(), QStringLiteral("dat"));
    const std::optional<PoolPaths> to = ChoosePoolPaths(chosen);
    if (!to) return;
    try {
        BusyCursor busy;
        MovePool(from, *to, app.changeObserver, app.lockWaitMs);
    } catch (const RinkbookError& e) {
        dialogs.message(QStringLiteral("The pool was not renamed.\r") + e.message(), ProgramTitle(),
                        MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Only the paths change; the pool in memory is kept, as a move leaves the contents of the pair
    // alone.
    app.pool.headerPath = to->headerPath;
    app.pool.dataPath = to->dataPath;
    shell.poolReplaced();
    shell.mainWindow().statusBar()->showMessage(
        QStringLiteral("The pool is now ") + QDir::toNativeSeparators(to->dataPath) +
            QStringLiteral(", with its season history and side files."),
        15000);
    // The window still has the old paths, so it is given the new pair, where the undo command
    // needs only a reload.
    if (HistoryWindow* window = OpenHistoryWindow()) window->showPool(*to);
}

// A window already open is switched to the pool open now; otherwise one is created with the main
// window as its parent.
void ShowSeasonHistory(Shell& shell, QAction* undo) {
    const AppContext& app = shell.app();
    if (!app.pool.isOpen()) return;
    HistoryWindow* window = OpenHistoryWindow();
    if (window) {
        window->showPool(OpenPair(app));
    } else {
        BusyCursor busy;
        window =
            new HistoryWindow(OpenPair(app), shell.services().dialogs, undo, &shell.mainWindow());
        // The pair is worked out at each call, so the window gets the current paths even after a
        // rename. Capturing app by reference outlasts this function because it refers to the
        // shell's own context, not to a local copy.
        window->followPool([&app] { return OpenPair(app); });
        RememberWindowPlace(*window, shell.services().settings);
    }
    // Done for a new and an old window alike: show() alone would not bring forward one that is
    // already visible behind others.
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace rinkbook
