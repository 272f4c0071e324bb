// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The submit form: the sheet a client fills in (the pool's title, a name line, the 14 boxes of
// seven players with a mark box by each), shown modally and printed on the reports' printer.

#include <QDialog>
#include <array>

#include "platform/services.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"

class QCheckBox;
class QLineEdit;

namespace rinkbook {

class SubmitForm final : public QDialog {
    Q_OBJECT
public:
    SubmitForm(const PicksTable& picks, const std::string& title, Services& services,
               QString folder, QWidget* parent = nullptr);

    // The open pool, whose files a PDF of the sheet must not go over.
    void setOpenPool(const PoolPaths& pool) { openPool_ = pool; }

public slots:
    // Prints the sheet as it stands: the typed name and the ticked boxes, or a blank sheet.
    void print();

private:
    PicksTable picks_;
    std::string title_;
    Services& services_;
    QString folder_;
    PoolPaths openPool_;
    QLineEdit* name_ = nullptr;
    std::array<QCheckBox*, kPicksInFile> marks_{};
};

// Print Submit Form: reads the picks file of the program's directory and shows the form over
// parent; a picks file that cannot be read or holds no player is reported and nothing opens.
void RunSubmitForm(QWidget* parent, AppContext& app, Services& services);

}  // namespace rinkbook
