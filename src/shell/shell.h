// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window offers the commands it hands over to (the updates, the Create menu, the
// Season menu's entries): the program's state and services, the surface on which ranking prints
// its progress, and the window their own windows belong to. They see this, never the main window.

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

class QMainWindow;

namespace rinkbook {

struct AppContext;
struct Services;
class ProgressSink;
class SeasonMenu;

class Shell {
public:
    virtual ~Shell() = default;

    virtual AppContext& app() = 0;
    virtual Services& services() = 0;
    // The printing surface of the player statistics window: where ranking prints its progress and
    // the busy pointer shows, whether or not that window is on screen.
    virtual ProgressSink& statsSurface() = 0;
    // The main window: the parent of the commands' windows.
    virtual QMainWindow& mainWindow() = 0;
    // The open pool was replaced in memory (by the pool just written to its own files): the views
    // and menus follow it.
    virtual void poolReplaced() = 0;
    // Opens the pool of that data file as Open does once a file is chosen (a message says why
    // not); true when it is open.
    virtual bool openPool(const QString& dataPath) = 0;
    // Where the program's additions to its menus go.
    virtual SeasonMenu& seasonMenu() = 0;
    // The player statistics window's edit of a found player is given up: a report that reloads
    // the tables from the data file leaves the rows it was read from stale.
    virtual void endPendingEdit() = 0;
};

// While an update waits for its entries, the main window's commands that touch the pool are
// blocked for the life of the scope: every menu but File, Help and Season, every entry of File but
// Exit, and every picture button but Exit's. What never touches the pool stays usable: Exit, the
// Help menu (Help, Disclaimer, About, the guide); the Season menu's entries follow their own needs.
class CommandsBlocked {
public:
    explicit CommandsBlocked(Shell& shell);
    ~CommandsBlocked();
    CommandsBlocked(const CommandsBlocked&) = delete;
    CommandsBlocked& operator=(const CommandsBlocked&) = delete;

private:
    // Each disabled here, with its state before, to put back.
    std::vector<std::pair<QPointer<QAction>, bool>> actions_;
    std::vector<std::pair<QPointer<QWidget>, bool>> widgets_;
};

}  // namespace rinkbook
