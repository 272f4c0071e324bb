// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The season history's entries of the Season menu: "Undo Last Change" (Ctrl+Z) and "Season
// History...", and the commands behind them.

class QAction;

namespace rinkbook {

class Shell;

// Adds the entries to the Season menu (and "Rename Pool...").
void AddHistoryEntries(Shell& shell);

// Rename Pool...: asks for the new name, moves the open pool with its season history and every
// side file (refused when a new name is taken) and goes on with the pool under its new name.
void RenamePool(Shell& shell);

// Undo Last Change: asks, naming the change and its date, puts the open pool's files back to
// their state before it, and reloads the open pool from them.
void UndoLastChange(Shell& shell);

// Season History...: the window of the open pool's history (brought to the front when open).
// undo: the menu's entry, for the window's own button.
void ShowSeasonHistory(Shell& shell, QAction* undo);

}  // namespace rinkbook
