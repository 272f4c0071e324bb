/*
 * Implements two commands on one pool: one lists or replaces the participants' mail details, the
 * other mails the standings. MailCliCommands hands both out as table entries; each peels its
 * options off the argument list, resolves the pool file through PoolArgument and takes a file lock
 * before it reads the pool. Listings and JSON documents go to out, while summaries and warnings go
 * to err, so that out can be piped. Wrong usage, a missing pool file and a busy lock leave as
 * exceptions; the other outcomes are the returned exit codes.
 */
#include "mail/mail_cli.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <algorithm>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "cli/cli_common.h"
#include "mail/mail_run.h"
#include "mail/people.h"
#include "platform/secrets.h"
#include "pool/pool_files.h"

namespace rinkbook {

namespace {

// Expects the arguments left after the command has taken its own options. A leftover that starts
// with "--" is therefore an option the command does not know, and it is refused here instead of
// being taken for a file name.
PoolPaths PoolArgument(const QStringList& rest, const char* verb) {
    if (rest.size() != 1 || rest.front().startsWith(QStringLiteral("--")))
        throw cli::UsageError{std::string(verb) + " takes one pool file (POOL.dat)"};
    const PoolPaths pair = DerivePoolPaths(rest.front());
    if (!PathExists(pair.dataPath))
        throw FileError(pair.dataPath, 0, QStringLiteral("The file does not exist."));
    return pair;
}

std::string Utf8(const QString& s) {
    return s.toStdString();
}

QString Client(const ClientKey& key) {
    return QString::fromLatin1(key.name).trimmed();
}

// The pool's records with the stored ones no client of the pool has kept beside them: a record is
// never lost because its client is not found today.
std::vector<Person> ToSave(const std::vector<Person>& stored, const std::vector<Person>& ofPool) {
    // Entry 0 of ofPool is not a client, so the copy starts at 1 and ofPool must hold at least
    // that entry. stored has no such entry and is searched from its beginning. With clients A and
    // B in the pool and B and C stored, the result is A, B, C, where B is the pool's version.
    std::vector<Person> out(ofPool.begin() + 1, ofPool.end());
    for (const Person& p : stored)
        if (std::none_of(ofPool.begin() + 1, ofPool.end(),
                         [&](const Person& q) { return q.key == p.key; }))
            out.push_back(p);
    return out;
}

// Works in one of two ways: with --set it merges a CSV into the stored people and prints a count,
// otherwise it lists the people in the chosen format. Both start from the same locked reading of
// the pool and the people file.
int PeopleCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    QStringList rest;
    const QString format = cli::FormatOption(args, &rest);
    QStringList rest2;
    const QString setFile = cli::OptionValue(rest, QStringLiteral("--set"), QString(), &rest2);
    const PoolPaths pair = PoolArgument(rest2, "people");
    const QString peoplePath = PeoplePath(pair);

    // Taken before the first read and, with --set, held until the return: reading, merging and
    // saving are then one step, and no other holder of this lock can change the people file in
    // between.
    FileLock lock(PoolSideFilesOf(pair).lockPath);
    if (!lock.lock(kDefaultLockWaitMs))
        throw FileBusyError(QStringLiteral("The pool is being changed by another program (") +
                            lock.holder() + QStringLiteral("); try again."));
    const PoolState pool = PoolFromFiles(pair, ReadPoolPair(pair), env.today);
    const std::vector<Person> stored = ReadPeople(peoplePath);
    if (!setFile.isEmpty()) {
        const std::vector<Person> people =
            ApplyPeopleCsv(pool, stored, ReadWholeFile(setFile, 16u << 20), setFile);
        SavePeople(peoplePath, ToSave(stored, people));
        int addresses = 0;
        // A non-empty address adds 1. Entry 0 is left out of both numbers: 13 entries of which 9
        // clients have an address print "9 of 12".
        for (std::size_t c = 1; c < people.size(); ++c) addresses += !people[c].address.isEmpty();
        err << QFileInfo(pair.dataPath).completeBaseName().toStdString() << ": " << addresses
            << " of " << people.size() - 1 << " clients have an address\n";
        return 0;
    }
    // A listing works from memory from here on, so other programs need not wait while it is
    // written.
    lock.unlock();
    const std::vector<Person> people = PeopleOfPool(pool, stored);
    if (format == u"csv") {
        out << FormatPeopleCsv(people);
    } else if (format == u"json") {
        QJsonArray list;
        for (std::size_t c = 1; c < people.size(); ++c) {
            const Person& p = people[c];
            list.append(QJsonObject{{QLatin1String("client"), Client(p.key)},
                                    {QLatin1String("picks"), QString::fromLatin1(p.key.picks)},
                                    {QLatin1String("twin"), p.key.twin},
                                    {QLatin1String("email"), p.address},
                                    {QLatin1String("displayName"), p.displayName},
                                    {QLatin1String("paid"), p.paid},
                                    {QLatin1String("noMail"), p.noMail}});
        }
        out << QJsonDocument(QJsonObject{{QLatin1String("people"), list}}).toJson().toStdString();
    } else {
        // 6 is the length of the heading "Client", the least the column can be. A longest name of
        // 11 characters gives a width of 11 and a column of 13.
        int width = 6;
        for (std::size_t c = 1; c < people.size(); ++c)
            width = std::max(width, static_cast<int>(Client(people[c].key).size()));
        const auto pad = [](QString s, int w) { return s.leftJustified(w); };
        out << Utf8(pad(QStringLiteral("Client"), width + 2) + pad(QStringLiteral("Email"), 32) +
                    QStringLiteral("Paid  No mail  Display name"))
            << "\n";
        for (std::size_t c = 1; c < people.size(); ++c) {
            const Person& p = people[c];
            // The widths 6 and 9 match "Paid  " and "No mail  " in the heading and must change
            // with it. leftJustified does not cut, so an address over 32 characters pushes the
            // rest of its row to the right.
            out << Utf8(pad(Client(p.key), width + 2) + pad(p.address, 32) +
                        pad(p.paid ? QStringLiteral("yes") : QString(), 6) +
                        pad(p.noMail ? QStringLiteral("yes") : QString(), 9) + p.displayName)
                << "\n";
        }
    }
    return 0;
}

// Plans the messages, then either writes them to a folder or sends them and records the results.
// Returns 0 when nothing failed, 3 when nobody to send to has an address, 1 when every message
// failed and 5 when some did.
int MailCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream& err) {
    QStringList rest = args;
    const bool dryRun = cli::TakeFlag(rest, QStringLiteral("--dry-run"));
    const bool onlyFailed = cli::TakeFlag(rest, QStringLiteral("--only-failed"));
    QStringList r1, r2, r3, r4;
    const QString outDir = cli::OptionValue(rest, QStringLiteral("--out"), QString(), &r1);
    const QString to = cli::OptionValue(r1, QStringLiteral("--to"), QString(), &r2);
    const QString format = cli::FormatOption(r2, &r3);
    // The format option is shared with the people command, which does take csv, so it is refused
    // here.
    if (format == u"csv") throw cli::UsageError{"mail --format takes text or json"};
    const int waitMs = cli::WaitOption(r3, &r4);
    // The two options go together: this is true when exactly one of them is given. An empty --out
    // value counts as not given.
    if (dryRun != !outDir.isEmpty())
        throw cli::UsageError{dryRun ? "mail --dry-run needs --out DIR"
                                     : "mail --out goes only with --dry-run"};
    const PoolPaths pair = PoolArgument(r4, "mail");
    const QString poolName = QFileInfo(pair.dataPath).completeBaseName();

    // Two sendings at once would each send every message.
    FileLock lock(PoolSideFilePath(pair, QStringLiteral("mail.lock")));
    // The lock lasts until the function returns, so planning, sending and recording all happen
    // under it, as does a dry run.
    if (!lock.lock(waitMs))
        throw FileBusyError(poolName +
                            QStringLiteral(": the standings are being mailed by "
                                           "another program (") +
                            lock.holder() + QStringLiteral(")."));

    QSettings program(ProgramSettingsPath(), QSettings::IniFormat);
    MailPlanOptions options;
    // Kept for the whole run: the results are recorded under the same moment that the plan was
    // made with.
    options.now = QDateTime::currentDateTimeUtc();
    options.today = env.today;
    options.to = to;
    options.onlyFailed = onlyFailed;
    options.programSettings = &program;
    options.programSettingsPath = ProgramSettingsPath();
    if (env.drawStandingsPdf)
        options.drawPdf = [&env](const PublishedStandings& s) {
            return QByteArray::fromStdString(env.drawStandingsPdf(s));
        };
    const MailPlan plan = PlanMails(pair, options);
    const bool json = format == u"json";

    QJsonArray results;
    // Collects one entry per message for the JSON document; the "file" key appears only when a
    // file name is passed.
    const auto report = [&](const MailMessage& m, const QString& result, const QString& file) {
        QJsonObject o{{QLatin1String("client"), Client(m.key)},
                      {QLatin1String("address"), m.address},
                      {QLatin1String("result"), result}};
        if (!file.isEmpty()) o.insert(QLatin1String("file"), file);
        results.append(o);
    };
    QJsonArray without;
    for (int c : plan.withoutAddress)
        without.append(Client(plan.people[static_cast<std::size_t>(c)].key));
    // Captures results by reference and prints what has been reported so far, so it must come
    // after the last report. Each return below is preceded by one call, which gives a JSON reader
    // exactly one document; in text format it prints nothing.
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
        // An empty plan has three meanings, told apart in this order: nothing left to send again,
        // a --to name that matches no client, and recipients who all lack an address.
        if (onlyFailed && plan.withoutAddress.empty()) {
            if (!json) err << Utf8(poolName) << ": no failed message to send again\n";
            finish(0, 0);
            return 0;
        }
        if (!to.isEmpty() && plan.withoutAddress.empty())
            throw RinkbookError(poolName + QStringLiteral(": no client is named \"") + to +
                                QStringLiteral("\"."));
        if (!json)
            err << Utf8(poolName) << ": nobody to send to has an address (set them with "
                << "rinkbook-cli people " << Utf8(pair.dataPath) << " --set FILE.csv)\n";
        finish(0, 0);
        return 3;
    }
    if (plan.pdfTooLarge && !json)
        err << Utf8(poolName) << ": the standings' PDF is over 5 MB; the messages carry the "
            << "page's address instead\n";

    if (dryRun) {
        const QStringList files = WriteMailFiles(plan, outDir);
        for (std::size_t i = 0; i < plan.messages.size(); ++i) {
            // files and plan.messages run in parallel: the file at an index belongs to the message
            // at that index.
            report(plan.messages[i], QStringLiteral("written"), files[static_cast<int>(i)]);
            if (!json) out << Utf8(files[static_cast<int>(i)]) << "\n";
        }
        finish(0, 0);
        return 0;
    }

    // Fetched only now, so a dry run or an empty plan ends without touching the password.
    const QString password = PasswordFor(plan, &program);
    int sent = 0, failed = 0;
    const std::vector<MailResult> done =
        SendPlannedMails(plan, password, [&](const MailResult& r, int) {
            const MailMessage* m = nullptr;
            // A result carries the client but not the message, so the message is looked up by
            // client. Each result must belong to a planned message, because m is dereferenced
            // below.
            for (const MailMessage& candidate : plan.messages)
                if (candidate.client == r.client) m = &candidate;
            if (r.sent)
                ++sent;
            else
                ++failed;
            report(*m, r.sent ? QStringLiteral("sent") : r.reason, {});
            if (!json) {
                out << (r.sent ? "sent    " : "FAILED  ") << Utf8(Client(r.key)) << " <"
                    << Utf8(r.address) << ">";
                if (!r.sent) out << ": " << Utf8(r.reason);
                out << "\n";
                // Sending can take a while; flushing shows each line as soon as its message is
                // done.
                out.flush();
            }
        });
    // The messages are already out, so a failure to record them is only reported, and the exit
    // code still tells how the sending went.
    try {
        RecordMailResults(pair, done, options.now);
    } catch (const RinkbookError& e) {
        err << Utf8(poolName) << ": the results could not be kept in the season history: "
            << cli::TerminalText(e.message()) << "\n";
    }
    finish(sent, failed);
    if (!json && failed > 0)
        err << Utf8(poolName) << ": " << failed << " of " << done.size()
            << " messages were not sent; send them again with --only-failed\n";
    if (failed == 0) return 0;
    // With 0 sent and 5 failed this is 1; with 3 sent and 2 failed it is 5.
    return sent == 0 ? 1 : 5;
}

}  // namespace

// The handlers are local to this file, so this table is how the rest of the program reaches them.
// The usage texts are written by hand and must follow the options that the handlers parse.
std::vector<CliCommand> MailCliCommands() {
    return {
        {"people",
         "people POOL.dat [--format text|csv|json] [--set FILE.csv]   the participants' "
         "addresses,\n        display names, paid and no-mail; --set replaces them from a CSV",
         &PeopleCommand},
        {"mail",
         "mail POOL.dat [--dry-run --out DIR] [--to CLIENT] [--only-failed] [--format "
         "text|json]\n        [--wait SECONDS]   e-mail each participant their standings",
         &MailCommand},
    };
}

}  // namespace rinkbook
