/*
 * Draws pages with QPainter on a paged device and runs a report on it, either a printer or a PDF
 * built in memory. Positions arrive in twips and become device pixels as they are drawn, while
 * font and page measures go back in twips. beginPage(1) opens the painter, later pages go on with
 * it and finishDocument() closes it, so drawing has to fall between the two.
 */
#include "platform/qt_printer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/dialogs.h"

namespace rinkbook {

namespace {

// The printable area's height, in device pixels.
double PrintableHeight(QPagedPaintDevice& device) {
    return device.height();
}

}  // namespace

// The base is built before the members, so it starts with empty metrics; the real ones follow
// through setMetrics() once the font can be measured on the device.
QtPagePrinter::QtPagePrinter(QPagedPaintDevice& device)
    : PagedPrinter(Metrics{}),
      device_(device),
      font_(QGuiApplication::font()),
      dpiX_(device.logicalDpiX()),
      dpiY_(device.logicalDpiY()) {
    QFontMetricsF metrics(font_, &device_);
    // Stays in device pixels, unlike the metrics below, because drawText() adds it after
    // converting y.
    ascent_ = metrics.ascent();
    // Pixels become twips at 1440 to the inch: at 1200 dpi a printable height of 12000 pixels
    // gives 14400 twips.
    setMetrics(Metrics{metrics.averageCharWidth() * 1440.0 / dpiX_,
                       metrics.lineSpacing() * 1440.0 / dpiY_,
                       PrintableHeight(device_) * 1440.0 / dpiY_});
}

QtPagePrinter::~QtPagePrinter() {
    // The painter is still active here when an exception kept the report from reaching
    // finishDocument().
    if (painter_.isActive()) painter_.end();
}

void QtPagePrinter::beginPage(int pageNumber) {
    if (pageNumber == 1) {
        if (!painter_.begin(&device_))
            throw PrintError(QStringLiteral("The printer could not be started."));
        painter_.setFont(font_);
        QPen pen(Qt::black);
        // One 96th of an inch at any resolution, for example 12.5 pixels at 1200 dpi.
        pen.setWidthF(dpiX_ / 96.0);
        painter_.setPen(pen);
    } else if (!device_.newPage()) {
        throw PrintError(QStringLiteral("The printer could not start page %1.").arg(pageNumber));
    }
}

void QtPagePrinter::drawText(double x, double y, std::string_view latin1) {
    // QPainter places text by its baseline while y is the top of the line, hence the added ascent.
    painter_.drawText(QPointF(ToDeviceX(x), ToDeviceY(y) + ascent_),
                      QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
}

void QtPagePrinter::drawRule(double y, double lengthTwips) {
    const double top = ToDeviceY(y);
    painter_.drawLine(QPointF(0, top), QPointF(ToDeviceX(lengthTwips), top));
}

double QtPagePrinter::textWidth(std::string_view latin1) {
    QFontMetricsF metrics(font_, &device_);
    const QString text = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
    return metrics.horizontalAdvance(text) * 1440.0 / dpiX_;
}

void QtPagePrinter::finishDocument() {
    if (!painter_.end())
        throw PrintError(QStringLiteral("The printer did not accept the document."));
    // The state belongs to QPrinter alone: for a PDF writer the cast gives null and the check is
    // skipped.
    if (auto* printer = dynamic_cast<QPrinter*>(&device_);
        printer && (printer->printerState() == QPrinter::Error ||
                    printer->printerState() == QPrinter::Aborted))
        throw PrintError(QStringLiteral("The printer reported an error."));
}

bool SystemHasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool RunPrintJob(Services& services, const QString& folder, const PoolPaths& openPool,
                 const std::function<void(Printer&)>& report) {
    try {
        if (services.printerInstalled && services.printerInstalled()) {
            QtPagePrinter printer(services.printer);
            report(printer);
            return true;
        }
        services.dialogs.message(
            QStringLiteral("No printer is installed.\rThe report will be saved as a PDF file: "
                           "choose the name of the file."));
        const QString path = services.dialogs.saveFile(folder, QStringLiteral("PDF(*.pdf)|*.pdf"),
                                                       QStringLiteral("pdf"));
        if (path.isEmpty()) return false;
        if (const std::optional<QString> refusal = ReportPathRefusal(path, openPool)) {
            services.dialogs.message(*refusal, ProgramTitle(), MsgButtons::Ok,
                                     MsgIcon::Exclamation);
            return false;
        }
        // The document is made in memory and then replaces the file whole, like every file the
        // program writes: through a link to its target, keeping its permissions.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        bool printed = false;
        {
            // The inner block ends the printer first and the writer next, both before the buffer's
            // bytes are read below.
            QPdfWriter writer(&pdf);
            // Has to precede the QtPagePrinter, whose constructor measures the page height.
            writer.setPageLayout(services.printer.pageLayout());
            writer.setTitle(QFileInfo(path).completeBaseName());
            writer.setCreator(ProgramTitle());
            QtPagePrinter printer(writer);
            report(printer);
            printed = printer.pagesSent() > 0;
        }
        // A report without pages leaves a file already at that path as it was.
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
