// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > Recent Pools: the last eight pools opened, newest first; a pool whose files are gone is
// shown greyed. Choosing one opens it as File > Open would.

#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;
class QSettings;

namespace rinkbook {

class SeasonMenu;

class RecentPoolsMenu final : public QObject {
    Q_OBJECT
public:
    // settings: where the list is kept between runs (none: for this run only). open: opens a pool.
    RecentPoolsMenu(SeasonMenu& season, QSettings* settings,
                    std::function<void(const QString&)> open, QObject* parent = nullptr);

    // A pool was opened: it heads the list, here and in the settings.
    void add(const QString& dataPath);
    const QStringList& pools() const { return pools_; }
    QMenu* menu() const { return menu_; }

    // Lays the entries out anew, each greyed or not as its files are there now. Runs each time
    // the menu opens.
    void rebuild();

private:
    QSettings* settings_;
    std::function<void(const QString&)> open_;
    QStringList pools_;
    QMenu* menu_;
};

}  // namespace rinkbook
