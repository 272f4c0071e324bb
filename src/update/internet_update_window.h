// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The internet update window (internetupdate): Start runs the update of the open pool from the
// parsed page; the labels follow the search.

#include <QElapsedTimer>
#include <QWidget>

#include "base/progress.h"
#include "update/internet_update.h"

class QLabel;
class QPushButton;

namespace rinkbook {

class Shell;

class InternetUpdateWindow : public QWidget, private InternetUpdateView, private KeepAlive {
    Q_OBJECT
public:
    explicit InternetUpdateWindow(Shell& shell);

    bool running() const { return running_; }

public slots:
    void start();
    void cancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void searching(const std::string& pick) override;
    void comparing(const std::string& line) override;
    void found(const std::string& line) override;
    void pump() override;
    void ShowPending();

    Shell& shell_;
    QLabel* pickLabel_ = nullptr;
    QLabel* pageLineLabel_ = nullptr;
    QLabel* foundLabel_ = nullptr;
    QPushButton* startButton_ = nullptr;
    bool running_ = false;
    bool cancelRequested_ = false;
    // Label texts wait here until the next pump, so a long run does not repaint per record.
    // What the labels show next; a run that ends before matching leaves their first texts.
    std::string pendingFind_ = "Pick", pendingTarget_ = "Internet Search", pendingFound_;
    QElapsedTimer sincePump_;
};

// "Internet Update...": opens the window, or brings the open one forward.
void ShowInternetUpdateWindow(Shell& shell);

}  // namespace rinkbook
