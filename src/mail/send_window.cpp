// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/send_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/errors.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_keychain_secrets.h"
#include "platform/secrets.h"
#include "platform/services.h"
#include "platform/translations.h"
#include "publish/standings_pdf.h"
#include "shell/form_names.h"
#include "shell/shell.h"
#include "widgets/window_place.h"

namespace rinkbook {

namespace {

// Shows the planned standings mails and sends them from a worker thread. The constructor builds
// plan_, lists its messages followed by the clients without an address, and links each row to its
// message through the item's user data. send() finds a password and starts the thread, which posts
// Arrived() for a result and Done() at the end back to the window's own thread. Widgets and
// counters are therefore touched there alone, while plan_ is read from both sides without a lock
// and must not change once sending has begun. Stopping goes through the atomic stop_.
enum Column { kClient, kAddress, kResult };

QString ClientText(const ClientKey& key) {
    return QString::fromLatin1(key.name).trimmed();
}

}  // namespace

SendWindow::SendWindow(Shell& shell, QWidget* parent)
    : QDialog(parent),
      shell_(shell),
      list_(new QTreeWidget(this)),
      heading_(new QLabel(this)),
      preview_(new QTextBrowser(this)),
      progress_(new QProgressBar(this)),
      sendButton_(new QPushButton(tr("&Send"), this)),
      closeButton_(new QPushButton(tr("&Close"), this)),
      status_(new QLabel(this)) {
    setObjectName(QLatin1String(form::kSendMail));
    const AppContext& app = shell.app();
    setWindowTitle(tr("Send Standings - %1").arg(QFileInfo(app.pool.dataPath).completeBaseName()));
    list_->setObjectName(QStringLiteral("lstrecipients"));
    list_->setAccessibleName(tr("Recipients"));
    list_->setHeaderLabels({tr("Client"), tr("Address"), tr("Result")});
    // The list is flat, so the space for expand arrows is left out.
    list_->setRootIsDecorated(false);
    heading_->setObjectName(QStringLiteral("lblsubject"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview_->setObjectName(QStringLiteral("txtpreview"));
    preview_->setAccessibleName(tr("Preview"));
    // The preview shows the message as it is: nothing it names is fetched.
    preview_->setOpenLinks(false);
    progress_->setObjectName(QStringLiteral("prgsend"));
    progress_->setAccessibleName(tr("Sent"));
    sendButton_->setObjectName(QStringLiteral("btnsend"));
    closeButton_->setObjectName(QStringLiteral("btnclose"));
    status_->setObjectName(QStringLiteral("lblstatus"));
    status_->setWordWrap(true);

    auto* split = new QSplitter(this);
    split->addWidget(list_);
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(heading_);
    rightLayout->addWidget(preview_);
    split->addWidget(right);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sendButton_);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    connect(sendButton_, &QPushButton::clicked, this, [this] { send(); });
    connect(closeButton_, &QPushButton::clicked, this, &SendWindow::reject);
    // Connected before the list is filled, so choosing the first row further down already draws
    // its preview. The item is null when no row is current.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) Preview(item->data(0, Qt::UserRole).toInt());
    });

    // Local to the constructor: `options` holds a pointer to it, so it has to outlive the
    // PlanMails() call. send() opens its own when it needs one.
    QSettings program(ProgramSettingsPath(), QSettings::IniFormat);
    MailPlanOptions options;
    options.now = QDateTime::currentDateTimeUtc();
    options.today = shell.services().clock.today();
    options.programSettings = &program;
    options.programSettingsPath = ProgramSettingsPath();
    options.drawPdf = [](const PublishedStandings& s) {
        return RenderStandingsPdf(s, ReportPageSize());
    };
    // If planning throws, plan_ stays empty and planned_ false: the loops below add no rows, Send
    // is disabled, and the status line keeps the reason.
    try {
        plan_ = PlanMails({app.pool.headerPath, app.pool.dataPath}, options);
        planned_ = !plan_.messages.empty();
        if (!planned_)
            status_->setText(
                tr("Nobody has an address yet: enter them in Season > Participants..."));
    } catch (const RinkbookError& e) {
        status_->setText(e.message());
    }
    int index = 0;
    for (const MailMessage& m : plan_.messages) {
        auto* item = new QTreeWidgetItem(list_, {ClientText(m.key), m.address, QString()});
        // The row's position in plan_.messages, read back by Preview() and Arrived().
        item->setData(0, Qt::UserRole, index++);
    }
    // These numbers index plan_.people directly, without the shift by one that the standings'
    // clients need in Preview().
    for (int c : plan_.withoutAddress) {
        auto* item =
            new QTreeWidgetItem(list_, {ClientText(plan_.people[static_cast<std::size_t>(c)].key),
                                        tr("(no address)"), QString()});
        // -1 marks a row without a message: Preview() clears itself for it and Arrived() passes
        // over it.
        item->setData(0, Qt::UserRole, -1);
        item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
    }
    list_->resizeColumnToContents(kClient);
    list_->resizeColumnToContents(kAddress);
    // At least 1, because a range of 0 to 0 turns a QProgressBar into a moving busy indicator.
    progress_->setRange(0, std::max<int>(1, static_cast<int>(plan_.messages.size())));
    progress_->setValue(0);
    sendButton_->setEnabled(planned_);
    // With messages planned, the first top-level row is the first message, since those rows were
    // added before the ones without an address.
    if (planned_) {
        list_->setCurrentItem(list_->topLevelItem(0));
        status_->setText((plan_.pdf.isEmpty()
                              ? tr("%1 messages to send from %2 through %3.")
                              : tr("%1 messages to send from %2 through %3, each with "
                                   "standings.pdf."))
                             .arg(QString::number(plan_.messages.size()), plan_.context.from,
                                  plan_.setup.mail.server));
    }
    // Must come before the splitter is divided, as width() is used there.
    resize(980, 640);
    // The list as wide as its names and addresses, and a result beside them; the preview the rest.
    const int listWidth = list_->columnWidth(kClient) + list_->columnWidth(kAddress) +
                          list_->fontMetrics().horizontalAdvance(QStringLiteral("not sent  ")) +
                          2 * list_->frameWidth() +
                          list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The preview gets the rest, but is never asked to be narrower than the list. Of 980 pixels, a
    // list of 400 leaves 580; a list of 600 would leave 380, so both ask for 600 and the splitter
    // shares the space evenly.
    split->setSizes({listWidth, std::max(width() - listWidth, listWidth)});
    RememberWindowPlace(*this, shell.services().settings);
}

// The worker uses this object and plan_, so it has to end before the members go; destroying a
// std::thread that is still joinable would also end the program. The wait can last as long as the
// message under way.
SendWindow::~SendWindow() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void SendWindow::Preview(int index) {
    // Covers the -1 of rows without an address.
    if (index < 0 || index >= static_cast<int>(plan_.messages.size())) {
        heading_->clear();
        preview_->clear();
        return;
    }
    const MailMessage& m = plan_.messages[static_cast<std::size_t>(index)];
    const PublishedStandings& s = plan_.standings;
    // Client numbers start at 1 and the vector at 0: client 3 is clients[2].
    const PublishedClient& c = s.clients[static_cast<std::size_t>(m.client - 1)];
    const WrittenLanguage written(s.language);  // the subject as the mail has it
    const QString subject =
        MailSubject(plan_.context.title, s.updateDate, {c.place, c.tied}, c.change);
    // The size is cut down to whole kilobytes: 1500 bytes show as 1 KB, and less than 1024 as 0
    // KB.
    heading_->setText(plan_.pdf.isEmpty()
                          ? tr("To: %1\nSubject: %2").arg(m.address, subject)
                          : tr("To: %1\nSubject: %2\nAttached: standings.pdf (%3 KB)")
                                .arg(m.address, subject, QString::number(plan_.pdf.size() / 1024)));
    preview_->setHtml(QString::fromStdString(m.html));
}

// Finds the password, in order, from the caller, from PasswordFor(), or by asking; then hands the
// sending to the worker and returns at once. Results come in later through the event loop.
void SendWindow::send(const QString* given) {
    // A joinable worker means a run is still under way or its Done() has not been handled yet.
    // Assigning a new thread over it would end the program.
    if (!planned_ || worker_.joinable()) return;
    QString password;
    if (given) {
        password = *given;
    } else {
        QSettings program(ProgramSettingsPath(), QSettings::IniFormat);
        try {
            password = PasswordFor(plan_, &program);
        } catch (const SecretError& e) {
            // No password-command and nothing in the keyring: the organiser is asked, and may
            // keep the answer in the keyring for the next time.
            const SeasonSettings::Mail& m = plan_.setup.mail;
            bool remember = false;
            // The dialog's text begins with why the stored password could not be had, followed by
            // the user and server it is asked for.
            password = shell_.services().dialogs.password(
                e.message() + u'\r' + tr("The password of %1 at %2:").arg(m.user, m.server),
                tr("Send Standings"), tr("&Keep it in the desktop's keyring"), &remember);
            // An empty answer counts as giving up. No thread has been started and the button is
            // still enabled, so Send can be pressed again.
            if (password.isEmpty()) {
                status_->setText(tr("Nothing was sent: no password was given."));
                return;
            }
            if (remember) {
                try {
                    KeychainSecretStore keyring;
                    // Filed under protocol, user, server and port, so a change to any of these is
                    // a different entry.
                    keyring.write({QStringLiteral("smtp"), m.user, m.server, MailPort(m)},
                                  password);
                } catch (const SecretError& stored) {
                    // Sent all the same; it is asked again next time.
                    keyringNote_ = tr("The password could not be kept in the keyring: %1")
                                       .arg(stored.message());
                }
            }
        }
    }
    sendButton_->setEnabled(false);
    closeButton_->setText(tr("&Stop"));
    status_->setText(tr("Sending..."));
    // The password is captured by value because the thread outlives this call, and with it both
    // the local variable and the caller's string.
    worker_ = std::thread([this, password] {
        std::vector<MailResult> results;
        try {
            results = SendPlannedMails(
                plan_, password,
                [this](const MailResult& r, int done) {
                    // The callback runs on the worker, where widgets must not be touched. The
                    // queued call copies the result and runs in the window's thread.
                    QMetaObject::invokeMethod(
                        this, [this, r, done] { Arrived(r, done); }, Qt::QueuedConnection);
                },
                [this] { return stop_.load(); });
        } catch (const RinkbookError& e) {
            const QString& message = e.message();
            // The message is copied first, as the exception is gone by the time the queued call
            // runs.
            QMetaObject::invokeMethod(
                this, [this, message] { status_->setText(message); }, Qt::QueuedConnection);
        }
        // Posted after a failure too, then with empty results, because Done() is what joins the
        // thread. Calls queued to one object run in the order they were posted, so the Arrived()
        // calls come first.
        QMetaObject::invokeMethod(
            this, [this, results] { Done(results); }, Qt::QueuedConnection);
    });
}

// `done` counts the results so far, failed ones included, so the bar moves on for those as well.
void SendWindow::Arrived(const MailResult& r, int done) {
    progress_->setValue(done);
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        const int index = item->data(0, Qt::UserRole).toInt();
        // The index is tested before it is used, which keeps the -1 rows out of the vector. Rows
        // are matched by client number.
        if (index < 0 || plan_.messages[static_cast<std::size_t>(index)].client != r.client)
            continue;
        item->setText(kResult, r.sent ? tr("sent") : r.reason);
    }
    // These counters hold reported results. Messages left out by a stop are in neither, so the two
    // can add up to less than the plan.
    r.sent ? ++sent_ : ++failed_;
    status_->setText(
        failed_
            ? tr("Sent %1 of %2, %3 not sent").arg(sent_).arg(plan_.messages.size()).arg(failed_)
            : tr("Sent %1 of %2").arg(sent_).arg(plan_.messages.size()));
}

void SendWindow::Done(const std::vector<MailResult>& results) {
    // Set first, so that sending() is false from here on and the window can be closed.
    finished_ = true;
    // Posting this call was the worker's last step, so the wait is short.
    if (worker_.joinable()) worker_.join();
    try {
        RecordMailResults(plan_.pair, results, QDateTime::currentDateTimeUtc());
    } catch (const RinkbookError& e) {
        status_->setText(tr("%1\nThe results could not be kept in the season history: %2")
                             .arg(status_->text(), e.message()));
    }
    status_->setText((failed_ ? tr("Done: %1 sent, %2 not sent. Send them again with "
                                   "rinkbook-cli mail --only-failed, or here once the problem "
                                   "is solved.")
                                    .arg(sent_)
                                    .arg(failed_)
                              : tr("Done: %1 sent, %2 not sent.").arg(sent_).arg(failed_)) +
                     (keyringNote_.isEmpty() ? QString() : u'\n' + keyringNote_));
    closeButton_->setText(tr("&Close"));
    // Emitted last, when the thread is joined and the counters and texts are final.
    emit finished_sending(sent_, failed_);
}

void SendWindow::reject() {
    // Close, Stop and Escape all arrive here. During a run they ask the worker to stop; otherwise
    // the dialog closes as usual.
    if (sending()) {
        // Stop after the message under way; the window closes once the sending has ended.
        stop_ = true;
        status_->setText(tr("Stopping after the message under way..."));
        return;
    }
    QDialog::reject();
}

void ShowSendWindow(Shell& shell) {
    if (!shell.app().pool.isOpen()) return;
    // exec() blocks until the window closes; the destructor then waits for a worker still running.
    SendWindow window(shell, &shell.mainWindow());
    window.exec();
}

}  // namespace rinkbook
