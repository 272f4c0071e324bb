// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A yes-or-no state of the program that announces each change, so that what depends on it (the
// enabled state of a menu entry) follows at once. It reads and is set like a bool.

#include <QObject>

namespace rinkbook {

class WatchedFlag final : public QObject {
    Q_OBJECT
public:
    explicit WatchedFlag(bool value = false) : value_(value) {}

    WatchedFlag& operator=(bool value) {
        if (value == value_) return *this;
        value_ = value;
        emit changed(value_);
        return *this;
    }
    operator bool() const { return value_; }

signals:
    void changed(bool value);

private:
    bool value_;
};

}  // namespace rinkbook
