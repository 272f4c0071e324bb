// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics entry window (frmupdate): one player's goals, assists and games, typed on the
// keyboard or tapped on the number pad, checked and handed over to the manual update.

#include <QWidget>
#include <array>
#include <optional>

#include "platform/dialogs.h"
#include "update/manual_update.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rinkbook {

class Shell;

class StatsEntryWindow : public QWidget {
    Q_OBJECT
public:
    StatsEntryWindow(Dialogs& dialogs, QWidget* parent = nullptr);

    void setPlayer(const QString& player);
    void setTeam(const QString& team);

    // The completion signal: true once an entry or a cancel has been handed over (the hidden
    // label done1 then reads "yes"); the command resets it when it has taken the answer.
    bool isDone() const { return done_; }
    void resetDone();
    // What was handed over last; nothing after Cancel, until the command has seen the cancel and
    // cleared it (an entry of zeros).
    const std::optional<StatEntry>& entry() const { return entry_; }
    void clearCancel() { entry_ = StatEntry{}; }
    int stage() const { return stage_; }
    // True while a command waits in its event loop for this window's answer.
    void setAwaited(bool awaited) { awaited_ = awaited; }

signals:
    void completed();

public slots:
    void next();
    void ok();
    void cancel();
    void padPressed(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Box { Goals = 0, Assists = 1, Games = 2 };
    void Paint(Box box, bool current);
    void Fail(Box box, const QString& text);
    // The box a message box of this window named: closing the message box makes the window active
    // again, and that must not send the focus back to goals.
    int focusAfterMessage_ = -1;
    void Complete();

    Dialogs& dialogs_;
    QLabel* playerLabel_ = nullptr;
    QLabel* teamLabel_ = nullptr;
    std::array<QLineEdit*, 3> boxes_{};
    QLabel* doneLabel_ = nullptr;
    bool done_ = false;
    bool awaited_ = false;
    int stage_ = 0;
    std::array<bool, 3> padTyped_{};  // the number pad has typed into the box since it was emptied
    std::optional<StatEntry> entry_ = StatEntry{};
};

// "Manual Update": the whole command, waiting on the entry window in a local event loop.
void RunManualUpdate(Shell& shell);

}  // namespace rinkbook
