// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/standings_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "platform/dialogs.h"
#include "platform/twips.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

// Shows the standings of one client at a time on labels that are built once and then only given
// new texts, with the heading line printed on the surface behind them. Next advances
// standingsPosition_, a reference to a number kept outside the window, and ShowClientPage turns it
// into a page: it gets the texts, prints the heading and passes the texts to FillFields.
// refillPage takes the same way without the heading. Going past the last client, or Cancel, sets
// the position back to 0, so the next round starts at client 1.
const QColor kLightGreen(192, 255, 192);
const QColor kLightYellow(255, 255, 192);

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QRect place,
                const QColor& background) {
    // The parent owns the label and deletes it.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    SetBackground(*l, background);
    return l;
}

}  // namespace

StandingsWindow::StandingsWindow(AppContext& app, Dialogs& dialogs, Int16& standingsPosition,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      app_(app),
      dialogs_(dialogs),
      standingsPosition_(standingsPosition),
      surface_(new PrintSurfaceWidget(this)) {
    setObjectName(QLatin1String(form::kStandings));
    setWindowTitle(tr("RINKBOOK Player's Statistics"));
    // close() therefore deletes the window, while hide() keeps it. The window has to be created
    // with new, and a plain pointer to it is no longer valid after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25));
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setPrintFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The page needs 11775 x 8295 twips; it opens maximised.
    resize(Twips(11900), Twips(8400));
    BuildPage();
    // Modeless and maximised, yet the main window stays usable: an ordinary window of its own,
    // not one kept above the main window, so that the main window (its Combo1, its menus) can be
    // brought to the front over the page.
    winId();
    // windowHandle() is null until the native window exists, and winId() has just forced its
    // creation; without that call this would go through a null pointer.
    windowHandle()->setTransientParent(nullptr);
}

void StandingsWindow::BuildPage() {
    surface_->addRoundedRect(TwipsRect(840, 480, 10335, 735), kLightGreen);
    surface_->addRoundedRect(TwipsRect(240, 1320, 11535, 6015), kLightYellow);

    // QT_TR_NOOP only marks the words for the translation tools; the lookup is the tr() in the
    // loop.
    const char* clientCaptions[] = {QT_TR_NOOP("Pool Player"), QT_TR_NOOP("Total Goals"),
                                    QT_TR_NOOP("Total Assists"), QT_TR_NOOP("Total Points"),
                                    QT_TR_NOOP("Week Points")};
    // Fields 1 to 4 use these positions again below, so a caption moved here takes its field
    // along; field 0 has its own 1200.
    const int clientX[] = {1200, 4680, 6480, 8160, 9720};
    for (int i = 0; i < 5; ++i)
        Caption(surface_, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData(),
                tr(clientCaptions[i]), TwipsRect(clientX[i], 600, 1215, 255), kLightGreen);
    struct PickCaption {
        const char* name;
        const char* text;
    };
    // Listed from left to right, index for index with pickX. The object names do not follow that
    // order: Games is Label8 but stands after Label9 and Label10.
    const PickCaption pickCaptions[] = {
        {"Label6", QT_TR_NOOP("Hockey Player")}, {"Label7", QT_TR_NOOP("Team")},
        {"Label9", QT_TR_NOOP("Goals")},         {"Label10", QT_TR_NOOP("Assists")},
        {"Label8", QT_TR_NOOP("Games")},         {"Label11", QT_TR_NOOP("Points")},
        {"Label12", QT_TR_NOOP("APPG")}};
    const int pickX[] = {720, 4080, 5520, 6720, 7920, 9120, 10320};
    for (int i = 0; i < 7; ++i)
        Caption(surface_, pickCaptions[i].name, tr(pickCaptions[i].text),
                TwipsRect(pickX[i], 1560, i == 0 ? 3255 : 1095, 255), kLightYellow);

    // The index is the place in fields_ and also in ClientPage::fields, from which FillFields
    // takes the text, so renumbering here would put texts in the wrong labels.
    auto field = [&](int index, QRect place, double points, Qt::Alignment align) {
        auto* l = new QLabel(surface_);
        l->setObjectName(QStringLiteral("Label(%1)").arg(index));
        l->setGeometry(place);
        l->setFont(WindowFont(QStringLiteral("MS Sans Serif"), points));
        l->setAlignment(align | Qt::AlignVCenter);
        fields_[static_cast<std::size_t>(index)] = l;
        return l;
    };
    field(0, TwipsRect(1200, 840, 3255, 300), 13.5, Qt::AlignLeft);
    for (int i = 1; i <= 4; ++i)
        field(i, TwipsRect(clientX[i], 840, 975, 300), 13.5, Qt::AlignRight);
    const int rowX[] = {720, 4320, 5520, 6720, 7920, 9120, 10320};
    const int rowW[] = {3255, 495, 495, 495, 495, 495, 900};
    for (int r = 0; r < kPagePicks; ++r) {
        for (int col = 0; col < 7; ++col) {
            // The pick rows follow the five client fields, seven to a row: row 2, column 3 is
            // field 5 + 14 + 3 = 22, at height 1920 + 720 = 2640 twips. fields_ thus needs 5 + 7 *
            // kPagePicks places.
            QLabel* l = field(5 + 7 * r + col, TwipsRect(rowX[col], 1920 + 360 * r, rowW[col], 255),
                              9.75, col < 2 ? Qt::AlignLeft : Qt::AlignRight);
            l->setFrameShape(QFrame::Box);
            SetBackground(*l, Qt::white);
        }
    }
    morePicksLabel_ = new QLabel(surface_);
    morePicksLabel_->setObjectName(QStringLiteral("labmore"));
    morePicksLabel_->setGeometry(TwipsRect(720, 6960, 9000, 255));
    morePicksLabel_->hide();

    nextButton_ = NamedButton(surface_, "btnnext", tr("Next"), TwipsRect(7800, 7800, 1575, 495));
    connect(nextButton_, &QPushButton::clicked, this, &StandingsWindow::nextPressed);
    QPushButton* cancel =
        NamedButton(surface_, "btncancel", tr("Cancel"), TwipsRect(2880, 7800, 1575, 495));
    connect(cancel, &QPushButton::clicked, this, &StandingsWindow::cancelPressed);
    // Return pages on, as the default button of a dialog would; on Cancel it presses Cancel.
    nextButton_->setDefault(true);
    nextButton_->setAutoDefault(true);
    cancel->setAutoDefault(true);
}

void StandingsWindow::keyPressEvent(QKeyEvent* event) {
    // Qt serves default buttons by itself only in a QDialog, and this is a plain QWidget, so
    // Return is passed to Next by hand. Enter on the number pad carries KeypadModifier, which is
    // masked out; with Shift, Ctrl or Alt the key is left to QWidget, as it is when Next is hidden
    // or disabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && nextButton_->isVisible() &&
        nextButton_->isEnabled()) {
        nextButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StandingsWindow::setNextVisible(bool visible) {
    nextButton_->setVisible(visible);
}

void StandingsWindow::ShowClientPage(int c) {
    const ClientPage page = ClientPageTexts(app_.pool, c);
    // One pass: a date holding "%2" stays as typed.
    surface_->printLine(tr("DATE %1 Players Standing  %2 ")
                            .arg(QString::fromLatin1(app_.pool.updateDate), QString::number(c)));
    // Set before FillFields, which may show a message: a refillPage() called meanwhile already
    // finds the new client.
    shownClient_ = c;
    FillFields(page);
}

void StandingsWindow::refillPage() {
    // 0 means that no page was shown yet. The upper bound matters after a reload: if client 8 is
    // shown and the pool now has 5, the old page is left as it is.
    if (shownClient_ < 1 || shownClient_ > app_.pool.clientCount.value()) return;
    FillFields(ClientPageTexts(app_.pool, shownClient_));
}

void StandingsWindow::FillFields(const ClientPage& page) {
    for (int k = 0; k < kPageFields; ++k) {
        QLabel* field = fields_[static_cast<std::size_t>(k)];
        field->setText(QString::fromLatin1(page.fields[static_cast<std::size_t>(k)]));
        // Comes after setText, as the fit depends on the text, and starts from the full size each
        // time, so a font made smaller for one client does not stay small for the next. The sizes
        // repeat those of BuildPage.
        FitLabelFont(field, WindowFont(QStringLiteral("MS Sans Serif"), k < 5 ? 13.5 : 9.75));
    }
    // The note from ClientPage serves only as a flag; the words shown are made here, where they
    // can be translated.
    morePicksLabel_->setText(page.morePicksNote.empty()
                                 ? QString()
                                 : tr("This client has %1 picks; the first %2 are shown.")
                                       .arg(app_.pool.picksPerClient.value())
                                       .arg(kPagePicks));
    morePicksLabel_->setVisible(!page.morePicksNote.empty());
    // Last, so that the page is already filled when the message appears.
    if (!page.weekPointsError.isEmpty()) dialogs_.message(page.weekPointsError);
}

void StandingsWindow::nextPressed() {
    // With 3 clients, starting from 0, three presses show clients 1 to 3; the fourth sets the
    // position to 0 and hides the window.
    standingsPosition_ += 1;
    // Wipes the heading line of the page before.
    surface_->fillRect(QRect(QPoint(Twips(50), Twips(60)), QPoint(width(), Twips(200))), Qt::white);
    // Each printed line moves the print position down, so it is put back before ShowClientPage
    // prints the next heading.
    surface_->setPrintPosition(QPoint(Twips(200), Twips(50)));
    if (standingsPosition_.value() > app_.pool.clientCount.value()) {
        standingsPosition_ = 0;
        hide();
        return;
    }
    ShowClientPage(standingsPosition_.value());
}

void StandingsWindow::resizeEvent(QResizeEvent* event) {
    // No layout manages the surface, so it is stretched over the window by hand; the controls on
    // it keep their fixed places.
    surface_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void StandingsWindow::cancelPressed() {
    // The close box does not come through here, so only Cancel gives up the place.
    standingsPosition_ = 0;
    close();
}

}  // namespace rinkbook
