// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report as a PDF file, drawn with the page model of the printed reports (QtPagePrinter in the
// report type) by Qt's PDF writer: the window's PDF files and the command-line tool's are the same
// pages. The file is written whole or not at all, and not at all when the report sent no page.

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

#include "platform/printer.h"
#include "platform/qt_page_printer.h"

namespace rinkbook {

class PdfReportPrinter final : public Printer {
public:
    explicit PdfReportPrinter(const QString& path, const QPageLayout& layout = ReportPageLayout());

    void text(std::string_view latin1) override { pages_.text(latin1); }
    void tab(int column) override { pages_.tab(column); }
    void endLine() override { pages_.endLine(); }
    void rule(int lengthTwips) override { pages_.rule(lengthTwips); }
    void newPage() override { pages_.newPage(); }
    // Throws PrintError naming the file when it cannot be written; the old file then stays.
    void endDocument() override;

    int pagesSent() const { return pages_.pagesSent(); }
    // The drawn file once ended; with no path it is only kept here (for standard output).
    const QByteArray& pdfBytes() const { return buffer_.data(); }

private:
    QString path_;
    QBuffer buffer_;
    QPdfWriter writer_;
    QtPagePrinter pages_;
    bool ended_ = false;
};

}  // namespace rinkbook
