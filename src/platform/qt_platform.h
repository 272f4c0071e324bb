// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real platform services, on Qt's widgets.

#include <QWidget>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace rinkbook {

// Each dialog is modal and opens over the window that is active at the moment of the call.
class QtDialogs final : public Dialogs {
public:
    MsgResult message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                      MsgResult defaultButton) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    // Writes to remember on every return, so it must not be null: Cancel and an empty entry both
    // give false and an empty string.
    QString password(const QString& prompt, const QString& title, const QString& rememberText,
                     bool* remember) override;
    QString openFile(const QString& folder, const QString& filter,
                     const QString& defaultSuffix) override;
    QString saveFile(const QString& folder, const QString& filter,
                     const QString& defaultSuffix) override;
    bool printerSetup(QPrinter& printer) override;
    // Sets kind only when a file was chosen; a typed suffix that belongs to another kind overrides
    // the selected filter.
    QString saveFileOfKind(const QString& title, const QString& startPath, const QStringList& kinds,
                           int* kind) override;
    QString folder(const QString& title, const QString& start) override;
};

class QtScreen final : public Screen {
public:
    // Falls back to 1024 by 768 when Qt reports no primary screen.
    QSize size() const override;
};

// The program's texts join lines with CR or LF CR; Qt's widgets want LF.
QString DisplayText(const QString& programText);

}  // namespace rinkbook
