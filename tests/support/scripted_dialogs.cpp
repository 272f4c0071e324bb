// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_dialogs.h"

namespace rinkbook::test {

// Every dialog call is first recorded in asked_, then answered from the front of the queue for its
// kind, or with a fixed reply when that queue is empty. Opening, saving and choosing a folder
// share one queue through fileDialog(), so their answers must be scripted in the order the program
// asks. Since recording comes first, unanswered questions can be asserted too.
MsgResult ScriptedDialogs::message(const QString& text, const QString& title, MsgButtons buttons,
                                   MsgIcon icon, MsgResult defaultButton) {
    asked_.push_back({Asked::Message, text, title, buttons, icon, defaultButton, {}});
    if (messageAnswers_.empty()) {
        // A box with only OK leaves no choice, so it needs no script. Any other unscripted box
        // gets No and is counted.
        if (buttons != MsgButtons::Ok) ++unexpected_;
        return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    }
    MsgResult r = messageAnswers_.front();
    messageAnswers_.pop_front();
    return r;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    asked_.push_back(
        {Asked::Input, prompt, title, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok, defaultText});
    if (inputAnswers_.empty()) {
        ++unexpected_;
        return {};
    }
    QString r = inputAnswers_.front();
    inputAnswers_.pop_front();
    return r;
}

QString ScriptedDialogs::password(const QString& prompt, const QString& title,
                                  const QString& rememberText, bool* remember) {
    asked_.push_back({Asked::Password, prompt, title, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok,
                      rememberText});
    *remember = false;
    if (passwordAnswers_.empty()) {
        ++unexpected_;
        return {};
    }
    // The pair is copied out before the pop destroys it. An empty text means cancelled, so a
    // scripted tick is then not reported.
    const auto [text, keep] = passwordAnswers_.front();
    passwordAnswers_.pop_front();
    *remember = !text.isEmpty() && keep;
    return text;
}

QString ScriptedDialogs::fileDialog(Asked::Kind kind, const QString& folder,
                                    const QString& filter) {
    // The folder is stored as the text and the filter as the default text. The title stays empty
    // here, and callers that have one fill it in afterwards.
    asked_.push_back({kind, folder, {}, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok, filter});
    if (fileAnswers_.empty()) {
        ++unexpected_;
        return {};
    }
    QString r = fileAnswers_.front();
    fileAnswers_.pop_front();
    // Paths and kinds are pushed in pairs, so they must be popped in pairs, even for dialogs that
    // ignore the kind. Otherwise a later save would get the wrong kind.
    kindAnswers_.pop_front();
    return r;
}

QString ScriptedDialogs::saveFileOfKind(const QString& title, const QString& startPath,
                                        const QStringList& kinds, int* kind) {
    // Looked at before the base call, because answering the dialog pops the kind along with the
    // path.
    const int scripted = kindAnswers_.empty() ? -1 : kindAnswers_.front();
    const QString path = Dialogs::saveFileOfKind(title, startPath, kinds, kind);
    asked_.back().title = title;
    // With -1 or a cancelled dialog, the kind stays as the base call left it. A scripted 2
    // replaces it whatever the suffix of the path.
    if (scripted >= 0 && !path.isEmpty()) *kind = scripted;
    return path;
}

QString ScriptedDialogs::folder(const QString& title, const QString& start) {
    const QString path = fileDialog(Asked::Folder, start, {});
    asked_.back().title = title;
    return path;
}

QString ScriptedDialogs::openFile(const QString& folder, const QString& filter, const QString&) {
    return fileDialog(Asked::OpenFile, folder, filter);
}

QString ScriptedDialogs::saveFile(const QString& folder, const QString& filter, const QString&) {
    return fileDialog(Asked::SaveFile, folder, filter);
}

bool ScriptedDialogs::printerSetup(QPrinter&) {
    asked_.push_back(
        {Asked::PrinterSetup, {}, {}, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok, {}});
    // Unlike the other dialogs, an unscripted printer setup counts as declined without adding to
    // the unexpected ones.
    if (setupAnswers_.empty()) return false;
    bool r = setupAnswers_.front();
    setupAnswers_.pop_front();
    return r;
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Asked& a : asked_)
        if (a.kind == Asked::Message) out << a.text;
    return out;
}

}  // namespace rinkbook::test
