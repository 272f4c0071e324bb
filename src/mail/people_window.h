// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "Participants..." (frmpeople): the clients of the open pool with their e-mail address,
// display name, paid and no-mail, editable in a table; a column of addresses pasted from a
// spreadsheet fills the rows from the current one down; CSV in and out. Saved into NAME.people
// (mode 0600) under the pool's lock; an address that is not one plain address, or a line break,
// is refused with the row named.

#include <QDialog>
#include <vector>

#include "mail/people.h"

class QTableWidget;
class QPushButton;

namespace rinkbook {

class Shell;

class PeopleWindow : public QDialog {
    Q_OBJECT
public:
    explicit PeopleWindow(Shell& shell, QWidget* parent = nullptr);

    // Pastes lines of text (tab-separated cells) from the current cell down and to the right.
    void pasteText(const QString& text);
    // Saves the table; false (and the organiser told) when a cell is refused or the file cannot
    // be written.
    bool save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill(const std::vector<Person>& people);
    std::vector<Person> FromTable(QString* problem) const;
    void importCsv();
    void exportCsv();

    Shell& shell_;
    std::vector<Person> stored_;  // as read, with records of no client of the pool
    std::vector<Person> people_;  // index c
    QTableWidget* table_;
};

void ShowPeopleWindow(Shell& shell);

}  // namespace rinkbook
