// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <cmath>

#include "base/numbers.h"

namespace rinkbook {

// Turns report items into text at a print position and breaks them into pages. The Print helpers
// use the Printer interface alone; PagedPrinter keeps x_ and y_ in twips and begins a page through
// EnsurePage before it lets the device draw. TextPrinter is such a device: it turns twips back
// into a character grid, which plainText joins.
void PrintNumber(Printer& printer, int value) {
    printer.text(FormatNumberItem(value));
}

void PrintSingle(Printer& printer, float value) {
    printer.text(FormatSingleItem(value));
}

void PrintLine(Printer& printer, std::string_view latin1) {
    printer.text(latin1);
    printer.endLine();
}

void PrintBlankLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) printer.endLine();
}

// ---- the page model ----

void PagedPrinter::EnsurePage() {
    if (pageBegun_) return;
    pageBegun_ = true;
    ++pagesBegun_;
    beginPage(pagesBegun_);
}

void PagedPrinter::text(std::string_view latin1) {
    // An empty item must not begin a page, or a page with nothing on it would count.
    if (latin1.empty()) return;
    EnsurePage();
    drawText(x_, y_, latin1);
    x_ += textWidth(latin1);
}

void PagedPrinter::tab(int column) {
    // Column 3 at 144 twips gives 288; a column below 1 is the left edge.
    const double target = (column < 1 ? 0 : column - 1) * metrics_.columnWidth;
    if (target > x_) x_ = target;
}

void PagedPrinter::endLine() {
    x_ = 0;
    // On the text grid, 59 ended lines put y_ at 14160 and one more fits exactly (14400); ending
    // the 60th turns the page. The 0.001 absorbs rounding from repeated additions.
    y_ += metrics_.lineHeight;
    // The next line does not fit: the printer goes on to a new page by itself.
    if (y_ + metrics_.lineHeight > metrics_.pageHeight + 0.001) {
        y_ = 0;
        pageBegun_ = false;
    }
}

void PagedPrinter::rule(int lengthTwips) {
    if (lengthTwips <= 0) return;
    EnsurePage();
    drawRule(y_, lengthTwips);
}

void PagedPrinter::newPage() {
    // A page that received nothing stays the current one: no empty page is ever sent.
    if (!pageBegun_) {
        // Blank lines move y_ without beginning a page, so the position must still return to the
        // top.
        y_ = 0;
        x_ = 0;
        return;
    }
    pageBegun_ = false;
    x_ = 0;
    y_ = 0;
}

void PagedPrinter::endDocument() {
    if (ended_) return;
    // Set before finishDocument, so a second call does nothing even if the first one threw.
    ended_ = true;
    if (pagesBegun_ > 0) finishDocument();
}

// ---- plain text ----

namespace {
constexpr double kTextColumn = 144;  // 10 characters an inch
constexpr double kTextLine = 240;    // 6 lines an inch
}  // namespace

TextPrinter::TextPrinter()
    : PagedPrinter(Metrics{kTextColumn, kTextLine, kTextLine * kLinesPerPage}) {}

void TextPrinter::beginPage(int) {
    pages_.emplace_back();
}

std::string& TextPrinter::Line(double y) {
    auto& page = pages_.back();
    const std::size_t line = static_cast<std::size_t>(LineOf(y));
    if (page.size() <= line) page.resize(line + 1);
    return page[line];
}

void TextPrinter::drawText(double x, double y, std::string_view latin1) {
    std::string& line = Line(y);
    const std::size_t column = static_cast<std::size_t>(std::lround(x / kTextColumn));
    // Pads with blanks up to the item: two characters at x = 432 start at column 3 and need a
    // length of 5.
    if (line.size() < column + latin1.size()) line.resize(column + latin1.size(), ' ');
    line.replace(column, latin1.size(), latin1);
}

void TextPrinter::drawRule(double y, double lengthTwips) {
    std::string& line = Line(y);
    const std::size_t length = static_cast<std::size_t>(std::lround(lengthTwips / kTextColumn));
    if (line.size() < length) line.resize(length, ' ');
    // Text already on the line stays; text drawn later replaces the hyphens.
    for (std::size_t i = 0; i < length; ++i)
        if (line[i] == ' ') line[i] = '-';
}

double TextPrinter::textWidth(std::string_view latin1) {
    return static_cast<double>(latin1.size()) * kTextColumn;
}

std::string TextPrinter::plainText() const {
    std::string out;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (p > 0) out += '\f';
        for (const std::string& line : pages_[p]) {
            std::size_t end = line.find_last_not_of(' ');
            out.append(line, 0, end == std::string::npos ? 0 : end + 1);
            out += '\n';
        }
    }
    return out;
}

}  // namespace rinkbook
