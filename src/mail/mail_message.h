// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One participant's standings mail: its headers, its plain text and its HTML, made from the
// published standings. The MIME structure and its encodings are libcurl's (mail/smtp_sender.h);
// here are the texts, and the one piece libcurl lacks: header words in RFC 2047 form, so that no
// client name, display name or pool title reaches a header as raw bytes.

#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "mail/people.h"
#include "publish/places.h"
#include "publish/standings.h"

namespace rinkbook {

// The text as RFC 2047 encoded words (UTF-8, base64), each at most 75 characters and holding
// whole characters, folded onto continuation lines ("\r\n "). Empty text gives empty.
std::string EncodedWords(const QString& text);

// "Sat, 02 Jan 2027 14:05:10 +0000", whatever the machine's language.
std::string MailDate(const QDateTime& when);

// "POOL TITLE — standings of DATE: you are tied 5th (▲2)"; the change in parentheses as the
// standings give it ("▲2", "▼1", "–", "new"), nothing without a history.
QString MailSubject(const QString& title, const std::string& date, const CompetitionPlace& place,
                    const std::string& change);

// What every message of one sending shares.
struct MailContext {
    QString title;             // the pool's title ([pool] title), else its name
    QString from;              // an address
    QString replyTo;           // none when empty
    QString pageUrl;           // the page's address; none when empty
    bool pdfAttached = false;  // the standings' PDF goes with each message
    QDateTime now;             // the messages' Date
};

struct MailMessage {
    int client = 0;  // the pool's client (1-based)
    ClientKey key;
    QString address;
    // Complete header lines without line ends (From, To, Subject, Date, Message-ID,
    // MIME-Version, Reply-To), encoded words folded within them.
    std::vector<std::string> headers;
    std::string text;  // UTF-8
    std::string html;  // UTF-8, self-contained: nothing loaded from outside
};

// The message for client c (1-based) of the standings, to the person's address: the places, the
// change and the week's sentences are the standings' own (the page's), so the two never differ.
MailMessage ComposeMail(const PublishedStandings& standings, int client, const Person& person,
                        const MailContext& context);

// A plain-text notice to one address (the weekly routine's to the organiser): the same headers,
// no HTML, no attachment.
MailMessage ComposeNotice(const QString& address, const QString& subject, const QString& body,
                          const MailContext& context);

// Who gets a message: each client with an address and without no-mail (index c of people).
std::vector<int> MailRecipients(const std::vector<Person>& people);

}  // namespace rinkbook
