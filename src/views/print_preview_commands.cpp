// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/print_preview_commands.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <optional>

#include "base/progress.h"
#include "platform/dialogs.h"
#include "platform/qt_page_printer.h"
#include "platform/qt_pdf_report.h"
#include "platform/services.h"
#include "pool/pool_state.h"
#include "publish/standings.h"
#include "publish/standings_pdf.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "views/reports.h"
#include "widgets/work_progress.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PrintPreview)
};
}  // namespace

namespace {

// The preview's list is filled from this array and its current index is used to index it again, so
// the entries and the reports drawn for them stay in step.
constexpr PreviewReport kReports[] = {PreviewReport::ClientsStats, PreviewReport::ClientsOnly,
                                      PreviewReport::PlayersStats, PreviewReport::Standings};

}  // namespace

QString PreviewReportTitle(PreviewReport report) {
    switch (report) {
        case PreviewReport::ClientsStats:
            return Texts::tr("Clients STATS");
        case PreviewReport::ClientsOnly:
            return Texts::tr("Clients Only");
        case PreviewReport::PlayersStats:
            return Texts::tr("Players STATS");
        case PreviewReport::Standings:
            return Texts::tr("Standings");
    }
    // Reached just for a value outside the enumeration; such a report has an empty title.
    return {};
}

QString PrintJobName(const QString& report, const PoolState& pool) {
    // completeBaseName drops the folder and the last suffix alone: "/pools/east.2.dat" gives
    // "east.2".
    return QStringLiteral("Rinkbook \u2014 ") + report + QStringLiteral(" \u2014 ") +
           QFileInfo(pool.dataPath).completeBaseName();
}

// Standings draw through their own painter, the three other reports through a QtPagePrinter. Both
// ways report each page to the progress dialog, and a stop in either ends in the WorkStopped
// handler below, which gives the result false.
bool DrawPreviewReport(Shell& shell, PreviewReport report, QPrinter& printer) {
    AppContext& app = shell.app();
    // Tells a print job from a file: native output without a file name. The calls of abort()
    // depend on it.
    const bool onPaper =
        printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    printer.setDocName(PrintJobName(PreviewReportTitle(report), app.pool));
    // The print dialog's page range is the report's to keep, on paper and in a PDF file alike:
    // the printer prints whatever it is given. The preview (it draws into pictures) shows all.
    const bool preview =
        printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
    // An empty set of ranges stands for all pages. With pages 2-3 chosen, wanted(1) is false and
    // wanted(2) is true.
    const QPageRanges ranges = !preview && printer.printRange() == QPrinter::PageRange
                                   ? printer.pageRanges()
                                   : QPageRanges();
    const auto wanted = [ranges](int page) { return ranges.contains(page); };
    WorkProgressDialog progress(&shell.mainWindow(), Texts::tr("page"));
    // No page total is known yet, hence 0; the standings begin again with their total at page 1.
    progress.begin(Texts::tr("Drawing %1").arg(PreviewReportTitle(report)).toStdString(), 0);
    // Starts at 1 because the first page is opened without a page break: the first break steps to
    // 2, the second to 3.
    int pages = 1;
    // Declared outside the try block so that the handlers can still reach it: abort() must come
    // while its painter is on the printer, and reset() after that.
    std::optional<QtPagePrinter> pagePrinter;
    try {
        if (report == PreviewReport::Standings) {
            const PublishedStandings standings = CollectStandings(app.pool);
            QPainter painter;
            bool stopped = false;
            if (painter.begin(&printer)) {
                DrawStandings(
                    standings, printer, painter,
                    [&](int page, int total) {
                        if (page == 1)
                            progress.begin(QT_TRANSLATE_NOOP("Progress", "Drawing the standings"),
                                           total);
                        stopped = !progress.step(page);
                        // The job is aborted here, while the local painter is still active; by the
                        // time WorkStopped is caught it has ended.
                        if (stopped && onPaper) printer.abort();
                        // A stop is passed back as false instead of thrown, so DrawStandings
                        // returns normally and painter.end() is reached before the exception
                        // below.
                        return !stopped;
                    },
                    ranges.isEmpty() ? StandingsPagesWanted() : StandingsPagesWanted(wanted));
                painter.end();
            }
            if (stopped) throw WorkStopped{};
        } else {
            // Each page break counts a page, and is where the user may stop.
            pagePrinter.emplace(
                printer,
                [&](QPainter&) {
                    // Thrown from inside the report's own printing, which has no other way to be
                    // told to stop; the exception unwinds it to the handler below.
                    if (!progress.step(++pages)) throw WorkStopped{};
                    return printer.newPage();
                },
                ReportFont(), kReportLineTwips);
            if (!ranges.isEmpty()) pagePrinter->setPagesWanted(wanted);
            if (report == PreviewReport::ClientsStats) PrintClientsStats(app.pool, *pagePrinter);
            if (report == PreviewReport::ClientsOnly) PrintClientsOnly(app.pool, *pagePrinter);
            if (report == PreviewReport::PlayersStats) {
                // The report reloads the tables from the data file, as the Print menu's does.
                shell.endPendingEdit();
                // The report returns its problem as a value; thrown, it leaves this function as a
                // failure and not with true.
                if (const auto problem =
                        PrintPlayersStats(app.pool, *pagePrinter, shell.statsSurface()))
                    throw PrintError(*problem);
            }
        }
    } catch (const WorkStopped&) {
        // Aborted while the painter is still on it: nothing of a stopped report is printed.
        if (onPaper) printer.abort();
        pagePrinter.reset();
        return false;
    } catch (const RinkbookError& e) {
        if (onPaper) printer.abort();
        // The painter is released before the message box opens, so the printer is not held while
        // the user reads.
        pagePrinter.reset();
        shell.services().dialogs.message(
            Texts::tr("The report could not be drawn.\r%1").arg(e.message()), ProgramTitle(),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

// Qt's own parts of the dialog carry no names for a screen reader: the zoom box, the page
// number box and the preview's scroll bars.
void NameDialogParts(QPrintPreviewDialog& dialog, const QComboBox* ours) {
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        // Skips our report box and anything that already has a name, so a name set elsewhere is
        // not overwritten.
        if (box == ours || !box->accessibleName().isEmpty()) continue;
        box->setAccessibleName(Texts::tr("Zoom"));
        if (QLineEdit* edit = box->lineEdit()) edit->setAccessibleName(Texts::tr("Zoom"));
    }
    // An editable combo box contains a line edit of its own, which was handled above; leaving out
    // children of combo boxes keeps the zoom field from being called a page number.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->accessibleName().isEmpty() && !qobject_cast<QComboBox*>(edit->parentWidget()))
            edit->setAccessibleName(Texts::tr("Page number"));
    for (QScrollBar* bar : dialog.findChildren<QScrollBar*>())
        if (bar->accessibleName().isEmpty())
            bar->setAccessibleName(bar->orientation() == Qt::Horizontal
                                       ? Texts::tr("Horizontal scroll bar")
                                       : Texts::tr("Vertical scroll bar"));
}

void ShowPrintPreview(Shell& shell) {
    if (!shell.app().pool.isOpen()) return;
    // An update that waits for its entries holds a pool half changed in memory, which the
    // Players STATS report would undo by reloading the tables.
    if (shell.app().updateRunning) {
        shell.services().dialogs.message(
            Texts::tr("Please finish the update that is running first."));
        return;
    }
    // The dialog works on the shared printer itself, not a copy, so the settings of Print Setup
    // apply in it.
    QPrinter& printer = shell.services().printer;
    QPrintPreviewDialog dialog(&printer, &shell.mainWindow());
    dialog.setObjectName(QLatin1String(form::kPrintPreview));
    dialog.setWindowTitle(Texts::tr("Print Preview"));
    // The report to look at, in the dialog's own tool bar.
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("cboreport"));
    choice->setAccessibleName(Texts::tr("Report"));
    for (PreviewReport r : kReports) choice->addItem(PreviewReportTitle(r));
    // The tool bar is a part of Qt's dialog that has to be searched for, and the search may find
    // none; the preview then stays on the first report.
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        auto* label = new QLabel(Texts::tr(" &Report: "), bar);
        // With the buddy set, Alt+R moves the focus to the report box.
        label->setBuddy(choice);
        bar->addWidget(label);
        bar->addWidget(choice);
    }
    // Qt asks for the pages through this signal both for the preview and for the real print, so
    // one function draws both and tells them apart by the printer it gets. The list is never
    // empty, so the index is valid.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&shell, choice](QPrinter* target) {
                         DrawPreviewReport(shell, kReports[choice->currentIndex()], *target);
                     });
    // Choosing another report makes the preview ask for its pages again. Connected after the list
    // is filled, so adding the entries causes no drawing.
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        QObject::connect(choice, &QComboBox::currentIndexChanged, preview,
                         &QPrintPreviewWidget::updatePreview);
    // Called once the report box is in place and before the dialog is shown; choice is passed so
    // that it keeps its own name.
    NameDialogParts(dialog, choice);
    dialog.resize(900, 760);
    // Blocks until the dialog is closed, so the local dialog and the captured pointer outlive
    // every paint request.
    dialog.exec();
}

// The entry keeps a reference to the shell, which must therefore live as long as the menu can run
// it.
void AddPrintPreviewEntries(Shell& shell) {
    shell.seasonMenu().add(
        {.objectName = "mnuipreview",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Print Preview..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ShowPrintPreview(shell); }});
}

}  // namespace rinkbook
