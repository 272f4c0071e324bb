#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/http_client.h"

namespace rinkbook {

namespace {

QString PageTooLarge(qint64 maxBytes) {
    return QStringLiteral("The page is larger than %1 MiB.").arg(maxBytes >> 20);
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
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return fail(QStringLiteral("Not an http or https address: ") + address.trimmed());

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    bool receiving = false;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &loop, [&] {
        report(kStateResolved);
        report(kStateConnecting);
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        report(kStateConnected);
        report(kStateRequesting);
        report(kStateRequestSent);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         if (!receiving && received > 0) {
                             receiving = true;
                             report(kStateReceiving);
                         }
                         if (received > maxBytes_ || total > maxBytes_) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    running_ = reply;
    abortRequested_ = false;
    if (!reply->isFinished()) loop.exec();
    running_ = nullptr;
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

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    QString why;
    if (tooLarge)
        why = PageTooLarge(maxBytes_);
    else if (error == QNetworkReply::OperationCanceledError)
        why = QStringLiteral("No answer from the site in time.");
    else if (status >= 400)
        why = QStringLiteral("The site answered %1 %2.")
                  .arg(status)
                  .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    else if (error != QNetworkReply::NoError)
        why = reply->errorString();
    if (!why.isEmpty()) {
        reply->deleteLater();
        return fail(why);
    }
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (body.size() > maxBytes_) return fail(PageTooLarge(maxBytes_));
    if (!receiving) report(kStateReceiving);
    report(kStateResponseReceived);
    report(kStateDisconnecting);
    report(kStateDisconnected);
    report(kStateResponseCompleted);
    result.ok = true;
    result.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    return result;
}

void QtHttpClient::abort() {
    if (!running_) return;
    abortRequested_ = true;
    running_->abort();
}

}  // namespace rinkbook
