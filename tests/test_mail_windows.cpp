// SPDX-License-Identifier: GPL-3.0-or-later
// Season > Participants... and Send Standings... driven as the organiser drives them: addresses
// pasted as a column from a spreadsheet and saved (owner-only), a bad one refused with its row
// named; the preview of one participant's message; Send to a real SMTP server on 127.0.0.1.

#include <sys/stat.h>

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <memory>

#include "mail/people.h"
#include "mail/people_window.h"
#include "mail/send_window.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/session_keyring.h"
#include "support/smtp_server.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

void OpenSample(MainWindowFixture& f) {
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.trigger("mnuiopen");
}

PoolPaths Pair(MainWindowFixture& f) {
    return {f.app.pool.headerPath, f.app.pool.dataPath};
}

}  // namespace

class MailWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // No password-command and nothing in the keyring: Send asks, sends, and keeps the password in
    // the real keyring when the box stays ticked; the next Send asks nothing. A cancelled question
    // sends nothing. (First: the keyring's bus must be set before this process's first D-Bus call;
    // it runs till the tests end, as the keyring's library ends a process whose bus goes away.)
    void sendAsksForAMissingPassword() {
        keyring_ = std::make_unique<SessionKeyring>();
        SessionKeyring& keyring = *keyring_;
        QVERIFY2(keyring.ok(), keyring.problem());
        qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address());
        MainWindowFixture f;
        OpenSample(f);
        const TestCertificates& certs = SharedTestCertificates();
        QVERIFY(certs.ok);
        SmtpTestServer server({"--cert", certs.cert, "--key", certs.key, "--user", "organiser",
                               "--password", "typed-pw"});
        QVERIFY(server.port() > 0);
        qputenv("SSL_CERT_FILE", certs.ca.toUtf8());
        std::vector<Person> people = PeopleOfPool(f.app.pool, {});
        people[1].address = "first@example.org";
        SavePeople(PeoplePath(Pair(f)), {people[1]});
        f.dir.write("sample.season",
                    "[mail]\nserver = \"127.0.0.1\"\nport = " + std::to_string(server.port()) +
                        "\nuser = \"organiser\"\nfrom = \"organiser@example.org\"\n");
        const std::string item = "smtp://organiser@127.0.0.1:" + std::to_string(server.port());
        auto stored = [&] {
            return keyring.Run({"secret-tool", "lookup", "server", "rinkbook", "user",
                                QString::fromStdString(item)});
        };

        // Cancelled: nothing sent, nothing stored.
        {
            SendWindow window(*f.window, f.window.get());
            f.dialogs.answerPassword({}, true);
            window.send();
            QVERIFY(!window.sending());
            QVERIFY2(window.findChild<QLabel*>("lblstatus")->text().contains("Nothing was sent"),
                     qPrintable(window.findChild<QLabel*>("lblstatus")->text()));
        }
        QCOMPARE(stored(), QByteArray());
        const Asked& asked = f.dialogs.asked().back();
        QCOMPARE(asked.kind, Asked::Password);
        QCOMPARE(asked.title, QString("Send Standings"));
        QVERIFY2(asked.text.contains("set password-command") &&
                     asked.text.contains("The password of organiser at 127.0.0.1:"),
                 qPrintable(asked.text));
        QCOMPARE(asked.defaultText, QString("&Keep it in the desktop's keyring"));

        // Typed and kept.
        for (int round = 0; round < 2; ++round) {
            SendWindow window(*f.window, f.window.get());
            QSignalSpy done(&window, &SendWindow::finished_sending);
            const std::size_t questions = f.dialogs.asked().size();
            if (round == 0) f.dialogs.answerPassword("typed-pw", true);
            window.send();
            QVERIFY(done.wait(60000));
            QCOMPARE(done.front().at(0).toInt(), 1);
            // The second time the keyring has it: no question.
            QCOMPARE(f.dialogs.asked().size(), questions + (round == 0 ? 1 : 0));
            QCOMPARE(stored(), QByteArray("typed-pw"));
        }
        QCOMPARE(server.read()["first@example.org"].toArray().size(), 2);
        QCOMPARE(f.dialogs.unexpected(), 0);
        qunsetenv("SSL_CERT_FILE");
    }

    void entriesNeedAPool() {
        MainWindowFixture f;
        for (const char* name : {"mnuipeople", "mnuisend"}) {
            QAction* a = f.window->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY(a && !a->isEnabled());
        }
        OpenSample(f);
        QVERIFY(f.window->findChild<QAction*>("mnuipeople")->isEnabled());
    }

    void pastedColumnIsSaved() {
        MainWindowFixture f;
        OpenSample(f);
        PeopleWindow window(*f.window, f.window.get());
        auto* table = window.findChild<QTableWidget*>("grdpeople");
        QVERIFY(table && table->rowCount() >= 3);
        table->setCurrentCell(0, 1);
        // A spreadsheet's column: CR LF line ends, a trailing empty line.
        window.pasteText("a@example.org\r\n  b@example.org\r\nc@example.org\r\n\r\n");
        QVERIFY(window.save());
        const QString path = PeoplePath(Pair(f));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        const std::vector<Person> people = PeopleOfPool(f.app.pool, ReadPeople(path));
        QCOMPARE(people[1].address, QString("a@example.org"));
        QCOMPARE(people[2].address, QString("b@example.org"));
        QCOMPARE(people[3].address, QString("c@example.org"));

        // A display name pasted as an address: refused, the row named, nothing saved.
        const std::string before = ReadBytes(path);
        table->setCurrentCell(1, 1);
        window.pasteText("Bob <b@example.org>\n");
        QVERIFY(!window.save());
        QVERIFY2(f.dialogs.messages().join("|").contains("Row 2"),
                 qPrintable(f.dialogs.messages().join("|")));
        QCOMPARE(ReadBytes(path), before);
    }

    void previewAndSend() {
        MainWindowFixture f;
        OpenSample(f);
        const TestCertificates& certs = SharedTestCertificates();
        QVERIFY(certs.ok);
        SmtpTestServer server(
            {"--cert", certs.cert, "--key", certs.key, "--user", "organiser", "--password", "pw"});
        QVERIFY(server.port() > 0);
        qputenv("SSL_CERT_FILE", certs.ca.toUtf8());
        std::vector<Person> people = PeopleOfPool(f.app.pool, {});
        people[1].address = "first@example.org";
        people[2].address = "second@example.org";
        SavePeople(PeoplePath(Pair(f)), {people[1], people[2]});
        f.dir.write("sample.season",
                    "[mail]\nserver = \"127.0.0.1\"\nport = " + std::to_string(server.port()) +
                        "\nuser = \"organiser\"\nfrom = \"organiser@example.org\"\n");

        SendWindow window(*f.window, f.window.get());
        QVERIFY(window.planned());
        auto* list = window.findChild<QTreeWidget*>("lstrecipients");
        QCOMPARE(list->topLevelItemCount(), f.app.pool.clientCount.value());
        QCOMPARE(list->topLevelItem(2)->text(1), QString("(no address)"));
        list->setCurrentItem(list->topLevelItem(1));
        const QString html = window.findChild<QTextBrowser*>("txtpreview")->toHtml();
        QVERIFY(html.contains(QString::fromLatin1(f.app.pool.clients[2].name).trimmed()));
        QVERIFY(window.findChild<QLabel*>("lblsubject")->text().contains("second@example.org"));

        QSignalSpy done(&window, &SendWindow::finished_sending);
        const QString password = "pw";
        window.send(&password);
        QVERIFY(done.wait(60000));
        QCOMPARE(done.front().at(0).toInt(), 2);
        QCOMPARE(list->topLevelItem(0)->text(2), QString("sent"));
        QCOMPARE(server.read().keys(), QStringList({"first@example.org", "second@example.org"}));
        qunsetenv("SSL_CERT_FILE");
    }

private:
    std::unique_ptr<SessionKeyring> keyring_;
};

QTEST_MAIN(MailWindowsTest)
#include "test_mail_windows.moc"
