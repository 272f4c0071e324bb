// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sending of the standings to the participants, as the window, the command-line tool and
// the weekly routine run it:
//   MailPlan plan = PlanMails(pair, options);        // pool, people, settings, the messages
//   WriteMailFiles(plan, folder);                   // a dry run: each message as an .eml file
//   std::vector<MailResult> r = SendPlannedMails(plan, password, each);  // at most 5 a second
//   RecordMailResults(pair, r, now);                // into the season history, for --only-failed
// Everything here works headless (rinkbook_mail: the core, the keyring, libcurl, the history and
// the PDF drawn on the offscreen platform).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "mail/mail_message.h"
#include "mail/mail_setup.h"
#include "mail/people.h"
#include "mail/smtp_sender.h"
#include "pool/pool_files.h"
#include "publish/standings.h"

class QSettings;

namespace rinkbook {

// The largest PDF that goes with every message; a larger one is left out and the page's
// address stands in for it.
constexpr qsizetype kMaxMailPdfBytes = qsizetype{5} * 1024 * 1024;

struct MailPlanOptions {
    QDateTime now;
    QDate today;
    // Only the clients of this name (empty: all).
    QString to;
    // Only the clients whose last message, as the season history keeps it, was not sent.
    bool onlyFailed = false;
    // The program's settings (their [mail] when the pool has none); none: not read.
    const QSettings* programSettings = nullptr;
    QString programSettingsPath;
    // Draws the standings' PDF; none: no attachment.
    std::function<QByteArray(const PublishedStandings&)> drawPdf;
};

struct MailPlan {
    PoolPaths pair;
    MailSetup setup;
    MailContext context;
    PublishedStandings standings;
    std::vector<Person> people;         // index c, for every client of the pool
    std::vector<MailMessage> messages;  // those chosen, in the pool's order
    std::vector<int> withoutAddress;    // the chosen clients without an address (or no-mail)
    QByteArray pdf;                     // empty: none attached
    bool pdfTooLarge = false;           // drawn, but over kMaxMailPdfBytes
    QStringList notes;                  // what a side file that could not be read left out
};

// Reads the pool as it stands, its people, settings and history, and makes every message.
// Throws RinkbookError (a setting, a file, the history) with a sentence for the organiser.
MailPlan PlanMails(const PoolPaths& pair, const MailPlanOptions& options);

// Each message as FOLDER/NN-CLIENT.eml (mode 0600), exactly as it would be sent; the names made
// safe for a file system. Returns the files written.
QStringList WriteMailFiles(const MailPlan& plan, const QString& folder);

// The server of the plan's settings with the password given.
SmtpServer ServerOf(const MailPlan& plan, const QString& password);
// The password for the plan's server: the program's password-command, else the keyring. None
// needed without a user. Throws SecretError.
QString PasswordFor(const MailPlan& plan, const QSettings* programSettings);

std::vector<MailResult> SendPlannedMails(const MailPlan& plan, const QString& password,
                                         const std::function<void(const MailResult&, int)>& each,
                                         const std::function<bool()>& stop = {});

// Keeps the results in the pool's season history (its mail table).
void RecordMailResults(const PoolPaths& pair, const std::vector<MailResult>& results,
                       const QDateTime& now);

// NAME.mail.lock: held by whoever is sending a pool's mails, so two sendings never send twice.
QString MailLockPath(const PoolPaths& pair);

// The weekly routine's sending of the participants' mails, as one step: under the mail lock
// (waited for `lockWaitMs`), every chosen message sent and its result kept in the history. A
// dry run sends nothing and says whom it would mail.
struct RoutineMails {
    bool ok = false;
    bool tried = false;  // the server was given messages (their results are in the history)
    int sent = 0;
    int failed = 0;
    QString detail;  // one line: how many sent, and who was not and why
};
RoutineMails MailParticipantsOnce(const PoolPaths& pair, const MailPlanOptions& options,
                                  bool dryRun, int lockWaitMs);

// The weekly routine's notice to the organiser through the pool's mail settings: a plain-text
// message to `to`. Returns why it was not sent, empty when it was.
QString SendNotice(const PoolPaths& pair, const QString& to, const QString& subject,
                   const QString& body, const MailPlanOptions& options);

}  // namespace rinkbook
