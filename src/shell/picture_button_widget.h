// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture button of the main window's toolbar: an icon on white that runs a command when clicked
// and tells when the mouse rests on it.

#include <QLabel>

namespace rinkbook {

class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString& objectName, const QString& hint, const QString& iconPath,
                  QWidget* parent);
    const QString& hint() const { return hint_; }

signals:
    void clicked();
    void hovered(const QString& hint);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QString hint_;
};

}  // namespace rinkbook
