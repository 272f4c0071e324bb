// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/goalie_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "scoring/scoring_change.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "widgets/window_place.h"

namespace rinkbook {

namespace {

// Shows the open pool's goalies in a table where the organiser types wins, shutouts and OT losses.
// The constructor loads the scoring, takes its rows from PoolGoalies and fills the table; save
// reads the cells back through ReadGoalieCount and passes one GoalieTable to SetGoalieStatistics
// inside MakeScoringChange. Row r of the table and goalies_[r] are the same goalie, which is how
// save finds the key that the table does not show. The columns' order is also that of the header
// labels, so the two change together.
enum Column { kPlayer, kTeam, kWins, kShutouts, kOtLosses, kColumns };

// Leaves out Qt::ItemIsEditable: the cell can be selected but not typed over.
QTableWidgetItem* Fixed(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Keeps the item's default flags, so the cell is editable and may hold any text until save checks
// it.
QTableWidgetItem* Count(Int16 v) {
    auto* item = new QTableWidgetItem(QString::number(v.value()));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

GoalieWindow::GoalieWindow(Shell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell), table_(new QTableWidget(this)) {
    setObjectName(QLatin1String(form::kGoalies));
    const AppContext& app = shell.app();
    setWindowTitle(
        tr("Goalie Statistics - %1").arg(QFileInfo(app.pool.dataPath).completeBaseName()));
    auto* layout = new QVBoxLayout(this);
    const PoolPaths pair{app.pool.headerPath, app.pool.dataPath};
    // Declared outside the try: when loading throws it stays empty, and the goalies are then found
    // by position alone, with counts of 0.
    PoolScoring scoring;
    QString rulesText;
    try {
        scoring = LoadPoolScoring(pair);
        rulesText = tr("Scoring: %1").arg(RulesInWords(scoring.rules));
    } catch (const RinkbookError& e) {
        rulesText = tr("The pool's scoring rules could not be read: %1").arg(e.message());
    }
    auto* rules = new QLabel(rulesText, this);
    rules->setObjectName(QStringLiteral("lblrules"));
    rules->setWordWrap(true);
    layout->addWidget(rules);
    auto* hint = new QLabel(tr("The season's totals as of the last update. An import from a source "
                               "with goalies' statistics replaces them."),
                            this);
    hint->setObjectName(QStringLiteral("lblhint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    // Filled once, and the table is never sorted; sorting it would part the rows from their keys.
    goalies_ = PoolGoalies(app.pool, scoring);
    table_->setObjectName(QStringLiteral("grdgoalies"));
    table_->setAccessibleName(tr("Goalies"));
    table_->setColumnCount(kColumns);
    table_->setHorizontalHeaderLabels(
        {tr("Player"), tr("Team"), tr("Wins"), tr("Shutouts"), tr("OT Losses")});
    table_->horizontalHeader()->setSectionResizeMode(kPlayer, QHeaderView::Stretch);
    table_->setRowCount(static_cast<int>(goalies_.size()));
    for (int row = 0; row < static_cast<int>(goalies_.size()); ++row) {
        const PoolGoalie& g = goalies_[static_cast<std::size_t>(row)];
        table_->setItem(row, kPlayer, Fixed(QString::fromLatin1(g.player).trimmed()));
        table_->setItem(row, kTeam, Fixed(QString::fromLatin1(g.team).trimmed()));
        table_->setItem(row, kWins, Count(g.stats.wins));
        table_->setItem(row, kShutouts, Count(g.stats.shutouts));
        table_->setItem(row, kOtLosses, Count(g.stats.otLosses));
    }
    layout->addWidget(table_);
    if (goalies_.empty()) {
        auto* none =
            new QLabel(tr("The pool has no goalie: no pick plays in goal (position G)."), this);
        none->setObjectName(QStringLiteral("lblnone"));
        layout->addWidget(none);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = new QPushButton(tr("&Save"), this);
    saveButton->setObjectName(QStringLiteral("btnsave"));
    // Under rules such as goal 1, assist 1 and 0 for the rest, the counts would change no points.
    saveButton->setEnabled(!goalies_.empty() && WeighsGoalies(scoring.rules));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("btnclose"));
    buttons->addWidget(saveButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // A failed save leaves the window open with what was typed.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    if (!WeighsGoalies(scoring.rules)) {
        auto* off = new QLabel(tr("The pool's rules count no win, shutout or OT loss; set them on "
                                  "the Scoring tab of Season > Pool Details... first."),
                               this);
        off->setObjectName(QStringLiteral("lbloff"));
        off->setWordWrap(true);
        // Index 2 is the place after the rules (0) and the hint (1), just above the table; a
        // widget added before them shifts it.
        layout->insertWidget(2, off);
    }
    resize(620, 420);
    RememberWindowPlace(*this, shell.services().settings);
}

// Reads every cell before the pool is touched, so one refused cell leaves the whole pool
// unchanged.
bool GoalieWindow::save() {
    Dialogs& dialogs = shell_.services().dialogs;
    GoalieTable table;
    for (int row = 0; row < table_->rowCount(); ++row) {
        GoalieStats g;
        // Runs parallel to columns: index k must mean the same statistic in both, and the loop's
        // bound is their length.
        Int16* fields[] = {&g.wins, &g.shutouts, &g.otLosses};
        const int columns[] = {kWins, kShutouts, kOtLosses};
        for (int k = 0; k < 3; ++k) {
            const std::optional<Int16> v = ReadGoalieCount(table_->item(row, columns[k])->text());
            if (!v) {
                // Puts the organiser on the refused cell. The message counts rows from 1, so index
                // 0 is reported as row 1.
                table_->setCurrentCell(row, columns[k]);
                dialogs.message(
                    tr("Row %1 (%2): %3 must be a whole number from 0 to 32767; nothing was "
                       "saved.")
                        .arg(row + 1)
                        .arg(table_->item(row, kPlayer)->text(),
                             table_->horizontalHeaderItem(columns[k])->text()),
                    ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
                return false;
            }
            *fields[k] = *v;
        }
        // PoolGoalies gives each key once, so no row overwrites another. Rows of zeros go in too;
        // SetGoalieStatistics drops them.
        table[goalies_[static_cast<std::size_t>(row)].key] = g;
    }
    return MakeScoringChange(
        shell_, tr("The goalies' statistics could not be saved; the pool is as it was."),
        tr("Goalies' statistics saved"),
        [&](PoolState& pool, PoolChangeScope& scope, ProgressSink& progress) {
            SetGoalieStatistics(pool, scope, table, progress);
        });
}

// Runs modally and builds the window anew at each call, so it starts from the pool as it stands
// then.
void ShowGoalieWindow(Shell& shell) {
    GoalieWindow window(shell, &shell.mainWindow());
    window.exec();
}

// The entry holds a reference to shell, which must outlive it. It asks for a pool because the
// window's constructor reads the pool's paths and picks at once.
void AddScoringEntries(Shell& shell) {
    shell.seasonMenu().add(
        {.objectName = "mnuigoalies",
         .caption = QCoreApplication::translate("Scoring", "Goalie Statistics..."),
         .needsPool = true,
         .changesPool = true,
         .run = [&shell] { ShowGoalieWindow(shell); }});
}

}  // namespace rinkbook
