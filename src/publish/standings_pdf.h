#pragma once
// The standings as a table report in PDF, drawn with Qt: the same contents as the web page (the
// standings, each client's picks, every player once), aligned columns with the numbers to the
// right, a header with the pool and its date and a footer with page numbers on every page.

#include <QByteArray>
#include <QLocale>
#include <QPageSize>

#include "publish/standings.h"

namespace rinkbook {

// US Letter where the locale's territory uses it (the United States, Canada, Mexico, ...), A4
// everywhere else.
QPageSize ReportPageSizeFor(const QLocale& locale);
// The paper of the user's locale: LC_ALL, then LC_PAPER, then LANG, as the system reads them.
QPageSize ReportPageSize();

// The whole PDF file. Throws PrintError when it cannot be drawn.
QByteArray RenderStandingsPdf(const PublishedStandings& standings, const QPageSize& pageSize);

}  // namespace rinkbook
