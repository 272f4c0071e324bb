// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Season menu's "Export Standings...": the open pool's standings saved as a web page, a CSV
// table (a row per client, or a row per pick) or a PDF report, in a save dialog that offers each;
// "Export All...": the three into a folder.

#include <QStringList>

namespace rinkbook {

class Shell;

// Adds "Export Standings..." (mnuiexport), "Export All..." (mnuiexportall) and "Pool Details..."
// to the Season menu, and the status bar's button that opens the folder Export All wrote to
// (btnopenexport, shown after it).
void AddPublishEntries(Shell& shell);

// The command: a folder chosen, then the page, the CSV table and the PDF report written into it
// as rinkbook-cli export --all writes them, all three or none; the status bar says where.
void ExportAllStandings(Shell& shell);

// The command: the save dialog, then the file written (or a message saying why not).
void ExportStandings(Shell& shell);

// The kinds of file the save dialog offers, in this order: page, CSV, CSV a row per pick, PDF.
QStringList ExportKinds();

}  // namespace rinkbook
