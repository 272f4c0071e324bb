// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/people_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "shell/form_names.h"
#include "shell/shell.h"
#include "widgets/window_place.h"

namespace rinkbook {

namespace {

// Lets the e-mail details of the open pool's clients be edited in a table and written back to the
// participants file. The constructor reads the file into stored_, and Fill() puts the pool's
// people into people_ and the table. FromTable() goes the other way, laying the cells over a copy
// of people_, and saving, importing and exporting start from that copy. Edits stay in the table
// until save() writes them. Row r belongs to people_[r + 1], so the rows must keep their order,
// and pasting relies on Email and Display Name standing next to each other, just before Paid.
enum Column { kClient, kEmail, kDisplay, kPaid, kNoMail, kColumns };

QString CsvFilter() {
    return QStringLiteral("CSV(*.csv)|*.csv");
}

// Makes a cell that is a check box alone: without ItemIsEditable no text can be typed into it, and
// a check state has to be set for the box to be drawn. FromTable() reads the state back.
QTableWidgetItem* Flag(bool on) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

PeopleWindow::PeopleWindow(Shell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell), table_(new QTableWidget(this)) {
    setObjectName(QLatin1String(form::kPeople));
    const AppContext& app = shell.app();
    // completeBaseName() cuts at the last dot, so a data file "spring.v2.dat" is titled
    // "spring.v2".
    setWindowTitle(tr("Participants - %1").arg(QFileInfo(app.pool.dataPath).completeBaseName()));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(
        tr("One plain address each (name@example.org). Paste a column of addresses from a "
           "spreadsheet with Ctrl+V: it fills the rows from the current one down."),
        this);
    hint->setObjectName(QStringLiteral("lblhint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    table_->setObjectName(QStringLiteral("grdpeople"));
    table_->setAccessibleName(tr("Participants"));
    table_->setColumnCount(kColumns);
    table_->setHorizontalHeaderLabels(
        {tr("Client"), tr("Email"), tr("Display Name"), tr("Paid"), tr("No Mail")});
    table_->horizontalHeader()->setSectionResizeMode(kEmail, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(kDisplay, QHeaderView::Stretch);
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so Enter pressed in the table could click
        // one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* paste = button("btnpaste", tr("&Paste Column"));
    QPushButton* importButton = button("btnimport", tr("&Import CSV..."));
    QPushButton* exportButton = button("btnexport", tr("E&xport CSV..."));
    buttons->addStretch();
    QPushButton* saveButton = button("btnsave", tr("&Save"));
    QPushButton* close = button("btnclose", tr("&Close"));
    layout->addLayout(buttons);
    connect(paste, &QPushButton::clicked, this,
            [this] { pasteText(QApplication::clipboard()->text()); });
    connect(importButton, &QPushButton::clicked, this, &PeopleWindow::importCsv);
    connect(exportButton, &QPushButton::clicked, this, &PeopleWindow::exportCsv);
    // The window closes after a successful save; a refused cell or a failed write leaves it open
    // with the edits still in the table.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    const PoolPaths pair{app.pool.headerPath, app.pool.dataPath};
    // A failed read leaves stored_ empty and the window opens all the same, with what
    // PeopleOfPool() gives for an empty list.
    try {
        stored_ = ReadPeople(PeoplePath(pair));
    } catch (const RinkbookError& e) {
        shell.services().dialogs.message(
            tr("The participants could not be read; the table starts empty.\r%1").arg(e.message()),
            ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    Fill(PeopleOfPool(app.pool, stored_));
    resize(760, 520);
    RememberWindowPlace(*this, shell.services().settings);
}

// Replaces both people_ and the table's contents, so unsaved edits survive a call only if the
// caller has put them into `people` first, as importCsv() does through FromTable().
void PeopleWindow::Fill(const std::vector<Person>& people) {
    people_ = people;
    // Index 0 stands for no client and gets no row: a vector of 5 gives 4 rows. The vector is
    // expected to hold that slot even when there are no clients.
    table_->setRowCount(static_cast<int>(people.size()) - 1);
    for (std::size_t c = 1; c < people.size(); ++c) {
        const int row = static_cast<int>(c) - 1;
        const Person& p = people[c];
        auto* client = new QTableWidgetItem(QString::fromLatin1(p.key.name).trimmed());
        // No ItemIsEditable here: the name is part of the key that ties a record to its client, so
        // it is shown but not changed.
        client->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Shows the picks separated by commas: "A\tB" becomes "A, B". The key in people_ keeps its
        // tabs.
        client->setToolTip(QString::fromLatin1(p.key.picks).replace(u'\t', QStringLiteral(", ")));
        // The table owns the items it is given and deletes the one a cell held before, so filling
        // it again after an import leaks nothing.
        table_->setItem(row, kClient, client);
        table_->setItem(row, kEmail, new QTableWidgetItem(p.address));
        table_->setItem(row, kDisplay, new QTableWidgetItem(p.displayName));
        table_->setItem(row, kPaid, Flag(p.paid));
        table_->setItem(row, kNoMail, Flag(p.noMail));
    }
    table_->resizeColumnToContents(kClient);
}

// Copies people_ and overwrites the four editable fields from the cells, so the keys come through
// unchanged. `problem` must point to an empty string; it receives the first refusal found, and the
// current cell moves there. The people are returned in full even then, so a caller that must not
// use refused values has to look at `problem`.
std::vector<Person> PeopleWindow::FromTable(QString* problem) const {
    std::vector<Person> people = people_;
    for (int row = 0; row < table_->rowCount(); ++row) {
        // The offset undoes the one in Fill(): row 0 is people[1].
        Person& p = people[static_cast<std::size_t>(row) + 1];
        p.address = table_->item(row, kEmail)->text().trimmed();
        p.displayName = table_->item(row, kDisplay)->text().trimmed();
        p.paid = table_->item(row, kPaid)->checkState() == Qt::Checked;
        p.noMail = table_->item(row, kNoMail)->checkState() == Qt::Checked;
        const QString client = table_->item(row, kClient)->text();
        // The isEmpty() test on `problem` keeps the first refusal, so the message and the current
        // cell point at the same row. Passing the values to one arg() call inserts them in a
        // single pass, so a "%2" typed into an address is not taken for a placeholder.
        if (const QString why = AddressProblem(p.address); !why.isEmpty() && problem->isEmpty()) {
            *problem = tr("Row %1 (%2): the address \"%3\" %4.")
                           .arg(QString::number(row + 1), client, p.address, why);
            table_->setCurrentCell(row, kEmail);
        }
        if (const QString why = DisplayNameProblem(p.displayName);
            !why.isEmpty() && problem->isEmpty()) {
            *problem =
                tr("Row %1 (%2): the display name %3.").arg(QString::number(row + 1), client, why);
            table_->setCurrentCell(row, kDisplay);
        }
    }
    return people;
}

void PeopleWindow::pasteText(const QString& text) {
    // Blank lines at the end are dropped next, since copied spreadsheet cells usually end in a
    // line break that would otherwise empty one row too many. A blank line in the middle stays and
    // empties its cell, which keeps the lines below it level with their rows.
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    // With no current cell both indexes are -1, and the paste starts at the first row's address. A
    // current cell in the Client column also moves over to Email.
    const int top = std::max(table_->currentRow(), 0);
    const int left = std::max(table_->currentColumn(), int(kEmail));
    // Lines beyond the last row are dropped; a paste adds no clients.
    for (int i = 0; i < lines.size() && top + i < table_->rowCount(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QStringList cells = line.split(u'\t');
        // Stops before the check boxes. From Email, a line of three cells fills two and loses the
        // third; from Display Name it fills one; from Paid or No Mail it changes nothing.
        for (int j = 0; j < cells.size() && left + j < kPaid; ++j)
            table_->item(top + i, left + j)->setText(cells[j].trimmed());
    }
}

// Reached when the focused widget has not used the key itself. Paste ends here; other keys go on
// to QDialog, which handles Escape and Enter.
void PeopleWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PeopleWindow::save() {
    Dialogs& dialogs = shell_.services().dialogs;
    QString problem;
    // Checked before the lock is asked for, so a refused cell neither waits for another program
    // nor holds it up.
    const std::vector<Person> people = FromTable(&problem);
    if (!problem.isEmpty()) {
        dialogs.message(tr("%1\rNothing was saved.").arg(problem), ProgramTitle(), MsgButtons::Ok,
                        MsgIcon::Exclamation);
        return false;
    }
    const AppContext& app = shell_.app();
    const PoolPaths pair{app.pool.headerPath, app.pool.dataPath};
    try {
        // The lock object lives to the end of the try block, so the write below happens within its
        // lifetime.
        FileLock lock(PoolSideFilesOf(pair).lockPath);
        // Throwing here leaves the block before SavePeople() is reached, and stored_ and people_
        // stay as they were.
        if (!lock.lock(app.lockWaitMs))
            throw FileBusyError(tr("The pool is being changed by another program (%1); try again.")
                                    .arg(lock.holder()));
        // Leaves out index 0, which is no client.
        std::vector<Person> out(people.begin() + 1, people.end());
        // Carries over stored records that no row stands for. With A, B and X stored and rows for
        // A and B, the file gets A, B, X; without this step a save would delete X.
        for (const Person& p : stored_)
            if (std::none_of(people.begin() + 1, people.end(),
                             [&](const Person& q) { return q.key == p.key; }))
                out.push_back(p);
        SavePeople(PeoplePath(pair), out);
        // Both are updated after SavePeople() has returned, so a failed write leaves them
        // untouched for another try.
        stored_ = out;
        people_ = people;
    } catch (const RinkbookError& e) {
        dialogs.message(tr("The participants could not be saved.\r%1").arg(e.message()),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void PeopleWindow::importCsv() {
    Dialogs& dialogs = shell_.services().dialogs;
    const QString path = dialogs.openFile(QFileInfo(shell_.app().pool.dataPath).absolutePath(),
                                          CsvFilter(), QStringLiteral("csv"));
    if (path.isEmpty()) return;
    try {
        // Refused cells do not stop an import; save() checks them again before anything reaches
        // the participants file.
        QString ignored;
        // The CSV is applied on top of the table's present contents, so edits not yet saved go
        // into it. The arguments are worked out before Fill() runs, so a file that cannot be read
        // or applied leaves the table as it was.
        Fill(ApplyPeopleCsv(shell_.app().pool, FromTable(&ignored), ReadWholeFile(path, 16u << 20),
                            path));
    } catch (const RinkbookError& e) {
        dialogs.message(tr("The file was not imported.\r%1").arg(e.message()), ProgramTitle(),
                        MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

void PeopleWindow::exportCsv() {
    Dialogs& dialogs = shell_.services().dialogs;
    const QString path = dialogs.saveFile(QFileInfo(shell_.app().pool.dataPath).absolutePath(),
                                          CsvFilter(), QStringLiteral("csv"));
    if (path.isEmpty()) return;
    // Refused cells are exported as they stand, though FromTable() still moves the current cell to
    // the first of them.
    QString ignored;
    try {
        // Writes what the table shows, unsaved edits included.
        WriteFileAtomically({path, FormatPeopleCsv(FromTable(&ignored)), /*ownerOnly=*/true});
    } catch (const RinkbookError& e) {
        dialogs.message(tr("The file was not written.\r%1").arg(e.message()), ProgramTitle(),
                        MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

void ShowPeopleWindow(Shell& shell) {
    if (!shell.app().pool.isOpen()) return;
    // The window lives on the stack: exec() returns once it is closed, and edits not saved by then
    // are gone.
    PeopleWindow window(shell, &shell.mainWindow());
    window.exec();
}

}  // namespace rinkbook
