#include "platform/printer.h"

#include <cmath>
#include <cstdio>

#include "pool/file_io.h"
#include "pool/numbers.h"

namespace rinkbook {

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
    if (latin1.empty()) return;
    EnsurePage();
    drawText(x_, y_, latin1);
    x_ += textWidth(latin1);
}

void PagedPrinter::tab(int column) {
    const double target = (column < 1 ? 0 : column - 1) * metrics_.columnWidth;
    if (target > x_) x_ = target;
}

void PagedPrinter::endLine() {
    x_ = 0;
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
    if (line.size() < column + latin1.size()) line.resize(column + latin1.size(), ' ');
    line.replace(column, latin1.size(), latin1);
}

void TextPrinter::drawRule(double y, double lengthTwips) {
    std::string& line = Line(y);
    const std::size_t length = static_cast<std::size_t>(std::lround(lengthTwips / kTextColumn));
    if (line.size() < length) line.resize(length, ' ');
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

// ---- PDF on the text grid ----

namespace {

constexpr double kPointsPerTwip = 1.0 / 20.0;
constexpr double kPageWidthPt = 612;  // US Letter
constexpr double kPageHeightPt = 792;
constexpr double kMarginPt = 36;    // half an inch
constexpr double kFontSizePt = 12;  // Courier 12: 7.2 points (144 twips) a character

std::string PdfString(std::string_view latin1) {
    std::string s = "(";
    for (char ch : latin1) {
        if (ch == '(' || ch == ')' || ch == '\\') s += '\\';
        s += ch;
    }
    return s + ")";
}

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

void PdfTextPrinter::beginPage(int pageNumber) {
    TextPrinter::beginPage(pageNumber);
    contents_.emplace_back();
}

void PdfTextPrinter::drawText(double x, double y, std::string_view latin1) {
    TextPrinter::drawText(x, y, latin1);
    // The baseline sits at four fifths of the line.
    const double left = kMarginPt + x * kPointsPerTwip;
    const double baseline = kPageHeightPt - kMarginPt - (y + kTextLine * 0.8) * kPointsPerTwip;
    contents_.back() += "BT /F1 " + Number(kFontSizePt) + " Tf " + Number(left) + " " +
                        Number(baseline) + " Td " + PdfString(latin1) + " Tj ET\n";
}

void PdfTextPrinter::drawRule(double y, double lengthTwips) {
    TextPrinter::drawRule(y, lengthTwips);
    const double top = kPageHeightPt - kMarginPt - y * kPointsPerTwip;
    contents_.back() += "0.75 w " + Number(kMarginPt) + " " + Number(top) + " m " +
                        Number(kMarginPt + lengthTwips * kPointsPerTwip) + " " + Number(top) +
                        " l S\n";
}

void PdfTextPrinter::finishDocument() {
    try {
        WriteFileAtomically({path_, FormatPdf(contents_)});
    } catch (const RinkbookError& e) {
        throw PrintError(QStringLiteral("The report could not be written.\r") + e.message());
    }
}

std::string FormatPdf(const std::vector<std::string>& pageContents) {
    std::vector<std::string> objects;  // object n is objects[n - 1]
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    const std::size_t pages = pageContents.size();
    for (std::size_t p = 0; p < pages; ++p) kids += std::to_string(4 + 2 * p) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                      " >>");
    objects.push_back(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    for (std::size_t p = 0; p < pages; ++p) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(kPageWidthPt) +
                          " " + Number(kPageHeightPt) +
                          "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                          std::to_string(5 + 2 * p) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(pageContents[p].size()) + " >>\nstream\n" +
                          pageContents[p] + "endstream");
    }
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace rinkbook
