// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli weekly: one run of the pool's weekly routine, as its timer or cron starts it.

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>

#include "base/errors.h"
#include "base/file_io.h"
#include "cli/cli_common.h"
#include "cli/stop_signals.h"
#include "mail/mail_run.h"
#include "platform/http_client.h"
#include "platform/secrets.h"
#include "pool/pool_files.h"
#include "pool/season_settings.h"
#include "publish/season_standings.h"
#include "publish/standings_pdf.h"
#include "weekly/dbus_notifier.h"
#include "weekly/history_ledger.h"
#include "weekly/publish_password.h"
#include "weekly/remote_delivery.h"
#include "weekly/weekly_settings.h"

namespace rinkbook::cli {

// Turns the command line of the weekly verb into a pool, a plan and a set of callbacks, hands
// these to RunWeekly, then prints its report and returns the exit status for the outcome. The
// usage checks made here come before the pool is looked at, so a mistyped call stops early. The
// pool's season settings give both the plan and the mail setup. The callbacks in parts and options
// refer to locals of this function, which therefore have to live until RunWeekly returns. A stop
// signal reaches the run in two ways: a flag it can poll and an abort of the HTTP client.
int WeeklyCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    QStringList rest;
    const QString format = FormatOption(args, &rest);
    if (format == QStringLiteral("csv"))
        throw UsageError{CliText::tr("weekly's --format is text or json").toStdString()};
    const QString appDir = AppDirOption(rest, env, &rest);
    const int waitMs = WaitOption(rest, &rest);
    const qint64 timeoutMs = TimeoutOption(rest, &rest);
    const bool dryRun = TakeFlag(rest, QStringLiteral("--dry-run"));
    const bool verbose = TakeFlag(rest, QStringLiteral("--verbose"));
    const bool progress = TakeFlag(rest, QStringLiteral("--progress"));
    // Has to follow the option and flag calls above: they take what they know out of rest, so
    // whatever still starts with "--" is unknown. A misspelt --dry-rnu is refused here and cannot
    // start a real run.
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw UsageError{CliText::tr("weekly has no option %1").arg(r).toStdString()};
    if (rest.size() != 1)
        throw UsageError{CliText::tr("weekly takes one pool file (POOL.dat)").toStdString()};
    if (appDir.isEmpty()) throw UsageError{CliText::tr("--appdir cannot be empty").toStdString()};

    // Made absolute at once, so that a relative name is resolved against the directory the command
    // was started in.
    PoolPaths pair = DerivePoolPaths(QFileInfo(rest.front()).absoluteFilePath());
    if (!PathExists(pair.dataPath))
        throw FileError(pair.dataPath, 0, CliText::tr("The file does not exist."));
    WarnOfOtherProgramDir(pair, appDir, err);
    const SeasonSettings settings = ReadSeasonSettings(SeasonSettingsPath(pair));
    const WeeklyPlan plan = PlanFromSettings(settings);

    // The ledger and the notifier are passed on by address, so they stay in this scope until the
    // run is over.
    HistoryLedger ledger;
    DBusNotifier notifier;
    const RemoteOptions remote = RemoteOptionsFromEnvironment();
    WeeklyParts parts;
    parts.today = env.today;
    parts.appDir = appDir;
    parts.shareDir = env.shareDir;
    parts.http = env.http;
    parts.observer = env.changeObserver;
    parts.ledger = &ledger;
    parts.notifier = &notifier;
    parts.poolWaitMs = waitMs;
    parts.collectStandings = [](const PoolState& pool) {
        QStringList notes;  // a side file that cannot be read leaves out what it adds
        return CollectSeasonStandings(pool, &notes);
    };
    parts.drawPdf = [](const PublishedStandings& standings,
                       const std::function<bool(int, int)>& onPage) {
        // Asked for inside the callback, so that a run that draws no PDF does not need it.
        RequireGuiApplication();
        const QByteArray pdf = RenderStandingsPdf(standings, ReportPageSize(), onPage);
        // Built with an explicit length, since a PDF may hold zero bytes that would end a C string
        // early.
        return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    };
    parts.remoteDelivery = [&remote](const PublishTarget& t) {
        return MakeRemoteDelivery(t, &PublishPassword, remote);
    };
    // The mails go through the pool's mail settings (else the program's), as rinkbook-cli mail
    // sends them.
    QSettings program(ProgramSettingsPath(), QSettings::IniFormat);
    const MailSetup mail =
        MailSetupFor(settings, SeasonSettingsPath(pair), &program, ProgramSettingsPath());
    // Called anew for each use, so now is the moment of that mailing, while today stays the one
    // day given for the whole run.
    const auto mailOptions = [&] {
        MailPlanOptions o;
        o.now = QDateTime::currentDateTimeUtc();
        o.today = env.today;
        o.programSettings = &program;
        o.programSettingsPath = ProgramSettingsPath();
        o.drawPdf = [](const PublishedStandings& s) {
            RequireGuiApplication();
            return RenderStandingsPdf(s, ReportPageSize());
        };
        return o;
    };
    parts.mailParticipantsOn = mail.mail.participants;
    parts.mailParticipants = [&](const PoolPaths& p, bool onlyFailed, bool dry) {
        MailPlanOptions o = mailOptions();
        o.onlyFailed = onlyFailed;
        // Works on the pool paths handed to the callback and waits as long for the pool as the run
        // itself does.
        const RoutineMails sent = MailParticipantsOnce(p, o, dry, waitMs);
        return WeeklyParts::ParticipantMails{sent.ok, sent.tried, sent.detail};
    };
    parts.mailOrganiser = [&](const QString& address, const QString& subject, const QString& body) {
        return SendNotice(pair, address, subject, body, mailOptions());
    };
    WeeklyOptions options;
    options.dryRun = dryRun;
    options.fetchTimeoutMs = timeoutMs;
    // One line a stage, and a stage's pages or rows, for a window that shows them (the report
    // itself is the same with or without them).
    if (progress)
        options.onStage = [&err](const WeeklyStage& s) {
            // A stage with step "pdf", number 2 of 5, unit "page", done 3 and total 14 gives
            // "progress pdf 2 5 page 3 14". It goes to err, which keeps the JSON on out parseable.
            err << "progress " << s.step.toStdString() << ' ' << s.number << ' ' << s.stages;
            if (!s.unit.isEmpty())
                err << ' ' << s.unit.toStdString() << ' ' << s.done << ' ' << s.total;
            // endl flushes, so a window reading the pipe sees the stage when it begins and not at
            // the end.
            err << std::endl;
        };
    // A stop asked by a signal ends the download under way at once, the rest at the next stage.
    StopSignals stop([&env] {
        if (env.http) env.http->abort();
    });
    options.stopRequested = [] { return StopSignals::requested(); };
    const WeeklyReport report = RunWeekly(pair, plan, parts, options);

    if (format == QStringLiteral("json")) {
        // A failed run is reported on out as well in this format; the exit status tells it apart.
        out << QJsonDocument(ReportJson(report)).toJson(QJsonDocument::Indented).toStdString();
    } else {
        if (verbose)
            for (const WeeklyStep& s : report.steps)
                out << "  " << s.step.toStdString()
                    << (s.ok ? std::string(": ") : CliText::tr(": FAILED: ").toStdString())
                    << s.detail.toStdString() << "\n";
        // A week with nothing new says nothing: cron mails whatever a run prints.
        if (report.outcome == WeeklyOutcome::Failed)
            err << report.line.toStdString() << "\n";
        else if (report.outcome != WeeklyOutcome::NothingNew || verbose || dryRun)
            out << report.line.toStdString() << "\n";
    }
    // Both formats end with the same status, so a script can tell the outcomes apart without
    // reading the text.
    return OutcomeExitCode(report.outcome);
}

}  // namespace rinkbook::cli
