// SPDX-License-Identifier: GPL-3.0-or-later
// The printed reports: the page model, the three reports against their fixtures, the submit
// sheet, and rinkbook-cli print.

#include <QProcess>
#include <QTest>

#include "platform/printer.h"
#include "pool/pool_files.h"
#include "publish/standings.h"
#include "support/cli_run.h"
#include "support/french_language.h"
#include "support/pool_builder.h"
#include "support/recording_printer.h"
#include "support/temp_appdir.h"
#include "views/client_page.h"
#include "views/reports.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// A pool of `clients` clients with `picks` picks each, in memory.
PoolState MemoryPool(int clients, int picks) {
    // The row number goes into the player's name, so picks in different rows have different names,
    // while the team is the same throughout.
    return PoolBuilder(clients, picks)
        .date("03-15-1998")
        .picks([](PickRow& p, const PickAt& at) {
            p.player = "PLAYER " + std::to_string(at.row);
            p.team = "BOS";
        })
        .build();
}

// The small pool of tests/data, copied into a temporary folder (the players' report reloads it).
struct SmallPool {
    SmallPool() : dir(false) {
        // The header and the data file are copied together, since a pool is opened from the pair
        // although just the .dat name is passed.
        dir.write(QStringLiteral("small.def"), ReadBytes(TestData(QStringLiteral("small.def"))));
        dir.write(QStringLiteral("small.dat"), ReadBytes(TestData(QStringLiteral("small.dat"))));
        pool = OpenPoolFiles(dir.file(QStringLiteral("small.dat")), QDate(1998, 3, 15));
    }
    // The folder has to live as long as the pool, because the players' report goes back to the
    // files in it.
    TempAppDir dir;
    PoolState pool;
};

// Gives the expected transcript from the test data as raw bytes, so line ends and blanks count in
// the comparison.
std::string Fixture(const char* name) {
    return ReadBytes(TestData(QString::fromLatin1(name)));
}

}  // namespace

// Most of these tests print to a RecordingPrinter, which keeps the items with page, line and
// column, so a layout can be checked without a device. The later ones run the command line program
// and look at its output and exit status.
class ReportsTest : public QObject {
    Q_OBJECT
private slots:
    void submitSheetInFrench();
    void itemsTabsAndColumns();
    void rulesTakeNoLine();
    void fullPageContinuesAndNoEmptyPage();
    void fiveClientsBreakAfterTwoAndFour();
    void reportTranscripts_data();
    void reportTranscripts();
    void pointsPerGameTexts();
    void playersReportRestoresTablesAndSkipsRepeats();
    void playersReportPrintsFewerWhenFewerPlayers();
    void submitSheetLayout();
    void weekPointsOneCheckedRule_data();
    void weekPointsOneCheckedRule();
    void cliPrintText();
    void cliPrintPdf();
    void cliPrintUsage_data();
    void cliPrintUsage();
};

void ReportsTest::itemsTabsAndColumns() {
    RecordingPrinter p;
    p.text("AB");
    p.tab(10);
    // A number carries a place for its sign in front and a blank behind: 12 becomes " 12 " and
    // fills columns 10 to 13. The next item therefore starts at 14, and the -3 there has its minus
    // sign in the sign's place.
    PrintNumber(p, 12);
    p.tab(5);  // already past column 5: stays, nothing is written over
    PrintNumber(p, -3);
    p.tab(20);
    // A fraction below one is printed without a leading zero, so 0.5 becomes " .5 ".
    PrintSingle(p, 0.5f);
    p.endLine();
    p.tab(3);
    p.text("X");
    p.endLine();
    p.endDocument();
    // An item reads page, line, column, text. The tab to 5 leaves no trace: "-3 " starts at column
    // 14, where the 12 ended.
    const std::vector<PrintedItem> expected = {
        {1, 1, 1, "AB"}, {1, 1, 10, " 12 "}, {1, 1, 14, "-3 "}, {1, 1, 20, " .5 "}, {1, 2, 3, "X"}};
    QCOMPARE(p.items(), expected);
    QCOMPARE(p.lineText(1, 1), std::string("AB        12 -3     .5"));
    QVERIFY(p.ended());
}

void ReportsTest::rulesTakeNoLine() {
    RecordingPrinter p;
    PrintLine(p, "HEADING");
    p.rule(2500);
    PrintBlankLines(p, 1);
    PrintLine(p, "ROW");
    p.endDocument();
    QCOMPARE(p.rules(), (std::vector<PrintedRule>{{1, 2, 2500}}));
    QCOMPARE(p.items().back(), (PrintedItem{1, 3, 1, "ROW"}));
    // On the text grid a rule is drawn as hyphens: 2500 twips are 17 columns.
    TextPrinter text;
    text.rule(2500);
    text.endLine();
    text.text("ROW");
    text.endDocument();
    QCOMPARE(text.plainText(), std::string(17, '-') + "\nROW\n");
}

void ReportsTest::fullPageContinuesAndNoEmptyPage() {
    RecordingPrinter p;
    // A page holds 60 lines, so the 61 lines fill page 1 and put one on page 2 with no call for a
    // new page.
    for (int i = 1; i <= 61; ++i) PrintLine(p, "L" + std::to_string(i));
    p.newPage();  // after line 61: page 2 holds one line, the new page receives nothing
    // Blank lines alone do not make a page worth sending: page 3 gets three of them and is
    // dropped, which is why two pages are counted below.
    PrintBlankLines(p, 3);
    p.newPage();
    p.endDocument();
    QCOMPARE(p.pagesSent(), 2);
    // The items are counted from 0, so index 59 is the sixtieth line, the last of page 1, and
    // index 60 opens page 2.
    QCOMPARE(p.items()[59], (PrintedItem{1, 60, 1, "L60"}));
    QCOMPARE(p.items()[60], (PrintedItem{2, 1, 1, "L61"}));

    // Nothing printed: no page at all, and the device never finishes a document.
    RecordingPrinter empty;
    empty.newPage();
    empty.endDocument();
    QCOMPARE(empty.pagesSent(), 0);
    QVERIFY(!empty.ended());
}

void ReportsTest::fiveClientsBreakAfterTwoAndFour() {
    PoolState pool = MemoryPool(5, 14);
    RecordingPrinter p;
    PrintClientsStats(pool, p);
    QCOMPARE(p.pagesSent(), 3);
    QVERIFY(p.ended());
    std::vector<std::pair<int, int>> blockStarts;  // page, line of each "DATE " line
    for (const PrintedItem& item : p.items())
        if (item.text.rfind("DATE ", 0) == 0) blockStarts.push_back({item.page, item.line});
    QCOMPARE(blockStarts,
             (std::vector<std::pair<int, int>>{{1, 1}, {1, 31}, {2, 1}, {2, 31}, {3, 1}}));
    // The last page holds client 5 alone.
    for (const PrintedItem& item : p.items())
        if (item.page == 3) QVERIFY(item.text.find("CLIENT 4") == std::string::npos);
    // Two blanks stand before the 5: one ends the text " Players Standing ", the other is the
    // number's place for a sign.
    QCOMPARE(p.lineText(3, 1), std::string("DATE 03-15-1998 Players Standing  5"));

    // Four clients end on a full page: the break after the fourth block sends no empty page.
    PoolState four = MemoryPool(4, 14);
    RecordingPrinter q;
    PrintClientsStats(four, q);
    QCOMPARE(q.pagesSent(), 2);

    // Client 7's block: "DATE ", the date, " Players Standing ", then 7 as a number item.
    PoolState seven = MemoryPool(7, 1);
    RecordingPrinter r;
    PrintClientsStats(seven, r);
    std::vector<std::string> first;
    for (const PrintedItem& item : r.items())
        if (item.page == 4 && item.line == 1) first.push_back(item.text);
    QCOMPARE(first, (std::vector<std::string>{"DATE 03-15-1998", " Players Standing ", " 7 "}));
}

void ReportsTest::reportTranscripts_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fixture");
    // clang-format off
    QTest::newRow("players") << "players" << "report_players.txt";
    QTest::newRow("clients-only") << "clients-only" << "report_clients_only.txt";
    QTest::newRow("clients") << "clients" << "report_clients.txt";
    // clang-format on
}

void ReportsTest::reportTranscripts() {
    QFETCH(QString, report);
    QFETCH(QString, fixture);
    SmallPool small;
    RecordingPrinter p;
    // The players' report wants a progress to tell about its work; this one stands in where nobody
    // watches or cancels.
    NullProgress progress;
    if (report == "players")
        PrintPlayersStats(small.pool, p, progress);
    else if (report == "clients")
        PrintClientsStats(small.pool, p);
    else
        PrintClientsOnly(small.pool, p);
    QVERIFY(p.ended());
    // The fixture holds the complete transcript, so a deliberate change to a report's layout means
    // renewing its file in the test data as well.
    QCOMPARE(p.transcript(), Fixture(fixture.toLatin1().constData()));
}

void ReportsTest::pointsPerGameTexts() {
    // GAGNON, JAMIE: 17 points in 12 games.
    SmallPool small;
    RecordingPrinter clients;
    PrintClientsStats(small.pool, clients);
    RecordingPrinter players;
    NullProgress progress;
    PrintPlayersStats(small.pool, players, progress);
    // Finds the first item that begins with the player's name, then takes the text at column 67 of
    // the same page and line, where both reports put the points per game. If several items stand
    // there the last one wins; a player who is not found gives a text that matches no number.
    auto appgOf = [](const RecordingPrinter& p, const std::string& player) {
        for (std::size_t i = 0; i < p.items().size(); ++i)
            if (p.items()[i].text.rfind(player, 0) == 0) {
                const int line = p.items()[i].line;
                const int page = p.items()[i].page;
                std::string last;
                for (const PrintedItem& item : p.items())
                    if (item.page == page && item.line == line && item.column == 67)
                        last = item.text;
                return last;
            }
        return std::string("(not printed)");
    };
    // 17 / 12 is 1.41666... The clients' report rounds it to two decimals, while the players'
    // report prints the plain single precision number with its blanks.
    QCOMPARE(appgOf(clients, "GAGNON, JAMIE"), std::string("1.42"));
    QCOMPARE(appgOf(players, "GAGNON, JAMIE"), std::string(" 1.416667 "));
    // 16 points in 16 games: a whole result keeps one decimal here, where the players' report
    // prints a bare 1.
    QCOMPARE(appgOf(clients, "MORIN, ALEX"), std::string("1.0"));
    QCOMPARE(appgOf(clients, "KARLSSON, TONY"), std::string("0.67"));
    // A client whose points fell: the minus sign takes the blank's place.
    bool negative = false;
    // Column 67 is shared: in a client's own row it holds the week points, so the search goes by
    // column and text and not by a player's name.
    for (const PrintedItem& item : clients.items())
        negative |= item.column == 67 && item.text == "-4 ";
    QVERIFY(negative);
}

void ReportsTest::playersReportRestoresTablesAndSkipsRepeats() {
    SmallPool small;
    // A copy of the pick table, taken before printing. The report may rearrange the pool's own
    // table while it works, but the caller must get it back row for row.
    const std::vector<PickRow> before = small.pool.picks;
    RecordingPrinter p;
    NullProgress progress;
    PrintPlayersStats(small.pool, p, progress);
    QCOMPARE(small.pool.picks, before);
    int gagnon = 0;
    // The comparison counts as 0 or 1, so this adds up the items that start with the name. A
    // player has one row in this report, however many clients picked him.
    for (const PrintedItem& item : p.items()) gagnon += item.text.rfind("GAGNON", 0) == 0;
    QCOMPARE(gagnon, 1);

    // A failing print still puts the tables back.
    class FailingPrinter final : public Printer {
    public:
        void text(std::string_view t) override {
            // TURCOTTE is the first player row of this report, so the error comes up after the
            // report has begun its work and before it could finish in the ordinary way.
            if (t.rfind("TURCOTTE", 0) == 0) throw PrintError(QStringLiteral("paper jam"));
        }
        void tab(int) override {}
        void endLine() override {}
        void rule(int) override {}
        void newPage() override {}
        void endDocument() override {}
    } failing;
    QVERIFY_THROWS_EXCEPTION(PrintError, PrintPlayersStats(small.pool, failing, progress));
    // Checked after the exception has passed through, so the table must be put back on the way out
    // by error too, not just at the end of a full print.
    QCOMPARE(small.pool.picks, before);
}

void ReportsTest::playersReportPrintsFewerWhenFewerPlayers() {
    // Two clients who picked the same three players, none of whom has points yet: three rows,
    // players with 0 points, no empty row.
    TempAppDir dir(false);
    std::string data;
    // Builds the data file by hand: a client's line with four numbers, then that client's three
    // picks. The header written below announces the same shape, 2 clients with 3 picks each, and
    // the two must agree.
    for (const char* name : {"ONE", "TWO"}) {
        data += std::string("\"") + name + "\",0,0,0,0\r\n";
        for (const char* player : {"A PLAYER         ", "B PLAYER         ", "C PLAYER         "})
            data += std::string("\"") + player + "\",\"BOS\",\"C \",0,0,0,0\r\n";
    }
    dir.write(QStringLiteral("early.def"), "2,3,\"10-05-1998\"\r\n");
    dir.write(QStringLiteral("early.dat"), data);
    PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("early.dat")), QDate(1998, 10, 5));
    RecordingPrinter p;
    NullProgress progress;
    PrintPlayersStats(pool, p, progress);
    QStringList rows;
    // Player names start at column 1, and the first four lines are heading. The names are padded
    // with blanks in the file, hence the trimming.
    for (const PrintedItem& item : p.items())
        if (item.column == 1 && item.line > 4)
            rows << QString::fromLatin1(item.text.c_str()).trimmed();
    // With 0 points everywhere the order of the rows means nothing, so they are sorted first. The
    // comparison still catches a repeated, missing or empty row.
    rows.sort();
    QCOMPARE(rows, (QStringList{"A PLAYER", "B PLAYER", "C PLAYER"}));
}

void ReportsTest::submitSheetLayout() {
    SubmitSheet sheet;
    sheet.title = SubmitSheetTitle(QStringLiteral("/pools/west.dat"));
    // A box takes 7 entries, so box n starts at entry 7(n - 1) + 1. 95 entries fill 13 boxes and
    // leave 4, entries 92 to 95, for box 14.
    for (int i = 0; i < 95; ++i)
        sheet.picks.entries[static_cast<std::size_t>(i)] = "ENTRY " + std::to_string(i + 1);
    // Index 7 is the eighth entry and so the first of box 2, which puts it on the same line as
    // entry 1. It is also the marked one, so its square shows an X.
    sheet.picks.entries[7] = "BERGERON, JEFF         NJD C ";
    sheet.picks.count = 95;
    sheet.marked[7] = true;
    RecordingPrinter p;
    PrintSubmitSheet(sheet, p);
    QCOMPARE(p.pagesSent(), 1);
    QCOMPARE(p.lineText(1, 1), std::string("WEST HOCKEY POOL - SUBMIT FORM"));
    QCOMPARE(p.lineText(1, 2), "Name: " + std::string(40, '_'));
    QCOMPARE(p.lineText(1, 4), std::string("BOX 1                                 BOX 2"));
    // Team and position keep their columns after the trimmed name.
    QCOMPARE(p.lineText(1, 5),
             std::string("[ ] ENTRY 1                           [X] BERGERON, JEFF         NJD C"));
    QCOMPARE(p.items()[7], (PrintedItem{1, 5, 39, "[X] "}));
    // The name starts at column 43, after the square at 39, and takes 23 columns with its padding.
    // 43 + 23 = 66, so the team keeps its place even though the name is printed trimmed.
    QCOMPARE(p.items()[9], (PrintedItem{1, 5, 66, "NJD C "}));
    QCOMPARE(p.lineText(1, 52), std::string("BOX 13                                BOX 14"));
    // Box 14 holds entries 92 to 95 only: the rest of its rows stay empty.
    QCOMPARE(p.lineText(1, 56), std::string("[ ] ENTRY 88                          [ ] ENTRY 95"));
    QCOMPARE(p.lineText(1, 57), std::string("[ ] ENTRY 89"));
    QCOMPARE(p.rules().size(), std::size_t(8));
    QCOMPARE(p.rules().back(), (PrintedRule{1, 60, 10800}));

    // With a client's name given, it takes the place of the 40 underscores meant for writing by
    // hand.
    sheet.clientName = "ANNE LAROCHE";
    RecordingPrinter named;
    PrintSubmitSheet(sheet, named);
    QCOMPARE(named.lineText(1, 2), std::string("Name: ANNE LAROCHE"));
}

void ReportsTest::submitSheetInFrench() {
    // The pool's name where French puts it, the sheet's words in French, the boxes at their
    // columns as in English.
    FrenchLanguage french;
    // Checked first, because without the translation the texts below would fail one by one with no
    // hint of the cause.
    QVERIFY(french.loaded());
    SubmitSheet sheet;
    sheet.title = SubmitSheetTitle(QStringLiteral("/pools/west.dat"));
    QCOMPARE(sheet.title, std::string("POOL DE HOCKEY WEST - FORMULAIRE DE CHOIX"));
    // Without a path there is no pool name to put in, and the title must close up with no gap
    // where the name would stand.
    QCOMPARE(SubmitSheetTitle(QString()), std::string("POOL DE HOCKEY - FORMULAIRE DE CHOIX"));
    // 98 entries are 14 full boxes of 7, so the last heading has a complete box under it.
    for (int i = 0; i < 98; ++i)
        sheet.picks.entries[static_cast<std::size_t>(i)] = "ENTRY " + std::to_string(i + 1);
    sheet.picks.count = 98;
    RecordingPrinter p;
    PrintSubmitSheet(sheet, p);
    QCOMPARE(p.lineText(1, 2), "Nom : " + std::string(40, '_'));
    QCOMPARE(p.lineText(1, 3), std::string("Cochez un joueur dans chaque groupe."));
    QCOMPARE(p.lineText(1, 4), std::string("GROUPE 1                              GROUPE 2"));
    QCOMPARE(p.lineText(1, 52), std::string("GROUPE 13                             GROUPE 14"));
}

void ReportsTest::weekPointsOneCheckedRule_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("prevPoints");
    QTest::addColumn<QString>("week");  // empty: an overflow
    // clang-format off
    QTest::newRow("fell since the update began") << 17 << 19 << "-2";
    QTest::newRow("lowest that fits") << -32768 << 0 << "-32768";
    QTest::newRow("highest that fits") << 32767 << 0 << "32767";
    // 32767 - (-1) = 32768, the smallest result that no longer fits in 16 bits.
    QTest::newRow("one past the top") << 32767 << -1 << "";
    // 30000 - (-5000) = 35000. Both inputs fit by themselves; it is their difference that leaves
    // the range.
    QTest::newRow("far past the top") << 30000 << -5000 << "";
    QTest::newRow("past the bottom") << -30000 << 5000 << "";
    // clang-format on
}

void ReportsTest::weekPointsOneCheckedRule() {
    // The standings page, the printed reports and the command line compute week points by one
    // checked rule: a value that leaves the 16-bit range is never shown wrapped (65535) but
    // stops with a message that names the client.
    QFETCH(int, points);
    QFETCH(int, prevPoints);
    QFETCH(QString, week);
    TempAppDir dir(false);
    PoolState pool = MemoryPool(2, 14);
    // The clients are numbered from 1 and the second one is changed, so client 1 stays an ordinary
    // case to compare with.
    pool.clients[2].name = "BIG WEEK";
    pool.clients[2].points = points;
    pool.clients[2].prevPoints = prevPoints;
    pool.headerPath = dir.file(QStringLiteral("w.def"));
    pool.dataPath = dir.file(QStringLiteral("w.dat"));
    // The command line program reads the pool from its files, so the edited pool must be saved
    // before it runs; the page and the reports work from memory.
    SavePool(pool);
    const QString named = QStringLiteral(
                              "Overflow: the week points of client 2, BIG WEEK, leave the range "
                              "-32768 to 32767 (%1 points now, %2 when the update began).")
                              .arg(points)
                              .arg(prevPoints);

    const ClientPage page = ClientPageTexts(pool, 2);
    // On overflow the field is left empty and the reason goes into weekPointsError; otherwise it
    // is the other way round.
    QCOMPARE(QString::fromStdString(page.fields[4]), week);
    QCOMPARE(page.weekPointsError, week.isEmpty() ? named : QString());
    // One client's overflow does not spoil another's page: the error belongs to the client being
    // shown.
    QVERIFY(ClientPageTexts(pool, 1).weekPointsError.isEmpty());

    RecordingPrinter printer;
    const CliRun cli = RunCliProgram({"show", pool.dataPath});
    if (week.isEmpty()) {
        try {
            // Must throw. If it returns, QFAIL ends the test at once, before the same message is
            // looked for from the standings and the program.
            PrintClientsOnly(pool, printer);
            QFAIL("the report printed a wrapped value");
        } catch (const OverflowError& e) {
            QCOMPARE(e.message(), named);
        }
        try {
            CollectStandings(pool);
            QFAIL("the published standings hold a wrapped value");
        } catch (const OverflowError& e) {
            QCOMPARE(e.message(), named);
        }
        // Status 1 stands for work that failed. Wrong usage gives 2, as the table of cliPrintUsage
        // shows.
        QCOMPARE(cli.status, 1);
        QVERIFY2(QString::fromLatin1(cli.err).contains(named), cli.err.constData());
        // Nothing of the listing before the client that stopped it: no half a document.
        QVERIFY2(cli.out.isEmpty(), cli.out.constData());
    } else {
        PrintClientsOnly(pool, printer);
        // The collected standings are counted from 0, so clients[1] here is the client the pool
        // holds as clients[2].
        QCOMPARE(CollectStandings(pool).clients[1].weekPoints, week.toInt());
        QCOMPARE(cli.status, 0);
        QVERIFY(cli.out.contains("BIG WEEK"));
    }
}

void ReportsTest::cliPrintText() {
    CliRun r = RunCliProgram({"print", TestData("small.dat"), "--report", "clients", "--text"});
    QCOMPARE(r.status, 0);
    // Two clients to a page: the third begins after a form feed.
    const QList<QByteArray> pages = r.out.split('\f');
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].startsWith("DATE 03-15-1998 Players Standing  1\n\n\n" + QByteArray(76, '-') +
                                "\n"));
    QVERIFY(pages[1].startsWith("DATE 03-15-1998 Players Standing  3\n"));
    QVERIFY(
        r.out.contains("GAGNON, JAMIE    BOS       10        7         12        17       1.42\n"));

    // The report is named with an equals sign here and as a separate argument above; the program
    // has to take both spellings.
    CliRun players = RunCliProgram({"print", TestData("small.dat"), "--report=players", "--text"});
    QCOMPARE(players.status, 0);
    // The whole output is compared, so nothing may come before the heading or after the last row.
    // The rows run from most points to fewest: 44, 17, 16.
    QCOMPARE(
        players.out,
        QByteArray("HOCKEY PLAYER'S STANDINGS AS OF 03-15-1998\n\n"
                   "Player      Team          Goals    Assist     Games     Points    APPG\n"
                   "-----------------\n"
                   "TURCOTTE, ANDRE            20        24        40        44        1.1\n"
                   "GAGNON, JAMIE              10        7         12        17        1.416667\n"
                   "MORIN, ALEX                8         8         16        16        1\n"));
}

void ReportsTest::cliPrintPdf() {
    TempAppDir dir(false);
    const QString pdf = dir.file("standings.pdf");
    CliRun r =
        RunCliProgram({"print", TestData("small.dat"), "--report", "clients-only", "--pdf", pdf});
    QCOMPARE(r.status, 0);
    QVERIFY2(ReadBytes(pdf).rfind("%PDF-", 0) == 0, "not a PDF file");
    QProcess text;
    // This needs the pdftotext tool on the machine; if it cannot be started, the wait on the next
    // line returns false and the test fails. The final "-" sends the text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QByteArray got = text.readAllStandardOutput();
    QVERIFY2(got.contains("POOL PLAYER'S STANDINGS AS OF 03-15-1998"), got.constData());
    // pdftotext joins words with single blanks; the columns of the numbers come out as printed.
    QVERIFY(got.contains("Player's Name       Total Goals Total Assists Total Points Week.Points"));
    QVERIFY(got.contains("BOB O'NEIL               13           18             31           -4"));

    QProcess info;
    // Writes to the same path as the first report, so the command also has to replace an existing
    // PDF without being asked to.
    CliRun players =
        RunCliProgram({"print", TestData("small.dat"), "--report", "clients", "--pdf", pdf});
    QCOMPARE(players.status, 0);
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(30000));
    // pdfinfo pads its columns with blanks, which simplified() reduces to one. The blank after the
    // 2 keeps a count such as 20 from passing.
    QVERIFY(QString::fromLatin1(info.readAllStandardOutput()).simplified().contains("Pages: 2 "));
}

void ReportsTest::cliPrintUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // A pool that really opens is used in the usage rows, so what is refused there is the
    // arguments and not the file.
    const QString pool = TestData("small.dat");
    // clang-format off
    QTest::newRow("no report") << QStringList{"print", pool, "--text"} << 2 << "--report players, clients or clients-only";
    QTest::newRow("bad report") << QStringList{"print", pool, "--report", "teams", "--text"} << 2 << "--report players";
    QTest::newRow("no output") << QStringList{"print", pool, "--report", "players"} << 2 << "either --pdf FILE or --text";
    QTest::newRow("both outputs") << QStringList{"print", pool, "--report", "players", "--text", "--pdf", "x.pdf"} << 2
                                  << "either --pdf FILE or --text";
    QTest::newRow("no pool") << QStringList{"print", "--report", "players", "--text"} << 2 << "one pool file";
    // The .dat name is given, but the message names the .def: the header belongs to the pool and
    // its absence is what gets reported.
    QTest::newRow("missing pool") << QStringList{"print", "/nonexistent/west.dat", "--report", "players", "--text"} << 1
                                  << "/nonexistent/west.def";
    // The arguments are in order here, so this is a failure of the work and ends with 1, like the
    // missing pool.
    QTest::newRow("unwritable pdf") << QStringList{"print", pool, "--report", "players", "--pdf", "/nonexistent/x.pdf"}
                                    << 1 << "The file /nonexistent/x.pdf could not be written.";
    // clang-format on
}

void ReportsTest::cliPrintUsage() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    CliRun r = RunCliProgram(args);
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    // Errors go to the error stream alone, so output sent on to a file or another program stays
    // empty when the command fails.
    QVERIFY(r.out.isEmpty());
}

// Nothing here opens a window, so a main without the GUI is enough and the tests run on a machine
// with no display.
QTEST_GUILESS_MAIN(ReportsTest)
#include "test_reports.moc"
