/*
 * Runs a report on the installed printer or, when there is none, into a PDF file the user names.
 * Both ways hand the same report callback a QtPagePrinter, so the report need not know where it is
 * drawn. For a PDF the name is asked for and checked before anything is drawn, the pages go into
 * memory, and the file is written only after the drawing has ended. A RinkbookError on the way
 * ends in a message box and a false result.
 */
#include "platform/qt_print_job.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/dialogs.h"
#include "platform/qt_page_printer.h"
#include "pool/errors.h"
#include "pool/file_io.h"
#include "pool/report_target.h"

namespace rinkbook {

bool SystemHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool RunPrintJob(Services& services, const QString& folder, const PoolPaths& openPool,
                 const std::function<void(Printer&)>& report) {
    try {
        // An unset printerInstalled function counts as no printer; calling it empty would throw.
        if (services.printerInstalled && services.printerInstalled()) {
            QtPagePrinter printer(services.printer);
            report(printer);
            const QPrinter::PrinterState state = services.printer.printerState();
            if (printer.pagesSent() > 0 && (state == QPrinter::Error || state == QPrinter::Aborted))
                throw PrintError(QStringLiteral("The printer reported an error."));
            return true;
        }
        services.dialogs.message(
            QStringLiteral("No printer is installed.\rThe report will be saved as a PDF file: "
                           "choose the name of the file."));
        const QString path = services.dialogs.saveFile(folder, QStringLiteral("PDF(*.pdf)|*.pdf"),
                                                       QStringLiteral("pdf"));
        if (path.isEmpty()) return false;
        if (const std::optional<QString> problem = ReportTargetProblem(path, openPool)) {
            services.dialogs.message(QStringLiteral("The report was not written.\rFile: ") + path +
                                         QLatin1Char('\r') + *problem +
                                         QStringLiteral("\rChoose another name."),
                                     ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        // The document is made in memory and then replaces the file whole, like every file the
        // program writes: through a link to its target, keeping its permissions.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        // Carries the result out of the block below: the page printer and then the writer must be
        // destroyed, closing the document, before the buffer is read.
        bool printed = false;
        {
            QPdfWriter writer(&pdf);
            writer.setPageLayout(services.printer.pageLayout());
            writer.setTitle(QFileInfo(path).completeBaseName());
            writer.setCreator(ProgramTitle());
            QtPagePrinter printer(writer);
            report(printer);
            printed = printer.pagesSent() > 0;
        }
        // A report that sent no page leaves the chosen file untouched.
        if (!printed) return false;
        WriteFileAtomically({path, pdf.data().toStdString()});
        return true;
    } catch (const RinkbookError& e) {
        services.dialogs.message(QStringLiteral("The report could not be printed.\r") + e.message(),
                                 ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

}  // namespace rinkbook
