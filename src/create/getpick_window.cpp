#include "create/getpick_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "pool/errors.h"

namespace rinkbook {

namespace {

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

}  // namespace

QString EntryText(const std::string& latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

QString PoolFileFilter() {
    return QStringLiteral("Data(*.dat)|*.dat");
}

QFont EntryListFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    return font;
}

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
    setObjectName(QStringLiteral("GETPICK"));
    setWindowTitle(QStringLiteral("Select Picks"));
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    setAutoFillBackground(true);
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
    for (int b = 0; b < kBoxes; ++b) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lpicks(%1)").arg(b));
        list->setFont(boxFont);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        int left = b == 1 ? 3150 : kLefts[b % 4];
        list->setGeometry(TwipsRect(left, kTops[b / 4], 2805, 1800));
        list->hide();
        // The selection, not the current row: tabbing into a list makes a row current without
        // choosing it.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, b, list] {
            const QList<QListWidgetItem*> selected = list->selectedItems();
            ChoosePick(b, selected.isEmpty() ? -1 : list->row(selected.constFirst()));
        });
        connect(list, &QListWidget::itemClicked, this,
                [this, b, list](QListWidgetItem* item) { ChoosePick(b, list->row(item)); });
        lpicks_[static_cast<std::size_t>(b)] = list;
    }

    ltpicks_ = new QListWidget(this);
    ltpicks_->setObjectName(QStringLiteral("Ltpicks"));
    ltpicks_->setFont(fixed);
    ltpicks_->setGeometry(TwipsRect(6165, 6840, 3915, 1500));
    QPalette lp = ltpicks_->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, Qt::white);
    ltpicks_->setPalette(lp);

    label1_ = new QLabel(QStringLiteral("Client Name"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(TwipsRect(6165, 6480, 1395, 315));

    txtclientname_ = new QLineEdit(this);
    txtclientname_->setObjectName(QStringLiteral("txtclientname"));
    txtclientname_->setFont(fixed);
    txtclientname_->setGeometry(TwipsRect(7680, 6480, 2415, 315));
    SetTextColour(txtclientname_, QColor(0, 0, 128));
    txtclientname_->installEventFilter(this);

    labcount_ = new QLabel(this);
    labcount_->setObjectName(QStringLiteral("labcount"));
    labcount_->setFrameShape(QFrame::Box);
    labcount_->setAlignment(Qt::AlignCenter);
    labcount_->setGeometry(TwipsRect(11160, 6360, 615, 315));

    auto button = [this](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(TwipsRect(10440, top, 1335, 375));
        return b;
    };
    btn1_ = button("btn1", QStringLiteral("Next"), 6780);
    btn2_ = button("btn2", QStringLiteral("Cancel"), 7440);
    btn3_ = button("btn3", QStringLiteral("Save"), 8160);
    btn3_->setEnabled(false);
    connect(btn1_, &QPushButton::clicked, this, &GetPickWindow::NextClient);
    connect(btn2_, &QPushButton::clicked, this, &GetPickWindow::Cancel);
    connect(btn3_, &QPushButton::clicked, this, &GetPickWindow::Save);

    lstresults_ = new QListWidget(this);
    lstresults_->setObjectName(QStringLiteral("lstresults"));
    lstresults_->setFont(fixed);
    lstresults_->setGeometry(TwipsRect(4320, 360, 3255, 5790));
    lstresults_->hide();

    label2_ = new QLabel(QStringLiteral("Select Client's picks and enter client's name."), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(TwipsRect(480, 8400, 4545, 255));
}

bool GetPickWindow::load() {
    if (append_) btn3_->setText(QStringLiteral("Append"));
    int target = 0;
    for (;;) {
        CountAnswer answer;
        if (append_) {
            QString typed = services_.dialogs.input(AppendCountPrompt(appendPaths_.dataPath),
                                                    QStringLiteral("Enter Number of Clients"));
            answer = ReadAppendCount(typed, oldCount_);
        } else {
            QString typed = services_.dialogs.input(QStringLiteral("Enter Number of Clients"),
                                                    QStringLiteral("Number of Clients"));
            answer = ReadNewPoolCount(typed);
        }
        if (answer.kind == CountAnswer::Cancelled) return false;
        if (answer.kind == CountAnswer::Accepted) {
            target = answer.count;
            break;
        }
        services_.dialogs.message(answer.message, QStringLiteral("Number of Clients"),
                                  MsgButtons::Ok, MsgIcon::Exclamation);
    }
    entry_ = std::make_unique<ClientPicksEntry>(
        table_, append_ ? ClientPicksEntry::Mode::Append : ClientPicksEntry::Mode::NewPool, target);
    for (int b = 0; b < kBoxes; ++b) {
        QListWidget* list = lpicks_[static_cast<std::size_t>(b)];
        QSignalBlocker block(list);
        const auto& entries = entry_->boxEntries(b);
        for (const std::string& e : entries) list->addItem(EntryText(e));
        list->show();
    }
    labcount_->setText(QString::number(entry_->remaining()));
    return true;
}

void GetPickWindow::SetBoxColour(int box, const QColor& colour) {
    SetTextColour(lpicks_[static_cast<std::size_t>(box)], colour);
}

void GetPickWindow::ShowChosen() {
    ltpicks_->clear();
    for (const std::string& e : entry_->chosen()) ltpicks_->addItem(EntryText(e));
}

void GetPickWindow::ChoosePick(int box, int row) {
    if (!entry_ || entry_->complete()) return;
    if (entry_->choose(box, row)) SetBoxColour(box, Qt::blue);
    ShowChosen();
    if (!clearingBoxes_) txtclientname_->setFocus(Qt::OtherFocusReason);
}

bool GetPickWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtclientname_ && event->type() == QEvent::FocusOut) LeaveNameBox();
    return QDialog::eventFilter(watched, event);
}

void GetPickWindow::LeaveNameBox() {
    if (leavingName_) return;
    leavingName_ = true;
    bool tooLong = false;
    QString fitted = FitClientName(txtclientname_->text(), &tooLong);
    if (tooLong)
        services_.dialogs.message(QStringLiteral("name must be less than") +
                                  QStringLiteral("17 Characters long."));
    if (fitted != txtclientname_->text()) txtclientname_->setText(fitted);
    leavingName_ = false;
}

void GetPickWindow::NextClient() {
    if (!entry_) return;
    LeaveNameBox();
    for (int b = 0; b < kBoxes; ++b) SetBoxColour(b, Qt::black);
    switch (entry_->next(txtclientname_->text())) {
        case ClientPicksEntry::Next::MissedPick:
            services_.dialogs.message(QStringLiteral("You missed a pick!"),
                                      QStringLiteral("Pick missing"), MsgButtons::Ok,
                                      MsgIcon::Critical);
            return;
        case ClientPicksEntry::Next::NoName:
            services_.dialogs.message(QStringLiteral("Please Enter Client's Name."),
                                      QStringLiteral("Client name"));
            return;
        case ClientPicksEntry::Next::BadName:
            services_.dialogs.message(entry_->nameProblem(), QStringLiteral("Client name"));
            return;
        case ClientPicksEntry::Next::Taken:
        case ClientPicksEntry::Next::Complete:
            break;
    }
    labcount_->setText(QString::number(entry_->remaining()));
    clearingBoxes_ = true;
    for (QListWidget* list : lpicks_) {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    clearingBoxes_ = false;
    ShowChosen();
    txtclientname_->clear();
    if (!entry_->complete()) {
        txtclientname_->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QListWidget* list : lpicks_) list->hide();
    ltpicks_->hide();
    txtclientname_->hide();
    label1_->hide();
    lstresults_->clear();
    for (const std::string& line : EntrySummary(entry_->clients(), services_.clock.today()))
        lstresults_->addItem(EntryText(line));
    lstresults_->show();
    btn3_->setEnabled(true);
    btn1_->setEnabled(false);
    btn3_->setFocus(Qt::OtherFocusReason);
}

void GetPickWindow::Cancel() {
    lstresults_->clear();
    lstresults_->hide();
    entry_.reset();
    done(QDialog::Rejected);
}

void GetPickWindow::reject() {
    Cancel();
}

void GetPickWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GetPickWindow::closeEvent(QCloseEvent* event) {
    if (written_) {
        event->accept();
        return;
    }
    event->ignore();
    Cancel();
}

bool GetPickWindow::OpenPoolBusy(const QString& dataPath) {
    if (!app_.updateRunning || !SameFile(app_.pool.dataPath, dataPath)) return false;
    services_.dialogs.message(
        QStringLiteral("This pool is open and is being updated.\rFinish the update first, "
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
    lstresults_->hide();
    QString chosen =
        services_.dialogs.saveFile(app_.appDir, PoolFileFilter(), QStringLiteral("dat"));
    if (chosen.isEmpty()) chosen = QStringLiteral("*.dat");
    PoolPaths paths = DerivePoolPaths(chosen);
    if (paths.dataPath == QStringLiteral("*.dat")) return;
    app_.pool.newHeaderPath = paths.headerPath;
    app_.pool.newDataPath = paths.dataPath;
    if (OpenPoolBusy(paths.dataPath)) return;
    try {
        written_ = WriteNewPool(paths, entry_->clients(), services_.clock.today());
    } catch (const RinkbookError& e) {
        services_.dialogs.message(QStringLiteral("The pool could not be saved.\r") + e.message());
        return;
    }
    done(QDialog::Accepted);
}

void GetPickWindow::SaveAppend() {
    if (OpenPoolBusy(appendPaths_.dataPath)) return;
    try {
        written_ = AppendClientsToPool(appendPaths_, oldCount_, entry_->clients(),
                                       services_.clock.today());
    } catch (const RinkbookError& e) {
        services_.dialogs.message(QStringLiteral("The clients could not be appended.\r") +
                                  e.message());
        return;
    }
    done(QDialog::Accepted);
    services_.dialogs.message(QStringLiteral("You must reopen this file ") + QLatin1Char('\r') +
                              QStringLiteral("to be able to see the append."));
}

}  // namespace rinkbook
