// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step-by-step guide to internet updates (Form2): written line by line into the window, which
// closes, and is discarded, as soon as it loses the focus.

#include <QStringList>
#include <QWidget>

namespace rinkbook {

class GuideWindow final : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);
    // The lines written into the window, top to bottom.
    const QStringList& lines() const { return lines_; }
    static QStringList GuideLines();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QStringList lines_;
    bool hadFocus_ = false;
};

}  // namespace rinkbook
