// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open pool followed on disk: when another program (a scheduled import, rinkbook-cli update)
// changes its files while the window is open, the pool is read again from them and the views
// follow, so the window never shows last week's numbers. A save renames new files over the old
// ones, which ends a watch on the file itself, so the folder is watched too and every path is
// watched again after each notice; the notices of one save come in a burst, so they are read
// once, after a short quiet.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

namespace rinkbook {

struct AppContext;
class Clock;

class PoolFileWatcher : public QObject {
    Q_OBJECT
public:
    // How long the files must stay quiet before they are read again.
    static constexpr int kQuietMs = 500;
    // reloaded: called after the open pool was read again from files another program changed.
    PoolFileWatcher(AppContext& app, Clock& clock, std::function<void()> reloaded,
                    QObject* parent = nullptr);

    // Follows the open pool (after an Open or a replacement of the pool).
    void follow();

private:
    void Noticed();
    void Check();

    AppContext& app_;
    Clock& clock_;
    std::function<void()> reloaded_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
};

}  // namespace rinkbook
