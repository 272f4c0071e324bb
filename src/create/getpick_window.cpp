// SPDX-License-Identifier: GPL-3.0-or-later
#include "create/getpick_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/errors.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

void SetTextColour(QWidget* w, const QColor& colour) {
    // The palette is copied, changed and set again, so the widget's other colours stay as they
    // are.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

}  // namespace

// Builds the window without any entry state: entry_ stays null until load() has an accepted count,
// so load() must succeed before exec(). The mode is copied from the application here and does not
// change afterwards, even if appendMode does.
GetPickWindow::GetPickWindow(AppContext& app, Services& services, const PicksTable& table,
                             const PoolPaths& pool, int oldCount, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      app_(app),
      services_(services),
      table_(table),
      appendPaths_(pool),
      oldCount_(oldCount),
      append_(app.appendMode) {
    setObjectName(QLatin1String(form::kPicksEntry));
    setWindowTitle(tr("Select Picks"));
    // Append writes the pair through the pool's new paths, as Save does.
    if (append_) {
        app_.pool.newHeaderPath = pool.headerPath;
        app_.pool.newDataPath = pool.dataPath;
    }
    setModal(true);
    // The array starts as zeros, and 0 is a real row. Without this fill each box would seem to
    // have its first entry picked.
    pickedRow_.fill(-1);
    SetBackground(*this, kWindowGrey);
    BuildControls();
    // The window opens maximised; where it cannot be (no window manager), it still shows every
    // control: the last box column and Label2 reach past the design size of 11790 x 8565.
    resize(Twips(9120 + 2805 + 120), Twips(8400 + 255 + 120));
}

GetPickWindow::~GetPickWindow() = default;

void GetPickWindow::BuildControls() {
    // The box lists are 2805 twips wide: a smaller size of the fixed font fits the 29 characters.
    const QFont boxFont = EntryListFont(10);
    const QFont fixed = EntryListFont();
    static constexpr int kLefts[4] = {120, 3120, 6120, 9120};
    static constexpr int kTops[4] = {120, 2280, 4440, 6480};
    // Boxes run left to right in rows of four: b % 4 gives the column and b / 4 the row. Box 13
    // lands in column 1, row 3, at 3120, 6480. The last row holds only boxes 12 and 13, which
    // leaves the space from 6165 rightwards for the name, the chosen picks and the buttons.
    for (int b = 0; b < kBoxes; ++b) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lpicks(%1)").arg(b));
        list->setFont(boxFont);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        int left = b == 1 ? 3150 : kLefts[b % 4];
        list->setGeometry(TwipsRect(left, kTops[b / 4], 2805, 1800));
        // Hidden until load() has filled it.
        list->hide();
        // The selection, not the current row: tabbing into a list makes a row current without
        // choosing it.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, b, list] {
            const QList<QListWidgetItem*> selected = list->selectedItems();
            if (selected.isEmpty() && !clearingBoxes_) {
                // A click below the seven rows, or Ctrl with a click on the chosen row, leaves
                // no row selected: that withdraws nothing. Only an empty row does, and Next.
                const int picked = pickedRow_[static_cast<std::size_t>(b)];
                if (picked >= 0) {
                    // The row is put back with the list's signals blocked, or this handler would
                    // run again for its own repair. The pick itself never changed, so ChoosePick
                    // is not called.
                    QSignalBlocker block(list);
                    list->setCurrentRow(picked, QItemSelectionModel::ClearAndSelect);
                }
                return;
            }
            // An empty selection gets this far only while NextClient is clearing the boxes; it is
            // then passed on as -1.
            ChoosePick(b, selected.isEmpty() ? -1 : list->row(selected.constFirst()));
        });
        // A click on the row already selected changes no selection, so it is caught here. A click
        // on a new row can arrive through both connections. That does no harm, since choose()
        // withdraws the box's earlier pick before adding the new one.
        connect(list, &QListWidget::itemClicked, this,
                [this, b, list](QListWidgetItem* item) { ChoosePick(b, list->row(item)); });
        boxLists_[static_cast<std::size_t>(b)] = list;
    }

    chosenList_ = new QListWidget(this);
    chosenList_->setObjectName(QStringLiteral("Ltpicks"));
    chosenList_->setFont(fixed);
    chosenList_->setGeometry(TwipsRect(6165, 6840, 3915, 1500));
    QPalette lp = chosenList_->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, Qt::white);
    chosenList_->setPalette(lp);

    nameCaption_ = new QLabel(tr("Client Name"), this);
    nameCaption_->setObjectName(QStringLiteral("Label1"));
    nameCaption_->setGeometry(TwipsRect(6165, 6480, 1395, 315));

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("txtclientname"));
    nameBox_->setFont(fixed);
    nameBox_->setGeometry(TwipsRect(7680, 6480, 2415, 315));
    SetTextColour(nameBox_, QColor(0, 0, 128));
    // Lets eventFilter() see the focus leave the box, which is when the name is cut and put in
    // capitals.
    nameBox_->installEventFilter(this);

    remainingLabel_ = new QLabel(this);
    remainingLabel_->setObjectName(QStringLiteral("labcount"));
    remainingLabel_->setFrameShape(QFrame::Box);
    remainingLabel_->setAlignment(Qt::AlignCenter);
    remainingLabel_->setGeometry(TwipsRect(11160, 6360, 615, 315));

    // QDialog makes its push buttons auto-default, so Enter in the name box would press one of
    // them. Switching that off means a client is taken only by a deliberate press.
    auto button = [this](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(TwipsRect(10440, top, 1335, 375));
        return b;
    };
    nextButton_ = button("btn1", tr("Next"), 6780);
    cancelButton_ = button("btn2", tr("Cancel"), 7440);
    saveButton_ = button("btn3", tr("Save"), 8160);
    saveButton_->setEnabled(false);
    connect(nextButton_, &QPushButton::clicked, this, &GetPickWindow::NextClient);
    connect(cancelButton_, &QPushButton::clicked, this, &GetPickWindow::Cancel);
    connect(saveButton_, &QPushButton::clicked, this, &GetPickWindow::Save);

    // The summary lies over the area of the box lists, so it stays hidden until NextClient has
    // hidden them.
    summaryList_ = new QListWidget(this);
    summaryList_->setObjectName(QStringLiteral("lstresults"));
    summaryList_->setFont(fixed);
    summaryList_->setGeometry(TwipsRect(4320, 360, 3255, 5790));
    summaryList_->hide();

    hintLabel_ = new QLabel(tr("Select Client's picks and enter client's name."), this);
    hintLabel_->setObjectName(QStringLiteral("Label2"));
    hintLabel_->setGeometry(TwipsRect(480, 8400, 4545, 255));
}

// Repeats the question until the answer is accepted or cancelled; a refusal shows its message and
// goes round again. Only an accepted count creates entry_ and fills the boxes.
bool GetPickWindow::load() {
    if (append_) saveButton_->setText(tr("Append"));
    int target = 0;
    for (;;) {
        CountAnswer answer;
        if (append_) {
            QString typed = services_.dialogs.input(AppendCountPrompt(appendPaths_.dataPath),
                                                    tr("Enter Number of Clients"));
            answer = ReadAppendCount(typed, oldCount_);
        } else {
            QString typed =
                services_.dialogs.input(tr("Enter Number of Clients"), tr("Number of Clients"));
            answer = ReadNewPoolCount(typed);
        }
        if (answer.kind == CountAnswer::Cancelled) return false;
        if (answer.kind == CountAnswer::Accepted) {
            target = answer.count;
            break;
        }
        services_.dialogs.message(answer.message, tr("Number of Clients"), MsgButtons::Ok,
                                  MsgIcon::Exclamation);
    }
    entry_ = std::make_unique<ClientPicksEntry>(
        table_, append_ ? ClientPicksEntry::Mode::Append : ClientPicksEntry::Mode::NewPool, target);
    for (int b = 0; b < kBoxes; ++b) {
        QListWidget* list = boxLists_[static_cast<std::size_t>(b)];
        // Filling a list must not reach ChoosePick as if the user had chosen something.
        QSignalBlocker block(list);
        const auto& entries = entry_->boxEntries(b);
        for (const std::string& e : entries) list->addItem(QString::fromLatin1(e));
        list->show();
    }
    remainingLabel_->setText(QString::number(entry_->remaining()));
    return true;
}

void GetPickWindow::SetBoxColour(int box, const QColor& colour) {
    SetTextColour(boxLists_[static_cast<std::size_t>(box)], colour);
}

void GetPickWindow::ShowChosen() {
    chosenList_->clear();
    for (const std::string& e : entry_->chosen()) chosenList_->addItem(QString::fromLatin1(e));
}

void GetPickWindow::ChoosePick(int box, int row) {
    // entry_ is null before load() and after Cancel(). Once the last client is in, the clearing of
    // the boxes still calls this method, and the test for completeness stops it there.
    if (!entry_ || entry_->complete()) return;
    const bool taken = entry_->choose(box, row);
    // An empty row is not taken as a pick, yet the box's earlier one has gone. The box therefore
    // goes back to -1, and the selection handler has no row to restore.
    pickedRow_[static_cast<std::size_t>(box)] = taken ? row : -1;
    if (taken) SetBoxColour(box, Qt::blue);
    ShowChosen();
    // While the boxes are being cleared the focus stays put; NextClient moves it once at the end.
    if (!clearingBoxes_) nameBox_->setFocus(Qt::OtherFocusReason);
}

bool GetPickWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameBox_ && event->type() == QEvent::FocusOut) {
        // A press on Next takes the focus first; a message box then would swallow the click.
        // Next leaves the name box itself, message and all, so one press does both.
        const bool toNext = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                            QApplication::focusWidget() == nextButton_;
        if (!toNext) LeaveNameBox();
    }
    // The event is passed on, not swallowed, so the name box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void GetPickWindow::LeaveNameBox() {
    // The message box below moves the focus and may bring another FocusOut here before this call
    // has ended. The flag drops that second call.
    if (leavingName_) return;
    leavingName_ = true;
    bool tooLong = false;
    QString fitted = FitClientName(nameBox_->text(), &tooLong);
    if (tooLong) services_.dialogs.message(tr("name must be less than17 Characters long."));
    // The fitted name goes back into the box because NextClient reads it from there. An unchanged
    // text is not set again, which would move the cursor and clear the undo history.
    if (fitted != nameBox_->text()) nameBox_->setText(fitted);
    leavingName_ = false;
}

void GetPickWindow::NextClient() {
    if (!entry_) return;
    // Comes first so that next() is given the fitted name however the button was pressed. After a
    // Tab out of the box the name is already fitted, and a second pass changes nothing.
    LeaveNameBox();
    // The colours are reset before the outcome is known, so a black box may still have a pick.
    // pickedRow_ is what tells.
    for (int b = 0; b < kBoxes; ++b) SetBoxColour(b, Qt::black);
    switch (entry_->next(nameBox_->text())) {
        // The three refusals return before anything is cleared, so the picks and the typed name
        // stay for the user to correct.
        case ClientPicksEntry::Next::MissedPick:
            services_.dialogs.message(tr("You missed a pick!"), tr("Pick missing"), MsgButtons::Ok,
                                      MsgIcon::Critical);
            return;
        case ClientPicksEntry::Next::NoName:
            services_.dialogs.message(tr("Please Enter Client's Name."), tr("Client name"));
            return;
        case ClientPicksEntry::Next::BadName:
            services_.dialogs.message(entry_->nameProblem(), tr("Client name"));
            return;
        case ClientPicksEntry::Next::Taken:
        case ClientPicksEntry::Next::Complete:
            break;
    }
    remainingLabel_->setText(QString::number(entry_->remaining()));
    // next() has already emptied the chosen picks; the lists must now follow. Without the flag the
    // selection handler would put each old row back. With it, ChoosePick gets -1 and resets
    // pickedRow_ for the next client.
    clearingBoxes_ = true;
    for (QListWidget* list : boxLists_) {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    clearingBoxes_ = false;
    ShowChosen();
    nameBox_->clear();
    if (!entry_->complete()) {
        nameBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QListWidget* list : boxLists_) list->hide();
    chosenList_->hide();
    nameBox_->hide();
    nameCaption_->hide();
    summaryList_->clear();
    for (const std::string& line : EntrySummary(entry_->clients(), services_.clock.today()))
        summaryList_->addItem(QString::fromLatin1(line));
    summaryList_->show();
    // Enabled before it is given the focus, because a disabled button cannot take it.
    saveButton_->setEnabled(true);
    nextButton_->setEnabled(false);
    saveButton_->setFocus(Qt::OtherFocusReason);
}

// Drops the entered clients. With entry_ gone, ChoosePick, NextClient and Save return at once. It
// ends through done() because reject() calls this method and would recurse.
void GetPickWindow::Cancel() {
    summaryList_->clear();
    summaryList_->hide();
    entry_.reset();
    done(QDialog::Rejected);
}

void GetPickWindow::reject() {
    Cancel();
}

void GetPickWindow::keyPressEvent(QKeyEvent* event) {
    // Accepted here and kept from QDialog, whose own handling of Escape calls reject() and so
    // Cancel().
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GetPickWindow::closeEvent(QCloseEvent* event) {
    // After a successful save the close simply goes through. Otherwise the event is ignored and
    // Cancel() ends the dialog, so the title bar's close button and the Cancel button do the same.
    if (written_) {
        event->accept();
        return;
    }
    event->ignore();
    Cancel();
}

// True means the caller must stop; the user has been told. A save to the open pool's own file ends
// with that pool's state being replaced, which must not happen in the middle of an update. Other
// files are not held up by it.
bool GetPickWindow::OpenPoolBusy(const QString& dataPath) {
    if (!app_.updateRunning || !SameFile(app_.pool.dataPath, dataPath)) return false;
    services_.dialogs.message(
        tr("This pool is open and is being updated.\rFinish the update first, "
           "then save the new clients."));
    return true;
}

void GetPickWindow::Save() {
    if (!entry_ || !entry_->complete()) return;
    if (append_)
        SaveAppend();
    else
        SaveNewPool();
}

void GetPickWindow::SaveNewPool() {
    summaryList_->hide();
    const std::optional<PoolPaths> chosen = ChoosePoolPaths(
        services_.dialogs.saveFile(app_.appDir, PoolFileFilter(), QStringLiteral("dat")));
    // Returning without done() keeps the window and its clients, so Save can be pressed again.
    if (!chosen) return;
    app_.pool.newHeaderPath = chosen->headerPath;
    app_.pool.newDataPath = chosen->dataPath;
    // The pair is written where the pool's new paths name it, as Append writes.
    const PoolPaths paths{app_.pool.newHeaderPath, app_.pool.newDataPath};
    if (OpenPoolBusy(paths.dataPath)) return;
    try {
        PoolChangeScope scope(paths, app_.changeObserver, app_.lockWaitMs);
        // written_ is set only if the write returns. An exception leaves it empty, so the window
        // still counts as unsaved, and the scope is destroyed before the message appears.
        written_ = WriteNewPool(scope, entry_->clients(), services_.clock.today());
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("The pool could not be saved.\r") + e.message());
        return;
    }
    done(QDialog::Accepted);
}

void GetPickWindow::SaveAppend() {
    // The constructor put the chosen pair into these paths; appendPaths_ serves only the count
    // prompt.
    const PoolPaths paths{app_.pool.newHeaderPath, app_.pool.newDataPath};
    if (OpenPoolBusy(paths.dataPath)) return;
    try {
        PoolChangeScope scope(paths, app_.changeObserver, app_.lockWaitMs);
        // No old count is passed, because the pool is read again inside the scope. oldCount_ was
        // needed only to judge the typed answer.
        written_ = AppendClientsToPool(scope, entry_->clients(), services_.clock.today());
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("The clients could not be appended.\r") + e.message());
        return;
    }
    // done() hides the window before the message is shown, but exec() returns only after this
    // method does. The open pool is therefore brought up to date once the message has been
    // dismissed.
    done(QDialog::Accepted);
    services_.dialogs.message(tr("You must reopen this file \rto be able to see the append."));
}

}  // namespace rinkbook
