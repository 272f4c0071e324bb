/*
 * Runs a pool's weekly routine once from the command line. WeeklyCommand takes the options off the
 * argument list one after another, so that what remains must be the one pool path. It then turns
 * the pool's settings into a plan, fills a WeeklyParts with the ledger, the notifier and the
 * services of the environment, and hands them to RunWeekly. The report that comes back is printed
 * as JSON or text, and its outcome becomes the exit code.
 */
#include "weekly/weekly_cli.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include "base/errors.h"
#include "base/file_io.h"
#include "cli/cli_common.h"
#include "pool/pool_files.h"
#include "pool/season_settings.h"
#include "weekly/dbus_notifier.h"
#include "weekly/history_ledger.h"
#include "weekly/publish_password.h"
#include "weekly/remote_delivery.h"
#include "weekly/weekly_settings.h"

namespace rinkbook {

namespace {

int WeeklyCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    QStringList rest;
    const QString format = cli::FormatOption(args, &rest);
    if (format == QStringLiteral("csv")) throw cli::UsageError{"weekly's --format is text or json"};
    const QString appDir = cli::AppDirOption(rest, env, &rest);
    const int waitMs = cli::WaitOption(rest, &rest);
    const bool dryRun = cli::TakeFlag(rest, QStringLiteral("--dry-run"));
    const bool verbose = cli::TakeFlag(rest, QStringLiteral("--verbose"));
    // Comes before the count of paths, so a mistyped option is named: "--dryrun POOL.dat" is
    // answered with the option and not with the complaint about one pool file.
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw cli::UsageError{"weekly has no option " + r.toStdString()};
    if (rest.size() != 1) throw cli::UsageError{"weekly takes one pool file (POOL.dat)"};
    if (appDir.isEmpty()) throw cli::UsageError{"--appdir cannot be empty"};

    PoolPaths pair = DerivePoolPaths(QFileInfo(rest.front()).absoluteFilePath());
    // Thrown before RunWeekly starts, so a wrong path takes no weekly lock, leaves no entry in the
    // history and notifies nobody.
    if (!PathExists(pair.dataPath))
        throw FileError(pair.dataPath, 0, QStringLiteral("The file does not exist."));
    const SeasonSettings settings = ReadSeasonSettings(SeasonSettingsPath(pair));
    const WeeklyPlan plan = PlanFromSettings(settings);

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
    parts.drawPdf = env.drawStandingsPdf;
    // The lambda holds remote by reference and parts holds pointers to ledger and notifier, so
    // these locals have to outlive the RunWeekly call below.
    parts.remoteDelivery = [&remote](const PublishTarget& t) {
        return MakeRemoteDelivery(t, &PublishPassword, remote);
    };
    WeeklyOptions options;
    options.dryRun = dryRun;
    const WeeklyReport report = RunWeekly(pair, plan, parts, options);

    // JSON goes to standard output whatever the outcome; in text, a failure's line goes to
    // standard error.
    if (format == QStringLiteral("json")) {
        out << QJsonDocument(ReportJson(report)).toJson(QJsonDocument::Indented).toStdString();
    } else {
        if (verbose)
            for (const WeeklyStep& s : report.steps)
                out << "  " << s.step.toStdString() << (s.ok ? ": " : ": FAILED: ")
                    << s.detail.toStdString() << "\n";
        // A week with nothing new says nothing: cron mails whatever a run prints.
        if (report.outcome == WeeklyOutcome::Failed)
            err << report.line.toStdString() << "\n";
        else if (report.outcome != WeeklyOutcome::NothingNew || verbose || dryRun)
            out << report.line.toStdString() << "\n";
    }
    return OutcomeExitCode(report.outcome);
}

}  // namespace

std::vector<CliCommand> WeeklyCliCommands() {
    return {{"weekly",
             "weekly POOL.dat [--dry-run] [--format text|json] [--verbose] [--appdir DIR]\n"
             "        [--wait SECONDS]   one run of the pool's weekly routine (NAME.season): "
             "fetch,\n"
             "        import, publish, tell; exit 0 done, 1 failed, 3 nothing new, 4 held",
             &WeeklyCommand}};
}

}  // namespace rinkbook
