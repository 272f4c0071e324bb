// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "base/errors.h"
#include "base/file_io.h"
#include "history/history_chart_widget.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/translations.h"
#include "pool/pool_change.h"
#include "pool/report_target.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"
#include "widgets/work_progress.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryWindow)
};
}  // namespace

namespace {

// 1st, 2nd, 3rd, 4th, ... 11th, 12th, 13th, 21st; 1er, 2e in French.
QString Ordinal(int n) {
    // The language is asked for at each call, so the same number follows the interface: 2 gives
    // 2nd in English and 2e in French.
    return OrdinalIn(UiLanguage(), n);
}

// What a change was, as the window names it: the history's stored text, which the French
// program names in its own words.
const char* const kKindNames[] = {
    QT_TRANSLATE_NOOP("HistoryKind", "found"),
    QT_TRANSLATE_NOOP("HistoryKind", "new pool"),
    QT_TRANSLATE_NOOP("HistoryKind", "append"),
    QT_TRANSLATE_NOOP("HistoryKind", "manual update"),
    QT_TRANSLATE_NOOP("HistoryKind", "internet update"),
    QT_TRANSLATE_NOOP("HistoryKind", "import"),
    QT_TRANSLATE_NOOP("HistoryKind", "edit"),
    QT_TRANSLATE_NOOP("HistoryKind", "undo"),
    QT_TRANSLATE_NOOP("HistoryKind", "rules"),
    QT_TRANSLATE_NOOP("HistoryKind", "move"),
};

// Compares by content, since stored is a std::string, and looks up the translation at the time of
// the call: the array above only marks its texts for the translator. A kind that is not in the
// array is shown as stored, untranslated.
QString KindName(const std::string& stored) {
    for (const char* name : kKindNames)
        if (stored == name) return QCoreApplication::translate("HistoryKind", name);
    return QString::fromLatin1(stored);
}

// A competition place: "5th", or "tied 5th" when another client shares it.
QString SharedOrdinal(int n, bool tied) {
    return tied ? QCoreApplication::translate("HistoryWindow", "tied %1").arg(Ordinal(n))
                : Ordinal(n);
}

// All client columns are counted from here: column c belongs to client (c - 2) / 2, and an even
// offset is the place, an odd one the points. Column 7 has offset 5, so it holds the points of
// client 2, counted from 0. The model, the header and the hiding of columns in reload() all depend
// on this layout.
constexpr int kFixedColumns = 2;  // date, what

}  // namespace

// Rows: the entries, oldest first. Columns: the date, what it was, then each client's place and
// points side by side.
class SeasonTableModel : public QAbstractTableModel {
public:
    // Keeps a reference, not a copy: the table must outlive the model, and a new season has to be
    // assigned into that same object, as HistoryWindow::reload() does.
    explicit SeasonTableModel(const SeasonTable& table) : table_(table) {}

    // A new read can change the rows and the clients' columns together, so the views are told to
    // start over instead of being given single inserts and removals.
    void reset() {
        beginResetModel();
        endResetModel();
    }

    // Cells have no children: a valid parent has to give 0 here and in columnCount(), as Qt
    // expects of a flat table.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
    }
    // Two columns for each client after the fixed ones: 30 clients make 2 + 2 * 30 = 62 columns.
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kFixedColumns + 2 * static_cast<int>(table_.clientCount());
    }

    // The roles are sorted out first: font, colour and alignment return early, and what is left
    // after the display and tooltip check is text. The first two columns give the same text for
    // both roles, so a cut-off cell can be read in full in its tooltip.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto row = static_cast<std::size_t>(index.row());
        const HistoryEntry& e = table_.entry(row);
        // An entry that no longer stands remains in the table, in grey italics across the whole
        // row, so that the sequence of changes stays readable.
        if (role == Qt::FontRole && !table_.stands(row)) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        if (role == Qt::ForegroundRole && !table_.stands(row)) return QColor(110, 110, 110);
        if (role == Qt::TextAlignmentRole && index.column() >= kFixedColumns)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        if (index.column() == 0) return QString::fromLatin1(e.date);
        if (index.column() == 1) return What(row);
        // Integer division brings both columns of a group to the same client: columns 4 and 5 have
        // offsets 2 and 3, and both give client 1.
        const auto k = static_cast<std::size_t>(index.column() - kFixedColumns) / 2;
        const int place = table_.place(row, k);
        // Place 0 means that the client was not in the pool at that entry. Both cells stay blank
        // instead of showing a 0 that would look like a result, and only the tooltip says why.
        if (place == 0)
            return role == Qt::ToolTipRole ? Texts::tr("Not in the pool then") : QVariant();
        if (role == Qt::ToolTipRole) {
            // The week's points are optional: without a value the tooltip says they are out of
            // range, while the place and the total are still given.
            const std::optional<int> week = table_.weekPoints(row, k);
            return Texts::tr("%1: %2, %3 points (%4)")
                .arg(QString::fromLatin1(table_.client(k).name), Ordinal(place))
                .arg(table_.points(row, k))
                .arg(week ? Texts::tr("%1 this week").arg(*week)
                          : Texts::tr("this week's points out of range"));
        }
        return (index.column() - kFixedColumns) % 2 == 0 ? place : table_.points(row, k);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Row numbers start at 1 for the reader, while row indexes start at 0.
        if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? section + 1 : QVariant();
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        if (section == 0) return Texts::tr("Date");
        if (section == 1) return Texts::tr("What");
        // The same column arithmetic as in data(); the two must change together, or the headings
        // would name another client than the cells below them.
        const auto k = static_cast<std::size_t>(section - kFixedColumns) / 2;
        const QString part =
            (section - kFixedColumns) % 2 == 0 ? Texts::tr("Place") : Texts::tr("Points");
        if (role == Qt::ToolTipRole)
            return QString::fromLatin1(table_.client(k).name) + QStringLiteral(": ") + part;
        return part;
    }

    // The client a column belongs to: its name spans the column group.
    QString groupName(int section) const {
        // An empty name tells GroupHeader that the column belongs to no group, and it then paints
        // one plain heading over the full height.
        if (section < kFixedColumns) return {};
        return QString::fromLatin1(
            table_.client(static_cast<std::size_t>(section - kFixedColumns) / 2).name);
    }

    // Builds the text of the second column from the kind, the entry it undoes and whether it still
    // stands. An undo that points at an append reads as the undo of the append of that entry's
    // date.
    QString What(std::size_t row) const {
        const HistoryEntry& e = table_.entry(row);
        QString what = KindName(e.kind);
        // An undoes of 0 means that the entry undoes nothing. Otherwise the target is searched for
        // by its id, not by its row, and when no entry has that id the plain kind name stays.
        if (e.undoes != 0)
            for (std::size_t r = 0; r < table_.rowCount(); ++r)
                if (table_.entry(r).id == e.undoes)
                    what = Texts::tr("%1 of the %2 of %3")
                               .arg(what, KindName(table_.entry(r).kind),
                                    QString::fromLatin1(table_.entry(r).date));
        // An undo entry is left without the "(undone)" suffix even when it does not stand; data()
        // still shows it in grey italics then.
        if (e.kind != StoredText(ChangeKind::Undo) && !table_.stands(row))
            what = Texts::tr("%1 (undone)").arg(what);
        return what;
    }

private:
    const SeasonTable& table_;
};

namespace {

// A header of two lines: the client's name across its two columns, "Place" and "Points" below.
class GroupHeader : public QHeaderView {
public:
    // Takes the model as its own type because paintSection() needs groupName(), which the general
    // model interface of a header view does not offer.
    GroupHeader(const SeasonTableModel& model, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), model_(model) {
        setSectionsClickable(false);
        setDefaultAlignment(Qt::AlignCenter);
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        // Room for two lines of text and 12 pixels of margin: a font 16 pixels high gives 44.
        // paintSection() divides this height between the name and the column heading.
        size.setHeight(2 * fontMetrics().height() + 12);
        return size;
    }

protected:
    // Qt asks for one section at a time, so a name that spans two columns cannot be painted in one
    // go. Each section paints its own heading in the lower half and its own part of the shared
    // name in the upper half.
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = section;
        option.textAlignment = Qt::AlignCenter;
        option.text = model_.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString group = model_.groupName(section);
        if (group.isEmpty()) {
            option.rect = rect;
            style()->drawControl(QStyle::CE_Header, &option, painter, this);
            return;
        }
        // The lower part takes the rest of the division, so an odd height leaves no gap: 45 pixels
        // give 22 above and 23 below.
        const int half = rect.height() / 2;
        option.rect = QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        // The name is drawn across both columns of its group; each column paints its own part.
        const bool first = (section - kFixedColumns) % 2 == 0;
        // Both columns must work out the same span, or the two parts of the name would not meet.
        // With columns 64 wide at 100 and 164, the second starts at 164 - 64 = 100, like the
        // first, and both get a span 128 wide. It is computed from the sizes alone, so it also
        // holds when the partner is scrolled out of view.
        const int partner = first ? section + 1 : section - 1;
        const int left = first ? rect.left() : rect.left() - sectionSize(partner);
        const QRect span(left, rect.top(), sectionSize(section) + sectionSize(partner), half);
        painter->save();
        // The whole name is drawn each time, but only the part over this section may show; without
        // the clip, one column would paint over its neighbour. The save and restore around it keep
        // the clip from reaching later painting.
        painter->setClipRect(rect.intersected(span));
        option.rect = span;
        option.text = fontMetrics().elidedText(group, Qt::ElideRight, span.width() - 6);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }

private:
    const SeasonTableModel& model_;
};

}  // namespace

HistoryWindow::HistoryWindow(const PoolPaths& pool, Dialogs& dialogs, QAction* undo,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), pool_(pool), dialogs_(dialogs) {
    setObjectName(QLatin1String(form::kHistory));
    setWindowTitle(Texts::tr("Season History"));
    // Closing the window deletes it, so it must be created with new, and a pointer kept elsewhere
    // is no longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order of the steps matters: the views made in BuildControls() take this model, and
    // reload() at the end fills the controls that BuildControls() has made.
    model_ = std::make_unique<SeasonTableModel>(table_);
    BuildControls(undo);
    resize(1180, 860);
    // The history grows while the window is open (an update here, a scheduled rinkbook-cli):
    // a look at the file's time now and then, and when the window comes to the front.
    watch_ = new QTimer(this);
    watch_->setInterval(kPollMs);
    connect(watch_, &QTimer::timeout, this, &HistoryWindow::ReloadIfChanged);
    watch_->start();
    reload();
}

// Defined here and not in the header, because the unique_ptr needs the complete SeasonTableModel
// to delete it, and the header only declares that class.
HistoryWindow::~HistoryWindow() = default;

// Creates the controls and their connections but fills in no history; that is left to reload(). A
// null undo leaves out the undo button.
void HistoryWindow::BuildControls(QAction* undo) {
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lbltitle"));
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    title_->setFont(big);
    layout->addWidget(title_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);

    // The table: date and what stay in view while the clients' columns scroll beside them.
    auto* tablePane = new QWidget(splitter);
    auto* tableLayout = new QHBoxLayout(tablePane);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    fixedView_ = new QTableView(tablePane);
    fixedView_->setObjectName(QStringLiteral("tblentries"));
    fixedView_->setAccessibleName(Texts::tr("Season history: date and change"));
    clientView_ = new QTableView(tablePane);
    clientView_->setObjectName(QStringLiteral("tblclients"));
    clientView_->setAccessibleName(Texts::tr("Season history: each client's place and points"));
    // Two views share one model: each shows all columns at first, and reload() hides in each the
    // ones that belong to the other.
    for (QTableView* view : {fixedView_, clientView_}) {
        view->setModel(model_.get());
        view->setHorizontalHeader(new GroupHeader(*model_, view));
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAlternatingRowColors(true);
        view->setWordWrap(false);
        // Tab goes on to the next control; the arrow keys move within the table.
        view->setTabKeyNavigation(false);
    }
    // With one selection model, the selected cells and the current cell are common to both views.
    // This must come after setModel(), which gives each view a selection model of its own, and it
    // works only because both views have the same model.
    clientView_->setSelectionModel(fixedView_->selectionModel());
    clientView_->verticalHeader()->hide();
    clientView_->horizontalHeader()->setDefaultSectionSize(64);
    fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hidden scroll bar still exists and still holds the position, so the connections below
    // can move this view along with the clients' view.
    fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Both tables scroll together, whichever is scrolled.
    connect(clientView_->verticalScrollBar(), &QScrollBar::valueChanged,
            fixedView_->verticalScrollBar(), &QScrollBar::setValue);
    // The two connections do not call each other forever: a scroll bar reports a value only when
    // it really changes, so the second call ends the round.
    connect(fixedView_->verticalScrollBar(), &QScrollBar::valueChanged,
            clientView_->verticalScrollBar(), &QScrollBar::setValue);
    tableLayout->addWidget(fixedView_);
    tableLayout->addWidget(clientView_, 1);
    setTabOrder(fixedView_, clientView_);

    // The latest update at a glance.
    auto* summary = new QWidget(splitter);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(0, 4, 0, 4);
    summaryLayout->setSpacing(2);
    latestLabel_ = new QLabel(summary);
    latestLabel_->setObjectName(QStringLiteral("lbllatest"));
    summaryLayout->addWidget(latestLabel_);
    auto* lists = new QHBoxLayout;
    summaryLayout->addLayout(lists);
    const auto listBox = [&](const char* boxName, const QString& caption, const char* listName) {
        auto* box = new QGroupBox(caption, summary);
        box->setObjectName(QLatin1String(boxName));
        auto* boxLayout = new QVBoxLayout(box);
        auto* list = new QListWidget(box);
        list->setObjectName(QLatin1String(listName));
        list->setAccessibleName(caption);
        // Keeps at least three lines visible however small the pane gets: a font height of 16 and
        // a frame of 1 give 3 * 18 + 2 = 56 pixels.
        list->setMinimumHeight(3 * (list->fontMetrics().height() + 2) + 2 * list->frameWidth());
        boxLayout->addWidget(list);
        lists->addWidget(box);
        return list;
    };
    movers_ = listBox("grpmovers", Texts::tr("Biggest movers"), "lstmovers");
    best_ = listBox("grpbest", Texts::tr("Best week points"), "lstbest");

    // The chart, and what it shows beside it.
    auto* chartPane = new QWidget(splitter);
    auto* chartLayout = new QHBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chart_ = new HistoryChartWidget(chartPane);
    chart_->setMinimumHeight(280);
    chartLayout->addWidget(chart_, 1);
    auto* controls = new QVBoxLayout;
    chartLayout->addLayout(controls);
    auto* topRow = new QHBoxLayout;
    topButton_ = new QRadioButton(Texts::tr("&Top"), chartPane);
    topButton_->setObjectName(QStringLiteral("opttop"));
    // The starting choice and the count of 10 are set before the signals are connected below, so
    // no chart is drawn while the window is still being built.
    topButton_->setChecked(true);
    topCount_ = new QSpinBox(chartPane);
    topCount_->setObjectName(QStringLiteral("spntop"));
    topCount_->setRange(1, 50);
    topCount_->setValue(10);
    topCount_->setSuffix(Texts::tr(" clients"));
    topCount_->setAccessibleName(Texts::tr("Number of clients at the top"));
    topRow->addWidget(topButton_);
    topRow->addWidget(topCount_, 1);
    controls->addLayout(topRow);
    // The two radio buttons exclude each other because they have the same parent widget, although
    // they stand in different layouts.
    pickedButton_ = new QRadioButton(Texts::tr("&Picked clients:"), chartPane);
    pickedButton_->setObjectName(QStringLiteral("optpicked"));
    controls->addWidget(pickedButton_);
    filter_ = new QLineEdit(chartPane);
    filter_->setObjectName(QStringLiteral("txtfind"));
    filter_->setPlaceholderText(Texts::tr("Find a client"));
    filter_->setClearButtonEnabled(true);
    NameClearButton(*filter_);
    filter_->setAccessibleName(Texts::tr("Find a client"));
    controls->addWidget(filter_);
    pickList_ = new QListWidget(chartPane);
    pickList_->setObjectName(QStringLiteral("lstpick"));
    pickList_->setUniformItemSizes(true);
    pickList_->setMinimumWidth(230);
    pickList_->setAccessibleName(Texts::tr("Clients to chart"));
    controls->addWidget(pickList_, 1);
    saveButton_ = new QPushButton(Texts::tr("&Save Chart..."), chartPane);
    saveButton_->setObjectName(QStringLiteral("btnsavechart"));
    controls->addWidget(saveButton_);
    // The table has room for a dozen entries, the summary for its lists, the chart the rest.
    const int row = fixedView_->verticalHeader()->defaultSectionSize();
    // Splitter sizes count in proportion to each other, so the shares of 14, 8 and 22 rows are
    // kept when their sum does not match the window's height.
    splitter->setSizes({14 * row, 8 * row, 22 * row});
    splitter->setStretchFactor(0, 2);
    // With a factor of 0 the summary keeps its height when the window grows, and the extra room
    // goes to the table and the chart.
    splitter->setStretchFactor(1, 0);
    splitter->setStretchFactor(2, 3);

    // One connection covers both choices: picking the other button switches this one off, which
    // also counts as a toggle.
    connect(topButton_, &QRadioButton::toggled, this, &HistoryWindow::UpdateChart);
    // A new count only makes sense for the top clients, so it switches back to them. The explicit
    // update is needed when that choice was already on, since setChecked() then emits nothing.
    connect(topCount_, &QSpinBox::valueChanged, this, [this] {
        topButton_->setChecked(true);
        UpdateChart();
    });
    // The filter only hides items: a ticked client that is out of sight stays ticked and stays on
    // the chart. An empty text is contained in every name and shows them all again.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int i = 0; i < pickList_->count(); ++i) {
            QListWidgetItem* item = pickList_->item(i);
            item->setHidden(!item->text().contains(text, Qt::CaseInsensitive));
        }
    });
    // Qt sends this signal for ticks set by the program too. FillPickList() and reload() therefore
    // block the list's signals; otherwise each reload would switch the chart to the picked
    // clients.
    connect(pickList_, &QListWidget::itemChanged, this, [this] {
        pickedButton_->setChecked(true);
        UpdateChart();
    });
    connect(saveButton_, &QPushButton::clicked, this, &HistoryWindow::saveChart);

    auto* buttons = new QHBoxLayout;
    if (undo) {
        undoButton_ = new QPushButton(Texts::tr("&Undo Last Change"), this);
        undoButton_->setObjectName(QStringLiteral("btnundo"));
        undoButton_->setEnabled(undo->isEnabled());
        connect(undoButton_, &QPushButton::clicked, undo, &QAction::trigger);
        // The button is the context of the connection, so the connection ends with it: the action
        // can outlive this window, and the lambda must not run on a deleted one.
        connect(undo, &QAction::changed, undoButton_,
                [this, undo] { undoButton_->setEnabled(undo->isEnabled()); });
        buttons->addWidget(undoButton_);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(Texts::tr("&Close"), this);
    close->setObjectName(QStringLiteral("btnclose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // A plain QWidget does not close on Escape as a QDialog does, hence the shortcut.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// When followPool() has been set, the next check compares this pool with the open one again and
// may change back to the open one.
void HistoryWindow::showPool(const PoolPaths& pool) {
    pool_ = pool;
    reload();
}

// Gives the later of two times, because SQLite can write a commit to its "-wal" log and leave the
// main file untouched for a while. With the main file at 10:00 and the log at 10:05 the result is
// 10:05; with neither file the time is invalid.
QDateTime HistoryWindow::HistoryStamp() const {
    const QString path = HistoryPathFor(pool_);
    QDateTime stamp = QFileInfo(path).lastModified();
    const QDateTime log = QFileInfo(path + QStringLiteral("-wal")).lastModified();
    if (log.isValid() && (!stamp.isValid() || log > stamp)) stamp = log;
    return stamp;
}

// Reached from the timer and from the activation of the window. A hidden window reads nothing. The
// open pool is checked first, since changing to another one reloads anyway; an empty data path
// means that no pool is open, and the last one stays on show.
void HistoryWindow::ReloadIfChanged() {
    if (!isVisible()) return;
    if (openPool_) {
        const PoolPaths open = openPool_();
        if (!open.dataPath.isEmpty() && open.dataPath != pool_.dataPath) {
            showPool(open);
            return;
        }
    }
    // Tests for a difference and not for a later time, so a history replaced by an older file is
    // read as well. Qt counts two invalid times as equal, so a pool without a history is not read
    // again at every tick.
    if (HistoryStamp() != stamp_) reload();
}

void HistoryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes both when the window gains and when it loses the front, so the second test
    // keeps only the first case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ReloadIfChanged();
}

void HistoryWindow::setPollInterval(int ms) {
    watch_->setInterval(ms);
}

// Reads the history again and rebuilds everything shown from it. The ticks have to be collected
// before the table is replaced, because the items hold positions in the old table.
void HistoryWindow::reload() {
    BusyCursor busy;
    std::vector<std::size_t> picked;
    for (int i = 0; i < pickList_->count(); ++i)
        if (pickList_->item(i)->checkState() == Qt::Checked)
            picked.push_back(
                static_cast<std::size_t>(pickList_->item(i)->data(Qt::UserRole).toLongLong()));
    // Positions can shift when clients come or go between two reads, so each ticked client is
    // remembered by its follow value and looked up by it in the new table.
    std::vector<qint64> pickedFollows;
    for (std::size_t k : picked)
        if (k < table_.clientCount()) pickedFollows.push_back(table_.client(k).follow);

    // Taken before the reading: an entry written meanwhile gives a newer time, and the next check
    // reads again. Taken afterwards, it could cover an entry that was not read.
    stamp_ = HistoryStamp();
    const QString path = HistoryPathFor(pool_);
    QString problem;
    std::vector<HistoryEntry> entries;
    // A missing file is no error: the entries stay empty, and the title says that the history has
    // yet to begin.
    if (QFileInfo::exists(path)) {
        // A long season's entries counted as they are read; stopped, the window keeps what it
        // showed (and reads again once the history changes).
        WorkProgressDialog progress(this, Texts::tr("entry"));
        try {
            SeasonHistory history(path, false);
            entries = history.entries(true, &progress);
        } catch (const RinkbookError& e) {
            // The entries stay empty here, so an unreadable history clears the table, and the
            // title gives the reason.
            problem = e.message();
        } catch (const WorkStopped&) {
            title_->setText(Texts::tr("Reading the season history of %1 was stopped.")
                                .arg(QFileInfo(pool_.dataPath).fileName()));
            return;
        }
    }
    // Assigned into the same object that the model and the chart calls use; the reset then makes
    // the views ask for the new content.
    table_ = SeasonTable(std::move(entries));
    model_->reset();

    const QString pool = QFileInfo(pool_.dataPath).fileName();
    // The problem is tested first, because an unreadable history also has no rows and would
    // otherwise be announced as one that has not begun.
    if (!problem.isEmpty())
        title_->setText(
            Texts::tr("The season history of %1 cannot be read: %2").arg(pool, problem));
    else if (table_.rowCount() == 0)
        title_->setText(Texts::tr("%1 has no season history yet: it begins with the next "
                                  "change of the pool.")
                            .arg(pool));
    else
        title_->setText(Texts::tr("Season history of %1: %2 entries, %3 clients")
                            .arg(pool)
                            .arg(table_.rowCount())
                            .arg(table_.clientCount()));

    fixedView_->resizeColumnToContents(0);
    fixedView_->resizeColumnToContents(1);
    // Done after each read, because the number of client columns can change and new ones must not
    // appear in the left view.
    for (int c = kFixedColumns; c < model_->columnCount({}); ++c)
        fixedView_->setColumnHidden(c, true);
    // Exactly as wide as the row numbers, both columns and the frame: 30 + 80 + 150 + 2 * 1 gives
    // 262. This view shows no horizontal scroll bar, so anything narrower would cut off the second
    // column.
    fixedView_->setFixedWidth(fixedView_->verticalHeader()->width() + fixedView_->columnWidth(0) +
                              fixedView_->columnWidth(1) + 2 * fixedView_->frameWidth());
    for (int c = 0; c < kFixedColumns; ++c) clientView_->setColumnHidden(c, true);
    // The newest entry is the last row. The other view follows through the linked scroll bars.
    if (table_.rowCount() > 0) clientView_->scrollToBottom();

    FillSummary();
    FillPickList();
    // The clients picked before the reload stay picked.
    QSignalBlocker block(pickList_);
    for (int i = 0; i < pickList_->count(); ++i) {
        const auto k =
            static_cast<std::size_t>(pickList_->item(i)->data(Qt::UserRole).toLongLong());
        if (std::find(pickedFollows.begin(), pickedFollows.end(), table_.client(k).follow) !=
            pickedFollows.end())
            pickList_->item(i)->setCheckState(Qt::Checked);
    }
    UpdateChart();
}

void HistoryWindow::FillSummary() {
    movers_->clear();
    best_->clear();
    const LatestUpdate latest = SummarizeLatestUpdate(table_);
    // Without an update there is nothing to compare, and both lists stay empty under this text.
    if (!latest.row) {
        latestLabel_->setText(Texts::tr("No update is recorded yet."));
        return;
    }
    const HistoryEntry& now = table_.entry(*latest.row);
    const QString nowKind = KindName(now.kind);
    const QString nowDate = QString::fromLatin1(now.date);
    latestLabel_->setText(
        latest.previous ? Texts::tr("Latest update: the %1 of %2, against the %3 of %4.")
                              .arg(nowKind, nowDate, KindName(table_.entry(*latest.previous).kind),
                                   QString::fromLatin1(table_.entry(*latest.previous).date))
                        : Texts::tr("Latest update: the %1 of %2.").arg(nowKind, nowDate));
    // A lower number is a better place, so a rise is from minus to: 9th to 4th shows 5. For the
    // fallers below the difference is turned round, so both numbers are positive.
    for (const Mover& m : latest.risers)
        movers_->addItem(Texts::tr("\u25b2 %1  %2 (%3 to %4)")
                             .arg(m.from - m.to)
                             .arg(QString::fromLatin1(table_.client(m.client).name),
                                  SharedOrdinal(m.from, m.fromTied),
                                  SharedOrdinal(m.to, m.toTied)));
    for (const Mover& m : latest.fallers)
        movers_->addItem(Texts::tr("\u25bc %1  %2 (%3 to %4)")
                             .arg(m.to - m.from)
                             .arg(QString::fromLatin1(table_.client(m.client).name),
                                  SharedOrdinal(m.from, m.fromTied),
                                  SharedOrdinal(m.to, m.toTied)));
    // Tells two empty cases apart: no earlier update to compare with, or a comparison in which
    // nobody moved.
    if (!latest.previous)
        movers_->addItem(Texts::tr("(no earlier update to compare with)"));
    else if (movers_->count() == 0)
        movers_->addItem(Texts::tr("(every client kept its place)"));
    for (const WeekBest& b : latest.best)
        best_->addItem(Texts::tr("%1 points  %2 (%3, %4 in all)")
                           .arg(b.weekPoints)
                           .arg(QString::fromLatin1(table_.client(b.client).name),
                                SharedOrdinal(b.place, b.tied))
                           .arg(b.points));
}

void HistoryWindow::FillPickList() {
    // Setting the check state would otherwise report changes as if the user had ticked something,
    // and so switch the chart's choice.
    QSignalBlocker block(pickList_);
    pickList_->clear();
    for (std::size_t k = 0; k < table_.clientCount(); ++k) {
        auto* item = new QListWidgetItem(QString::fromLatin1(table_.client(k).name), pickList_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        // The position in the table goes with the item, so clients with the same name stay
        // distinct. It is valid only until the table is replaced.
        item->setData(Qt::UserRole, static_cast<qlonglong>(k));
    }
    // The new items all start visible, so a search text left over from before would not match what
    // the list shows.
    filter_->clear();
}

std::vector<std::size_t> HistoryWindow::chartedClients() const {
    std::vector<std::size_t> clients;
    // The ticked clients come in the order of the list, which is the order of the table, and
    // hidden items count too. With nothing ticked the result is empty.
    if (pickedButton_->isChecked()) {
        for (int i = 0; i < pickList_->count(); ++i)
            if (pickList_->item(i)->checkState() == Qt::Checked)
                clients.push_back(
                    static_cast<std::size_t>(pickList_->item(i)->data(Qt::UserRole).toLongLong()));
        return clients;
    }
    // The top by the place in the latest entry that stands.
    const std::vector<std::size_t> rows = table_.standingRows();
    if (rows.empty()) return clients;
    const std::size_t last = rows.back();
    std::vector<std::pair<int, std::size_t>> byPlace;
    // Clients with place 0 were not in the pool at that entry; kept in, they would sort ahead of
    // the first place.
    for (std::size_t k = 0; k < table_.clientCount(); ++k)
        if (table_.place(last, k) != 0) byPlace.push_back({table_.place(last, k), k});
    // Sorts by place and then by table position, so ties always fall the same way. With places 1,
    // 2, 2, 2 and a count of 3, the last of the tied clients in table order is left out.
    std::sort(byPlace.begin(), byPlace.end());
    const std::size_t n = std::min(byPlace.size(), static_cast<std::size_t>(topCount_->value()));
    for (std::size_t i = 0; i < n; ++i) clients.push_back(byPlace[i].second);
    return clients;
}

// Called after each reload and each change of the choice, so that the chart and the save button
// match the present table.
void HistoryWindow::UpdateChart() {
    chart_->showClients(table_, chartedClients());
    saveButton_->setEnabled(!table_.standingRows().empty());  // no chart to save before then
}

void HistoryWindow::saveChart() {
    const QFileInfo pool(pool_.dataPath);
    // The order matters: kind is the index of the chosen entry, and below 1 means PDF and anything
    // else PNG.
    const QStringList kinds{Texts::tr("PNG picture (*.png)"), Texts::tr("PDF document (*.pdf)")};
    int kind = 0;
    // Suggests a name beside the pool's data file, without its last extension only:
    // office.2024.dat becomes office.2024-season.png.
    const QString path =
        dialogs_.saveFileOfKind(Texts::tr("Save Chart"),
                                pool.absolutePath() + QLatin1Char('/') + pool.completeBaseName() +
                                    QStringLiteral("-season.png"),
                                kinds, &kind);
    if (path.isEmpty()) return;
    try {
        // Done inside the try and before the question about replacing a file, so a target refused
        // with an error is reported below and the user is not asked about it first.
        CheckReportTarget(path, pool_);
        if (!MayReplace(dialogs_, path, kind == 1 ? ReportKind::Pdf : ReportKind::Png)) return;
        // Set only after the question, so that the user does not answer under a busy cursor. It
        // ends with the try block, before an error message opens.
        BusyCursor busy;
        // The whole chart is made in memory first, so an error while drawing it leaves a file
        // already at the target untouched.
        const QByteArray bytes = kind == 1 ? chart_->pdfBytes() : chart_->pngBytes();
        // The length is passed along because PNG and PDF data can hold zero bytes, at which a
        // plain C string would end.
        WriteFilesAtomically(
            {{path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))}});
    } catch (const RinkbookError& e) {
        dialogs_.message(Texts::tr("The chart could not be saved.\r") + e.message(), ProgramTitle(),
                         MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

}  // namespace rinkbook
