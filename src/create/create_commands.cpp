// SPDX-License-Identifier: GPL-3.0-or-later
#include "create/create_commands.h"

#include <QCoreApplication>
#include <QMainWindow>

#include "base/errors.h"
#include "create/getpick_window.h"
#include "create/picks_builder_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "shell/shell.h"

namespace rinkbook {

namespace {

// The Create menu's messages, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CreateCommands)
};
// The season's offer, or nothing (the organiser has been told why).
std::optional<PicksTable> ReadPicks(Shell& shell) {
    const QString path = shell.app().appFile(QStringLiteral("pickfile.pik"));
    PicksTable table;
    try {
        // The cursor object lives only inside the try block. It is destroyed before the catch runs
        // and before either message box below opens, also when the load throws.
        BusyCursor busy;
        table = LoadPicksTable(path);
    } catch (const RinkbookError& e) {
        shell.services().dialogs.message(Texts::tr("The picks file could not be read.\r") +
                                         e.message());
        return std::nullopt;
    }
    // A file that loads without an error can still hold nobody. Refusing it here leaves both
    // callers a single test: is there a table or not.
    if (table.count == 0) {
        shell.services().dialogs.message(Texts::tr("The picks file holds no players:\r") + path);
        return std::nullopt;
    }
    return table;
}

// The written files may be the open pool's own: the open pool then takes what was written, so a
// later save of it cannot put the old clients back over the new ones.
void TakeWrittenPool(Shell& shell, const std::optional<PoolState>& written) {
    // Nothing is taken over when the window ended without a save, no pool is open, or another pool
    // was written. The optional is tested first because the path comparison dereferences it.
    if (!written || !shell.app().pool.isOpen() ||
        !SameFile(shell.app().pool.dataPath, written->dataPath))
        return;
    // SameFile accepts two spellings of one path, so the open pool keeps its own. Both paths are
    // copied out before the assignment overwrites them, and poolReplaced() comes last so that it
    // finds the new state in place.
    PoolState pool = *written;
    pool.headerPath = shell.app().pool.headerPath;
    pool.dataPath = shell.app().pool.dataPath;
    shell.app().pool = std::move(pool);
    shell.poolReplaced();
}

void RunGetPick(Shell& shell, const PicksTable& table, const PoolPaths& paths, int oldCount) {
    GetPickWindow window(shell.app(), shell.services(), table, paths, oldCount,
                         &shell.mainWindow());
    // load() asks for the number of clients before the window is shown, and false ends the command
    // with no file touched. The result of exec() is not needed: written() is empty unless a save
    // succeeded.
    if (!window.load()) return;
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
    TakeWrittenPool(shell, window.written());
}

}  // namespace

void MakeNewPool(Shell& shell) {
    std::optional<PicksTable> table = ReadPicks(shell);
    if (!table) return;
    RunGetPick(shell, *table, {}, 0);
}

void AppendToPool(Shell& shell) {
    AppContext& app = shell.app();
    // GetPickWindow copies this flag in its constructor, so it must be set before RunGetPick. The
    // destructor covers each early return below.
    struct AppendModeScope {
        bool& mode;
        explicit AppendModeScope(bool& m) : mode(m) { mode = true; }
        ~AppendModeScope() { mode = false; }
    } scope(app.appendMode);
    Dialogs& dialogs = shell.services().dialogs;

    const std::optional<PoolPaths> chosen =
        ChoosePoolPaths(dialogs.openFile(app.appDir, PoolFileFilter(), QStringLiteral("dat")));
    if (!chosen) return;
    const PoolPaths& paths = *chosen;
    app.pool.newHeaderPath = paths.headerPath;
    app.pool.newDataPath = paths.dataPath;

    PoolHeader header;
    try {
        header = LoadPoolHeader(paths.headerPath, shell.services().clock.today());
        CheckAppendableHeader(header, paths.headerPath);
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The pool's header could not be read.\r") + e.message());
        return;
    }
    // A damaged pool is refused now, not once the organiser has typed the new clients.
    try {
        // This header was read together with the data file and replaces the earlier one, so the
        // count handed to the window belongs to the pair just checked.
        header = CheckAppendablePool(paths, shell.services().clock.today());
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("Clients cannot be appended to this pool.\r") + e.message());
        return;
    }
    if (app.updateRunning && SameFile(app.pool.dataPath, paths.dataPath)) {
        dialogs.message(
            Texts::tr("This pool is open and is being updated.\rFinish the update first, then "
                      "append to it."));
        return;
    }
    std::optional<PicksTable> table = ReadPicks(shell);
    if (!table) return;
    RunGetPick(shell, *table, paths, header.clientCount.value());
}

void CreateNewPickfile(Shell& shell) {
    // A builder that is hidden but still a child of the main window is passed over, and a new one
    // is made instead.
    for (auto* open : shell.mainWindow().findChildren<PicksBuilderWindow*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (!open->isVisible()) continue;
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* builder = new PicksBuilderWindow(shell.app(), shell.services(), &shell.mainWindow());
    builder->show();
}

}  // namespace rinkbook
