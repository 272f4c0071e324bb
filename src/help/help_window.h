// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help viewer: the help file's contents on the left, the topic on the right.

#include <QWidget>
#include <functional>

class QTextBrowser;
class QTreeWidget;

namespace rinkbook {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);
    void showTopic(const QString& anchor);
    const QString& currentTopic() const { return topic_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString helpFile_;
    QString topic_;
    QTreeWidget* contents_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

// Opens the help window (or brings it to the front) at the topic of the window in which help was
// asked for, beside the main window's menu bar and buttons, never over them. While a modal window
// runs, the viewer belongs to it so that it can be used, and closes when that window does.
HelpWindow* ShowHelp(const QString& helpFile, const QWidget* askedIn);

// F1 inside a modal window, where the main window's shortcut cannot reach: calls onHelp.
void InstallModalHelpKey(QObject* owner, std::function<void()> onHelp);

}  // namespace rinkbook
