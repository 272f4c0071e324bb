#include "create/create_commands.h"

#include "create/getpick_window.h"
#include "create/picks_builder_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "pool/errors.h"
#include "shell/main_window.h"

namespace rinkbook {

namespace {

// The season's offer, or nothing (the organiser has been told why).
std::optional<PicksTable> ReadPicks(MainWindow& main) {
    const QString path = main.app().appFile(QStringLiteral("pickfile.pik"));
    PicksTable table;
    try {
        BusyCursor busy;
        table = LoadPicksTable(path);
    } catch (const RinkbookError& e) {
        main.services().dialogs.message(QStringLiteral("The picks file could not be read.\r") +
                                        e.message());
        return std::nullopt;
    }
    if (table.count == 0) {
        main.services().dialogs.message(QStringLiteral("The picks file holds no players:\r") +
                                        path);
        return std::nullopt;
    }
    return table;
}

// The written files may be the open pool's own: the open pool then takes what was written, so a
// later save of it cannot put the old clients back over the new ones.
void TakeWrittenPool(MainWindow& main, const std::optional<PoolState>& written) {
    if (!written || !main.app().pool.isOpen() ||
        !SameFile(main.app().pool.dataPath, written->dataPath))
        return;
    PoolState pool = *written;
    pool.headerPath = main.app().pool.headerPath;
    pool.dataPath = main.app().pool.dataPath;
    main.app().pool = std::move(pool);
    emit main.poolOpened();
}

void RunGetPick(MainWindow& main, const PicksTable& table, const PoolPaths& paths, int oldCount) {
    GetPickWindow window(main.app(), main.services(), table, paths, oldCount, &main);
    if (!window.load()) return;
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
    TakeWrittenPool(main, window.written());
}

}  // namespace

void MakeNewPool(MainWindow& main) {
    std::optional<PicksTable> table = ReadPicks(main);
    if (!table) return;
    RunGetPick(main, *table, {}, 0);
}

void AppendToPool(MainWindow& main) {
    AppContext& app = main.app();
    struct AppendModeScope {
        int& mode;
        explicit AppendModeScope(int& m) : mode(m) { mode = 1; }
        ~AppendModeScope() { mode = 0; }
    } scope(app.appendMode);
    Dialogs& dialogs = main.services().dialogs;

    QString chosen = dialogs.openFile(app.appDir, PoolFileFilter(), QStringLiteral("dat"));
    if (chosen.isEmpty()) chosen = QStringLiteral("*.dat");
    const PoolPaths paths = DerivePoolPaths(chosen);
    if (paths.dataPath == QStringLiteral("*.dat")) return;
    app.pool.newHeaderPath = paths.headerPath;
    app.pool.newDataPath = paths.dataPath;

    PoolHeader header;
    try {
        header = LoadPoolHeader(paths.headerPath, main.services().clock.today());
        CheckAppendableHeader(header, paths.headerPath);
    } catch (const RinkbookError& e) {
        dialogs.message(QStringLiteral("The pool's header could not be read.\r") + e.message());
        return;
    }
    if (app.updateRunning && SameFile(app.pool.dataPath, paths.dataPath)) {
        dialogs.message(
            QStringLiteral("This pool is open and is being updated.\rFinish the update first, then "
                           "append to it."));
        return;
    }
    std::optional<PicksTable> table = ReadPicks(main);
    if (!table) return;
    RunGetPick(main, *table, paths, header.clientCount.value());
}

void CreateNewPickfile(MainWindow& main) {
    for (auto* open :
         main.findChildren<PicksBuilderWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!open->isVisible()) continue;
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* builder = new PicksBuilderWindow(main.app(), main.services(), &main);
    builder->show();
}

}  // namespace rinkbook
