// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work of the program's added windows shown as it goes: a progress dialog over the window
// that counts the steps (pages, rows), repaints while the work runs and has a Cancel button.

#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "base/progress.h"

class QProgressDialog;
class QWidget;

namespace rinkbook {

class WorkProgressDialog final : public StepProgress {
public:
    // unit: what a step is, for the label ("page", "row"): "Drawing page 12 of 1170".
    WorkProgressDialog(QWidget* parent, const QString& unit);
    ~WorkProgressDialog() override;

    void begin(const std::string& what, int steps) override;
    bool step(int done) override;
    bool cancelled() const;

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QString unit_;
    QString what_;
    int steps_ = 0;
    QElapsedTimer sinceEvents_;
    QElapsedTimer sinceShown_;  // the label and the bar last changed
};

}  // namespace rinkbook
