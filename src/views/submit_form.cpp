// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/submit_form.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/screen.h"
#include "shell/form_names.h"
#include "views/qt_print_job.h"
#include "views/reports.h"

namespace rinkbook {

namespace {
// Shows a picks table as boxes of check boxes in a modal dialog and prints the sheet with the
// marks made there. RunSubmitForm loads the picks file and opens the dialog only if it holds
// players; it sets the open pool's paths before exec(), because print() needs them for the check
// of the PDF name and for the job's title. One index runs through everything: entry i of the
// table, check box i in marks_ and mark i of the sheet belong together. print() gathers these into
// a SubmitSheet and lets RunPrintJob choose between printer and PDF.
constexpr int kBoxColumns = 7;
}  // namespace

SubmitForm::SubmitForm(const PicksTable& picks, const std::string& title, Services& services,
                       QString folder, QWidget* parent)
    : QDialog(parent),
      picks_(picks),
      title_(title),
      services_(services),
      folder_(std::move(folder)) {
    setObjectName(QLatin1String(form::kSubmitForm));
    setWindowTitle(tr("Submit Form"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromLatin1(title_.c_str()), this);
    heading->setObjectName(QStringLiteral("labtitle"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(tr("&Name:"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtname"));
    nameLabel->setBuddy(name_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(tr("Mark one player in each box."), this));

    // Made without a parent; the scroll area takes ownership in setWidget() below.
    auto* boxes = new QWidget;
    auto* grid = new QGridLayout(boxes);
    // A fixed pitch keeps the parts of the entries in line from one check box to the next.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(font().pointSizeF());
    std::vector<QGroupBox*> groups;
    for (int box = 0; box < kBoxes; ++box) {
        auto* group = new QGroupBox(tr("Box %1").arg(box + 1), boxes);
        group->setObjectName(QStringLiteral("fraBox(%1)").arg(box));
        auto* column = new QVBoxLayout(group);
        column->setSpacing(0);
        column->setContentsMargins(6, 2, 6, 2);
        for (int row = 0; row < kPicksPerBox; ++row) {
            // With seven to a box, row 3 of box 2, both counted from 0, is entry 2 * 7 + 3 = 17.
            const int i = box * kPicksPerBox + row;
            const std::string& entry = picks_.entries[static_cast<std::size_t>(i)];
            auto* mark = new QCheckBox(QString::fromLatin1(entry.c_str()), group);
            mark->setObjectName(QStringLiteral("chkpick(%1)").arg(i));
            mark->setFont(fixed);
            // An empty entry still gets its check box, but one that cannot be ticked. So marks_
            // has no gaps, and print() can read each place without a null test.
            mark->setEnabled(!entry.empty());
            column->addWidget(mark);
            marks_[static_cast<std::size_t>(i)] = mark;
        }
        groups.push_back(group);
    }
    // As many boxes side by side as the screen's width holds; the rest scrolls.
    const QSize screen = services_.screen.size();
    // The first box is the measure for all of them, taken once its check boxes are in it.
    const int boxWidth = groups.front()->sizeHint().width() + grid->horizontalSpacing() + 2;
    // For boxes 300 pixels wide, a screen of 1920 gives 1860 / 300 = 6 columns. One of 320 gives
    // 0, which is raised to 1, and a very wide one stops at 7. The inner max keeps the divisor
    // from being 0.
    const int columns = std::clamp((screen.width() - 60) / std::max(boxWidth, 1), 1, kBoxColumns);
    // The boxes fill the grid row by row: with 6 columns, box 8 (counted from 0) goes to row 1,
    // column 2.
    for (int box = 0; box < kBoxes; ++box)
        grid->addWidget(groups[static_cast<std::size_t>(box)], box / columns, box % columns);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(boxes);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* printButton = new QPushButton(tr("&Print"), this);
    printButton->setObjectName(QStringLiteral("btnprint"));
    auto* closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("btnclose"));
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, &SubmitForm::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Asked only now that the grid is filled, since the size hint comes from its contents.
    const QSize wanted =
        boxes->sizeHint() + QSize(70, 160);  // margins, a scroll bar, title and buttons
    // Never larger than the screen less a margin; what does not fit is reached by scrolling.
    resize(std::min(wanted.width(), screen.width() - 20),
           std::min(wanted.height(), screen.height() - 60));
}

void SubmitForm::print() {
    const QString name = name_->text().trimmed();
    const QByteArray latin1 = name.toLatin1();
    // A character outside Latin-1 does not survive the way there and back, so the strings differ:
    // "é" passes, "Ł" is refused. An empty name passes too, and the sheet then gets a blank line
    // to write on.
    if (QString::fromLatin1(latin1) != name) {
        services_.dialogs.message(
            tr("The name holds characters that cannot be printed.\r"
               "Use the letters of the Western European alphabets only."));
        name_->setFocus();
        return;
    }
    SubmitSheet sheet;
    sheet.title = title_;
    sheet.clientName = latin1.toStdString();
    sheet.picks = picks_;
    for (std::size_t i = 0; i < marks_.size(); ++i) sheet.marked[i] = marks_[i]->isChecked();
    // The report runs before RunPrintJob returns, so it may hold sheet by reference. The result is
    // not needed: the dialog stays open either way.
    RunPrintJob(
        services_, folder_, openPool_,
        [&](Printer& printer) {
            // Inside the report, so the busy pointer shows only while the sheet is being printed
            // and not during the save dialog.
            BusyCursor busy;
            PrintSubmitSheet(sheet, printer);
        },
        tr("Rinkbook \u2014 Submit Form \u2014 ") +
            QFileInfo(openPool_.dataPath).completeBaseName());
}

void RunSubmitForm(QWidget* parent, AppContext& app, Services& services) {
    const QString path = app.appFile(QStringLiteral("pickfile.pik"));
    PicksTable picks;
    try {
        picks = LoadPicksTable(path);
    } catch (const RinkbookError& e) {
        services.dialogs.message(SubmitForm::tr("The submit form cannot be made.\r") + e.message());
        return;
    }
    // A file can load without error and still hold no players; it gets a message of its own, and
    // no dialog is opened.
    if (picks.count == 0) {
        services.dialogs.message(
            SubmitForm::tr("The submit form cannot be made.\rThe picks file %1 holds no players.")
                .arg(path));
        return;
    }
    SubmitForm form(picks, SubmitSheetTitle(app.pool.dataPath), services, app.appDir, parent);
    form.setOpenPool({app.pool.headerPath, app.pool.dataPath});
    // Returns only when the dialog is closed, which is why the form can live on the stack.
    form.exec();
}

}  // namespace rinkbook
