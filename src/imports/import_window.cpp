// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/import_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "base/errors.h"
#include "imports/import_apply.h"
#include "imports/league_source.h"
#include "imports/source_row_window.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "pool/pool_change_scope.h"
#include "pool/season_settings.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "update/update_date.h"
#include "update/update_run.h"
#include "widgets/window_place.h"
#include "widgets/window_style.h"
#include "widgets/work_progress.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // The macro gives this struct a static tr(), which lets the free functions and the table model
    // below translate without being window members. The context name is part of each text's key:
    // under another name the existing translations are no longer found.
    Q_DECLARE_TR_FUNCTIONS(ImportWindow)
};
}  // namespace

namespace {

// True as soon as one of the three goalie numbers is lower in the source; equal numbers are no
// fall. It changes nothing in the match itself: the tooltip and apply() use it to pick the wording
// that names what fell.
bool GoalieFell(const PoolPlayer& player, const SourceRow& row) {
    return row.wins < player.goalie.wins || row.shutouts < player.goalie.shutouts ||
           row.otLosses < player.goalie.otLosses;
}

// The tool's words of what fell, as the organiser reads them: "wins or shutouts".
QString FallWords(const std::vector<std::string>& fell) {
    QStringList words;
    // The codes are compared as literal text, and one that is none of the five tested here comes
    // out as "OT losses". A further statistic needs its own branch before the last else.
    for (const std::string& what : fell) {
        if (what == "goals")
            words << Texts::tr("goals");
        else if (what == "assists")
            words << Texts::tr("assists");
        else if (what == "games")
            words << Texts::tr("games");
        else if (what == "wins")
            words << Texts::tr("wins");
        else if (what == "shutouts")
            words << Texts::tr("shutouts");
        else
            words << Texts::tr("OT losses");
    }
    // No word gives an empty text and one word stands alone, so the takeLast() below leaves at
    // least one word in front of the "or". Goals, wins and shutouts give "goals, wins or
    // shutouts".
    if (words.size() < 2) return words.join(QString());
    const QString last = words.takeLast();
    return Texts::tr("%1 or %2").arg(words.join(QStringLiteral(", ")), last);
}

QString Title() {
    return Texts::tr("Import Statistics");
}

// The length is passed along because a string_view need not end in a null character. Each byte
// becomes one character, so bytes above 127 are read as Latin-1 and not as UTF-8.
QString Latin1(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The busy pointer for the life of a scope.
class BusyPointer {
public:
    // Qt keeps override cursors on a stack, so each one set has to be restored exactly once. The
    // destructor does that also when an exception leaves the scope; a copy would restore twice,
    // hence the deleted copy operations.
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

// The preview as a table: the players in the session's display order, the ones to look at
// coloured.
class ImportPreviewModel final : public QAbstractTableModel {
public:
    // The model keeps a reference to the window's session and not a copy. preview() assigns a new
    // session into that same object, so the reference stays good, but order_ is out of date until
    // reset() runs.
    explicit ImportPreviewModel(const ImportSession& session) : session_(session) {}

    // Has to run after each change of the session's matches, before the table is painted again:
    // data() uses the numbers in order_ as unchecked indexes into the preview's players. Beginning
    // and ending the reset around the change makes the view drop its old indexes and selection.
    void reset() {
        beginResetModel();
        order_ = session_.loaded() ? session_.displayOrder() : std::vector<std::size_t>{};
        endResetModel();
    }
    // Turns a table row into an index into the preview's players. A row outside the table gives
    // -1, and so does the row -1 of an invalid index, which CurrentPlayer() relies on when nothing
    // is selected.
    int playerAt(int row) const {
        return row >= 0 && row < static_cast<int>(order_.size())
                   ? static_cast<int>(order_[static_cast<std::size_t>(row)])
                   : -1;
    }
    // The way back from a player to his row, by a plain search; -1 when he is not listed. Callers
    // hold on to the player and not the row, because a choice or a new match can move him.
    int rowOf(std::size_t player) const {
        for (std::size_t r = 0; r < order_.size(); ++r)
            if (order_[r] == player) return static_cast<int>(r);
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no children below its cells, so a valid parent has to answer 0 here and in
        // columnCount().
        return parent.isValid() ? 0 : static_cast<int>(order_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kPreviewColumns;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // The column number is the enumerator's value, so the order of PreviewColumn is the order
        // on screen, and kPreviewColumns has to grow with it.
        return PreviewHeader(static_cast<PreviewColumn>(section));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int player = playerAt(index.row());
        if (player < 0) return {};
        const PlayerMatch& m = session_.preview().players[static_cast<std::size_t>(player)];
        const auto column = static_cast<PreviewColumn>(index.column());
        switch (role) {
            case Qt::DisplayRole:
                return PreviewText(m, session_.source(), column, session_.rules());
            case Qt::TextAlignmentRole:
                // Columns not listed here are taken for numbers and set to the right. A new text
                // column has to be added to this condition.
                if (column != PreviewColumn::Player && column != PreviewColumn::SourceRow &&
                    column != PreviewColumn::How && column != PreviewColumn::Team)
                    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
                return {};
            case Qt::BackgroundRole:
                // The first test that fits decides the colour, so a missing or ambiguous match
                // goes before a decrease.
                if (m.status == MatchStatus::Unmatched) return QColor(255, 205, 205);
                if (m.status == MatchStatus::Ambiguous) return QColor(255, 240, 170);
                if (m.decrease) return QColor(255, 220, 160);
                return {};
            case Qt::FontRole: {
                // The values that fall stand out.
                if (m.status != MatchStatus::Matched || !m.decrease) return {};
                // m.row is used as an index without a further check; the test for Matched above
                // has to stay in front of it.
                const SourceRow& row = session_.source().rows[static_cast<std::size_t>(m.row)];
                // Games count as at least 1 on the source's side. With 0 games in the source, a
                // pool value of 1 is no fall (1 < 1 is false), while a pool value of 2 is (1 < 2).
                // Goalie numbers have no column of their own here, so their fall shows in the
                // row's colour and tooltip.
                const bool falls =
                    (column == PreviewColumn::NewGoals && row.goals < m.player.goals) ||
                    (column == PreviewColumn::NewAssists && row.assists < m.player.assists) ||
                    (column == PreviewColumn::NewGames &&
                     std::max(1, row.games.value()) < m.player.games.value());
                if (!falls) return {};
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            case Qt::ForegroundRole:
                // The row colours above are light, so their text is set to black whatever the
                // theme; under a dark theme its light text would be hard to read on them. Plain
                // rows keep the theme's colour.
                if (m.status != MatchStatus::Matched || m.decrease) return QColor(Qt::black);
                return {};
            case Qt::ToolTipRole:
                if (m.status == MatchStatus::Unmatched)
                    return Texts::tr(
                        "No row of the source has this name. Press Enter to "
                        "choose one, or leave the player as he is.");
                if (m.status == MatchStatus::Ambiguous)
                    return Texts::tr("Several rows fit. Press Enter to choose one.");
                if (m.decrease) {
                    const SourceRow& row = session_.source().rows[static_cast<std::size_t>(m.row)];
                    // A fallen goalie number gets the text that names each fallen statistic;
                    // without one the general text about goals, assists and games is used. apply()
                    // makes the same distinction in its question.
                    if (GoalieFell(m.player, row))
                        return Texts::tr("The source gives fewer %1 than the pool holds.")
                            .arg(FallWords(FallenStatistics(m.player, row)));
                    return Texts::tr(
                        "The source gives fewer goals, assists or games than "
                        "the pool holds.");
                }
                return {};
        }
        return {};
    }

private:
    const ImportSession& session_;
    std::vector<std::size_t> order_;
};

// Qt::Window makes this a window of its own, although the main window is its parent and owns it.
// The order of the steps below matters: controls first, then their connections, then the
// remembered values, which rely on both.
ImportWindow::ImportWindow(Shell& shell) : QWidget(&shell.mainWindow(), Qt::Window), shell_(shell) {
    // ShowImportWindow() finds an open window by this object name, so the two have to agree.
    setObjectName(QLatin1String(form::kImport));
    setWindowTitle(Title());
    // close() also deletes the window, through Qt's event loop, which is why the slots and key
    // handlers here can still return normally after calling it.
    setAttribute(Qt::WA_DeleteOnClose);
    model_ = std::make_unique<ImportPreviewModel>(session_);

    auto* layout = new QVBoxLayout(this);
    // The source: the league's statistics of a season, or a file or address of any site.
    auto* sourceGrid = new QGridLayout;
    leagueChoice_ = new QRadioButton(Texts::tr("&League statistics:"), this);
    leagueChoice_->setObjectName(QStringLiteral("optleague"));
    seasonBox_ = new QComboBox(this);
    seasonBox_->setObjectName(QStringLiteral("cboseason"));
    seasonBox_->setAccessibleName(Texts::tr("Season"));
    const LeagueSeason current = CurrentLeagueSeason(shell.services().clock.today());
    // Six seasons, newest first: with a current start year of 2026 the box holds 2026 down to
    // 2021. The year is stored as the item's data, which ChosenSource() and ShowRememberedSource()
    // use in place of the shown text.
    for (int year = current.startYear; year > current.startYear - 6; --year)
        seasonBox_->addItem(LeagueSeason{year, LeagueGames::Regular}.text(), year);
    gamesBox_ = new QComboBox(this);
    gamesBox_->setObjectName(QStringLiteral("cbogames"));
    gamesBox_->setAccessibleName(Texts::tr("Games"));
    // The order is part of the logic: index 0 is the regular season and index 1 the playoffs
    // wherever this box is read or set.
    gamesBox_->addItem(Texts::tr("Regular season"));
    gamesBox_->addItem(Texts::tr("Playoffs"));
    leagueSettingsButton_ = new QPushButton(Texts::tr("League Se&ttings..."), this);
    leagueSettingsButton_->setObjectName(QStringLiteral("btnleaguesettings"));
    leagueSettingsButton_->setToolTip(Texts::tr("The address of the league's statistics service"));
    fileChoice_ = new QRadioButton(Texts::tr("&File or address:"), this);
    fileChoice_->setObjectName(QStringLiteral("optfile"));
    sourceBox_ = new QLineEdit(this);
    sourceBox_->setObjectName(QStringLiteral("txtsource"));
    sourceBox_->setAccessibleName(Texts::tr("Source: a file or an http/https address"));
    sourceBox_->setClearButtonEnabled(true);
    NameClearButton(*sourceBox_);
    browseButton_ = new QPushButton(Texts::tr("&Browse..."), this);
    browseButton_->setObjectName(QStringLiteral("btnbrowse"));
    auto* previewButton = new QPushButton(Texts::tr("&Preview"), this);
    previewButton->setObjectName(QStringLiteral("btnpreview"));
    auto* leagueRow = new QHBoxLayout;
    leagueRow->addWidget(seasonBox_);
    leagueRow->addWidget(gamesBox_);
    leagueRow->addWidget(leagueSettingsButton_);
    leagueRow->addStretch(1);
    sourceGrid->addWidget(leagueChoice_, 0, 0);
    sourceGrid->addLayout(leagueRow, 0, 1, 1, 2);
    sourceGrid->addWidget(fileChoice_, 1, 0);
    sourceGrid->addWidget(sourceBox_, 1, 1);
    sourceGrid->addWidget(browseButton_, 1, 2);
    sourceGrid->addWidget(previewButton, 1, 3);
    sourceGrid->setColumnStretch(1, 1);
    layout->addLayout(sourceGrid);

    countsLabel_ = new QLabel(Texts::tr("Choose the league's statistics of a season, or a "
                                        "CSV or JSON file of this season's statistics or "
                                        "its address, then Preview."),
                              this);
    countsLabel_->setObjectName(QStringLiteral("labcounts"));
    countsLabel_->setWordWrap(true);
    layout->addWidget(countsLabel_);
    // The league's pages as they come: "Page 3 of 6".
    pagesBar_ = new QProgressBar(this);
    pagesBar_->setObjectName(QStringLiteral("barpages"));
    pagesBar_->setAccessibleName(Texts::tr("Pages of the league's answer"));
    pagesBar_->setTextVisible(true);
    pagesBar_->hide();
    layout->addWidget(pagesBar_);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("gridpreview"));
    table_->setAccessibleName(Texts::tr("Preview: each player of the pool and his source row"));
    table_->setModel(model_.get());
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    // Lets eventFilter() see the table's keys before the table handles them itself.
    table_->installEventFilter(this);
    layout->addWidget(table_, 1);

    refusedLabel_ = new QLabel(this);
    refusedLabel_->setObjectName(QStringLiteral("labrefused"));
    refusedList_ = new QListWidget(this);
    refusedList_->setObjectName(QStringLiteral("listrefused"));
    refusedList_->setAccessibleName(Texts::tr("Refused rows"));
    refusedList_->setMaximumHeight(90);
    refusedLabel_->setBuddy(refusedList_);
    layout->addWidget(refusedLabel_);
    layout->addWidget(refusedList_);
    // Label and list stay hidden until ShowPreview() finds refused rows, so the table has their
    // room.
    refusedLabel_->hide();
    refusedList_->hide();

    writeParsedBox_ = new QCheckBox(
        Texts::tr("Also &write parsed.txt and parspik.txt from this source (for Create New "
                  "Pickfile and Internet Update)"),
        this);
    writeParsedBox_->setObjectName(QStringLiteral("chkparsed"));
    layout->addWidget(writeParsedBox_);

    auto* buttons = new QHBoxLayout;
    chooseButton_ = new QPushButton(Texts::tr("C&hoose Row..."), this);
    chooseButton_->setObjectName(QStringLiteral("btnchoose"));
    applyButton_ = new QPushButton(Texts::tr("&Apply"), this);
    applyButton_->setObjectName(QStringLiteral("btnapply"));
    auto* cancelButton = new QPushButton(Texts::tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("btncancel"));
    buttons->addWidget(chooseButton_);
    buttons->addStretch(1);
    buttons->addWidget(applyButton_);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(browseButton_, &QPushButton::clicked, this, &ImportWindow::browse);
    connect(leagueSettingsButton_, &QPushButton::clicked, this, &ImportWindow::leagueSettings);
    // The two buttons exclude each other, so one click toggles both and this runs twice. That does
    // no harm, since UpdateSourceControls() just reads the present state.
    connect(leagueChoice_, &QRadioButton::toggled, this, [this] { UpdateSourceControls(); });
    connect(fileChoice_, &QRadioButton::toggled, this, [this] { UpdateSourceControls(); });
    // Typing an address is choosing it.
    connect(sourceBox_, &QLineEdit::textEdited, this, [this] { fileChoice_->setChecked(true); });
    connect(previewButton, &QPushButton::clicked, this, &ImportWindow::preview);
    connect(sourceBox_, &QLineEdit::returnPressed, this, &ImportWindow::preview);
    connect(chooseButton_, &QPushButton::clicked, this, &ImportWindow::chooseRow);
    connect(applyButton_, &QPushButton::clicked, this, &ImportWindow::apply);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(table_, &QTableView::doubleClicked, this, &ImportWindow::chooseRow);

    // The user's settings: the last source, the check box, the window's place and size; over
    // them the pool's own choice of source.
    if (QSettings* settings = shell.services().settings) {
        sourceBox_->setText(settings->value(QStringLiteral("import/source")).toString());
        writeParsedBox_->setChecked(settings->value(QStringLiteral("import/writeParsed")).toBool());
    }
    // Has to come after the user's settings are read: a file or address kept with the pool
    // replaces the text just put into the box, and without one that text stays.
    ShowRememberedSource();
    // Without a remembered place the window takes 980 by 620 at most, but no more than the main
    // window's size, and is centred over it. Over a main window of 800 by 600 it opens at 800 by
    // 600.
    if (!RememberWindowPlace(*this, shell.services().settings)) {
        const QRect over = shell.mainWindow().geometry();
        resize(std::min(980, over.width()), std::min(620, over.height()));
        move(over.center() - rect().center());
    }
    // Each call places its second widget right after the first, so the pairs form a chain and have
    // to stay in this sequence.
    setTabOrder(leagueChoice_, seasonBox_);
    setTabOrder(seasonBox_, gamesBox_);
    setTabOrder(gamesBox_, leagueSettingsButton_);
    setTabOrder(leagueSettingsButton_, fileChoice_);
    setTabOrder(fileChoice_, sourceBox_);
    setTabOrder(sourceBox_, browseButton_);
    setTabOrder(browseButton_, previewButton);
    setTabOrder(previewButton, table_);
    // The window opens on the source it remembers.
    (LeagueChosen() ? static_cast<QWidget*>(seasonBox_) : sourceBox_)->setFocus();
    // Nothing is loaded yet, so this leaves both Choose Row and Apply disabled until the first
    // preview.
    UpdateButtons();
}

// The model's class is defined in this file alone, and destroying model_ needs the complete type,
// so the destructor is defined here.
ImportWindow::~ImportWindow() = default;

// The check box is kept on every way of closing, Cancel and Escape included, unlike the source,
// which preview() stores after a successful read.
void ImportWindow::closeEvent(QCloseEvent* event) {
    if (QSettings* settings = shell_.services().settings)
        settings->setValue(QStringLiteral("import/writeParsed"), writeParsedBox_->isChecked());
    QWidget::closeEvent(event);
}

// Qt sends ActivationChange for losing the focus as well as for gaining it, hence the test of
// isActiveWindow(). The test for a stale preview spares the table a reset, and the organiser his
// scroll position, when the picks are unchanged.
void ImportWindow::changeEvent(QEvent* event) {
    // Back in the window after another command changed the pool: the preview follows it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && session_.loaded() &&
        session_.stale(shell_.app().pool))
        Rematch();
    QWidget::changeEvent(event);
}

// True means that a new preview has just replaced the one the organiser was looking at.
// chooseRow() and apply() stop on it, so that no action is taken on rows he has not seen.
bool ImportWindow::Rematch() {
    // Before the first preview there is nothing to match again (Enter on the empty table).
    if (!session_.loaded() || !session_.stale(shell_.app().pool)) return false;
    session_.match(shell_.app().pool);
    ShowPreview();
    return true;
}

void ImportWindow::browse() {
    fileChoice_->setChecked(true);
    const QString current = sourceBox_->text().trimmed();
    // The dialog starts in the folder of the file named in the box; an empty box or an address has
    // no folder, so the program's own is used.
    const QString folder = current.isEmpty() || IsSourceAddress(current)
                               ? shell_.app().appDir
                               : QFileInfo(current).absolutePath();
    const QString chosen = shell_.services().dialogs.openFile(
        folder, Texts::tr("Statistics (*.csv *.json *.txt);;All files (*)"), QStringLiteral("csv"));
    if (chosen.isEmpty()) return;
    sourceBox_->setText(chosen);
    preview();
}

// Reads the chosen source and matches it against the pool. The work is done in a session of its
// own, which replaces the window's when both steps have succeeded; the preview on screen is
// otherwise kept, with the choices made in it.
void ImportWindow::preview() {
    const QString source = ChosenSource();
    Dialogs& dialogs = shell_.services().dialogs;
    if (source.isEmpty()) {
        dialogs.message(Texts::tr("Choose a statistics file first, or type its address."), Title());
        sourceBox_->setFocus();
        return;
    }
    if (!MayStartUpdate(shell_.app(), dialogs)) return;
    SourceOptions options;
    options.today = shell_.services().clock.today();
    options.leagueUrl = leagueUrl_;
    options.goalies = PoolHasGoalie(shell_.app().pool);
    options.onPage = [this](const LeaguePage& page) { ShowPage(page); };
    if (LeagueChosen()) {
        // A range from 0 to 0 makes Qt show a moving busy bar, since the number of pages is not
        // known before the first answer. ShowPage() then sets the real range.
        pagesBar_->setRange(0, 0);
        pagesBar_->setFormat(Texts::tr("Asking the league for the first page..."));
        pagesBar_->show();
    }
    // A large file's rows counted as they are read, in a dialog that can stop it; the league's
    // pages have their own bar.
    WorkProgressDialog progress(this, Texts::tr("row"));
    if (!LeagueChosen()) {
        progress.begin(QT_TRANSLATE_NOOP("Progress", "Reading the source"), 0);
        options.progress = &progress;
    }
    try {
        BusyPointer busy;
        // A fresh session holds no choices, so rows chosen by hand in the preview before are not
        // carried over to a newly read source. They do survive a Rematch(), which keeps the same
        // session.
        ImportSession loaded;
        loaded.load(source, shell_.services().http, shell_.app().appFile(AliasesFileName()),
                    options);
        loaded.match(shell_.app().pool);
        // Reached only when neither load() nor match() threw; moving the session in any earlier
        // would lose the old preview on a failure.
        session_ = std::move(loaded);
    } catch (const RinkbookError& e) {
        pagesBar_->hide();
        dialogs.message(Texts::tr("The statistics could not be read, so nothing was "
                                  "changed.\r") +
                            e.message(),
                        Title());
        (LeagueChosen() ? static_cast<QWidget*>(seasonBox_) : sourceBox_)->setFocus();
        return;
    } catch (const WorkStopped&) {
        // The preview shown before stays; nothing was read into it.
        countsLabel_->setText(Texts::tr("Reading %1 was stopped; nothing was changed.")
                                  .arg(QFileInfo(source).fileName()));
        // The progress dialog is passed on for a file or address alone, so the focus goes back to
        // the source box here without asking which source was chosen.
        sourceBox_->setFocus();
        return;
    }
    pagesBar_->hide();
    // The box's text is stored once it has proved readable. A league preview leaves the last file
    // or address as it was, ready for a switch back.
    if (QSettings* settings = shell_.services().settings)
        if (!LeagueChosen()) settings->setValue(QStringLiteral("import/source"), source);
    ShowPreview();
    table_->setFocus();
    // The players who need attention are listed first, so row 0 is where the organiser starts.
    // This replaces the selection that ShowPreview() may have carried over.
    if (model_->rowCount() > 0) table_->selectRow(0);
}

void ImportWindow::ShowPreview() {
    // Taken before the reset, which clears the table's current index. It is the player's index and
    // not his row, as the new order may put him elsewhere.
    const int keep = CurrentPlayer();
    model_->reset();
    QString counts = session_.loaded() ? session_.countsText() : QString();
    if (const QString nothing = session_.nothingToApply(); !nothing.isEmpty())
        counts += QLatin1Char('\n') + nothing;
    countsLabel_->setText(counts);
    // A second line takes its room now, not at the next layout pass.
    layout()->activate();
    const StatsSource& source = session_.source();
    refusedList_->clear();
    for (const RefusedRow& r : source.refused)
        refusedList_->addItem(
            QStringLiteral("%1 %2: %3").arg(PlaceWord(source.kind)).arg(r.line).arg(r.reason()));
    refusedLabel_->setText(
        Texts::tr("&Refused rows (%1), not used for any player:").arg(source.refused.size()));
    refusedLabel_->setVisible(!source.refused.empty());
    refusedList_->setVisible(!source.refused.empty());
    table_->resizeColumnsToContents();
    // Sized to their texts, the columns leave the last one to fill what is left.
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    // A player who is no longer listed gives row -1, for which selectRow() selects nothing.
    if (keep >= 0) table_->selectRow(model_->rowOf(static_cast<std::size_t>(keep)));
    UpdateButtons();
}

void ImportWindow::UpdateButtons() {
    // Choosing a row needs players and source rows, but no match yet; Apply also needs something
    // to apply. A preview with nothing matched can therefore still be worked on by hand until
    // Apply becomes available.
    const bool loaded = session_.loaded() && !session_.preview().players.empty();
    // Rows chosen by hand may give a preview without a match something to apply.
    const bool applies = loaded && session_.nothingToApply().isEmpty();
    chooseButton_->setEnabled(loaded && !session_.source().rows.empty());
    applyButton_->setEnabled(applies);
    applyButton_->setDefault(applies);
}

int ImportWindow::CurrentPlayer() const {
    return model_->playerAt(table_->currentIndex().row());
}

void ImportWindow::chooseRow() {
    // If the pool's picks have changed, the selected row may now belong to another player, so this
    // call just shows the new preview.
    if (Rematch()) return;  // the organiser looks at the new preview first
    const int player = CurrentPlayer();
    if (player < 0) return;
    if (ChooseSourceRowFor(session_, static_cast<std::size_t>(player), this)) {
        ShowPreview();
        // A choice can move the player to another group of the display order, for instance from
        // the not found at the top to those chosen by the organiser. Selecting by player follows
        // him there.
        table_->selectRow(model_->rowOf(static_cast<std::size_t>(player)));
    }
    table_->setFocus();
}

// Runs in a fixed order: take the pool's lock, make sure the preview still fits the pool, ask
// about falling numbers, ask for the date, then write. Each return before ApplyImport() leaves the
// pool without the import, and the lock goes with the scope object when the method ends.
void ImportWindow::apply() {
    AppContext& app = shell_.app();
    Dialogs& dialogs = shell_.services().dialogs;
    if (!session_.loaded() || !MayStartUpdate(app, dialogs)) return;
    // The pool's lock from here until it is saved; the pool is read again first if another
    // program changed its files since they were loaded (the organiser is told).
    const std::unique_ptr<PoolChangeScope> scope =
        BeginPoolChange(app, dialogs, shell_.services().clock.today());
    // Without a scope the change may not begin, and nothing has been altered yet.
    if (!scope) return;
    // Checked after the scope is taken, because beginning the change may have read the pool again.
    // Checked earlier, the preview could still belong to the picks from before that.
    if (Rematch()) {
        dialogs.message(Texts::tr("The pool has changed since the preview was made. Look at "
                                  "the new preview, then Apply again."),
                        Title());
        return;
    }
    if (const QString nothing = session_.nothingToApply(); !nothing.isEmpty()) {
        dialogs.message(nothing, Title());
        return;
    }
    const ImportPreview& preview = session_.preview();
    if (preview.decreasing > 0) {
        QStringList lines;
        bool goalieFell = false;
        // The same order as in the table, so the lines of the question can be found again there.
        for (std::size_t i : session_.displayOrder()) {
            const PlayerMatch& m = preview.players[i];
            if (m.status != MatchStatus::Matched || !m.decrease) continue;
            const SourceRow& row = session_.source().rows[static_cast<std::size_t>(m.row)];
            QStringList falls;
            // Adds a text only for a real fall: 24 goals in the pool and 22 in the source give
            // "goals from 24 to 22", equal or higher numbers give nothing. All six statistics can
            // go through it, for skaters and goalies alike.
            auto fall = [&](const QString& what, int from, int to) {
                if (to < from) falls << Texts::tr("%1 from %2 to %3").arg(what).arg(from).arg(to);
            };
            fall(Texts::tr("goals"), m.player.goals.value(), row.goals.value());
            fall(Texts::tr("assists"), m.player.assists.value(), row.assists.value());
            // The source's games count as at least 1, as in the table's bold type: 3 in the pool
            // and 0 in the source read "games from 3 to 1".
            fall(Texts::tr("games"), m.player.games.value(), std::max(1, row.games.value()));
            fall(Texts::tr("wins"), m.player.goalie.wins.value(), row.wins.value());
            fall(Texts::tr("shutouts"), m.player.goalie.shutouts.value(), row.shutouts.value());
            fall(Texts::tr("OT losses"), m.player.goalie.otLosses.value(), row.otLosses.value());
            if (GoalieFell(m.player, row)) goalieFell = true;
            lines << Latin1(m.player.name) + QStringLiteral(": ") +
                         falls.join(QStringLiteral(", "));
        }
        // Keeps the question to a readable height: 15 lines become the first 12 and "...". The
        // number in the question comes from preview.decreasing and still counts them all.
        if (lines.size() > 12) lines = lines.mid(0, 12) << QStringLiteral("...");
        // A goalie's fall names what fell; otherwise the question keeps its words.
        const QString question =
            goalieFell ? Texts::tr(
                             "%1 of the matched players would have fewer %2 than the pool holds "
                             "now:\r%3\r\rApply the import all the same?")
                             .arg(preview.decreasing)
                             .arg(QString::fromStdString(DecreaseWords(preview, session_.source())))
                             .arg(lines.join(QLatin1Char('\r')))
                       : Texts::tr(
                             "%1 of the matched players would have fewer goals, assists or "
                             "games than the pool holds now:\r%2\r\rApply the import all "
                             "the same?")
                             .arg(preview.decreasing)
                             .arg(lines.join(QLatin1Char('\r')));
        if (!Confirm(dialogs, question, Title())) return;
    }
    // The date question gets an empty pool state of its own, so it works without the open pool;
    // its answer is the returned date.
    PoolState forDate;
    const std::string date = AskUpdateDate(forDate, dialogs, shell_.services().clock);
    // An empty date ends the import here, before anything is written.
    if (date.empty()) return;

    ImportOptions options;
    options.appDir = app.appDir;
    options.aliasesPath = app.appFile(AliasesFileName());
    options.writeParsed = writeParsedBox_->isChecked();
    // The pairs to remember travel with the import, so giving up at one of the questions above
    // leaves the aliases file alone.
    options.remember = session_.remembered();
    options.sourceName = session_.sourceName();
    ImportResult result;
    try {
        // These three objects last just for the import. They are destroyed in reverse order before
        // a catch block runs, so the error message appears with the normal pointer and the
        // commands available again.
        UpdateRunningScope running(app);
        CommandsBlocked blocked(shell_);
        BusyPointer busy;
        result = ApplyImport(app.pool, preview, session_.source(), date, options,
                             shell_.statsSurface(), *scope);
    } catch (const RinkbookError& e) {
        dialogs.message(
            Texts::tr("The import could not be applied; the pool files were not changed.\r") +
                e.message(),
            Title());
        return;
    }
    // Done after the import has succeeded, so a source that was merely previewed does not become
    // the pool's choice. A failure in here shows its own message and does not undo the import.
    RememberSource();
    shell_.poolReplaced();
    dialogs.message(ImportSummaryText(result), Title());
    close();
}

bool ImportWindow::LeagueChosen() const {
    return leagueChoice_->isChecked();
}

QString ImportWindow::ChosenSource() const {
    if (!LeagueChosen()) return sourceBox_->text().trimmed();
    // The year is read from the item's data, so the shown text of a season can change without harm
    // to the source's name.
    const LeagueGames games =
        gamesBox_->currentIndex() == 1 ? LeagueGames::Playoffs : LeagueGames::Regular;
    return LeagueSourceText({seasonBox_->currentData().toInt(), games});
}

void ImportWindow::ShowRememberedSource() {
    leagueUrl_.clear();
    // File is the starting point for each early return below. Those returns call
    // UpdateSourceControls() themselves, because toggled is not sent when the button was already
    // checked.
    fileChoice_->setChecked(true);
    const PoolState& pool = shell_.app().pool;
    if (!pool.isOpen()) return UpdateSourceControls();
    SeasonSettings::Source remembered;
    try {
        remembered =
            ReadSeasonSettings(SeasonSettingsPath({pool.headerPath, pool.dataPath})).source;
    } catch (const RinkbookError&) {
        // A settings file that cannot be read is told where it is used (the weekly routine);
        // here the import goes on without it.
        return UpdateSourceControls();
    }
    // Taken over for every kind of source, so the pool's service address is there if the organiser
    // switches to the league.
    leagueUrl_ = remembered.leagueUrl;
    if (remembered.kind == QStringLiteral("league")) {
        leagueChoice_->setChecked(true);
        if (const std::optional<LeagueSeason> season = ParseLeagueSeason(remembered.season)) {
            // A season older than the six offered is added at the end instead of being replaced by
            // another. With 2026 to 2021 in the box, 2019 is not found, becomes the seventh item
            // and gets index 6.
            int at = seasonBox_->findData(season->startYear);
            if (at < 0) {
                seasonBox_->addItem(season->text(), season->startYear);
                at = seasonBox_->count() - 1;
            }
            seasonBox_->setCurrentIndex(at);
        }
        // Any other text than "playoffs", an empty one included, means the regular season.
        gamesBox_->setCurrentIndex(remembered.games == QStringLiteral("playoffs") ? 1 : 0);
    } else if (remembered.kind == QStringLiteral("address") && !remembered.address.isEmpty()) {
        sourceBox_->setText(remembered.address);
    } else if (remembered.kind == QStringLiteral("file") && !remembered.file.isEmpty()) {
        sourceBox_->setText(remembered.file);
    }
    UpdateSourceControls();
}

void ImportWindow::RememberSource() {
    const PoolState& pool = shell_.app().pool;
    const QString path = SeasonSettingsPath({pool.headerPath, pool.dataPath});
    try {
        // Read again as it stands: the other sections are the weekly routine's and the others'.
        SeasonSettings settings = ReadSeasonSettings(path);
        // s refers into settings, so the assignments below change what is saved; before has to be
        // a true copy for the comparison to notice them.
        SeasonSettings::Source& s = settings.source;
        const SeasonSettings::Source before = s;
        // Only the fields of the chosen kind are overwritten. A file or address used earlier stays
        // in the settings while the league is the source, and the other way round.
        if (LeagueChosen()) {
            s.kind = QStringLiteral("league");
            // Saved as the box's text, which ParseLeagueSeason() has to be able to read back in
            // ShowRememberedSource().
            s.season = seasonBox_->currentText();
            s.games = gamesBox_->currentIndex() == 1 ? QStringLiteral("playoffs")
                                                     : QStringLiteral("regular");
        } else if (IsSourceAddress(ChosenSource())) {
            s.kind = QStringLiteral("address");
            s.address = ChosenSource();
        } else {
            s.kind = QStringLiteral("file");
            s.file = ChosenSource();
        }
        s.leagueUrl = leagueUrl_;
        // The file is written only if one of the six fields differs, so importing again from the
        // same source leaves it untouched.
        if (s.kind != before.kind || s.season != before.season || s.games != before.games ||
            s.address != before.address || s.file != before.file || s.leagueUrl != before.leagueUrl)
            SaveSeasonSettings(path, settings);
    } catch (const RinkbookError& e) {
        // The import is applied; only the choice of source is not kept for the next one.
        shell_.services().dialogs.message(
            Texts::tr("The choice of source could not be kept for the next import.\r") +
                e.message(),
            Title());
    }
}

// Enables the controls of the chosen source and disables the other's. It depends on the radio
// buttons alone, so it can be called at any time and any number of times.
void ImportWindow::UpdateSourceControls() {
    const bool league = LeagueChosen();
    seasonBox_->setEnabled(league);
    gamesBox_->setEnabled(league);
    leagueSettingsButton_->setEnabled(league);
    sourceBox_->setEnabled(!league);
    browseButton_->setEnabled(!league);
}

// Called through options.onPage while preview() is still loading. Page 3 of 6 sets the range 0 to
// 6 and the value 3, a half-filled bar.
void ImportWindow::ShowPage(const LeaguePage& page) {
    pagesBar_->setRange(0, page.pages);
    pagesBar_->setValue(page.page);
    pagesBar_->setFormat(LeaguePageText(page));
    pagesBar_->show();
}

// The new address stays in the window until the next Preview uses it; it reaches the pool's
// settings through RememberSource() after an import is applied. A preview already shown is not
// read again.
void ImportWindow::leagueSettings() {
    Dialogs& dialogs = shell_.services().dialogs;
    const QString typed =
        dialogs
            .input(Texts::tr("The address of the league's statistics service (https):"),
                   Texts::tr("League Settings"),
                   leagueUrl_.isEmpty() ? DefaultLeagueUrl() : leagueUrl_)
            .trimmed();
    // An input box gives the empty text for Cancel: nothing changes. The league's own address
    // typed again is the default.
    if (typed.isEmpty()) return;
    // The default is kept as an empty text, which the input box above turns back into the full
    // address. A pool on the default thus holds no copy of it.
    if (typed == DefaultLeagueUrl()) {
        leagueUrl_.clear();
        return;
    }
    // An empty refusal means the address is accepted. A refused one leaves leagueUrl_ as it was.
    if (const QString refusal = LeagueUrlRefusal(typed); !refusal.isEmpty()) {
        dialogs.message(refusal, Texts::tr("League Settings"));
        return;
    }
    leagueUrl_ = typed;
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt has separate codes for the main Enter key and the one on the number pad. Returning
        // true keeps the key from the table's own handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    // All other keys and events go on to the table, so moving about in it works as usual.
    return QWidget::eventFilter(watched, event);
}

void ImportWindow::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the window as Cancel does, from wherever the focus is.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AddImportEntries(Shell& shell) {
    // The action keeps a reference to the shell, which therefore has to outlive the menu entry.
    QAction* action = shell.seasonMenu().add(
        {.objectName = "mnuiimport",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Import Statistics..."),
         .needsPool = true,
         .changesPool = true,
         .run = [&shell] { ShowImportWindow(shell); }});
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

ImportWindow* ShowImportWindow(Shell& shell) {
    // One import window at a time: a second call brings the open one to the front with its preview
    // and choices intact. Closing deletes the window, so the next call after that builds a new
    // one.
    auto* window = shell.mainWindow().findChild<ImportWindow*>(QLatin1String(form::kImport));
    // Not deleted by hand anywhere: the main window owns it as its parent, and closing it deletes
    // it earlier.
    if (!window) window = new ImportWindow(shell);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace rinkbook
