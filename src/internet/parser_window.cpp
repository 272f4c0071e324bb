// SPDX-License-Identifier: GPL-3.0-or-later
#include "internet/parser_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "base/errors.h"
#include "internet/stats_download.h"
#include "internet/stats_parser.h"
#include "platform/dialogs.h"
#include "platform/dialup.h"
#include "platform/qt_busy.h"
#include "platform/twips.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

// Runs one download from address box to parsed files, and keeps the window usable and closable in
// order while it does. start() stores the address, fetches the page into memory, asks about the
// dial-up line, and then hands the page to StoreStatsPage with an observer for the two progress
// fields and a keep-alive that lets events through. Because events are handled in the middle of
// that work, running_ and abandoned_ decide what closing, losing the focus or a second Start may
// do. abandon() only sets a flag and aborts the transfer; start() notices this, or is thrown out
// of the parse, and finishes through EndAbandoned().
const char* const kDisconnectQuestion = QT_TRANSLATE_NOOP(
    "rinkbook::ParserWindow",
    "Do you want to Disconnect ?\n\rIf you have a cable modem\n\ror want to stay online click no.");

// Thrown out of the parse when the program ends while it runs; the parse's temporaries go with it.
struct ParseAbandoned {};

// Lets the window repaint and show the progress while a long page is parsed, at most every 20 ms.
class PumpingKeepAlive final : public KeepAlive {
public:
    explicit PumpingKeepAlive(const bool& abandoned) : abandoned_(abandoned) { timer_.start(); }
    void pump() override {
        // Calls that come within 20 ms of the last repaint return at once, so the parser can call
        // this as often as it likes at little cost.
        if (timer_.elapsed() < 20) return;
        QCoreApplication::processEvents();
        // The flag is tested after the events, since it is one of those events that can lead to
        // abandon(). The exception leaves through StoreStatsPage and is caught in start().
        if (abandoned_) throw ParseAbandoned{};
        timer_.restart();
    }

private:
    // A reference to the window's own flag: a copy would stay false and the parse would never
    // notice abandon().
    const bool& abandoned_;
    QElapsedTimer timer_;
};

class WindowParseObserver final : public ParseObserver {
public:
    WindowParseObserver(QLabel* status, QLineEdit* name) : status_(status), name_(name) {}
    void showStatus(const QString& text) override { status_->setText(text); }
    void showName(const std::string& latin1Name) override {
        name_->setText(QString::fromLatin1(latin1Name));
    }

private:
    QLabel* status_;
    QLineEdit* name_;
};

QString FromBox(QString boxText) {
    // Expects bare LF, as toPlainText() gives it; text that already held CR LF would end up with
    // CR CR LF. Together with ToBox it makes a round trip: the default address ends in CR LF, is
    // shown with LF, and address() returns it with CR LF again.
    return boxText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
QString ToBox(QString address) {
    return address.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

ParserWindow::ParserWindow(const AppContext& app, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      app_(app),
      services_(services) {
    setObjectName(QLatin1String(form::kDownload));
    setWindowTitle(tr("Parser"));
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25));
    SetSystemBackground(*this);
    BuildControls();

    // The default stands unless url.txt yields an address: a missing or empty file gives none, and
    // an unreadable one throws, and both leave this value in the box.
    QString address = DefaultStatsAddress(app_.appDir);
    try {
        if (const auto stored = LoadUrlFile(app_.appDir)) address = *stored;
    } catch (const RinkbookError&) {
        // An unreadable url.txt is replaced by the box's address when the box loses the focus.
    }
    addressBox_->setPlainText(ToBox(address));
}

void ParserWindow::BuildControls() {
    setFixedSize(Twips(8265), Twips(3810));
    move(Twips(1830), Twips(2445));

    explanationLabel_ = new QLabel(this);
    explanationLabel_->setObjectName(QStringLiteral("Label1"));
    explanationLabel_->setGeometry(TwipsRect(120, 120, 8055, 1935));
    explanationLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    explanationLabel_->setWordWrap(true);
    explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBackground(*explanationLabel_, QColor(0x80, 0xFF, 0xFF));  // light cyan
    explanationLabel_->setFont(WindowFont(QStringLiteral("MS Sans Serif"), 12));
    explanationLabel_->setText(
        tr("This window downloads a text file from the internet and turns it into a form that "
           "Rinkbook "
           "understands. The result updates your pool and lets you modify the picks file. Only the "
           "statistics site's sortable year-to-date NHL statistics page is understood, and its "
           "address "
           "changes every year: check it before you press Start."));

    auto* label3 = new QLabel(tr("Url of page to download"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(TwipsRect(120, 2160, 2175, 255));
    // A substitute for the window's font can be wider; nothing stands to the right of the caption.
    label3->resize(std::max(label3->width(), label3->sizeHint().width()), label3->height());

    addressBox_ = new QPlainTextEdit(this);
    addressBox_->setObjectName(QStringLiteral("Text2"));
    addressBox_->setGeometry(TwipsRect(120, 2400, 8055, 285));
    // Tab leaves the box instead of typing a tab into the address, and leaving it is what stores
    // the address.
    addressBox_->setTabChangesFocus(true);
    addressBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addressBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addressBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Qt's usual margin of 4 would take too much of a box that is only one line high.
    addressBox_->document()->setDocumentMargin(1);
    // Routes the box's focus events through eventFilter(), which stores the address when the focus
    // goes.
    addressBox_->installEventFilter(this);

    auto* label4 = new QLabel(tr("Parsing Progress"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setGeometry(TwipsRect(120, 2880, 1575, 255));

    progressBox_ = new QLineEdit(this);
    progressBox_->setObjectName(QStringLiteral("Text1"));
    progressBox_->setGeometry(TwipsRect(1800, 2880, 3255, 285));
    progressBox_->setReadOnly(true);
    progressBox_->setFocusPolicy(Qt::NoFocus);
    progressBox_->hide();

    startButton_ = new QPushButton(tr("Start"), this);
    startButton_->setObjectName(QStringLiteral("Command1"));
    startButton_->setGeometry(TwipsRect(5160, 2760, 1335, 495));
    connect(startButton_, &QPushButton::clicked, this, &ParserWindow::start);

    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setGeometry(TwipsRect(6720, 2760, 1335, 495));
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setGeometry(TwipsRect(0, 3360, 8280, 15));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Plain);

    auto* label5 = new QLabel(tr("Messages"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setGeometry(TwipsRect(360, 3480, 1095, 255));

    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("Label2"));
    messageLabel_->setGeometry(TwipsRect(1800, 3480, 6255, 255));
    messageLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
}

QString ParserWindow::address() const {
    return FromBox(addressBox_->toPlainText());
}

// Stores the address when the box loses the focus, except during a Start, which has already stored
// the one it works with. The result is ignored here because start() stores and checks again. The
// event is passed on in every case, so the box still handles its own loss of focus.
bool ParserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == addressBox_ && event->type() == QEvent::FocusOut && !running_)
        StoreAddress(false);
    return QWidget::eventFilter(watched, event);
}

void ParserWindow::closeEvent(QCloseEvent* event) {
    // A Start runs to its end, unless the program ends: the window then closes at once, and is
    // deleted with the main window rather than now, since the Start is still on the stack.
    if (running_ && !abandoned_) {
        event->ignore();
        return;
    }
    if (running_) setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget::closeEvent(event);
}

// The flag is set before the abort, so that start() finds it set as soon as the fetch returns.
// During a parse there is no transfer to stop, and the next pump() that handles events ends the
// work instead. A second call does nothing.
void ParserWindow::abandon() {
    if (!running_ || abandoned_) return;
    abandoned_ = true;
    if (services_.http) services_.http->abort();
}

// running_ is cleared before close(), so closeEvent() treats this as an ordinary close and leaves
// the delete-on-close attribute as it finds it. abandoned_ stays set.
void ParserWindow::EndAbandoned() {
    running_ = false;
    close();
}

// Checks and saves the box's text, and avoids showing one refusal twice. Example: with a"b in the
// box, a click on Start first takes the focus, which shows the refusal and remembers the text; the
// call from start() then finds the same text, stays silent and forgets it. Pressing Start once
// more shows the refusal again.
bool ParserWindow::StoreAddress(bool fromStart) {
    const QString text = address();
    if (const QString refusal = AddressRefusal(text); !refusal.isEmpty()) {
        // Pressing Start takes the focus from the box, which has just shown the refusal.
        const bool justShown = fromStart && refusedAddress_ == text;
        refusedAddress_ = fromStart ? QString() : text;
        if (!justShown) services_.dialogs.message(refusal);
        return false;
    }
    refusedAddress_.clear();
    try {
        SaveUrlFile(app_.appDir, text);
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("The address could not be saved in url.txt.\r") + e.message());
        return false;
    }
    return true;
}

// States without a text leave the last message standing.
void ParserWindow::ShowState(int state) {
    if (const auto text = TransferStateText(state)) messageLabel_->setText(*text);
}

// Returns the window to its idle state before the message appears, so another Start is possible
// afterwards. The label still holds the last state's text at that point, and the detail is added
// to it, as in "Error: reason".
void ParserWindow::EndFailedStart(const QString& detail, const QString& message) {
    running_ = false;
    startButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
    services_.dialogs.message(message);
    // Once the message is answered, the window itself says why, for the next try: the reason
    // after the state's text, cut to the box when it is long, and whole in the tooltip.
    const QString why = QString(detail).replace(QLatin1Char('\r'), QLatin1Char(' ')).trimmed();
    if (why.isEmpty()) return;
    const QString full = messageLabel_->text() + QStringLiteral(": ") + why;
    // The width inside the frame, less the label's margin on both sides and 4 pixels to spare.
    const int room = messageLabel_->contentsRect().width() - 2 * messageLabel_->margin() - 4;
    messageLabel_->setText(messageLabel_->fontMetrics().elidedText(full, Qt::ElideRight, room));
    messageLabel_->setToolTip(full);
    messageLabel_->setAccessibleDescription(full);
}

void ParserWindow::start() {
    // The order matters: during a run the address is neither checked nor saved again.
    if (running_ || !StoreAddress(true)) return;
    // Taken once, because the box can still be edited during the transfer; the page is stored with
    // the address it was fetched from.
    const QString pageAddress = address();
    // Set before the buttons are disabled, as that can move the focus and events from here on must
    // see a Start under way.
    running_ = true;
    startButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    progressBox_->show();
    // Clears what an earlier failed Start left in the tooltip and the accessible description.
    messageLabel_->setToolTip({});
    messageLabel_->setAccessibleDescription({});
    messageLabel_->setText(tr("Please wait while downloading file."));

    PageDownload download;
    {
        // The inner block ends the busy cursor before any of the dialogs below opens.
        BusyCursor busy;
        if (services_.http)
            download =
                DownloadStatsPage(pageAddress, *services_.http, [this](int s) { ShowState(s); });
        else
            download.error = tr("No HTTP client.");
    }
    // Tested before download.ok, so that a transfer cut short by the program's end brings up no
    // error message.
    if (abandoned_) {
        EndAbandoned();  // nothing of the page was stored
        return;
    }
    if (!download.ok) {
        // The last good page and its parsed files stay as they were.
        ShowState(kStateError);
        EndFailedStart(download.error, ConnectionErrorMessage());
        return;
    }

    // The whole page is in memory by now, so hanging up cannot harm the parse. No is the default
    // answer, and Yes has an effect only where a dial-up service exists.
    if (services_.dialogs.message(tr(kDisconnectQuestion), tr("Internet disconnection"),
                                  MsgButtons::YesNo, MsgIcon::Exclamation,
                                  MsgResult::No) == MsgResult::Yes &&
        services_.dialUp)
        services_.dialUp->hangUpAll();

    // The page, parsed.txt and parspik.txt are replaced together, or not at all.
    StatsParseResult parsed;
    try {
        BusyCursor busy;
        WindowParseObserver observer(messageLabel_, progressBox_);
        PumpingKeepAlive keepAlive(abandoned_);
        parsed = StoreStatsPage(app_.appDir, download.page, pageAddress, observer, keepAlive);
    } catch (const ParseAbandoned&) {
        EndAbandoned();  // the page, parsed.txt and parspik.txt stay as they were
        return;
    } catch (const RinkbookError& e) {
        // The reason is given twice on purpose: in the dialog, and as the detail that stays in the
        // window afterwards.
        EndFailedStart(e.message(), tr("The page could not be stored.\r") + e.message());
        return;
    }

    // Must come before close(), or closeEvent() would refuse it.
    running_ = false;
    // Taken before close(), which may mark the window for deletion; the code after it uses only
    // this reference and locals.
    Dialogs& dialogs = services_.dialogs;
    close();
    if (!parsed.stored) {
        dialogs.message(NoPlayerLineMessage(), ProgramTitle(), MsgButtons::Ok,
                        MsgIcon::Exclamation);
        return;
    }
    if (parsed.lineCount < kStatsPageMinLines) dialogs.message(NotAStatsFileMessage());
    if (!parsed.picksFileFound) dialogs.message(NoPicksFileMessage());
}

}  // namespace rinkbook
