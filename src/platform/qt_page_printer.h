// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page model drawn with QPainter on any paint device: the printer chosen in Print Setup, a PDF
// writer, or an image. The device's page break is a callback, so a device without pages of its own
// (an image in a test) can stand in for a printer.

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <functional>
#include <string>

#include "platform/printer.h"

class QPagedPaintDevice;

namespace rinkbook {

// The type of the printed reports, on the printer as in the PDF files of the window and of the
// command-line tool: Courier New 12 point (Liberation Mono where Courier New is not installed,
// through MapFormFonts), ten characters an inch, six lines an inch, as a line printer prints. Only
// a fixed pitch keeps the blank-padded headings over their columns.
QFont ReportFont();
constexpr double kReportLineTwips = 240;

// The page of a report when no printer of the system's gives one: US Letter, portrait, margins of
// half an inch (a printable area of 7.5 by 10 inches: 60 lines, two client blocks to a page).
QPageLayout ReportPageLayout();

// Prints in the given font (the application's by default); a column is that font's average
// character width.
class QtPagePrinter final : public PagedPrinter {
public:
    // Ends the page on the device and starts the next one, with the painter still active on it;
    // false when the device could not.
    using PageBreak = std::function<bool(QPainter& painter)>;

    // lineTwips: the distance from one line to the next; 0 for the font's own line spacing.
    QtPagePrinter(QPaintDevice& device, PageBreak pageBreak,
                  const QFont& font = QGuiApplication::font(), double lineTwips = 0);
    // A printer or a PDF writer: its own newPage() breaks the pages.
    explicit QtPagePrinter(QPagedPaintDevice& device);
    QtPagePrinter(QPagedPaintDevice& device, const QFont& font, double lineTwips);
    ~QtPagePrinter() override;

    // Only the pages this says yes to reach the device (the print dialog's page range); the
    // others are laid out and left out. None: every page.
    void setPagesWanted(std::function<bool(int page)> wanted) { wanted_ = std::move(wanted); }

protected:
    void beginPage(int pageNumber) override;
    void drawText(double x, double y, std::string_view latin1) override;
    void drawRule(double y, double lengthTwips) override;
    double textWidth(std::string_view latin1) override;
    void finishDocument() override;

private:
    void FlushLine();
    void FlushPage();
    double ToDeviceX(double twips) const { return twips * dpiX_ / 1440.0; }
    double ToDeviceY(double twips) const { return twips * dpiY_ / 1440.0; }
    QPaintDevice& device_;
    PageBreak pageBreak_;
    std::function<bool(int)> wanted_;
    bool drawing_ = true;  // the page being laid out reaches the device
    int devicePages_ = 0;
    QPainter painter_;
    QFont font_;
    double dpiX_;
    double dpiY_;
    double ascent_;
    bool composing_ = false;  // the font has one pitch: a line's items are drawn as one text
    double charTwips_ = 0;
    std::string line_;  // the line being gathered
    double lineY_ = 0;
    // A page's glyphs, blanks left out, drawn as one run when the page ends.
    QRawFont rawFont_;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

}  // namespace rinkbook
