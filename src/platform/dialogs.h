#pragma once
// The program's questions and choosers: message boxes, input boxes, file dialogs, printer setup.
// Windows and commands ask through this interface; the real one uses Qt's dialogs, the test one
// answers from a script and records what was asked.

#include <QString>

class QPrinter;

namespace rinkbook {

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Yes, No };

// The program's title, carried by every message box that names no other.
inline QString ProgramTitle() {
    return QStringLiteral("Rinkbook");
}

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Lines inside text are joined by CR (or LF CR) exactly as the program's texts stand.
    virtual MsgResult message(const QString& text, const QString& title = ProgramTitle(),
                              MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                              MsgResult defaultButton = MsgResult::Ok) = 0;
    // OK returns the typed text, Cancel the empty text.
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText = {}) = 0;
    // The chosen path, or the empty text when the dialog was left without a choice.
    virtual QString openFile(const QString& folder, const QString& filter,
                             const QString& defaultSuffix) = 0;
    virtual QString saveFile(const QString& folder, const QString& filter,
                             const QString& defaultSuffix) = 0;
    // The printer setup form; true when the organiser accepted it.
    virtual bool printerSetup(QPrinter& printer) = 0;
};

// A confirmation: Yes and No, the question icon, No as the default.
inline bool Confirm(Dialogs& d, const QString& text, const QString& title = ProgramTitle()) {
    return d.message(text, title, MsgButtons::YesNo, MsgIcon::Question, MsgResult::No) ==
           MsgResult::Yes;
}

}  // namespace rinkbook
