// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli people and mail as the organiser runs them, against a real SMTP server on
// 127.0.0.1 (aiosmtpd) with STARTTLS on certificates made for the test and AUTH: every
// participant's own message in their own mailbox, read back with Python's email package; the
// server's certificate, STARTTLS and every recipient checked; failures kept for --only-failed.

#include <sys/stat.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QProcess>
#include <QTest>

#include "support/publish_pools.h"
#include "support/smtp_server.h"
#include "support/temp_appdir.h"

using namespace rinkbook::test;

namespace {

// One constant feeds the settings' password-command, the server's --password and the search in
// VerifyNoPassword, so the three stay in step. The shell's printf reads it as a format inside
// single quotes: a quote, percent sign or backslash here would change what the program receives.
constexpr char kPassword[] = "s3cret-Pass";

struct Run {
    int status = -1;
    QString out, err;
};

// Eight participants p1..p8, one of them sharing a name with another (BOB), 2 picks each.
std::vector<TestClient> EightClients() {
    std::vector<TestClient> clients;
    // The pool holds Latin-1, so CHLO ends in the single byte C9, while the people file spells the
    // same letter in UTF-8 as C3 89. The two BOBs stand second and fourth, which makes them p2 and
    // p4 in the tests below.
    const char* names[] = {"ANN", "BOB", "CHLO\xC9", "BOB", "DAN", "EVE", "FAY", "GUS"};
    // The totals fall from 30 by 3 to 9 with no ties, so the order of the list is also the ranking
    // that the subject lines are checked against.
    for (int i = 0; i < 8; ++i)
        clients.push_back({names[i],
                           30 - i * 3,
                           {{"PLAYER" + std::to_string(i) + "A, X", "EDM", 9 - i, 5, 10, 14 - i},
                            {"PLAYER" + std::to_string(i) + "B, Y", "CGY", 3, 2, 10, 5}}});
    return clients;
}

// A pool on disk plus the ways to run the program on it. A sending test calls setPeople() for the
// addresses, starts a server, and hands its port to settings() before calling cli(); what one run
// leaves in the folder is there for the next, as --only-failed needs.
class MailFixture {
public:
    MailFixture() : dir(false), pool(WriteTestPool(dir, "WEST", EightClients(), "01-02-2027")) {
        // cli() sets XDG_CONFIG_HOME to this config folder, so the runs read these settings and
        // not those of the user who runs the tests.
        QDir().mkpath(dir.file("config/rinkbook"));
        // The password comes from the program's own settings' password-command.
        dir.write("config/rinkbook/rinkbook.conf",
                  std::string("[mail]\npassword-command=printf '") + kPassword + "'\n");
        // Two clients are called BOB, so the name alone does not settle a row. The picks do: p2
        // has PLAYER1A and PLAYER1B, p4 has PLAYER3A and PLAYER3B.
        std::string csv = "Client,Picks,Email,Display Name\r\n";
        for (int i = 1; i <= 8; ++i) {
            const std::string name = i == 3 ? "CHLO\xC3\x89" : EightClients()[i - 1].name;
            // The first ten characters of each pick's player, as the pool's key has them.
            std::string picks =
                "PLAYER" + std::to_string(i - 1) + "A, \tPLAYER" + std::to_string(i - 1) + "B, ";
            csv.append(name).append(",\"").append(picks).append("\",p");
            csv.append(std::to_string(i)).append("@example.org,");
            // The third name mixes accented, Chinese and dash characters with something shaped
            // like an address, to show that a display name cannot add or replace a recipient.
            csv += i == 3 ? "Chlo\xC3\xA9 \xE7\x8E\x8B \xE2\x80\x94 <x@evil.example>\r\n"
                          : "Player " + std::to_string(i) + "\r\n";
        }
        dir.write("people.csv", csv);
    }

    void settings(int port, const std::string& security = "starttls",
                  const std::string& extra = "") const {
        // The [mail] table is the last thing written, so lines passed in extra, such as page-url,
        // belong to it. Calling this again with another port points the same pool at another
        // server.
        dir.write("WEST.season", "[mail]\nserver = \"127.0.0.1\"\nport = " + std::to_string(port) +
                                     "\nsecurity = \"" + security +
                                     "\"\nuser = \"organiser\"\nfrom = \"organiser@example.org\"\n"
                                     "reply-to = \"club@example.org\"\n" +
                                     extra);
    }

    // Runs the program named by RINKBOOK_CLI to its end and returns its exit status and both
    // outputs. With trustCa false the server's certificate has no known issuer, which is how the
    // untrusted case is made.
    Run cli(const QStringList& args, bool trustCa = true) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.file("config"));
        env.insert("LC_ALL", "C.UTF-8");
        // The else branch removes the variable because the environment is copied from the test's
        // own, where an inherited value could decide which certificates are accepted.
        if (trustCa)
            env.insert("SSL_CERT_FILE", certs.ca);
        else
            env.remove("SSL_CERT_FILE");
        // No keyring in these runs: the password-command is the way.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.file("no-bus"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The QVERIFY2 inside returns from this helper and not from the test that called it; the test
    // is still marked as failed.
    void setPeople() const {
        const Run r = cli({"people", pool, "--set", dir.file("people.csv")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
    }

    // The user must match the one settings() writes. Extra options go after the common ones, so a
    // fault is added to an otherwise complete server.
    QStringList serverArgs(const QStringList& more = {}) const {
        return QStringList{"--cert", certs.cert,  "--key",      certs.key,
                           "--user", "organiser", "--password", kPassword} +
               more;
    }

    // Must stay above pool: members are initialised in the order they are declared, and pool's
    // initialiser writes into this folder.
    TempAppDir dir;
    QString pool;
    const TestCertificates& certs = SharedTestCertificates();
};

// No file the run left holds the password.
void VerifyNoPassword(const QString& folder) {
    // Hidden files and subfolders are included, so a leftover in a dot file or in the config
    // folder is found too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith("rinkbook.conf")) continue;  // the organiser's own command
        QVERIFY2(!QByteArray::fromStdString(ReadBytes(path)).contains(kPassword), qPrintable(path));
    }
}

// Permission bits alone, without the file type. A missing file gives -1, so a comparison with 0600
// fails for it as well.
int Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

}  // namespace

class TestMailSend : public QObject {
    Q_OBJECT
private slots:
    // The organiser's week: eight addresses pasted, the standings sent, eight mailboxes filled.
    void eachParticipantGetsTheirOwn() {
        MailFixture f;
        QVERIFY(f.certs.ok);
        f.setPeople();
        QCOMPARE(Mode(f.dir.file("WEST.people")), 0600);
        SmtpTestServer server(f.serverArgs());
        QVERIFY(server.port() > 0);
        // The server has to be running first, as its port is known only then.
        f.settings(server.port(), "starttls", "page-url = \"https://dav.example.org/s/west\"\n");

        const Run r = f.cli({"mail", f.pool, "--format", "json"});
        QVERIFY2(r.status == 0, qPrintable(r.err + r.out));
        const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(report["sent"].toInt(), 8);
        QCOMPARE(report["failed"].toInt(), 0);
        QVERIFY(report["pdfAttached"].toBool());

        const QJsonObject boxes = server.read();
        // Eight mailboxes, one per participant, also shows that the address inside the third
        // display name received nothing.
        QCOMPARE(boxes.keys().size(), 8);
        for (int i = 1; i <= 8; ++i) {
            const QString address = QString("p%1@example.org").arg(i);
            const QJsonArray box = boxes[address].toArray();
            QCOMPARE(box.size(), 1);
            const QJsonObject m = box[0].toObject();
            QVERIFY2(m["to"].toString().endsWith("<" + address + ">"),
                     qPrintable(m["to"].toString()));
            QCOMPARE(m["from"].toString(), QString("organiser@example.org"));
            QCOMPARE(m["reply_to"].toString(), QString("club@example.org"));
            // The pool is ranked: p1 first ... p8 eighth, each told its own place.
            const QString place =
                QStringList{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"}[i - 1];
            QCOMPARE(m["subject"].toString(),
                     "WEST \u2014 standings of 01-02-2027: you are " + place);
            // The dash in the subject is not ASCII, so the raw header must carry it as a base64
            // encoded word.
            QVERIFY(m["subject_raw"].toString().startsWith("=?UTF-8?B?"));
            QVERIFY(m["header_bytes_ascii"].toBool());
            QVERIFY(!m["date"].toString().isEmpty());
            QVERIFY(m["message_id"].toString().startsWith("<"));
            QCOMPARE(m["mime_version"].toString(), QString("1.0"));
            // Outer to inner: the mixed part holds the text and HTML alternatives as one branch
            // and the PDF beside them, so a mail reader picks one of the two texts and still shows
            // the attachment.
            QCOMPARE(m["structure"].toArray(),
                     QJsonArray({"multipart/mixed",
                                 QJsonArray({QJsonArray({"multipart/alternative",
                                                         QJsonArray({"text/plain", "text/html"})}),
                                             "application/pdf"})}));
            QCOMPARE(m["text_encoding"].toString(), QString("quoted-printable"));
            QCOMPARE(m["html_encoding"].toString(), QString("quoted-printable"));
            const QJsonArray attachments = m["attachments"].toArray();
            QCOMPARE(attachments.size(), 1);
            QCOMPARE(attachments[0].toObject()["name"].toString(), QString("standings.pdf"));
            QCOMPARE(attachments[0].toObject()["head"].toString(), QString("%PDF-"));
            QCOMPARE(m["defects"].toArray().size(), 0);
            // The participant's own row is marked, the page's address given.
            const QString text = m["text"].toString();
            // The place is padded to five characters, so for p3 the text must contain "> 3"
            // followed by four spaces.
            QVERIFY2(text.contains("> " + QString::number(i).leftJustified(5)), qPrintable(text));
            QVERIFY(text.contains("https://dav.example.org/s/west"));
            dir_.write("m.html", m["html"].toString().toStdString());
            const QJsonObject page = ReadPage(dir_.file("m.html"));
            QVERIFY2(!page.contains("error"), qPrintable(page["error"].toString()));
            QCOMPARE(page["fetches"].toArray(), QJsonArray({"https://dav.example.org/s/west"}));
        }
        // The display name with its angle brackets went out encoded, as a name only.
        const QJsonObject third = boxes["p3@example.org"].toArray()[0].toObject();
        // The UTF-8 bytes from people.csv come back as the same characters, E7 8E 8B as U+738B for
        // instance. The quotes keep the inner angle brackets part of the name.
        QCOMPARE(third["to"].toString(),
                 QString("\"Chlo\u00e9 \u738b \u2014 <x@evil.example>\" <p3@example.org>"));
        VerifyNoPassword(f.dir.path());

        // Every message was kept as sent: nothing to send again.
        const Run again = f.cli({"mail", f.pool, "--only-failed"});
        QCOMPARE(again.status, 0);
        QVERIFY2(again.err.contains("no failed message"), qPrintable(again.err));
    }

    // What the server refuses, or a server that cannot be trusted: nothing sent in the clear, the
    // reason said, the rest sent where they can be, and sent again with --only-failed.
    void serverFaults_data() {
        // server holds extra server options, delivered the messages that arrive in the first run,
        // and says a text expected in either output. In these rows status 1 goes with nothing sent
        // and 5 with a part sent.
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delivered");
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("untrusted certificate") << QStringList{} << false << 1 << 0 << "certificate";
        QTest::newRow("no STARTTLS") << QStringList{"--no-starttls"} << true << 1 << 0 << "STARTTLS";
        QTest::newRow("one recipient refused") << QStringList{"--refuse", "p3@example.org"} << true << 5 << 7 << "FAILED  CHLO\u00c9 <p3@example.org>";
        // p1 to p3 get through before the drop, so the fourth client, the second BOB, is among the
        // failures.
        QTest::newRow("connection dropped") << QStringList{"--drop-after", "3"} << true << 5 << 3 << "FAILED  BOB <p4@example.org>";
        // clang-format on
    }
    void serverFaults() {
        QFETCH(QStringList, server);
        QFETCH(bool, trustCa);
        QFETCH(int, status);
        QFETCH(int, delivered);
        QFETCH(QString, says);
        MailFixture f;
        QVERIFY(f.certs.ok);
        f.setPeople();
        QStringList args = f.serverArgs(server);
        // Here the option replaces the usual arguments, so this server has neither certificate nor
        // login.
        if (server.contains("--no-starttls")) args = QStringList{"--no-starttls"};
        SmtpTestServer smtp(args);
        QVERIFY(smtp.port() > 0);
        f.settings(smtp.port());
        const Run r = f.cli({"mail", f.pool}, trustCa);
        QVERIFY2(r.status == status, qPrintable(QString::number(r.status) + r.out + r.err));
        QVERIFY2((r.out + r.err).contains(says), qPrintable(r.out + r.err));
        int count = 0;
        for (const QJsonValue box : smtp.read()) count += box.toArray().size();
        QCOMPARE(count, delivered);
        VerifyNoPassword(f.dir.path());
        // Only a partly sent run goes on to the retry; the rows with status 1 end here.
        if (status != 5) return;

        // A good server now: only those not sent go again.
        SmtpTestServer good(f.serverArgs());
        f.settings(good.port());
        const Run again = f.cli({"mail", f.pool, "--only-failed", "--format", "json"});
        QVERIFY2(again.status == 0, qPrintable(again.out + again.err));
        const QJsonObject boxes = good.read();
        // One message after the refused recipient (8 - 7), five after the dropped connection (8 -
        // 3). More would mean that someone got the standings twice.
        QCOMPARE(boxes.keys().size(), 8 - delivered);
        QCOMPARE(QJsonDocument::fromJson(again.out.toUtf8())["sent"].toInt(), 8 - delivered);
    }

    // --dry-run writes each message as libcurl would send it, owner-only, and sends nothing.
    void dryRun() {
        MailFixture f;
        f.setPeople();
        f.settings(1);  // nothing listens there
        const QString out = f.dir.file("out");
        const Run r = f.cli({"mail", f.pool, "--dry-run", "--out", out, "--to", "BOB"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject files = SmtpTestServer::Read(out);
        // --to BOB selects both clients of that name, and the number in front, their position in
        // the pool, keeps the files apart. QJsonObject returns its keys sorted, so the order is
        // fixed.
        QCOMPARE(files.keys(), QStringList({"0002-BOB.eml", "0004-BOB.eml"}));
        QCOMPARE(Mode(out + "/0002-BOB.eml"), 0600);
        const QJsonObject m = files["0002-BOB.eml"].toArray()[0].toObject();
        QCOMPARE(m["to"].toString(), QString("Player 2 <p2@example.org>"));
        QCOMPARE(m["attachments"].toArray().size(), 1);
        VerifyNoPassword(f.dir.path());
    }

    void usageAndSettings_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("season");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // Complete settings for the rows that test the arguments, so that the argument is what
        // stops the run.
        const QString good = "[mail]\nserver = \"127.0.0.1\"\nport = 1\nfrom = \"o@example.org\"\n";
        // clang-format off
        QTest::newRow("out without dry-run") << QStringList{"--out", "x"} << good << 2 << "--out goes only with --dry-run";
        QTest::newRow("dry-run without out") << QStringList{"--dry-run"} << good << 2 << "needs --out";
        QTest::newRow("no server") << QStringList{} << QString() << 1 << "No mail server is set";
        QTest::newRow("plain text off this machine") << QStringList{} << "[mail]\nserver = \"mail.example.org\"\nsecurity = \"none\"\nfrom = \"o@example.org\"\n" << 1 << "plain text";
        QTest::newRow("bad from") << QStringList{} << "[mail]\nserver = \"127.0.0.1\"\nfrom = \"Club <o@example.org>\"\n" << 1 << "[mail] from";
        QTest::newRow("password in the pool's file") << QStringList{} << "[mail]\nserver = \"127.0.0.1\"\npassword = \"x\"\n" << 1 << "password";
        QTest::newRow("no one to send to") << QStringList{"--to", "ZED"} << good << 1 << "no client is named";
        // clang-format on
    }
    void usageAndSettings() {
        QFETCH(QStringList, args);
        QFETCH(QString, season);
        QFETCH(int, status);
        QFETCH(QString, says);
        MailFixture f;
        f.setPeople();
        // An empty season stands for a pool with no settings file at all.
        if (!season.isEmpty()) f.dir.write("WEST.season", season.toStdString());
        const Run r = f.cli(QStringList{"mail", f.pool} + args);
        QVERIFY2(r.status == status, qPrintable(QString::number(r.status) + r.err));
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
    }

    void nobodyHasAnAddress() {
        MailFixture f;
        // setPeople() is left out on purpose: the mail settings are there but no client has an
        // address, which has its own exit status, 3.
        f.dir.write("WEST.season", "[mail]\nserver = \"127.0.0.1\"\nfrom = \"o@example.org\"\n");
        const Run r = f.cli({"mail", f.pool});
        QCOMPARE(r.status, 3);
        QVERIFY2(r.err.contains("nobody"), qPrintable(r.err));
    }

    // people lists and sets; a file with one bad row changes nothing.
    void peopleVerb() {
        MailFixture f;
        f.setPeople();
        const Run json = f.cli({"people", f.pool, "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonArray people = QJsonDocument::fromJson(json.out.toUtf8())["people"].toArray();
        QCOMPARE(people.size(), 8);
        QCOMPARE(people[2].toObject()["client"].toString(), QString("CHLO\u00c9"));
        QCOMPARE(people[2].toObject()["email"].toString(), QString("p3@example.org"));
        const Run csv = f.cli({"people", f.pool, "--format", "csv"});
        QVERIFY(csv.out.startsWith("Client,Picks,Email,Display Name,Paid,No Mail\r\n"));

        const std::string before = f.dir.read("WEST.people");
        // ANN's row is valid and comes first, so the unchanged file shows that rows before the bad
        // one are not saved either.
        f.dir.write("bad.csv", "Client,Email\r\nANN,a@example.org\r\nZED,z@example.org\r\n");
        const Run bad = f.cli({"people", f.pool, "--set", f.dir.file("bad.csv")});
        QCOMPARE(bad.status, 1);
        QVERIFY2(bad.err.contains("\"ZED\" is not in the pool"), qPrintable(bad.err));
        QCOMPARE(f.dir.read("WEST.people"), before);
        // A quoted CSV field may contain a line break, and in a mail header that break could start
        // a Bcc line of its own, so the row is refused.
        f.dir.write("crlf.csv", "Client,Display Name\r\nANN,\"Ann\r\nBcc: x\"\r\n");
        QCOMPARE(f.cli({"people", f.pool, "--set", f.dir.file("crlf.csv")}).status, 1);
        QCOMPARE(f.dir.read("WEST.people"), before);
    }

private:
    // Holds m.html, the copy of a message's HTML that ReadPage takes by path, apart from the
    // fixture's folder.
    TempAppDir dir_{false};
};

QTEST_GUILESS_MAIN(TestMailSend)
#include "test_mail_send.moc"
