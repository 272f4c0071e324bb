// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli print: a report of the Print menu as a PDF file or as plain text.

#include <memory>

#include "cli/cli_common.h"
#include "platform/printer.h"
#include "platform/qt_pdf_report.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "views/reports.h"

namespace rinkbook::cli {

// Prints one of three reports of a pool as a PDF file, as PDF bytes on standard output, or as
// plain text. The options are checked before the pool is opened, and the target file before a
// printer is made. The report functions see only the Printer interface; text and piped PDF are
// fetched from the concrete printer once the report is done.
int PrintCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream&) {
    QStringList rest;
    const QString report = OptionValue(args, QStringLiteral("--report"), QString(), &rest);
    QStringList files;
    const QString pdf = OptionValue(rest, QStringLiteral("--pdf"), QString(), &files);
    const bool text = TakeFlag(files, QStringLiteral("--text"));
    const bool force = TakeFlag(files, QStringLiteral("--force"));
    if (files.size() != 1)
        throw UsageError{CliText::tr("print takes one pool file (POOL.dat)").toStdString()};
    if (report != QStringLiteral("players") && report != QStringLiteral("clients") &&
        report != QStringLiteral("clients-only"))
        throw UsageError{
            CliText::tr("print needs --report players, clients or clients-only").toStdString()};
    // True when both or neither are given, so exactly one kind of output goes on.
    if (pdf.isEmpty() == !text)
        throw UsageError{CliText::tr("print needs either --pdf FILE or --text").toStdString()};

    // --pdf -: the file on standard output, for a pipe (never on a terminal).
    const bool toOutput = !text && IsStandardStream(pdf);
    if (toOutput) CheckPdfToStandardOutput(env);
    if (!text) RequireGuiApplication();
    PoolState pool = OpenPoolFiles(files.front(), env.today);
    // Waits until the pool is open, because its header and data paths are handed to the check of
    // the target.
    if (!text && !toOutput) {
        CheckReportTarget(pdf, {pool.headerPath, pool.dataPath});
        CheckReplace(pdf, ReportKind::Pdf, force);
    }
    // These two only look at the object that printer owns. Moving the unique_ptr hands over
    // ownership without moving the object, so the pointer stays valid, and exactly one of the two
    // is set.
    TextPrinter* textPrinter = nullptr;
    PdfReportPrinter* pdfPrinter = nullptr;
    std::unique_ptr<Printer> printer;
    if (text) {
        auto made = std::make_unique<TextPrinter>();
        textPrinter = made.get();
        printer = std::move(made);
    } else {
        auto made = std::make_unique<PdfReportPrinter>(toOutput ? QString() : pdf);
        pdfPrinter = made.get();
        printer = std::move(made);
    }
    if (report == QStringLiteral("players")) {
        NullProgress progress;
        PrintPlayersStats(pool, *printer, progress);
    } else if (report == QStringLiteral("clients")) {
        PrintClientsStats(pool, *printer);
    } else {
        PrintClientsOnly(pool, *printer);
    }
    if (textPrinter) out << Utf8(textPrinter->plainText());
    // toOutput implies that text is false, so pdfPrinter is set here.
    if (toOutput) {
        const QByteArray& bytes = pdfPrinter->pdfBytes();
        // Written with its length, because PDF data may hold zero bytes, at which a plain string
        // output would stop.
        out.write(bytes.constData(), bytes.size());
        out.flush();
    }
    return kCliOk;
}

}  // namespace rinkbook::cli
