#include "views/view_commands.h"

#include <QComboBox>
#include <QScreen>

#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "shell/main_window.h"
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

ViewCommands::ViewCommands(MainWindow& main)
    : main_(main), surface_(std::make_unique<StatsSurface>(*this)) {
    connect(main_.clientChoice(), &QComboBox::activated, this, &ViewCommands::clientChosen);
}

ViewCommands::~ViewCommands() = default;

PlayerStatsWindow& ViewCommands::playerStats() {
    if (!frmhock_) frmhock_ = new PlayerStatsWindow(main_.app(), main_.services(), &main_);
    return *frmhock_;
}

StandingsWindow& ViewCommands::standings() {
    if (!frmplstats_) frmplstats_ = new StandingsWindow(main_.app(), standingsPosition_, &main_);
    return *frmplstats_;
}

PlayerStatsWindow* ViewCommands::loadedPlayerStats() const {
    return frmhock_.data();
}

StandingsWindow* ViewCommands::loadedStandings() const {
    return frmplstats_.data();
}

void ViewCommands::allPlayersStats() {
    // The list takes the pick table apart and reloads it from the file, which would undo the
    // changes of an update that is still waiting for its entries.
    if (main_.app().updateRunning) {
        main_.services().dialogs.message(
            QStringLiteral("Please finish the update that is running first."));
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
    QComboBox* combo = main_.clientChoice();
    combo->show();
    combo->raise();
    combo->clear();
    const PoolState& pool = main_.app().pool;
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const std::string& name = pool.clients[c].name;
        combo->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(QStringLiteral("Pick a choice."));
}

void ViewCommands::clientChosen(int index) {
    QComboBox* combo = main_.clientChoice();
    combo->hide();
    if (index < 0) return;
    const int c =
        FindClientByName(main_.app().pool, combo->itemText(index).toLatin1().toStdString());
    if (c == 0) return;
    StandingsWindow& window = standings();
    ShowMaximizedView(window);
    window.setNextVisible(false);
    window.ShowClientPage(c);
}

}  // namespace rinkbook
