// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Disclaimer window.

#include <QWidget>

namespace rinkbook {

class DisclaimerWindow final : public QWidget {
    Q_OBJECT
public:
    explicit DisclaimerWindow(QWidget* parent = nullptr);
    static QString DisclaimerText();
};

}  // namespace rinkbook
