// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pool_file_watcher.h"

#include <QApplication>
#include <QFileInfo>

#include "base/errors.h"
#include "platform/clock.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"

namespace rinkbook {

PoolFileWatcher::PoolFileWatcher(AppContext& app, Clock& clock, std::function<void()> reloaded,
                                 QObject* parent)
    : QObject(parent), app_(app), clock_(clock), reloaded_(std::move(reloaded)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &PoolFileWatcher::Check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &PoolFileWatcher::Noticed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PoolFileWatcher::Noticed);
}

void PoolFileWatcher::follow() {
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    if (!app_.pool.isOpen()) return;
    const QString folder = QFileInfo(app_.pool.dataPath).absolutePath();
    for (const QString& path : {folder, app_.pool.headerPath, app_.pool.dataPath})
        if (QFileInfo::exists(path)) watcher_.addPath(path);
}

void PoolFileWatcher::Noticed() {
    quiet_.start();
}

void PoolFileWatcher::Check() {
    follow();
    if (!app_.pool.isOpen() || !app_.pool.stored.known) return;
    // A change of the window's own is under way (an update waiting for its entries, a question
    // open inside a change): it reads the files again itself when it saves; look again after it.
    if (app_.updateRunning || app_.appendMode || QApplication::activeModalWidget()) {
        quiet_.start();
        return;
    }
    const PoolPaths pair{app_.pool.headerPath, app_.pool.dataPath};
    try {
        const PoolFiles now = ReadPoolPair(pair);
        // The window's own saves leave the files as the pool was saved: nothing to read.
        if (StampOf(now) == app_.pool.stored) return;
        PoolState fresh = PoolFromFiles(pair, now, clock_.today());
        fresh.newHeaderPath = app_.pool.newHeaderPath;
        fresh.newDataPath = app_.pool.newDataPath;
        app_.pool = std::move(fresh);
    } catch (const RinkbookError&) {
        // Files half-way through another program's change, or gone: the next notice reads them.
        return;
    }
    if (reloaded_) reloaded_();
}

}  // namespace rinkbook
