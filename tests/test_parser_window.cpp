// SPDX-License-Identifier: GPL-3.0-or-later
// The download: the real HTTP client against a small HTTP server on 127.0.0.1, the parser
// window driven as the organiser drives it, and rinkbook-cli fetch.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sstream>

#include "cli/cli.h"
#include "internet/parser_window.h"
#include "internet/stats_download.h"
#include "internet/stats_parser.h"
#include "platform/dialup.h"
#include "platform/http_client.h"
#include "platform/services.h"
#include "shell/main_window.h"
#include "shell/picture_button_widget.h"
#include "support/fixed_platform.h"
#include "support/local_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/temp_appdir.h"
#include "support/watched_dialogs.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// An address on which nothing listens.
QString RefusingUrl() {
    // Called with no port, listen() takes any free one from the system. Closing the probe gives
    // that port up again, so a later connection to it meets no listener and is refused at once
    // instead of timing out.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/page").arg(port);
}

// Stands in for the dial-up service and counts the calls, so a test can tell a hang-up that was
// asked for from one that was not.
class RecordingDialUp final : public DialUp {
public:
    void hangUpAll() override { ++hangUps; }
    int hangUps = 0;
};

// A statistics page of the given number of lines, every one a player line.
QByteArray PageOfLines(int lines) {
    // Numbering from 1000 keeps each name at 16 characters for up to 9000 lines, and the padding
    // to 27 keeps the columns after it in place. Each line ends in one line feed, so
    // PageOfLines(98) holds exactly 98 of them, which shortPageWarns counts on; zero lines give an
    // empty page.
    QByteArray page;
    for (int i = 0; i < lines; ++i)
        page += ("Player" + QByteArray::number(1000 + i) + ", Some").leftJustified(27, ' ') +
                "BOS C   40 +12   40    11  15   26   2\n";
    return page;
}

// Compared character for character with the message shown, including the line breaks, which here
// are \n\r and not \r\n.
const QString kQuestion = QStringLiteral(
    "Do you want to Disconnect ?\n\rIf you have a cable modem\n\ror want to stay online click no.");

// One window's surroundings: a temporary folder, scripted answers, fixed clock and screen, and a
// real HTTP client facing a local server. Members are built in the order declared and destroyed in
// reverse, so whatever another member refers to must stand above it. A window from open() must be
// destroyed before its fixture; declaring it after the fixture in the test does that.
struct Fixture {
    // The second argument bounds the page size: 1024 * 1024 bytes, ample for every page served
    // through this client. failedDownloadKeepsFiles puts a smaller client in its place for the
    // page that must be too large.
    Fixture() : http(500, qint64{1024} * 1024) {
        services.http = &http;
        services.dialUp = &dialUp;
        app.appDir = dir.path();
    }
    std::unique_ptr<ParserWindow> open() {
        auto w = std::make_unique<ParserWindow>(app, services);
        w->show();
        return w;
    }
    // Sets the text without moving the focus, so nothing is stored by this call as it is when the
    // organiser leaves the box. Tests that need that send a FocusOut event themselves.
    static void setAddress(ParserWindow& w, const QString& text) {
        w.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->setPlainText(text);
    }
    static QString label2(ParserWindow& w) {
        return w.findChild<QLabel*>(QStringLiteral("Label2"))->text();
    }
    static QPushButton* button(ParserWindow& w, const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    TempAppDir dir;
    ScriptedDialogs dialogs;
    // Passes the messages on to the scripted dialogs and runs onMessage while one is being asked,
    // which lets a test inspect the window in the middle of start().
    WatchedDialogs watched{dialogs};
    FixedClock clock;
    FixedScreen screen;
    QPrinter printer;
    QtHttpClient http;
    RecordingDialUp dialUp;
    // Takes references to the four members above, so it has to be declared after them. The HTTP
    // client and the dial-up are plain pointers, set in the constructor body.
    Services services{watched, clock, screen, printer};
    AppContext app;
    LocalHttpServer server;
};

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner ending in _data
// once for each row that the partner adds. Every run builds its own folder and server, so no row
// depends on an earlier one.
class ParserWindowTest : public QObject {
    Q_OBJECT
private slots:
    void clientFetches_data();
    void clientFetches();
    void windowLayoutAndAddress();
    void startDownloadsAndParses_data();
    void startDownloadsAndParses();
    void shortPageWarns_data();
    void shortPageWarns();
    void failedDownloadKeepsFiles_data();
    void failedDownloadKeepsFiles();
    void addressWithQuoteIsRefused();
    void mainWindowOpensOneParserWindow();
    void exitDuringDownloadWritesNothing_data();
    void exitDuringDownloadWritesNothing();
    void cliFetch();
};

void ParserWindowTest::clientFetches_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");  // a part of the reason given
    // clang-format off
    QTest::newRow("page") << "/page" << true << "";
    // The parser window's own addresses end in a line break, as its default does, so the client
    // has to cope with one.
    QTest::newRow("page, address ending in a line break") << "/page\r\n" << true << "";
    QTest::newRow("redirect") << "/redirect" << true << "";
    QTest::newRow("404") << "/missing" << false << "404";
    QTest::newRow("refused") << "refused" << false << "refused";
    QTest::newRow("time-out") << "/silent" << false << "in time";
    QTest::newRow("too large") << "/big" << false << "larger";
    // Even an address that is no web address goes through the callback, starting with state 1 and
    // ending with 11, so a caller sees the same sequence as for a failed connection.
    QTest::newRow("not http") << "file:///etc/passwd" << false << "http";
    // clang-format on
}

void ParserWindowTest::clientFetches() {
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    LocalHttpServer server;
    // Mixed line endings, quotes and a last line without a break: the comparison below then shows
    // that the body comes through byte for byte. Its 21 bytes are well within the bound of 1024.
    server.page = "line 1\r\n\"quoted\"\nlast";
    QtHttpClient client(500, 1024);
    // "refused" is a mark for an address with no listener, a file: address goes in unchanged, and
    // anything else is a path on the local server.
    QString address = path == QStringLiteral("refused") ? RefusingUrl()
                      : path.startsWith(QStringLiteral("file:"))
                          ? path
                          : server.url(path.toLatin1().constData());
    // fetch() calls back while it runs and returns when the transfer is over, so the list is
    // complete on the next line.
    QList<int> states;
    const HttpFetch fetched = client.fetch(address, [&](int s) { states << s; });
    QCOMPARE(fetched.ok, ok);
    QVERIFY2(fetched.error.contains(error), qPrintable(fetched.error));
    QVERIFY(!states.isEmpty());
    QCOMPARE(states.front(), 1);
    if (ok) {
        QCOMPARE(QByteArray::fromStdString(fetched.body), server.page);
        // Each state once, in order, however many requests the redirects take.
        QCOMPARE(states, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    } else {
        // 11 is the end state of a failure, as 12 is of a success; the list above goes from 10 to
        // 12 without it. A second 11 would mean one failure was reported twice.
        QCOMPARE(states.back(), 11);
        QCOMPARE(states.count(11), 1);
        QVERIFY(fetched.body.empty());
    }
}

void ParserWindowTest::windowLayoutAndAddress() {
    Fixture f;
    // Must be there before the window opens, since the default address is built from this host
    // when no url.txt exists.
    f.dir.write(QStringLiteral("stathost.txt"), "\"scores.example.org\"\r\n");
    {
        // The inner block destroys this window before the second one opens, so the address seen
        // there can have come only from url.txt.
        auto w = f.open();
        QCOMPARE(w->objectName(), QStringLiteral("parser"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Parser"));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
            QVERIFY2(w->findChild<QLabel*>(QString::fromLatin1(name)), name);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Url of page to download"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                 QStringLiteral("Parsing Progress"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                 QStringLiteral("Messages"));
        QCOMPARE(Fixture::button(*w, "Command1")->text(), QStringLiteral("Start"));
        QCOMPARE(Fixture::button(*w, "Command2")->text(), QStringLiteral("Cancel"));
        QCOMPARE(Fixture::button(*w, "Command1")->geometry(), QRect(344, 184, 89, 33));
        // Hidden until a parse needs it to show names; startDownloadsAndParses checks that it is
        // visible by the time of the disconnect question.
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden());
        // No url.txt: the built-in default address on the host of the setting.
        QCOMPARE(
            w->address(),
            QStringLiteral(
                "http://scores.example.org/u/archive/hockey/nhl/sort/1997/ytd/AName.html\r\n"));
        QVERIFY(!QFile::exists(f.dir.file(QStringLiteral("url.txt"))));
        // Leaving the box stores its address at once.
        Fixture::setAddress(*w, QStringLiteral("http://stats.example.net/1998/AName.html\n"));
        // sendEvent delivers the loss of focus before it returns, so url.txt can be read straight
        // away and the test does not depend on the window system handing out focus. The \n typed
        // is stored as \r\n inside the quotes, followed by the record's own \r\n.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w->findChild<QPlainTextEdit*>(QStringLiteral("Text2")), &out);
        QCOMPARE(f.dir.read(QStringLiteral("url.txt")),
                 std::string("\"http://stats.example.net/1998/AName.html\r\n\"\r\n"));
        QTest::mouseClick(Fixture::button(*w, "Command2"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
    // Reopened, the window shows the stored address.
    auto w = f.open();
    QCOMPARE(w->address(), QStringLiteral("http://stats.example.net/1998/AName.html\r\n"));
    QCOMPARE(f.dialogs.messages(), QStringList());
}

void ParserWindowTest::startDownloadsAndParses_data() {
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<QString>("path");
    // clang-format off
    QTest::newRow("Yes, hang up") << true << "/page";
    // The redirect also shows that the address stored, in url.txt and in the page record, is the
    // one entered and not the one redirected to.
    QTest::newRow("No, stay online, redirected") << false << "/redirect";
    // clang-format on
}

void ParserWindowTest::startDownloadsAndParses() {
    QFETCH(bool, disconnect);
    QFETCH(QString, path);
    Fixture f;
    // The record's opening quote stands before the page's first line, so that is a heading.
    f.server.page = "<PRE>\n" + PageOfLines(120) + "<\"markup\">\r\n";
    // The answer has to be queued before the click, because the question is asked and answered
    // before mouseClick returns.
    f.dialogs.answerMessage(disconnect ? MsgResult::Yes : MsgResult::No);
    auto w = f.open();
    const QString address = f.server.url(path.toLatin1().constData()) + QStringLiteral("\r\n");
    Fixture::setAddress(*w, address);
    const std::string oldParsed = f.dir.read(QStringLiteral("parsed.txt"));
    // When the disconnect question comes, nothing is stored yet (the page and its parsed files
    // are replaced together after the parse), and the window cannot be left.
    const std::string oldPage = f.dir.read(QStringLiteral("CBSstats.txt"));
    // Without this flag the test would pass even if the question never came and none of the checks
    // in the hook had run.
    bool looked = false;
    // Runs inside the click further down. A failing check leaves just this lambda, not the test,
    // but Qt Test still records the failure.
    f.watched.onMessage = [&] {
        looked = true;
        QCOMPARE(Fixture::label2(*w), QStringLiteral("Disconnected"));
        QVERIFY(!Fixture::button(*w, "Command1")->isEnabled());
        QVERIFY(!Fixture::button(*w, "Command2")->isEnabled());
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden());
        QCOMPARE(f.dir.read(QStringLiteral("CBSstats.txt")), oldPage);
        QCOMPARE(f.dir.read(QStringLiteral("parsed.txt")), oldParsed);
        // A close request at this point must be ignored, or the window would be gone while start()
        // is still at work in it.
        w->close();
        QVERIFY(w->isVisible());
    };
    // Returns when the download, the question and the parse are all done, so the files can be
    // checked without waiting.
    QTest::mouseClick(Fixture::button(*w, "Command1"), Qt::LeftButton);
    QVERIFY(looked);
    // The last name parsed stays in Text1.
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
             QStringLiteral("PLAYER1119, SOME           "));

    // The address is stored, the page record written as received, then parsed.
    QCOMPARE(f.dir.read(QStringLiteral("url.txt")), "\"" + address.toStdString() + "\"\r\n");
    // Two quoted fields, the page and its address. Quotes within the page, as in <"markup">, are
    // written as they are and not doubled.
    QCOMPARE(f.dir.read(QStringLiteral("CBSstats.txt")),
             "\"" + f.server.page.toStdString() + "\",\"" + address.toStdString() + "\"\r\n");
    const std::string parsed = f.dir.read(QStringLiteral("parsed.txt"));
    // The first 60 characters hold one whole record of 54 and the start of the next. The name is
    // in capitals at its full 27 columns; from 40 +12 40 11 15 26 2 the record keeps one 40, then
    // 11, 15 and 26.
    QCOMPARE(parsed.substr(0, 60),
             std::string("\"PLAYER1000, SOME           \",\"BOS\",\"C \",40,11,15,26\r\n\"PLAYE"));
    // The page has 122 lines, but the <PRE> heading and the markup line give no record.
    QCOMPARE(std::count(parsed.begin(), parsed.end(), '\n'), 120);
    // No picks file in the window's folder matches these players.
    QCOMPARE(f.dir.read(QStringLiteral("parspik.txt")), std::string());
    QCOMPARE(f.dialogs.asked().size(), 1u);
    const Asked& q = f.dialogs.asked()[0];
    QCOMPARE(q.text, kQuestion);
    QCOMPARE(q.title, QStringLiteral("Internet disconnection"));
    QCOMPARE(q.buttons, MsgButtons::YesNo);
    QCOMPARE(q.icon, MsgIcon::Exclamation);
    QCOMPARE(q.defaultButton, MsgResult::No);
    QCOMPARE(f.dialUp.hangUps, disconnect ? 1 : 0);
    // After a completed run the window closes by itself, whichever answer was given.
    QVERIFY(!w->isVisible());
    QCOMPARE(f.dialogs.unexpected(), 0);
}

void ParserWindowTest::shortPageWarns_data() {
    QTest::addColumn<int>("pageLines");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("picksFile");
    // The record adds its own closing line feed; the address here has none. A page without a
    // player line is no statistics page: it replaces nothing.
    // clang-format off
    QTest::newRow("98 + 1 line feeds") << 98 << true << true;
    QTest::newRow("99 + 1 line feeds") << 99 << false << true;
    // One line feed is far below the limit, yet no short-page warning is due: the message about
    // the missing player line comes instead.
    QTest::newRow("empty page") << 0 << false << true;
    QTest::newRow("no picks file") << 99 << false << false;
    // clang-format on
}

void ParserWindowTest::shortPageWarns() {
    QFETCH(int, pageLines);
    QFETCH(bool, warned);
    QFETCH(bool, picksFile);
    Fixture f;
    if (!picksFile) QFile::remove(f.dir.file(QStringLiteral("pickfile.pik")));
    f.server.page = PageOfLines(pageLines);
    f.dialogs.answerMessage(MsgResult::No);
    auto w = f.open();
    Fixture::setAddress(*w, f.server.url("/page"));
    const std::string oldPage = f.dir.read(QStringLiteral("CBSstats.txt"));
    const std::string oldParsed = f.dir.read(QStringLiteral("parsed.txt"));
    const std::string oldParspik = f.dir.read(QStringLiteral("parspik.txt"));
    w->start();
    // The list is compared in order: the disconnect question comes first, since it follows the
    // download directly, and what the parse has to say comes after it.
    QStringList expected{kQuestion};
    if (pageLines == 0) expected << NoPlayerLineMessage();
    if (warned)
        expected << QStringLiteral(
            "This may not be a Stats file.\n\rUse notepad to check CBSstats.txt\n\rbefofe updating "
            "the stats");
    if (!picksFile) expected << NoPicksFileMessage();
    QCOMPARE(f.dialogs.messages(), expected);
    QVERIFY(!w->isVisible());
    if (pageLines == 0) {
        QCOMPARE(f.dir.read(QStringLiteral("CBSstats.txt")), oldPage);
        QCOMPARE(f.dir.read(QStringLiteral("parsed.txt")), oldParsed);
        QCOMPARE(f.dir.read(QStringLiteral("parspik.txt")), oldParspik);
        return;
    }
    // A short page is stored and parsed all the same.
    const std::string parsed = f.dir.read(QStringLiteral("parsed.txt"));
    QCOMPARE(static_cast<int>(std::count(parsed.begin(), parsed.end(), '\n')), pageLines);
}

void ParserWindowTest::failedDownloadKeepsFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("why");
    // clang-format off
    QTest::newRow("404") << "/missing" << "404";
    QTest::newRow("refused") << "refused" << "refused";
    QTest::newRow("time-out") << "/silent" << "in time";
    // The bound in the reason is given in whole MiB, so the 1024 bytes of smallBound show as 0.
    QTest::newRow("too large") << "/big" << "larger than 0 MiB";
    // clang-format on
}

void ParserWindowTest::failedDownloadKeepsFiles() {
    QFETCH(QString, path);
    Fixture f;
    const std::string page = f.dir.read(QStringLiteral("CBSstats.txt"));
    const std::string parsed = f.dir.read(QStringLiteral("parsed.txt"));
    const std::string parspik = f.dir.read(QStringLiteral("parspik.txt"));
    // Declared before the window so that it outlives it, and put into the services before open().
    QtHttpClient smallBound(500, 1024);  // the 4 KiB page is then too large
    if (path == QStringLiteral("/big")) f.services.http = &smallBound;
    auto w = f.open();
    Fixture::setAddress(*w, path == QStringLiteral("refused")
                                ? RefusingUrl()
                                : f.server.url(path.toLatin1().constData()));
    // The label reads plain "Error" while the message is up and gets the reason afterwards, so the
    // earlier text has to be caught in the hook.
    QString labelAtMessage;
    f.watched.onMessage = [&] { labelAtMessage = Fixture::label2(*w); };
    w->start();
    QCOMPARE(f.dialogs.messages(),
             QStringList{QStringLiteral("Error encounter in connection. Try Again")});
    QCOMPARE(f.dialogs.asked()[0].title, QStringLiteral("Rinkbook"));
    QCOMPARE(labelAtMessage, QStringLiteral("Error"));
    // Then the window says why, in the box and whole in its tooltip.
    QLabel* label = w->findChild<QLabel*>(QStringLiteral("Label2"));
    QFETCH(QString, why);
    // The reason is looked for in the tooltip because the label's text may be cut to fit its
    // width, which the check after next measures.
    QVERIFY2(label->toolTip().startsWith("Error: ") && label->toolTip().contains(why),
             qPrintable(label->toolTip()));
    QVERIFY2(label->text().startsWith("Error: "), qPrintable(label->text()));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QCOMPARE(f.dir.read(QStringLiteral("CBSstats.txt")), page);
    QCOMPARE(f.dir.read(QStringLiteral("parsed.txt")), parsed);
    QCOMPARE(f.dir.read(QStringLiteral("parspik.txt")), parspik);
    // A failure skips the disconnect question, so there is no answer that could hang up.
    QCOMPARE(f.dialUp.hangUps, 0);
    // The window stays, ready for another try.
    QVERIFY(w->isVisible());
    QVERIFY(Fixture::button(*w, "Command1")->isEnabled());
    QVERIFY(Fixture::button(*w, "Command2")->isEnabled());
}

void ParserWindowTest::addressWithQuoteIsRefused() {
    Fixture f;
    f.dir.write(QStringLiteral("url.txt"), "\"http://old/\"\r\n");
    auto w = f.open();
    Fixture::setAddress(*w, f.server.url("/page?\"x\""));
    // Leaving the box gives the first refusal, and the start() right after it must not repeat it.
    // The next start() is a fresh attempt and is refused again, hence one message and then two.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->findChild<QPlainTextEdit*>(QStringLiteral("Text2")), &out);
    w->start();  // the click that took the focus: refused once, not twice
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages()[0].contains(QStringLiteral("double quote")));
    w->start();
    QCOMPARE(f.dialogs.messages().size(), 2);
    QCOMPARE(f.dir.read(QStringLiteral("url.txt")), std::string("\"http://old/\"\r\n"));
    // The refusal comes before any connection: no request reached the server, and url.txt still
    // holds the old address.
    QCOMPARE(f.server.requests, QStringList());
    QVERIFY(Fixture::button(*w, "Command1")->isEnabled());
}

void ParserWindowTest::mainWindowOpensOneParserWindow() {
    Fixture f;
    MainWindow main(f.app, f.services);
    QVERIFY(main.startUp());
    main.show();
    QVERIFY(!main.findChild<ParserWindow*>(QStringLiteral("parser")));
    main.findChild<QAction*>(QStringLiteral("mnuiparsefile"))->trigger();
    auto* first = main.findChild<ParserWindow*>(QStringLiteral("parser"));
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    // The picture button brings the same window forward.
    main.picture(10)->show();
    QTest::mouseClick(main.picture(10), Qt::LeftButton);
    QCOMPARE(main.findChildren<ParserWindow*>().size(), 1);
    // Once closed, a new one opens.
    first->close();
    // The closed window is deleted through a posted event, and no event loop runs here to deliver
    // it. Without this call findChild would still find the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!main.findChild<ParserWindow*>(QStringLiteral("parser")));
    QTest::mouseClick(main.picture(10), Qt::LeftButton);
    QVERIFY(main.findChild<ParserWindow*>(QStringLiteral("parser"))->isVisible());
}

void ParserWindowTest::exitDuringDownloadWritesNothing_data() {
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::newRow("Exit") << "mnuiexit";
    QTest::newRow("the Exit picture") << "Picture11";
    QTest::newRow("the main window's frame") << "frame";
    // clang-format on
}

void ParserWindowTest::exitDuringDownloadWritesNothing() {
    // Exit "ends the program at once": a download under way is aborted and nothing of it is
    // written, neither the page nor the parsed files. Run in the application's own event loop,
    // which Exit ends as it does in the program.
    QFETCH(QString, how);
    Fixture f;
    f.server.page = PageOfLines(150);
    MainWindow main(f.app, f.services);
    QVERIFY(main.startUp());
    main.show();
    main.findChild<QAction*>(QStringLiteral("mnuiparsefile"))->trigger();
    // Ending the program may delete the window while the test still holds it. QPointer turns null
    // then, so the checks on w stay valid either way.
    QPointer<ParserWindow> w = main.findChild<ParserWindow*>(QStringLiteral("parser"));
    QVERIFY(w);
    Fixture::setAddress(*w, f.server.url("/stall"));
    const std::string page = f.dir.read(QStringLiteral("CBSstats.txt"));
    const std::string parsed = f.dir.read(QStringLiteral("parsed.txt"));
    const std::string parspik = f.dir.read(QStringLiteral("parspik.txt"));
    // False while start() is still waiting for the rest of the page. The timer checks that the
    // exit really falls within the download, and the end of the test that start() came back before
    // the event loop was left.
    bool startReturned = false;
    // Once the first half of the page is on its way, the organiser ends the program.
    f.server.onStall = [&] {
        // start() keeps events running while it waits, so this timer fires inside it, with the
        // download half done.
        QTimer::singleShot(100, &main, [&] {
            QVERIFY(w && w->isVisible());
            QVERIFY(!startReturned);
            if (how == QStringLiteral("mnuiexit"))
                main.findChild<QAction*>(how)->trigger();
            else if (how == QStringLiteral("Picture11"))
                QTest::mouseClick(main.picture(11), Qt::LeftButton);
            else
                main.close();
        });
    };
    // Delayed to the first turn of the event loop, so that start() runs inside exec() and an exit
    // has a running loop to end.
    QTimer::singleShot(0, w, [&] {
        w->start();
        startReturned = true;
    });
    // Should Exit not end the program, the test ends it (and fails) after a while.
    bool rescued = false;
    QTimer::singleShot(10000, &main, [&] {
        rescued = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    QVERIFY(!rescued);
    QVERIFY(startReturned);
    QVERIFY(!main.isVisible());
    QVERIFY(!w || !w->isVisible());
    // An aborted download is not reported as a connection error, and no disconnect question is
    // asked.
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(f.dir.read(QStringLiteral("CBSstats.txt")), page);
    QCOMPARE(f.dir.read(QStringLiteral("parsed.txt")), parsed);
    QCOMPARE(f.dir.read(QStringLiteral("parspik.txt")), parspik);
    // The one file that does change: the address is stored when start() begins, before the
    // download.
    QCOMPARE(f.dir.read(QStringLiteral("url.txt")),
             "\"" + f.server.url("/stall").toStdString() + "\"\r\n");
}

void ParserWindowTest::cliFetch() {
    TempAppDir dir;
    LocalHttpServer server;
    server.page = PageOfLines(150);
    QtHttpClient http(500, qint64{1024} * 1024);
    // Each call gets new streams and a new environment on the same folder, so output does not pile
    // up between calls while the files do carry over.
    auto run = [&](const QStringList& args, std::string* out = nullptr,
                   std::string* err = nullptr) {
        std::ostringstream o, e;
        CliEnvironment env{dir.path(), QDate(1998, 3, 15), &http};
        const int status = RunCli(args, env, o, e);
        if (out) *out = o.str();
        if (err) *err = e.str();
        return status;
    };
    // The address of url.txt when none is given.
    dir.write(QStringLiteral("url.txt"), "\"" + server.url("/page").toStdString() + "\"\r\n");
    std::string out, err;
    QCOMPARE(run({QStringLiteral("fetch")}, &out, &err), 0);
    QCOMPARE(server.requests, QStringList{QStringLiteral("/page")});
    // The 150 player lines and the record's last line, which holds the closing quote and the
    // address, make 151 lines read and 150 records.
    QVERIFY(out.find("Lines read: 151\nparsed.txt: 150 records\n") != std::string::npos);
    const std::string page = dir.read(QStringLiteral("CBSstats.txt"));
    QCOMPARE(page, "\"" + server.page.toStdString() + "\",\"" + server.url("/page").toStdString() +
                       "\"\r\n");
    // A failed fetch leaves every file and says why.
    const std::string parsed = dir.read(QStringLiteral("parsed.txt"));
    // Status 1 is a download that failed; the call with two addresses at the end gives 2, for
    // wrong arguments.
    QCOMPARE(run({QStringLiteral("fetch"), server.url("/missing")}, &out, &err), 1);
    QVERIFY(err.find("Error encounter in connection. Try Again") != std::string::npos);
    QVERIFY(err.find("404") != std::string::npos);
    QCOMPARE(dir.read(QStringLiteral("CBSstats.txt")), page);
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), parsed);
    QCOMPARE(run({QStringLiteral("fetch"), QStringLiteral("a"), QStringLiteral("b")}), 2);
}

// The windows need a full QApplication, which this macro creates. The moc file is included below
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(ParserWindowTest)
#include "test_parser_window.moc"
