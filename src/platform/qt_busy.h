// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The busy pointer over the whole screen for the life of a scope, whichever way it is left.

#include <QGuiApplication>

namespace rinkbook {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace rinkbook
