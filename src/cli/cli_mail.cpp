// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include "base/errors.h"
#include "base/file_lock.h"
#include "cli/cli_common.h"
#include "mail/mail_run.h"
#include "platform/secrets.h"
#include "pool/pool_files.h"
#include "publish/standings_pdf.h"

namespace rinkbook::cli {

namespace {

// Sends a pool's standings by mail to its clients, or with --dry-run writes the same messages as
// files in a folder. One plan, drawn up once the mailing lock is held, decides who gets a message,
// and both branches work from it. Each outcome passes through one closure into a JSON array, which
// another closure prints at the end when JSON is asked for; text mode prints its lines as it goes.
// A real sending then records its results for the pool, and the exit status tells full success,
// part success and total failure apart.
std::string Utf8(const QString& s) {
    return s.toStdString();
}

QString Client(const ClientKey& key) {
    return QString::fromLatin1(key.name).trimmed();
}

}  // namespace

// Options are peeled off before the pool name, each helper handing what it did not take to the
// next list, so r4 is what is left for PoolArgument.
int MailCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream& err) {
    QStringList rest = args;
    const bool dryRun = TakeFlag(rest, QStringLiteral("--dry-run"));
    const bool onlyFailed = TakeFlag(rest, QStringLiteral("--only-failed"));
    QStringList r1, r2, r3, r4;
    const QString outDir = OptionValue(rest, QStringLiteral("--out"), QString(), &r1);
    const QString to = OptionValue(r1, QStringLiteral("--to"), QString(), &r2);
    const QString format = FormatOption(r2, &r3);
    if (format == u"csv")
        throw UsageError{CliText::tr("mail --format takes text or json").toStdString()};
    const int waitMs = WaitOption(r3, &r4);
    // The two options go together or not at all: --dry-run without a folder gives true != false
    // and is refused, and a folder without --dry-run gives false != true.
    if (dryRun != !outDir.isEmpty())
        throw UsageError{(dryRun ? CliText::tr("mail --dry-run needs --out DIR")
                                 : CliText::tr("mail --out goes only with --dry-run"))
                             .toStdString()};
    const PoolPaths pair = PoolArgument(r4, "mail");
    const QString poolName = QFileInfo(pair.dataPath).completeBaseName();

    // Two sendings at once would each send every message.
    FileLock lock(MailLockPath(pair));
    // The lock comes before the plan, so a run that cannot get it stops here with nothing planned
    // or sent. A dry run takes it too.
    if (!lock.lock(waitMs))
        throw FileBusyError(
            CliText::tr("%1: the standings are being mailed by another program (%2).")
                .arg(poolName, lock.holder()));

    QSettings program(ProgramSettingsPath(), QSettings::IniFormat);
    MailPlanOptions options;
    options.now = QDateTime::currentDateTimeUtc();
    options.today = env.today;
    options.to = to;
    options.onlyFailed = onlyFailed;
    // The plan gets a pointer, and PasswordFor uses the same object later, so it has to outlive
    // both calls.
    options.programSettings = &program;
    options.programSettingsPath = ProgramSettingsPath();
    // The standings' PDF goes with every message, drawn as export draws it.
    RequireGuiApplication();
    options.drawPdf = [](const PublishedStandings& s) {
        return RenderStandingsPdf(s, ReportPageSize());
    };
    const MailPlan plan = PlanMails(pair, options);
    const bool json = format == u"json";

    QJsonArray results;
    // Text mode fills the array too, though only finish prints it, as JSON. The result is
    // "written", "sent" or the reason of a failure.
    const auto report = [&](const MailMessage& m, const QString& result, const QString& file) {
        QJsonObject o{{QLatin1String("client"), Client(m.key)},
                      {QLatin1String("address"), m.address},
                      {QLatin1String("result"), result}};
        if (!file.isEmpty()) o.insert(QLatin1String("file"), file);
        results.append(o);
    };
    QJsonArray without;
    // withoutAddress holds indexes into plan.people, not names.
    for (int c : plan.withoutAddress)
        without.append(Client(plan.people[static_cast<std::size_t>(c)].key));
    // Reads results by reference, so it has to run after the last report; an earlier call would
    // print a shorter list.
    const auto finish = [&](int sent, int failed) {
        if (json)
            out << QJsonDocument(QJsonObject{{QLatin1String("pool"), poolName},
                                             {QLatin1String("dryRun"), dryRun},
                                             {QLatin1String("sent"), sent},
                                             {QLatin1String("failed"), failed},
                                             {QLatin1String("withoutAddress"), without},
                                             {QLatin1String("pdfAttached"), !plan.pdf.isEmpty()},
                                             {QLatin1String("results"), results}})
                       .toJson()
                       .toStdString();
    };

    if (plan.messages.empty()) {
        // An empty plan is told apart three ways. With --only-failed and nobody lacking an
        // address, there is nothing to resend, which is success. With --to and nobody lacking an
        // address, the name is unknown, which throws. Otherwise addresses are missing: status 3,
        // with the JSON still listing those clients.
        if (onlyFailed && plan.withoutAddress.empty()) {
            if (!json)
                err << CliText::tr("%1: no failed message to send again")
                           .arg(poolName)
                           .toStdString()
                    << "\n";
            finish(0, 0);
            return 0;
        }
        if (!to.isEmpty() && plan.withoutAddress.empty())
            throw RinkbookError(CliText::tr("%1: no client is named \"%2\".").arg(poolName, to));
        if (!json)
            err << CliText::tr(
                       "%1: nobody to send to has an address (set them with "
                       "rinkbook-cli people %2 --set FILE.csv)")
                       .arg(poolName, pair.dataPath)
                       .toStdString()
                << "\n";
        finish(0, 0);
        return 3;
    }
    if (plan.pdfTooLarge && !json)
        err << CliText::tr(
                   "%1: the standings' PDF is over 5 MB; the messages carry the page's "
                   "address instead")
                   .arg(poolName)
                   .toStdString()
            << "\n";

    if (dryRun) {
        const QStringList files = WriteMailFiles(plan, outDir);
        for (std::size_t i = 0; i < plan.messages.size(); ++i) {
            // files runs parallel to plan.messages: entry i is the file of message i.
            report(plan.messages[i], QStringLiteral("written"), files[static_cast<int>(i)]);
            if (!json) out << Utf8(files[static_cast<int>(i)]) << "\n";
        }
        finish(0, 0);
        return 0;
    }

    // Looked up only after the dry run has returned, as writing files needs no password.
    const QString password = PasswordFor(plan, &program);
    int sent = 0, failed = 0;
    const std::vector<MailResult> done =
        SendPlannedMails(plan, password, [&](const MailResult& r, int) {
            const MailMessage* m = nullptr;
            // A result carries its client's number; the message planned for that number supplies
            // the key and address to report.
            for (const MailMessage& candidate : plan.messages)
                if (candidate.client == r.client) m = &candidate;
            if (r.sent)
                ++sent;
            else
                ++failed;
            report(*m, r.sent ? QStringLiteral("sent") : r.reason, {});
            if (!json) {
                out << (r.sent ? CliText::tr("sent    ") : CliText::tr("FAILED  ")).toStdString()
                    << Utf8(Client(r.key)) << " <" << Utf8(r.address) << ">";
                if (!r.sent) out << ": " << Utf8(r.reason);
                out << "\n";
                // Shows each line as soon as its message is settled, not when the buffer fills.
                out.flush();
            }
        });
    try {
        // The sending is over by now, so a failure to record it is only told on standard error;
        // the exit status still rests on the counts.
        RecordMailResults(pair, done, options.now);
    } catch (const RinkbookError& e) {
        err << CliText::tr("%1: the results could not be kept in the season history: %2")
                   .arg(poolName, QString::fromStdString(TerminalText(e.message())))
                   .toStdString()
            << "\n";
    }
    finish(sent, failed);
    if (!json && failed > 0)
        err << CliText::tr(
                   "%1: %2 of %3 messages were not sent; send them again with "
                   "--only-failed")
                   .arg(poolName)
                   .arg(failed)
                   .arg(done.size())
                   .toStdString()
            << "\n";
    if (failed == 0) return 0;
    // Of 12 messages, 12 failures give 1 and 3 failures give 5, so a script can tell a dead run
    // from a partial one.
    return sent == 0 ? 1 : 5;
}

}  // namespace rinkbook::cli
