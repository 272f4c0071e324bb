// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's status bar: which pool is open (its file name, the full path as the tooltip),
// how many clients it has and the date of its last update; "No pool open" before the first Open.

#include <QStatusBar>

class QLabel;

namespace rinkbook {

struct PoolState;

class PoolStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit PoolStatusBar(QWidget* parent = nullptr);

    // Shows the pool as it is in memory now.
    void showPool(const PoolState& pool);

private:
    // Shows the client count and the date when a pool is open and no message stands over them.
    void ShowFields();

    bool open_ = false;
    QLabel* poolName_;
    QLabel* clients_;
    QLabel* updated_;
};

}  // namespace rinkbook
