// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted dialogs, with a look at the program's state whenever a message box or a file dialog
// comes up (the moment between two steps of a command that a test wants to catch).

#include <functional>

#include "support/scripted_dialogs.h"

namespace rinkbook::test {

class WatchedDialogs final : public Dialogs {
public:
    explicit WatchedDialogs(ScriptedDialogs& inner) : inner_(inner) {}
    std::function<void()> onMessage;
    // Called as a file dialog comes up.
    std::function<void()> onFileDialog;
    MsgResult message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                      MsgResult defaultButton) override {
        if (onMessage) onMessage();
        return inner_.message(text, title, buttons, icon, defaultButton);
    }
    QString input(const QString& p, const QString& t, const QString& d) override {
        return inner_.input(p, t, d);
    }
    QString openFile(const QString& f, const QString& x, const QString& s) override {
        if (onFileDialog) onFileDialog();
        return inner_.openFile(f, x, s);
    }
    QString saveFile(const QString& f, const QString& x, const QString& s) override {
        if (onFileDialog) onFileDialog();
        return inner_.saveFile(f, x, s);
    }
    bool printerSetup(QPrinter& p) override { return inner_.printerSetup(p); }
    QString saveFileOfKind(const QString& t, const QString& s, const QStringList& k,
                           int* kind) override {
        return inner_.saveFileOfKind(t, s, k, kind);
    }

private:
    ScriptedDialogs& inner_;
};

}  // namespace rinkbook::test
