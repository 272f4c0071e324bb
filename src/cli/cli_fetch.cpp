// rinkbook-cli fetch: download the statistics page into CBSstats.txt, then parse it.

#include "cli/cli_common.h"
#include "internet/stats_download.h"
#include "pool/errors.h"

namespace rinkbook::cli {

int FetchCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err) {
    QStringList rest;
    const QString appDir = AppDirOption(args, env, &rest);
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
    const PageDownload download = DownloadStatsPage(appDir, address, *env.http, {});
    if (!download.ok)
        throw RinkbookError(
            ConnectionErrorMessage() + QStringLiteral("\r") + download.error +
            QStringLiteral("\rCBSstats.txt, parsed.txt and parspik.txt are unchanged."));
    out << "Downloaded " << address.trimmed().toStdString() << " into CBSstats.txt\n";
    return RunPageParse(appDir, out, err);
}

}  // namespace rinkbook::cli
