// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_page_printer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

namespace rinkbook {

QFont ReportFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

QtPagePrinter::QtPagePrinter(QPaintDevice& device, PageBreak pageBreak, const QFont& font,
                             double lineTwips)
    : PagedPrinter(Metrics{}),
      device_(device),
      pageBreak_(std::move(pageBreak)),
      font_(font),
      dpiX_(device.logicalDpiX()),
      dpiY_(device.logicalDpiY()) {
    QFontMetricsF metrics(font_, &device_);
    ascent_ = metrics.ascent();
    // A font of one pitch: every glyph advances as far as the blank.
    const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
    composing_ = blank > 0 && metrics.horizontalAdvance(QLatin1Char('W')) == blank &&
                 metrics.horizontalAdvance(QLatin1Char('i')) == blank;
    charTwips_ = blank * 1440.0 / dpiX_;
    if (composing_) {
        rawFont_ = QRawFont::fromFont(font_);
        rawFont_.setPixelSize(font_.pointSizeF() * dpiY_ / 72.0);
        composing_ = rawFont_.isValid();
    }
    // The device's height is its printable area.
    setMetrics(Metrics{metrics.averageCharWidth() * 1440.0 / dpiX_,
                       lineTwips > 0 ? lineTwips : metrics.lineSpacing() * 1440.0 / dpiY_,
                       device_.height() * 1440.0 / dpiY_});
}

QtPagePrinter::QtPagePrinter(QPagedPaintDevice& device)
    : QtPagePrinter(device, [&device](QPainter&) { return device.newPage(); }) {}

QtPagePrinter::QtPagePrinter(QPagedPaintDevice& device, const QFont& font, double lineTwips)
    : QtPagePrinter(
          device, [&device](QPainter&) { return device.newPage(); }, font, lineTwips) {}

QtPagePrinter::~QtPagePrinter() {
    if (painter_.isActive()) painter_.end();
}

void QtPagePrinter::beginPage(int pageNumber) {
    FlushPage();
    drawing_ = !wanted_ || wanted_(pageNumber);
    if (!drawing_) return;
    if (++devicePages_ == 1) {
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
    if (!drawing_) return;
    if (composing_) {
        // In a font of one pitch the items of a line are gathered into one text and drawn at
        // once: the same glyphs at the same places, but one text a line instead of one an item
        // (a PDF file holds a line's text in a third of the bytes).
        if (!line_.empty() && y != lineY_) FlushLine();
        const double column = x / charTwips_;
        const long at = std::lround(column);
        if (at >= 0 && std::fabs(column - static_cast<double>(at)) < 1e-6) {
            const auto first = static_cast<std::size_t>(at);
            lineY_ = y;
            if (line_.size() < first + latin1.size()) line_.resize(first + latin1.size(), ' ');
            line_.replace(first, latin1.size(), latin1);
            return;
        }
        FlushLine();
    }
    painter_.drawText(QPointF(ToDeviceX(x), ToDeviceY(y) + ascent_), QString::fromLatin1(latin1));
}

void QtPagePrinter::FlushLine() {
    if (line_.empty()) return;
    const bool control = std::any_of(line_.begin(), line_.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || (u >= 0x7f && u < 0xa0);
    });
    if (control) {
        // Control characters take no place when text is laid out: such a line is drawn as text.
        const std::size_t first = line_.find_first_not_of(' ');
        if (first != std::string::npos) {
            const std::size_t last = line_.find_last_not_of(' ');
            painter_.drawText(
                QPointF(ToDeviceX(static_cast<double>(first) * charTwips_),
                        ToDeviceY(lineY_) + ascent_),
                QString::fromLatin1(std::string_view(line_).substr(first, last + 1 - first)));
        }
        line_.clear();
        return;
    }
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(QString::fromLatin1(line_));
    const double baseline = ToDeviceY(lineY_) + ascent_;
    for (std::size_t i = 0; i < line_.size() && i < static_cast<std::size_t>(glyphs.size()); ++i) {
        if (line_[i] == ' ') continue;
        glyphs_.append(glyphs[static_cast<qsizetype>(i)]);
        positions_.append(QPointF(ToDeviceX(static_cast<double>(i) * charTwips_), baseline));
    }
    line_.clear();
}

void QtPagePrinter::FlushPage() {
    FlushLine();
    if (glyphs_.isEmpty()) return;
    // One run a page: a PDF file then holds each glyph once with its place, and no blanks.
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    glyphs_.clear();
    positions_.clear();
}

void QtPagePrinter::drawRule(double y, double lengthTwips) {
    if (!drawing_) return;
    const double top = ToDeviceY(y);
    painter_.drawLine(QPointF(0, top), QPointF(ToDeviceX(lengthTwips), top));
}

double QtPagePrinter::textWidth(std::string_view latin1) {
    QFontMetricsF metrics(font_, &device_);
    return metrics.horizontalAdvance(QString::fromLatin1(latin1)) * 1440.0 / dpiX_;
}

void QtPagePrinter::finishDocument() {
    FlushPage();
    if (devicePages_ == 0)
        throw PrintError(QStringLiteral("None of the pages chosen is in the report."));
    if (!painter_.end())
        throw PrintError(QStringLiteral("The printer did not accept the document."));
}

}  // namespace rinkbook
