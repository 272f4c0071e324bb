// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "Print Preview...": the three reports of the Print menu and the standings table on the
// pages the printer of Print Setup gives them, page by page, with the print dialog from there
// (printer, copies, page range). The Print menu itself keeps printing at once.

#include <QString>

class QPrinter;

namespace rinkbook {

class Shell;
struct PoolState;

// The reports the preview offers, in its list's order.
enum class PreviewReport { ClientsStats, ClientsOnly, PlayersStats, Standings };

// The report's name in the print queue: "Rinkbook — Clients STATS — POOL", POOL the pool's name.
QString PrintJobName(const QString& report, const PoolState& pool);
QString PreviewReportTitle(PreviewReport report);

void AddPrintPreviewEntries(Shell& shell);
void ShowPrintPreview(Shell& shell);

// Draws the report on the printer (the preview's pages, or the printer the print dialog chose),
// showing each page in a progress dialog over parent; false when the user stopped it (a print
// job is then aborted) or it failed (the message already shown).
bool DrawPreviewReport(Shell& shell, PreviewReport report, QPrinter& printer);

}  // namespace rinkbook
