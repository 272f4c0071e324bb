// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_pdf_report.h"

#include <QFileInfo>

#include "base/errors.h"
#include "base/file_io.h"
#include "platform/dialogs.h"

namespace rinkbook {

namespace {
constexpr int kPdfReportDpi = 120;

QBuffer* Opened(QBuffer& buffer) {
    buffer.open(QIODevice::WriteOnly);
    return &buffer;
}

// The writer must know its page before the page printer measures it.
QPdfWriter& Prepared(QPdfWriter& writer, const QString& path, const QPageLayout& layout) {
    writer.setPageLayout(layout);
    // The report's own grid: a character 12 units wide, a line 20 high. Positions are whole
    // numbers, and the file is a fifth smaller than at the writer's default of 1200.
    writer.setResolution(kPdfReportDpi);
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setCreator(ProgramTitle());
    return writer;
}
}  // namespace

PdfReportPrinter::PdfReportPrinter(const QString& path, const QPageLayout& layout)
    : path_(path),
      buffer_(),
      writer_(Opened(buffer_)),
      pages_(Prepared(writer_, path, layout), ReportFont(), kReportLineTwips) {}

void PdfReportPrinter::endDocument() {
    if (ended_) return;
    ended_ = true;
    pages_.endDocument();
    if (pages_.pagesSent() == 0 || path_.isEmpty()) return;
    const QByteArray& pdf = buffer_.data();
    try {
        WriteFilesAtomically(
            {{path_, std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()))}});
    } catch (const FileError& e) {
        throw PrintError(QStringLiteral("The file ") + path_ +
                         QStringLiteral(" could not be written.\r") + e.reason());
    }
}

}  // namespace rinkbook
