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

#include "internet/stats_download.h"
#include "internet/stats_parser.h"
#include "platform/dialogs.h"
#include "platform/dialup.h"
#include "platform/qt_busy.h"
#include "platform/twips.h"
#include "pool/errors.h"

namespace rinkbook {

namespace {

const QString kDisconnectQuestion = QStringLiteral(
    "Do you want to Disconnect ?\n\rIf you have a cable modem\n\ror want to stay online click no.");

// Lets the window repaint and show the progress while a long page is parsed, at most every 20 ms.
class PumpingKeepAlive final : public KeepAlive {
public:
    PumpingKeepAlive() { timer_.start(); }
    void pump() override {
        if (timer_.elapsed() < 20) return;
        QCoreApplication::processEvents();
        timer_.restart();
    }

private:
    QElapsedTimer timer_;
};

class WindowParseObserver final : public ParseObserver {
public:
    WindowParseObserver(QLabel* status, QLineEdit* name) : status_(status), name_(name) {}
    void showStatus(const QString& text) override { status_->setText(text); }
    void showName(const std::string& latin1Name) override {
        name_->setText(
            QString::fromLatin1(latin1Name.data(), static_cast<qsizetype>(latin1Name.size())));
    }

private:
    QLabel* status_;
    QLineEdit* name_;
};

QString FromBox(QString boxText) {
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
    setObjectName(QStringLiteral("parser"));
    setWindowTitle(QStringLiteral("Parser"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    setAutoFillBackground(true);
    BuildControls();

    QString address = DefaultStatsAddress(app_.appDir);
    try {
        if (const auto stored = LoadUrlFile(app_.appDir)) address = *stored;
    } catch (const RinkbookError&) {
        // An unreadable url.txt is replaced by the box's address when the box loses the focus.
    }
    text2_->setPlainText(ToBox(address));
}

void ParserWindow::BuildControls() {
    setFixedSize(Twips(8265), Twips(3810));
    move(Twips(1830), Twips(2445));

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(TwipsRect(120, 120, 8055, 1935));
    label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setAutoFillBackground(true);
    QPalette lp = label1_->palette();
    lp.setColor(QPalette::Window, QColor(0x80, 0xFF, 0xFF));
    label1_->setPalette(lp);
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSize(12);
    big.setBold(true);
    label1_->setFont(big);
    label1_->setText(QStringLiteral(
        "This window downloads a text file from the internet and turns it into a form that "
        "Rinkbook "
        "understands. The result updates your pool and lets you modify the picks file. Only the "
        "statistics site's sortable year-to-date NHL statistics page is understood, and its "
        "address "
        "changes every year: check it before you press Start."));

    auto* label3 = new QLabel(QStringLiteral("Url of page to download"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(TwipsRect(120, 2160, 2175, 255));
    // A substitute for the window's font can be wider; nothing stands to the right of the caption.
    label3->resize(std::max(label3->width(), label3->sizeHint().width()), label3->height());

    text2_ = new QPlainTextEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(TwipsRect(120, 2400, 8055, 285));
    text2_->setTabChangesFocus(true);
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text2_->document()->setDocumentMargin(1);
    text2_->installEventFilter(this);

    auto* label4 = new QLabel(QStringLiteral("Parsing Progress"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setGeometry(TwipsRect(120, 2880, 1575, 255));

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(TwipsRect(1800, 2880, 3255, 285));
    text1_->setReadOnly(true);
    text1_->setFocusPolicy(Qt::NoFocus);
    text1_->hide();

    command1_ = new QPushButton(QStringLiteral("Start"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(TwipsRect(5160, 2760, 1335, 495));
    connect(command1_, &QPushButton::clicked, this, &ParserWindow::start);

    command2_ = new QPushButton(QStringLiteral("Cancel"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(TwipsRect(6720, 2760, 1335, 495));
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setGeometry(TwipsRect(0, 3360, 8280, 15));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Plain);

    auto* label5 = new QLabel(QStringLiteral("Messages"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setGeometry(TwipsRect(360, 3480, 1095, 255));

    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(TwipsRect(1800, 3480, 6255, 255));
    label2_->setFrameStyle(QFrame::Box | QFrame::Plain);
}

QString ParserWindow::address() const {
    return FromBox(text2_->toPlainText());
}

bool ParserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text2_ && event->type() == QEvent::FocusOut && !running_) StoreAddress(false);
    return QWidget::eventFilter(watched, event);
}

void ParserWindow::closeEvent(QCloseEvent* event) {
    // A Start runs to its end.
    if (running_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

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
        services_.dialogs.message(QStringLiteral("The address could not be saved in url.txt.\r") +
                                  e.message());
        return false;
    }
    return true;
}

void ParserWindow::ShowState(int state) {
    if (const auto text = TransferStateText(state)) label2_->setText(*text);
}

void ParserWindow::EndFailedStart(const QString& detail, const QString& message) {
    label2_->setToolTip(detail);
    running_ = false;
    command1_->setEnabled(true);
    command2_->setEnabled(true);
    services_.dialogs.message(message);
}

void ParserWindow::start() {
    if (running_ || !StoreAddress(true)) return;
    const QString pageAddress = address();
    running_ = true;
    command1_->setEnabled(false);
    command2_->setEnabled(false);
    text1_->show();
    label2_->setToolTip({});
    label2_->setText(QStringLiteral("Please wait while downloading file."));

    PageDownload download;
    {
        BusyCursor busy;
        if (services_.http)
            download =
                DownloadStatsPage(pageAddress, *services_.http, [this](int s) { ShowState(s); });
        else
            download.error = QStringLiteral("No HTTP client.");
    }
    if (!download.ok) {
        // The last good page and its parsed files stay as they were.
        ShowState(kStateError);
        EndFailedStart(download.error, ConnectionErrorMessage());
        return;
    }

    if (services_.dialogs.message(kDisconnectQuestion, QStringLiteral("Internet disconnection"),
                                  MsgButtons::YesNo, MsgIcon::Exclamation,
                                  MsgResult::No) == MsgResult::Yes &&
        services_.dialUp)
        services_.dialUp->hangUpAll();

    // The page, parsed.txt and parspik.txt are replaced together, or not at all.
    StatsParseResult parsed;
    try {
        BusyCursor busy;
        WindowParseObserver observer(label2_, text1_);
        PumpingKeepAlive keepAlive;
        parsed = StoreStatsPage(app_.appDir, download.page, pageAddress, observer, keepAlive);
    } catch (const RinkbookError& e) {
        EndFailedStart(e.message(), QStringLiteral("The page could not be stored.\r") + e.message());
        return;
    }

    running_ = false;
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
