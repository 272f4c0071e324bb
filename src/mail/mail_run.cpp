// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/mail_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <map>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "history/season_history.h"
#include "platform/qt_keychain_secrets.h"
#include "platform/secrets.h"
#include "pool/pool_files.h"
#include "publish/season_standings.h"

namespace rinkbook {

namespace {

// The clients whose latest message was not sent, by key text.
std::map<QString, bool> LastFailed(const PoolPaths& pair) {
    std::map<QString, bool> failed;
    const QString path = HistoryPathFor(pair);
    // Without a history file no sending is on record. The map stays empty, and PlanMails then
    // picks nobody when asked for failed messages only.
    if (!QFileInfo::exists(path)) return failed;
    SeasonHistory history(path, false);
    // A later row for the same client overwrites the earlier one, so the last row read decides: a
    // failure followed by "sent" ends as not failed.
    for (const SeasonHistory::MailRow& row : history.mailRows())
        failed[row.client] = row.result != u"sent";
    return failed;
}

// Each character other than an ASCII letter, a digit, "-" or "_" becomes one "_": "CHLOÉ P." gives
// "CHLO__P_". Two names can end up the same; the client number that WriteMailFiles puts in front
// keeps their files apart.
QString SafeFileName(const std::string& latin1) {
    QString name;
    for (QChar c : QString::fromLatin1(latin1).trimmed()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        name += plain ? c : QChar(u'_');
    }
    return name.left(40);
}

}  // namespace

// Reads the settings, the pool and the people and composes every message, but sends nothing.
// Writing files, sending and the dry run all start from this plan. An incomplete mail setup ends
// it with an exception before the pool is read.
MailPlan PlanMails(const PoolPaths& pair, const MailPlanOptions& options) {
    MailPlan plan;
    plan.pair = pair;
    const QString settingsPath = SeasonSettingsPath(pair);
    const SeasonSettings settings = ReadSeasonSettings(settingsPath);
    plan.setup =
        MailSetupFor(settings, settingsPath, options.programSettings, options.programSettingsPath);
    if (const QString problem = MailSetupProblem(plan.setup); !problem.isEmpty())
        throw RinkbookError(problem);

    const PoolState pool = PoolFromFiles(pair, ReadPoolPair(pair), options.today);
    // The standings exactly as the page has them: its places, changes and week in words.
    plan.standings = CollectSeasonStandings(pool, &plan.notes);
    plan.people = PeopleOfPool(pool, ReadPeople(PeoplePath(pair)));

    plan.context.title = QString::fromStdString(plan.standings.title);
    plan.context.from = MailFrom(plan.setup.mail);
    plan.context.replyTo = plan.setup.mail.replyTo;
    plan.context.pageUrl = plan.setup.mail.pageUrl;
    plan.context.now = options.now;
    // A PDF over the limit is dropped and flagged instead of stopping the run; the messages then
    // go out without it.
    if (options.drawPdf) {
        plan.pdf = options.drawPdf(plan.standings);
        if (plan.pdf.size() > kMaxMailPdfBytes) {
            plan.pdf.clear();
            plan.pdfTooLarge = true;
        }
    }
    // This must be settled before the loop below, because ComposeMail mentions the attachment in
    // the text when it is set.
    plan.context.pdfAttached = !plan.pdf.isEmpty();

    std::map<QString, bool> failed;
    if (options.onlyFailed) failed = LastFailed(pair);
    for (std::size_t c = 1; c < plan.people.size(); ++c) {
        const Person& person = plan.people[c];
        // The name must match exactly apart from outer spaces, upper and lower case included.
        // Clients who share the name all pass, and a name nobody has gives an empty plan, not an
        // error.
        if (!options.to.isEmpty() &&
            QString::fromLatin1(person.key.name).trimmed() != options.to.trimmed())
            continue;
        // Someone never mailed has no entry in the map and is skipped like someone whose last
        // message was sent.
        if (options.onlyFailed) {
            const auto f = failed.find(ClientKeyText(person.key));
            if (f == failed.end() || !f->second) continue;
        }
        // This comes after the two filters, so the list names only people who were asked for.
        // Someone with an address but marked no-mail lands in it as well.
        if (person.address.isEmpty() || person.noMail) {
            plan.withoutAddress.push_back(static_cast<int>(c));
            continue;
        }
        plan.messages.push_back(
            ComposeMail(plan.standings, static_cast<int>(c), person, plan.context));
    }
    return plan;
}

QStringList WriteMailFiles(const MailPlan& plan, const QString& folder) {
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw FileError(folder, 0, QStringLiteral("The folder cannot be made."));
    QStringList written;
    for (const MailMessage& m : plan.messages) {
        // The client number is padded to four digits, so the files sort in client order: client 7
        // named BOB gives "0007-BOB.eml".
        const QString path = folder + u'/' +
                             QStringLiteral("%1").arg(m.client, 4, 10, QChar(u'0')) + u'-' +
                             SafeFileName(m.key.name) + QStringLiteral(".eml");
        const std::string bytes =
            RenderMail(m, plan.context.from, plan.pdf.isEmpty() ? nullptr : &plan.pdf);
        WriteFileAtomically({path, bytes, /*ownerOnly=*/true});
        written << path;
    }
    return written;
}

SmtpServer ServerOf(const MailPlan& plan, const QString& password) {
    // The values below are matched by position, so their order has to follow the fields of
    // SmtpServer.
    const SeasonSettings::Mail& m = plan.setup.mail;
    return {m.server, MailPort(m), m.security, m.user, password};
}

QString PasswordFor(const MailPlan& plan, const QSettings* programSettings) {
    const SeasonSettings::Mail& m = plan.setup.mail;
    // A server without a user needs no login, so neither the password command nor the keyring is
    // consulted.
    if (m.user.isEmpty()) return {};
    const QString command =
        programSettings ? PasswordCommandFor(*programSettings, QStringLiteral("mail")) : QString();
    KeychainSecretStore keyring;
    // The password is asked for by protocol, user, server and port together; changing one of them
    // in the settings asks for a different entry.
    return ObtainPassword({QStringLiteral("smtp"), m.user, m.server, MailPort(m)}, command,
                          &keyring);
}

// Sends over one sender and returns the results without recording them. The caller has to pass
// them to RecordMailResults, or a later run for failed messages will not know of them.
std::vector<MailResult> SendPlannedMails(const MailPlan& plan, const QString& password,
                                         const std::function<void(const MailResult&, int)>& each,
                                         const std::function<bool()>& stop) {
    SmtpSender sender(ServerOf(plan, password), plan.context.from);
    return SendMails(sender, plan.messages, plan.pdf.isEmpty() ? nullptr : &plan.pdf, each, stop);
}

void RecordMailResults(const PoolPaths& pair, const std::vector<MailResult>& results,
                       const QDateTime& now) {
    // A run without results leaves the history unopened.
    if (results.empty()) return;
    std::vector<SeasonHistory::MailRow> rows;
    rows.reserve(results.size());
    // A sent message is stored as exactly "sent", any other as its reason. LastFailed compares
    // with that word and looks clients up by the same key text, so these must change together.
    for (const MailResult& r : results)
        rows.push_back(
            {now, ClientKeyText(r.key), r.address, r.sent ? QStringLiteral("sent") : r.reason});
    SeasonHistory history(HistoryPathFor(pair), true);
    history.recordMail(rows);
}

QString MailLockPath(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("mail.lock"));
}

namespace {

// "CHLOÉ <p3@example.org> (550 no such user)", at most a few, then how many more.
QString NotSentList(const std::vector<MailResult>& results) {
    constexpr int kNamed = 5;
    QStringList named;
    int more = 0;
    // The first five failures are named and the rest only counted: eight failures give five
    // entries and " and 3 more".
    for (const MailResult& r : results) {
        if (r.sent) continue;
        if (named.size() < kNamed)
            named << QString::fromLatin1(r.key.name).trimmed() + QStringLiteral(" <") + r.address +
                         QStringLiteral("> (") + r.reason + u')';
        else
            ++more;
    }
    QString text = named.join(QStringLiteral("; "));
    if (more > 0) text += QCoreApplication::translate("MailRun", " and %1 more").arg(more);
    return text;
}

}  // namespace

// The steps are lock, plan, password, send, record. Errors thrown while planning are not caught
// here and reach the caller, whereas a busy lock or a failed message comes back in the result.
RoutineMails MailParticipantsOnce(const PoolPaths& pair, const MailPlanOptions& options,
                                  bool dryRun, int lockWaitMs) {
    RoutineMails out;
    FileLock lock(MailLockPath(pair));
    // The lock is taken before planning, so a run for failed messages reads the history only after
    // another run has recorded its results; otherwise both could mail the same people. A dry run
    // sends nothing and goes without it.
    if (!dryRun && !lock.lock(lockWaitMs)) {
        out.detail = QCoreApplication::translate(
                         "MailRun", "the standings are being mailed by another program (%1)")
                         .arg(lock.holder());
        return out;
    }
    MailPlanOptions plan = options;
    // The PDF is dropped in a copy of the options, since a dry run only counts messages and need
    // not draw it.
    if (dryRun) plan.drawPdf = {};
    const MailPlan mails = PlanMails(pair, plan);
    const int count = static_cast<int>(mails.messages.size());
    // Having nobody to mail counts as success and returns before a password is asked for.
    if (count == 0) {
        out.ok = true;
        out.detail =
            options.onlyFailed
                ? QCoreApplication::translate("MailRun", "no failed message to send again")
                : QCoreApplication::translate("MailRun", "no participant has an address to mail");
        return out;
    }
    if (dryRun) {
        out.ok = true;
        out.detail =
            count == 1
                ? QCoreApplication::translate("MailRun", "would mail 1 participant")
                : QCoreApplication::translate("MailRun", "would mail %1 participants").arg(count);
        return out;
    }
    const QString password = PasswordFor(mails, options.programSettings);
    const std::vector<MailResult> results = SendPlannedMails(mails, password, {});
    // Set only once the sending has returned, so a caller can tell a real attempt from the early
    // returns above.
    out.tried = true;
    for (const MailResult& r : results) (r.sent ? out.sent : out.failed) += 1;
    // Failures are recorded along with successes, which is what lets a later run pick out the
    // failed ones.
    RecordMailResults(pair, results, options.now);
    out.ok = out.failed == 0;
    if (out.ok)
        out.detail =
            out.sent == 1
                ? QCoreApplication::translate("MailRun", "1 participant mailed")
                : QCoreApplication::translate("MailRun", "%1 participants mailed").arg(out.sent);
    else
        out.detail =
            QCoreApplication::translate("MailRun", "%1 of %2 participants mailed; not sent: %3")
                .arg(out.sent)
                .arg(count)
                .arg(NotSentList(results));
    return out;
}

// Returns an empty text on success and otherwise the reason. A RinkbookError becomes such a text
// too. The pool is not read, and nothing is written to the mail history.
QString SendNotice(const PoolPaths& pair, const QString& to, const QString& subject,
                   const QString& body, const MailPlanOptions& options) {
    try {
        const QString settingsPath = SeasonSettingsPath(pair);
        const SeasonSettings settings = ReadSeasonSettings(settingsPath);
        // The plan is filled only as far as ServerOf, PasswordFor and ComposeNotice need it; it
        // holds no standings and no messages.
        MailPlan plan;
        plan.pair = pair;
        plan.setup = MailSetupFor(settings, settingsPath, options.programSettings,
                                  options.programSettingsPath);
        if (const QString problem = MailSetupProblem(plan.setup); !problem.isEmpty())
            return problem;
        // An empty address is refused here too, with the same text as a malformed one.
        if (const QString why = AddressProblem(to); !why.isEmpty() || to.isEmpty())
            return QCoreApplication::translate("MailRun",
                                               "[notify] mail \"%1\" is not one plain "
                                               "address")
                .arg(to);
        plan.context.from = MailFrom(plan.setup.mail);
        plan.context.now = options.now;
        const MailMessage notice = ComposeNotice(to, subject, body, plan.context);
        SmtpSender sender(ServerOf(plan, PasswordFor(plan, options.programSettings)),
                          plan.context.from);
        const SmtpSender::Outcome outcome = sender.send(notice, nullptr);
        return outcome.sent ? QString() : outcome.reason;
    } catch (const RinkbookError& e) {
        return e.message();
    }
}

}  // namespace rinkbook
