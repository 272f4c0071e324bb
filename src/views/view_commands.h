// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The View menu's commands and the windows behind them: creates frmhock and frmplstats when they
// are needed, keeps what outlives them (the standings page's place), and runs the client chooser
// Combo1 of the single-client view.

#include <QObject>
#include <QPointer>
#include <memory>

#include "base/int16.h"
#include "base/progress.h"

class QComboBox;
class QWidget;

namespace rinkbook {

struct AppContext;
struct Services;
class PlayerStatsWindow;
class StandingsWindow;

class ViewCommands : public QObject {
    Q_OBJECT
public:
    // The view windows belong to parent; clientChoice is the main window's chooser.
    ViewCommands(AppContext& app, Services& services, QWidget& parent, QComboBox& clientChoice);
    ~ViewCommands() override;

    // frmhock's printing surface; loads the window (hidden) when it is not loaded.
    ProgressSink& statsSurface() { return *surface_; }

    void allPlayersStats();
    void allClientStats();
    // FillClientChoice: Combo1 shown with the names of the clients in table order.
    void singleClients();

    // A player found in the editor and not yet stored is forgotten: called when the open pool is
    // replaced or reloaded (Open, an undo, an import, the printed players report); an update's
    // start and end do it by themselves.
    void endPendingEdit();
    // The open pool was replaced (Open, an undo, an import, a reread): the pending edit ends, and
    // an open player grid is filled again from the pool now open, so that it never lists (and
    // names as Current File) a pool other than the one its edits are stored in.
    void poolReplaced();

    // The windows, loaded when they are not.
    PlayerStatsWindow& playerStats();
    StandingsWindow& standings();

private slots:
    void clientChosen(int index);

private:
    AppContext& app_;
    Services& services_;
    QWidget& parent_;
    QComboBox& clientChoice_;
    QPointer<PlayerStatsWindow> playerStats_;
    QPointer<StandingsWindow> standings_;
    Int16 standingsPosition_ = 0;
    std::unique_ptr<ProgressSink> surface_;
};

}  // namespace rinkbook
