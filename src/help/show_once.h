// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information windows exist at most once: choosing one while it is open brings it to the front.

#include <QApplication>
#include <QWidget>

namespace rinkbook {

// The open top-level window with this objectName, or null.
inline QWidget* OpenWindowNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

template <class W>
W* ShowOnce(QWidget* parent, const QString& name) {
    W* window = static_cast<W*>(OpenWindowNamed(name));
    if (!window) window = new W(parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace rinkbook
