// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/export_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "base/errors.h"
#include "history/season_history.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "pool/season_settings.h"
#include "publish/export_standings.h"
#include "publish/pool_details_window.h"
#include "publish/season_standings.h"
#include "publish/standings_pdf.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "widgets/work_progress.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // Gives the struct a static tr(), so that the free functions below can translate without being
    // QObjects. The name in brackets is the context the translations are looked up by: renamed
    // here and not in the catalogues, the texts would show untranslated.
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
        // Without a known stamp there is nothing to compare the files with, so the open pool is
        // kept; an equal stamp means they are as they were when it was taken.
        if (!app.pool.stored.known || StampOf(now) == app.pool.stored) return true;
        PoolState fresh = PoolFromFiles(pair, now, shell.services().clock.today());
        // PoolFromFiles is given just the current pair of paths, so the two new paths are carried
        // over by hand; without this the reread would lose them.
        fresh.newHeaderPath = app.pool.newHeaderPath;
        fresh.newDataPath = app.pool.newDataPath;
        // The last step of the try: a throw while reading or building above leaves the open pool
        // untouched.
        app.pool = std::move(fresh);
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The standings could not be exported.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // Told once the new pool stands in app.pool, so that whatever the shell refreshes shows the
    // pool the message then speaks of.
    shell.poolReplaced();
    dialogs.message(Texts::tr("The pool %1 was changed by another program since it was opened or "
                              "last saved here.\rIt has been read again from its files, so the "
                              "standings exported are those it holds now.")
                        .arg(app.pool.dataPath));
    return true;
}

// The standings as the pool's files hold them (a manual update cancelled at its entry window
// leaves its new date in memory only), with what the side files add; what one that cannot be
// read would add is left out, and *note says so.
PublishedStandings SavedStandings(Shell& shell, QString* note) {
    // Reads the pair once more into a pool of its own and leaves app.pool alone. A RinkbookError
    // from here is not caught: both callers call this inside their try and turn it into a message.
    const AppContext& app = shell.app();
    const PoolPaths paths{app.pool.headerPath, app.pool.dataPath};
    const PoolState saved =
        PoolFromFiles(paths, ReadPoolPair(paths), shell.services().clock.today());
    QStringList notes;
    PublishedStandings standings = CollectSeasonStandings(saved, &notes, StandingsFor::Files);
    // *note is written only when there is something to say, so the caller's empty string otherwise
    // stays empty. Two notes a and b give " (a; b)", with the leading space, ready to be put after
    // the status text.
    if (!notes.isEmpty())
        *note = QStringLiteral(" (") + notes.join(QStringLiteral("; ")) + QLatin1Char(')');
    return standings;
}

// The PDF report, its pages counted in a dialog that can stop it; nothing once stopped (and the
// status bar says nothing was written).
std::optional<std::string> DrawPdf(Shell& shell, const PublishedStandings& standings) {
    WorkProgressDialog progress(&shell.mainWindow(), Texts::tr("page"));
    // The number of pages is not known before the renderer has laid them out, so the count starts
    // at 0 and is begun again with the real total when page 1 is reported. QT_TRANSLATE_NOOP marks
    // the text for the translators and passes it on unchanged.
    progress.begin(QT_TRANSLATE_NOOP("Progress", "Drawing the standings"), 0);
    const QByteArray pdf =
        RenderStandingsPdf(standings, ReportPageSize(), [&](int page, int pages) {
            if (page == 1)
                progress.begin(QT_TRANSLATE_NOOP("Progress", "Drawing the standings"), pages);
            // The result goes back to the renderer, which learns from it whether to draw on.
            return progress.step(page);
        });
    // An empty array is taken as the organiser's stop, since a drawn report has bytes; a failure
    // has to arrive as an exception instead, which the callers report.
    if (pdf.isEmpty()) {
        shell.mainWindow().statusBar()->showMessage(
            Texts::tr("Export stopped: nothing was written."), 15000);
        return std::nullopt;
    }
    // Built with its size, as a PDF may hold zero bytes, at which a copy by pointer alone would
    // end.
    return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
}

// The page or a table, its clients counted in a dialog that can stop it; nothing once stopped.
std::optional<std::string> WriteText(Shell& shell, const PublishedStandings& standings,
                                     ExportFormat format, const std::string& icon) {
    WorkProgressDialog progress(&shell.mainWindow(), Texts::tr("client"));
    progress.begin(QT_TRANSLATE_NOOP("Progress", "Writing the standings"),
                   static_cast<int>(standings.clients.size()));
    try {
        // Only the stop is turned into nullopt here. Other errors pass on to the caller, whose
        // message gives the reason.
        return FormatStandings(standings, format, icon, &progress);
    } catch (const WorkStopped&) {
        shell.mainWindow().statusBar()->showMessage(
            Texts::tr("Export stopped: nothing was written."), 15000);
        return std::nullopt;
    }
}

// Finds the button by the object name AddPublishEntries gave it, so the two names must stay alike.
// Null when that has not run, which is why the caller tests the result.
QPushButton* OpenFolderButton(Shell& shell) {
    return shell.mainWindow().statusBar()->findChild<QPushButton*>(QStringLiteral("btnopenexport"));
}

}  // namespace

// The index of the chosen kind comes back to ExportStandings, which looks it up in its formats
// array. The two lists must keep the same order and length: index 2 is the table with a row per
// pick in both.
QStringList ExportKinds() {
    return {Texts::tr("Web page (*.html)"), Texts::tr("CSV table (*.csv)"),
            Texts::tr("CSV table, a row per pick (*.csv)"), Texts::tr("PDF report (*.pdf)")};
}

// The menu entries and the button keep a reference to the shell, not a copy, so the shell must
// outlive them both. Captions are translated in the Season menu's context rather than in the one
// of Texts.
void AddPublishEntries(Shell& shell) {
    QAction* entry = shell.seasonMenu().add(
        {.objectName = "mnuiexport",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Export Standings..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ExportStandings(shell); }});
    entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    shell.seasonMenu().add(
        {.objectName = "mnuiexportall",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Export All..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ExportAllStandings(shell); }});
    AddPoolDetailsEntry(shell);
    // After Export All: the folder it wrote to, opened in the desktop's file manager.
    auto* open = new QPushButton(shell.mainWindow().statusBar());
    open->setObjectName(QStringLiteral("btnopenexport"));
    open->setFlat(true);
    open->setCursor(Qt::PointingHandCursor);
    // Hidden until ExportAllStandings has succeeded once; until then it has neither a text nor a
    // folder to open.
    open->hide();
    shell.mainWindow().statusBar()->addPermanentWidget(open);
    // The folder is read from the button's property at the click rather than captured here, so an
    // export into another folder later is followed without connecting again. The button is also
    // the connection's context, which ends the connection with it.
    QObject::connect(open, &QPushButton::clicked, open, [&shell, open] {
        const QString dir = open->property("folder").toString();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
            shell.services().dialogs.message(
                Texts::tr("The folder %1 could not be opened.").arg(QDir::toNativeSeparators(dir)),
                ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
    });
}

// Everything that can refuse comes first: no pool, a running update, unreadable files or settings,
// a bad target, a file that may not be replaced. Then the bytes of every report are made in
// memory, and only after the last one is the disk touched. A stop or an error halfway therefore
// leaves the folder as it was.
void ExportAllStandings(Shell& shell) {
    AppContext& app = shell.app();
    Dialogs& dialogs = shell.services().dialogs;
    if (!app.pool.isOpen()) return;
    // Must stand before FollowPoolFiles, which may replace app.pool while the waiting update still
    // works on it.
    if (app.updateRunning) {
        dialogs.message(Texts::tr("Please finish the update that is running first."));
        return;
    }
    if (!FollowPoolFiles(shell)) return;
    const PoolPaths paths{app.pool.headerPath, app.pool.dataPath};
    SeasonSettings settings;
    try {
        // Read in a try of its own, before the folder is asked for: the settings give both the
        // folder to start from and the names of the files, so without them there is nothing to
        // offer.
        settings = ReadSeasonSettings(SeasonSettingsPath(paths));
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The standings could not be exported.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // The routine's folder when it has one: the files Export All writes are those it publishes.
    const QString start = settings.publish.folder.isEmpty()
                              ? QFileInfo(app.pool.dataPath).absolutePath()
                              : settings.publish.folder;
    const QString dir = dialogs.folder(Texts::tr("Export All"), start);
    if (dir.isEmpty()) return;
    const std::vector<FolderExportFile> files = FolderExportFiles(dir, settings);
    // Every target is tested before the first question about replacing, so the organiser is not
    // asked about one file when another cannot be written anyway.
    for (const FolderExportFile& f : files)
        if (const auto problem = ReportTargetProblem(f.path, paths)) {
            dialogs.message(
                Texts::tr("The standings cannot be saved as %1.\r%2").arg(f.path, *problem),
                ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
    // One refusal ends the whole export, in keeping with writing the reports together or not at
    // all.
    for (const FolderExportFile& f : files)
        if (!MayReplace(dialogs, f.path, f.kind)) return;
    QString note;
    QStringList names;
    try {
        // Local to the try block, so it is gone before the catch shows its message or the status
        // bar its text.
        BusyCursor busy;
        // Collected once and shared by the three formats, so that the page, the table and the
        // report agree even if the pool's files change meanwhile.
        const PublishedStandings standings = SavedStandings(shell, &note);
        const std::string icon = ReadProgramIcon(app.shippedDir());
        std::vector<FileContent> contents;
        for (const FolderExportFile& f : files) {
            // The PDF needs its own way, as FormatStandings returns an empty string for it.
            std::optional<std::string> bytes = f.format == ExportFormat::Pdf
                                                   ? DrawPdf(shell, standings)
                                                   : WriteText(shell, standings, f.format, icon);
            if (!bytes) return;  // stopped: none of the three is written
            contents.push_back({f.path, std::move(*bytes)});
            names << QFileInfo(f.path).fileName();
        }
        // Checks each target again before writing: questions were answered and pages drawn since
        // the first check, and a path may have changed in that time.
        WriteReportFiles(contents, paths);
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The standings could not be exported.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const QString where = QDir::toNativeSeparators(QFileInfo(dir).absoluteFilePath());
    // Both values go into one arg() call, which fills the places in a single pass: a folder with
    // "%2" in its name is then not mistaken for the place of the file names. The note is added
    // afterwards for the same reason.
    shell.mainWindow().statusBar()->showMessage(
        Texts::tr("Standings exported to %1: %2").arg(where, names.join(QStringLiteral(", "))) +
            note,
        30000);
    if (QPushButton* open = OpenFolderButton(shell)) {
        // An absolute path, so that a later click opens the same folder whatever the current
        // directory is by then. The click handler reads this property by the same name.
        open->setProperty("folder", QFileInfo(dir).absoluteFilePath());
        open->setText(Texts::tr("Open Folder"));
        open->setToolTip(Texts::tr("Opens %1").arg(where));
        open->setAccessibleName(Texts::tr("Open the folder %1").arg(where));
        open->show();
    }
}

// Follows the order of ExportAllStandings for one file, but the save dialog decides path and
// format and the season settings are not read. An empty path from the dialog is a cancel and ends
// the command silently.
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
    // The name offered is the data file's with its last extension replaced: /pools/winter.a.dat
    // gives /pools/winter.a.html, since completeBaseName() cuts at the last dot only.
    const QString path = dialogs.saveFileOfKind(
        Texts::tr("Export Standings"),
        pool.absolutePath() + QLatin1Char('/') + pool.completeBaseName() + QStringLiteral(".html"),
        ExportKinds(), &kind);
    if (path.isEmpty()) return;
    const ExportFormat formats[] = {ExportFormat::Html, ExportFormat::Csv, ExportFormat::CsvPicks,
                                    ExportFormat::Pdf};
    // The clamp keeps the index inside the array whatever the dialog hands back: -1 becomes 0, the
    // page, and 7 becomes 3, the PDF. A fifth format would need the upper bound raised too.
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
        const PublishedStandings standings = SavedStandings(shell, &note);
        // The icon is read only on the text branch, as the PDF takes none. An empty optional means
        // stopped, and the status bar has said so already, hence the plain return below.
        const std::optional<std::string> bytes =
            format == ExportFormat::Pdf
                ? DrawPdf(shell, standings)
                : WriteText(shell, standings, format, ReadProgramIcon(app.shippedDir()));
        if (!bytes) return;
        WriteReportFile(path, paths, *bytes);
    } catch (const RinkbookError& e) {
        dialogs.message(Texts::tr("The standings could not be exported.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    shell.mainWindow().statusBar()->showMessage(
        Texts::tr("Standings exported to %1%2").arg(QDir::toNativeSeparators(path), note), 15000);
}

}  // namespace rinkbook
