/*
 * One rule, Allowed, decides whether an entry can be used, and it is asked when the entry is
 * added, on refresh and again on triggering. The update flag starts a refresh by itself, but
 * nothing here watches the pool, so its replacement needs a call to refresh.
 */
#include "shell/season_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "pool/pool_state.h"

namespace rinkbook {

SeasonMenu::SeasonMenu(QMenuBar& bar, QMenu& before, const AppContext& app, QObject* parent)
    : QObject(parent), bar_(bar), before_(before), app_(app) {
    connect(&app.updateRunning, &WatchedFlag::changed, this, &SeasonMenu::refresh);
}

QAction* SeasonMenu::add(SeasonEntry entry) {
    if (!menu_) {
        menu_ = new QMenu(QStringLiteral("Season"), &bar_);
        menu_->setObjectName(QStringLiteral("mnuseason"));
        menu_->menuAction()->setObjectName(QStringLiteral("mnuseason"));
        bar_.insertMenu(before_.menuAction(), menu_);
    }
    QAction* action = menu_->addAction(entry.caption);
    action->setObjectName(QString::fromLatin1(entry.objectName));
    // The index is captured, not a reference, because a growing vector moves its elements. Entries
    // are not removed, so it stays right.
    const std::size_t index = entries_.size();
    // Checked again when triggered: a shortcut can reach an entry before its state is refreshed.
    connect(action, &QAction::triggered, this, [this, index] {
        const SeasonEntry& e = entries_[index].entry;
        if (Allowed(e) && e.run) e.run();
    });
    entries_.push_back({std::move(entry), action});
    // Reads the stored copy, as entry has been moved from.
    action->setEnabled(Allowed(entries_.back().entry));
    return action;
}

bool SeasonMenu::Allowed(const SeasonEntry& entry) const {
    if (entry.needsPool && !app_.pool.isOpen()) return false;
    if (entry.changesPool && app_.updateRunning) return false;
    return true;
}

void SeasonMenu::refresh() {
    for (const Added& added : entries_) added.action->setEnabled(Allowed(added.entry));
}

}  // namespace rinkbook
