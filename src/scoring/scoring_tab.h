// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Scoring" tab of Season > "Pool Details..." (frmpooldetails): the pool's scoring rules, a
// weight from 0 to 10 each for a goal, an assist, a goalie's win, shutout and OT loss. Saving new
// rules is a change of the pool: every pick scored again in one change (week points unchanged)
// that the season history records as "rules" and Undo Last Change takes back.

#include "publish/pool_details_window.h"
#include "scoring/scoring.h"

class QLabel;
class QSpinBox;

namespace rinkbook {

class Shell;

class ScoringTab final : public PoolDetailsTab {
    Q_OBJECT
public:
    ScoringTab(Shell& shell, QWidget* parent);
    void load(const SeasonSettings& settings) override;
    // [scoring] is written with the rules change itself, never by the window's save alone.
    QString store(SeasonSettings& settings) const override;
    bool afterSave() override;

    ScoringRules formRules() const;

private:
    void ShowInForce();

    Shell& shell_;
    QSpinBox* goal_;
    QSpinBox* assist_;
    QSpinBox* win_;
    QSpinBox* shutout_;
    QSpinBox* otLoss_;
    QLabel* inForce_;
};

}  // namespace rinkbook
