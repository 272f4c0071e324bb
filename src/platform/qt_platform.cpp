// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt_printer_setup.h"

namespace rinkbook {

QString DisplayText(const QString& programText) {
    QString t = programText;
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {
QWidget* Parent() {
    return QApplication::activeWindow();
}

// Wide enough for its caption: the window manager shows the title between the window's icon and
// its buttons, and cuts it short ("Numb...Clients") in a window laid out for its text alone.
// The window manager's font is its own: taken as a bold one of at least 11 points.
int CaptionWidth(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSizeF(std::max(bold.pointSizeF(), 11.0));
    return QFontMetrics(bold).horizontalAdvance(title) + 130;
}
}  // namespace

MsgResult QtDialogs::message(const QString& text, const QString& title, MsgButtons buttons,
                             MsgIcon icon, MsgResult defaultButton) {
    QMessageBox box(Parent());
    box.setWindowTitle(title);
    box.setText(DisplayText(text));
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    // The icon is a picture without a name for a screen reader: it says what kind of message
    // this is.
    if (auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        static const char* const kinds[] = {"", QT_TRANSLATE_NOOP("Dialogs", "Information"),
                                            QT_TRANSLATE_NOOP("Dialogs", "Warning"),
                                            QT_TRANSLATE_NOOP("Dialogs", "Error"),
                                            QT_TRANSLATE_NOOP("Dialogs", "Question")};
        const int kind = static_cast<int>(box.icon());
        if (kind > 0 && kind < 5)
            picture->setAccessibleName(QCoreApplication::translate("Dialogs", kinds[kind]));
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultButton == MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A message box sizes itself to its text; a row of the caption's width below it keeps the title
    // whole. (Added last: the box lays itself out anew when its icon or buttons change.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(CaptionWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    int answer = box.exec();
    if (buttons == MsgButtons::YesNo)
        return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    return MsgResult::Ok;
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(Parent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    // The dialog takes its width from its contents: the prompt is made as wide as the caption.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setMinimumWidth(CaptionWidth(title) -
                               2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDialogs::password(const QString& prompt, const QString& title,
                            const QString& rememberText, bool* remember) {
    QDialog dialog(Parent());
    dialog.setObjectName(QStringLiteral("frmpassword"));
    dialog.setWindowTitle(title);
    auto* label = new QLabel(DisplayText(prompt), &dialog);
    label->setWordWrap(true);
    label->setMinimumWidth(std::max(CaptionWidth(title), 360));
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QStringLiteral("txtpassword"));
    box->setEchoMode(QLineEdit::Password);
    box->setAccessibleName(QCoreApplication::translate("Dialogs", "Password"));
    label->setBuddy(box);
    auto* keep = new QCheckBox(rememberText, &dialog);
    keep->setObjectName(QStringLiteral("chkremember"));
    keep->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addWidget(keep);
    layout->addWidget(buttons);
    box->setFocus();
    const bool ok = dialog.exec() == QDialog::Accepted && !box->text().isEmpty();
    *remember = ok && keep->isChecked();
    return ok ? box->text() : QString();
}

namespace {
QString QtFilter(const QString& filter) {
    // "Data(*.dat)|*.dat" -> "Data(*.dat)"
    return filter.section(QLatin1Char('|'), 0, 0);
}
// The file name box starts as the filter's pattern ("*.dat"), as the program's dialog always has.
QString StartName(const QString& filter) {
    return filter.section(QLatin1Char('|'), 1, 1);
}
}  // namespace

QString QtDialogs::openFile(const QString& folder, const QString& filter,
                            const QString& defaultSuffix) {
    QFileDialog dialog(Parent(), QString(), folder, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (const QString start = StartName(filter); !start.isEmpty()) dialog.selectFile(start);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::saveFile(const QString& folder, const QString& filter,
                            const QString& defaultSuffix) {
    QFileDialog dialog(Parent(), QString(), folder, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (const QString start = StartName(filter); !start.isEmpty()) dialog.selectFile(start);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::folder(const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(Parent(), title, start);
}

QString QtDialogs::saveFileOfKind(const QString& title, const QString& startPath,
                                  const QStringList& kinds, int* kind) {
    QFileDialog dialog(Parent(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setNameFilters(kinds);
    const QFileInfo start(startPath);
    if (start.isDir()) {
        dialog.setDirectory(startPath);
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    dialog.selectNameFilter(kinds.value(0));
    dialog.setDefaultSuffix(KindSuffix(kinds.value(0)));
    // A name typed without a suffix takes the kind's; the suggested name follows the kind too.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        const QString suffix = KindSuffix(f);
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo(chosen.constFirst()).isDir())
            dialog.selectFile(QFileInfo(chosen.constFirst()).completeBaseName() + QLatin1Char('.') +
                              suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    *kind = std::max(0, static_cast<int>(kinds.indexOf(dialog.selectedNameFilter())));
    // A name that ends in another kind's suffix is taken as that kind.
    if (!path.endsWith(QLatin1Char('.') + KindSuffix(kinds.value(*kind)), Qt::CaseInsensitive))
        for (qsizetype k = 0; k < kinds.size(); ++k)
            if (path.endsWith(QLatin1Char('.') + KindSuffix(kinds[k]), Qt::CaseInsensitive)) {
                *kind = static_cast<int>(k);
                break;
            }
    return path;
}

bool QtDialogs::printerSetup(QPrinter& printer) {
    // The printer, its paper and orientation; without a printer the paper and orientation of the
    // PDF files the reports are saved as.
    return RunPrinterSetup(printer, Parent());
}

QSize QtScreen::size() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace rinkbook
