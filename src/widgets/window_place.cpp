// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_place.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace rinkbook {

namespace {

QString Key(const QWidget& window) {
    return QStringLiteral("windows/") + window.objectName() + QStringLiteral("/geometry");
}

// Keeps the place when the window goes off screen; lives as long as the window.
class PlaceKeeper final : public QObject {
public:
    PlaceKeeper(QWidget& window, QSettings& settings)
        : QObject(&window), window_(window), settings_(settings) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Hide || event->type() == QEvent::Close) &&
            window_.isWindow() && !window_.isMinimized()) {
            settings_.setValue(Key(window_), window_.saveGeometry());
            settings_.sync();
        }
        return false;
    }

private:
    QWidget& window_;
    QSettings& settings_;
};

}  // namespace

bool RememberWindowPlace(QWidget& window, QSettings* settings) {
    if (!settings) return false;
    new PlaceKeeper(window, *settings);
    // restoreGeometry moves a place that no screen shows any more back onto one.
    const QByteArray kept = settings->value(Key(window)).toByteArray();
    return !kept.isEmpty() && window.restoreGeometry(kept);
}

}  // namespace rinkbook
