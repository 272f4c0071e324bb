// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "Goalie Statistics..." (frmgoalies): the wins, shutouts and OT losses of the open
// pool's goalies, as NAME.stats holds them, entered by hand where no source gives them (the
// manual update asks goals, assists and games only). Saved as one edit of the pool: the picks
// scored again by the pool's rules and NAME.stats committed with the pair.

#include <QDialog>
#include <vector>

#include "scoring/scoring.h"

class QLabel;
class QTableWidget;

namespace rinkbook {

class Shell;

class GoalieWindow : public QDialog {
    Q_OBJECT
public:
    explicit GoalieWindow(Shell& shell, QWidget* parent = nullptr);

    // Saves the table; false (and the organiser told) when a cell is refused or the pool could
    // not be saved.
    bool save();

private:
    Shell& shell_;
    std::vector<PoolGoalie> goalies_;
    QTableWidget* table_;
};

// Adds "Goalie Statistics..." (mnuigoalies) to the Season menu.
void AddScoringEntries(Shell& shell);
void ShowGoalieWindow(Shell& shell);

}  // namespace rinkbook
