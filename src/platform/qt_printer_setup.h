// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Print Setup: the printer the reports print on, its paper and orientation. The setup form of the
// printer dialog, never the print dialog itself: it prints nothing, it only chooses.

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QPrinter;

namespace rinkbook {

struct PrinterChoice {
    QString printerName;  // empty without a printer: the reports go to PDF files
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

class PrinterSetupDialog final : public QDialog {
    Q_OBJECT
public:
    // printers: the names of the installed printers (none: the choice is the PDF files' paper).
    PrinterSetupDialog(const QPrinter& printer, const QStringList& printers,
                       QWidget* parent = nullptr);

    PrinterChoice choice() const;

private:
    QComboBox* printerBox_ = nullptr;
    QComboBox* paperBox_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
};

// Gives the printer the chosen printer, paper and orientation.
void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice);

// Shows Print Setup over parent for the installed printers; true when OK applied a choice.
bool RunPrinterSetup(QPrinter& printer, QWidget* parent);

}  // namespace rinkbook
