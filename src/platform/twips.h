// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout sizes are given in twips (1/1440 inch); 15 twips make one device-independent pixel, so the
// layout scales with the screen's density.

#include <QRect>

namespace rinkbook {

constexpr int kTwipsPerPixel = 15;
constexpr int Twips(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}
// The screen height, in twips, below which the program does not start.
constexpr int kMinScreenHeightTwips = 8900;
constexpr bool ScreenTallEnough(int heightPixels) {
    return heightPixels * kTwipsPerPixel >= kMinScreenHeightTwips;
}

}  // namespace rinkbook
