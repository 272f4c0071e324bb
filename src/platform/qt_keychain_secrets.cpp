// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_keychain_secrets.h"

#include <qt6keychain/keychain.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace rinkbook {

namespace {

// The keyring's service name of every item the program stores; the item's key says which server.
const QString kService = QStringLiteral("rinkbook");

struct JobOutcome {
    bool done = false;
    QKeychain::Error error = QKeychain::NoError;
    QString password;
};

// Starts the job and waits for it, at most `bound`. A job still running then is left to finish
// (and delete itself) on its own: the keyring's library may still call it back.
JobOutcome RunJob(QKeychain::Job* job, std::chrono::milliseconds bound) {
    auto outcome = std::make_shared<JobOutcome>();
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* j) {
        outcome->done = true;
        outcome->error = j->error();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            outcome->password = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome->done) loop.exec();
    return *outcome;
}

// Whether the Secret Service holds the item locked: the keyring's library then reports it as not
// found, and the organiser would be told to store a password that is there.
bool HeldLocked(const SecretKey& key, std::chrono::milliseconds bound) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    QMap<QString, QString> attributes;
    attributes.insert(QStringLiteral("server"), kService);
    attributes.insert(QStringLiteral("user"), SecretKeyText(key));
    qDBusRegisterMetaType<QMap<QString, QString>>();
    call << QVariant::fromValue(attributes);
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(bound.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) return false;
    const QDBusArgument locked = reply.arguments().at(1).value<QDBusArgument>();
    QList<QDBusObjectPath> paths;
    locked >> paths;
    return !paths.isEmpty();
}

[[noreturn]] void Unreachable(const SecretKey& key) {
    throw SecretError(SecretKeyText(key) + QStringLiteral(": ") +
                      QString::fromUtf16(kKeyringUnreachable) + u'.');
}

}  // namespace

std::optional<QString> KeychainSecretStore::read(const SecretKey& key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(SecretKeyText(key));
    const JobOutcome outcome = RunJob(job, bound_);
    if (!outcome.done) Unreachable(key);
    if (outcome.error == QKeychain::EntryNotFound) {
        if (HeldLocked(key, bound_)) Unreachable(key);
        return std::nullopt;
    }
    if (outcome.error != QKeychain::NoError) Unreachable(key);
    return outcome.password;
}

void KeychainSecretStore::write(const SecretKey& key, const QString& password) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(SecretKeyText(key));
    job->setTextData(password);
    const JobOutcome outcome = RunJob(job, bound_);
    if (!outcome.done || outcome.error != QKeychain::NoError) Unreachable(key);
}

void KeychainSecretStore::remove(const SecretKey& key) {
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(SecretKeyText(key));
    const JobOutcome outcome = RunJob(job, bound_);
    if (!outcome.done) Unreachable(key);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        Unreachable(key);
}

}  // namespace rinkbook
