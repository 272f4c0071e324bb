// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/picture_button_widget.h"

#include <QIcon>
#include <QMouseEvent>

namespace rinkbook {

// Makes a plain label act as a button: the constructor fixes its look and its accessible texts,
// and the mouse handlers turn raw events into signals, leaving the command to whoever connects.
PictureButton::PictureButton(const QString& objectName, const QString& hint,
                             const QString& iconPath, QWidget* parent)
    : QLabel(parent), hint_(hint) {
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
    // A label paints no background by default, so the white set below would not show without this.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    QIcon icon(iconPath);
    if (!icon.isNull())
        setPixmap(icon.pixmap(QSize(26, 26)));
    else
        setText(objectName.right(2));
    setToolTip(hint);
    // A screen reader names the picture by its hint ("Open File"), and says what it does.
    QString name = hint;
    // Drops one final full stop, so "Open File." is named "Open File"; the tooltip and description
    // keep it.
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    setAccessibleName(name);
    setAccessibleDescription(hint);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the pressed widget even off its area, so dragging away cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void PictureButton::enterEvent(QEnterEvent* event) {
    emit hovered(hint_);
    QLabel::enterEvent(event);
}

}  // namespace rinkbook
