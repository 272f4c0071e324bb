#include "platform/qt_page_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace rinkbook {

QtPagePrinter::QtPagePrinter(QPaintDevice& device, PageBreak pageBreak, QFont font)
    : PagedPrinter(Metrics{}),
      device_(device),
      pageBreak_(std::move(pageBreak)),
      font_(std::move(font)),
      dpiX_(device.logicalDpiX()),
      dpiY_(device.logicalDpiY()) {
    QFontMetricsF metrics(font_, &device_);
    ascent_ = metrics.ascent();
    // The device's height is its printable area.
    setMetrics(Metrics{metrics.averageCharWidth() * 1440.0 / dpiX_,
                       metrics.lineSpacing() * 1440.0 / dpiY_, device_.height() * 1440.0 / dpiY_});
}

QtPagePrinter::QtPagePrinter(QPagedPaintDevice& device)
    : QtPagePrinter(device, [&device](QPainter&) { return device.newPage(); }) {}

QtPagePrinter::~QtPagePrinter() {
    if (painter_.isActive()) painter_.end();
}

void QtPagePrinter::beginPage(int pageNumber) {
    if (pageNumber == 1) {
        if (!painter_.begin(&device_))
            throw PrintError(QStringLiteral("The printer could not be started."));
        painter_.setFont(font_);
        QPen pen(Qt::black);
        pen.setWidthF(dpiX_ / 96.0);
        painter_.setPen(pen);
    } else if (!pageBreak_(painter_)) {
        throw PrintError(QStringLiteral("The printer could not start page %1.").arg(pageNumber));
    }
}

void QtPagePrinter::drawText(double x, double y, std::string_view latin1) {
    painter_.drawText(QPointF(ToDeviceX(x), ToDeviceY(y) + ascent_), QString::fromLatin1(latin1));
}

void QtPagePrinter::drawRule(double y, double lengthTwips) {
    const double top = ToDeviceY(y);
    painter_.drawLine(QPointF(0, top), QPointF(ToDeviceX(lengthTwips), top));
}

double QtPagePrinter::textWidth(std::string_view latin1) {
    QFontMetricsF metrics(font_, &device_);
    return metrics.horizontalAdvance(QString::fromLatin1(latin1)) * 1440.0 / dpiX_;
}

void QtPagePrinter::finishDocument() {
    if (!painter_.end())
        throw PrintError(QStringLiteral("The printer did not accept the document."));
}

}  // namespace rinkbook
