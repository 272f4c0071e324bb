// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSize>

namespace rinkbook {

// The size of the screen the program runs on, in device-independent pixels.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;
};

}  // namespace rinkbook
