// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/mail_message.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/translations.h"
#include "publish/places.h"
#include "publish/standings_html.h"
#include "publish/week_summary.h"

namespace rinkbook {

namespace {

// An encoded word's frame, "=?UTF-8?B?" and "?=", leaves 63 of its 75 characters for base64:
// 45 bytes of UTF-8.
constexpr int kWordBytes = 45;
// How many standings the mail shows above the participant's own.
constexpr int kTopRows = 10;

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

// Only the name is turned into encoded words; the address stays as plain text, because mail
// programs must be able to read it as it stands. Without a name the address goes in alone, with no
// angle brackets.
std::string HeaderAddress(const QString& displayName, const QString& address) {
    if (displayName.isEmpty()) return address.toStdString();
    return EncodedWords(displayName) + " <" + address.toStdString() + ">";
}

// The id is the time in milliseconds, 64 random bits in hex and the sender's domain. All messages
// of one run share the same time, so the random part is what keeps their ids apart.
std::string MessageId(const QString& from, const QDateTime& now) {
    // Without an @ lastIndexOf gives -1, and mid(0) takes the whole text. The domain is empty only
    // when the sender is empty or ends in @, and then "localhost" takes its place.
    const QString domain = from.mid(from.lastIndexOf(u'@') + 1);
    const quint64 random = QRandomGenerator::global()->generate64();
    return "<" + std::to_string(now.toMSecsSinceEpoch()) + "." +
           QString::number(random, 16).toStdString() + ".rinkbook@" +
           (domain.isEmpty() ? std::string("localhost") : domain.toStdString()) + ">";
}

// Text padded to a width of characters (not bytes), for the plain text's columns.
QString Pad(const QString& text, int width, bool right = false) {
    // Text that is too long is returned whole, not cut: a long name pushes the rest of its row to
    // the right but loses no letters.
    if (text.size() >= width) return text;
    const QString fill(width - text.size(), u' ');
    return right ? fill + text : text + fill;
}

// A text of the mail in the pool's language (the page's texts).
QString M(const char* text) {
    return QString::fromStdString(PageText(text));
}

QString PlaceOf(const PublishedClient& c) {
    return Utf8(PlaceText(CompetitionPlace{c.place, c.tied}));
}

// At most this many names in a sentence of the summary; a pool where hundreds share a place says
// how many more.
constexpr std::size_t kSummaryNames = 5;

// "+3", "0", "-1"; empty when unknown.
QString WeekText(const std::optional<int>& week) {
    if (!week) return {};
    // QString::number writes the minus itself, so only a positive week needs a sign added; zero
    // stays bare.
    return (*week > 0 ? QStringLiteral("+") : QString()) + QString::number(*week);
}

// Names, translated texts and addresses of the HTML part go through here, while the fixed markup
// and plain numbers are appended directly. New text from the pool or the settings must come this
// way too, or a "<" in a name would be read as markup.
void Html(std::string& out, const QString& text) {
    AppendHtmlEscaped(out, text.toStdString());
}

// The cells follow the order of the standings headings in ComposeMail: place, name, goals,
// assists, points, week and, with a history, change. A column added here needs its heading there
// and its counterpart in TextRow.
void HtmlRow(std::string& out, const PublishedClient& c, bool own, bool hasChange) {
    out += own ? "<tr style=\"background:#fff3b0;font-weight:bold\">" : "<tr>";
    out += "<td>";
    Html(out, PlaceOf(c));
    out += "</td><td>";
    Html(out, Utf8(c.name));
    out += "</td>";
    for (int v : {c.goals, c.assists, c.points, c.weekPoints})
        out += "<td style=\"text-align:right\">" + std::to_string(v) + "</td>";
    // The flag is one for the whole table, not for the row, so a client whose change is empty
    // still gets a cell and the rows keep the same number of columns.
    if (hasChange) {
        out += "<td>";
        Html(out, Utf8(c.change));
        out += "</td>";
    }
    out += "</tr>\r\n";
}

// The marker takes two characters either way, so the participant's own row stays in line with the
// others. Marker, place and name fill 2 + 6 + 18 = 26 characters and the four numbers 24 more; the
// heading line in ComposeMail repeats these widths.
QString TextRow(const PublishedClient& c, bool own, bool hasChange) {
    QString line = (own ? QStringLiteral("> ") : QStringLiteral("  ")) + Pad(PlaceOf(c), 6) +
                   Pad(Utf8(c.name), 18);
    for (int v : {c.goals, c.assists, c.points, c.weekPoints})
        line += Pad(QString::number(v), 6, true);
    if (hasChange) line += QStringLiteral("  ") + Utf8(c.change);
    return line + QStringLiteral("\r\n");
}

}  // namespace

// Cuts the UTF-8 bytes into pieces of at most 45 and encodes each on its own, so every word can be
// decoded alone. A full piece gives 60 characters of base64, 72 with the frame. A hundred ASCII
// letters become words of 45, 45 and 10 bytes.
std::string EncodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::string out;
    qsizetype at = 0;
    while (at < utf8.size()) {
        // The cut is first set by bytes, then moved back while it points at a continuation byte
        // (10xxxxxx). With 44 ASCII letters and then "é", byte 45 is the second half of the "é",
        // so the piece ends at 44 and the "é" opens the next word. A UTF-8 character has at most
        // four bytes, so the cut moves back three at most and the loop still advances.
        qsizetype end = std::min<qsizetype>(at + kWordBytes, utf8.size());
        // Never between the bytes of one character.
        while (end < utf8.size() && end > at &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // The line break and space fold the header. Readers drop the white space between
        // neighbouring encoded words, so the pieces join again without a gap.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(at, end - at).toBase64().toStdString() + "?=";
        at = end;
    }
    return out;
}

// The names come from fixed English tables, since the mail date format allows no others. The time
// is turned into UTC first, which is why the offset can be the constant +0000.
std::string MailDate(const QDateTime& when) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime utc = when.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    char buffer[64];
    // Qt counts weekdays from 1 (Monday) to 7 and months from 1 to 12, hence the two subtractions.
    // The time passed in must be valid: an invalid date gives 0 for both, which is outside the
    // tables.
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  kDays[d.dayOfWeek() - 1], d.day(), kMonths[d.month() - 1], d.year(), t.hour(),
                  t.minute(), t.second());
    return buffer;
}

QString MailSubject(const QString& title, const std::string& date, const CompetitionPlace& place,
                    const std::string& change) {
    const QString ordinal = Utf8(PlaceOrdinal(place.number));
    // Tied and untied places have whole sentences of their own, so a translation can order its
    // words freely. The three values are filled in by one call, in a single pass, so a title that
    // itself contains "%2" stays as it is.
    QString subject =
        (place.tied ? M(QT_TRANSLATE_NOOP("Page", "%1 \u2014 standings of %2: you are tied %3"))
                    : M(QT_TRANSLATE_NOOP("Page", "%1 \u2014 standings of %2: you are %3")))
            .arg(title, Utf8(date), ordinal);
    // Of the changes only "new" is a word and gets translated; the arrows and the dash are put in
    // as they are. An empty change adds no parentheses.
    if (!change.empty())
        subject += QStringLiteral(" (") +
                   (change == "new" ? M(QT_TRANSLATE_NOOP("Page", "new")) : Utf8(change)) + u')';
    return subject;
}

// Subject and body arrive ready made, so no pool language is set here. The client stays 0 and the
// HTML empty, unlike in a participant's message.
MailMessage ComposeNotice(const QString& address, const QString& subject, const QString& body,
                          const MailContext& context) {
    MailMessage m;
    m.address = address;
    m.headers.push_back("From: " + context.from.toStdString());
    m.headers.push_back("To: " + address.toStdString());
    m.headers.push_back("Subject: " + EncodedWords(subject));
    m.headers.push_back("Date: " + MailDate(context.now));
    m.headers.push_back("Message-ID: " + MessageId(context.from, context.now));
    m.headers.push_back("MIME-Version: 1.0");
    QString text = body;
    // Windows line ends are first reduced to "\n" and then all are widened to "\r\n", so a body
    // with mixed ends comes out even. Widening directly would turn "\r\n" into "\r\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    // The text ends with a line end even when the body has none; an empty body becomes one blank
    // line.
    if (!text.endsWith(QStringLiteral("\r\n"))) text += QStringLiteral("\r\n");
    m.text = text.toStdString();
    return m;
}

// Counting starts at 1 because entry 0 is not a client; the indexes returned are thus the client
// numbers ComposeMail takes. PlanMails makes the same test on address and no-mail itself, so a new
// condition belongs in both.
std::vector<int> MailRecipients(const std::vector<Person>& people) {
    std::vector<int> out;
    for (std::size_t c = 1; c < people.size(); ++c)
        if (!people[c].address.isEmpty() && !people[c].noMail) out.push_back(static_cast<int>(c));
    return out;
}

// Subject, standing sentence, scoring rules, week sentences and the choice of rows are worked out
// once, then written twice, as plain text and as HTML. A change to one part's columns or order
// usually needs the same change in the other.
MailMessage ComposeMail(const PublishedStandings& s, int client, const Person& person,
                        const MailContext& context) {
    // Clients are numbered from 1 but stored from 0. Client 0 would become a huge index, which
    // at() refuses with an exception.
    const auto index = static_cast<std::size_t>(client - 1);
    const PublishedClient& own = s.clients.at(index);
    const CompetitionPlace place{own.place, own.tied};
    MailMessage m;
    m.client = client;
    m.key = person.key;
    m.address = person.address;

    // Every word, place and number of the mail in the pool's language.
    const WrittenLanguage written(s.language);
    // The subject is made after the language is set above, because MailSubject takes its words
    // through M as well.
    const QString subject = MailSubject(context.title, s.updateDate, place, own.change);
    m.headers.push_back("From: " + context.from.toStdString());
    m.headers.push_back("To: " + HeaderAddress(person.displayName, person.address));
    if (!context.replyTo.isEmpty())
        m.headers.push_back("Reply-To: " + context.replyTo.toStdString());
    m.headers.push_back("Subject: " + EncodedWords(subject));
    m.headers.push_back("Date: " + MailDate(context.now));
    m.headers.push_back("Message-ID: " + MessageId(context.from, context.now));
    m.headers.push_back("MIME-Version: 1.0");

    // Without a display name the participant is greeted by the client name of the pool.
    const QString greeting = person.displayName.isEmpty() ? Utf8(own.name) : person.displayName;
    const QString standing =
        (place.tied ? M(QT_TRANSLATE_NOOP("Page", "You are tied %1 with %2 points (%3 this week)."))
                    : M(QT_TRANSLATE_NOOP("Page", "You are %1 with %2 points (%3 this week).")))
            .arg(Utf8(PlaceOrdinal(place.number)), QString::number(own.points),
                 QString::number(own.weekPoints));
    // The pool's scoring rules, when it has any: "Scoring: goal 1, assist 1, win 2, shutout 2".
    const QString rules = s.scoringRules.empty() ? QString()
                                                 : M(QT_TRANSLATE_NOOP("Page", "Scoring: %1"))
                                                       .arg(QString::fromStdString(s.scoringRules));
    // The week in the page's own sentences.
    QStringList summaryLines;
    if (s.week)
        for (const std::string& sentence : WeekSentences(*s.week, kSummaryNames))
            summaryLines << Utf8(sentence);

    // Which rows: the top ten, and the participant's own below them when it is not among them.
    std::vector<std::size_t> rows;
    // A pool of four gives rows 0 to 3, a pool of thirty rows 0 to 9. Both parts of the mail use
    // this one list.
    for (std::size_t i = 0; i < s.clients.size() && rows.size() < kTopRows; ++i) rows.push_back(i);
    // The rows run from 0 without gaps, so comparing with their number is enough. Client 10 has
    // index 9 and is among the ten; client 12 has index 11 and gets a row of their own below.
    const bool ownBelow = index >= rows.size();

    // The plain text.
    QString text = M(QT_TRANSLATE_NOOP("Page", "%1,")).arg(greeting) + QStringLiteral("\r\n\r\n") +
                   M(QT_TRANSLATE_NOOP("Page", "%1, standings of %2."))
                       .arg(context.title, Utf8(s.updateDate)) +
                   QStringLiteral("\r\n") + standing + QStringLiteral("\r\n\r\n");
    for (const QString& line : summaryLines) text += line + QStringLiteral("\r\n");
    if (!rules.isEmpty()) text += rules + QStringLiteral("\r\n");
    // The widths must match those in TextRow: the two leading spaces stand above the row marker,
    // then come 6, 18 and four times 6.
    text +=
        QStringLiteral("\r\n  ") + Pad(M(QT_TRANSLATE_NOOP("Page", "Place")), 6) +
        Pad(M(QT_TRANSLATE_NOOP("Page", "Client")), 18) +
        Pad(M(QT_TRANSLATE_NOOP("Page", "G")), 6, true) +
        Pad(M(QT_TRANSLATE_NOOP("Page", "A")), 6, true) +
        Pad(M(QT_TRANSLATE_NOOP("Page", "Pts")), 6, true) +
        Pad(M(QT_TRANSLATE_NOOP("Page", "Week")), 6, true) +
        (s.hasChange ? QStringLiteral("  ") + M(QT_TRANSLATE_NOOP("Page", "Change")) : QString()) +
        QStringLiteral("\r\n");
    for (std::size_t i : rows) text += TextRow(s.clients[i], i == index, s.hasChange);
    if (ownBelow) text += QStringLiteral("  ...\r\n") + TextRow(own, true, s.hasChange);
    // The heading of the picks and the rows below share their widths: 24, 6, four times 5, then 6,
    // and three times 5 more when the pool has goalie rules.
    text += QStringLiteral("\r\n") + M(QT_TRANSLATE_NOOP("Page", "Your picks:")) +
            QStringLiteral("\r\n  ") + Pad(M(QT_TRANSLATE_NOOP("Page", "Player")), 24) +
            Pad(M(QT_TRANSLATE_NOOP("Page", "Team")), 6) +
            Pad(M(QT_TRANSLATE_NOOP("Page", "G")), 5, true) +
            Pad(M(QT_TRANSLATE_NOOP("Page", "A")), 5, true) +
            Pad(M(QT_TRANSLATE_NOOP("Page", "GP")), 5, true) +
            Pad(M(QT_TRANSLATE_NOOP("Page", "Pts")), 5, true) +
            Pad(M(QT_TRANSLATE_NOOP("Page", "Week")), 6, true) +
            (s.goalieRules ? Pad(M(QT_TRANSLATE_NOOP("Page", "W")), 5, true) +
                                 Pad(M(QT_TRANSLATE_NOOP("Page", "SO")), 5, true) +
                                 Pad(M(QT_TRANSLATE_NOOP("Page", "OTL")), 5, true)
                           : QString()) +
            QStringLiteral("\r\n");
    for (const PublishedPick& p : own.picks) {
        text += QStringLiteral("  ") + Pad(Utf8(p.player), 24) + Pad(Utf8(p.team), 6) +
                Pad(QString::number(p.goals), 5, true) + Pad(QString::number(p.assists), 5, true) +
                Pad(QString::number(p.games), 5, true) + Pad(QString::number(p.points), 5, true) +
                Pad(WeekText(p.week), 6, true);
        // The goalie columns belong to the whole table. A skater gets blanks there instead of
        // zeros, still padded to five characters.
        if (s.goalieRules)
            for (int v : {p.wins, p.shutouts, p.otLosses})
                text += Pad(p.goalie ? QString::number(v) : QString(), 5, true);
        text += QStringLiteral("\r\n");
    }
    // The page's address comes before the attachment: when both exist, only the link is mentioned.
    // With neither, the text ends after the picks.
    if (!context.pageUrl.isEmpty())
        text += QStringLiteral("\r\n") +
                M(QT_TRANSLATE_NOOP("Page", "The whole standings: %1")).arg(context.pageUrl) +
                QStringLiteral("\r\n");
    else if (context.pdfAttached)
        text += QStringLiteral("\r\n") +
                M(QT_TRANSLATE_NOOP("Page", "The whole standings are attached (standings.pdf).")) +
                QStringLiteral("\r\n");
    m.text = text.toStdString();

    // The HTML: the same, escaped as the page is, styled inline, nothing loaded from outside.
    std::string& h = m.html;
    // A French mail says so (the English one is as it always was).
    h += s.language == Language::French ? "<!DOCTYPE html>\r\n<html lang=\"fr-CA\"><head>"
                                        : "<!DOCTYPE html>\r\n<html><head>";
    h += "<meta charset=\"utf-8\"><title>";
    Html(h, context.title);
    h += "</title></head>\r\n<body style=\"font-family:sans-serif;color:#222\">\r\n<p>";
    Html(h, M(QT_TRANSLATE_NOOP("Page", "%1,")).arg(greeting));
    h += "</p>\r\n<h2 style=\"margin:0.3em 0\">";
    Html(h, context.title);
    h += " &mdash; ";
    Html(h, Utf8(s.updateDate));
    h += "</h2>\r\n<p><strong>";
    Html(h, standing);
    h += "</strong></p>\r\n<ul>\r\n";
    for (const QString& line : summaryLines) {
        h += "<li>";
        Html(h, line);
        h += "</li>\r\n";
    }
    if (!rules.isEmpty()) {
        h += "<li>";
        Html(h, rules);
        h += "</li>\r\n";
    }
    h += "</ul>\r\n<table style=\"border-collapse:collapse\" cellpadding=\"3\">\r\n"
         "<tr style=\"background:#dde\">";
    // Appends straight to the message's HTML through the reference and serves both tables.
    const auto heading = [&h](const QString& text) {
        h += "<th>";
        Html(h, text);
        h += "</th>";
    };
    // The order is that of the cells in HtmlRow.
    for (const QString& t :
         {M(QT_TRANSLATE_NOOP("Page", "Place")), M(QT_TRANSLATE_NOOP("Page", "Client")),
          M(QT_TRANSLATE_NOOP("Page", "G")), M(QT_TRANSLATE_NOOP("Page", "A")),
          M(QT_TRANSLATE_NOOP("Page", "Pts")), M(QT_TRANSLATE_NOOP("Page", "Week"))})
        heading(t);
    if (s.hasChange) heading(M(QT_TRANSLATE_NOOP("Page", "Change")));
    h += "</tr>\r\n";
    for (std::size_t i : rows) HtmlRow(h, s.clients[i], i == index, s.hasChange);
    if (ownBelow) {
        h += "<tr><td colspan=\"7\">&hellip;</td></tr>\r\n";
        HtmlRow(h, own, true, s.hasChange);
    }
    h += "</table>\r\n<h3>";
    Html(h, M(QT_TRANSLATE_NOOP("Page", "Your picks")));
    h += "</h3>\r\n<table style=\"border-collapse:collapse\" cellpadding=\"3\">\r\n"
         "<tr style=\"background:#dde\">";
    // The order is that of the pick cells written below: player, team, goals, assists, games,
    // points, week.
    for (const QString& t :
         {M(QT_TRANSLATE_NOOP("Page", "Player")), M(QT_TRANSLATE_NOOP("Page", "Team")),
          M(QT_TRANSLATE_NOOP("Page", "G")), M(QT_TRANSLATE_NOOP("Page", "A")),
          M(QT_TRANSLATE_NOOP("Page", "GP")), M(QT_TRANSLATE_NOOP("Page", "Pts")),
          M(QT_TRANSLATE_NOOP("Page", "Week"))})
        heading(t);
    if (s.goalieRules)
        for (const QString& t :
             {M(QT_TRANSLATE_NOOP("Page", "W")), M(QT_TRANSLATE_NOOP("Page", "SO")),
              M(QT_TRANSLATE_NOOP("Page", "OTL"))})
            heading(t);
    h += "</tr>\r\n";
    for (const PublishedPick& p : own.picks) {
        h += "<tr><td>";
        Html(h, Utf8(p.player));
        h += "</td><td>";
        Html(h, Utf8(p.team));
        h += "</td>";
        for (int v : {p.goals, p.assists, p.games, p.points})
            h += "<td style=\"text-align:right\">" + std::to_string(v) + "</td>";
        // An unknown week leaves the cell empty but still writes it, so the goalie cells after it
        // stay under their headings.
        h += "<td style=\"text-align:right\">";
        Html(h, WeekText(p.week));
        h += "</td>";
        if (s.goalieRules)
            for (int v : {p.wins, p.shutouts, p.otLosses})
                h += "<td style=\"text-align:right\">" +
                     (p.goalie ? std::to_string(v) : std::string()) + "</td>";
        h += "</tr>\r\n";
    }
    h += "</table>\r\n";
    // The same choice as in the plain text, link before attachment, so both parts say the same.
    if (!context.pageUrl.isEmpty()) {
        // Only a link the participant may follow; nothing of it is loaded by the mail itself.
        const QString words = M(QT_TRANSLATE_NOOP("Page", "The whole standings: %1"));
        h += "<p>";
        // The translated sentence is cut at its "%1", so the link stands wherever the translation
        // wants it. In the English text the marker is at 21: the first 21 characters go before the
        // link, and what follows position 23, here nothing, goes after it. A translation has to
        // keep the marker.
        Html(h, words.left(words.indexOf(QLatin1String("%1"))));
        h += "<a href=\"";
        Html(h, context.pageUrl);
        h += "\">";
        Html(h, context.pageUrl);
        h += "</a>";
        Html(h, words.mid(words.indexOf(QLatin1String("%1")) + 2));
        h += "</p>\r\n";
    } else if (context.pdfAttached) {
        h += "<p>";
        Html(h, M(QT_TRANSLATE_NOOP("Page", "The whole standings are attached (standings.pdf).")));
        h += "</p>\r\n";
    }
    h += "</body></html>\r\n";
    return m;
}

}  // namespace rinkbook
