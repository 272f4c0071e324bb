// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/work_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Progress)
};
}  // namespace

WorkProgressDialog::WorkProgressDialog(QWidget* parent, const QString& unit)
    : dialog_(std::make_unique<QProgressDialog>(parent)), unit_(unit) {
    dialog_->setObjectName(QStringLiteral("progress"));
    dialog_->setWindowTitle(QStringLiteral("Rinkbook"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButtonText(Texts::tr("Cancel"));
    // Short work shows no dialog at all.
    dialog_->setMinimumDuration(400);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setAccessibleName(Texts::tr("Progress"));
}

WorkProgressDialog::~WorkProgressDialog() = default;

void WorkProgressDialog::begin(const std::string& what, int steps) {
    // The work's name is a text of this context (QT_TRANSLATE_NOOP where it is made).
    what_ = Texts::tr(what.c_str());
    steps_ = steps;
    dialog_->setRange(0, steps);  // 0..0: a busy bar while the total is unknown
    dialog_->setLabelText(what_);
    dialog_->setValue(0);
}

bool WorkProgressDialog::step(int done) {
    if (dialog_->wasCanceled()) return false;
    // Events are served every 20 ms; the label and the bar change at most every 100 ms, and at
    // the last step. A new label lays the dialog out again and a new value repaints it (and
    // setValue of a window-modal dialog that shows serves every pending event): told at every
    // page of a long report, they cost the work a seventh of its time.
    const bool show =
        !sinceShown_.isValid() || sinceShown_.elapsed() >= 100 || (steps_ > 0 && done >= steps_);
    if (!show && sinceEvents_.elapsed() < 20) return true;
    if (show) {
        dialog_->setLabelText(
            steps_ > 0 ? Texts::tr("%1: %2 %3 of %4").arg(what_, unit_).arg(done).arg(steps_)
                       : Texts::tr("%1: %2 %3").arg(what_, unit_).arg(done));
        dialog_->setValue(steps_ > 0 ? std::min(done, steps_) : 0);
        sinceShown_.restart();
    }
    QCoreApplication::processEvents();
    sinceEvents_.restart();
    return !dialog_->wasCanceled();
}

bool WorkProgressDialog::cancelled() const {
    return dialog_->wasCanceled();
}

}  // namespace rinkbook
