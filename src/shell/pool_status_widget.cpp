// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pool_status_widget.h"

#include <QFileInfo>
#include <QLabel>

#include "pool/pool_state.h"

namespace rinkbook {

namespace {

QLabel* Field(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a file name such as "<b>.dat" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(4, 0, 12, 0);
    return label;
}

}  // namespace

PoolStatusBar::PoolStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusbar"));
    // The window's bold face is for its own controls; the status bar reads as the desktop's.
    QFont plain = font();
    plain.setBold(false);
    setFont(plain);
    setSizeGripEnabled(false);
    poolName_ = Field(this, "statuspool");
    clients_ = Field(this, "statusclients");
    updated_ = Field(this, "statusdate");
    addWidget(poolName_);
    addWidget(clients_);
    addWidget(updated_);
    // A passing message (a command's result) hides the fields; they come back after it.
    connect(this, &QStatusBar::messageChanged, this, [this] { ShowFields(); });
    // Comes after the labels are made, because showPool writes to them.
    showPool(PoolState{});
}

void PoolStatusBar::ShowFields() {
    // A pool shown while a message stands gets its texts at once, but the count and date stay
    // hidden until the message goes.
    const bool shown = open_ && currentMessage().isEmpty();
    clients_->setVisible(shown);
    updated_->setVisible(shown);
}

void PoolStatusBar::showPool(const PoolState& pool) {
    open_ = pool.isOpen();
    if (!open_) {
        poolName_->setText(tr("No pool open"));
        poolName_->setToolTip(QString());
        ShowFields();
        return;
    }
    poolName_->setText(QFileInfo(pool.dataPath).fileName());
    poolName_->setToolTip(QFileInfo(pool.dataPath).absoluteFilePath());
    const int count = pool.clientCount.value();
    clients_->setText(count == 1 ? tr("1 client") : tr("%1 clients").arg(count));
    updated_->setText(tr("Updated %1").arg(QString::fromLatin1(pool.updateDate)));
    ShowFields();
}

}  // namespace rinkbook
