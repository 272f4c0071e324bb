// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/work_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace rinkbook {

WorkProgressDialog::WorkProgressDialog(QWidget* parent, const QString& unit)
    : dialog_(std::make_unique<QProgressDialog>(parent)), unit_(unit) {
    dialog_->setObjectName(QStringLiteral("progress"));
    dialog_->setWindowTitle(QStringLiteral("Rinkbook"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButtonText(QStringLiteral("Cancel"));
    // Short work shows no dialog at all.
    dialog_->setMinimumDuration(400);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setAccessibleName(QStringLiteral("Progress"));
}

WorkProgressDialog::~WorkProgressDialog() = default;

void WorkProgressDialog::begin(const std::string& what, int steps) {
    what_ = QString::fromStdString(what);
    steps_ = steps;
    dialog_->setRange(0, steps);  // 0..0: a busy bar while the total is unknown
    dialog_->setLabelText(what_);
    dialog_->setValue(0);
}

bool WorkProgressDialog::step(int done) {
    if (dialog_->wasCanceled()) return false;
    dialog_->setLabelText(
        steps_ > 0 ? QStringLiteral("%1: %2 %3 of %4").arg(what_, unit_).arg(done).arg(steps_)
                   : QStringLiteral("%1: %2 %3").arg(what_, unit_).arg(done));
    // setValue repaints a window-modal dialog; the events of the rest go at most every 20 ms.
    dialog_->setValue(steps_ > 0 ? std::min(done, steps_) : 0);
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= 20) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    return !dialog_->wasCanceled();
}

bool WorkProgressDialog::cancelled() const {
    return dialog_->wasCanceled();
}

}  // namespace rinkbook
