// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_setup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rinkbook {

namespace {

// The papers an organiser prints standings on.
const QPageSize::PageSizeId kPapers[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::Executive,
                                         QPageSize::A4,     QPageSize::A5,    QPageSize::B5};

}  // namespace

// Only reads the printer's present settings to fill the form. The printer changes when
// RunPrinterSetup passes choice() to ApplyPrinterChoice after OK, so Cancel leaves it as it was.
PrinterSetupDialog::PrinterSetupDialog(const QPrinter& printer, const QStringList& printers,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("printsetup"));
    setWindowTitle(tr("Print Setup"));

    auto* printerGroup = new QGroupBox(tr("Printer"), this);
    printerBox_ = new QComboBox(printerGroup);
    printerBox_->setObjectName(QStringLiteral("printerName"));
    if (printers.isEmpty()) {
        printerBox_->addItem(tr("No printer: the reports are saved as PDF files"));
        // The disabled box is also the signal choice() reads: without it this text would be
        // returned as a printer name.
        printerBox_->setEnabled(false);
    } else {
        printerBox_->addItems(printers);
        // indexOf gives -1 when the present printer is not among the names; the first entry is
        // then selected.
        const int current = static_cast<int>(printers.indexOf(printer.printerName()));
        printerBox_->setCurrentIndex(current >= 0 ? current : 0);
    }
    auto* printerForm = new QFormLayout(printerGroup);
    printerForm->addRow(tr("&Name:"), printerBox_);

    auto* paperGroup = new QGroupBox(tr("Paper"), this);
    paperBox_ = new QComboBox(paperGroup);
    paperBox_->setObjectName(QStringLiteral("paperSize"));
    const QPageSize::PageSizeId now = printer.pageLayout().pageSize().id();
    bool listed = false;
    for (QPageSize::PageSizeId id : kPapers) {
        // The size's id travels as the item's data, so choice() need not parse the displayed name.
        paperBox_->addItem(QPageSize::name(id), static_cast<int>(id));
        listed = listed || id == now;
    }
    // A present size outside kPapers gets an entry of its own, so that OK without a change keeps
    // it: A3 becomes the seventh item, index 6.
    if (!listed && now != QPageSize::Custom)
        paperBox_->addItem(QPageSize::name(now), static_cast<int>(now));
    // findData gives -1 for a custom size, which has no entry; max turns that into 0, the first
    // paper, Letter.
    paperBox_->setCurrentIndex(std::max(0, paperBox_->findData(static_cast<int>(now))));
    auto* paperForm = new QFormLayout(paperGroup);
    paperForm->addRow(tr("Si&ze:"), paperBox_);

    auto* orientationGroup = new QGroupBox(tr("Orientation"), this);
    auto* portrait = new QRadioButton(tr("&Portrait"), orientationGroup);
    portrait->setObjectName(QStringLiteral("portrait"));
    auto* landscape = new QRadioButton(tr("&Landscape"), orientationGroup);
    landscape->setObjectName(QStringLiteral("landscape"));
    orientation_ = new QButtonGroup(this);
    // The button ids are the QPageLayout values themselves, which lets choice() cast checkedId()
    // straight back.
    orientation_->addButton(portrait, QPageLayout::Portrait);
    orientation_->addButton(landscape, QPageLayout::Landscape);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait)
        ->setChecked(true);
    auto* orientationBox = new QVBoxLayout(orientationGroup);
    orientationBox->addWidget(portrait);
    orientationBox->addWidget(landscape);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Made without a parent: addLayout below hands it to the dialog's layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addWidget(paperGroup, 1);
    row->addWidget(orientationGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addLayout(row);
    layout->addWidget(buttons);
    printerBox_->setFocus();
}

PrinterChoice PrinterSetupDialog::choice() const {
    PrinterChoice c;
    // Stays empty when no printer is installed, and ApplyPrinterChoice then leaves the printer's
    // name alone.
    if (printerBox_->isEnabled()) c.printerName = printerBox_->currentText();
    c.paper = static_cast<QPageSize::PageSizeId>(paperBox_->currentData().toInt());
    c.orientation = static_cast<QPageLayout::Orientation>(orientation_->checkedId());
    return c;
}

void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice) {
    // The name is set first so that paper and orientation are applied to the newly chosen printer,
    // not to the one before it.
    if (!choice.printerName.isEmpty()) printer.setPrinterName(choice.printerName);
    printer.setPageSize(QPageSize(choice.paper));
    printer.setPageOrientation(choice.orientation);
}

bool RunPrinterSetup(QPrinter& printer, QWidget* parent) {
    QStringList printers = QPrinterInfo::availablePrinterNames();
    // The order is only for display: the dialog finds the present printer by name, not by
    // position.
    printers.sort(Qt::CaseInsensitive);
    PrinterSetupDialog dialog(printer, printers, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyPrinterChoice(printer, dialog.choice());
    return true;
}

}  // namespace rinkbook
