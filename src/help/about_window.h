// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window (frmabout).

#include <QWidget>

namespace rinkbook {

class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    static QString MainText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rinkbook
