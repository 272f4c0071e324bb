#include "platform/qt_platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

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
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultButton == MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    int answer = box.exec();
    if (buttons == MsgButtons::YesNo)
        return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    return MsgResult::Ok;
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(Parent(), title, DisplayText(prompt), QLineEdit::Normal,
                                         defaultText, &ok);
    return ok ? text : QString();
}

namespace {
QString QtFilter(const QString& filter) {
    // "Data(*.dat)|*.dat" -> "Data(*.dat)"
    return filter.section(QLatin1Char('|'), 0, 0);
}
}  // namespace

QString QtDialogs::openFile(const QString& folder, const QString& filter,
                            const QString& defaultSuffix) {
    QFileDialog dialog(Parent(), QString(), folder, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::saveFile(const QString& folder, const QString& filter,
                            const QString& defaultSuffix) {
    QFileDialog dialog(Parent(), QString(), folder, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool QtDialogs::printerSetup(QPrinter& printer) {
    // With printers installed the organiser chooses one of them (and its paper and orientation);
    // without any, paper and orientation still apply to the PDF files the reports are saved as.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QPrintDialog dialog(&printer, Parent());
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    }
    QPageSetupDialog dialog(&printer, Parent());
    return dialog.exec() == QDialog::Accepted;
}

QSize QtScreen::size() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace rinkbook
