// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standings as a table report in PDF, drawn with Qt: the same contents as the web page (the
// standings, each client's picks, every player once), aligned columns with the numbers to the
// right, a header with the pool and its date and a footer with page numbers on every page.

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <functional>

class QPagedPaintDevice;
class QPainter;

#include "publish/standings.h"

namespace rinkbook {

// US Letter where the locale's territory uses it (the United States, Canada, Mexico, ...), A4
// everywhere else.
QPageSize ReportPageSizeFor(const QLocale& locale);
// The paper of the user's locale: LC_ALL, then LC_PAPER, then LANG, as the system reads them.
QPageSize ReportPageSize();

// Called before each page is drawn with its number and the number of pages; false stops the
// drawing there (the pages before it stay drawn).
using StandingsPageHook = std::function<bool(int page, int pages)>;
// The pages that reach the device (the print dialog's page range); the others are laid out and
// left out, so a page keeps its number and its "Page 2 of 9". None: every page.
using StandingsPagesWanted = std::function<bool(int page)>;

// The report drawn on a device's printable area with a painter begun on it: a PDF writer or a
// printer. Throws PrintError when a page cannot be begun.
void DrawStandings(const PublishedStandings& standings, QPagedPaintDevice& device,
                   QPainter& painter, const StandingsPageHook& onPage = {},
                   const StandingsPagesWanted& wanted = {});

// The whole PDF file. Throws PrintError when it cannot be drawn. With onPage, each page is told
// before it is drawn; when onPage stops the drawing the result is empty (nothing to write).
QByteArray RenderStandingsPdf(const PublishedStandings& standings, const QPageSize& pageSize,
                              const StandingsPageHook& onPage = {});

}  // namespace rinkbook
