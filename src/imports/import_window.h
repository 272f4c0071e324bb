#pragma once
// The import window (frmimport), "Import Statistics..." of the Season menu: a CSV or JSON source
// chosen or typed, the preview of what it would change (one row per player of the pool, the
// players not found, ambiguous or losing values first and coloured), a row chosen for a player no
// rule matched, then Apply and the summary. Nothing changes until Apply; Cancel changes nothing.

#include <QWidget>
#include <memory>

#include "imports/import_session.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace rinkbook {

class ImportPreviewModel;
class Shell;

class ImportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportWindow(Shell& shell);
    ~ImportWindow() override;

    const ImportSession& session() const { return session_; }

public slots:
    void browse();
    void preview();
    void chooseRow();
    void apply();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPreview();
    void UpdateButtons();
    // The player (an index of the session's preview) on the table's current row, or -1.
    int CurrentPlayer() const;
    // Matches again when the pool changed since the preview; true when it had.
    bool Rematch();

    Shell& shell_;
    ImportSession session_;
    std::unique_ptr<ImportPreviewModel> model_;
    QLineEdit* sourceBox_ = nullptr;
    QLabel* countsLabel_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* refusedLabel_ = nullptr;
    QListWidget* refusedList_ = nullptr;
    QCheckBox* writeParsedBox_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
};

// "Import Statistics..." (Ctrl+I) in the Season menu.
void AddImportEntries(Shell& shell);
// Opens the window, or brings the open one forward.
ImportWindow* ShowImportWindow(Shell& shell);

}  // namespace rinkbook
