// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/export_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>

#include "base/errors.h"
#include "history/season_history.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "publish/export_standings.h"
#include "publish/season_standings.h"
#include "publish/standings_pdf.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "widgets/work_progress.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ExportStandings)
};
}  // namespace

namespace {

// A scheduled rinkbook-cli may have changed the pool since the window read it. The standings sent
// out are those its files hold (their change of place is reckoned against the history those files
// belong to), so the open pool is read again first, as a change would do, and the organiser told.
// False when the files no longer read as a pool (told too): nothing is exported then.
bool FollowPoolFiles(Shell& shell) {
    AppContext& app = shell.app();
    Dialogs& dialogs = shell.services().dialogs;
    const PoolPaths pair{app.pool.headerPath, app.pool.dataPath};
    try {
        const PoolFiles now = ReadPoolPair(pair);
        if (!app.pool.stored.known || StampOf(now) == app.pool.stored) return true;
        PoolState fresh = PoolFromFiles(pair, now, shell.services().clock.today());
        fresh.newHeaderPath = app.pool.newHeaderPath;
        fresh.newDataPath = app.pool.newDataPath;
        app.pool = std::move(fresh);
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The standings could not be exported.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    shell.poolReplaced();
    dialogs.message(Texts::tr("The pool %1 was changed by another program since it was opened or "
                              "last saved here.\rIt has been read again from its files, so the "
                              "standings exported are those it holds now.")
                        .arg(app.pool.dataPath));
    return true;
}

}  // namespace

QStringList ExportKinds() {
    return {Texts::tr("Web page (*.html)"), Texts::tr("CSV table (*.csv)"),
            Texts::tr("CSV table, a row per pick (*.csv)"), Texts::tr("PDF report (*.pdf)")};
}

void AddPublishEntries(Shell& shell) {
    QAction* entry = shell.seasonMenu().add(
        {.objectName = "mnuiexport",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Export Standings..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ExportStandings(shell); }});
    entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
}

void ExportStandings(Shell& shell) {
    AppContext& app = shell.app();
    Dialogs& dialogs = shell.services().dialogs;
    if (!app.pool.isOpen()) return;
    // An update that waits for its entries holds a pool half changed in memory.
    if (app.updateRunning) {
        dialogs.message(Texts::tr("Please finish the update that is running first."));
        return;
    }
    if (!FollowPoolFiles(shell)) return;
    const QFileInfo pool(app.pool.dataPath);
    int kind = 0;
    const QString path = dialogs.saveFileOfKind(
        Texts::tr("Export Standings"),
        pool.absolutePath() + QLatin1Char('/') + pool.completeBaseName() + QStringLiteral(".html"),
        ExportKinds(), &kind);
    if (path.isEmpty()) return;
    const ExportFormat formats[] = {ExportFormat::Html, ExportFormat::Csv, ExportFormat::CsvPicks,
                                    ExportFormat::Pdf};
    const ExportFormat format = formats[std::clamp(kind, 0, 3)];
    const PoolPaths paths{app.pool.headerPath, app.pool.dataPath};
    if (const auto problem = ReportTargetProblem(path, paths)) {
        dialogs.message(Texts::tr("The standings cannot be saved as %1.\r%2").arg(path, *problem),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!MayReplace(dialogs, path,
                    format == ExportFormat::Pdf    ? ReportKind::Pdf
                    : format == ExportFormat::Html ? ReportKind::Page
                                                   : ReportKind::Csv))
        return;
    QString note;
    try {
        BusyCursor busy;
        // The standings sent out are the pool as saved: a manual update cancelled at its entry
        // window leaves its new date in memory only.
        const PoolState saved =
            PoolFromFiles(paths, ReadPoolPair(paths), shell.services().clock.today());
        // What a side file that cannot be read would add is left out, and said.
        QStringList notes;
        const PublishedStandings standings = CollectSeasonStandings(saved, &notes);
        if (!notes.isEmpty())
            note = QStringLiteral(" (") + notes.join(QStringLiteral("; ")) + QLatin1Char(')');
        std::string bytes;
        if (format == ExportFormat::Pdf) {
            // The long one: its pages counted in a dialog that can stop it, the file then
            // left as it was.
            WorkProgressDialog progress(&shell.mainWindow(), Texts::tr("page"));
            progress.begin(QT_TRANSLATE_NOOP("Progress", "Drawing the standings"), 0);
            const QByteArray pdf =
                RenderStandingsPdf(standings, ReportPageSize(), [&](int page, int pages) {
                    if (page == 1)
                        progress.begin(QT_TRANSLATE_NOOP("Progress", "Drawing the standings"),
                                       pages);
                    return progress.step(page);
                });
            if (pdf.isEmpty()) {
                shell.mainWindow().statusBar()->showMessage(
                    Texts::tr("Export stopped: nothing was written."), 15000);
                return;
            }
            bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
        } else {
            bytes = FormatStandings(standings, format, ReadProgramIcon(app.shippedDir()));
        }
        WriteReportFile(path, paths, bytes);
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The standings could not be exported.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    shell.mainWindow().statusBar()->showMessage(
        Texts::tr("Standings exported to %1%2").arg(QDir::toNativeSeparators(path), note), 15000);
}

}  // namespace rinkbook
