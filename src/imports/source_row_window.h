// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chooser of a source row (frmimportrow) for one player of the import's preview that no rule
// matched or that several rows fit: a search over every row of the source, and whether to
// remember the choice in aliases.txt.

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rinkbook {

class ImportSession;

class SourceRowWindow : public QDialog {
    Q_OBJECT
public:
    SourceRowWindow(const ImportSession& session, std::size_t player, QWidget* parent);

    // The chosen row (an index into the source's rows), or -1.
    int chosenRow() const;
    bool remember() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    void RowChanged();

    const ImportSession& session_;
    std::size_t player_;
    QLineEdit* searchBox_ = nullptr;
    QListWidget* rowList_ = nullptr;
    QCheckBox* rememberBox_ = nullptr;
    QLabel* rememberNote_ = nullptr;
    std::vector<int> shown_;
};

// Runs the chooser modally; true when the organiser chose a row (the session then holds it).
bool ChooseSourceRowFor(ImportSession& session, std::size_t player, QWidget* parent);

}  // namespace rinkbook
