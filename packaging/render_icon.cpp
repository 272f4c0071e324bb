// SPDX-License-Identifier: GPL-3.0-or-later
// Draws an SVG picture as a square PNG of the given size: the program icon's fixed sizes for the
// desktop's icon theme, made from the one drawing in data/art at build time.
//
//   render_icon IN.svg OUT.png SIZE

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon IN.svg OUT.png SIZE\n");
        return 2;
    }
    // No display at build time; the SVG plugin draws on an image all the same.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int size = QString::fromLocal8Bit(argv[3]).toInt();
    if (size < 1) {
        std::fprintf(stderr, "render_icon: bad size %s\n", argv[3]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setScaledSize(QSize(size, size));
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "render_icon: %s: %s\n", argv[1],
                     reader.errorString().toLocal8Bit().constData());
        return 1;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "render_icon: %s: %s\n", argv[2],
                     writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
