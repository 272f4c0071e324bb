// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace rinkbook {

namespace {

// What stays usable while an update waits: it never changes the pool.
bool StaysUsable(const QObject& item) {
    // Items are told apart by object name alone, so renaming one changes whether it is blocked.
    const QString name = item.objectName();
    return name == QStringLiteral("mnuhelp") || name == QStringLiteral("mnuseason") ||
           name == QStringLiteral("mnuiexit") || name == QStringLiteral("Picture11");
}

}  // namespace

CommandsBlocked::CommandsBlocked(Shell& shell) {
    QMainWindow& window = shell.mainWindow();
    auto block = [this](QAction* action) {
        if (!action || action->isSeparator() || StaysUsable(*action)) return;
        // The state is read before the action is disabled; an entry that was already disabled
        // therefore stays so when the scope ends.
        actions_.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
    };
    for (QAction* menuAction : window.menuBar()->actions()) {
        // Skipping Season whole, entries included, keeps the states set by SeasonMenu::refresh()
        // from being overwritten at the end of the scope.
        if (StaysUsable(*menuAction)) continue;
        QMenu* menu = menuAction->menu();
        if (menu && menuAction->objectName() == QStringLiteral("mnufile")) {
            // File stays open for Exit alone.
            for (QAction* entry : menu->actions()) block(entry);
        } else {
            // Disabling the menu's own action shuts the whole menu and leaves the states of its
            // entries alone.
            block(menuAction);
        }
    }
    if (QWidget* controls = window.centralWidget())
        for (QWidget* control : controls->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = control->objectName();
            const bool command =
                name.startsWith(QStringLiteral("Picture")) || name == QStringLiteral("Combo1");
            if (!command || StaysUsable(*control)) continue;
            widgets_.emplace_back(control, control->isEnabled());
            control->setEnabled(false);
        }
}

// A QPointer becomes null when its object is deleted, so anything destroyed during the scope is
// skipped. For the rest the recorded state wins over any change made meanwhile.
CommandsBlocked::~CommandsBlocked() {
    for (auto& [action, enabled] : actions_)
        if (action) action->setEnabled(enabled);
    for (auto& [widget, enabled] : widgets_)
        if (widget) widget->setEnabled(enabled);
}

}  // namespace rinkbook
