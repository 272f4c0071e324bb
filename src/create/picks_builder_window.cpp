// SPDX-License-Identifier: GPL-3.0-or-later
#include "create/picks_builder_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "pool/picks_file.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

// The program's own text, "Exaaple" and the missing blanks after full stops included: keep it as
// it is.
const char* const kExplanation = QT_TRANSLATE_NOOP(
    "rinkbook::PicksBuilderWindow",
    "This will make a new picksfile.The picksfile is used to display the hockey players in the "
    "Create-makepool menu item. To make a new picksfile click on 98 of the picks on the left. A "
    "counter "
    "will keep track of how many picks are left. When you choose the picks they are placed in the "
    "boxes on "
    "the makepool screen in the order that you click on them.     Exaaple: The first seven picks "
    "go into "
    "the first box, the next seven go into the second box etc.WARNING! The old picksfile will be "
    "overwritten so only do this at the beginning of the season. ");
// Only marked for translation here; the lookup happens at tr() in BuildControls. The context
// string has to stay the qualified class name, or tr() would not find the translation.
const char* const kParsedNote = QT_TRANSLATE_NOOP(
    "rinkbook::PicksBuilderWindow",
    "This screen uses the parsed.txt file made from the file you downloaded from the internet. An "
    "example "
    "file is included but is absolutely out of date.");

}  // namespace

// The window opens with the two explanatory labels in view; the lists and letter buttons exist
// from the start but stay hidden until Start is clicked.
PicksBuilderWindow::PicksBuilderWindow(AppContext& app, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      app_(app),
      services_(services) {
    setObjectName(QLatin1String(form::kPicksBuilder));
    setWindowTitle(tr("MAKE NEW PICKSFILE"));
    // Closing destroys the window, so it has to be created with new, and a pointer to it is not
    // valid for long after close().
    setAttribute(Qt::WA_DeleteOnClose);
    SetBackground(*this, kWindowGrey);
    setFixedSize(Twips(10020), Twips(7185));
    BuildControls();
}

// Places the controls at fixed positions without a layout. The labels and the two lists share the
// same area, which is why Start hides the former before it shows the latter.
void PicksBuilderWindow::BuildControls() {
    explanationLabel_ = new QLabel(tr(kExplanation), this);
    explanationLabel_->setObjectName(QStringLiteral("Label3"));
    explanationLabel_->setWordWrap(true);
    explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanationLabel_->setFont(Enlarged(font(), 12));
    explanationLabel_->setGeometry(TwipsRect(360, 810, 9375, 3735));

    parsedNoteLabel_ = new QLabel(tr(kParsedNote), this);
    parsedNoteLabel_->setObjectName(QStringLiteral("Label4"));
    parsedNoteLabel_->setWordWrap(true);
    parsedNoteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    parsedNoteLabel_->setGeometry(TwipsRect(1320, 4800, 7335, 1335));

    const QFont fixed = EntryListFont();
    auto list = [this, &fixed](const char* name, int left) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(fixed);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // Scrolling by item makes the scroll bar's value a row number; Jump relies on this when it
        // sets the value to a candidate's index.
        l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        l->setGeometry(TwipsRect(left, 90, 4455, 6105));
        l->hide();
        return l;
    };
    candidateList_ = list("List1", 630);
    chosenList_ = list("List2", 5355);
    // Mouse presses arrive at the viewport, not at the list itself. The filter sees a press before
    // the list acts on it, so the flag is cleared before a change of selection can set it.
    candidateList_->viewport()->installEventFilter(this);
    // The selection, not the current row: tabbing into the list makes a row current without
    // choosing it.
    connect(candidateList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = candidateList_->selectedItems();
        // A selection that was just cleared has no row to choose.
        if (selected.isEmpty()) return;
        // Set before Choose, so that the itemClicked that ends the same press finds it. A
        // selection moved by the keyboard sets it too; the next mouse press clears it again.
        choseOnPress_ = true;
        Choose(candidateList_->row(selected.constFirst()));
    });
    connect(candidateList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the entry that was already selected chooses it again.
        if (!choseOnPress_) Choose(candidateList_->row(item));
        choseOnPress_ = false;
    });

    counterLabel_ = new QLabel(QStringLiteral("98"), this);
    counterLabel_->setObjectName(QStringLiteral("Label2"));
    counterLabel_->setFont(Enlarged(font(), 24, false));
    counterLabel_->setGeometry(TwipsRect(9180, 6165, 615, 495));

    for (int i = 0; i < kLetterButtons; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(LetterButtonAt(i).caption), this);
        b->setObjectName(QStringLiteral("Command3(%1)").arg(i));
        b->setGeometry(TwipsRect(0, 360 * i, 510, 360));
        // A click on a letter leaves the keyboard focus where it was, for instance in the
        // candidates' list.
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { Jump(i); });
        letterButtons_[static_cast<std::size_t>(i)] = b;
    }

    auto button = [this](const char* name, const QString& caption, const QRect& place) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        return b;
    };
    startButton_ = button("Command2", tr("Start"), TwipsRect(1755, 6480, 1575, 495));
    cancelButton_ = button("Command1", tr("Cancel"), TwipsRect(4365, 6480, 1575, 495));
    deleteLastButton_ = button("Command4", tr("Delete Last"), TwipsRect(6840, 6435, 1500, 510));
    connect(startButton_, &QPushButton::clicked, this, &PicksBuilderWindow::Start);
    // Cancelling writes nothing: the choices live in memory until the last one triggers
    // BuildPicksFile.
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(deleteLastButton_, &QPushButton::clicked, this, &PicksBuilderWindow::DeleteLast);
}

// Only notes the press and passes it on; swallowing it here would keep the list from selecting the
// entry.
bool PicksBuilderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == candidateList_->viewport() && event->type() == QEvent::MouseButtonPress)
        choseOnPress_ = false;
    return QWidget::eventFilter(watched, event);
}

// Swaps the explanation for the lists, then loads the parsed file and fills the candidates. A file
// that cannot be loaded gives a message and closes the window.
void PicksBuilderWindow::Start() {
    explanationLabel_->hide();
    parsedNoteLabel_->hide();
    candidateList_->show();
    chosenList_->show();
    for (QPushButton* b : letterButtons_) b->show();
    // The filling below appends, so a second run would list the candidates twice.
    startButton_->setEnabled(false);
    // Draws the new state at once; the load below keeps the event loop waiting, and an ordinary
    // update would not show until it had finished.
    repaint();
    const QString path = app_.appFile(QStringLiteral("parsed.txt"));
    std::vector<ParsedRecord> records;
    try {
        records = LoadParsedFile(path);
    } catch (const FileError& e) {
        // An error with record number 0 is reported as a missing file; other numbers show the
        // error's own message.
        if (e.record() == 0)
            services_.dialogs.message(tr("File not found"));
        else
            services_.dialogs.message(tr("The parsed statistics cannot be read.\r") + e.message());
        close();
        return;
    }
    // Row i of the list is candidates_[i]. Choose and Jump both depend on this, so the list must
    // not be sorted or filtered on its own.
    candidates_ = CandidateEntries(records);
    // Keeps the selection handler from running, and so from choosing an entry, while the list is
    // being filled.
    QSignalBlocker block(candidateList_);
    for (const std::string& e : candidates_) candidateList_->addItem(QString::fromLatin1(e));
}

void PicksBuilderWindow::ShowCounter() {
    counterLabel_->setText(QString::number(builder_.counter()));
}

// Carries one choice from a candidate row to the list on the right and the builder, and writes the
// file when the builder is full. Repeats are not checked, so the same row can be chosen more than
// once.
void PicksBuilderWindow::Choose(int row) {
    if (finished_ || row < 0 || row >= static_cast<int>(candidates_.size())) return;
    const std::string& entry = candidates_[static_cast<std::size_t>(row)];
    // Tested before choose() lowers the counter. At 0 the builder adds nothing, so the list adds
    // nothing either and the two stay the same length.
    if (builder_.counter() > 0) chosenList_->addItem(QString::fromLatin1(entry));
    const bool full = builder_.choose(entry);
    ShowCounter();
    // The 97th choice leaves the counter at 1 and stops here; the 98th brings it to 0 and goes on
    // to write.
    if (!full) return;
    try {
        BuildPicksFile(app_.appFile(QStringLiteral("pickfile.pik")), builder_.chosen());
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("The picks file could not be written.\r") + e.message());
        // The choices are kept and finished_ stays false, so a click on a candidate tries the
        // write again without adding an entry, and Delete Last still works.
        return;
    }
    // Set before the message and the close, so that a later call of Choose returns at once and the
    // file is not written twice.
    finished_ = true;
    services_.dialogs.message(tr("File Updated"));
    close();
}

// The builder decides whether there is something to remove; the list on the right only follows, so
// the two cannot drift apart.
void PicksBuilderWindow::DeleteLast() {
    if (!builder_.deleteLast()) {
        QApplication::beep();
        emit beeped();
        return;
    }
    // Both sides append, so the last row is the entry the builder has just dropped. takeItem hands
    // over ownership of the item, hence the delete.
    delete chosenList_->takeItem(chosenList_->count() - 1);
    ShowCounter();
}

void PicksBuilderWindow::Jump(int button) {
    std::optional<int> top = LetterJump(candidates_, button);
    if (!top) return;
    // The scroll bar limits the value to its maximum: with 200 entries and 30 in view it stops at
    // 170, so a jump to row 185 brings the entry into view but not to the top.
    candidateList_->verticalScrollBar()->setValue(*top);
}

}  // namespace rinkbook
