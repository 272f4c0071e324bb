// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/mail_run.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <map>

#include "base/errors.h"
#include "base/file_io.h"
#include "history/season_history.h"
#include "platform/qt_keychain_secrets.h"
#include "platform/secrets.h"
#include "pool/pool_files.h"

namespace rinkbook {

namespace {

// The clients whose latest message was not sent, by key text.
std::map<QString, bool> LastFailed(const PoolPaths& pair) {
    std::map<QString, bool> failed;
    const QString path = HistoryPathFor(pair);
    if (!QFileInfo::exists(path)) return failed;
    SeasonHistory history(path, false);
    for (const SeasonHistory::MailRow& row : history.mailRows())
        failed[row.client] = row.result != u"sent";
    return failed;
}

QString SafeFileName(const std::string& latin1) {
    QString name;
    for (QChar c : QString::fromLatin1(latin1).trimmed()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        name += plain ? c : QChar(u'_');
    }
    return name.left(40);
}

}  // namespace

MailPlan PlanMails(const PoolPaths& pair, const MailPlanOptions& options) {
    MailPlan plan;
    plan.pair = pair;
    const QString settingsPath = SeasonSettingsPath(pair);
    const SeasonSettings settings = ReadSeasonSettings(settingsPath);
    plan.setup =
        MailSetupFor(settings, settingsPath, options.programSettings, options.programSettingsPath);
    if (const QString problem = MailSetupProblem(plan.setup); !problem.isEmpty())
        throw RinkbookError(problem);

    const PoolState pool = PoolFromFiles(pair, ReadPoolPair(pair), options.today);
    const PoolScoring scoring = LoadPoolScoring(pair);
    plan.standings = CollectStandings(pool, PreviousPlaces(pool), &scoring);
    plan.people = PeopleOfPool(pool, ReadPeople(PeoplePath(pair)));

    plan.context.title = settings.pool.title.isEmpty()
                             ? QString::fromStdString(plan.standings.poolName)
                             : settings.pool.title;
    plan.context.from = MailFrom(plan.setup.mail);
    plan.context.replyTo = plan.setup.mail.replyTo;
    plan.context.pageUrl = plan.setup.mail.pageUrl;
    plan.context.now = options.now;
    if (options.drawPdf) {
        plan.pdf = options.drawPdf(plan.standings);
        if (plan.pdf.size() > kMaxMailPdfBytes) {
            plan.pdf.clear();
            plan.pdfTooLarge = true;
        }
    }
    plan.context.pdfAttached = !plan.pdf.isEmpty();

    std::map<QString, bool> failed;
    if (options.onlyFailed) failed = LastFailed(pair);
    const std::vector<SharedPlace> places = SharedPlaces(plan.standings);
    for (std::size_t c = 1; c < plan.people.size(); ++c) {
        const Person& person = plan.people[c];
        if (!options.to.isEmpty() &&
            QString::fromLatin1(person.key.name).trimmed() != options.to.trimmed())
            continue;
        if (options.onlyFailed) {
            const auto f = failed.find(ClientKeyText(person.key));
            if (f == failed.end() || !f->second) continue;
        }
        if (person.address.isEmpty() || person.noMail) {
            plan.withoutAddress.push_back(static_cast<int>(c));
            continue;
        }
        plan.messages.push_back(
            ComposeMail(plan.standings, places, static_cast<int>(c), person, plan.context));
    }
    return plan;
}

QStringList WriteMailFiles(const MailPlan& plan, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw FileError(folder, 0, QStringLiteral("The folder cannot be made."));
    QStringList written;
    for (const MailMessage& m : plan.messages) {
        const QString path = folder + u'/' +
                             QStringLiteral("%1").arg(m.client, 4, 10, QChar(u'0')) + u'-' +
                             SafeFileName(m.key.name) + QStringLiteral(".eml");
        const std::string bytes =
            RenderMail(m, plan.context.from, plan.pdf.isEmpty() ? nullptr : &plan.pdf);
        WriteFileAtomically({path, bytes, /*ownerOnly=*/true});
        written << path;
    }
    return written;
}

SmtpServer ServerOf(const MailPlan& plan, const QString& password) {
    const SeasonSettings::Mail& m = plan.setup.mail;
    return {m.server, MailPort(m), m.security, m.user, password};
}

QString PasswordFor(const MailPlan& plan, const QSettings* programSettings) {
    const SeasonSettings::Mail& m = plan.setup.mail;
    if (m.user.isEmpty()) return {};
    const QString command =
        programSettings ? PasswordCommandFor(*programSettings, QStringLiteral("mail")) : QString();
    KeychainSecretStore keyring;
    return ObtainPassword({QStringLiteral("smtp"), m.user, m.server, MailPort(m)}, command,
                          &keyring);
}

std::vector<MailResult> SendPlannedMails(const MailPlan& plan, const QString& password,
                                         const std::function<void(const MailResult&, int)>& each,
                                         const std::function<bool()>& stop) {
    SmtpSender sender(ServerOf(plan, password), plan.context.from);
    return SendMails(sender, plan.messages, plan.pdf.isEmpty() ? nullptr : &plan.pdf, each, stop);
}

void RecordMailResults(const PoolPaths& pair, const std::vector<MailResult>& results,
                       const QDateTime& now) {
    if (results.empty()) return;
    std::vector<SeasonHistory::MailRow> rows;
    rows.reserve(results.size());
    for (const MailResult& r : results)
        rows.push_back(
            {now, ClientKeyText(r.key), r.address, r.sent ? QStringLiteral("sent") : r.reason});
    SeasonHistory history(HistoryPathFor(pair), true);
    history.recordMail(rows);
}

}  // namespace rinkbook
