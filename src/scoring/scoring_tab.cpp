// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/scoring_tab.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "pool/pool_change_scope.h"
#include "scoring/scoring_change.h"
#include "shell/shell.h"

namespace rinkbook {

// Edits five scoring weights and applies them to the open pool. load fills the boxes from the
// settings, while the label below them is read from the pool's own files. store leaves the
// settings alone and returns an empty text, so new rules reach the pool through afterSave, which
// compares the form with the files and hands a difference to MakeScoringChange. A failed read or a
// refused change makes afterSave return false.
ScoringTab::ScoringTab(Shell& shell, QWidget* parent)
    : PoolDetailsTab(parent), shell_(shell), inForce_(new QLabel(this)) {
    setObjectName(QStringLiteral("tabscoring"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Builds a labelled row and returns its box. The label's buddy makes the ampersand in the
    // caption an Alt key for the box, so the letters must differ between the rows: g, a, w, h and
    // O here.
    const auto weight = [&](const char* name, const QString& caption) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 10);
        box->setAccessibleName(caption);
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
        return box;
    };
    goal_ = weight("spngoal", tr("Points per &goal:"));
    assist_ = weight("spnassist", tr("Points per &assist:"));
    win_ = weight("spnwin", tr("Points per goalie's &win:"));
    shutout_ = weight("spnshutout", tr("Points per s&hutout:"));
    otLoss_ = weight("spnotloss", tr("Points per &OT loss:"));
    layout->addLayout(form);
    inForce_->setObjectName(QStringLiteral("labinforce"));
    inForce_->setWordWrap(true);
    layout->addWidget(inForce_);
    auto* hint = new QLabel(tr("Goal 1, assist 1 and the rest 0 is the pool's own count: goals + "
                               "assists. Saving other rules scores every pick again by them in "
                               "one change; each client's week points stay as they are, and "
                               "Undo Last Change puts the rules and the points back."),
                            this);
    hint->setObjectName(QStringLiteral("labscoringhint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch();
}

// QSpinBox clamps to the range set in the constructor, so a stored weight of 12 would show as 10.
void ScoringTab::load(const SeasonSettings& settings) {
    goal_->setValue(settings.scoring.goal);
    assist_->setValue(settings.scoring.assist);
    win_->setValue(settings.scoring.win);
    shutout_->setValue(settings.scoring.shutout);
    otLoss_->setValue(settings.scoring.otLoss);
    ShowInForce();
}

// Reads the files afresh, so the label tells what the points count now even when the settings say
// otherwise; if the read fails, its error text is shown instead.
void ScoringTab::ShowInForce() {
    const AppContext& app = shell_.app();
    try {
        const PoolScoring scoring = LoadPoolScoring({app.pool.headerPath, app.pool.dataPath});
        inForce_->setText(tr("The points now count: %1.").arg(RulesInWords(scoring.inForce)));
    } catch (const RinkbookError& e) {
        inForce_->setText(e.message());
    }
}

ScoringRules ScoringTab::formRules() const {
    ScoringRules rules;
    rules.goal = goal_->value();
    rules.assist = assist_->value();
    rules.win = win_->value();
    rules.shutout = shutout_->value();
    rules.otLoss = otLoss_->value();
    return rules;
}

QString ScoringTab::store(SeasonSettings&) const {
    return {};
}

bool ScoringTab::afterSave() {
    AppContext& app = shell_.app();
    Dialogs& dialogs = shell_.services().dialogs;
    const ScoringRules rules = formRules();
    try {
        const PoolScoring now = LoadPoolScoring({app.pool.headerPath, app.pool.dataPath});
        // Both must match to skip the change. If the form and the written rules give 2 a goal but
        // the points were counted with 1, the first test passes, the second fails and the picks
        // are scored again.
        if (SameRules(rules, now.rules) && SameRules(rules, now.inForce)) return true;
    } catch (const RinkbookError& e) {
        dialogs.message(e.message(), ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (!MakeScoringChange(shell_,
                           tr("The scoring rules could not be changed; the pool is as it was."),
                           tr("Every pick scored again: %1").arg(RulesInWords(rules)),
                           [&](PoolState& pool, PoolChangeScope& scope, ProgressSink& progress) {
                               // Capturing rules by reference is enough, because MakeScoringChange
                               // runs the callback before it returns.
                               ChangeRules(pool, scope, rules, progress);
                           }))
        return false;
    ShowInForce();
    return true;
}

}  // namespace rinkbook
