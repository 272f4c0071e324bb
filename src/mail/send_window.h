// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "Send Standings..." (frmsend): who gets a message (and who has no address), a preview
// of the chosen participant's message as it will look, Send; the sending runs beside the window
// (at most five messages a second), with its progress and each address's result in the list.

#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

#include "mail/mail_run.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTreeWidget;

namespace rinkbook {

class Shell;

class SendWindow : public QDialog {
    Q_OBJECT
public:
    explicit SendWindow(Shell& shell, QWidget* parent = nullptr);
    ~SendWindow() override;

    // False when there is nothing to send (the reason shown in the window).
    bool planned() const { return planned_; }
    // Starts sending; the results arrive in the list. `password` none: asked for.
    void send(const QString* password = nullptr);
    bool sending() const { return worker_.joinable() && !finished_; }

signals:
    void finished_sending(int sent, int failed);

private:
    void Preview(int index);
    void Arrived(const MailResult& result, int done);
    void Done(const std::vector<MailResult>& results);
    void reject() override;

    Shell& shell_;
    MailPlan plan_;
    bool planned_ = false;
    QTreeWidget* list_;
    QLabel* heading_;
    QTextBrowser* preview_;
    QProgressBar* progress_;
    QPushButton* sendButton_;
    QPushButton* closeButton_;
    QLabel* status_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool finished_ = false;
    int sent_ = 0;
    int failed_ = 0;
    QString keyringNote_;  // why a password typed could not be kept
};

void ShowSendWindow(Shell& shell);

}  // namespace rinkbook
