// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/qt_print_job.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/dialogs.h"
#include "platform/qt_page_printer.h"
#include "platform/qt_pdf_report.h"
#include "pool/report_target.h"

namespace rinkbook {

namespace {

// The print job's messages, one context for the translator.
struct Texts {
    // Gives this plain struct a static tr(), so the functions below can translate under the
    // context PrintJob without a QObject.
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

}  // namespace

bool SystemHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void UseReportPageLayout(QPrinter& printer) {
    printer.setPageLayout(ReportPageLayout());
}

bool RunPrintJob(Services& services, const QString& folder, const PoolPaths& openPool,
                 const std::function<void(Printer&)>& report, const QString& jobName) {
    try {
        // Calling an empty std::function would throw, so it is tested first; with none set, the
        // job takes the PDF way below.
        if (services.printerInstalled && services.printerInstalled()) {
            services.printer.setDocName(jobName);
            QtPagePrinter printer(services.printer, ReportFont(), kReportLineTwips);
            report(printer);
            const QPrinter::PrinterState state = services.printer.printerState();
            // The state is read after the report has run and counts only once a page was sent.
            if (printer.pagesSent() > 0 && (state == QPrinter::Error || state == QPrinter::Aborted))
                throw PrintError(Texts::tr("The printer reported an error."));
            return true;
        }
        services.dialogs.message(
            Texts::tr("No printer is installed.\rThe report will be saved as a PDF file: "
                      "choose the name of the file."));
        const QString path = services.dialogs.saveFile(folder, QStringLiteral("PDF(*.pdf)|*.pdf"),
                                                       QStringLiteral("pdf"));
        // No name from the dialog ends the job quietly, with false and no message.
        if (path.isEmpty()) return false;
        // Comes before MayReplace, so a name that is refused here is never put to it.
        if (const std::optional<QString> problem = ReportTargetProblem(path, openPool)) {
            services.dialogs.message(Texts::tr("The report was not written.\rFile: %1\r%2\rChoose "
                                               "another name.")
                                         .arg(path, *problem),
                                     ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        if (!MayReplace(services.dialogs, path, ReportKind::Pdf)) return false;
        // The page of Print Setup; the command-line tool's PDF files are the same pages on its
        // default, ReportPageLayout().
        PdfReportPrinter printer(path, services.printer.pageLayout());
        report(printer);
        // Pages decide the result: a report that sent none counts as not completed.
        return printer.pagesSent() > 0;
    } catch (const RinkbookError& e) {
        // Reached from both the printer and the PDF way, since the try spans them. Only a
        // RinkbookError is shown here; another exception goes on to the caller.
        services.dialogs.message(Texts::tr("The report could not be printed.\r") + e.message(),
                                 ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

}  // namespace rinkbook
