// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's questions and choosers: message boxes, input boxes, file dialogs, printer setup.
// Windows and commands ask through this interface; the real one uses Qt's dialogs, the test one
// answers from a script and records what was asked.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    // A password, never shown as it is typed, and a box `rememberText` the organiser may tick
    // (ticked at first; in *remember whether it was). The empty text when the dialog was left
    // without one. A service without a dialog of its own asks nothing and gets none.
    virtual QString password(const QString& /*prompt*/, const QString& /*title*/,
                             const QString& /*rememberText*/, bool* remember) {
        *remember = false;
        return {};
    }
    // The chosen path, or the empty text when the dialog was left without a choice.
    virtual QString openFile(const QString& folder, const QString& filter,
                             const QString& defaultSuffix) = 0;
    virtual QString saveFile(const QString& folder, const QString& filter,
                             const QString& defaultSuffix) = 0;
    // The printer setup form; true when the organiser accepted it.
    virtual bool printerSetup(QPrinter& printer) = 0;

    // A save dialog titled `title` that offers several kinds of file ("Web page (*.html)", "CSV
    // table (*.csv)"), starting at startPath (a folder, or a file in it). The chosen path, and in
    // *kind the index of the kind it was chosen as; the suffix of that kind is added to a name
    // typed without one. The empty text when the dialog was left without a choice. Without a dialog
    // of its own, a service asks saveFile and takes the first kind whose suffix the chosen name
    // has.
    virtual QString saveFileOfKind(const QString& /*title*/, const QString& startPath,
                                   const QStringList& kinds, int* kind) {
        const QString path =
            saveFile(startPath, kinds.join(QStringLiteral(";;")), KindSuffix(kinds.value(0)));
        *kind = 0;
        for (qsizetype k = 0; k < kinds.size(); ++k)
            if (path.endsWith(QLatin1Char('.') + KindSuffix(kinds[k]), Qt::CaseInsensitive)) {
                *kind = static_cast<int>(k);
                break;
            }
        return path;
    }

    // A folder chooser titled `title`, starting at `start`: the chosen folder, or the empty text
    // when it was left without a choice (as a service without one does).
    virtual QString folder(const QString& /*title*/, const QString& /*start*/) { return {}; }

    // "CSV table (*.csv)" -> "csv".
    static QString KindSuffix(const QString& kind) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\(\\*\\.([^ ;)]+)")).match(kind);
        return m.hasMatch() ? m.captured(1) : QString();
    }
};

// A confirmation: Yes and No, the question icon, No as the default.
inline bool Confirm(Dialogs& d, const QString& text, const QString& title = ProgramTitle()) {
    return d.message(text, title, MsgButtons::YesNo, MsgIcon::Question, MsgResult::No) ==
           MsgResult::Yes;
}

}  // namespace rinkbook
