// SPDX-License-Identifier: GPL-3.0-or-later
// The participants' file NAME.people, its CSV, and the messages made for them: addresses that are
// one plain address or refused, records that follow their client through a player's rename,
// headers that carry no raw byte of a name, an HTML body that loads nothing from outside.

#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include "base/errors.h"
#include "mail/mail_message.h"
#include "mail/people.h"
#include "pool/pool_files.h"
#include "publish/standings.h"
#include "support/publish_pools.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Three clients, two of them of one name.
std::vector<TestClient> SmallPool() {
    // The tests name clients by number, 1 to 3 in this order. The name's \xC9 is a single-byte
    // accented E, so UTF-8 output has to convert it. Both BOBs hold different players, so only
    // their picks can tell them apart.
    return {
        {"ZOE \xC9TIENNE",
         10,
         {{"GRETZKY, WAYNE", "EDM", 5, 7, 10, 12}, {"KURRI, JARI", "EDM", 2, 3, 10, 5}}},
        {"BOB", 9, {{"LEMIEUX, MARIO", "PIT", 4, 4, 9, 8}, {"COFFEY, PAUL", "EDM", 1, 6, 9, 7}}},
        {"BOB", 20, {{"YZERMAN, STEVE", "DET", 6, 2, 9, 8}, {"MESSIER, MARK", "EDM", 3, 3, 9, 6}}},
    };
}

// Writes the pool into the test's folder and opens it with a fixed date, so no result depends on
// the day of the run.
PoolState OpenSmallPool(const TempAppDir& dir) {
    return OpenPoolFiles(WriteTestPool(dir, "WEST", SmallPool()), QDate(2027, 1, 2));
}

// Returns only what the encoded words hold: a header's name, or an address after the words, is
// skipped. That lets composedMessage pass whole header lines.
QString DecodeWords(const std::string& header) {
    // "=?UTF-8?B?...?=" words separated by folding white space.
    QByteArray bytes;
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    auto it = word.globalMatch(QString::fromStdString(header));
    while (it.hasNext()) bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    // The bytes are joined before decoding, so a character split between two words would go
    // unnoticed here. encodedWords checks each word by itself for that reason.
    return QString::fromUtf8(bytes);
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The tests that need files make their own TempAppDir, so none relies on what
// another left.
class TestMail : public QObject {
    Q_OBJECT
private slots:
    void addresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("problem");  // a part of the reason; empty: accepted
        // clang-format off
        QTest::newRow("plain") << "ann@example.org" << "";
        QTest::newRow("dot-atom") << "first.last+week_1@mail.example.co.uk" << "";
        QTest::newRow("atext") << "o'neil!#$%&*=?^`{|}~@example.org" << "";
        QTest::newRow("a-label") << "x@xn--bcher-kva.example" << "";
        QTest::newRow("one label") << "me@localhost" << "";
        QTest::newRow("display name") << "Ann <ann@example.org>" << "before the @";
        QTest::newRow("quoted local") << "\"ann b\"@example.org" << "before the @";
        QTest::newRow("comment") << "(hi)ann@example.org" << "before the @";
        // Both sides are bad here, a colon before the @ and a semicolon after it. The row expects
        // the part before the @ to be the one reported.
        QTest::newRow("group") << "team:ann@example.org;" << "before the @";
        // The expected reason fits a split at the last @, which leaves "a@b" as the local part.
        QTest::newRow("two at") << "a@b@example.org" << "before the @";
        QTest::newRow("space") << "ann @example.org" << "before the @";
        QTest::newRow("double dot") << "ann..b@example.org" << "dot";
        QTest::newRow("leading dot") << ".ann@example.org" << "dot";
        QTest::newRow("no at") << "ann.example.org" << "no @";
        QTest::newRow("no local") << "@example.org" << "nothing before";
        QTest::newRow("no domain") << "ann@" << "no domain";
        QTest::newRow("empty label") << "ann@example..org" << "empty part";
        QTest::newRow("hyphen label") << "ann@-example.org" << "starts or ends";
        QTest::newRow("underscore") << "ann@ex_ample.org" << "in its domain";
        // The reason has to mention the xn-- form, which the "a-label" row shows being accepted.
        QTest::newRow("u-label") << "ann@b\u00fccher.example" << "xn--";
        QTest::newRow("non-ascii local") << "\u00e9@example.org" << "before the @";
        // The text also has a second @ and blanks, yet the line break must be the reason given.
        QTest::newRow("header injection") << "ann@example.org\r\nBcc: all@example.org" << "line break";
        // A single trailing line feed is refused too, not trimmed away.
        QTest::newRow("lf") << "ann@example.org\n" << "line break";
        // 64 + 1 + 63 + 1 + 63 + 1 + 62 = 255 bytes. The local part and every label keep within
        // their own limits, so only the total can be refused; the next row is one byte shorter and
        // passes.
        QTest::newRow("255 bytes") << QString(64, 'a') + "@" + QString(63, 'b') + "." + QString(63, 'c') + "." + QString(62, 'd') << "254";
        QTest::newRow("254 bytes") << QString(64, 'a') + "@" + QString(63, 'b') + "." + QString(63, 'c') + "." + QString(61, 'd') << "";
        // The whole address is only 77 characters, so the limit of 64 before the @ is what refuses
        // it.
        QTest::newRow("65 local") << QString(65, 'a') + "@example.org" << "64";
        // clang-format on
    }
    void addresses() {
        QFETCH(QString, address);
        QFETCH(QString, problem);
        const QString got = AddressProblem(address);
        // Accepted rows need a check of their own: contains("") is true of any string, so the
        // other branch would pass them whatever the reason returned.
        if (problem.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got));
        else
            QVERIFY2(got.contains(problem), qPrintable(address + " -> " + got));
    }

    // The file as written: UTF-8 in its fields, tabs in the picks, CR LF, owner-only; read back
    // record for record; a client found by name, picks and twin.
    void peopleFile() {
        TempAppDir dir;
        const PoolState pool = OpenSmallPool(dir);
        const std::vector<ClientKey> keys = ClientKeys(pool);
        // Three clients give four entries: entry 0 belongs to none of them, so an index is the
        // client's number. The lists from PeopleOfPool are indexed the same way.
        QCOMPARE(keys.size(), std::size_t(4));
        // Each pick is cut to its first ten characters, blanks and comma included, and the picks
        // are joined by a tab: "KURRI, JARI" becomes "KURRI, JAR".
        QCOMPARE(keys[1].picks, std::string("GRETZKY, W\tKURRI, JAR"));
        QCOMPARE(keys[2].twin, 0);
        QCOMPARE(keys[3].twin, 0);  // same name, other picks: no twin

        // With no stored records, every client gets a blank one. Client 2 is left blank on
        // purpose, to see what saving does with it.
        std::vector<Person> people = PeopleOfPool(pool, {});
        people[1].address = "zoe@example.org";
        people[1].displayName = "Zo\u00e9 \u00c9tienne \u738b";
        people[1].paid = true;
        people[3].noMail = true;
        const QString path = PeoplePath({pool.headerPath, pool.dataPath});
        QVERIFY(path.endsWith("/WEST.people"));
        // An old file readable by everyone becomes the owner's alone.
        dir.write("WEST.people", "");
        // Group and others may read the file before the save, so the 0600 checked below has to
        // come from SavePeople and not from how the file was first made.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOther | QFileDevice::ReadGroup);
        SavePeople(path, people);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions alone.
        QCOMPARE(st.st_mode & 0777, 0600u);
        const QByteArray bytes = QByteArray::fromStdString(ReadBytes(path));
        // Only clients 1 and 3 are written; the blank record of client 2 is left out. The last two
        // fields are paid and noMail, and the picks of client 3 come out as MESSIER before YZERMAN
        // although the fixture lists them the other way round.
        QCOMPARE(bytes,
                 QByteArray("\"ZOE \xC3\x89TIENNE\",\"GRETZKY, W\tKURRI, JAR\",0,"
                            "\"zoe@example.org\",\"Zo\xC3\xA9 \xC3\x89tienne \xE7\x8E\x8B\",1,0\r\n"
                            "\"BOB\",\"MESSIER, M\tYZERMAN, S\",0,\"\",\"\",0,1\r\n"));
        const std::vector<Person> back = ReadPeople(path);
        QCOMPARE(back.size(), std::size_t(2));
        // Merging the two records back into the pool restores all four entries, with a blank one
        // again for client 2.
        const std::vector<Person> again = PeopleOfPool(pool, back);
        QVERIFY(again == people);
        // Client 2 has no address, and client 3 has neither an address nor leave to be mailed.
        QCOMPARE(MailRecipients(again), std::vector<int>{1});

        // A record holding a bad address is refused, naming the record.
        dir.write("WEST.people", std::string(bytes.constData()) +
                                     "\"BOB\",\"x\",0,\"Bob <bob@example.org>\",\"\",0,0\r\n");
        try {
            ReadPeople(path);
            QFAIL("a bad address was read");
        } catch (const FileError& e) {
            // Records count from 1: the bad one follows the two good ones.
            QCOMPARE(e.record(), 3);
            QVERIFY2(e.reason().contains("Bob <bob@example.org>"), qPrintable(e.message()));
        }
        // A file that does not exist reads as no records, not as an error.
        QVERIFY(ReadPeople(dir.file("NONE.people")).empty());
    }

    // A player renamed in the player editor: the record moves to the client's new key.
    void rekeyedOnRename() {
        // Both clients are named BOB, so a record can find its owner only through the picks in its
        // key. RekeyPeople needs the pool before and after the change to match old keys with new
        // ones.
        TempAppDir dir;
        const PoolState before = OpenSmallPool(dir);
        std::vector<Person> people = PeopleOfPool(before, {});
        people[2].address = "bob1@example.org";
        people[3].address = "bob2@example.org";
        PoolState after = before;
        for (PickRow& p : after.picks)
            if (p.player == "MESSIER, MARK") p.player = "MESSIER, MARC";
        // Entry 0 is left out, so the list holds records of real clients only, as the saved file
        // does.
        const std::vector<Person> stored(people.begin() + 1, people.end());
        const std::vector<Person> rekeyed = RekeyPeople(before, after, stored);
        const std::vector<Person> ofAfter = PeopleOfPool(after, rekeyed);
        QCOMPARE(ofAfter[2].address, QString("bob1@example.org"));
        QCOMPARE(ofAfter[3].address, QString("bob2@example.org"));
        QCOMPARE(ofAfter[3].key.picks, std::string("MESSIER, M\tYZERMAN, S"));
        // Without the re-key the old records still match (the first ten characters did not
        // change); a change within them would lose the client:
        for (PickRow& p : after.picks)
            if (p.player == "MESSIER, MARC") p.player = "MESIER, MARK";
        // "MESIER, MARK" is cut to "MESIER, MA", which no longer equals the stored "MESSIER, M",
        // so client 3 comes back blank.
        QCOMPARE(PeopleOfPool(after, stored)[3].address, QString());
        QCOMPARE(PeopleOfPool(after, RekeyPeople(before, after, stored))[3].address,
                 QString("bob2@example.org"));
    }

    void csvRoundTrip() {
        TempAppDir dir;
        const PoolState pool = OpenSmallPool(dir);
        std::vector<Person> people = PeopleOfPool(pool, {});
        people[1].address = "zoe@example.org";
        // The CSV must put an apostrophe before the leading = so that a spreadsheet takes it for
        // text, and reading must drop it again.
        people[1].displayName = "=cmd|' /C calc'!A0";  // a formula a spreadsheet would run
        people[2].paid = true;
        const std::string csv = FormatPeopleCsv(people);
        QVERIFY2(csv.find(",'=cmd") != std::string::npos, csv.c_str());
        // The CSV is applied to an empty list, so everything compared here has to come from the
        // CSV itself.
        QVERIFY(ApplyPeopleCsv(pool, {}, csv, "p.csv") == people);
    }

    void csvApplied_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("problem");  // empty: applied
        // The addresses expected for clients 1 and 3. Rows that expect a refusal leave them empty,
        // as they are not compared.
        QTest::addColumn<QString>("address1");
        QTest::addColumn<QString>("address3");
        // clang-format off
        QTest::newRow("any order, any case, trimmed, no picks")
            << QByteArray("  email ,CLIENT\r\nzoe@example.org,ZOE \xC9TIENNE\r\n\r\n")
            << "" << "zoe@example.org" << "";
        // The literal is split after \xBF because the C of "Client" is a hex digit and would be
        // read as part of the escape.
        QTest::newRow("utf-8 with a mark, ' dropped")
            << QByteArray("\xEF\xBB\xBF" "Client,Email\r\n'ZOE \xC3\x89TIENNE,'zoe@example.org\r\n")
            << "" << "zoe@example.org" << "";
        // The picks hold commas, so replace() puts them in quotes; unquoted they would be read as
        // several fields.
        QTest::newRow("picks tell the twins apart")
            << QByteArray("Client,Picks,Email\r\nBOB,MESSIER, M\tYZERMAN, S,b@example.org\r\n").replace("MESSIER, M\tYZERMAN, S", "\"MESSIER, M\tYZERMAN, S\"")
            << "" << "" << "b@example.org";
        QTest::newRow("two of that name") << QByteArray("Client,Email\r\nBOB,b@example.org\r\n")
            << "two clients are named \"BOB\"" << "" << "";
        QTest::newRow("not in the pool") << QByteArray("Client,Email\r\nZOE,z@example.org\r\n")
            << "\"ZOE\" is not in the pool" << "" << "";
        QTest::newRow("bad address") << QByteArray("Client,Email\r\nZOE \xC9TIENNE,Zoe <z@example.org>\r\n")
            << "Line 2: the address" << "" << "";
        // The quotes make the line break valid CSV, so it must be refused as part of a display
        // name, which ends up in a mail header.
        QTest::newRow("line break") << QByteArray("Client,Display Name\r\nZOE \xC9TIENNE,\"Zoe\r\nBcc: x\"\r\n")
            << "line break" << "" << "";
        QTest::newRow("no client column") << QByteArray("Name,Email\r\nZOE,z@example.org\r\n")
            << "no Client column" << "" << "";
        QTest::newRow("paid is a flag") << QByteArray("Client,Paid\r\nZOE \xC9TIENNE,maybe\r\n")
            << "is not 0 or 1" << "" << "";
        // clang-format on
    }
    void csvApplied() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, problem);
        QFETCH(QString, address1);
        QFETCH(QString, address3);
        TempAppDir dir;
        const PoolState pool = OpenSmallPool(dir);
        try {
            const std::vector<Person> got = ApplyPeopleCsv(pool, {}, csv.toStdString(), "p.csv");
            // Reaching this line means the CSV was applied, which fails a row that expected a
            // refusal.
            QVERIFY2(problem.isEmpty(), "applied");
            QCOMPARE(got[1].address, address1);
            QCOMPARE(got[3].address, address3);
        } catch (const FileError& e) {
            QVERIFY2(!problem.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
            // A refusal must tell the user that nothing was changed; only the missing column's
            // message may leave that out.
            QVERIFY(e.message().contains("Nothing was changed") || problem.contains("column"));
        }
    }

    // Each word at most 75 characters, whole characters in each, the text back when decoded.
    void encodedWords_data() {
        QTest::addColumn<QString>("text");
        // Even plain ASCII comes out as an encoded word, since the test wants the prefix on every
        // line.
        QTest::newRow("ascii") << "West Pool";
        QTest::newRow("long mixed")
            << QString(
                   "Ligue du Qu\u00e9bec \u2014 standings of 01-02-2027: you "
                   "are tied 5th (\u25B22) \u738b\u738b\u738b\u738b")
                   .repeated(3);
        // Each character takes four bytes. The frame of a word takes 12 of its 75 characters,
        // leaving 60 for whole base64 groups, or 45 bytes: 11 characters at most, so 30 need at
        // least three words.
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x8F\x92").repeated(30);
        QTest::newRow("crlf stays inside a word") << "a\r\nBcc: x@example.org";
    }
    void encodedWords() {
        QFETCH(QString, text);
        const std::string encoded = EncodedWords(text);
        for (const QString& line : QString::fromStdString(encoded).split("\r\n")) {
            const QString word = line.trimmed();
            QVERIFY2(word.size() <= 75, qPrintable(word));
            QVERIFY(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
            // Skips the ten characters of "=?UTF-8?B?" and the two of "?=".
            const QByteArray bytes =
                QByteArray::fromBase64(word.mid(10, word.size() - 12).toLatin1());
            // A character cut at a word's edge would decode to a replacement character and give
            // other bytes when encoded again.
            QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);  // whole characters
        }
        // The first line break must begin a fold, CR LF and a blank. With a single word both
        // searches find nothing and are equal.
        QVERIFY(encoded.find_first_of("\n\r") == encoded.find("\r\n "));  // only folding
        QCOMPARE(DecodeWords(encoded), text);
    }

    void subjectsAndDates() {
        QCOMPARE(MailSubject("West", "01-02-2027", {5, true}, "\u25B22"),
                 QString("West \u2014 standings of 01-02-2027: you are tied 5th (\u25B22)"));
        QCOMPARE(MailSubject("West", "01-02-2027", {1, false}, "\u2013"),
                 QString("West \u2014 standings of 01-02-2027: you are 1st (\u2013)"));
        // 12 takes "th", though it ends in 2.
        QCOMPARE(MailSubject("West", "01-02-2027", {12, false}, "new"),
                 QString("West \u2014 standings of 01-02-2027: you are 12th (new)"));
        // Without a movement the brackets go too, along with the blank before them.
        QCOMPARE(MailSubject("West", "01-02-2027", {3, false}, ""),
                 QString("West \u2014 standings of 01-02-2027: you are 3rd"));

        QCOMPARE(MailDate(QDateTime(QDate(2027, 1, 2), QTime(14, 5, 9), Qt::UTC)),
                 std::string("Sat, 02 Jan 2027 14:05:09 +0000"));
    }

    // What reaches the headers is ASCII; the names are escaped in the HTML, which fetches nothing.
    void composedMessage() {
        TempAppDir dir;
        std::vector<TestClient> clients = SmallPool();
        // The name already holds "&amp;", so correct escaping turns it into "&amp;amp;"; text left
        // as it was would show up below.
        clients[0].name = "<b>&amp;'";
        const PoolState pool =
            OpenPoolFiles(WriteTestPool(dir, "WEST", clients), QDate(2027, 1, 2));
        const PublishedStandings s = CollectStandings(pool, {std::nullopt, 2, 1, std::nullopt});
        std::vector<Person> people = PeopleOfPool(pool, {});
        people[1].address = "zoe@example.org";
        // The display name imitates an address and a second recipient. It must stay inside the
        // encoded words and leave one real address in the To header.
        people[1].displayName = "Zo\u00e9 <evil@example.org>, \"x\"";
        const MailContext context{"Ligue \u00c9t\u00e9",
                                  "organiser@example.org",
                                  "reply@example.org",
                                  "https://dav.example.org/s/abc",
                                  true,
                                  QDateTime(QDate(2027, 1, 2), QTime(12, 0), Qt::UTC)};
        const MailMessage m = ComposeMail(s, 1, people[1], context);
        QStringList names;
        for (const std::string& h : m.headers) {
            // unsigned char matters: with a signed char, bytes from 0x80 up are negative and would
            // pass the comparison.
            for (unsigned char c : h) QVERIFY2(c < 0x80, h.c_str());
            names << QString::fromStdString(h).section(':', 0, 0);
        }
        // The order counts as well: the checks below take To as header 1 and Subject as header 3.
        QCOMPARE(names, QStringList({"From", "To", "Reply-To", "Subject", "Date", "Message-ID",
                                     "MIME-Version"}));
        // Everything from the last blank on must be the bare address, after the encoded name.
        QCOMPARE(m.headers[1].substr(m.headers[1].rfind(' ')), std::string(" <zoe@example.org>"));
        QCOMPARE(DecodeWords(m.headers[1]), people[1].displayName);
        QCOMPARE(
            DecodeWords(m.headers[3]),
            QString("Ligue \u00c9t\u00e9 \u2014 standings of 03-21-1998: you are 1st (\u25B21)"));
        QVERIFY(m.html.find("<b>&amp;") == std::string::npos);
        QVERIFY(m.html.find("&lt;b&gt;&amp;amp;&#39;") != std::string::npos);
        QVERIFY(m.text.find("<b>&amp;'") != std::string::npos);
        // The plain text's columns line up under their headings, a blank between them.
        const QStringList lines = QString::fromStdString(m.text).split("\r\n");
        const qsizetype head = lines.indexOf(QRegularExpression("^  Place *Client .*"));
        QVERIFY2(head >= 0, m.text.c_str());
        const qsizetype client = lines[head].indexOf("Client");
        QCOMPARE(lines[head].at(client - 1), QChar(' '));
        // One row for each of the three clients, directly below the heading.
        for (const QString& row : lines.mid(head + 1, 3)) {
            QVERIFY2(row.at(client - 1) == ' ' && row.at(client) != ' ', qPrintable(row));
            // trimmed() and simplified() differ when blanks are doubled inside the text, so this
            // shows that the Place column holds one value and nothing spilled in from its
            // neighbour.
            QVERIFY2(row.mid(2, client - 2).trimmed() == row.mid(2, client - 2).simplified(),
                     qPrintable(row));
        }
        dir.write("mail.html", m.html);
        const QJsonObject page = ReadPage(dir.file("mail.html"));
        QVERIFY2(!page.contains("error"), qPrintable(page.value("error").toString()));
        // Nothing but the link to the page the organiser set.
        QCOMPARE(page.value("fetches").toArray(), QJsonArray({"https://dav.example.org/s/abc"}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMail)
#include "test_mail.moc"
