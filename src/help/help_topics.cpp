// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_topics.h"

#include <QHash>
#include <QRegularExpression>

#include "shell/form_names.h"

namespace rinkbook {

// Links windows to anchors in the help file and reads the file's headings into a contents list.
// HelpTopicFor maps a window's object name to an anchor and falls back on the one given here;
// HelpContents collects the anchors that the HTML really has. The two are not checked against each
// other, so an anchor renamed in the help file has to be changed in the table as well.
QString HelpOverviewTopic() {
    return QStringLiteral("overview");
}

QString HelpTopicFor(const QString& windowName) {
    // Built once, on the first call. Names must match exactly, and windows may share a topic, as
    // the about and disclaimer windows do.
    static const QHash<QString, QString> topics = {
        {QLatin1String(form::kMainWindow), QStringLiteral("mainwindow")},
        {QLatin1String(form::kPlayerStats), QStringLiteral("players")},
        {QLatin1String(form::kStandings), QStringLiteral("clients")},
        {QLatin1String(form::kStatsEntry), QStringLiteral("statentry")},
        {QLatin1String(form::kPicksEntry), QStringLiteral("picksentry")},
        {QLatin1String(form::kPicksBuilder), QStringLiteral("pickfile")},
        {QLatin1String(form::kGuide), QStringLiteral("internet")},
        {QLatin1String(form::kDownload), QStringLiteral("parser")},
        {QLatin1String(form::kInternetUpdate), QStringLiteral("internetupdate")},
        {QLatin1String(form::kSubmitForm), QStringLiteral("submitform")},
        {QLatin1String(form::kAbout), QStringLiteral("about")},
        {QLatin1String(form::kDisclaimer), QStringLiteral("about")},
        {QLatin1String(form::kImport), QStringLiteral("import")},
        {QLatin1String(form::kImportRow), QStringLiteral("importrow")},
        {QLatin1String(form::kHistory), QStringLiteral("history")},
        {QLatin1String(form::kNewSeason), QStringLiteral("newseason")},
        {QLatin1String(form::kRoutine), QStringLiteral("weekly")},
        {QLatin1String(form::kPeople), QStringLiteral("mail")},
        {QLatin1String(form::kSendMail), QStringLiteral("mail")},
        {QLatin1String(form::kPoolDetails), QStringLiteral("pooldetails")},
    };
    return topics.value(windowName, HelpOverviewTopic());
}

std::vector<HelpContentsEntry> HelpContents(const QString& html) {
    // The back-reference makes an h2 end at its own closing tag, and the lazy match stops at the
    // first one. The id has to be the first attribute; a heading without one is left out.
    static const QRegularExpression heading(
        QStringLiteral("<h([23])\\s+id=\"([^\"]+)\"[^>]*>(.*?)</h\\1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    std::vector<HelpContentsEntry> entries;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString title = m.captured(3);
        // Inner markup goes before the ampersands are restored, so the title ends up as plain
        // text.
        title.remove(tags);
        title.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The level is the heading's number less one: h2 gives 1 and h3 gives 2. simplified()
        // joins a title that runs over several lines.
        entries.push_back({m.captured(1).toInt() - 1, m.captured(2), title.simplified()});
    }
    return entries;
}

}  // namespace rinkbook
