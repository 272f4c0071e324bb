// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import window (frmimport), "Import Statistics..." of the Season menu: the league's
// statistics of a season (regular games or playoffs), or a CSV or JSON source chosen or typed —
// the choice remembered per pool in [source] of NAME.season —, the preview of what it would change
// (one row per player of the pool, the players not found, ambiguous or losing values first and
// coloured), a row chosen for a player no rule matched, then Apply and the summary. Nothing changes
// until Apply; Cancel changes nothing.

#include <QWidget>
#include <memory>

#include "imports/import_session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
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
    // The league service's address, asked in an input box (empty: the league's own).
    void leagueSettings();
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
    // The source as chosen: "league:2026-2027[:playoffs]", or the typed file or address.
    QString ChosenSource() const;
    bool LeagueChosen() const;
    // The pool's [source] into the controls; kept back into NAME.season after an apply.
    void ShowRememberedSource();
    void RememberSource();
    void UpdateSourceControls();
    void ShowPage(const LeaguePage& page);

    Shell& shell_;
    ImportSession session_;
    std::unique_ptr<ImportPreviewModel> model_;
    QRadioButton* leagueChoice_ = nullptr;
    QRadioButton* fileChoice_ = nullptr;
    QComboBox* seasonBox_ = nullptr;
    QComboBox* gamesBox_ = nullptr;
    QPushButton* leagueSettingsButton_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QString leagueUrl_;  // empty: the league's own address
    QLineEdit* sourceBox_ = nullptr;
    QProgressBar* pagesBar_ = nullptr;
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
