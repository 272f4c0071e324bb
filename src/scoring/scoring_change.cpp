// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/scoring_change.h"

#include <QMainWindow>
#include <QStatusBar>

#include "base/errors.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "pool/pool_change_scope.h"
#include "shell/shell.h"

namespace rinkbook {

// Runs a caller's change under the pool's change scope and answers whether it went through; a
// RinkbookError thrown by the change ends in one message and false, while other exceptions pass on
// to the caller.
bool MakeScoringChange(
    Shell& shell, const QString& failed, const QString& done,
    const std::function<void(PoolState&, PoolChangeScope&, ProgressSink&)>& change) {
    AppContext& app = shell.app();
    Dialogs& dialogs = shell.services().dialogs;
    // Declared before the try, so the scope is still held while a refusal is shown and while the
    // shell takes over the new pool.
    const std::unique_ptr<PoolChangeScope> scope =
        BeginPoolChange(app, dialogs, shell.services().clock.today());
    if (!scope) return false;
    try {
        BusyCursor busy;
        NullProgress progress;
        change(app.pool, *scope, progress);
    } catch (const RinkbookError& e) {
        dialogs.message(failed + u'\r' + e.message(), ProgramTitle(), MsgButtons::Ok,
                        MsgIcon::Exclamation);
        return false;
    }
    shell.poolReplaced();
    shell.mainWindow().statusBar()->showMessage(done, 15000);
    return true;
}

}  // namespace rinkbook
