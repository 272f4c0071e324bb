// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_commands.h"

#include <QComboBox>
#include <QScreen>

#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "pool/pool_state.h"
#include "views/client_page.h"
#include "views/player_stats_window.h"
#include "views/standings_window.h"

namespace rinkbook {

namespace {

// Reaches whichever frmhock is loaded at the moment of each call, so that a holder of the sink
// never outlives the window it prints on.
class StatsSurface final : public ProgressSink {
public:
    explicit StatsSurface(ViewCommands& host) : host_(host) {}
    void clear() override { host_.playerStats().progress().clear(); }
    void printLine(const std::string& latin1Text) override {
        host_.playerStats().progress().printLine(latin1Text);
    }
    void setBusy(bool busy) override { host_.playerStats().progress().setBusy(busy); }

private:
    ViewCommands& host_;
};

// Maximised; where no window manager answers the request, sized to the screen all the same.
void ShowMaximizedView(QWidget& window) {
    if (!window.isVisible()) window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    window.activateWindow();
}

}  // namespace

ViewCommands::ViewCommands(AppContext& app, Services& services, QWidget& parent,
                           QComboBox& clientChoice)
    : app_(app),
      services_(services),
      parent_(parent),
      clientChoice_(clientChoice),
      surface_(std::make_unique<StatsSurface>(*this)) {
    connect(&clientChoice_, &QComboBox::activated, this, &ViewCommands::clientChosen);
    // An update changes the rows a found player was read from.
    connect(&app_.updateRunning, &WatchedFlag::changed, this, &ViewCommands::endPendingEdit);
}

void ViewCommands::endPendingEdit() {
    if (playerStats_) playerStats_->endPendingEdit();
}

void ViewCommands::poolReplaced() {
    endPendingEdit();
    if (playerStats_ && playerStats_->isVisible() && !app_.updateRunning && app_.pool.isOpen())
        playerStats_->showPlayerList();
    if (standings_ && standings_->isVisible() && !app_.updateRunning && app_.pool.isOpen())
        standings_->refillPage();
}

ViewCommands::~ViewCommands() = default;

PlayerStatsWindow& ViewCommands::playerStats() {
    if (!playerStats_) playerStats_ = new PlayerStatsWindow(app_, services_, &parent_);
    return *playerStats_;
}

StandingsWindow& ViewCommands::standings() {
    if (!standings_)
        standings_ = new StandingsWindow(app_, services_.dialogs, standingsPosition_, &parent_);
    return *standings_;
}

void ViewCommands::allPlayersStats() {
    // The list takes the pick table apart and reloads it from the file, which would undo the
    // changes of an update that is still waiting for its entries.
    if (app_.updateRunning) {
        services_.dialogs.message(tr("Please finish the update that is running first."));
        return;
    }
    playerStats().showPlayerList();
}

void ViewCommands::allClientStats() {
    BusyCursor busy;
    StandingsWindow& window = standings();
    ShowMaximizedView(window);
    window.setNextVisible(true);
    window.nextPressed();
}

void ViewCommands::singleClients() {
    QComboBox* combo = &clientChoice_;
    combo->show();
    combo->raise();
    combo->clear();
    const PoolState& pool = app_.pool;
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        combo->addItem(QString::fromLatin1(pool.clients[c].name));
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(tr("Pick a choice."));
}

void ViewCommands::clientChosen(int index) {
    QComboBox* combo = &clientChoice_;
    combo->hide();
    if (index < 0) return;
    const int c = FindClientByName(app_.pool, combo->itemText(index).toLatin1().toStdString());
    if (c == 0) return;
    StandingsWindow& window = standings();
    ShowMaximizedView(window);
    window.setNextVisible(false);
    window.ShowClientPage(c);
}

}  // namespace rinkbook
