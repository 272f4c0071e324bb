// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/season_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "pool/pool_state.h"

namespace rinkbook {

// Builds a menu on demand and keeps its entries enabled or disabled in step with the open pool and
// a running update. add() creates the menu with the first entry, stores each entry beside its
// action and sets its first state. refresh() applies the same Allowed() test again later, and a
// trigger applies it once more before the entry runs. The bar, the neighbouring menu and the
// context are held by reference, so they must stay alive while this object is used.
SeasonMenu::SeasonMenu(QMenuBar& bar, QMenu& before, const AppContext& app, QObject* parent)
    : QObject(parent), bar_(bar), before_(before), app_(app) {
    connect(&app.updateRunning, &WatchedFlag::changed, this, &SeasonMenu::refresh);
}

QAction* SeasonMenu::add(SeasonEntry entry) {
    if (!menu_) {
        menu_ = new QMenu(tr("&Season"), &bar_);  // Alt+S
        menu_->setObjectName(QStringLiteral("mnuseason"));
        menu_->menuAction()->setObjectName(QStringLiteral("mnuseason"));
        bar_.insertMenu(before_.menuAction(), menu_);
    }
    QAction* action = menu_->addAction(WithMnemonic(entry.caption));
    action->setObjectName(QString::fromLatin1(entry.objectName));
    // The lambda captures the index, not a reference: push_back may move the stored entries, but
    // they are only appended, so an index stays right.
    const std::size_t index = entries_.size();
    // Checked again when triggered: a shortcut can reach an entry before its state is refreshed.
    connect(action, &QAction::triggered, this, [this, index] {
        const SeasonEntry& e = entries_[index].entry;
        if (Allowed(e) && e.run) e.run();
    });
    entries_.push_back({std::move(entry), action});
    action->setEnabled(Allowed(entries_.back().entry));
    return action;
}

// "Recent Pools" becomes "Recent &Pools" when r is taken, and "R&ecent Pools" when p is taken too.
// Needs menu_ to exist, which add() ensures.
QString SeasonMenu::WithMnemonic(const QString& caption) const {
    if (caption.contains(QLatin1Char('&'))) return caption;
    QString taken;
    for (const QAction* a : menu_->actions()) {
        const QString text = a->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size()) taken += text[at + 1].toLower();
    }
    // The first letter of a word that no entry has taken yet, else any letter free.
    for (bool wordStartsOnly : {true, false})
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i];
            const bool wordStart = i == 0 || caption[i - 1] == QLatin1Char(' ');
            if (!c.isLetter() || taken.contains(c.toLower()) || (wordStartsOnly && !wordStart))
                continue;
            return caption.left(i) + QLatin1Char('&') + caption.mid(i);
        }
    // With no letter free, the entry goes without a mnemonic.
    return caption;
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
