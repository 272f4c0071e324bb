#pragma once
// The view windows of the main window: creates frmhock and frmplstats when they are needed, keeps
// what outlives them (the standings page's place), and runs the View commands and the client
// chooser Combo1.

#include <QObject>
#include <QPointer>
#include <memory>

#include "pool/int16.h"
#include "pool/progress.h"

namespace rinkbook {

class MainWindow;
class PlayerStatsWindow;
class StandingsWindow;

class ViewCommands : public QObject {
    Q_OBJECT
public:
    explicit ViewCommands(MainWindow& main);
    ~ViewCommands() override;

    // frmhock's printing surface; loads the window (hidden) when it is not loaded.
    ProgressSink& statsSurface() { return *surface_; }

    void allPlayersStats();
    void allClientStats();
    // FillClientChoice: Combo1 shown with the names of the clients in table order.
    void singleClients();

    // The windows as they are loaded; the first two load them when asked to.
    PlayerStatsWindow& playerStats();
    StandingsWindow& standings();
    PlayerStatsWindow* loadedPlayerStats() const;
    StandingsWindow* loadedStandings() const;
    Int16 standingsPosition() const { return standingsPosition_; }

private slots:
    void clientChosen(int index);

private:
    MainWindow& main_;
    QPointer<PlayerStatsWindow> frmhock_;
    QPointer<StandingsWindow> frmplstats_;
    Int16 standingsPosition_ = 0;
    std::unique_ptr<ProgressSink> surface_;
};

}  // namespace rinkbook
