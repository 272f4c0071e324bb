// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmhock: every hockey player of the open pool once, most points first, in a grid; the Edit
// Player panel over it; and the surface on which the ranking prints its progress.

#include <QWidget>
#include <memory>

#include "platform/services.h"
#include "pool/pool_state.h"
#include "views/player_editor.h"
#include "views/player_grid.h"
#include "views/print_surface_widget.h"

class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace rinkbook {

class PathLabel;
class PlayerGridModel;

class PlayerStatsWindow : public QWidget {
    Q_OBJECT
public:
    PlayerStatsWindow(AppContext& app, Services& services, QWidget* parent = nullptr);
    ~PlayerStatsWindow() override;

    // "All Players Stats...": the window made ready and shown, the list built and filled in.
    void showPlayerList();
    // Writes the list BuildPlayerList left in the pick table into the grid, then restores the
    // tables from the data file.
    void FillPlayerGrid();

    // Forgets a player found and not yet stored, and hides the Edit Player panel: his values
    // belong to the pool as it stood at the find, which an Open, an update or a reload replaced.
    void endPendingEdit();

    PrintSurfaceWidget& surface() { return *surface_; }
    ProgressSink& progress() { return progress_; }
    const PlayerEditor& editor() const { return editor_; }

protected:
    // It has no close box and is closed only by its buttons: a close from the window manager (its
    // menu, Alt+F4) is refused; the program's own closes (Cancel of the panel, Exit) go through.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cellDoubleClicked(const QModelIndex& index);
    void okPressed();
    void cancelPressed();
    void editCancelPressed();

private:
    void BuildControls();
    void BuildEditPanel();
    void FindStep();
    void UpdateStep();
    void EmptyBoxes();

    AppContext& app_;
    Services& services_;
    PlayerEditor editor_;
    std::vector<PickRow> listBackup_;

    PrintSurfaceWidget* surface_ = nullptr;
    SurfaceProgress progress_;
    QLabel* titleLabel_ = nullptr;
    PathLabel* fileNameLabel_ = nullptr;
    QLabel* standingsTitle_ = nullptr;
    QTableView* grid_ = nullptr;
    PlayerGridModel* model_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QFrame* editPanel_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* goalsBox_ = nullptr;
    QLineEdit* assistsBox_ = nullptr;
    QLineEdit* gamesBox_ = nullptr;
};

}  // namespace rinkbook
