// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/player_stats_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <optional>

#include "base/errors.h"
#include "base/numbers.h"
#include "mail/people.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/twips.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "shell/form_names.h"
#include "views/player_list.h"
#include "widgets/path_label_widget.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

// Shows the pool's distinct players in a read-only grid and lets one be found and changed in a
// panel over it. showPlayerList has the pick table sorted in place, FillPlayerGrid copies the
// result into the model and then has the tables read back, so the table is out of its usual order
// between those steps. The panel's OK runs one of two steps, chosen by editor_.editStep: the find
// fills the boxes and remembers the stored name, the update changes the rows with that name and
// saves the pool. The model keeps its own texts, so an edit does not show in the grid until the
// list is built again.
struct GridColumn {
    int widthTwips;
    Qt::Alignment alignment;
};
// The index is the grid column: BuildControls takes the widths from here and the model's data()
// the alignments. The widths add up to 3000 + 6 * 1000 = 9000 twips in a grid 8175 wide, so the
// table scrolls sideways.
const GridColumn kGridColumns[kPlayerGridColumns] = {
    {3000, Qt::AlignLeft | Qt::AlignTop},     {1000, Qt::AlignLeft | Qt::AlignBottom},
    {1000, Qt::AlignLeft | Qt::AlignBottom},  {1000, Qt::AlignLeft | Qt::AlignBottom},
    {1000, Qt::AlignLeft | Qt::AlignBottom},  {1000, Qt::AlignLeft | Qt::AlignBottom},
    {1000, Qt::AlignLeft | Qt::AlignVCenter},
};

// The Edit Player panel: grey, with a rounded frame line around the three number rows.
class EditPanel final : public QFrame {
public:
    explicit EditPanel(QWidget* parent) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class draws the panel's own box frame first; the rounded line then goes on top
        // of it.
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path, so the half pixel inset puts the line on
        // whole pixels and keeps it from blurring under antialiasing.
        p.drawRoundedRect(QRectF(TwipsRect(480, 840, 1935, 1215)).adjusted(0.5, 0.5, -0.5, -0.5), 8,
                          8);
    }
};

}  // namespace

// The grid's cells: row 0 the headings, rows 1 .. m the listed players.
class PlayerGridModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the whole table. The reset tells the view to drop its indexes and its current cell,
    // so nothing in it points at a row that is gone.
    void setRows(const std::vector<PlayerGridRow>& rows) {
        beginResetModel();
        rows_.clear();
        rows_.reserve(rows.size());
        // The cells arrive as Latin-1 bytes and become QStrings once, here, so that data() can
        // hand them out at each repaint without converting.
        for (const PlayerGridRow& r : rows) {
            std::array<QString, kPlayerGridColumns> cells;
            for (int col = 0; col < kPlayerGridColumns; ++col)
                cells[static_cast<std::size_t>(col)] =
                    QString::fromLatin1(r[static_cast<std::size_t>(col)]);
            rows_.push_back(std::move(cells));
        }
        endResetModel();
    }

    // A table's cells have no children: a valid parent must report zero rows, and likewise zero
    // columns below, or Qt would take the model for a tree.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kPlayerGridColumns;
    }
    // Answers for text and alignment; the empty value for other roles leaves the view its
    // defaults. Row and column are not checked against the table's size, so an index must come
    // from this model and from after its last reset.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole)
            return rows_[static_cast<std::size_t>(index.row())]
                        [static_cast<std::size_t>(index.column())];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(kGridColumns[index.column()].alignment);
        return {};
    }

private:
    std::vector<std::array<QString, kPlayerGridColumns>> rows_;
};

// progress_ is bound to *surface_, so surface_ has to be declared before it in the class: members
// are initialised in the order of declaration, not in the order of this list.
PlayerStatsWindow::PlayerStatsWindow(AppContext& app, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      services_(services),
      surface_(new PrintSurfaceWidget(this)),
      progress_(*surface_) {
    setObjectName(QLatin1String(form::kPlayerStats));
    setWindowTitle(tr("RINKBOOK"));
    // An accepted close() destroys the window, while hide() keeps it with its state. The two
    // Cancel buttons differ in just this.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(11595), Twips(8010));
    move(Twips(135), Twips(450));
    surface_->setObjectName(QStringLiteral("surface"));
    // Taken after setFixedSize, so that rect() is the final size and the surface fills the window.
    surface_->setGeometry(rect());
    surface_->setPrintFont(WindowFont(QStringLiteral("Courier New"), 9.75));
    BuildControls();
    BuildEditPanel();
    // The label is created in BuildControls, so the path cannot be set earlier.
    fileNameLabel_->setPath(app_.pool.dataPath);
}

PlayerStatsWindow::~PlayerStatsWindow() = default;

void PlayerStatsWindow::BuildControls() {
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25));
    titleLabel_ = new QLabel(tr(" Hockey Player Statistics"), surface_);
    titleLabel_->setObjectName(QStringLiteral("labview"));
    titleLabel_->setGeometry(TwipsRect(2880, 0, 3495, 375));
    titleLabel_->setFrameShape(QFrame::Box);
    FitLabelFont(titleLabel_, WindowFont(QStringLiteral("MS Sans Serif"), 13.5));
    QPalette lp = titleLabel_->palette();
    lp.setColor(QPalette::WindowText, Qt::yellow);
    titleLabel_->setPalette(lp);
    SetBackground(*titleLabel_, kWindowGrey);

    auto* label7 = new QLabel(tr("Current File"), surface_);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setGeometry(TwipsRect(7560, 0, 1095, 255));
    fileNameLabel_ = new PathLabel(surface_);
    fileNameLabel_->setObjectName(QStringLiteral("Labfilename"));
    fileNameLabel_->setGeometry(TwipsRect(8760, 0, 2295, 255));

    standingsTitle_ = new QLabel(surface_);
    standingsTitle_->setObjectName(QStringLiteral("LabStandings"));
    standingsTitle_->setGeometry(TwipsRect(720, 360, 8025, 495));
    standingsTitle_->setAlignment(Qt::AlignCenter);
    standingsTitle_->setFont(WindowFont(QStringLiteral("MS Sans Serif"), 12));
    standingsTitle_->hide();

    model_ = new PlayerGridModel(this);
    grid_ = new QTableView(surface_);
    grid_->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid_->setGeometry(TwipsRect(1080, 960, 8175, 6495));
    grid_->setModel(model_);
    grid_->setFont(WindowFont(QStringLiteral("Courier New"), 9.75));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Rows are as high as the grid's font plus 4 pixels, so the font must be set before this line.
    grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 4);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideNone);  // a long name is cut at the cell's edge, as in a grid
    for (int col = 0; col < kPlayerGridColumns; ++col)
        grid_->setColumnWidth(col, Twips(kGridColumns[col].widthTwips));
    connect(grid_, &QTableView::doubleClicked, this, &PlayerStatsWindow::cellDoubleClicked);
    // From the keyboard, Return on a cell does what a double-click does.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The shortcut works while the grid itself has the focus; Return in one of the panel's
        // boxes therefore goes to that box's returnPressed and not to the grid.
        auto* enter = new QShortcut(QKeySequence(key), grid_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            // After a model reset no cell is current until the user picks one.
            if (grid_->currentIndex().isValid()) cellDoubleClicked(grid_->currentIndex());
        });
    }

    cancelButton_ =
        NamedButton(surface_, "btncancel", tr("Cancel"), TwipsRect(5520, 7560, 1095, 375));
    connect(cancelButton_, &QPushButton::clicked, this, &PlayerStatsWindow::cancelPressed);
}

// The panel is a child of the surface, as the grid is, and is created after it, which places it
// above the grid. It stays hidden until a cell is double-clicked.
void PlayerStatsWindow::BuildEditPanel() {
    editPanel_ = new EditPanel(surface_);
    editPanel_->setObjectName(QStringLiteral("Frame1"));
    editPanel_->setGeometry(TwipsRect(5880, 2160, 2775, 2655));
    editPanel_->setFrameShape(QFrame::Box);
    SetBackground(*editPanel_, kWindowGrey);
    editPanel_->setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25));

    auto label = [&](const char* name, const QString& text, QRect place, bool white) {
        auto* l = new QLabel(text, editPanel_);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        if (white) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, Qt::white);
            l->setPalette(p);
        }
        return l;
    };
    auto box = [&](const char* name, QRect place) {
        auto* t = new QLineEdit(editPanel_);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(place);
        // Return in any of the four boxes counts as OK, for the find as well as for the update.
        connect(t, &QLineEdit::returnPressed, this, &PlayerStatsWindow::okPressed);
        return t;
    };
    label("Label5", tr("Edit Player"), TwipsRect(870, 210, 1335, 255), false);
    label("Label1", tr("Player"), TwipsRect(120, 480, 615, 255), false);
    nameBox_ = box("Textname", TwipsRect(720, 480, 1935, 285));
    label("Label2", tr("Goals"), TwipsRect(720, 960, 495, 255), true);
    goalsBox_ = box("TextGoal", TwipsRect(1560, 960, 735, 285));
    label("Label3", tr("Assists"), TwipsRect(720, 1320, 735, 255), true);
    assistsBox_ = box("TextAssists", TwipsRect(1560, 1320, 735, 285));
    label("Label4", tr("Games"), TwipsRect(720, 1680, 615, 255), true);
    gamesBox_ = box("Textgame", TwipsRect(1560, 1680, 735, 285));

    connect(NamedButton(editPanel_, "btnok", tr("OK"), TwipsRect(360, 2160, 735, 375)),
            &QPushButton::clicked, this, &PlayerStatsWindow::okPressed);
    connect(NamedButton(editPanel_, "Command2", tr("Cancel"), TwipsRect(1560, 2160, 735, 375)),
            &QPushButton::clicked, this, &PlayerStatsWindow::editCancelPressed);
    editPanel_->hide();
}

void PlayerStatsWindow::endPendingEdit() {
    // The remembered name goes together with the boxes, so that a later OK cannot store values
    // under a player found in an earlier state of the pool.
    editor_ = PlayerEditor{};
    EmptyBoxes();
    editPanel_->hide();
}

void PlayerStatsWindow::showPlayerList() {
    grid_->show();
    // The list reloads the tables from the data file.
    endPendingEdit();
    cancelButton_->setEnabled(true);
    cancelButton_->show();
    fileNameLabel_->setPath(app_.pool.dataPath);
    BusyCursor busy;
    // Shown before the list is built, because the ranking is given progress_, which prints on this
    // window's surface.
    show();
    activateWindow();
    // Kept until the data file has put the table back, in case it cannot.
    listBackup_ = app_.pool.picks;
    // From here until RestorePoolTables in FillPlayerGrid the pick table holds the list and not
    // the pool's picks; nothing that needs the picks may run in between.
    BuildPlayerList(app_.pool, progress_);
    FillPlayerGrid();
    // Cleared after FillPlayerGrid, which hands the backup to RestorePoolTables.
    listBackup_.clear();
}

void PlayerStatsWindow::FillPlayerGrid() {
    // Wipes the progress lines that the ranking printed.
    surface_->clearSurface();
    standingsTitle_->setText(
        tr("HOCKEY PLAYER'S STANDINGS AS OF %1").arg(QString::fromLatin1(app_.pool.updateDate)));
    standingsTitle_->show();
    // The headings in the organiser's language; the grid holds Latin-1 cells.
    static const char* const kHeadings[] = {QT_TR_NOOP("Player"), QT_TR_NOOP("Goals"),
                                            QT_TR_NOOP("Assist"), QT_TR_NOOP("Games"),
                                            QT_TR_NOOP("Points"), QT_TR_NOOP("APPG")};
    // kHeadings has six texts for the first six columns; a further column keeps what
    // PlayerGridHeadings gave it.
    PlayerGridRow headings = PlayerGridHeadings();
    for (std::size_t i = 0; i < std::size(kHeadings); ++i)
        headings[i] = tr(kHeadings[i]).toLatin1().toStdString();
    std::vector<PlayerGridRow> rows;
    rows.push_back(headings);
    // The cells must be collected while the pick table still holds the list, that is, before the
    // restore at the end.
    std::vector<PlayerGridRow> listed = ListedPlayerCells(app_.pool);
    rows.insert(rows.end(), std::make_move_iterator(listed.begin()),
                std::make_move_iterator(listed.end()));
    model_->setRows(rows);
    grid_->scrollToTop();
    // The list took the pick table apart; the data file puts it back, unless it no longer holds
    // the pool the organiser has.
    if (auto reason = RestorePoolTables(app_.pool, app_.pool.clients, listBackup_))
        services_.dialogs.message(
            tr("The pool could not be read back from its data file.\r%1\rThe pool stays as it "
               "was before the list.")
                .arg(*reason));
}

// The clicked cell's text goes into the name box whatever its column, and the lookup runs at once.
// Setting the step to Find first matters when an earlier player is still loaded: OK would
// otherwise store the boxes instead of searching.
void PlayerStatsWindow::cellDoubleClicked(const QModelIndex& index) {
    nameBox_->setText(index.data().toString());
    editPanel_->show();
    editPanel_->raise();
    editor_.editStep = EditStep::Find;
    okPressed();
}

// One button serves both steps. A successful find moves on to Update, and a finished update goes
// back to Find.
void PlayerStatsWindow::okPressed() {
    if (editor_.editStep == EditStep::Find)
        FindStep();
    else
        UpdateStep();
}

// Looks up the typed name and loads that player's values. When nothing is found the step stays
// Find and the boxes stay as they are, so the user can correct the name and press OK again.
void PlayerStatsWindow::FindStep() {
    const QString typed = nameBox_->text();
    bool latin1 = true;
    // Names are stored as Latin-1, and toLatin1 replaces what it cannot hold, which might then
    // match a different name. So é (U+00E9) passes, while Š (U+0160, above 0xFF) counts as not
    // found without a search.
    for (QChar c : typed) latin1 = latin1 && c.unicode() <= 0xFF;
    const int row = latin1 ? FindPlayerRow(app_.pool, typed.toLatin1().toStdString()) : 0;
    if (row == 0) {
        services_.dialogs.message(tr("Player not found."));
        return;
    }
    const PickRow& p = app_.pool.picks[row];
    // The stored spelling replaces the typed one, and the cursor goes to the start so that a long
    // name shows its beginning.
    nameBox_->setText(QString::fromLatin1(p.player));
    nameBox_->setCursorPosition(0);
    goalsBox_->setText(QString::number(p.goals.value()));
    assistsBox_->setText(QString::number(p.assists.value()));
    gamesBox_->setText(QString::number(p.games.value()));
    // The stored name is kept apart from the box, so the user may type a new name there and the
    // update still finds the old rows.
    editor_.foundPlayer = p.player;
    editor_.editStep = EditStep::Update;
}

// Works in a fixed order: check the boxes, lock the pool, change the rows in memory, save, and
// only then report. Each early return leaves the panel open; apart from the case of no matching
// row, the step stays Update and OK tries again.
void PlayerStatsWindow::UpdateStep() {
    if (app_.updateRunning) {
        services_.dialogs.message(tr("Please finish the update that is running first."));
        return;
    }
    PlayerEdit edit;
    // The boxes are read before the lock is taken, so a typing mistake costs no access to the
    // pool's files.
    if (auto error = ReadPlayerEdit(nameBox_->text(), goalsBox_->text(), assistsBox_->text(),
                                    gamesBox_->text(), &edit)) {
        services_.dialogs.message(*error);
        return;
    }
    // The change begins here: the pool is locked and checked against its files, so that a change
    // another program made meanwhile is read first and never saved over.
    std::unique_ptr<PoolChangeScope> scope =
        BeginPoolChange(app_, services_.dialogs, services_.clock.today(), nullptr, &progress_);
    // Without a scope the change may not go on; the typed values stay in the boxes.
    if (!scope) return;
    int changed = 0;
    std::optional<PoolScoring> scoring;
    // A renamed player changes the keys the participants' file finds its clients by.
    const bool renames = edit.name != editor_.foundPlayer;
    std::optional<PoolState> before;
    // Copied after the lock, which may have read newer tables, and before the rows change:
    // RekeyedPeopleFile compares the two states. The copy of the whole pool is made just for a
    // rename.
    if (renames) before = app_.pool;
    try {
        scoring = LoadPoolScoring(scope->pair());
        // Runs before the rows are updated, because UpdatePlayerRows works with the same scoring.
        CatchUpRules(app_.pool, *scoring, progress_);
        changed = UpdatePlayerRows(app_.pool, editor_.foundPlayer, edit, progress_, &*scoring);
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("%1\rNothing was changed.").arg(e.message()));
        return;
    }
    if (changed == 0) {
        // Never " Updated" for values that went nowhere.
        const QString gone = QString::fromLatin1(editor_.foundPlayer);
        // The name was copied into gone first, since this reset wipes it and the message still
        // needs it.
        editor_ = PlayerEditor{};
        services_.dialogs.message(
            tr("No pick row holds %1 any more; nothing was stored.\rFind the player again.")
                .arg(gone.trimmed()));
        return;
    }
    // The rows carry the typed name now: a repeated OK after a failed save finds them again.
    editor_.foundPlayer = edit.name;
    // Saved at once, so that the files are never behind what the panel reported as updated; the
    // answer to "Edit another" then has nothing left to save.
    try {
        // The statistics and the participants' file are handed over together with the pool under
        // the one scope, so the scope has to live until SavePool returns.
        StageStatsFile(*scoring, scope->pair(), *scope);
        std::vector<FileContent> alongside;
        if (before)
            if (std::optional<FileContent> people =
                    RekeyedPeopleFile(scope->pair(), *before, app_.pool))
                alongside.push_back(std::move(*people));
        SavePool(app_.pool, *scope, ChangeKind::Edit, alongside);
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("The pool could not be saved.\r") + e.message());
        return;
    }
    scope.reset();  // the questions below may wait long; nothing is changed meanwhile
    services_.dialogs.message(tr(" Updated"));
    EmptyBoxes();
    const MsgResult again =
        services_.dialogs.message(tr("Edit another"), tr("Edit Player"), MsgButtons::YesNo,
                                  MsgIcon::Information, MsgResult::No);
    // Set before the answer is looked at, so either way the next OK searches. With Yes the panel
    // stays open with empty boxes, ready for another name.
    editor_.editStep = EditStep::Find;
    if (again == MsgResult::Yes) return;
    // Hides the whole window, panel included, but does not destroy it.
    hide();
}

void PlayerStatsWindow::EmptyBoxes() {
    for (QLineEdit* box : {nameBox_, goalsBox_, assistsBox_, gamesBox_}) box->clear();
}

void PlayerStatsWindow::closeEvent(QCloseEvent* event) {
    // Qt marks a close as spontaneous when it comes from the window system; a call of close() in
    // the program is not, and goes on to the base class.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void PlayerStatsWindow::cancelPressed() {
    surface_->clearSurface();
    hide();
}

// close() is the program's own, so closeEvent lets it through, and WA_DeleteOnClose then deletes
// the whole window, not just the panel. Nothing may use the window after that.
void PlayerStatsWindow::editCancelPressed() {
    editor_.editStep = EditStep::Find;
    close();
}

}  // namespace rinkbook
