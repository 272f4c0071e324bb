// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dark theme's palette, and the contrast of what is drawn on a part of a window, measured on its
// pixels.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <utility>

#include "widgets/window_style.h"

namespace rinkbook::test {

// Fusion's dark colours, disabled parts greyed, as a dark theme gives them.
inline QPalette DarkPalette() {
    QPalette dark;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                {QPalette::WindowText, Qt::white},
                                {QPalette::Base, QColor(35, 35, 35)},
                                {QPalette::AlternateBase, QColor(53, 53, 53)},
                                {QPalette::Text, Qt::white},
                                {QPalette::Button, QColor(53, 53, 53)},
                                {QPalette::ButtonText, Qt::white},
                                {QPalette::Highlight, QColor(42, 130, 218)},
                                {QPalette::HighlightedText, Qt::black},
                                {QPalette::ToolTipBase, QColor(53, 53, 53)},
                                {QPalette::ToolTipText, Qt::white},
                                {QPalette::PlaceholderText, QColor(160, 160, 160)}})
        dark.setColor(role, colour);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// Its commonest colour (the background) against the pixel that stands out most from it (the
// core of the text's strokes).
inline double DrawnContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto c = counts.cbegin(); c != counts.cend(); ++c)
        if (c.value() > most) {
            most = c.value();
            background = c.key();
        }
    double best = 1.0;
    for (auto c = counts.cbegin(); c != counts.cend(); ++c)
        best = std::max(best, ContrastRatio(QColor(background), QColor(c.key())));
    return best;
}

}  // namespace rinkbook::test
