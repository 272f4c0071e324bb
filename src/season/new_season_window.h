// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "New Season..." (frmnewseason): a new season from today's sources in four pages. The
// players of a statistics source in a table; the 14 boxes of seven laid out from it (by hand, by
// drag, or proposed by points); the participants' picks typed or imported from a spreadsheet; the
// review of the picks file and the new pool, then everything written as one and the pool opened.
// Nothing is written before the last page.

#include <QWizard>
#include <array>
#include <memory>
#include <vector>

#include "season/box_plan.h"
#include "season/participants.h"
#include "season/season_players.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace rinkbook {

class BoxModel;
class PlayerFilterModel;
class SeasonPlayersModel;
class Shell;

class NewSeasonWindow : public QWizard {
    Q_OBJECT
public:
    explicit NewSeasonWindow(Shell& shell);
    ~NewSeasonWindow() override;

    const std::vector<SeasonPlayer>& players() const { return players_; }
    const BoxPlan& plan() const { return plan_; }
    BoxModel& boxModel(int b) { return *boxModels_[static_cast<std::size_t>(b)]; }
    // The participants as the table holds them, accepted ones only (all of them once the page
    // may be left).
    const std::vector<Participant>& participants() const { return participants_; }

public slots:
    // Page 1: reads the source named in its box.
    bool readSource();
    // Page 2.
    void addSelected();
    void removeFromBox();
    void moveUp();
    void moveDown();
    void moveToBox();
    void fillByPoints();
    // Page 3.
    void importParticipants();
    void addParticipant();
    void removeParticipant();
    // Page 4.
    void choosePoolFile();

protected:
    bool validateCurrentPage() override;
    void initializePage(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakePlayersPage();
    QWidget* MakeBoxesPage();
    QWidget* MakePicksPage();
    QWidget* MakeReviewPage();
    void ShowPlanChanged();
    // The box whose list was used last, and its current row.
    int CurrentBox() const;
    int CurrentBoxRow() const;
    void Refused(const QString& message);
    // Page 3: the table's rows checked again; the report shown.
    void CheckParticipants();
    void AddParticipantRow(const QString& name, const QString& email, const QString& display,
                           const QString& paid, const std::array<QString, kBoxes>& cells);
    void ShowReview();
    bool Write();
    void UpdatePages();

    Shell& shell_;
    std::vector<SeasonPlayer> players_;
    QString sourceOrigin_;
    BoxPlan plan_;
    Offer offer_;
    std::vector<Participant> participants_;
    int refusedRows_ = 0;
    int lastBox_ = 0;
    bool checking_ = false;

    std::unique_ptr<SeasonPlayersModel> playersModel_;
    PlayerFilterModel* tableFilter_ = nullptr;
    PlayerFilterModel* availableFilter_ = nullptr;
    std::array<std::unique_ptr<BoxModel>, kBoxes> boxModels_;

    QRadioButton* fromFile_ = nullptr;
    QRadioButton* fromLeague_ = nullptr;
    QLineEdit* sourceBox_ = nullptr;
    QComboBox* leagueSeason_ = nullptr;
    QComboBox* leagueGames_ = nullptr;
    QLineEdit* leagueUrlBox_ = nullptr;
    QLabel* sourceLabel_ = nullptr;
    QTableView* playersTable_ = nullptr;
    QComboBox* positionChoice_ = nullptr;
    QComboBox* teamChoice_ = nullptr;
    QLineEdit* searchBox_ = nullptr;

    QTableView* availableTable_ = nullptr;
    QComboBox* availablePosition_ = nullptr;
    QLineEdit* availableSearch_ = nullptr;
    QComboBox* targetBox_ = nullptr;
    QComboBox* moveTarget_ = nullptr;
    std::array<QCheckBox*, 5> fillPositions_{};
    std::array<QListView*, kBoxes> boxLists_{};
    std::array<QLabel*, kBoxes> boxLabels_{};
    QLabel* placedLabel_ = nullptr;

    QTableWidget* picksTable_ = nullptr;
    QListWidget* reportList_ = nullptr;
    QLabel* picksLabel_ = nullptr;

    QLineEdit* poolBox_ = nullptr;
    QPlainTextEdit* reviewText_ = nullptr;
};

// Season > "New Season...": the wizard (brought to the front when open).
NewSeasonWindow* ShowNewSeasonWindow(Shell& shell);
void AddNewSeasonEntries(Shell& shell);

}  // namespace rinkbook
