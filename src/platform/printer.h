// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer the reports write to, and its page model: a document of lines from the top of the
// page; column 1 is the left edge of the printable area and a column is the average character
// width; rules are drawn at the top of the current line and take no line of their own; a page
// that is full continues on a new one by itself; a page on which nothing was drawn is never sent.
//
// PagedPrinter keeps the print position and the pages; a device below it draws. The real device
// is QtPagePrinter (platform/qt_page_printer.h): QPainter on a printer, a PDF file (the window's
// and the command-line tool's, platform/qt_pdf_report.h) or an image. The core has a plain-text
// one (pages of lines, rules drawn as hyphens) on the grid of the reports' type, for --text.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace rinkbook {

// A print that could not be completed; the message says why.
class PrintError : public RinkbookError {
public:
    using RinkbookError::RinkbookError;
};

class Printer {
public:
    virtual ~Printer() = default;
    // A text item at the print position, written unchanged (Latin-1 bytes).
    virtual void text(std::string_view latin1) = 0;
    // Moves the print position to column n (1 = the left edge) of the current line. A position
    // already at or past column n stays where it is, so no text is ever written over.
    virtual void tab(int column) = 0;
    // Ends the current line; on an empty line this is a blank line.
    virtual void endLine() = 0;
    // A horizontal rule from the left edge at the top of the current line.
    virtual void rule(int lengthTwips) = 0;
    // The following text goes on a new page; nothing is sent for a page left empty.
    virtual void newPage() = 0;
    // Sends the document. Throws PrintError when the document could not be completed.
    virtual void endDocument() = 0;
};

// The items of a report line.
void PrintNumber(Printer& printer, int value);              // " 12 ", "-3 "
void PrintSingle(Printer& printer, float value);            // " 1.416667 ", " .5 "
void PrintLine(Printer& printer, std::string_view latin1);  // a whole line of text
void PrintBlankLines(Printer& printer, int count);

// The page model over a drawing device. All measures are twips; y is the top of a line, counted
// from the top of the printable area.
class PagedPrinter : public Printer {
public:
    void text(std::string_view latin1) override;
    void tab(int column) override;
    void endLine() override;
    void rule(int lengthTwips) override;
    void newPage() override;
    void endDocument() override;

    // Pages begun so far (pages that received something).
    int pagesSent() const { return pagesBegun_; }

protected:
    struct Metrics {
        double columnWidth = 144;   // twips of the average character
        double lineHeight = 240;    // twips from one line to the next
        double pageHeight = 14400;  // twips of the printable area
    };
    explicit PagedPrinter(Metrics metrics) : metrics_(metrics) {}
    void setMetrics(Metrics metrics) { metrics_ = metrics; }
    const Metrics& metrics() const { return metrics_; }

    // The device. beginPage is called before the first thing drawn on each page (page 1 included).
    virtual void beginPage(int pageNumber) = 0;
    virtual void drawText(double x, double y, std::string_view latin1) = 0;
    virtual void drawRule(double y, double lengthTwips) = 0;
    virtual double textWidth(std::string_view latin1) = 0;
    // The document is complete (called only when at least one page was begun).
    virtual void finishDocument() = 0;

private:
    void EnsurePage();
    Metrics metrics_;
    double x_ = 0;
    double y_ = 0;
    bool pageBegun_ = false;  // the current page has received something
    int pagesBegun_ = 0;
    bool ended_ = false;
};

// Pages as lines of text on a grid of 10 characters an inch and 6 lines an inch (a column is 144
// twips, a line 240), 60 lines to a page (10 inches printable). Rules are drawn as hyphens in the
// blanks of their line.
class TextPrinter : public PagedPrinter {
public:
    static constexpr int kLinesPerPage = 60;
    TextPrinter();
    const std::vector<std::vector<std::string>>& pages() const { return pages_; }
    // Each page's lines (trailing blanks removed) joined by LF, pages separated by a form feed.
    std::string plainText() const;

protected:
    void beginPage(int pageNumber) override;
    void drawText(double x, double y, std::string_view latin1) override;
    void drawRule(double y, double lengthTwips) override;
    double textWidth(std::string_view latin1) override;
    void finishDocument() override {}

    static int LineOf(double y) { return static_cast<int>(y / 240.0 + 0.5); }

private:
    std::string& Line(double y);
    std::vector<std::vector<std::string>> pages_;
};

}  // namespace rinkbook
