#include "help/help_topics.h"

#include <QHash>
#include <QRegularExpression>

namespace rinkbook {

QString HelpOverviewTopic() {
    return QStringLiteral("overview");
}

QString HelpTopicFor(const QString& windowName) {
    static const QHash<QString, QString> topics = {
        {QStringLiteral("Divivivo"), QStringLiteral("mainwindow")},
        {QStringLiteral("frmhock"), QStringLiteral("players")},
        {QStringLiteral("frmplstats"), QStringLiteral("clients")},
        {QStringLiteral("frmupdate"), QStringLiteral("statentry")},
        {QStringLiteral("GETPICK"), QStringLiteral("picksentry")},
        {QStringLiteral("Form1"), QStringLiteral("pickfile")},
        {QStringLiteral("Form2"), QStringLiteral("internet")},
        {QStringLiteral("parser"), QStringLiteral("parser")},
        {QStringLiteral("internetupdate"), QStringLiteral("internetupdate")},
        {QStringLiteral("frmsubmit"), QStringLiteral("submitform")},
        {QStringLiteral("frmabout"), QStringLiteral("about")},
        {QStringLiteral("Disclaimer"), QStringLiteral("about")},
    };
    return topics.value(windowName, HelpOverviewTopic());
}

std::vector<HelpContentsEntry> HelpContents(const QString& html) {
    static const QRegularExpression heading(
        QStringLiteral("<h([23])\\s+id=\"([^\"]+)\"[^>]*>(.*?)</h\\1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    std::vector<HelpContentsEntry> entries;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString title = m.captured(3);
        title.remove(tags);
        title.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        entries.push_back({m.captured(1).toInt() - 1, m.captured(2), title.simplified()});
    }
    return entries;
}

}  // namespace rinkbook
