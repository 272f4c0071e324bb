// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/path_label_widget.h"

#include <QPainter>
#include <QStyle>

namespace rinkbook {

// Keeps the whole path as the label's text and tooltip, and shortens only what is drawn, working
// the cut out afresh at each paint so that it follows the label's width.
void PathLabel::setPath(const QString& path) {
    setText(path);
    setToolTip(path);
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideLeft, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace rinkbook
