#pragma once
// The season history's entries of the Season menu: "Undo Last Change" (Ctrl+Z) and "Season
// History...", and the commands behind them.

class QAction;

namespace rinkbook {

class Shell;

// Adds both entries to the Season menu.
void AddHistoryEntries(Shell& shell);

// Undo Last Change: asks, naming the change and its date, puts the open pool's files back to
// their state before it, and reloads the open pool from them.
void UndoLastChange(Shell& shell);

// Season History...: the window of the open pool's history (brought to the front when open).
// undo: the menu's entry, for the window's own button.
void ShowSeasonHistory(Shell& shell, QAction* undo);

}  // namespace rinkbook
