#pragma once
// Grabs of windows for looking at: written only when RINKBOOK_SHOTS names a folder.

#include <QWidget>

namespace rinkbook::test {

inline void Shot(QWidget* w, const char* name) {
    const QString folder = qEnvironmentVariable("RINKBOOK_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

}  // namespace rinkbook::test
