// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli fetch: download the statistics page into CBSstats.txt, then parse it.

#include "base/errors.h"
#include "cli/cli_common.h"
#include "internet/stats_download.h"
#include "internet/stats_parser.h"
#include "platform/http_client.h"

namespace rinkbook::cli {

// Downloads one page and hands it to the store and parse step. Options, the argument count, the
// HTTP client and the address are settled before the network is used, and a failed download throws
// before StoreStatsPage is called. On success one line says whether the page was stored, and
// ReportPageParse supplies the exit status.
int FetchCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err) {
    QStringList afterDir, rest;
    const QString appDir = AppDirOption(args, env, &afterDir);
    const qint64 timeoutMs = TimeoutOption(afterDir, &rest);
    if (rest.size() > 1)
        throw UsageError{CliText::tr("fetch takes at most one address").toStdString()};
    if (!env.http)
        throw RinkbookError(CliText::tr("This rinkbook-cli was built without network support."));
    QString address;
    if (!rest.isEmpty())
        address = rest.front();
    else
        address = LoadUrlFile(appDir).value_or(DefaultStatsAddress(appDir));
    if (const QString refusal = AddressRefusal(address); !refusal.isEmpty())
        throw UsageError{refusal.toStdString()};
    // Starts from the client's current limits so that only the deadline changes. The largest
    // accepted timeout, 86400 s, is 86400000 ms, which fits an int.
    HttpLimits limits = env.http->limits();
    limits.deadlineMs = static_cast<int>(timeoutMs);
    env.http->setLimits(limits);
    const PageDownload download = DownloadStatsPage(address, *env.http, {});
    if (!download.ok)
        throw RinkbookError(ConnectionErrorMessage() + QStringLiteral("\r") + download.error +
                            QLatin1Char('\r') +
                            CliText::tr("CBSstats.txt, parsed.txt and parspik.txt are unchanged."));
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    const StatsParseResult result =
        StoreStatsPage(appDir, download.page, address, observer, keepAlive);
    out << (result.stored ? CliText::tr("Downloaded %1 into CBSstats.txt")
                          : CliText::tr("Downloaded %1; not stored"))
               .arg(address.trimmed())
               .toStdString()
        << "\n";
    return ReportPageParse(result, out, err);
}

}  // namespace rinkbook::cli
