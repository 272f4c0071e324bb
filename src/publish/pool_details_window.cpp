// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/pool_details_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/errors.h"
#include "base/file_lock.h"
#include "help/show_once.h"
#include "mail/people.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/translations.h"
#include "pool/pool_state.h"
#include "publish/prizes.h"
#include "publish/standings.h"
#include "scoring/scoring_tab.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "widgets/window_place.h"

namespace rinkbook {

namespace {

// A labelled row whose label names its field for keyboard users and screen readers.
void Row(QFormLayout* form, const QString& text, QWidget* field) {
    // Made in the field's own parent, so that label and field belong to the same page.
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    // "&Title:" is spoken as "Title": the mark of the shortcut key and the colon belong to the
    // label on screen. The removal works on a copy, so the label keeps them.
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    form->addRow(label, field);
}

// The placeholder is shown while the box is empty and is not part of its text: a box showing an
// example is still read as empty by store().
QLineEdit* Field(QWidget* parent, const char* name, const QString& placeholder = {}) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    return edit;
}

// Qt makes radio buttons with the same parent exclude one another, so the parent a button ends up
// with decides which group it belongs to.
QRadioButton* Choice(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// As the settings file writes it ("10", "12.50"), for the form's boxes; with a decimal comma in
// the French window ("12,50"), the file keeping its point.
QString Amount(std::int64_t cents) {
    // 1250 cents become "12.50", and in a French window "12,50", which ReadAmount turns back
    // before reading.
    QString text = QString::fromStdString(MoneyText(cents));
    if (UiLanguage() == Language::French) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// An amount typed in a box: in French "12,50" or "12.50".
std::optional<std::int64_t> ReadAmount(QString text) {
    // Works on its own copy of the text. Without a value in the result the text was no amount; the
    // callers make that a message quoting what was typed.
    if (UiLanguage() == Language::French) text.replace(QLatin1Char(','), QLatin1Char('.'));
    return ReadMoneyText(text);
}

// "60, 25, 15" or "60 25 15".
QStringList ListItems(const QString& text) {
    // A run of separators counts as one, and empty parts are dropped: "60, 25,, 15 " still gives
    // three items.
    return text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
}

// The amounts of the paying places: in French a comma is the decimal one unless a space follows
// it ("100,50; 50" or "100,50, 50"); English as the splits.
QStringList AmountItems(const QString& text) {
    if (UiLanguage() != Language::French) return ListItems(text);
    // In "100,50, 50" the first comma has a digit after it and stays; the second has a space after
    // it and splits. The lookahead leaves that space to split once more, and the empty part
    // between the two is skipped, which gives "100,50" and "50".
    return text.split(QRegularExpression(QStringLiteral("[;\\s]+|,(?=\\s)")), Qt::SkipEmptyParts);
}

// Must write what AmountItems reads back as the same list. In French the semicolon keeps
// separators apart from decimal commas: 10000 and 5050 cents give "100; 50,50" if whole amounts
// are written without decimals.
QString AmountsJoined(const QStringList& amounts) {
    return amounts.join(UiLanguage() == Language::French ? QStringLiteral("; ")
                                                         : QStringLiteral(", "));
}

}  // namespace

// --- the Pool tab ----------------------------------------------------------------------------

PoolTab::PoolTab(const QString& poolName, QWidget* parent)
    : PoolDetailsTab(parent),
      title_(Field(this, "txttitle", poolName)),
      note_(new QPlainTextEdit(this)),
      language_(new QComboBox(this)),
      displayNames_(new QCheckBox(
          tr("Show the participants' &display names and the players' full names"), this)) {
    setObjectName(QStringLiteral("tabpool"));
    note_->setObjectName(QStringLiteral("txtnote"));
    // Tab moves on to the next field; otherwise it would be typed into the note and keyboard users
    // would be held there.
    note_->setTabChangesFocus(true);
    // A few lines: the note sits under the page's heading.
    note_->setMaximumHeight(note_->fontMetrics().lineSpacing() * 7 + 12);
    note_->setPlaceholderText(tr("A few words to the participants, shown under the title"));
    language_->setObjectName(QStringLiteral("cmblanguage"));
    // The second argument is the item's data: load() looks a language up by it and store() saves
    // it, so the captions can be translated without touching the settings.
    language_->addItem(tr("The program's language"), QString());
    language_->addItem(tr("English"), QStringLiteral("en"));
    language_->addItem(tr("French"), QStringLiteral("fr"));
    displayNames_->setObjectName(QStringLiteral("chkdisplaynames"));
    // The same words without the "&", which marks the shortcut key in the caption.
    displayNames_->setAccessibleName(
        tr("Show the participants' display names and the players' full names"));
    auto* whole = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    whole->addLayout(form);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    Row(form, tr("&Title:"), title_);
    Row(form, tr("&Note:"), note_);
    Row(form, tr("&Language:"), language_);
    form->addRow(displayNames_);
    auto* hint = new QLabel(
        tr("The title heads the page and the PDF and is the mails' subject; without one the "
           "pool's file name is used. The page may be public: leave display names off to show "
           "the pool's own names."),
        this);
    hint->setObjectName(QStringLiteral("labpoolhint"));
    hint->setWordWrap(true);
    whole->addWidget(hint);
    whole->addStretch();
}

void PoolTab::load(const SeasonSettings& s) {
    title_->setText(s.pool.title);
    note_->setPlainText(s.pool.note);
    // findData() gives -1 for a language that has no item here; the first entry is then shown
    // instead of a blank box.
    const int i = language_->findData(s.pool.language);
    language_->setCurrentIndex(i < 0 ? 0 : i);
    displayNames_->setChecked(s.pool.displayNames);
}

// An empty result means no problem, as formSettings expects of each page. Nothing typed on this
// page can be refused; spaces around the title and the note are dropped.
QString PoolTab::store(SeasonSettings& s) const {
    s.pool.title = title_->text().trimmed();
    s.pool.note = note_->toPlainText().trimmed();
    s.pool.language = language_->currentData().toString();
    s.pool.displayNames = displayNames_->isChecked();
    return {};
}

// --- the Prizes tab --------------------------------------------------------------------------

PrizesTab::PrizesTab(Shell& shell, QWidget* parent)
    : PoolDetailsTab(parent),
      shell_(shell),
      none_(Choice(this, "optnoprizes", tr("No &prizes"))),
      fee_(Choice(this, "optfee", tr("A &fee from each participant:"))),
      pot_(Choice(this, "optpot", tr("A fi&xed pot:"))),
      // Empty is an amount not given yet: the box says so rather than show an example.
      feeAmount_(Field(this, "txtfee", tr("not given yet"))),
      potAmount_(Field(this, "txtpot", tr("not given yet"))),
      currency_(Field(this, "txtcurrency", QStringLiteral("CAD"))),
      splits_(Choice(this, "optsplits", tr("Per &cent of the pot:"))),
      amounts_(Choice(this, "optamounts", tr("&Amounts:"))),
      splitList_(Field(this, "txtsplits", QStringLiteral("60, 25, 15"))),
      amountList_(Field(this, "txtamounts", QStringLiteral("300, 150, 50"))),
      preview_(new QLabel(this)) {
    setObjectName(QStringLiteral("tabprizes"));
    // These boxes are labelled by the radio buttons beside them, not by a label with a buddy, so
    // their names for screen readers are given by hand.
    feeAmount_->setAccessibleName(tr("Fee"));
    potAmount_->setAccessibleName(tr("Fixed pot"));
    splitList_->setAccessibleName(tr("Per cent of the pot"));
    amountList_->setAccessibleName(tr("Amounts"));

    auto* potBox = new QGroupBox(tr("The pot"), this);
    auto* pot = new QGridLayout(potBox);
    // The new parent does more than place the widgets. The radio buttons exclude one another by
    // parent, so moving them into the two boxes makes two separate groups; left on the tab,
    // choosing "Per cent of the pot" would switch off the choice of fee or pot.
    for (QWidget* w : std::initializer_list<QWidget*>{none_, fee_, pot_, feeAmount_, potAmount_})
        w->setParent(potBox);
    pot->addWidget(none_, 0, 0, 1, 2);
    pot->addWidget(fee_, 1, 0);
    pot->addWidget(feeAmount_, 1, 1);
    pot->addWidget(pot_, 2, 0);
    pot->addWidget(potAmount_, 2, 1);
    auto* currencyLabel = new QLabel(tr("C&urrency:"), potBox);
    currency_->setParent(potBox);
    currencyLabel->setBuddy(currency_);
    currency_->setAccessibleName(tr("Currency"));
    pot->addWidget(currencyLabel, 3, 0);
    pot->addWidget(currency_, 3, 1);
    auto* feeHint = new QLabel(tr("A fee counts the participants marked paid in Season > "
                                  "Participants..., or every client when none are listed there."),
                               potBox);
    feeHint->setObjectName(QStringLiteral("labfeehint"));
    feeHint->setWordWrap(true);
    pot->addWidget(feeHint, 4, 0, 1, 2);

    auto* placesBox = new QGroupBox(tr("The paying places, 1st first"), this);
    auto* places = new QGridLayout(placesBox);
    for (QWidget* w : std::initializer_list<QWidget*>{splits_, amounts_, splitList_, amountList_})
        w->setParent(placesBox);
    places->addWidget(splits_, 0, 0);
    places->addWidget(splitList_, 0, 1);
    places->addWidget(amounts_, 1, 0);
    places->addWidget(amountList_, 1, 1);

    auto* nowBox = new QGroupBox(tr("If the season ended now"), this);
    auto* now = new QVBoxLayout(nowBox);
    preview_->setParent(nowBox);
    preview_->setObjectName(QStringLiteral("labprizes"));
    preview_->setWordWrap(true);
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    now->addWidget(preview_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(potBox);
    layout->addWidget(placesBox);
    layout->addWidget(nowBox, 1);

    // A change of choice fires twice, for the button switched off and the one switched on.
    // FollowChoices works out everything from the present state, so the second call just repeats
    // the first.
    for (QRadioButton* b : {none_, fee_, pot_, splits_, amounts_})
        connect(b, &QRadioButton::toggled, this, [this] { FollowChoices(); });
    // textChanged also fires on setText(), so load() passes through previews of half-filled forms;
    // its closing call of FollowChoices shows the final one.
    for (QLineEdit* e : {feeAmount_, potAmount_, currency_, splitList_, amountList_})
        connect(e, &QLineEdit::textChanged, this, [this] { ShowPreview(); });
}

void PrizesTab::load(const SeasonSettings& s) {
    const SeasonSettings::Prizes& p = s.prizes;
    // A negative number of cents stands for an amount not given yet, and shows as an empty box; 0
    // is a real amount and is shown.
    feeAmount_->setText(p.feeCents >= 0 ? Amount(p.feeCents) : QString());
    potAmount_->setText(p.potCents >= 0 ? Amount(p.potCents) : QString());
    currency_->setText(p.currency);
    QStringList splits;
    for (int split : p.splits) splits << QString::number(split);
    splitList_->setText(splits.join(QStringLiteral(", ")));
    QStringList amounts;
    for (std::int64_t a : p.amountsCents) amounts << Amount(a);
    amountList_->setText(AmountsJoined(amounts));
    // One choice must be made from settings that could hold both: a pot goes before a fee.
    if (p.potCents >= 0)
        pot_->setChecked(true);
    else if (p.feeCents >= 0 || HasPrizes(p))
        fee_->setChecked(true);  // also splits without a pot yet: most pools have a fee
    else
        none_->setChecked(true);
    (p.amountsCents.empty() ? splits_ : amounts_)->setChecked(true);
    // Called outright because setChecked() on a button already checked sends no signal, and the
    // boxes might then stay enabled or disabled as they were.
    FollowChoices();
}

// Everything is gathered in a local p and handed to s at the very end, so a return with a problem
// leaves the prizes in s as they were. Both saving and the preview run through here, so the
// organiser reads the same messages in either place.
QString PrizesTab::store(SeasonSettings& s) const {
    SeasonSettings::Prizes p;
    // The currency stands alone too: it is what the file said, and shows nothing.
    p.currency = currency_->text().trimmed();
    // Fee, pot and places keep their defaults here, so choosing no prizes and saving drops them
    // from the settings, whatever the boxes still show.
    if (none_->isChecked()) {
        s.prizes = p;
        return {};
    }
    // An empty box is a fee or pot not given yet (the places may be set before the money is).
    const auto amount = [](QLineEdit* box, const QString& what, std::int64_t* cents) {
        // Returns without touching *cents, which keeps the default it has in a fresh Prizes.
        if (box->text().trimmed().isEmpty()) return QString();
        const std::optional<std::int64_t> v = ReadAmount(box->text());
        if (!v) return tr("%1 \"%2\" is not an amount such as 10 or 12.50.").arg(what, box->text());
        *cents = *v;
        return QString();
    };
    // Just the chosen box is read. Text left in the other, disabled one is neither checked nor
    // stored; with "No prizes" dealt with above, the else branch is the fixed pot.
    if (fee_->isChecked()) {
        if (QString why = amount(feeAmount_, tr("The fee"), &p.feeCents); !why.isEmpty())
            return why;
    } else {
        if (QString why = amount(potAmount_, tr("The pot"), &p.potCents); !why.isEmpty())
            return why;
    }
    if (splits_->isChecked()) {
        for (const QString& item : ListItems(splitList_->text())) {
            bool ok = false;
            const int split = item.toInt(&ok);
            // Each share is judged alone here: "12.5" fails toInt(), 0 and 101 fail the range. The
            // list as a whole is put to PrizesProblem below.
            if (!ok || split < 1 || split > 100)
                return tr("\"%1\" is not a per cent from 1 to 100.").arg(item);
            p.splits.push_back(split);
        }
        // With a fee or a pot chosen an empty list is refused, although the money itself may still
        // be missing.
        if (p.splits.empty()) return tr("Give the per cent of the pot of each paying place.");
    } else {
        for (const QString& item : AmountItems(amountList_->text())) {
            const std::optional<std::int64_t> v = ReadAmount(item);
            if (!v) return tr("\"%1\" is not an amount such as 10 or 12.50.").arg(item);
            p.amountsCents.push_back(*v);
        }
        if (p.amountsCents.empty()) return tr("Give the amount of each paying place.");
    }
    // Asked last, when every part has been read, since it judges the prizes together.
    if (const QString why = PrizesProblem(p); !why.isEmpty()) return why;
    s.prizes = p;
    return {};
}

// Boxes are disabled but not cleared, so going back to an earlier choice brings back what was
// typed. The preview comes last, as the choice decides which boxes it reads.
void PrizesTab::FollowChoices() {
    const bool any = !none_->isChecked();
    feeAmount_->setEnabled(fee_->isChecked());
    potAmount_->setEnabled(pot_->isChecked());
    currency_->setEnabled(any);
    splits_->setEnabled(any);
    amounts_->setEnabled(any);
    splitList_->setEnabled(any && splits_->isChecked());
    amountList_->setEnabled(any && amounts_->isChecked());
    ShowPreview();
}

void PrizesTab::ShowPreview() {
    // Starts from blank settings because the preview needs nothing but the prizes; store() fills
    // them in, and nothing reaches the pool's file from here.
    SeasonSettings s;
    const QString problem = store(s);
    if (!problem.isEmpty()) {
        preview_->setText(problem);
        return;
    }
    if (!HasPrizes(s.prizes)) {
        preview_->setText(tr("The page shows no prizes."));
        return;
    }
    // Amounts, places and the pot's note as the organiser reads them: "12,50 $" and "1er" in
    // French (the note is made with the prizes, so before them).
    const WrittenLanguage written(UiLanguage());
    const PoolState& pool = shell_.app().pool;
    // No value and 0 are different answers: without a value every client is counted, while 0 means
    // a list was read and nobody in it is marked paid. At a fee of 10.00, five clients and two
    // marked paid, two fees are counted with the list and five without it.
    std::optional<int> paid;
    const PoolPaths pair{pool.headerPath, pool.dataPath};
    try {
        if (QFileInfo::exists(PeoplePath(pair))) {
            const std::vector<Person> people = PeopleOfPool(pool, ReadPeople(PeoplePath(pair)));
            paid = 0;
            // The count starts at index 1, so element 0 is left out; from 0 it could add a fee too
            // many.
            for (std::size_t c = 1; c < people.size(); ++c) *paid += people[c].paid ? 1 : 0;
        }
    } catch (const RinkbookError&) {
        paid.reset();  // the page then counts every client too
    }
    // Taken from the pool open in the shell, not from its files, each time a box or a choice
    // changes.
    const PublishedStandings standings = CollectStandings(pool);
    const PublishedPrizes prizes = ComputePrizes(s.prizes, standings.clients, paid);
    const auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    QStringList lines;
    lines << tr("Pot: %1").arg(text(MoneyShown(prizes.potCents, prizes.currency))) +
                 (prizes.note.empty() ? QString() : QStringLiteral(" (%1)").arg(text(prizes.note)));
    for (const PublishedPrize& z : prizes.places) {
        QString line =
            tr("%1: %2").arg(text(PrizePlaceText(z)), text(MoneyShown(z.cents, prizes.currency)));
        if (!z.holders.empty()) line += QStringLiteral(" \u2013 ") + text(PrizeHoldersText(z));
        // With several holders the line first gives the money of the place and then what each of
        // them gets.
        if (z.holders.size() > 1)
            line += tr(" (%1 each)").arg(text(PrizeShareText(z, prizes.currency)));
        lines << line;
    }
    preview_->setText(lines.join(QLatin1Char('\n')));
}

// --- the window ------------------------------------------------------------------------------

PoolDetailsWindow::PoolDetailsWindow(Shell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell), tabs_(new QTabWidget(this)), problem_(new QLabel(this)) {
    // ShowPoolDetailsWindow looks for an open window by this name, so without it each call would
    // open another one.
    setObjectName(QLatin1String(form::kPoolDetails));
    // The paths are copied at opening. The window does not block the shell, and save() must go to
    // the pool the form was filled from, even if another has been opened since.
    pair_ = {shell.app().pool.headerPath, shell.app().pool.dataPath};
    const QString poolName = QFileInfo(pair_.dataPath).completeBaseName();
    setWindowTitle(tr("Pool Details - %1").arg(poolName));
    tabs_->setObjectName(QStringLiteral("tabdetails"));
    tabs_->setAccessibleName(tr("Pool details"));
    problem_->setObjectName(QStringLiteral("labproblem"));
    problem_->setWordWrap(true);
    problem_->hide();
    try {
        loaded_ = ReadSeasonSettings(SeasonSettingsPath(pair_));
    } catch (const RinkbookError& e) {
        // This flag locks the form in three places: the Save button, each tab in addTab, and
        // save() itself. The form then holds defaults, which must not replace settings that could
        // not be read.
        loadedOk_ = false;
        problem_->setText(tr("The pool's settings cannot be read, so nothing is saved over them "
                             "until they are mended:\n%1")
                              .arg(e.message()));
        problem_->show();
    }

    auto* saveButton = new QPushButton(tr("&Save"), this);
    saveButton->setObjectName(QStringLiteral("btnsave"));
    saveButton->setDefault(true);
    saveButton->setEnabled(loadedOk_);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btncancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problem_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        // The window closes only when save() reports success; after a problem it stays open with
        // everything typed still there.
        if (save()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Added after the settings are read, because addTab fills each page from loaded_ at once. The
    // order here is also the order in which pages are stored and then told of the save.
    addTab(new PoolTab(poolName, tabs_), tr("Pool"));
    addTab(new PrizesTab(shell, tabs_), tr("Prizes"));
    addTab(new ScoringTab(shell, tabs_), tr("Scoring"));
    // The default size comes first; set after the next call, it would override a size that call
    // may have given the window.
    resize(620, 520);
    RememberWindowPlace(*this, shell.services().settings);
}

// Each page is loaded even when the settings could not be read, so that it shows a complete form,
// but it is then disabled. pages_ holds plain pointers: the pages belong to the tab widget and
// live as long as the window.
void PoolDetailsWindow::addTab(PoolDetailsTab* tab, const QString& caption) {
    tab->load(loaded_);
    tab->setEnabled(loadedOk_);
    tabs_->addTab(tab, caption);
    pages_.push_back(tab);
}

// Starts from base and lets each page write its own part over it, so what no page edits passes
// through unchanged. The first problem ends the round and brings its tab to the front; the
// settings returned are then half filled, and the caller must look at *problem before using them.
SeasonSettings PoolDetailsWindow::formSettings(const SeasonSettings& base, QString* problem) const {
    SeasonSettings s = base;
    problem->clear();
    for (PoolDetailsTab* page : pages_) {
        *problem = page->store(s);
        if (!problem->isEmpty()) {
            tabs_->setCurrentWidget(page);
            return s;
        }
    }
    return s;
}

// The order matters: lock, read the file again, put the form over it, check the result, write. The
// window's own rereading makes it possible to keep what others saved, and the lock covers the
// whole stretch, so a program that takes the same lock cannot save between the reading and the
// writing.
bool PoolDetailsWindow::save() {
    Dialogs& dialogs = shell_.services().dialogs;
    if (!loadedOk_) return false;
    const QString path = SeasonSettingsPath(pair_);
    try {
        // Another window may have saved its sections since this one opened: they stay as saved.
        FileLock lock(PoolSideFilesOf(pair_).lockPath);
        if (!lock.lock(shell_.app().lockWaitMs))
            throw FileBusyError(tr("The pool is being changed by another program (%1); try again.")
                                    .arg(lock.holder()));
        const SeasonSettings now = ReadSeasonSettings(path);
        QString problem;
        // Built on what the file holds now, not on loaded_, which may be as old as the window.
        const SeasonSettings s = formSettings(now, &problem);
        if (!problem.isEmpty()) {
            dialogs.message(problem + u'\r' + tr("Nothing was saved."), ProgramTitle(),
                            MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        // The file's own rules, the same a run and an export read it by, check the whole.
        ParseSeasonSettings(FormatSeasonSettings(s), path);
        SaveSeasonSettings(path, s);
        // Set only after the write has succeeded, so loaded_ does not run ahead of the file.
        loaded_ = s;
    } catch (const RinkbookError& e) {
        dialogs.message(tr("The pool's details could not be saved.") + u'\r' + e.message(),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // The parent is the main window when ShowPoolDetailsWindow made this one. Under another parent
    // the cast gives null and the save passes without the note.
    if (auto* main = qobject_cast<QMainWindow*>(parentWidget()))
        main->statusBar()->showMessage(
            tr("Pool details saved in %1").arg(QFileInfo(path).fileName()), 15000);
    // Runs when the file is already written. A page that returns false keeps the window open at
    // its tab, but does not undo the save; the pages after it are not told.
    for (PoolDetailsTab* page : pages_)
        if (!page->afterSave()) {
            tabs_->setCurrentWidget(page);
            return false;
        }
    return true;
}

// Returns null when no pool is open. Otherwise the window is open on return, new or already there,
// and the caller does not own it.
PoolDetailsWindow* ShowPoolDetailsWindow(Shell& shell) {
    if (!shell.app().pool.isOpen()) return nullptr;
    if (QWidget* open = OpenWindowNamed(QLatin1String(form::kPoolDetails))) {
        open->raise();
        open->activateWindow();
        // A static_cast checks nothing: it holds as long as no other class of window takes the
        // name kPoolDetails.
        return static_cast<PoolDetailsWindow*>(open);
    }
    auto* w = new PoolDetailsWindow(shell, &shell.mainWindow());
    // The window deletes itself when it is closed, saved or cancelled, so a pointer kept by the
    // caller is good only until then.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// The pointer ShowPoolDetailsWindow returns is dropped, since the window looks after itself. The
// shell is held by reference and must outlive the menu entry.
void AddPoolDetailsEntry(Shell& shell) {
    shell.seasonMenu().add(
        {.objectName = "mnuipooldetails",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Pool Details..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ShowPoolDetailsWindow(shell); }});
}

}  // namespace rinkbook
