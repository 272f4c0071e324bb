// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/http_client.h"

namespace rinkbook {

namespace {

// How much the network thread may read ahead of the loop that takes the bytes: the bound on the
// page is then a bound on the memory too, however fast the site sends.
constexpr qint64 kReadAheadBytes = qint64{256} * 1024;

QString PageTooLarge(qint64 maxBytes, bool compressed) {
    if (compressed)
        return QCoreApplication::translate("QtHttpClient",
                                           "The page is larger than %1 MiB once uncompressed.")
            .arg(maxBytes >> 20);
    return QStringLiteral("The page is larger than %1 MiB.").arg(maxBytes >> 20);
}

// The bytes read are the page as decoded: a page sent compressed is bounded as it inflates.
bool Compressed(const QNetworkReply& reply) {
    return reply.hasRawHeader("Content-Encoding") &&
           reply.rawHeader("Content-Encoding").trimmed().toLower() != "identity";
}

QString StatusText(int status, const QNetworkReply& reply) {
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return QString::number(status) + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
}

// The lengths the headers announce: Qt joins repeated headers with ", ".
std::vector<qint64> DeclaredLengths(const QNetworkReply& reply, bool* valid) {
    std::vector<qint64> lengths;
    *valid = true;
    if (!reply.hasRawHeader("Content-Length")) return lengths;
    for (const QByteArray& part : reply.rawHeader("Content-Length").split(',')) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (!ok || n < 0) *valid = false;
        lengths.push_back(n);
    }
    return lengths;
}

// Why a response that Qt took as complete is no page that may replace the last good one, or the
// empty text when it is one.
QString BrokenResponse(const QNetworkReply& reply, int status, qint64 received) {
    if (status != 200) {
        if (status >= 300 && status < 400)
            return QStringLiteral("The site answered %1 without saying where the page went.")
                .arg(StatusText(status, reply));
        return QStringLiteral("The site answered %1, which carries no page.")
            .arg(StatusText(status, reply));
    }
    bool valid = true;
    const std::vector<qint64> lengths = DeclaredLengths(reply, &valid);
    if (!valid || (lengths.size() > 1 && std::any_of(lengths.begin(), lengths.end(), [&](qint64 n) {
                       return n != lengths.front();
                   })))
        return QStringLiteral("The site announced the page's length in ways that disagree (%1).")
            .arg(QString::fromLatin1(reply.rawHeader("Content-Length")));
    const bool compressed = Compressed(reply);
    if (!lengths.empty()) {
        // A compressed page announces its compressed length; Qt checks that one itself.
        if (!compressed && received != lengths.front())
            return QStringLiteral("The page was cut short: %1 of the %2 bytes announced arrived.")
                .arg(received)
                .arg(lengths.front());
        return {};
    }
    const bool chunked = reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
    const bool http2 = reply.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    // Without a length or chunks the page ends where the connection ends, and a connection reset
    // half way looks the same as a whole page.
    if (!chunked && !http2)
        return QStringLiteral(
            "The site sent the page without its length, so a page cut short by a broken "
            "connection cannot be told from a whole one.");
    return {};
}

QString TransferError(const QNetworkReply& reply) {
    QString why = reply.errorString().trimmed();
    if (why.startsWith(QStringLiteral("Decompression failed")))
        return QStringLiteral(
            "The page came compressed (gzip), and its compressed data is damaged.");
    // Some of Qt's texts end where their reason would stand.
    if (why.isEmpty() || why.endsWith(QLatin1Char(':')))
        why = QStringLiteral("The transfer failed (network error %1).")
                  .arg(static_cast<int>(reply.error()));
    return why;
}

}  // namespace

HttpFetch QtHttpClient::fetch(const QString& address, const std::function<void(int)>& onState) {
    // Each state is reported once and in order, also when a redirect takes a second request.
    int reported = 0;
    auto report = [&](int state) {
        if (state <= reported && state != kStateError) return;
        reported = state;
        if (onState) onState(state);
    };
    HttpFetch result;
    auto fail = [&](const QString& why) {
        result.ok = false;
        result.body.clear();
        result.error = why;
        report(kStateError);
        return result;
    };

    report(kStateResolving);
    // A blank inside an address typed or pasted by hand is sent percent-encoded, as a browser
    // sends it; strict parsing would refuse it.
    QString typed = address.trimmed();
    typed.replace(QLatin1Char(' '), QStringLiteral("%20"))
        .replace(QLatin1Char('\t'), QStringLiteral("%09"));
    const QUrl url(typed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return fail(QStringLiteral("Not an http or https address: ") + address.trimmed());

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(limits_.idleMs);
    // The page is bounded as it inflates, by the bytes taken below. Qt's own ratio check would
    // end a bomb as "damaged" data, then hang until the idle time.
    request.setDecompressedSafetyCheckThreshold(-1);
    QNetworkReply* reply = manager.get(request);
    reply->setReadBufferSize(kReadAheadBytes);

    QEventLoop loop;
    bool receiving = false;
    enum class Stop { None, TooLarge, Deadline } stop = Stop::None;
    std::string body;
    // The bytes are taken as they come and counted: the bound holds for chunked pages and pages
    // without a length too.
    auto take = [&] {
        while (stop == Stop::None && reply->bytesAvailable() > 0) {
            if (!receiving) {
                receiving = true;
                report(kStateReceiving);
            }
            const qint64 room = limits_.maxBytes + 1 - static_cast<qint64>(body.size());
            const qint64 n = std::min(reply->bytesAvailable(), std::max<qint64>(room, 1));
            const std::size_t at = body.size();
            body.resize(at + static_cast<std::size_t>(n));
            const qint64 got = reply->read(body.data() + at, n);
            body.resize(at + static_cast<std::size_t>(std::max<qint64>(got, 0)));
            if (got <= 0) break;
            if (static_cast<qint64>(body.size()) > limits_.maxBytes) {
                stop = Stop::TooLarge;
                reply->abort();
            }
        }
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        if (stop == Stop::None) stop = Stop::Deadline;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &loop, [&] {
        report(kStateResolved);
        report(kStateConnecting);
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        report(kStateConnected);
        report(kStateRequesting);
        report(kStateRequestSent);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(std::max(limits_.deadlineMs, 1));
    running_ = reply;
    abortRequested_ = false;
    if (!reply->isFinished()) loop.exec();
    running_ = nullptr;
    deadline.stop();
    // Ended by abort(), or the loop was left unfinished because the program is ending: what
    // arrived is no page, and nobody waits for a message.
    if (abortRequested_ || !reply->isFinished()) {
        abortRequested_ = false;
        reply->abort();
        reply->deleteLater();
        HttpFetch aborted;
        aborted.aborted = true;
        aborted.error = QStringLiteral("The download was stopped.");
        return aborted;
    }
    take();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    result.status = status;
    result.retryAfter = reply->rawHeader("Retry-After");
    result.date = reply->rawHeader("Date");
    result.dropped = error == QNetworkReply::RemoteHostClosedError ||
                     error == QNetworkReply::ConnectionRefusedError ||
                     error == QNetworkReply::TemporaryNetworkFailureError ||
                     error == QNetworkReply::NetworkSessionFailedError ||
                     error == QNetworkReply::ProxyConnectionClosedError;
    QString why;
    result.timedOut = stop == Stop::Deadline;
    if (stop == Stop::Deadline)
        why = QStringLiteral("The download did not finish within %1 seconds.")
                  .arg(limits_.deadlineMs / 1000.0);
    else if (stop == Stop::TooLarge)
        why = PageTooLarge(limits_.maxBytes, Compressed(*reply));
    else if (error == QNetworkReply::OperationCanceledError)
        why = QStringLiteral("No answer from the site in time.");
    else if (status >= 400)
        why = QStringLiteral("The site answered %1.").arg(StatusText(status, *reply));
    else if (status >= 300 && status < 400 && !reply->hasRawHeader("Location"))
        why = BrokenResponse(*reply, status, 0);
    else if (error != QNetworkReply::NoError)
        why = TransferError(*reply);
    else if (!(why = BrokenResponse(*reply, status, static_cast<qint64>(body.size()))).isEmpty())
        // A 200 whose end cannot be trusted: the connection broke under it.
        result.dropped = status == 200;
    reply->deleteLater();
    if (!why.isEmpty()) return fail(why);
    if (!receiving) report(kStateReceiving);
    report(kStateResponseReceived);
    report(kStateDisconnecting);
    report(kStateDisconnected);
    report(kStateResponseCompleted);
    result.ok = true;
    result.body = std::move(body);
    return result;
}

void QtHttpClient::abort() {
    if (!running_) return;
    abortRequested_ = true;
    running_->abort();
}

}  // namespace rinkbook
