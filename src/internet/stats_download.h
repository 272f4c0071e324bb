// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The download side of the statistics page: the remembered address (url.txt), the built-in default
// address and the host setting behind it (stathost.txt), the stored page (CBSstats.txt), and the
// texts of the transfer states.

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "platform/http_client.h"

namespace rinkbook {

inline QString UrlFileName() {
    return QStringLiteral("url.txt");
}
inline QString StatsHostFileName() {
    return QStringLiteral("stathost.txt");
}

// The host of the built-in default address when stathost.txt does not name one.
inline QString BuiltInStatsHost() {
    return QStringLiteral("stats.example.net");
}

// The host from stathost.txt in appDir (its first field), or the built-in host when the file is
// missing, unreadable or names no plain host (letters, digits, dots, hyphens, an optional :port).
QString StatsHost(const QString& appDir);
// The year-to-date sortable statistics page on that host, followed by CR LF.
QString DefaultStatsAddress(const QString& appDir);

// The address stored in url.txt; none when the file is missing or holds no field. Throws
// FileError when it exists but cannot be read.
std::optional<QString> LoadUrlFile(const QString& appDir);
// Replaces url.txt with the address (one quoted field). The caller has checked it with
// AddressRefusal.
void SaveUrlFile(const QString& appDir, const QString& address, const CommitFaults& faults = {});
// Why an address typed by the organiser cannot be stored (a double quote, a character that
// Latin-1 cannot hold), or the empty text when it can.
QString AddressRefusal(const QString& address);

// The record of CBSstats.txt: the page exactly as received, then the address, both quoted.
std::string FormatRawStatsRecord(std::string_view page, const QString& address);

// The text that a transfer state puts in the status line; none for the states that leave it.
std::optional<QString> TransferStateText(int state);
// The message after a transfer that failed.
inline QString ConnectionErrorMessage() {
    return QCoreApplication::translate("Parser", "Error encounter in connection. Try Again");
}

struct PageDownload {
    bool ok = false;
    QString error;     // why the fetch failed
    std::string page;  // the page's bytes exactly as received
};

// Fetches the page; nothing is written (StoreStatsPage stores it with its parsed files, as one).
// A fetch that fails leaves every file as it was.
PageDownload DownloadStatsPage(const QString& address, HttpClient& http,
                               const std::function<void(int state)>& onState);

}  // namespace rinkbook
