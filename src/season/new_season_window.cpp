// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/new_season_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>
#include <functional>
#include <set>

#include "base/errors.h"
#include "base/file_io.h"
#include "imports/csv_reader.h"
#include "imports/league_source.h"
#include "imports/source_text.h"
#include "imports/stats_source.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/services.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"
#include "season/season_files.h"
#include "season/season_models.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "update/team_table.h"
#include "widgets/window_place.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // Runs a four-page wizard that takes a season's players from a statistics source, lays them
    // out in boxes, gathers participants' picks and writes the result. The pages share players_
    // and plan_; the plan holds indices into the players, so readSource replaces both together.
    // Box edits end in ShowPlanChanged, which refreshes the views. Entering the picks page turns
    // the plan into offer_, against which CheckParticipants tests the table's rows to rebuild
    // participants_. Write then draws on all of these. Next and Write follow tests of this state,
    // so code that alters it must call changed() on its page.
    Q_DECLARE_TR_FUNCTIONS(NewSeasonWindow)
};
}  // namespace

namespace {

QString Title() {
    return Texts::tr("New Season");
}
// QWizard goes through its pages in ascending id unless nextId is overridden, so the order of
// these names is the order of the pages.
enum PageId { kPlayersPage, kBoxesPage, kPicksPage, kReviewPage };
// Box index b is in column 4 + b of the picks table: box 1 in column 4, box 14 in column 17.
constexpr int kFixedColumns = 4;  // Name, Email, Display Name, Paid; then the boxes

// A page whose Next follows a test of the window's state.
class Page : public QWizardPage {
public:
    // The test is called repeatedly while the page lives; the lambdas passed in capture the
    // window, which owns the pages and so outlives the need for them.
    Page(const char* name, const QString& title, const QString& subTitle,
         std::function<bool()> complete)
        : complete_(std::move(complete)) {
        setObjectName(QLatin1String(name));
        setTitle(title);
        setSubTitle(subTitle);
    }
    bool isComplete() const override { return complete_(); }
    // QWizard asks isComplete again on this signal and does not watch the state itself, so without
    // the call Next would keep its old state after the data changed.
    void changed() { emit completeChanged(); }

private:
    std::function<bool()> complete_;
};

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog a push button is auto-default unless told otherwise and could take Enter for
    // itself; here Enter is kept for reading the source and adding players.
    b->setAutoDefault(false);
    // Laid out on a page not yet shown, a button keeps its caption's width.
    b->setMinimumWidth(b->sizeHint().width());
    return b;
}

QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// The filters are given the item's data, not its caption, so All carries an empty text whatever it
// is called in translation.
void FillPositionChoice(QComboBox* box) {
    box->addItem(Texts::tr("All"), QString());
    for (QChar c : kFillPositions) box->addItem(QString(c), QString(c));
}

// Typing in a box cell offers its seven players, by number and by name.
class BoxCellDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference, not a copy, so editors opened after the plan has changed offer the new
    // boxes' players.
    explicit BoxCellDelegate(const Offer& offer, QObject* parent)
        : QStyledItemDelegate(parent), offer_(offer) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Column 4 gives box 0; the four columns before it come out negative and get a plain
        // editor.
        const int box = index.column() - kFixedColumns;
        if (line && box >= 0 && box < kBoxes) {
            QStringList choices;
            // The offer lists its players box after box, seven to a box, so k = 3 in box index 2
            // is entry 2 * 7 + 3 = 17. at() throws if the offer holds fewer.
            for (int k = 0; k < kPicksPerBox; ++k)
                if (const SeasonPlayer& p =
                        offer_.players.at(static_cast<std::size_t>(box * kPicksPerBox + k));
                    !p.name.empty())
                    choices << p.spelling;
            // Owned by the editor, and so gone with it. MatchContains finds a player by a part
            // inside the spelling, such as a surname.
            auto* completer = new QCompleter(choices, line);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setFilterMode(Qt::MatchContains);
            line->setCompleter(completer);
        }
        return editor;
    }

private:
    const Offer& offer_;
};

// The cast is unchecked: it holds because the Make functions create a Page for each id.
Page* PageOf(QWizard* w, int id) {
    return static_cast<Page*>(w->page(id));
}

}  // namespace

// The models are made before the pages, because the pages' views take them as they are built. The
// window belongs to the main window and is deleted when closed, so opening it again starts from
// nothing.
NewSeasonWindow::NewSeasonWindow(Shell& shell)
    : QWizard(&shell.mainWindow(), Qt::Window), shell_(shell) {
    setObjectName(QLatin1String(form::kNewSeason));
    setWindowTitle(Title());
    setAttribute(Qt::WA_DeleteOnClose);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::FinishButton, Texts::tr("&Write"));
    setButtonText(QWizard::NextButton, Texts::tr("&Next >"));
    setButtonText(QWizard::BackButton, Texts::tr("< &Back"));
    playersModel_ = std::make_unique<SeasonPlayersModel>(players_, plan_);
    for (int b = 0; b < kBoxes; ++b) {
        // A refusal in a box's model is shown like one from a button, and planChanged leads to the
        // same refresh, so a drop and a button leave the views alike.
        boxModels_[static_cast<std::size_t>(b)] = std::make_unique<BoxModel>(
            b, players_, plan_, [this](const QString& m) { Refused(m); });
        connect(boxModels_[static_cast<std::size_t>(b)].get(), &BoxModel::planChanged, this,
                [this] { ShowPlanChanged(); });
    }
    setPage(kPlayersPage, static_cast<QWizardPage*>(MakePlayersPage()));
    setPage(kBoxesPage, static_cast<QWizardPage*>(MakeBoxesPage()));
    setPage(kPicksPage, static_cast<QWizardPage*>(MakePicksPage()));
    setPage(kReviewPage, static_cast<QWizardPage*>(MakeReviewPage()));
    resize(1240, 900);
    RememberWindowPlace(*this, shell_.services().settings);
}

// Defined where the model types are complete, which deleting them through unique_ptr needs.
NewSeasonWindow::~NewSeasonWindow() = default;

// ---- page 1: the players ---------------------------------------------------------------------

QWidget* NewSeasonWindow::MakePlayersPage() {
    auto* page = new Page("pageplayers", Texts::tr("Players"),
                          Texts::tr("This season's players, from a statistics source as the "
                                    "import reads it (a CSV or JSON file, or an address)."),
                          [this] { return players_.size() >= std::size_t(kPicksInFile); });
    auto* layout = new QVBoxLayout(page);
    // Two ways to a source: a file or an address typed or browsed for, or a season of the
    // league's statistics chosen from a list.
    auto* sourceGrid = new QGridLayout;
    // Radio buttons with the same parent exclude one another, so fromFile_ and fromLeague_ must
    // both be children of the page.
    fromFile_ = new QRadioButton(Texts::tr("&Source:"), page);
    fromFile_->setObjectName(QStringLiteral("optfile"));
    fromFile_->setChecked(true);
    sourceBox_ = new QLineEdit(page);
    sourceBox_->setObjectName(QStringLiteral("txtsource"));
    sourceBox_->setAccessibleName(Texts::tr("Source: a file or an address"));
    sourceBox_->setClearButtonEnabled(true);
    auto* browse = Button(page, "btnbrowse", Texts::tr("&Browse..."));
    auto* read = Button(page, "btnread", Texts::tr("&Read"));
    fromLeague_ = new QRadioButton(Texts::tr("&League statistics, season:"), page);
    fromLeague_->setObjectName(QStringLiteral("optleague"));
    leagueSeason_ = new QComboBox(page);
    leagueSeason_->setObjectName(QStringLiteral("cmbleagueseason"));
    leagueSeason_->setAccessibleName(Texts::tr("League season"));
    // This season and the two before it: a new pool is laid out from the last full season or
    // from the first weeks of this one.
    const LeagueSeason current = CurrentLeagueSeason(shell_.services().clock.today());
    // With a current start year of 2026 the list reads 2026-2027, 2025-2026 and 2024-2025;
    // readSource takes the start year from the item's data, not from the caption.
    for (int back = 0; back < 3; ++back) {
        const int start = current.startYear - back;
        leagueSeason_->addItem(QStringLiteral("%1-%2").arg(start).arg(start + 1), start);
    }
    leagueGames_ = new QComboBox(page);
    leagueGames_->setObjectName(QStringLiteral("cmbleaguegames"));
    leagueGames_->setAccessibleName(Texts::tr("League games"));
    leagueGames_->addItem(Texts::tr("regular season"), static_cast<int>(LeagueGames::Regular));
    leagueGames_->addItem(Texts::tr("playoffs"), static_cast<int>(LeagueGames::Playoffs));
    sourceGrid->addWidget(fromFile_, 0, 0);
    sourceGrid->addWidget(sourceBox_, 0, 1, 1, 3);
    sourceGrid->addWidget(browse, 0, 4);
    sourceGrid->addWidget(read, 0, 5);
    sourceGrid->addWidget(fromLeague_, 1, 0);
    sourceGrid->addWidget(leagueSeason_, 1, 1);
    sourceGrid->addWidget(leagueGames_, 1, 2);
    sourceGrid->setColumnStretch(3, 1);
    layout->addLayout(sourceGrid);
    auto* leagueRow = new QHBoxLayout;
    leagueUrlBox_ = new QLineEdit(page);
    leagueUrlBox_->setObjectName(QStringLiteral("txtleagueurl"));
    // The default address is shown as a placeholder and is not the box's text: left blank, the box
    // passes an empty address to the reader.
    leagueUrlBox_->setPlaceholderText(DefaultLeagueUrl());
    leagueRow->addWidget(Caption(Texts::tr("League service &address (for the source league or "
                                           "league:2026-2027):"),
                                 leagueUrlBox_));
    leagueRow->addWidget(leagueUrlBox_, 1);
    layout->addLayout(leagueRow);
    // Choosing in a row chooses its way.
    connect(sourceBox_, &QLineEdit::textEdited, this, [this] { fromFile_->setChecked(true); });
    // activated follows a choice by the user, even of the entry already shown, while
    // currentIndexChanged would miss that and would also answer to changes made in code.
    for (QComboBox* box : {leagueSeason_, leagueGames_})
        connect(box, &QComboBox::activated, this, [this] { fromLeague_->setChecked(true); });
    sourceLabel_ = new QLabel(
        Texts::tr("Choose this season's statistics (a file, an address, or league for the "
                  "league's service), then Read."),
        page);
    sourceLabel_->setObjectName(QStringLiteral("labsource"));
    sourceLabel_->setWordWrap(true);
    layout->addWidget(sourceLabel_);

    auto* filters = new QHBoxLayout;
    positionChoice_ = new QComboBox(page);
    positionChoice_->setObjectName(QStringLiteral("cmbposition"));
    FillPositionChoice(positionChoice_);
    teamChoice_ = new QComboBox(page);
    teamChoice_->setObjectName(QStringLiteral("cmbteam"));
    teamChoice_->addItem(Texts::tr("All"), QString());
    searchBox_ = new QLineEdit(page);
    searchBox_->setObjectName(QStringLiteral("txtsearch"));
    searchBox_->setClearButtonEnabled(true);
    filters->addWidget(Caption(Texts::tr("&Position:"), positionChoice_));
    filters->addWidget(positionChoice_);
    filters->addWidget(Caption(Texts::tr("&Team:"), teamChoice_));
    filters->addWidget(teamChoice_);
    filters->addWidget(Caption(Texts::tr("S&earch name:"), searchBox_));
    filters->addWidget(searchBox_, 1);
    layout->addLayout(filters);

    // A row of the view is a row of this filter, sorted and narrowed, and not a place in players_.
    tableFilter_ = new PlayerFilterModel(this);
    tableFilter_->setSourceModel(playersModel_.get());
    playersTable_ = new QTableView(page);
    playersTable_->setObjectName(QStringLiteral("gridplayers"));
    playersTable_->setAccessibleName(Texts::tr("Players"));
    playersTable_->setModel(tableFilter_);
    playersTable_->setSortingEnabled(true);
    playersTable_->sortByColumn(SeasonPlayersModel::Points, Qt::DescendingOrder);
    playersTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    playersTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    playersTable_->verticalHeader()->hide();
    playersTable_->horizontalHeader()->setSectionResizeMode(SeasonPlayersModel::Name,
                                                            QHeaderView::Stretch);
    playersTable_->setColumnHidden(SeasonPlayersModel::Box, true);
    layout->addWidget(playersTable_, 1);

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = shell_.services().dialogs.openFile(
            shell_.app().appDir, Texts::tr("Statistics (*.csv *.json *.txt)|*.csv;*.json;*.txt"),
            QStringLiteral("csv"));
        if (path.isEmpty()) return;
        sourceBox_->setText(path);
        // setText does not emit textEdited, so the file source has to be chosen explicitly here.
        fromFile_->setChecked(true);
        // Back from the dialog: the table read, else the name to mend.
        if (readSource())
            playersTable_->setFocus();
        else
            sourceBox_->setFocus();
    });
    connect(read, &QPushButton::clicked, this, &NewSeasonWindow::readSource);
    connect(sourceBox_, &QLineEdit::returnPressed, this, &NewSeasonWindow::readSource);
    connect(positionChoice_, &QComboBox::currentIndexChanged, this,
            [this] { tableFilter_->setPosition(positionChoice_->currentData().toString()); });
    connect(teamChoice_, &QComboBox::currentIndexChanged, this,
            [this] { tableFilter_->setTeam(teamChoice_->currentData().toString()); });
    connect(searchBox_, &QLineEdit::textChanged, tableFilter_, &PlayerFilterModel::setSearch);
    sourceBox_->installEventFilter(this);
    return page;
}

// True only when new players are in place. With no source given, a failed read or a declined
// question, the players, boxes and participants are left as they were.
bool NewSeasonWindow::readSource() {
    const QString source =
        fromLeague_->isChecked()
            ? LeagueSourceText({leagueSeason_->currentData().toInt(),
                                static_cast<LeagueGames>(leagueGames_->currentData().toInt())})
            : sourceBox_->text().trimmed();
    if (source.isEmpty()) return false;
    StatsSource read;
    try {
        // The busy cursor ends with the try block, before the error message or the question is
        // shown.
        BusyCursor busy;
        SourceOptions options;
        options.today = shell_.services().clock.today();
        options.leagueUrl = leagueUrlBox_->text().trimmed();
        options.goalies = true;  // a season's boxes may take goalies
        read = LoadImportSource(source, shell_.services().http, options);
    } catch (const RinkbookError& e) {
        shell_.services().dialogs.message(
            Texts::tr("The source could not be read; nothing changed.\r") + e.message(), Title());
        return false;
    }
    std::vector<SeasonPlayer> players = SeasonPlayersFromSource(read);
    // Asked after the read has succeeded, so a bad source costs no question, and only when there
    // is a layout to lose.
    if (!plan_.order().empty() &&
        !Confirm(shell_.services().dialogs,
                 Texts::tr("Reading another source empties the boxes laid out so far.\r"
                           "Read it?"),
                 Title()))
        return false;
    // The plan's entries are indices into players_. Kept past the swap they would name other
    // players or run off the end, so the plan is emptied in the same step, and the participants
    // checked against it go too.
    playersModel_->replace([&] {
        players_ = std::move(players);
        plan_.clear();
        participants_.clear();
    });
    sourceOrigin_ = source;
    for (auto& m : boxModels_) m->boxesChanged();
    // Clearing drops the current index to -1 and the first item added makes it 0. Both changes
    // reach the handler connected in MakePlayersPage, so a team filter from the last source does
    // not outlive it.
    teamChoice_->clear();
    teamChoice_->addItem(Texts::tr("All"), QString());
    for (const std::string& code : SeasonTeamCodes(players_))
        teamChoice_->addItem(QString::fromLatin1(code), QString::fromLatin1(code));
    QString text = Texts::tr("%1 players read from %2").arg(players_.size()).arg(source);
    if (!read.refused.empty())
        text += Texts::tr(" (%1 rows refused: %2)")
                    .arg(read.refused.size())
                    .arg(read.refused.front().reason());
    if (players_.size() < std::size_t(kPicksInFile))
        text += Texts::tr(": fewer than the 98 that 14 boxes of seven need.");
    sourceLabel_->setText(text);
    // New players alter the tests of two pages: ShowPlanChanged covers the boxes page, while the
    // players page needs its own call.
    ShowPlanChanged();
    PageOf(this, kPlayersPage)->changed();
    return true;
}

// ---- page 2: the boxes -----------------------------------------------------------------------

QWidget* NewSeasonWindow::MakeBoxesPage() {
    auto* page = new Page("pageboxes", Texts::tr("Boxes"),
                          Texts::tr("14 boxes of seven players of like strength: add the "
                                    "chosen player (Enter, the button or a drag), or let "
                                    "Fill by points propose tiers."),
                          [this] { return plan_.complete(); });
    auto* layout = new QVBoxLayout(page);
    auto* filters = new QHBoxLayout;
    availablePosition_ = new QComboBox(page);
    availablePosition_->setObjectName(QStringLiteral("cmbavailableposition"));
    FillPositionChoice(availablePosition_);
    availableSearch_ = new QLineEdit(page);
    availableSearch_->setObjectName(QStringLiteral("txtavailablesearch"));
    availableSearch_->setClearButtonEnabled(true);
    targetBox_ = new QComboBox(page);
    targetBox_->setObjectName(QStringLiteral("cmbtargetbox"));
    for (int b = 1; b <= kBoxes; ++b) targetBox_->addItem(Texts::tr("Box %1").arg(b));
    auto* add = Button(page, "btnadd", Texts::tr("&Add to"));
    filters->addWidget(Caption(Texts::tr("&Position:"), availablePosition_));
    filters->addWidget(availablePosition_);
    filters->addWidget(Caption(Texts::tr("S&earch name:"), availableSearch_));
    filters->addWidget(availableSearch_, 1);
    filters->addWidget(add);
    filters->addWidget(targetBox_);
    filters->addSpacing(16);
    auto* fill = Button(page, "btnfill", Texts::tr("&Fill by points"));
    filters->addWidget(fill);
    // Paired by index with kFillPositions and with fillPositions_, which fillByPoints walks in the
    // same order; a further position needs a change in each place, the two loops to 5 included.
    const char* const names[] = {"chkfillc", "chkfilll", "chkfillr", "chkfilld", "chkfillg"};
    for (int k = 0; k < 5; ++k) {
        auto* box = new QCheckBox(QString(kFillPositions[k]), page);
        box->setObjectName(QLatin1String(names[k]));
        box->setChecked(true);
        box->setAccessibleName(Texts::tr("Fill with position %1").arg(kFillPositions[k]));
        fillPositions_[static_cast<std::size_t>(k)] = box;
        filters->addWidget(box);
    }
    auto* clear = Button(page, "btnclear", Texts::tr("Empty &All"));
    filters->addWidget(clear);
    layout->addLayout(filters);

    // A second filter over the same playersModel_, so this table and that of the first page
    // search, sort and filter apart while drawing on the same players.
    availableFilter_ = new PlayerFilterModel(this);
    availableFilter_->setSourceModel(playersModel_.get());
    availableFilter_->setHidePlaced(true);
    availableTable_ = new QTableView(page);
    availableTable_->setObjectName(QStringLiteral("gridavailable"));
    availableTable_->setAccessibleName(Texts::tr("Players not in a box"));
    availableTable_->setModel(availableFilter_);
    availableTable_->setSortingEnabled(true);
    availableTable_->sortByColumn(SeasonPlayersModel::Points, Qt::DescendingOrder);
    availableTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    availableTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    availableTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    availableTable_->setDragEnabled(true);
    availableTable_->setDragDropMode(QAbstractItemView::DragOnly);
    availableTable_->verticalHeader()->hide();
    availableTable_->horizontalHeader()->setSectionResizeMode(SeasonPlayersModel::Name,
                                                              QHeaderView::Stretch);
    availableTable_->setColumnHidden(SeasonPlayersModel::Box, true);
    availableTable_->installEventFilter(this);
    layout->addWidget(availableTable_, 2);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    for (int b = 0; b < kBoxes; ++b) {
        auto* list = new QListView(page);
        list->setObjectName(QStringLiteral("lstbox(%1)").arg(b));
        list->setAccessibleName(Texts::tr("Box %1").arg(b + 1));
        list->setModel(boxModels_[static_cast<std::size_t>(b)].get());
        list->setFont(EntryListFont(11));
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDropIndicatorShown(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        list->installEventFilter(this);
        auto* title = new QLabel(page);
        title->setObjectName(QStringLiteral("labbox(%1)").arg(b));
        title->setBuddy(list);
        boxLists_[static_cast<std::size_t>(b)] = list;
        boxLabels_[static_cast<std::size_t>(b)] = title;
        // Two bands of seven, with a title row above each list row: box index 9 has its title in
        // row 2 and its list in row 3, both in column 2.
        grid->addWidget(title, (b / 7) * 2, b % 7);
        grid->addWidget(list, (b / 7) * 2 + 1, b % 7);
        connect(list, &QListView::clicked, this, [this, b] { lastBox_ = b; });
    }
    layout->addLayout(grid, 3);

    auto* boxButtons = new QHBoxLayout;
    auto* remove = Button(page, "btnremove", Texts::tr("&Remove"));
    auto* up = Button(page, "btnup", Texts::tr("&Up"));
    auto* down = Button(page, "btndown", Texts::tr("&Down"));
    auto* move = Button(page, "btnmove", Texts::tr("&Move to"));
    moveTarget_ = new QComboBox(page);
    moveTarget_->setObjectName(QStringLiteral("cmbmoveto"));
    for (int b = 1; b <= kBoxes; ++b) moveTarget_->addItem(Texts::tr("Box %1").arg(b));
    placedLabel_ = new QLabel(page);
    placedLabel_->setObjectName(QStringLiteral("labplaced"));
    boxButtons->addWidget(remove);
    boxButtons->addWidget(up);
    boxButtons->addWidget(down);
    boxButtons->addWidget(move);
    boxButtons->addWidget(moveTarget_);
    boxButtons->addStretch(1);
    boxButtons->addWidget(placedLabel_);
    layout->addLayout(boxButtons);

    connect(availablePosition_, &QComboBox::currentIndexChanged, this, [this] {
        availableFilter_->setPosition(availablePosition_->currentData().toString());
    });
    connect(availableSearch_, &QLineEdit::textChanged, availableFilter_,
            &PlayerFilterModel::setSearch);
    connect(add, &QPushButton::clicked, this, &NewSeasonWindow::addSelected);
    connect(fill, &QPushButton::clicked, this, &NewSeasonWindow::fillByPoints);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (plan_.placed() == 0 ||
            !Confirm(shell_.services().dialogs, Texts::tr("Empty all 14 boxes?"), Title()))
            return;
        plan_.clear();
        ShowPlanChanged();
    });
    connect(remove, &QPushButton::clicked, this, &NewSeasonWindow::removeFromBox);
    connect(up, &QPushButton::clicked, this, &NewSeasonWindow::moveUp);
    connect(down, &QPushButton::clicked, this, &NewSeasonWindow::moveDown);
    connect(move, &QPushButton::clicked, this, &NewSeasonWindow::moveToBox);
    return page;
}

// Sees the events of the source box, the table of available players and the box lists before they
// do. Returning true consumes a key; the rest goes on to QWizard.
bool NewSeasonWindow::eventFilter(QObject* watched, QEvent* event) {
    // Reaching a list by Tab or by its title's Alt key makes it the current box, just as a click
    // does.
    if (event->type() == QEvent::FocusIn) {
        for (int b = 0; b < kBoxes; ++b)
            if (watched == boxLists_[static_cast<std::size_t>(b)]) lastBox_ = b;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter adds the chosen player rather than pressing Next.
        if (watched == availableTable_ && enter) {
            addSelected();
            return true;
        }
        // Consuming the key keeps Enter from pressing Next and from reaching the line edit, whose
        // returnPressed is connected to readSource as well, so the source is read once.
        if (watched == sourceBox_ && enter) {
            readSource();
            return true;
        }
        for (int b = 0; b < kBoxes; ++b)
            if (watched == boxLists_[static_cast<std::size_t>(b)] &&
                (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
                lastBox_ = b;
                removeFromBox();
                return true;
            }
    }
    return QWizard::eventFilter(watched, event);
}

void NewSeasonWindow::Refused(const QString& message) {
    shell_.services().dialogs.message(message, Title());
}

// The last box clicked, focused or aimed at by addSelected, not the widget with the focus now,
// which a pressed button may have taken.
int NewSeasonWindow::CurrentBox() const {
    return lastBox_;
}

// -1 when the list has no current row. The plan takes that as nothing to move, so moveUp and
// moveDown pass it on unchecked.
int NewSeasonWindow::CurrentBoxRow() const {
    const QModelIndex current = boxLists_[static_cast<std::size_t>(lastBox_)]->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Puts the current player at the end of the target box, moves the target on when that box is full
// and selects the next player, so repeated Enter fills box after box.
void NewSeasonWindow::addSelected() {
    const QModelIndex current = availableTable_->currentIndex();
    if (!current.isValid()) return;
    // Taken from the role, because the row is that of a filtered and sorted view. Player and row
    // are both read before the plan changes, since the table changes with it.
    const int player = current.data(SeasonPlayersModel::kPlayerRole).toInt();
    const int row = current.row();
    int box = targetBox_->currentIndex();
    if (const std::optional<QString> refusal = plan_.add(box, player, players_)) {
        Refused(*refusal);
        return;
    }
    // The next player goes where there is room: this box until it is full, then the next.
    while (plan_.box(box).size() >= std::size_t(kPicksPerBox) && box + 1 < kBoxes &&
           plan_.placed() < kPicksInFile)
        ++box;
    // If box 1 has just got its seventh player and box 2 is full already, the target becomes box
    // 3. The search does not wrap: at box 14 the target stays there, even with places free in
    // earlier boxes.
    targetBox_->setCurrentIndex(box);
    lastBox_ = targetBox_->currentIndex();
    ShowPlanChanged();
    // The player left the table: the next one down is the current one.
    const int rows = availableFilter_->rowCount();
    // The row the player left now holds the one after it. With row 5 added from six rows, five
    // remain and min(5, 4) selects the new last row.
    if (rows > 0)
        availableTable_->setCurrentIndex(
            availableFilter_->index(std::min(row, rows - 1), SeasonPlayersModel::Name));
}

// Box and row are read first, since refreshing the views may drop the selection. The same row is
// then selected again, or the last one if the bottom player went, so Delete can be pressed
// repeatedly.
void NewSeasonWindow::removeFromBox() {
    const int box = CurrentBox();
    const int row = CurrentBoxRow();
    if (row < 0) return;
    plan_.remove(box, row);
    ShowPlanChanged();
    QListView* list = boxLists_[static_cast<std::size_t>(box)];
    const int rows = list->model()->rowCount();
    if (rows > 0) list->setCurrentIndex(list->model()->index(std::min(row, rows - 1), 0));
}

void NewSeasonWindow::moveUp() {
    const int box = CurrentBox(), row = CurrentBoxRow();
    // False at the top and for no selection, so row - 1 below is at least 0.
    if (!plan_.moveUp(box, row)) return;
    ShowPlanChanged();
    QListView* list = boxLists_[static_cast<std::size_t>(box)];
    list->setCurrentIndex(list->model()->index(row - 1, 0));
}

void NewSeasonWindow::moveDown() {
    const int box = CurrentBox(), row = CurrentBoxRow();
    // False at the bottom as well as for row -1, so row + 1 below is a row of the list.
    if (!plan_.moveDown(box, row)) return;
    ShowPlanChanged();
    QListView* list = boxLists_[static_cast<std::size_t>(box)];
    list->setCurrentIndex(list->model()->index(row + 1, 0));
}

// Without a place given, the player goes to the end of the target box, and choosing its own box
// moves it to the end there.
void NewSeasonWindow::moveToBox() {
    const int box = CurrentBox(), row = CurrentBoxRow();
    if (row < 0) return;
    if (const std::optional<QString> refusal =
            plan_.moveTo(box, row, moveTarget_->currentIndex())) {
        Refused(*refusal);
        return;
    }
    ShowPlanChanged();
}

// Collects the checked positions into one text, in the order of kFillPositions, and lets
// FillByPoints propose the order of the players. With nothing checked the text is empty, and a
// refusal then says "none".
void NewSeasonWindow::fillByPoints() {
    QString positions;
    for (int k = 0; k < 5; ++k)
        if (fillPositions_[static_cast<std::size_t>(k)]->isChecked())
            positions += kFillPositions[k];
    int eligible = 0;
    QStringList leftOut;
    const std::optional<std::vector<int>> order =
        FillByPoints(players_, positions, &eligible, &leftOut);
    // No order means no new layout: the boxes so far are kept and the counts tell why. The
    // question about replacing them comes after this, when there is something to put in their
    // place.
    if (!order) {
        Refused(Texts::tr("The source has %1 players of the positions chosen (%2), fewer than "
                          "the 98 of 14 boxes.")
                    .arg(eligible)
                    .arg(positions.isEmpty() ? QStringLiteral("none") : positions));
        return;
    }
    if (plan_.placed() > 0 &&
        !Confirm(shell_.services().dialogs,
                 Texts::tr("Fill by points replaces the boxes laid out so far.\rFill them?"),
                 Title()))
        return;
    plan_.fill(*order);
    ShowPlanChanged();
    // Said after the boxes are shown, so the organiser sees who took the place.
    if (!leftOut.isEmpty())
        shell_.services().dialogs.message(
            Texts::tr("Fill by points left out a player whose pool name a stronger one has:") +
                QStringLiteral("\r") + leftOut.join(QStringLiteral("\r")),
            Title(), MsgButtons::Ok, MsgIcon::Information);
}

// Call this after a change to plan_. It tells the models, rewrites the titles and the count, and
// has Next tested again; without it the window would go on showing the old layout.
void NewSeasonWindow::ShowPlanChanged() {
    for (auto& m : boxModels_) m->boxesChanged();
    playersModel_->boxesChanged();
    availableFilter_->setHidePlaced(true);
    for (int b = 0; b < kBoxes; ++b) {
        const BoxRange range = RangeOf(plan_, b, players_);
        // Alt and the digit reach boxes 1 to 9.
        boxLabels_[static_cast<std::size_t>(b)]->setText(
            (b < 9 ? Texts::tr("Box &%1: %2") : Texts::tr("Box %1: %2"))
                .arg(b + 1)
                .arg(BoxRangeText(range)));
        boxLabels_[static_cast<std::size_t>(b)]->setToolTip(
            Texts::tr("Box %1: %2 players, %3 points in all")
                .arg(b + 1)
                .arg(range.players)
                .arg(range.total));
    }
    placedLabel_->setText(Texts::tr("%1 of 98 placed").arg(plan_.placed()));
    PageOf(this, kBoxesPage)->changed();
}

// ---- page 3: the participants' picks ---------------------------------------------------------

QWidget* NewSeasonWindow::MakePicksPage() {
    // An empty table passes, which makes the page optional; one refused row holds Next back.
    auto* page = new Page("pagepicks", Texts::tr("Participants' picks"),
                          Texts::tr("Optional: a row a participant, a player from each box "
                                    "(its number 1 to 7 or its name), typed or imported "
                                    "from a spreadsheet's CSV."),
                          [this] { return refusedRows_ == 0; });
    auto* layout = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    auto* import = Button(page, "btnimportcsv", Texts::tr("&Import CSV..."));
    auto* add = Button(page, "btnaddrow", Texts::tr("&Add Participant"));
    auto* remove = Button(page, "btnremoverow", Texts::tr("&Remove Participant"));
    picksLabel_ = new QLabel(page);
    picksLabel_->setObjectName(QStringLiteral("labpicks"));
    buttons->addWidget(import);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(picksLabel_);
    layout->addLayout(buttons);

    picksTable_ = new QTableWidget(0, kFixedColumns + kBoxes, page);
    picksTable_->setObjectName(QStringLiteral("gridpicks"));
    picksTable_->setAccessibleName(Texts::tr("Participants' picks"));
    QStringList headers = {Texts::tr("Name"), Texts::tr("Email"), Texts::tr("Display Name"),
                           Texts::tr("Paid")};
    for (int b = 1; b <= kBoxes; ++b) headers << Texts::tr("Box %1").arg(b);
    picksTable_->setHorizontalHeaderLabels(headers);
    picksTable_->setItemDelegate(new BoxCellDelegate(offer_, picksTable_));
    picksTable_->horizontalHeader()->setDefaultSectionSize(110);
    layout->addWidget(picksTable_, 3);
    auto* reportCaption = new QLabel(Texts::tr("Re&port:"), page);
    reportList_ = new QListWidget(page);
    reportList_->setObjectName(QStringLiteral("lstreport"));
    reportCaption->setBuddy(reportList_);
    layout->addWidget(reportCaption);
    layout->addWidget(reportList_, 1);

    connect(import, &QPushButton::clicked, this, &NewSeasonWindow::importParticipants);
    connect(add, &QPushButton::clicked, this, &NewSeasonWindow::addParticipant);
    connect(remove, &QPushButton::clicked, this, &NewSeasonWindow::removeParticipant);
    // Typing in one cell tests the whole table again, since the warnings are drawn from the
    // participants together.
    connect(picksTable_, &QTableWidget::itemChanged, this, [this] { CheckParticipants(); });
    return page;
}

// Holds checking_ while the items go in, because setItem emits itemChanged and would start a test
// of a half-filled row for each cell. The caller has to run CheckParticipants afterwards. The
// table owns the items.
void NewSeasonWindow::AddParticipantRow(const QString& name, const QString& email,
                                        const QString& display, const QString& paid,
                                        const std::array<QString, kBoxes>& cells) {
    checking_ = true;
    const int row = picksTable_->rowCount();
    picksTable_->insertRow(row);
    const QStringList fixed = {name, email, display, paid};
    for (int c = 0; c < kFixedColumns; ++c)
        picksTable_->setItem(row, c, new QTableWidgetItem(fixed[c]));
    for (int b = 0; b < kBoxes; ++b)
        picksTable_->setItem(row, kFixedColumns + b,
                             new QTableWidgetItem(cells[static_cast<std::size_t>(b)]));
    checking_ = false;
}

void NewSeasonWindow::addParticipant() {
    AddParticipantRow({}, {}, {}, {}, {});
    CheckParticipants();
    // The new row is the last one. It has to be made current before editItem, which opens the item
    // that currentItem returns.
    picksTable_->setCurrentCell(picksTable_->rowCount() - 1, 0);
    picksTable_->setFocus();
    picksTable_->editItem(picksTable_->currentItem());
}

void NewSeasonWindow::removeParticipant() {
    const int row = picksTable_->currentRow();
    if (row < 0) return;
    picksTable_->removeRow(row);
    // removeRow emits no itemChanged, so the test is started here; it also renumbers the rows in
    // the report.
    CheckParticipants();
}

// Appends the file's rows to those in the table and leaves the judging of each row to
// CheckParticipants, so bad rows can be mended in place. Cells are copied as text, matched to the
// columns by header.
void NewSeasonWindow::importParticipants() {
    const QString path = shell_.services().dialogs.openFile(
        shell_.app().appDir, Texts::tr("CSV (*.csv *.txt)|*.csv;*.txt"), QStringLiteral("csv"));
    if (path.isEmpty()) return;
    try {
        const QString text = DecodeSourceBytes(ReadWholeFile(path, kMaxSourceBytes)).text;
        // The columns are checked here; each row is checked as the table holds it.
        ReadParticipantsCsv(text, path, offer_);
        // The steps that can refuse the file come before the first row is added, so a file refused
        // there leaves the table as it was.
        const CsvTable table = ReadCsv(text, path);
        // Finds the leftmost header that equals one of the names, blanks around it and case aside;
        // -1 if there is none. With both "Client" and "Name" in the file, whichever stands first
        // is taken.
        const auto column = [&](std::initializer_list<const char*> names) {
            for (int i = 0; i < table.header.cells.size(); ++i)
                for (const char* n : names)
                    if (table.header.cells[i].trimmed().compare(QLatin1String(n),
                                                                Qt::CaseInsensitive) == 0)
                        return i;
            return -1;
        };
        const int name = column({"Name", "Client"}), email = column({"Email"}),
                  display = column({"Display Name"}), paid = column({"Paid"});
        std::array<int, kBoxes> boxes{};
        for (int b = 0; b < kBoxes; ++b) {
            // The spreadsheet's column names are the file's own, in every language.
            const QByteArray header = QStringLiteral("Box %1").arg(b + 1).toLatin1();
            boxes[static_cast<std::size_t>(b)] = column({header.constData()});
        }
        // A column that is missing, or a row that ends early, gives an empty cell instead of an
        // access past the end.
        const auto cell = [](const CsvRecord& r, int c) {
            return c >= 0 && c < r.cells.size() ? r.cells[c].trimmed() : QString();
        };
        for (const CsvRecord& r : table.records) {
            bool blank = true;
            for (const QString& c : r.cells) blank = blank && c.trimmed().isEmpty();
            if (blank) continue;
            std::array<QString, kBoxes> cells;
            for (int b = 0; b < kBoxes; ++b)
                cells[static_cast<std::size_t>(b)] = cell(r, boxes[static_cast<std::size_t>(b)]);
            AddParticipantRow(cell(r, name), cell(r, email), cell(r, display), cell(r, paid),
                              cells);
        }
    } catch (const RinkbookError& e) {
        Refused(Texts::tr("The participants could not be read; nothing changed.\r") + e.message());
        return;
    }
    // Tested once for the whole file; AddParticipantRow held the tests back row by row.
    CheckParticipants();
    // Back from the dialog: the rows read, to mend or go on from.
    picksTable_->setFocus();
}

// Rebuilds participants_, the report and the refused count from the whole table, so an edit, a
// removed row or a new offer needs no bookkeeping by the callers. Accepted rows lose their tint;
// refused ones are tinted and get a line with their reasons.
void NewSeasonWindow::CheckParticipants() {
    // Setting a background or tool tip below emits itemChanged, which calls this method again; the
    // flag ends that at once. It is also up while AddParticipantRow fills a row.
    if (checking_) return;
    checking_ = true;
    participants_.clear();
    reportList_->clear();
    refusedRows_ = 0;
    const auto text = [&](int row, int column) {
        const QTableWidgetItem* item = picksTable_->item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < picksTable_->rowCount(); ++row) {
        std::array<QString, kBoxes> cells;
        for (int b = 0; b < kBoxes; ++b)
            cells[static_cast<std::size_t>(b)] = text(row, kFixedColumns + b);
        Participant p;
        p.line = row + 1;
        p.displayName = text(row, 2).trimmed();
        const QStringList reasons =
            CheckParticipant(text(row, 0), text(row, 1), text(row, 3), cells, offer_, &p);
        for (int c = 0; c < picksTable_->columnCount(); ++c)
            if (QTableWidgetItem* item = picksTable_->item(row, c))
                item->setBackground(reasons.isEmpty() ? QBrush() : QBrush(QColor(255, 220, 220)));
        if (reasons.isEmpty()) {
            // Refused rows leave no gap here, so a place in participants_ is not a table row: with
            // row 2 of three refused, row 3 is entry 1.
            participants_.push_back(p);
            bool cut = false;
            // The pool may keep a shortened name; the tool tip shows it, and is cleared once the
            // name fits.
            const QString fitted = FitClientName(p.name, &cut);
            if (QTableWidgetItem* item = picksTable_->item(row, 0))
                item->setToolTip(cut ? Texts::tr("Kept in the pool as %1").arg(fitted) : QString());
        } else {
            ++refusedRows_;
            reportList_->addItem(
                Texts::tr("Row %1 (%2) refused: %3")
                    .arg(row + 1)
                    .arg(text(row, 0).trimmed(), reasons.join(QStringLiteral("; "))));
        }
    }
    QStringList warnings = ParticipantWarnings(participants_);
    for (QString& w : warnings) w.replace(QStringLiteral("line "), QStringLiteral("Row "));
    reportList_->addItems(warnings);
    picksLabel_->setText(
        refusedRows_ > 0 ? Texts::tr("%1 rows refused: correct or remove them").arg(refusedRows_)
                         : Texts::tr("%1 participants").arg(participants_.size()));
    checking_ = false;
    PageOf(this, kPicksPage)->changed();
}

// ---- page 4: review and write ----------------------------------------------------------------

QWidget* NewSeasonWindow::MakeReviewPage() {
    auto* page = new Page("pagereview", Texts::tr("Review and write"),
                          Texts::tr("The picks file and the new pool as they will be "
                                    "written. Write puts them all in place at once and "
                                    "opens the pool."),
                          [this] { return !poolBox_->text().trimmed().isEmpty(); });
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    poolBox_ = new QLineEdit(page);
    poolBox_->setObjectName(QStringLiteral("txtpool"));
    auto* browse = Button(page, "btnpool", Texts::tr("&Choose..."));
    row->addWidget(Caption(Texts::tr("New &pool file:"), poolBox_));
    row->addWidget(poolBox_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    reviewText_ = new QPlainTextEdit(page);
    reviewText_->setObjectName(QStringLiteral("txtreview"));
    reviewText_->setAccessibleName(Texts::tr("Review"));
    reviewText_->setReadOnly(true);
    reviewText_->setFont(EntryListFont(12));
    reviewText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(reviewText_, 1);
    connect(browse, &QPushButton::clicked, this, &NewSeasonWindow::choosePoolFile);
    // textChanged also follows setText, so a path from choosePoolFile opens Write as a typed one
    // does.
    connect(poolBox_, &QLineEdit::textChanged, page, [page] { page->changed(); });
    return page;
}

void NewSeasonWindow::choosePoolFile() {
    const QString chosen = shell_.services().dialogs.saveFile(
        shell_.app().appDir, Texts::tr("Data(*.dat)|*.dat"), QStringLiteral("dat"));
    if (!chosen.isEmpty()) poolBox_->setText(chosen);
}

// Builds the text from the current plan and participants and writes nothing to disk. It runs on
// entering the page, so going back to change a box and returning shows the change.
void NewSeasonWindow::ShowReview() {
    QStringList lines;
    const std::vector<int> order = plan_.order();
    for (int b = 0; b < kBoxes; ++b) {
        lines << Texts::tr("Box %1 (%2)").arg(b + 1).arg(BoxRangeText(RangeOf(plan_, b, players_)));
        for (int i : plan_.box(b)) {
            const SeasonPlayer& p = players_[static_cast<std::size_t>(i)];
            QString line = QStringLiteral("  \"%1\"").arg(QString::fromLatin1(SeasonPickEntry(p)));
            // Where the entry cuts the name, the full spelling is added so that the organiser can
            // tell who is meant.
            if (EntryCutsName(p)) line = Texts::tr("%1  cut from %2").arg(line, p.spelling);
            lines << line;
        }
    }
    // A teams.pik that cannot be read leaves this list empty and the review goes on. Write reads
    // and compares in the same way, so both come to the same answer on the same file.
    std::vector<std::string> known;
    try {
        known = LoadTeamsFile(shell_.app().appFile(QStringLiteral("teams.pik")));
    } catch (const RinkbookError&) {
    }
    const std::vector<std::string> codes = SeasonTeamCodes(players_);
    QStringList codeList;
    for (const std::string& c : codes) codeList << QString::fromLatin1(c);
    lines << QString();
    if (TeamsDiffer(codes, known))
        lines << Texts::tr(
                     "Teams: this season's codes differ from teams.pik; the pool gets its "
                     "own team list (NAME.teams): %1")
                     .arg(codeList.join(QStringLiteral(" ")));
    else
        lines << Texts::tr("Teams: every code of this season is in teams.pik.");
    lines << QString();
    if (participants_.empty()) {
        lines << Texts::tr(
            "No participants: the pool starts empty (Append to Pool adds them "
            "from pickfile.pik).");
    } else {
        const std::vector<EnteredClient> clients = EnterParticipants(offer_, participants_);
        lines << Texts::tr("%1 participants:").arg(clients.size());
        // Client c belongs to participant c: the pairing is by place, so EnterParticipants has to
        // keep the order and the number.
        for (std::size_t c = 0; c < clients.size(); ++c) {
            const Participant& p = participants_[c];
            QString line = QStringLiteral("  %1").arg(QString::fromLatin1(clients[c].name), -16);
            if (QString::fromLatin1(clients[c].name) != p.name)
                line += QStringLiteral("  (") + p.name + QLatin1Char(')');
            if (!p.email.isEmpty()) line += QStringLiteral("  ") + p.email;
            if (p.paid) line += Texts::tr("  paid");
            lines << line;
        }
    }
    reviewText_->setPlainText(lines.join(QLatin1Char('\n')));
}

// QWizard calls this on the way forward, not on Back, so work on the boxes reaches the later pages
// when Next is pressed again.
void NewSeasonWindow::initializePage(int id) {
    if (id == kPicksPage) {
        const Offer offer = OfferFromPlan(plan_, players_);
        // A new layout can make a typed 3 mean another player, so the rows are tested again
        // against the new offer.
        if (offer.table.entries != offer_.table.entries) {
            offer_ = offer;
            CheckParticipants();
        }
    }
    if (id == kReviewPage) ShowReview();
    QWizard::initializePage(id);
}

// Finish is validated like Next, and false keeps the wizard open. Only the review page writes; the
// others go to QWizard's own test.
bool NewSeasonWindow::validateCurrentPage() {
    if (currentId() == kReviewPage) return Write();
    return QWizard::validateCurrentPage();
}

// Ends in one of two ways: just the picks file when there are no participants, or a new pool that
// is then opened. True lets the wizard close; a refusal, a declined pool replacement or a failed
// write returns false, and what was entered stays for another try.
bool NewSeasonWindow::Write() {
    Dialogs& dialogs = shell_.services().dialogs;
    AppContext& app = shell_.app();
    // A pool holds at least one client: without anyone's picks only the boxes can be kept, as
    // the picks file that Create > Make New Pool then makes the pool from.
    if (participants_.empty()) {
        if (!Confirm(dialogs,
                     Texts::tr("No participant's picks are entered, and a pool needs at least "
                               "one client.\rWrite only the 14 boxes, as pickfile.pik in the "
                               "program's directory? The old one is not kept."),
                     Title()))
            return false;
        try {
            BuildPicksFile(app.appFile(QStringLiteral("pickfile.pik")),
                           PlanEntries(plan_, players_));
        } catch (const RinkbookError& e) {
            Refused(Texts::tr("pickfile.pik could not be written; nothing changed.\r") +
                    e.message());
            return false;
        }
        dialogs.message(Texts::tr("pickfile.pik holds the 14 boxes. When the participants' "
                                  "picks come in, make the pool with Create > Make New Pool, "
                                  "or here on the Participants' picks page."),
                        Title());
        return true;
    }
    QString chosen = poolBox_->text().trimmed();
    // With "winter" typed, the missing slash puts it in the program's directory and the empty
    // suffix adds .dat. A suffix that is there is kept, so "league.2027" gets no .dat at this
    // step.
    if (!chosen.contains(QLatin1Char('/'))) chosen = app.appFile(chosen);
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".dat");
    const PoolPaths pair = DerivePoolPaths(chosen);
    if (app.updateRunning) {
        Refused(
            Texts::tr("An update is waiting for its entries: finish it first, then write "
                      "the new season."));
        return false;
    }
    // Either file of the pair is enough to ask, since the new pool takes both names.
    if ((PathExists(pair.dataPath) || PathExists(pair.headerPath)) &&
        !Confirm(dialogs, Texts::tr("%1 exists already.\rReplace that pool?").arg(pair.dataPath),
                 Title()))
        return false;

    NewSeason season;
    season.pair = pair;
    season.entries = PlanEntries(plan_, players_);
    season.clients = EnterParticipants(offer_, participants_);
    season.players = PoolPlayerRecords(offer_);
    // Takes season.clients, so it must follow the line that enters them.
    season.people =
        PeopleOfParticipants(season.clients, participants_, shell_.services().clock.today());
    std::vector<std::string> known;
    try {
        known = LoadTeamsFile(app.appFile(QStringLiteral("teams.pik")));
    } catch (const RinkbookError&) {
    }
    const std::vector<std::string> codes = SeasonTeamCodes(players_);
    // Left unset when the codes do not differ from teams.pik; the pool then gets no team list of
    // its own.
    if (TeamsDiffer(codes, known)) season.teams = codes;
    // Answering no skips the picks file and does not cancel: the path stays unset and the pool is
    // still written.
    if (Confirm(dialogs,
                Texts::tr("Replace pickfile.pik in the program's directory with these 14 "
                          "boxes?\rMake New Pool, Append to Pool and the submit form use it; "
                          "the old one is not kept."),
                Title()))
        season.picksFilePath = app.appFile(QStringLiteral("pickfile.pik"));
    try {
        BusyCursor busy;
        WriteNewSeason(season, app.changeObserver, app.lockWaitMs, shell_.services().clock.today(),
                       app.appDir);
    } catch (const RinkbookError& e) {
        Refused(Texts::tr("Nothing was written.\r") + e.message());
        return false;
    }
    shell_.openPool(pair.dataPath);
    return true;
}

// ---- the Season menu -------------------------------------------------------------------------

NewSeasonWindow* ShowNewSeasonWindow(Shell& shell) {
    // The object name set in the constructor is what finds an open window, so a second call brings
    // it forward with its work intact instead of starting another. A new window is owned by the
    // main window.
    auto* window = shell.mainWindow().findChild<NewSeasonWindow*>(QLatin1String(form::kNewSeason));
    if (!window) window = new NewSeasonWindow(shell);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// The entry can be used with no pool open, as it makes one. The callback keeps a reference to the
// shell, which has to outlive the menu entry.
void AddNewSeasonEntries(Shell& shell) {
    shell.seasonMenu().add(
        {.objectName = "mnuinewseason",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "New Season..."),
         .needsPool = false,
         .changesPool = true,
         .run = [&shell] { ShowNewSeasonWindow(shell); }});
}

}  // namespace rinkbook
