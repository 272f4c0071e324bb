// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/stats_entry_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "base/numbers.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "shell/form_names.h"
#include "shell/shell.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

// Collects one player's goals, assists and games from the keyboard or the number pad and hands
// them to the manual update. Both kinds of input fill the same three boxes; ok() checks them,
// stores entry_ and calls Complete(), whose completed() signal ends the event loop in which
// EntryWindowSource::ask() waits. ask() then resets the done flag, so that the next player is
// waited for again. stage_ tells next() and the pad which box is due, while keyboard typing goes
// to the box with the focus.
const QColor kCurrentBox(0, 0, 0);  // black: the box being typed into
const QColor kOtherBox(0, 0, 128);  // dark blue: the other boxes
const QColor kBoxText(255, 255, 255);

// The context is spelled out because the text stands outside the class; it must equal the class's
// own, or tr(kInstructions) in the constructor finds no translation.
const char* const kInstructions = QT_TRANSLATE_NOOP(
    "rinkbook::StatsEntryWindow",
    "Enter the Player's Stats with the keyboard number keypad. Make sure the numlock key on your "
    "keyboard "
    "is active. Press either enter key after each entry.                           If you use the "
    "screen "
    "number pad you must click next after goals and assist then  click OK after games.");

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

void Bordered(QLabel* label, const QColor& background) {
    label->setFrameShape(QFrame::Box);
    SetBackground(*label, background);
}

// A box's text as a stored count: its leading number rounded half to even, when it fits 16 bits.
struct Typed {
    // While this is false, value is just a filler 0, so callers test fits first, as ok() does
    // before it turns 0 games into 1.
    bool fits;
    int value;
};

// A 2.5 gives 2 and a 3.5 gives 4. The range test is negated so that a NaN, which fails both
// comparisons, counts as not fitting and never reaches the cast.
Typed ReadBox(const QLineEdit* box) {
    const double v = RoundHalfEven(LeadingNumber(box->text().toLatin1().toStdString()));
    if (!(v >= Int16::kMin && v <= Int16::kMax)) return {false, 0};
    return {true, static_cast<int>(v)};
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// These flags give a title bar without a close button, so the user answers through OK or Cancel,
// and closeEvent() covers a close that comes from elsewhere.
StatsEntryWindow::StatsEntryWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs) {
    setObjectName(QLatin1String(form::kStatsEntry));
    setWindowTitle(tr("Update picks"));
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25, true, FontFallback::Narrow));
    SetBackground(*this, QColor(128, 128, 128));
    const QRect frame = TwipsRect(4350, 1365, 2850, 6300);
    setFixedSize(frame.size());
    move(frame.topLeft());

    playerLabel_ = MakeLabel(this, "Labplayer", {}, TwipsRect(120, 120, 2655, 255));
    Bordered(playerLabel_, QColor(128, 128, 128));
    teamLabel_ = MakeLabel(this, "Labteam", {}, TwipsRect(120, 480, 2655, 255));

    const QFont big = WindowFont(QStringLiteral("Arial"), 13.5, true, FontFallback::Narrow);
    // The order of the rows must follow the Box enum: the loop index becomes the index into boxes_
    // and is cast to Box.
    const struct {
        const char* label;
        const char* caption;
        int labelTop;
        const char* box;
        int boxTop;
    } rows[] = {{"Label1", QT_TR_NOOP("Goals"), 870, "txtgoal", 900},
                {"Label3", QT_TR_NOOP("Assists"), 1260, "txtassist", 1260},
                {"Label4", QT_TR_NOOP("Games"), 1575, "txtgame", 1620}};
    for (std::size_t b = 0; b < 3; ++b) {
        MakeLabel(this, rows[b].label, tr(rows[b].caption),
                  TwipsRect(120, rows[b].labelTop, 1500, 300))
            ->setFont(big);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(rows[b].box));
        box->setGeometry(TwipsRect(1680, rows[b].boxTop, 1095, 285));
        // Lets eventFilter() see each key and click before the box itself does.
        box->installEventFilter(this);
        // Stored before Paint(), which reaches the box through boxes_.
        boxes_[b] = box;
        Paint(static_cast<Box>(b), b == 0);
    }

    // Buttons 0 to 8 fill a grid of three columns and three rows, and button 9, the digit 0, sits
    // below the middle column. Button 5 shows 6 and lands at left 1080 (5 % 3 = 2), top 2580 (5 /
    // 3 = 1).
    const int padLeft[3] = {120, 600, 1080};
    const int padTop[3] = {2100, 2580, 3060};
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(QString::number((i + 1) % 10), this);
        button->setObjectName(QStringLiteral("btnnumpad(%1)").arg(i));
        button->setGeometry(i < 9 ? TwipsRect(padLeft[i % 3], padTop[i / 3], 375, 375)
                                  : TwipsRect(600, 3540, 375, 375));
        connect(button, &QPushButton::clicked, this, [this, i] { padPressed(i); });
    }
    auto addButton = [this](const char* name, const char* caption, QRect place,
                            void (StatsEntryWindow::*slot)()) {
        auto* button = new QPushButton(tr(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(place);
        connect(button, &QPushButton::clicked, this, slot);
    };
    addButton("btnEnter", QT_TR_NOOP("Next"), TwipsRect(1680, 2100, 1095, 375),
              &StatsEntryWindow::next);
    addButton("btnOK", QT_TR_NOOP("OK"), TwipsRect(1665, 2580, 1095, 375), &StatsEntryWindow::ok);
    addButton("Command1", QT_TR_NOOP("Cancel"), TwipsRect(1680, 3540, 1095, 375),
              &StatsEntryWindow::cancel);

    // Repeats done_ as text; resetDone() and Complete() change the two together.
    doneLabel_ = MakeLabel(this, "done1", QStringLiteral("no"), TwipsRect(1725, 3135, 975, 285));
    doneLabel_->hide();

    QLabel* help = MakeLabel(this, "Label2", tr(kInstructions), TwipsRect(120, 4080, 2595, 2055));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Bordered(help, kWindowGrey);
    FitLabelFont(help, font());
}

void StatsEntryWindow::setPlayer(const QString& player) {
    playerLabel_->setText(player);
}
void StatsEntryWindow::setTeam(const QString& team) {
    teamLabel_->setText(team);
}
// Without this call after each answer, the next ask() would find done_ still true and return the
// old entry without waiting.
void StatsEntryWindow::resetDone() {
    done_ = false;
    doneLabel_->setText(QStringLiteral("no"));
}

// Changes the colours only; moving the focus and stage_ is left to the caller.
void StatsEntryWindow::Paint(Box box, bool current) {
    QLineEdit* edit = boxes_[box];
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, current ? kCurrentBox : kOtherBox);
    p.setColor(QPalette::Text, kBoxText);
    edit->setPalette(p);
}

bool StatsEntryWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Closing a message box activates this window again, so the box that the message named
        // gets the focus once; any other activation starts at goals.
        boxes_[focusAfterMessage_ >= 0 ? focusAfterMessage_ : Goals]->setFocus();
        focusAfterMessage_ = -1;
    }
    return QWidget::event(event);
}

// Returning true keeps the event from the box, false lets the box handle it as usual.
bool StatsEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(boxes_.begin(), boxes_.end(), watched);
    if (found == boxes_.end()) return QWidget::eventFilter(watched, event);
    const Box box = static_cast<Box>(found - boxes_.begin());
    QLineEdit* edit = *found;
    if (event->type() == QEvent::MouseButtonPress) {
        // A click moves the highlight but not stage_, so the pad and next() still go by the box
        // that was due. The click itself is passed on to place the cursor.
        for (int b = 0; b < 3; ++b) Paint(static_cast<Box>(b), b == box);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (box == Games)
            ok();
        else
            next();
        return true;
    }
    const bool backspace = key->key() == Qt::Key_Backspace;
    const QString text = key->text();
    // Shortcuts such as Ctrl+V are not counted as typing and go to the box untouched, which is how
    // pasted text gets in without the handling below.
    const bool typed =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed && !backspace) return false;
    // A box that ends in anything but a digit is emptied before the next key goes in.
    const QString current = edit->text();
    // With "12A" in the box, typing 5 leaves "5", not "12A5".
    if (!current.isEmpty() && !IsDigit(current.back())) edit->clear();
    // A box just emptied, or empty already, has nothing left to delete, so the key is swallowed;
    // otherwise the box deletes a character itself.
    if (backspace) return edit->text().isEmpty();
    edit->insert(text.toUpper());
    return true;
}

// Writes to the box stage_ names, whichever box has the focus. The first tap in a box replaces its
// text and later taps append: buttons 1 and 9 give "20".
void StatsEntryWindow::padPressed(int index) {
    const Box box = static_cast<Box>(stage_);
    QLineEdit* edit = boxes_[box];
    Paint(box, true);
    if (!padTyped_[box]) edit->clear();
    edit->setText(edit->text() + QString::number((index + 1) % 10));
    padTyped_[box] = true;
}

// Moves from goals to assists to games, emptying each box it enters; called on games, it submits
// the entry through ok().
void StatsEntryWindow::next() {
    for (int b = 0; b < 3; ++b) Paint(static_cast<Box>(b), false);
    if (stage_ == Goals || stage_ == Assists) {
        const Box following = static_cast<Box>(stage_ + 1);
        Paint(following, true);
        boxes_[following]->clear();
        boxes_[following]->setFocus();
    }
    if (++stage_ > Games) {
        // Set before ok(), because ok() may point stage_ back at a box whose zero was declined,
        // and that choice must stand.
        stage_ = Goals;
        ok();
    }
}

void StatsEntryWindow::Fail(Box box, const QString& text) {
    // Must be set before the message opens, since the window is activated again as the message
    // closes, and event() reads it then.
    focusAfterMessage_ = box;
    dialogs_.message(text);
    boxes_[box]->clear();
    boxes_[box]->setFocus();
}

// Checks run in order: length, then range and sign, then the questions about zeros. The first
// failure returns with entry_ and done_ untouched, so ask() keeps waiting for a corrected entry.
void StatsEntryWindow::ok() {
    static const char* const kLengthTexts[] = {QT_TR_NOOP("Goals is too big."),
                                               QT_TR_NOOP("Assist is too big."),
                                               QT_TR_NOOP("Games is too big.")};
    static const char* const kValueTexts[] = {QT_TR_NOOP("Goals is too big."),
                                              QT_TR_NOOP("Assists is too big."),
                                              QT_TR_NOOP("Games is too big.")};
    // Only a pasted text can hold a sign.
    static const char* const kNegativeTexts[] = {QT_TR_NOOP("Goals is below 0."),
                                                 QT_TR_NOOP("Assists is below 0."),
                                                 QT_TR_NOOP("Games is below 0.")};
    for (int b = 0; b < 3; ++b) {
        if (boxes_[b]->text().size() > 4) {
            Fail(static_cast<Box>(b), tr(kLengthTexts[b]));
            return;
        }
    }
    std::array<Typed, 3> values{};
    for (int b = 0; b < 3; ++b) values[b] = ReadBox(boxes_[b]);
    // Games of 0 are stored as 1, so an entry handed over has 1 to 900 games, and no question is
    // asked about a zero here.
    if (values[Games].fits && values[Games].value == 0) values[Games].value = 1;
    for (int b = 0; b < 3; ++b) {
        if (!values[b].fits || values[b].value > 900) {
            Fail(static_cast<Box>(b), tr(kValueTexts[b]));
            return;
        }
        if (values[b].value < 0) {
            Fail(static_cast<Box>(b), tr(kNegativeTexts[b]));
            return;
        }
    }
    const struct {
        Box box;
        const char* text;
    } zeroQuestions[] = {{Goals, QT_TR_NOOP("You entered 0 for goals.")},
                         {Assists, QT_TR_NOOP("You entered 0 for assists.")}};
    for (const auto& q : zeroQuestions) {
        if (values[q.box].value != 0) continue;
        focusAfterMessage_ = q.box;
        // "Zirara Dude" is the program's own title for this question: keep it as it is (French
        // renders it in kind).
        if (Confirm(dialogs_, tr("%1\rDo you want to continue?").arg(tr(q.text)),
                    tr("Zirara Dude")))
            continue;
        // Declined: the box is emptied and made the due one, so that both the pad and next() carry
        // on from it.
        boxes_[q.box]->clear();
        boxes_[q.box]->setFocus();
        stage_ = q.box;
        return;
    }
    // The numbers are already in values, so the boxes can be emptied for the next player before
    // the entry is handed over.
    for (QLineEdit* edit : boxes_) edit->clear();
    stage_ = Goals;
    Paint(Games, false);
    Paint(Goals, true);
    focusAfterMessage_ = -1;
    boxes_[Goals]->setFocus();
    // Must precede Complete(), which announces that the answer is ready.
    entry_ = StatEntry{values[Goals].value, values[Assists].value, values[Games].value};
    Complete();
}

// The empty entry_ is what tells ask() of a cancel. The window is hidden, not destroyed, and a
// later ask() shows it again.
void StatsEntryWindow::cancel() {
    entry_.reset();
    Complete();
    hide();
}

void StatsEntryWindow::closeEvent(QCloseEvent* event) {
    // Closed while the update waits on it (Exit): as Cancel, so that nothing half entered is
    // stored and the update ends.
    if (awaited_ && !done_) cancel();
    QWidget::closeEvent(event);
}

void StatsEntryWindow::Complete() {
    // Set before the signal, because ask() tests isDone() once its loop has ended and takes false
    // for a cancel.
    done_ = true;
    doneLabel_->setText(QStringLiteral("yes"));
    emit completed();
}

namespace {

// The manual update's questions go to the entry window: it is shown for each player and the
// command waits in a local event loop until the window hands over an entry or a cancel.
class EntryWindowSource final : public StatEntrySource {
public:
    explicit EntryWindowSource(Shell& shell) : shell_(shell) {
        // Picks up a window left hidden by an earlier cancelled update; if there is none, the
        // first ask() creates it.
        window_ = shell.mainWindow().findChild<StatsEntryWindow*>(QLatin1String(form::kStatsEntry));
    }

    std::optional<StatEntry> ask(const std::string& player,
                                 const std::string& teamFullName) override {
        if (!window_)
            window_ = new StatsEntryWindow(shell_.services().dialogs, &shell_.mainWindow());
        window_->setPlayer(QString::fromLatin1(player));
        window_->setTeam(QString::fromLatin1(teamFullName));
        window_->show();
        window_->raise();
        window_->activateWindow();
        // An answer already waiting is taken at once; a loop started then would wait for a signal
        // that has already been sent.
        if (!window_->isDone()) {
            QEventLoop loop;
            QObject::connect(window_, &StatsEntryWindow::completed, &loop, &QEventLoop::quit);
            // If the window is destroyed during the wait, completed() can no longer come, so this
            // ends the loop instead. window_ is then null, which is why it is tested again below.
            QObject::connect(window_, &QObject::destroyed, &loop, &QEventLoop::quit);
            window_->setAwaited(true);
            loop.exec();
            if (window_) window_->setAwaited(false);
        }
        // Left without an answer (the program is ending): treat it as a cancel, so nothing half
        // entered is saved.
        if (!window_ || !window_->isDone()) return std::nullopt;
        window_->resetDone();
        // A copy, not a reference: clearCancel() overwrites the window's entry_ with zeros, and
        // through a reference the cancel would be returned as an entry.
        const std::optional<StatEntry> entry = window_->entry();
        if (!entry) window_->clearCancel();
        return entry;
    }

    StatsEntryWindow* window() const { return window_; }

private:
    Shell& shell_;
    QPointer<StatsEntryWindow> window_;
};

}  // namespace

void RunManualUpdate(Shell& shell) {
    EntryWindowSource source(shell);
    UpdateOutcome outcome;
    {
        // The inner braces end the block on commands before the window is closed below.
        CommandsBlocked blocked(shell);
        outcome = ManualUpdate(shell.app(), shell.services().dialogs, shell.services().clock,
                               source, shell.statsSurface());
    }
    // After a cancel the hidden window stays for the next update to find. After a completed or
    // failed run it is deleted on closing, and the next run builds a new one. It may be null here,
    // as when the run failed before the first player was asked for.
    if ((outcome == UpdateOutcome::Completed || outcome == UpdateOutcome::Failed) &&
        source.window()) {
        source.window()->setAttribute(Qt::WA_DeleteOnClose);
        source.window()->close();
    }
}

}  // namespace rinkbook
