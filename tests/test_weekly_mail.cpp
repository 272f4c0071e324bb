// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly routine's mails, through rinkbook-cli weekly as a timer runs it, against a real SMTP
// server on 127.0.0.1 (aiosmtpd, STARTTLS on certificates made for the test, AUTH): the
// participants' mails after a publish, those not sent tried again at the next run, and the
// organiser's notice when a run holds or fails; and the mail telling the week as the page does.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "support/publish_pools.h"
#include "support/smtp_server.h"
#include "support/temp_appdir.h"

using namespace rinkbook::test;

namespace {

constexpr char kPassword[] = "weekly-Pass9";

struct Run {
    int status = -1;
    QJsonObject report;
    QString err;
};

// Two clients with two picks each, a file source, a folder to publish to, and the two
// participants' addresses; the password from the program's own password-command.
class MailRoutine {
public:
    MailRoutine() {
        pool_ = WriteTestPool(
            dir_, "rink27",
            {{"ANNA",
              0,
              {{"SMITH, JOHN", "BOS", 10, 5, 20, 15}, {"LARKIN, PATRIK", "DET", 3, 3, 20, 6}}},
             {"BERT",
              0,
              {{"JONES, MIKE", "NYR", 7, 7, 20, 14}, {"SMITH, JOHN", "BOS", 10, 5, 20, 15}}}});
        QDir().mkpath(dir_.file("shared"));
        QDir().mkpath(dir_.file("config/rinkbook"));
        dir_.write("config/rinkbook/rinkbook.conf",
                   std::string("[mail]\npassword-command=printf '") + kPassword + "'\n");
        source(12);
        dir_.write("people.csv",
                   "Client,Email,Display Name\r\nANNA,p1@example.org,Anna\r\n"
                   "BERT,p2@example.org,Bert\r\n");
    }
    // John Smith's goals as the source gives them (the pool has 10: fewer is a decrease), and
    // Patrik Larkin's line when he is in it.
    void source(int smithGoals, const std::string& larkin = {}) const {
        dir_.write("stats.csv",
                   "Player,Team,Pos,GP,G,A\r\nJohn Smith,BOS,C,24," + std::to_string(smithGoals) +
                       ",6\r\nMike Jones,NYR,LW,24,8,9\r\n" +
                       (larkin.empty() ? "" : "Patrik Larkin,DET,C,24," + larkin + "\r\n"));
    }
    void settings(int port, bool participants = true) const {
        dir_.write("rink27.season",
                   "[source]\nkind = \"file\"\nfile = \"" + dir_.file("stats.csv").toStdString() +
                       "\"\n\n[publish]\nfolder = \"" + dir_.file("shared").toStdString() +
                       "\"\n\n[notify]\nmail = \"organiser@example.org\"\n\n[mail]\n"
                       "server = \"127.0.0.1\"\nport = " +
                       std::to_string(port) +
                       "\nuser = \"organiser\"\nfrom = \"organiser@example.org\"\n"
                       "participants = " +
                       (participants ? "true" : "false") + "\n");
    }
    QProcess::ExitStatus cli(const QStringList& args, int* status, QByteArray* out,
                             QByteArray* err) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir_.file("config"));
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("SSL_CERT_FILE", certs.ca);
        // No keyring in these runs: the password-command is the way.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.file("no-bus"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        *status = p.exitCode();
        *out = p.readAllStandardOutput();
        *err = p.readAllStandardError();
        return p.exitStatus();
    }
    void setPeople() const {
        int status = -1;
        QByteArray out, err;
        cli({"people", pool_, "--set", dir_.file("people.csv")}, &status, &out, &err);
        QVERIFY2(status == 0, err.constData());
    }
    // rinkbook-cli with these arguments; its standard output, and the status in *status.
    QByteArray tool(const QStringList& args, int* status) const {
        QByteArray out, err;
        cli(args, status, &out, &err);
        if (*status != 0) qWarning("%s", err.constData());
        return out;
    }
    QString pool() const { return pool_; }
    Run weekly(const QStringList& extra = {}) const {
        Run r;
        QByteArray out, err;
        cli(QStringList{"weekly", pool_, "--appdir", dir_.path(), "--format", "json"} + extra,
            &r.status, &out, &err);
        r.report = QJsonDocument::fromJson(out).object();
        r.err = QString::fromUtf8(err);
        return r;
    }
    QStringList serverArgs(const QStringList& more = {}) const {
        return QStringList{"--cert", certs.cert,  "--key",      certs.key,
                           "--user", "organiser", "--password", kPassword} +
               more;
    }
    const TempAppDir& dir() const { return dir_; }

private:
    TempAppDir dir_;
    QString pool_;

public:
    const TestCertificates& certs = SharedTestCertificates();
};

// The step of that name (the last one when there are several) as {ok, detail}.
QJsonObject Step(const QJsonObject& report, const QString& name, const QString& containing = {}) {
    QJsonObject found;
    for (const QJsonValue v : report.value("steps").toArray())
        if (v.toObject().value("step").toString() == name &&
            v.toObject().value("detail").toString().contains(containing))
            found = v.toObject();
    return found;
}

// How many messages each address's mailbox holds.
QMap<QString, int> Counts(const QJsonObject& boxes) {
    QMap<QString, int> counts;
    for (auto it = boxes.begin(); it != boxes.end(); ++it) counts[it.key()] = it->toArray().size();
    return counts;
}

QString Dump(const Run& r) {
    return QString::number(r.status) + " " +
           QString::fromUtf8(QJsonDocument(r.report).toJson(QJsonDocument::Compact)) + " " + r.err;
}

}  // namespace

class TestWeeklyMail : public QObject {
    Q_OBJECT
private slots:
    // A week with new statistics: published, then each participant mailed their own standings
    // with the PDF; the organiser, with nothing to do, gets nothing; the next week with nothing
    // new mails nobody again.
    void participantsAreMailedAfterThePublish() {
        MailRoutine f;
        QVERIFY(f.certs.ok);
        f.setPeople();
        SmtpTestServer server(f.serverArgs());
        QVERIFY(server.port() > 0);
        f.settings(server.port());

        const Run r = f.weekly();
        QVERIFY2(r.status == 0, qPrintable(Dump(r)));
        QCOMPARE(r.report["outcome"].toString(), QString("done"));
        const QJsonObject mail = Step(r.report, "mail");
        QVERIFY2(mail["ok"].toBool(), qPrintable(Dump(r)));
        QCOMPARE(mail["detail"].toString(), QString("2 participants mailed"));
        QVERIFY(QFile::exists(f.dir().file("shared/index.html")));

        const QJsonObject boxes = server.read();
        QCOMPARE(Counts(boxes), (QMap<QString, int>{{"p1@example.org", 1}, {"p2@example.org", 1}}));
        for (const QString& address : {QString("p1@example.org"), QString("p2@example.org")}) {
            const QJsonObject m = boxes[address].toArray()[0].toObject();
            QVERIFY2(m["to"].toString().endsWith("<" + address + ">"),
                     qPrintable(m["to"].toString()));
            QVERIFY2(m["subject"].toString().startsWith("rink27 \u2014 standings of "),
                     qPrintable(m["subject"].toString()));
            QCOMPARE(m["attachments"].toArray().size(), 1);
            QCOMPARE(m["attachments"].toArray()[0].toObject()["head"].toString(), QString("%PDF-"));
        }
        // The standings the mails tell of are those just imported: Bert leads on 35 points.
        const QString text = boxes["p2@example.org"].toArray()[0].toObject()["text"].toString();
        QVERIFY2(text.contains("You are 1st with 35 points"), qPrintable(text));

        const Run again = f.weekly();
        QVERIFY2(again.status == 3, qPrintable(Dump(again)));
        QVERIFY(Step(again.report, "mail").isEmpty());
        QCOMPARE(Counts(server.read()), Counts(boxes));
    }

    // A sending that failed fails the run, tells the organiser, and is finished by the next run,
    // which has nothing new to import: only those not sent when a recipient was refused, everyone
    // when the server could not be reached at all.
    void unsentMailsAreTriedAgainAtTheNextRun_data() {
        QTest::addColumn<QStringList>("first");  // the first server's faults; "down": none runs
        QTest::addColumn<QStringList>("firstMailed");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QStringList>("retried");
        // clang-format off
        QTest::newRow("one recipient refused") << QStringList{"--refuse", "p2@example.org"} << QStringList{"organiser@example.org", "p1@example.org"} << "1 of 2 participants mailed; not sent: BERT <p2@example.org>" << QStringList{"p2@example.org"};
        QTest::newRow("server down") << QStringList{"down"} << QStringList{} << "0 of 2 participants mailed; not sent: BERT <p2@example.org>" << QStringList{"p1@example.org", "p2@example.org"};
        // clang-format on
    }
    void unsentMailsAreTriedAgainAtTheNextRun() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, firstMailed);
        QFETCH(QString, says);
        QFETCH(QStringList, retried);
        MailRoutine f;
        QVERIFY(f.certs.ok);
        f.setPeople();
        {
            const bool down = first == QStringList{"down"};
            SmtpTestServer server(f.serverArgs(down ? QStringList{} : first));
            QVERIFY(server.port() > 0);
            f.settings(down ? 1 : server.port());  // nothing listens on port 1
            const Run r = f.weekly();
            QVERIFY2(r.status == 1, qPrintable(Dump(r)));
            QCOMPARE(r.report["outcome"].toString(), QString("failed"));
            const QJsonObject mail = Step(r.report, "mail", "participant");
            QVERIFY2(!mail["ok"].toBool() && mail["detail"].toString().contains(says),
                     qPrintable(Dump(r)));
            QVERIFY2(mail["detail"].toString().endsWith("tried again at the next run"),
                     qPrintable(Dump(r)));
            // The page was published all the same.
            QVERIFY(QFile::exists(f.dir().file("shared/index.html")));
            const QJsonObject boxes = server.read();
            QCOMPARE(QStringList(boxes.keys()), firstMailed);
            if (!down) {
                // The organiser is told what failed, in plain text.
                const QJsonObject notice = boxes["organiser@example.org"].toArray()[0].toObject();
                QCOMPARE(notice["subject"].toString(),
                         QString("The weekly routine of rink27 failed"));
                QVERIFY2(notice["text"].toString().contains("mail: FAILED: 1 of 2"),
                         qPrintable(notice["text"].toString()));
                QCOMPARE(notice["html"].toString(), QString());
                QCOMPARE(notice["attachments"].toArray().size(), 0);
            }
        }
        SmtpTestServer good(f.serverArgs());
        f.settings(good.port());
        const Run next = f.weekly();
        QVERIFY2(next.status == 0, qPrintable(Dump(next)));
        QCOMPARE(next.report["outcome"].toString(), QString("done"));
        QVERIFY2(Step(next.report, "mail")["ok"].toBool(), qPrintable(Dump(next)));
        QCOMPARE(QStringList(good.read().keys()), retried);

        // All sent now: a week with nothing new is silent again.
        const Run after = f.weekly();
        QVERIFY2(after.status == 3, qPrintable(Dump(after)));
        QCOMPARE(QStringList(good.read().keys()), retried);
    }

    // A week with a decrease holds: nothing published, no participant mailed, the organiser told
    // what needs them.
    void aHeldRunMailsTheOrganiser() {
        MailRoutine f;
        QVERIFY(f.certs.ok);
        f.setPeople();
        f.source(8);
        SmtpTestServer server(f.serverArgs());
        f.settings(server.port());
        const Run r = f.weekly();
        QVERIFY2(r.status == 4, qPrintable(Dump(r)));
        QVERIFY2(Step(r.report, "mail")["ok"].toBool(), qPrintable(Dump(r)));
        QCOMPARE(Step(r.report, "mail")["detail"].toString(),
                 QString("mail sent to organiser@example.org"));
        const QJsonObject boxes = server.read();
        QCOMPARE(QStringList(boxes.keys()), QStringList{"organiser@example.org"});
        const QJsonObject notice = boxes["organiser@example.org"].toArray()[0].toObject();
        QCOMPARE(notice["subject"].toString(), QString("The weekly routine of rink27 needs you"));
        QCOMPARE(notice["from"].toString(), QString("organiser@example.org"));
        QVERIFY2(notice["text"].toString().startsWith("1 decrease (SMITH, JOHN"),
                 qPrintable(notice["text"].toString()));
        QCOMPARE(notice["defects"].toArray().size(), 0);
    }

    // The mail tells the week as the page does: the same sentences, the same place and change of
    // place for each participant; and each pick's points of the week, which add up to the
    // participant's week.
    void theMailAndThePageAgree() {
        MailRoutine f;
        f.setPeople();
        f.settings(1, false);  // nothing is sent: the messages are written as files
        QVERIFY2(f.weekly().status == 0, "the first week");
        // The second week Larkin scores 24 and Anna passes Bert.
        f.source(13, "20,10");
        QVERIFY2(f.weekly().status == 0, "the second week");

        int status = -1;
        f.tool({"export", f.pool(), "--html", f.dir().file("page.html")}, &status);
        QCOMPARE(status, 0);
        f.tool({"mail", f.pool(), "--dry-run", "--out", f.dir().file("out")}, &status);
        QCOMPARE(status, 0);

        // The page's week, sentence by sentence; the routine published the same.
        const QString page = QString::fromStdString(f.dir().read("page.html"));
        const QString week = page.section("<section id=\"week\"", 1).section("</section>", 0, 0);
        const QString published = QString::fromStdString(f.dir().read("shared/index.html"));
        QCOMPARE(published.section("<section id=\"week\"", 1).section("</section>", 0, 0), week);
        QStringList sentences;
        static const QRegularExpression item("<li>(.*?)</li>");
        for (auto it = item.globalMatch(week); it.hasNext();)
            sentences << it.next()
                             .captured(1)
                             .replace("&lt;", "<")
                             .replace("&gt;", ">")
                             .replace("&quot;", "\"")
                             .replace("&#39;", "'")
                             .replace("&amp;", "&");
        QVERIFY2(sentences.size() >= 4, qPrintable(week));
        QVERIFY2(sentences.join('|').contains("Biggest climbs: ANNA (2nd to 1st)"),
                 qPrintable(sentences.join('|')));
        // The page's place and change of each client, from its standings table.
        QMap<QString, QStringList> placeOf;
        const QJsonArray rows =
            ReadPage(f.dir().file("page.html"))["tables"].toObject()["standings"].toArray();
        QVERIFY(rows.size() == 3);
        QStringList head;
        for (const QJsonValue c : rows[0].toObject()["cells"].toArray()) head << c.toString();
        const auto place = head.indexOf("Place"), change = head.indexOf("Change"),
                   name = head.indexOf("Client");
        QVERIFY2(place >= 0 && change >= 0 && name >= 0, qPrintable(head.join(',')));
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QJsonArray cells = rows[r].toObject()["cells"].toArray();
            placeOf[cells[name].toString().trimmed()] = {cells[place].toString().trimmed(),
                                                         cells[change].toString().trimmed()};
        }
        QCOMPARE(placeOf.value("ANNA"), (QStringList{"1", "\u25B21"}));
        QCOMPARE(ReadPage(f.dir().file("shared/index.html"))["tables"].toObject()["standings"],
                 QJsonValue(rows));

        const QJsonObject files = SmtpTestServer::Read(f.dir().file("out"));
        QCOMPARE(files.keys().size(), 2);
        const QMap<QString, QString> ordinal{{"1", "1st"}, {"2", "2nd"}};
        for (const QJsonValue box : files) {
            const QJsonObject m = box.toArray()[0].toObject();
            const QString client = m["to"].toString().startsWith("Anna") ? "ANNA" : "BERT";
            const QStringList shown = placeOf.value(client);
            QCOMPARE(shown.size(), 2);
            QVERIFY2(m["subject"].toString().endsWith(": you are " + ordinal[shown[0]] + " (" +
                                                      shown[1] + ")"),
                     qPrintable(m["subject"].toString() + " / " + shown.join(' ')));
            const QString text = m["text"].toString().remove('\r');
            QVERIFY2(text.contains(sentences.join("\n")), qPrintable(text));
            const QString html = m["html"].toString();
            for (const QString& sentence : sentences)
                QVERIFY2(html.contains(sentence.toHtmlEscaped()), qPrintable(sentence));
        }
        const QJsonObject anna = files[files.keys()[0]].toArray()[0].toObject();
        const QString annaText = anna["text"].toString().remove('\r');
        QVERIFY2(anna["to"].toString().startsWith("Anna"), qPrintable(anna["to"].toString()));
        // Larkin 6 -> 30, Smith 18 -> 19: Anna's week is their sum.
        QVERIFY2(annaText.contains("(25 this week)"), qPrintable(annaText));
        static const QRegularExpression pickWeek("^  (LARKIN, PATRIK|SMITH, JOHN) .* (\\+\\d+)$",
                                                 QRegularExpression::MultilineOption);
        QMap<QString, QString> weekOf;
        for (auto it = pickWeek.globalMatch(annaText); it.hasNext();) {
            const QRegularExpressionMatch mt = it.next();
            weekOf[mt.captured(1)] = mt.captured(2);
        }
        QCOMPARE(weekOf,
                 (QMap<QString, QString>{{"LARKIN, PATRIK", "+24"}, {"SMITH, JOHN", "+1"}}));
        QVERIFY(anna["html"].toString().contains("<td style=\"text-align:right\">+24</td>"));
    }

    // A dry run says whom it would mail and mails nobody; participants = false mails nobody.
    void dryRunAndParticipantsOff() {
        MailRoutine f;
        QVERIFY(f.certs.ok);
        f.setPeople();
        SmtpTestServer server(f.serverArgs());
        f.settings(server.port());
        const Run dry = f.weekly({"--dry-run"});
        QVERIFY2(dry.status == 0, qPrintable(Dump(dry)));
        QCOMPARE(Step(dry.report, "mail")["detail"].toString(),
                 QString("would mail 2 participants"));

        f.settings(server.port(), false);
        const Run off = f.weekly();
        QVERIFY2(off.status == 0, qPrintable(Dump(off)));
        QVERIFY(Step(off.report, "mail").isEmpty());
        QVERIFY(QFile::exists(f.dir().file("shared/index.html")));
        QCOMPARE(server.read().keys().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWeeklyMail)
#include "test_weekly_mail.moc"
