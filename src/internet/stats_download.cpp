// SPDX-License-Identifier: GPL-3.0-or-later
#include "internet/stats_download.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_lock.h"
#include "base/latin1_text.h"
#include "internet/stats_parser.h"

namespace rinkbook {

namespace {

// Keeps the page's address in small field files in the program's directory and fetches the page
// itself. An address comes from url.txt or is built from the host setting, is checked by
// AddressRefusal before SaveUrlFile writes it, and goes to DownloadStatsPage, which returns the
// page in memory. Reading errors are treated differently: StatsHost falls back to the built-in
// host, while LoadUrlFile lets them through to its caller.
QString AppFile(const QString& appDir, const QString& name) {
    return appDir + QLatin1Char('/') + name;
}

// The first field of a small file of the program's directory, if it has one.
std::optional<std::string> FirstField(const QString& path) {
    // A missing file is an ordinary case and gives no value; a file that exists but cannot be read
    // throws from the next step.
    if (!PathExists(path)) return std::nullopt;
    // At most 1,048,576 bytes are asked for, ample for a file of one short field.
    const std::string bytes = ReadWholeFile(path, 1u << 20);
    FieldReader reader(bytes, path);
    if (reader.atEnd()) return std::nullopt;
    reader.beginRecord(1);
    return reader.readText();
}

}  // namespace

QString StatsHost(const QString& appDir) {
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    try {
        if (const auto host = FirstField(AppFile(appDir, StatsHostFileName()))) {
            // Trimmed first, so blanks or a line break around the host do not make it fail the
            // match.
            const QString h = QString::fromLatin1(*host).trimmed();
            if (plainHost.match(h).hasMatch()) return h;
        }
    } catch (const RinkbookError&) {
        // An unreadable setting falls back to the built-in host.
    }
    return BuiltInStatsHost();
}

QString DefaultStatsAddress(const QString& appDir) {
    return QStringLiteral("http://") + StatsHost(appDir) +
           QStringLiteral("/u/archive/hockey/nhl/sort/1997/ytd/AName.html\r\n");
}

std::optional<QString> LoadUrlFile(const QString& appDir) {
    const auto address = FirstField(AppFile(appDir, UrlFileName()));
    if (!address) return std::nullopt;
    return QString::fromLatin1(*address);
}

QString AddressRefusal(const QString& address) {
    // The address is stored as a quoted field, which a quote inside it would break.
    if (address.contains(QLatin1Char('"')))
        return QCoreApplication::translate(
            "Parser", "The address cannot hold a double quote (\").\rPlease correct the address.");
    if (const std::optional<QString> bad = FirstNonLatin1(address))
        return QCoreApplication::translate(
                   "Parser",
                   "The address holds a character that cannot be stored: %1\rPlease correct "
                   "the address.")
            .arg(*bad);
    return {};
}

void SaveUrlFile(const QString& appDir, const QString& address, const CommitFaults& faults) {
    FieldWriter w;
    // toLatin1() replaces characters it cannot hold without reporting it, so the check by
    // AddressRefusal has to come first.
    w.text(address.toLatin1().toStdString()).endRecord();
    const QString path = AppFile(appDir, UrlFileName());
    // Lives until the function returns, and so spans the write below.
    const SharedFileChange change(path);
    WriteFileAtomically({path, w.take()}, faults);
}

std::string FormatRawStatsRecord(std::string_view page, const QString& address) {
    FieldWriter w;
    w.rawText(page).text(address.toLatin1().toStdString()).endRecord();
    return w.take();
}

std::optional<QString> TransferStateText(int state) {
    switch (state) {
        case kStateResolving:
            return QCoreApplication::translate("Parser", "Looking up IP Address.");
        case kStateResolved:
            return QCoreApplication::translate("Parser", "Found Ip Address.");
        case kStateConnecting:
            return QCoreApplication::translate("Parser", "Connecting to host.");
        case kStateConnected:
            return QCoreApplication::translate("Parser", "Connected.");
        case kStateRequesting:
            return QCoreApplication::translate("Parser", "Sending request.");
        case kStateRequestSent:
            return QCoreApplication::translate("Parser", "Request sent.");
        case kStateReceiving:
            return QCoreApplication::translate("Parser", "Downloading");
        case kStateResponseReceived:
            return QCoreApplication::translate("Parser", "Finished");
        case kStateDisconnecting:
            return QCoreApplication::translate("Parser", "Disconnecting");
        case kStateDisconnected:
            return QCoreApplication::translate("Parser", "Disconnected");
        case kStateError:
            return QCoreApplication::translate("Parser", "Error");
        default:
            return std::nullopt;
    }
}

PageDownload DownloadStatsPage(const QString& address, HttpClient& http,
                               const std::function<void(int)>& onState) {
    HttpFetch fetched = http.fetch(address, onState);
    // On failure only the reason is passed on and the page stays empty.
    if (!fetched.ok) return {false, fetched.error, {}};
    // The body is moved, so a large page is not copied.
    return {true, {}, std::move(fetched.body)};
}

}  // namespace rinkbook
