// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page parser and the download's files: the remembered address, the host setting,
// the stored page record, and rinkbook-cli parse.

#include <sys/stat.h>

#include <QDir>
#include <QTest>
#include <sstream>

#include "base/errors.h"
#include "base/file_stream.h"
#include "cli/cli.h"
#include "internet/stats_download.h"
#include "internet/stats_parser.h"
#include "pool/parsed_file.h"
#include "support/failing_writer.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// A player line in the page's columns: name 1-27, team 28-30, position 32-33, games 35-37,
// goals 50-52, assists 54-56, points 59-61, then more columns.
std::string PageLine(const std::string& name, const std::string& team, const std::string& pos,
                     const std::string& gp, const std::string& g, const std::string& a,
                     const std::string& pts) {
    // resize cuts as well as pads, so a name longer than 27 characters loses its end rather than
    // pushing the later columns to the right.
    auto pad = [](std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    };
    // The literal after the games is 12 characters and fills columns 38-49, which puts the goals
    // at 50. One blank then fills 53 and two fill 57-58. Changing a literal's length moves the
    // columns after it and breaks the expected records below.
    return pad(name, 27) + pad(team, 3) + " " + pad(pos, 2) + " " + pad(gp, 3) + " +12   40   " +
           pad(g, 3) + " " + pad(a, 3) + "  " + pad(pts, 3) + "   2   0  129   8.5";
}

// Fills the slots from 0 in the order given and leaves the rest as empty strings. The index is not
// checked, so the list must hold at most kPicksInFile names.
std::array<std::string, kPicksInFile> Picks(std::initializer_list<std::string> names) {
    std::array<std::string, kPicksInFile> picks;
    std::size_t i = 0;
    for (const std::string& n : names) picks[i++] = n;
    return picks;
}

// Parses the whole page in one call, with nothing shown and nothing pumped. Without a picks
// argument all slots are empty strings, which are too short to match a name, so parspik stays
// empty.
PageParse Parse(const std::string& raw, const std::array<std::string, kPicksInFile>& picks = {}) {
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    return ParsePage(raw, picks, observer, keepAlive);
}

// Records what the parse shows and how often it pumps.
class RecordingObserver final : public ParseObserver, public KeepAlive {
public:
    // Statuses are appended, so a status shown twice would be noticed, while showName overwrites,
    // so that the name left at the end is the last one shown.
    void showStatus(const QString& text) override { statuses << text; }
    void showName(const std::string& name) override { lastName = name; }
    void pump() override { ++pumps; }
    QStringList statuses;
    std::string lastName;
    int pumps = 0;
};

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Calls RunCli inside this process and catches both of its streams. The date is fixed, so no
// result depends on the day of the run, and a run that has to find files passes --appdir itself.
CliRun Cli(const QStringList& args) {
    std::ostringstream out, err;
    CliEnvironment env{QStringLiteral("/nonexistent"), QDate(1998, 3, 15)};
    int status = RunCli(args, env, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is no test of its
// own: it fills the table for the slot of the same name, which then runs once per row. The class
// has no fields, so nothing is carried from one test to the next.
class InternetTest : public QObject {
    Q_OBJECT
private slots:
    void playerLines_data();
    void playerLines();
    void lineRuleAndCount();
    void pickMatching();
    void progressIsShown();
    void pageInPieces_data();
    void pageInPieces();
    void streamedParseOfLargePage();
    void pageThatIsNotAFile_data();
    void pageThatIsNotAFile();
    void shippedPageParsesToShippedFiles();
    void parseWithoutPicksFile();
    void failedParseKeepsOldFiles_data();
    void failedParseKeepsOldFiles();
    void addressFiles();
    void statsHostSetting_data();
    void statsHostSetting();
    void rawStatsRecord();
    void cliParse();
};

// Each row pairs one page line with the exact bytes expected in parsed.txt. The rows pin down
// which lines count as player lines and how each column is converted, so a change in either shows
// up by row name.
void InternetTest::playerLines_data() {
    QTest::addColumn<QByteArray>("line");    // without its line feed
    QTest::addColumn<QByteArray>("record");  // the parsed.txt record, or empty when skipped
    // The numbers have leading blanks here as on a page; the record must hold them bare, so that "
    // 40" becomes 40.
    const std::string full = PageLine("Lemieux, Mario", "PIT", "C", " 40", " 35", " 51", " 86");
    // clang-format off
    QTest::newRow("player line")
        << QByteArray(full.c_str())
        << QByteArray("\"LEMIEUX, MARIO             \",\"PIT\",\"C \",40,35,51,86\r\n");
    // The line is 80 characters long, so its carriage return is the 81st, past the last column
    // read, and leaves the record unchanged.
    QTest::newRow("carriage return stays")
        << QByteArray((full + "\r").c_str())
        << QByteArray("\"LEMIEUX, MARIO             \",\"PIT\",\"C \",40,35,51,86\r\n");
    // Sixteen letters put the comma at character 17, the last place where a comma and blank still
    // make this a player line. The next row has one letter more, so the comma stands at 18 and the
    // line is skipped.
    const std::string at17 = PageLine("ABCDEFGHIJKLMNOP, Q", "BOS", "D", "1", "2", "3", "5");
    QTest::newRow(", at 17") << QByteArray(at17.c_str())
                             << QByteArray(
                                    "\"ABCDEFGHIJKLMNOP, Q        \",\"BOS\",\"D \",1,2,3,5\r\n");
    const std::string at18 = PageLine("ABCDEFGHIJKLMNOPQ, R", "BOS", "D", "1", "2", "3", "5");
    QTest::newRow(", at 18") << QByteArray(at18.c_str()) << QByteArray();
    // Ten letters and nine blanks are 19 characters; the carriage return makes 20 and the line is
    // taken. The name is then just those 20 characters, CR included, with no padding to 27, and
    // the columns beyond it come out empty or 0. Without the CR the next row is too short and is
    // skipped.
    QTest::newRow("19 characters and CR")
        << QByteArray("Orr, Bobby         \r")
        << QByteArray("\"ORR, BOBBY         \r\",\"\",\"\",0,0,0,0\r\n");
    QTest::newRow("19 characters") << QByteArray("Orr, Bobby         ") << QByteArray();
    // The page's own heading has no comma followed by a blank, which is what keeps it out of the
    // records.
    QTest::newRow("no comma blank")
        << QByteArray("Player                     Tm  Po  GP  +/- PIM     G   A") << QByteArray();
    // The comma at character 27 has no blank after it, and the one at 39 that has one is past
    // character 17, so neither makes this a player line.
    QTest::newRow("comma without blank")
        << QByteArray("<P>Year-to-date statistics,all players, sorted.</P>") << QByteArray();
    // The first 27 characters end exactly after "Claude". The columns stay where they are whatever
    // the text holds, so the team is " An" from 28-30 and the position "oi" from 32-33. Games
    // reads "e M", which starts with no digit and gives 0, and the line ends before the goals.
    const std::string longName = "Lemieux, Jean-Pierre-Claude Antoine MTL RW  12";
    QTest::newRow("long name cut at 27")
        << QByteArray(longName.c_str())
        << QByteArray("\"LEMIEUX, JEAN-PIERRE-CLAUDE\",\" AN\",\"OI\",0,0,0,0\r\n");
    // One Latin-1 letter is one byte, so padding by bytes keeps the columns right. Upper-casing
    // must turn e9 into c9 and f4 into d4, and the three blank number columns must read as 0.
    const std::string lower = PageLine("b\xe9langer, j\xe9r\xf4me", "mon", "lw", "8", "", "", "");
    QTest::newRow("lower case and Latin-1")
        << QByteArray(lower.c_str())
        << QByteArray("\"B\xc9LANGER, J\xc9R\xd4ME           \",\"MON\",\"LW\",8,0,0,0\r\n");
    // Blanks are dropped before the number is read: " 8 " gives 8, "1 2" gives 12 and three blanks
    // give 0. A letter in front, as in "x12", gives 0 as well.
    QTest::newRow("numbers with blanks inside")
        << QByteArray(PageLine("Hull, Brett", "STL", "RW", " 8 ", "   ", "1 2", "x12").c_str())
        << QByteArray("\"HULL, BRETT                \",\"STL\",\"RW\",8,0,12,0\r\n");
    // Reading stops at the first character that cannot belong to the number, so "12a" gives 12. A
    // minus sign and a decimal point are kept, while a plus sign is dropped.
    QTest::newRow("numbers with signs and points")
        << QByteArray(PageLine("Hull, Brett", "STL", "RW", "-3", "1.5", "12a", "+7").c_str())
        << QByteArray("\"HULL, BRETT                \",\"STL\",\"RW\",-3,1.5,12,7\r\n");
    // The record's text fields stand between double quotes, so one inside the name would end the
    // field early. The replacement is one byte for one byte, which keeps the name 27 wide.
    QTest::newRow("double quote stored as apostrophe")
        << QByteArray(PageLine("\"Rocket\", Maurice", "MON", "RW", "1", "1", "0", "1").c_str())
        << QByteArray("\"'ROCKET', MAURICE          \",\"MON\",\"RW\",1,1,0,1\r\n");
    // The number is written anew, not copied: "007" becomes 7, "000" becomes 0, and "0 1" loses
    // its blank and then its zero to become 1.
    QTest::newRow("leading zeros")
        << QByteArray(PageLine("Hull, Brett", "STL", "RW", "007", "000", "0 1", "10").c_str())
        << QByteArray("\"HULL, BRETT                \",\"STL\",\"RW\",7,0,1,10\r\n");
    // The letters' neighbours stay as they are; a double quote or a Latin-1 letter in the
    // name's last byte is stored like one in its first.
    QTest::newRow("ASCII around the letters")
        << QByteArray(PageLine("@az`{[Z~\x7f, _09:", "a@z", "`{", "1", "", "", "").c_str())
        << QByteArray("\"@AZ`{[Z~\x7f, _09:            \",\"A@Z\",\"`{\",1,0,0,0\r\n");
    QTest::newRow("quote in the name's last byte")
        << QByteArray(PageLine("Abel, Sid                 \"", "DET", "C", "1", "", "", "").c_str())
        << QByteArray("\"ABEL, SID                 '\",\"DET\",\"C \",1,0,0,0\r\n");
    QTest::newRow("Latin-1 in the name's last byte")
        << QByteArray(PageLine("Abel, Sid                 \xe9", "DET", "C", "1", "", "", "").c_str())
        << QByteArray("\"ABEL, SID                 \xc9\",\"DET\",\"C \",1,0,0,0\r\n");
    // The text goes on for 5000 characters after the columns and has a second comma and blank at
    // its end. Neither may change the record or add another.
    QTest::newRow("long line")
        << QByteArray((full + std::string(5000, 'x') + ", y").c_str())
        << QByteArray("\"LEMIEUX, MARIO             \",\"PIT\",\"C \",40,35,51,86\r\n");
    // The line ends at column 37, right after the games, so goals, assists and points have no text
    // at all and must read as 0.
    QTest::newRow("short line, columns beyond it empty")
        << QByteArray("Gretzky, Wayne             LOS C   79")
        << QByteArray("\"GRETZKY, WAYNE             \",\"LOS\",\"C \",79,0,0,0\r\n");
    // clang-format on
}

// Runs one row: the line must count as one whether or not it gives a record, and a skipped line
// must leave the output empty.
void InternetTest::playerLines() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, record);
    // The line feed has to be added here because a line without one is never examined. The
    // conversion copies bytes, so the Latin-1 letters reach the parser unchanged.
    const PageParse page = Parse(line.toStdString() + "\n");
    QCOMPARE(page.lineCount, 1);
    QCOMPARE(QByteArray::fromStdString(page.parsed), record);
    QCOMPARE(page.parsedRecords, record.isEmpty() ? 0 : 1);
    // What the parser writes, the reader of the parsed files reads back.
    if (!record.isEmpty())
        QCOMPARE(ParseParsedRecords(page.parsed, QStringLiteral("parsed.txt")).size(), 1u);
}

void InternetTest::lineRuleAndCount() {
    const std::string a = PageLine("Abel, Sid", "DET", "C", "10", "1", "2", "3");
    const std::string b = PageLine("Bossy, Mike", "NYI", "RW", "11", "4", "5", "9");
    // Blank lines, a lone CR and the page's other lines all count; the text after the last line
    // feed is never examined.
    const PageParse page = Parse("\"<PRE>\n\n\r\n" + a + "\r\n" + a + "\n" + b);
    // The five are the opening line, the empty line, the lone CR and the two copies of a. The line
    // b would be a good player line, but it has no line feed and so adds neither a line nor a
    // record.
    QCOMPARE(page.lineCount, 5);
    QCOMPARE(page.parsedRecords, 2);  // the same line twice gives two records
    QCOMPARE(QByteArray::fromStdString(page.parsed),
             QByteArray("\"ABEL, SID                  \",\"DET\",\"C \",10,1,2,3\r\n"
                        "\"ABEL, SID                  \",\"DET\",\"C \",10,1,2,3\r\n"));
    QCOMPARE(Parse(a).lineCount, 0);
    QCOMPARE(Parse(a).parsedRecords, 0);
    QCOMPARE(Parse("").lineCount, 0);
}

// Both outputs come from the same pass: a player line always goes to parsed, and goes to parspik
// as well when its name agrees with one of the picks.
void InternetTest::pickMatching() {
    const std::string page = PageLine("Sundin, Mats", "TOR", "C", "40", "20", "21", "41") + "\n" +
                             PageLine("Sundin, Matsi", "TOR", "D", "30", "1", "2", "3") + "\n" +
                             PageLine("Sundstrom, Ake", "VAN", "C", "30", "5", "5", "10") + "\n" +
                             PageLine("roy, patrick", "COL", "G", "30", "0", "1", "1") + "\n" +
                             PageLine("Lindros, Eric", "PHI", "C", "30", "9", "9", "18") + "\n";
    // The first 10 characters decide, exactly and case-sensitively, against the upper-cased
    // name; a pick name shorter than 10 characters matches nothing.
    const PageParse parse = Parse(page, Picks({"SUNDIN, MAXWELL", "ROY, PATRICK          COL G ",
                                               "lindros, eric", "SUNDSTROM"}));
    QCOMPARE(parse.parsedRecords, 5);
    // "SUNDIN, MAXWELL" is compared as "SUNDIN, MA", which fits both Mats and Matsi, and "ROY,
    // PATRI" fits the third. The lower-case pick fails on case, and "SUNDSTROM" has just 9
    // characters.
    QCOMPARE(parse.parspikRecords, 3);
    const auto records = ParseParsedRecords(parse.parspik, QStringLiteral("parspik.txt"));
    QCOMPARE(records.size(), 3u);
    QCOMPARE(records[0].name, std::string("SUNDIN, MATS               "));
    QCOMPARE(records[1].name, std::string("SUNDIN, MATSI              "));
    QCOMPARE(records[2].name, std::string("ROY, PATRICK               "));
    // Page order, not pick order: records are the page's lines as parsed.
    QCOMPARE(records[2].team, std::string("COL"));
    // A pick in slot 97 counts; only 98 slots exist.
    std::array<std::string, kPicksInFile> last;
    last[97] = "LINDROS, ERIC";
    // The 97 empty slots in front must match nothing: one record out of five player lines shows
    // both that and that the last slot is looked at.
    QCOMPARE(Parse(page, last).parspikRecords, 1);
}

// Uses a page long enough for the parser to report progress several times, then checks what was
// shown and how often control was handed back.
void InternetTest::progressIsShown() {
    std::string page;
    for (int i = 0; i < 3000; ++i)
        page +=
            PageLine("Player, Number" + std::to_string(i), "BOS", "C", "1", "1", "1", "2") + "\r\n";
    RecordingObserver r;
    // One object plays both parts, observer and keep-alive, so its fields hold the whole exchange.
    // Comparing the full status list also proves that the text was shown once.
    const PageParse parse = ParsePage(page, {}, r, r);
    QCOMPARE(parse.parsedRecords, 3000);
    QCOMPARE(r.statuses, QStringList{QStringLiteral("Please wait while file is being parsed")});
    QCOMPARE(r.lastName, std::string("PLAYER, NUMBER2999         "));
    // Kept live through the page, but not per character or per line.
    QVERIFY(r.pumps >= 2);
    // The 3000 lines are 82 bytes each, 246,000 in all, so fewer than 100 pumps means more than
    // 2,400 bytes between them on average.
    QVERIFY(r.pumps < 100);
}

// A page of every kind of line: headings, player lines with CR LF and LF, long lines (one of them a
// player line), quotes and Latin-1, an empty line, and text after the last line feed.
std::string MixedPage() {
    std::string page = "\"<HTML><PRE>\r\nPlayer                     Tm  Po  GP\n\n";
    for (int i = 0; i < 40; ++i) {
        // The remainders vary the name's length, the position and the line ending out of step with
        // one another. Odd players are "c" and even ones "RW"; a number divisible by 3 ends its
        // line with a bare LF. The points start with an x and so read as 0.
        page += PageLine("Player" + std::to_string(i) + ", \"M\xe9" + std::string(i % 3, 'e'),
                         "bos", i % 2 ? "c" : "RW", std::to_string(i), "1", std::to_string(i % 7),
                         "x" + std::to_string(i));
        page += i % 3 ? "\r\n" : "\n";
        // Players 0, 9, 18, 27 and 36 are followed by a long line that passes as a player line,
        // giving five extra records. Players 0, 11, 22 and 33 are followed by 2000 dashes, which
        // add a line but no record.
        if (i % 9 == 0) page += "Long, line " + std::string(300, 'z') + "\n";
        if (i % 11 == 0) page += std::string(2000, '-') + "\r\n";
    }
    // This text has a comma and blank in the right place, but without a line feed it must not
    // become a record, however the page is cut.
    return page + "Last, Line without its line feed                      1   2   3";
}

void InternetTest::pageInPieces_data() {
    QTest::addColumn<int>("pieceSize");
    // clang-format off
    QTest::newRow("1 byte") << 1;
    QTest::newRow("2 bytes") << 2;
    QTest::newRow("7 bytes") << 7;
    // The three sizes around kLineKeep put the end of a piece just before, at and just after the
    // point where a long line's text stops being kept.
    QTest::newRow("just under what a line keeps") << int(PageCut::kLineKeep) - 1;
    QTest::newRow("what a line keeps") << int(PageCut::kLineKeep);
    QTest::newRow("just over what a line keeps") << int(PageCut::kLineKeep) + 1;
    QTest::newRow("1000 bytes") << 1000;
    // clang-format on
}

// Parses the page once in one go as the reference, then feeds the same bytes to a PageCut in
// pieces and compares everything. The last pick's literal is split after \xc9 because E is a hex
// digit and would otherwise be read as part of the escape.
void InternetTest::pageInPieces() {
    QFETCH(int, pieceSize);
    const std::string page = MixedPage();
    // The pick with a double quote never matches: the page's quote is stored as an apostrophe.
    const auto picks = Picks({"PLAYER1, \"M", "PLAYER1, 'M", "PLAYER12, ",
                              "PLAYER3, 'M\xc9"
                              "EE"});
    const PageParse whole = Parse(page, picks);
    QCOMPARE(whole.lineCount, static_cast<int>(std::count(page.begin(), page.end(), '\n')));
    QCOMPARE(whole.parsedRecords, 45);  // the 40 players and the five long lines with ", "
    // The three are players 1, 3 and 12. "PLAYER1, 'M" is compared as "PLAYER1, '", and "PLAYER12,
    // " with its blank is exactly the 10 characters needed.
    QCOMPARE(whole.parspikRecords, 3);
    // Wherever the pieces end (inside a line, at its line feed, inside a long line), the records
    // are the same bytes.
    std::string parsed, parspik;
    // The cut adds its records to the two strings given, which are declared first so that they
    // outlive it. No closing call follows the last piece: an unfinished line is simply left out,
    // as in the whole parse.
    PageCut cut(picks, parsed, parspik);
    // substr shortens the last piece at the end of the page, so a size that does not divide the
    // page evenly needs no special case.
    for (std::size_t at = 0; at < page.size(); at += static_cast<std::size_t>(pieceSize))
        cut.feed(std::string_view(page).substr(at, static_cast<std::size_t>(pieceSize)));
    QCOMPARE(cut.lineCount(), whole.lineCount);
    QCOMPARE(cut.parsedRecords(), whole.parsedRecords);
    QCOMPARE(cut.parspikRecords(), whole.parspikRecords);
    QCOMPARE(parsed, whole.parsed);
    QCOMPARE(parspik, whole.parspik);
    // Player 39 gets no extra e, as 39 divides by 3, and no long line follows him, as 39 does not
    // divide by 9. He is therefore the last record, and his name is padded to 27.
    std::string lastName = "PLAYER39, 'M\xc9";
    lastName.resize(27, ' ');
    QCOMPARE(cut.lastName(), lastName);
    // What the cut writes is what the field syntax writes for the records it reads back.
    FieldWriter again;
    for (const ParsedRecord& r : ParseParsedRecords(parsed, QStringLiteral("parsed.txt")))
        WriteParsedRecord(again, r);
    QCOMPARE(again.bytes(), parsed);
}

void InternetTest::streamedParseOfLargePage() {
    // Several pieces of the reader and several blocks of the writer, a full disk in the middle.
    TempAppDir dir;
    // The page is built as the stored record holds it: an opening double quote here, and the
    // closing quote, the address and the record's end added after the loop.
    std::string page = "\"<PRE>\n";
    // Growing by size rather than by a fixed count keeps the page at four writer blocks or more,
    // whatever kBlockBytes is. The remainders hold the numbers to three digits, and the names
    // repeat after 5000 lines.
    for (int i = 0; page.size() < 4 * StagedFile::kBlockBytes; ++i)
        page += PageLine("Player" + std::to_string(i % 5000) + ", First", "BOS", "C",
                         std::to_string(i % 82), std::to_string(i % 50), std::to_string(i % 60),
                         std::to_string(i % 110)) +
                "\r\n";
    page += "\",\"http://h/p\r\n\"\r\n";
    dir.write(QStringLiteral("CBSstats.txt"), page);
    const auto picks = LoadPicksTable(dir.file(QStringLiteral("pickfile.pik"))).entries;
    std::array<std::string, kPicksInFile> bigPicks = picks;
    // The names run from Player0 to Player4999, so each of these two picks fits one line in 5000.
    // The comma in "PLAYER123," keeps it from fitting Player1230 and the like.
    bigPicks[5] = "PLAYER123, FIRST";
    bigPicks[6] = "PLAYER4999, F";
    std::string pickFile;
    // One quoted pick per line in slot order, which is how the parse under test reads them back.
    for (const std::string& p : bigPicks) pickFile += "\"" + p + "\"\r\n";
    dir.write(QStringLiteral("pickfile.pik"), pickFile);
    const PageParse expected = Parse(page, bigPicks);
    // The output has to be longer than two blocks, or the failure below, set just past the first
    // block, would not fall in the middle of the writing.
    QVERIFY(expected.parsed.size() > 2 * StagedFile::kBlockBytes);
    QVERIFY(expected.parspikRecords > 10);

    dir.write(QStringLiteral("parsed.txt"), "old parsed");
    dir.write(QStringLiteral("parspik.txt"), "old parspik");
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    // The bound lies 10 bytes past one block, so part of the new parsed.txt has already been
    // handed over when writing fails. Both old files must survive that, and no hidden part-written
    // file may stay behind.
    QVERIFY_THROWS_EXCEPTION(FileError,
                             ParseStatsPage(dir.path(), observer, keepAlive,
                                            FailAfterBytes(StagedFile::kBlockBytes + 10)));
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), std::string("old parsed"));
    QCOMPARE(dir.read(QStringLiteral("parspik.txt")), std::string("old parspik"));
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".parsed")),
        QStringList());

    // The same folder is parsed again with ordinary writing, which also shows that the failed run
    // left nothing in the way. The result must equal the in-memory parse byte for byte.
    const StatsParseResult result = ParseStatsPage(dir.path(), observer, keepAlive);
    QCOMPARE(result.lineCount, expected.lineCount);
    QCOMPARE(result.parsedRecords, expected.parsedRecords);
    QCOMPARE(result.parspikRecords, expected.parspikRecords);
    QVERIFY(dir.read(QStringLiteral("parsed.txt")) == expected.parsed);
    QVERIFY(dir.read(QStringLiteral("parspik.txt")) == expected.parspik);
    // The shorter ".pars" catches leftovers of both outputs. The finished files are not matched,
    // as their names have no dot in front.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pars")),
             QStringList());
}

void InternetTest::pageThatIsNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("This is a folder, not a file.");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("This is not a regular file.");
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("The file does not exist.");
    // clang-format on
}

void InternetTest::pageThatIsNotAFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TempAppDir dir;
    const QString page = dir.file(QStringLiteral("CBSstats.txt"));
    // The folder comes with a page, which has to go before a folder or a FIFO can take its name.
    // The "missing" row needs nothing more than this.
    QFile::remove(page);
    if (kind == QStringLiteral("folder")) QVERIFY(QDir().mkdir(page));
    // A FIFO with no writer would hold a blocking open for ever.
    if (kind == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0600), 0);
    dir.write(QStringLiteral("parsed.txt"), "old parsed");
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    // A plain try is used because the path and the reason inside the error are checked too. QFAIL
    // leaves the function, so a parse that succeeds cannot slip past the catch.
    try {
        ParseStatsPage(dir.path(), observer, keepAlive);
        QFAIL("parsed a page that is not a file");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), page);
        QCOMPARE(e.reason(), reason);
    }
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), std::string("old parsed"));
}

// Uses the shipped page, picks and results as a reference: parsing the one must give the others
// byte for byte.
void InternetTest::shippedPageParsesToShippedFiles() {
    TempAppDir dir;
    // Both results are read before "old" is written over them. Without that overwrite, a parse
    // that wrote nothing would still pass the comparison.
    const std::string shippedParsed = dir.read(QStringLiteral("parsed.txt"));
    const std::string shippedParspik = dir.read(QStringLiteral("parspik.txt"));
    dir.write(QStringLiteral("parsed.txt"), "old");
    dir.write(QStringLiteral("parspik.txt"), "old");
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    const StatsParseResult result = ParseStatsPage(dir.path(), observer, keepAlive);
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), shippedParsed);
    QCOMPARE(dir.read(QStringLiteral("parspik.txt")), shippedParspik);
    QVERIFY(result.picksFileFound);
    QVERIFY(result.lineCount >= kStatsPageMinLines);
    QVERIFY(result.parsedRecords >= 300);
    // Every offered player of the sample season is on the page, and only those are in parspik.txt.
    const PicksTable picks = LoadPicksTable(dir.file(QStringLiteral("pickfile.pik")));
    const auto parspik = LoadParsedFile(dir.file(QStringLiteral("parspik.txt")));
    QCOMPARE(picks.count, kPicksInFile);
    QCOMPARE(result.parspikRecords, kPicksInFile);
    QCOMPARE(static_cast<int>(parspik.size()), kPicksInFile);
    // Matching goes by 10 characters of the name, but here the pick entry rebuilt from the
    // record's name, team and position must equal the pick in full. Together with the equal counts
    // this rules out a namesake taking a pick's place.
    for (const std::string& pick : picks.entries) {
        const auto found = std::find_if(parspik.begin(), parspik.end(), [&](const ParsedRecord& r) {
            return MakePickEntry(r.name, r.team, r.position) == pick;
        });
        QVERIFY2(found != parspik.end(), pick.c_str());
    }
    QCOMPARE(static_cast<int>(LoadParsedFile(dir.file(QStringLiteral("parsed.txt"))).size()),
             result.parsedRecords);
}

// A missing picks file is no error: parsed.txt is written as usual, parspik.txt is emptied rather
// than left with old records, and picksFileFound tells the caller why.
void InternetTest::parseWithoutPicksFile() {
    TempAppDir dir;
    QFile::remove(dir.file(QStringLiteral("pickfile.pik")));
    const std::string shippedParsed = dir.read(QStringLiteral("parsed.txt"));
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    const StatsParseResult result = ParseStatsPage(dir.path(), observer, keepAlive);
    QVERIFY(!result.picksFileFound);
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), shippedParsed);
    QCOMPARE(dir.read(QStringLiteral("parspik.txt")), std::string());
    QCOMPARE(result.parspikRecords, 0);
}

void InternetTest::failedParseKeepsOldFiles_data() {
    QTest::addColumn<int>("failAfter");  // -1: no page to read; -2: see the row
    // clang-format off
    QTest::newRow("no page") << -1;
    QTest::newRow("disk full in parsed.txt") << 100;
    QTest::newRow("disk full in parspik.txt") << -2;  // just past the whole of parsed.txt
    // clang-format on
}

void InternetTest::failedParseKeepsOldFiles() {
    QFETCH(int, failAfter);
    TempAppDir dir;
    if (failAfter == -1) QFile::remove(dir.file(QStringLiteral("CBSstats.txt")));
    // The size must be taken while the shipped parsed.txt is still there, before the next lines
    // replace it. With 100 bytes more, all of parsed.txt gets through and the failure falls in
    // parspik.txt.
    if (failAfter == -2)
        failAfter = static_cast<int>(dir.read(QStringLiteral("parsed.txt")).size()) + 100;
    dir.write(QStringLiteral("parsed.txt"), "old parsed");
    dir.write(QStringLiteral("parspik.txt"), "old parspik");
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    // After the -2 row has been given its real number, a negative value means the missing page.
    // That row gets an empty RawWrite, so that the error comes from reading. In the parspik.txt
    // row the old parsed.txt must survive too, although its successor was written in full.
    QVERIFY_THROWS_EXCEPTION(
        FileError, ParseStatsPage(dir.path(), observer, keepAlive,
                                  failAfter < 0 ? RawWrite{} : FailAfterBytes(failAfter)));
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), std::string("old parsed"));
    QCOMPARE(dir.read(QStringLiteral("parspik.txt")), std::string("old parspik"));
}

void InternetTest::addressFiles() {
    TempAppDir dir(false);
    // No file gives nullopt, which a caller can tell from an address that was stored as empty.
    QCOMPARE(LoadUrlFile(dir.path()), std::nullopt);
    // Stored exactly as the box holds it, a trailing line break included.
    const QString address = QStringLiteral(
        "http://stats.example.net/u/archive/hockey/nhl/sort/1998/ytd/AName.html\r\n");
    SaveUrlFile(dir.path(), address);
    // The address keeps its own CR LF inside the quotes and the record adds another after them, so
    // the file has two line ends for one value.
    QCOMPARE(dir.read(UrlFileName()), "\"" + address.toStdString() + "\"\r\n");
    QCOMPARE(LoadUrlFile(dir.path()), std::optional<QString>(address));
    // A failed save keeps the old address.
    QVERIFY_THROWS_EXCEPTION(
        FileError, SaveUrlFile(dir.path(), QStringLiteral("http://x/"), FailAfterBytes(3)));
    QCOMPARE(LoadUrlFile(dir.path()), std::optional<QString>(address));

    // An empty answer means the address is accepted. The e with an acute accent exists in Latin-1
    // and passes; the euro sign does not, and a double quote would end the stored field early, so
    // both are refused.
    QVERIFY(AddressRefusal(address).isEmpty());
    QVERIFY(AddressRefusal(QStringLiteral("http://caf\u00e9.example/")).isEmpty());
    QVERIFY(!AddressRefusal(QStringLiteral("http://x/\"a\"")).isEmpty());
    QVERIFY(!AddressRefusal(QStringLiteral("http://x/\u20ac")).isEmpty());
}

void InternetTest::statsHostSetting_data() {
    QTest::addColumn<QByteArray>("file");  // stathost.txt, or null for none
    QTest::addColumn<QString>("address");
    const QString path = QStringLiteral("/u/archive/hockey/nhl/sort/1997/ytd/AName.html\r\n");
    // clang-format off
    QTest::newRow("no setting") << QByteArray()
                                << QStringLiteral("http://stats.example.net") + path;
    QTest::newRow("host") << QByteArray("\"scores.example.org\"\r\n")
                          << QStringLiteral("http://scores.example.org") + path;
    QTest::newRow("host and port")
        << QByteArray("\"127.0.0.1:8080\"\r\n") << QStringLiteral("http://127.0.0.1:8080") + path;
    // The text has a slash and a query in it, so it is no bare host. The setting is then ignored
    // as a whole and the built-in host used, with no part of it kept.
    QTest::newRow("not a plain host") << QByteArray("\"evil.example/x?y=\"\r\n")
                                      << QStringLiteral("http://stats.example.net") + path;
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("http://stats.example.net") + path;
    // clang-format on
}

void InternetTest::statsHostSetting() {
    QFETCH(QByteArray, file);
    QFETCH(QString, address);
    TempAppDir dir(false);
    // A null array means no file is written, while the "empty" row is not null and writes a file
    // of no bytes. Testing isEmpty here would merge the two cases.
    if (!file.isNull()) dir.write(StatsHostFileName(), file.toStdString());
    QCOMPARE(DefaultStatsAddress(dir.path()), address);
}

void InternetTest::rawStatsRecord() {
    // The page exactly as received, double quotes and line breaks unchanged.
    QCOMPARE(FormatRawStatsRecord("<A HREF=\"x\">\r\nline\n", QStringLiteral("http://h/p\r\n")),
             std::string("\"<A HREF=\"x\">\r\nline\n\",\"http://h/p\r\n\"\r\n"));
    // Line feeds of the record count as lines: its own closing one and any in the address.
    std::string page;
    for (int i = 0; i < 97; ++i) page += "line\n";
    // The 97 lines of the page, the line feed in the address and the one closing the record make
    // 99.
    QCOMPARE(Parse(FormatRawStatsRecord(page, QStringLiteral("http://h/p\r\n"))).lineCount, 99);
}

// Runs the parse command three ways, on the shipped files, on a short page without picks and with
// no page, and checks the exit status, the output and the messages of each.
void InternetTest::cliParse() {
    TempAppDir dir;
    CliRun r = Cli({QStringLiteral("parse"), QStringLiteral("--appdir"), dir.path()});
    QCOMPARE(r.status, 0);
    const int records =
        static_cast<int>(LoadParsedFile(dir.file(QStringLiteral("parsed.txt"))).size());
    const std::string page = dir.read(QStringLiteral("CBSstats.txt"));
    // The expected line count comes from the page itself and the record count from the parsed.txt
    // just written, so the report is checked against the files rather than against fixed numbers.
    QCOMPARE(QString::fromStdString(r.out),
             QStringLiteral("Lines read: %1\nparsed.txt: %2 records\nparspik.txt: 98 records\n")
                 .arg(std::count(page.begin(), page.end(), '\n'))
                 .arg(records));
    QCOMPARE(r.err, std::string());

    // A short page without a picks file: both told, the files rewritten all the same.
    dir.write(QStringLiteral("CBSstats.txt"),
              "\"" + PageLine("Orr, Bobby", "BOS", "D", "1", "2", "3", "5") + "\n\",\"x\"\r\n");
    QFile::remove(dir.file(QStringLiteral("pickfile.pik")));
    r = Cli({QStringLiteral("parse"), QStringLiteral("--appdir=") + dir.path()});
    QCOMPARE(r.status, 0);
    // The two lines are the player's and the one that closes the stored record. So small a count
    // brings the warning below, but the status stays 0.
    QCOMPARE(r.out, std::string("Lines read: 2\nparsed.txt: 1 records\nparspik.txt: 0 records\n"));
    QVERIFY(r.err.find("This may not be a Stats file.\nUse notepad to check CBSstats.txt\nbefofe "
                       "updating the stats") != std::string::npos);
    QVERIFY(r.err.find("pickfile.pik") != std::string::npos);
    QCOMPARE(dir.read(QStringLiteral("parspik.txt")), std::string());

    QFile::remove(dir.file(QStringLiteral("CBSstats.txt")));
    r = Cli({QStringLiteral("parse"), QStringLiteral("--appdir"), dir.path()});
    // Status 1 stands for a parse that failed, here with the missing file named, and 2 for a
    // command line that was not understood.
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.find("CBSstats.txt") != std::string::npos);
    QCOMPARE(Cli({QStringLiteral("parse"), QStringLiteral("extra")}).status, 2);
}

// Makes a main with a QCoreApplication and no display. The moc file has to be included after the
// class, because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_GUILESS_MAIN(InternetTest)
#include "test_internet.moc"
