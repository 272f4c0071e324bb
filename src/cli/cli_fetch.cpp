// rinkbook-cli fetch: download the statistics page into CBSstats.txt, then parse it.

#include "base/errors.h"
#include "cli/cli_common.h"
#include "internet/stats_download.h"
#include "internet/stats_parser.h"
#include "platform/http_client.h"

namespace rinkbook::cli {

int FetchCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err) {
    QStringList afterDir, rest;
    const QString appDir = AppDirOption(args, env, &afterDir);
    const QString timeout =
        OptionValue(afterDir, QStringLiteral("--timeout"),
                    QString::number(HttpLimits::kDefaultDeadlineMs / 1000), &rest);
    bool ok = false;
    const double seconds = timeout.toDouble(&ok);
    if (!ok || seconds <= 0 || seconds > 86400)
        throw UsageError{"--timeout needs a number of seconds above 0 (at most 86400)"};
    if (rest.size() > 1) throw UsageError{"fetch takes at most one address"};
    if (!env.http)
        throw RinkbookError(QStringLiteral("This rinkbook-cli was built without network support."));
    QString address;
    if (!rest.isEmpty())
        address = rest.front();
    else
        address = LoadUrlFile(appDir).value_or(DefaultStatsAddress(appDir));
    if (const QString refusal = AddressRefusal(address); !refusal.isEmpty())
        throw UsageError{refusal.toStdString()};
    HttpLimits limits = env.http->limits();
    limits.deadlineMs = static_cast<int>(seconds * 1000);
    env.http->setLimits(limits);
    const PageDownload download = DownloadStatsPage(address, *env.http, {});
    if (!download.ok)
        throw RinkbookError(
            ConnectionErrorMessage() + QStringLiteral("\r") + download.error +
            QStringLiteral("\rCBSstats.txt, parsed.txt and parspik.txt are unchanged."));
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    const StatsParseResult result =
        StoreStatsPage(appDir, download.page, address, observer, keepAlive);
    out << "Downloaded " << address.trimmed().toStdString()
        << (result.stored ? " into CBSstats.txt\n" : "; not stored\n");
    return ReportPageParse(result, out, err);
}

}  // namespace rinkbook::cli
