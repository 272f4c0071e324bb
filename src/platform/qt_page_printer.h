#pragma once
// The page model drawn with QPainter on any paint device: the printer chosen in Print Setup, a PDF
// writer, or an image. The device's page break is a callback, so a device without pages of its own
// (an image in a test) can stand in for a printer.

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <functional>

#include "platform/printer.h"

class QPagedPaintDevice;

namespace rinkbook {

// Prints in the given font (the application's by default); a column is that font's average
// character width.
class QtPagePrinter final : public PagedPrinter {
public:
    // Ends the page on the device and starts the next one, with the painter still active on it;
    // false when the device could not.
    using PageBreak = std::function<bool(QPainter& painter)>;

    QtPagePrinter(QPaintDevice& device, PageBreak pageBreak, QFont font = QGuiApplication::font());
    // A printer or a PDF writer: its own newPage() breaks the pages.
    explicit QtPagePrinter(QPagedPaintDevice& device);
    ~QtPagePrinter() override;

protected:
    void beginPage(int pageNumber) override;
    void drawText(double x, double y, std::string_view latin1) override;
    void drawRule(double y, double lengthTwips) override;
    double textWidth(std::string_view latin1) override;
    void finishDocument() override;

private:
    double ToDeviceX(double twips) const { return twips * dpiX_ / 1440.0; }
    double ToDeviceY(double twips) const { return twips * dpiY_ / 1440.0; }
    QPaintDevice& device_;
    PageBreak pageBreak_;
    QPainter painter_;
    QFont font_;
    double dpiX_;
    double dpiY_;
    double ascent_;
};

}  // namespace rinkbook
