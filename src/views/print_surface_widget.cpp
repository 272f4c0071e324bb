// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/print_surface_widget.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>

namespace rinkbook {

PrintSurfaceWidget::PrintSurfaceWidget(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to erase the background first. That holds because paintEvent covers the whole
    // exposed area from an image at least as large as the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    EnsureImage(QSize(800, 600));
}

void PrintSurfaceWidget::setPrintFont(const QFont& font) {
    printFont_ = font;
}

// The picture is kept in the screen's own pixels, so that printed text stays sharp on a
// high-density screen; it is drawn on in the window's coordinates all the same.
void PrintSurfaceWidget::EnsureImage(QSize size) {
    const qreal ratio = devicePixelRatioF();
    const QSize have = image_.isNull() ? QSize() : image_.deviceIndependentSize().toSize();
    if (!image_.isNull() && image_.devicePixelRatio() == ratio && have.width() >= size.width() &&
        have.height() >= size.height())
        return;
    // The image never shrinks in either direction: with 800 x 600 at hand, a request for 1000 x
    // 500 gives 1000 x 600. At a ratio of 1.5 that is 1500 x 900 pixels.
    QImage grown(size.expandedTo(have) * ratio, QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(QPointF(0, 0), image_);
    }
    image_ = grown;
}

void PrintSurfaceWidget::clearSurface() {
    image_.fill(Qt::white);
    position_ = QPoint(0, 0);
    printed_.clear();
    update();
}

void PrintSurfaceWidget::printLine(const QString& text) {
    const QFontMetrics metrics(printFont_);
    printed_.push_back({position_, text});
    // Lines below the surface are not drawn: long progress runs print thousands of them.
    if (position_.y() < image_.deviceIndependentSize().height()) {
        QPainter p(&image_);
        p.setFont(printFont_);
        p.setPen(Qt::black);
        // drawText wants the baseline, so the ascent is added to bring the text's top to the print
        // position.
        p.drawText(position_.x(), position_.y() + metrics.ascent(), text);
        update(QRect(position_, QSize(metrics.horizontalAdvance(text), metrics.height())));
    }
    position_ = QPoint(0, position_.y() + metrics.height());
}

void PrintSurfaceWidget::fillRect(const QRect& pixels, const QColor& color) {
    QPainter p(&image_);
    p.fillRect(pixels, color);
    update(pixels);
}

void PrintSurfaceWidget::addRoundedRect(const QRect& pixels, const QColor& color) {
    shapes_.push_back({pixels, color});
    update(pixels);
}

void PrintSurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The picture's part under the rectangle, in its own pixels.
    const QRectF target(event->rect());
    const qreal ratio = image_.devicePixelRatio();
    p.drawImage(target, image_, QRectF(target.topLeft() * ratio, target.size() * ratio));
    p.setRenderHint(QPainter::Antialiasing);
    for (const Shape& s : shapes_) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(s.color);
        p.drawRoundedRect(QRectF(s.rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
}

void PrintSurfaceWidget::resizeEvent(QResizeEvent* event) {
    EnsureImage(event->size());
    QWidget::resizeEvent(event);
}

void SurfaceProgress::printLine(const std::string& latin1Text) {
    surface_.printLine(QString::fromLatin1(latin1Text));
}

// Qt stacks override cursors, so each call with true needs one with false to match it.
void SurfaceProgress::setBusy(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace rinkbook
