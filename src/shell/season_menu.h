// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Season" menu (mnuseason), between "Internet" and "Help": the program's additions for today's
// organisers (the season history, imports, publishing) live here, never in the program's own
// menus. The menu appears with its first entry. Each entry says what it needs, and its enabled
// state follows those needs as they change: an entry that needs a pool is disabled until one is
// open; an entry that changes the pool is disabled while an update waits for its entries.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace rinkbook {

struct AppContext;

struct SeasonEntry {
    const char* objectName = nullptr;  // "mnui..."
    QString caption;
    bool needsPool = false;    // disabled until a pool is open
    bool changesPool = false;  // disabled while an update waits for its entries
    std::function<void()> run;
};

class SeasonMenu final : public QObject {
    Q_OBJECT
public:
    // The menu goes into bar before the menu `before` (Help) once it has an entry.
    SeasonMenu(QMenuBar& bar, QMenu& before, const AppContext& app, QObject* parent = nullptr);

    // Adds an entry at the end of the menu; its action carries entry.objectName. A caption
    // without a mnemonic gets one: the first free initial of its words, else its first free
    // letter.
    QAction* add(SeasonEntry entry);
    // Enables each entry by its needs. Called by itself when an update starts or ends; the main
    // window calls it whenever the open pool is replaced.
    void refresh();

    // The menu, once it has an entry.
    QMenu* menu() const { return menu_; }

private:
    bool Allowed(const SeasonEntry& entry) const;
    QString WithMnemonic(const QString& caption) const;

    QMenuBar& bar_;
    QMenu& before_;
    const AppContext& app_;
    QMenu* menu_ = nullptr;
    struct Added {
        SeasonEntry entry;
        QAction* action;
    };
    std::vector<Added> entries_;
};

}  // namespace rinkbook
