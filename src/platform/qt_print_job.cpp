#include "platform/qt_print_job.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/dialogs.h"
#include "platform/qt_page_printer.h"

namespace rinkbook {

bool SystemHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool RunPrintJob(Services& services, const QString& folder,
                 const std::function<void(Printer&)>& report) {
    try {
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
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw PrintError(QStringLiteral("The file ") + path +
                             QStringLiteral(" could not be written.\r") + file.errorString());
        bool printed = false;
        {
            QPdfWriter writer(&file);
            writer.setPageLayout(services.printer.pageLayout());
            writer.setTitle(QFileInfo(path).completeBaseName());
            writer.setCreator(ProgramTitle());
            QtPagePrinter printer(writer);
            report(printer);
            printed = printer.pagesSent() > 0;
        }
        if (!printed) {
            file.cancelWriting();
            return false;
        }
        if (!file.commit())
            throw PrintError(QStringLiteral("The file ") + path +
                             QStringLiteral(" could not be written.\r") + file.errorString());
        return true;
    } catch (const RinkbookError& e) {
        services.dialogs.message(QStringLiteral("The report could not be printed.\r") + e.message(),
                                 ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

}  // namespace rinkbook
