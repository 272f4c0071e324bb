// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recent_pools_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "shell/recent_pools.h"
#include "shell/season_menu.h"

namespace rinkbook {

namespace {

// The folder as the organiser knows it: the home folder as "~".
QString ShownFolder(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    const QString home = QDir::homePath();
    if (folder == home || folder.startsWith(home + QLatin1Char('/')))
        folder = QLatin1Char('~') + folder.mid(home.size());
    return folder;
}

}  // namespace

RecentPoolsMenu::RecentPoolsMenu(SeasonMenu& season, QSettings* settings,
                                 std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), settings_(settings), open_(std::move(open)) {
    if (settings_) pools_ = LoadRecentPools(*settings_);
    // Opening another pool while an update waits for its entries would leave the update writing
    // into a pool no longer open.
    QAction* entry = season.add({"mnuirecent", tr("Recent Pools"), false, true, {}});
    menu_ = new QMenu(tr("Recent Pools"), season.menu());
    menu_->setObjectName(QStringLiteral("mnurecent"));
    menu_->setToolTipsVisible(true);
    entry->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &RecentPoolsMenu::rebuild);
    rebuild();
}

void RecentPoolsMenu::add(const QString& dataPath) {
    pools_ = WithRecentPool(pools_, dataPath);
    if (settings_) SaveRecentPools(*settings_, pools_);
    // The entries are laid out when the menu next opens: the one chosen may be what opened this
    // pool, and is still delivering its signal.
}

void RecentPoolsMenu::rebuild() {
    menu_->clear();
    if (pools_.isEmpty()) {
        QAction* none = menu_->addAction(tr("No pools opened yet"));
        none->setObjectName(QStringLiteral("mnuirecentnone"));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < pools_.size(); ++i) {
        const QString path = pools_[i];
        // "&1 west.dat" and the folder at the right, where a menu shows a shortcut.
        QAction* action = menu_->addAction(QStringLiteral("&%1 %2\t%3")
                                               .arg(i + 1)
                                               .arg(QFileInfo(path).fileName(), ShownFolder(path)));
        action->setObjectName(QStringLiteral("mnuirecent%1").arg(i + 1));
        action->setData(path);
        const bool there = RecentPoolExists(path);
        action->setEnabled(there);
        action->setToolTip(there ? path : tr("%1 (not found)").arg(path));
        connect(action, &QAction::triggered, this, [this, path] { open_(path); });
    }
}

}  // namespace rinkbook
