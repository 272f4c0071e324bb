// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/source_row_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "imports/import_session.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SourceRowWindow)
};
}  // namespace

namespace {

// Pool names are Latin-1 bytes; read as UTF-8, a lone C9 for É would be invalid.
QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// Builds the window and fills the list by way of the first search text. The session is kept by
// reference and only read here, so it must outlive the window; the choice reaches it through
// ChooseSourceRowFor. A player index outside the preview throws from at().
SourceRowWindow::SourceRowWindow(const ImportSession& session, std::size_t player, QWidget* parent)
    : QDialog(parent), session_(session), player_(player) {
    setObjectName(QLatin1String(form::kImportRow));
    const PlayerMatch& m = session.preview().players.at(player);
    setWindowTitle(Texts::tr("Choose the Source Row"));
    resize(640, 420);

    auto* layout = new QVBoxLayout(this);
    // The <b> makes this rich text, so the pool's texts are escaped: a "<" or "&" in a name would
    // otherwise be read as markup.
    auto* heading = new QLabel(
        Texts::tr("The row of the source for <b>%1</b> (%2, %3; %4 G, %5 A, %6 GP in the "
                  "pool):")
            .arg(Latin1(m.player.name).toHtmlEscaped(), Latin1(m.player.team).toHtmlEscaped(),
                 Latin1(m.player.position).trimmed().toHtmlEscaped())
            .arg(m.player.goals.value())
            .arg(m.player.assists.value())
            .arg(m.player.games.value()),
        this);
    heading->setObjectName(QStringLiteral("labplayer"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto* searchLabel = new QLabel(Texts::tr("&Search:"), this);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("txtsearch"));
    searchBox_->setClearButtonEnabled(true);
    NameClearButton(*searchBox_);
    searchLabel->setBuddy(searchBox_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(searchBox_, 1);
    layout->addLayout(searchRow);

    rowList_ = new QListWidget(this);
    rowList_->setObjectName(QStringLiteral("listrows"));
    rowList_->setFont(EntryListFont(13));
    layout->addWidget(rowList_, 1);

    rememberBox_ =
        new QCheckBox(Texts::tr("&Remember this choice with the pool for later imports"), this);
    rememberBox_->setObjectName(QStringLiteral("chkremember"));
    rememberBox_->setChecked(true);
    layout->addWidget(rememberBox_);
    rememberNote_ = new QLabel(this);
    rememberNote_->setObjectName(QStringLiteral("labremember"));
    rememberNote_->setWordWrap(true);
    layout->addWidget(rememberNote_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnok"));
    buttons->button(QDialogButtonBox::Ok)->setText(Texts::tr("&Choose"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btncancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before the search box gets its first text further down, since it is that change
    // which runs Search() and fills the list.
    connect(searchBox_, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(rowList_, &QListWidget::currentRowChanged, this, [this] { RowChanged(); });
    // Activating an item closes the window as the Choose button does, without a second step.
    connect(rowList_, &QListWidget::itemActivated, this, [this] {
        if (chosenRow() >= 0) accept();
    });

    // The search starts from the candidates' family name, so they are listed first.
    const std::string& name = m.player.name;
    // "GALLANT, KIRK" searches for "GALLANT". Without a comma find() gives npos and substr() takes
    // the whole name.
    searchBox_->setText(Latin1(name.substr(0, name.find(','))));
    // When the family name finds no row, clearing the box runs the search again with no text.
    if (rowList_->count() == 0) searchBox_->clear();
    // Down from the search box walks the list: the keyboard alone chooses.
    searchBox_->installEventFilter(this);
    setTabOrder(searchBox_, rowList_);
    searchBox_->setFocus();
}

// Passes the four keys that move through a list from the search box to the list, while the focus
// and the typing stay in the box. Returning true keeps the box from handling the same key; other
// events take the usual way.
bool SourceRowWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
            key == Qt::Key_PageUp) {
            QCoreApplication::sendEvent(rowList_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SourceRowWindow::Search() {
    // Read before the list is cleared and shown_ replaced, because chosenRow() needs both. It is a
    // source row index, so it still identifies the row after the new search has moved it.
    const int keep = chosenRow();
    rowList_->clear();
    shown_ = session_.searchRows(searchBox_->text());
    const PlayerMatch& m = session_.preview().players.at(player_);
    // The candidates of an ambiguous player first.
    std::stable_partition(shown_.begin(), shown_.end(), [&](int k) {
        return std::find(m.candidates.begin(), m.candidates.end(), k) != m.candidates.end();
    });
    // Items are added in the order of shown_, so list row i stands for source row shown_[i];
    // sorting either one alone would break chosenRow(). With candidates 11 and 20, a search result
    // of 3, 11, 8, 20 is listed as 11, 20, 3, 8.
    for (int k : shown_) {
        auto* item = new QListWidgetItem(SourceRowText(
            session_.source().rows[static_cast<std::size_t>(k)], session_.source().kind));
        if (std::find(m.candidates.begin(), m.candidates.end(), k) != m.candidates.end()) {
            QFont bold = rowList_->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        rowList_->addItem(item);
    }
    // The row chosen before stays current if the new search still finds it; otherwise the first
    // one is taken, which is a candidate if any was found.
    int current = 0;
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i] == keep) current = static_cast<int>(i);
    if (!shown_.empty()) rowList_->setCurrentRow(current);
    // Called directly as well, because an empty result sets no current row and may send no signal,
    // yet the box and note must still match it.
    RowChanged();
}

void SourceRowWindow::RowChanged() {
    const int row = chosenRow();
    const PlayerMatch& m = session_.preview().players.at(player_);
    bool same = false;
    if (row >= 0) {
        // Remembering the pool's own name would change nothing: the same rows would be found.
        same = session_.source().rows[static_cast<std::size_t>(row)].name() == m.player.name;
    }
    // Only disabled, not unticked: the organiser's tick is back when he moves on to a row with
    // another name. With no row selected there is nothing to remember either.
    rememberBox_->setEnabled(row >= 0 && !same);
    rememberNote_->setText(
        same ? Texts::tr("The row carries the pool's own name: there is nothing to remember, "
                         "so the next import asks again.")
             : QString());
}

// Translates the list's current row into an index into the source's rows. The bounds check gives
// -1 for an empty list or no current row.
int SourceRowWindow::chosenRow() const {
    const int i = rowList_->currentRow();
    return i >= 0 && i < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(i)] : -1;
}

// A disabled box may still be ticked, so both are asked; a row with the pool's own name thus gives
// false.
bool SourceRowWindow::remember() const {
    return rememberBox_->isEnabled() && rememberBox_->isChecked();
}

bool ChooseSourceRowFor(ImportSession& session, std::size_t player, QWidget* parent) {
    SourceRowWindow window(session, player, parent);
    // Choose can also be pressed while the list is empty, so an accepted window without a row
    // counts as no choice and leaves the session as it was.
    if (window.exec() != QDialog::Accepted || window.chosenRow() < 0) return false;
    // Both answers are read from the window's widgets, so this has to happen while the window
    // still exists.
    session.choose(player, window.chosenRow(), window.remember());
    return true;
}

}  // namespace rinkbook
