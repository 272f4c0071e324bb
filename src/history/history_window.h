// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Season History window (frmhistory): every recorded entry of the open pool's history in a
// table (date and what, then each client's place and points), the latest update's biggest movers
// and best week points, and the chart of places over the season for the top clients or the ones
// picked in a list. It follows the history as it grows (a change recorded by the program or by
// rinkbook-cli shows within moments) and the open pool when another is opened.

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "history/season_table.h"
#include "pool/pool_files.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;

namespace rinkbook {

class Dialogs;
class HistoryChartWidget;
class SeasonTableModel;

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // pool: the pool whose history is shown; undo: the Season menu's "Undo Last Change", which
    // the window's button triggers and whose enabled state it follows (none: no button).
    HistoryWindow(const PoolPaths& pool, Dialogs& dialogs, QAction* undo,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Shows another pool's history, or the same one read again.
    void showPool(const PoolPaths& pool);
    // The open pool, looked at with the history: when another pool is opened, its history shows.
    void followPool(std::function<PoolPaths()> openPool) { openPool_ = std::move(openPool); }
    void reload();
    // How often the history file's time is looked at (kPollMs; a test looks more often).
    static constexpr int kPollMs = 1500;
    void setPollInterval(int ms);

    const SeasonTable& table() const { return table_; }
    HistoryChartWidget* chart() const { return chart_; }
    // The clients the chart shows now (columns of the table).
    std::vector<std::size_t> chartedClients() const;

public slots:
    void saveChart();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildControls(QAction* undo);
    void FillSummary();
    void FillPickList();
    void UpdateChart();
    void ReloadIfChanged();
    QDateTime HistoryStamp() const;

    PoolPaths pool_;
    std::function<PoolPaths()> openPool_;
    Dialogs& dialogs_;
    SeasonTable table_;
    QDateTime stamp_;
    std::unique_ptr<SeasonTableModel> model_;

    QLabel* title_ = nullptr;
    QTableView* fixedView_ = nullptr;   // date and what, kept in view
    QTableView* clientView_ = nullptr;  // the clients' places and points
    QLabel* latestLabel_ = nullptr;
    QListWidget* movers_ = nullptr;
    QListWidget* best_ = nullptr;
    HistoryChartWidget* chart_ = nullptr;
    QRadioButton* topButton_ = nullptr;
    QSpinBox* topCount_ = nullptr;
    QRadioButton* pickedButton_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QListWidget* pickList_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QTimer* watch_ = nullptr;
};

}  // namespace rinkbook
