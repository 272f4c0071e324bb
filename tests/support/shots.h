// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grabs of windows for looking at: written only when RINKBOOK_SHOTS names a folder.

#include <QImage>
#include <QWidget>

namespace rinkbook::test {

inline void Shot(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("RINKBOOK_SHOTS");
    if (!folder.isEmpty()) image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
inline void Shot(QWidget* w, const QString& name) {
    if (!qEnvironmentVariable("RINKBOOK_SHOTS").isEmpty()) Shot(w->grab().toImage(), name);
}

}  // namespace rinkbook::test
