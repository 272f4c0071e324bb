#pragma once
// The page model on a Qt paint device: the printer chosen in Print Setup, or a PDF file.

#include <QFont>
#include <QPainter>
#include <functional>

#include "platform/printer.h"
#include "platform/services.h"
#include "pool/pool_files.h"

class QPagedPaintDevice;

namespace rinkbook {

// Prints in the device's default font; a column is that font's average character width.
class QtPagePrinter final : public PagedPrinter {
public:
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
    QPagedPaintDevice& device_;
    QPainter painter_;
    QFont font_;
    double dpiX_;
    double dpiY_;
    double ascent_;
};

// Runs one report on the printer of the services: the chosen printer when one is installed,
// otherwise a PDF file named in a save dialog (the organiser is told why). A name that is a file
// of the open pool, or not a regular file, is refused with a message. A failure is shown in a
// message box. True when the document was completed.
bool RunPrintJob(Services& services, const QString& folder, const PoolPaths& openPool,
                 const std::function<void(Printer&)>& report);

// The system's answer for Services::printerInstalled.
bool SystemHasPrinter();

}  // namespace rinkbook
