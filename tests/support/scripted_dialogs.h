// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialogs that answer from a script and record everything they were asked, so a test can assert
// the exact text, title, buttons and icon of every message.

#include <QStringList>
#include <deque>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace rinkbook::test {

struct Asked {
    enum Kind { Message, Input, Password, OpenFile, SaveFile, PrinterSetup, Folder } kind;
    QString text;  // message text or input prompt
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgResult defaultButton = MsgResult::Ok;
    QString defaultText;  // input default, file dialog filter, or the password's remember box
};

class ScriptedDialogs final : public Dialogs {
public:
    // Answers are taken in order, whatever kind of question comes; an unanswered question gets OK,
    // No, the empty text or a cancelled dialog, and is counted as unexpected.
    void answerMessage(MsgResult r) { messageAnswers_.push_back(r); }
    void answerInput(const QString& text) { inputAnswers_.push_back(text); }
    void answerFile(const QString& path) {
        fileAnswers_.push_back(path);
        kindAnswers_.push_back(-1);
    }
    // A password dialog: the text typed (empty: cancelled) and whether its box was left ticked.
    void answerPassword(const QString& text, bool remember) {
        passwordAnswers_.push_back({text, remember});
    }
    void answerPrinterSetup(bool accepted) { setupAnswers_.push_back(accepted); }
    // A save dialog of several kinds: the path and the kind it is chosen as (by default the kind
    // whose suffix the path has).
    void answerFileOfKind(const QString& path, int kind) {
        fileAnswers_.push_back(path);
        kindAnswers_.push_back(kind);
    }

    MsgResult message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                      MsgResult defaultButton) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString password(const QString& prompt, const QString& title, const QString& rememberText,
                     bool* remember) override;
    QString openFile(const QString& folder, const QString& filter,
                     const QString& defaultSuffix) override;
    QString saveFile(const QString& folder, const QString& filter,
                     const QString& defaultSuffix) override;
    bool printerSetup(QPrinter& printer) override;
    QString saveFileOfKind(const QString& title, const QString& startPath, const QStringList& kinds,
                           int* kind) override;
    // Answered by answerFile; records the title and the folder it starts at (as text).
    QString folder(const QString& title, const QString& start) override;

    const std::vector<Asked>& asked() const { return asked_; }
    // The texts of every message box shown, in order.
    QStringList messages() const;
    int unexpected() const { return unexpected_; }
    void clear() { asked_.clear(); }

private:
    QString fileDialog(Asked::Kind kind, const QString& folder, const QString& filter);
    std::vector<Asked> asked_;
    std::deque<MsgResult> messageAnswers_;
    std::deque<QString> inputAnswers_;
    std::deque<std::pair<QString, bool>> passwordAnswers_;
    std::deque<QString> fileAnswers_;
    std::deque<bool> setupAnswers_;
    std::deque<int> kindAnswers_;  // -1: by the suffix
    int unexpected_ = 0;
};

}  // namespace rinkbook::test
