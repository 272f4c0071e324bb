// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's own surface, on which the program prints lines of text and paints rectangles, kept as
// a picture so that what was printed stays until it is cleared or painted over. The controls of
// the window sit on it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "base/progress.h"

namespace rinkbook {

class PrintSurfaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit PrintSurfaceWidget(QWidget* parent = nullptr);

    void setPrintFont(const QFont& font);
    // Empties the surface (white) and puts the print position at the top left corner.
    void clearSurface();
    // Prints text with its top at the print position; the next print starts at the left edge of
    // the line below.
    void printLine(const QString& text);
    void setPrintPosition(QPoint pixels) { position_ = pixels; }
    void fillRect(const QRect& pixels, const QColor& color);
    // A filled rounded rectangle that lies on the surface behind the controls, as a shape does:
    // printing and clearing leave it alone.
    void addRoundedRect(const QRect& pixels, const QColor& color);

    // What was printed since the last clear, and where: for readers of the surface other than
    // the eye.
    struct Printed {
        QPoint at;
        QString text;
    };
    const std::vector<Printed>& printed() const { return printed_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnsureImage(QSize size);

    QImage image_;
    QFont printFont_;
    QPoint position_;
    std::vector<Printed> printed_;
    struct Shape {
        QRect rect;
        QColor color;
    };
    std::vector<Shape> shapes_;
};

// The surface as the core's progress sink: clear, print a line, busy pointer.
class SurfaceProgress final : public ProgressSink {
public:
    explicit SurfaceProgress(PrintSurfaceWidget& surface) : surface_(surface) {}
    void clear() override { surface_.clearSurface(); }
    void printLine(const std::string& latin1Text) override;
    void setBusy(bool busy) override;

private:
    PrintSurfaceWidget& surface_;
};

}  // namespace rinkbook
