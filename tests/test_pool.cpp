// SPDX-License-Identifier: GPL-3.0-or-later
// The pool in memory, its files, totals and ranking.

#include <QTemporaryDir>
#include <QTest>

#include "base/fields.h"
#include "base/numbers.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "support/disk_full.h"
#include "support/failing_writer.h"
#include "support/pool_builder.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Stands in for the current date wherever a test opens a pool or parses a header. A header without
// a date must then read as 03-15-1998 on whatever day the tests run.
const QDate kToday(1998, 3, 15);

// A pool of the given client points, P picks each; pick k of client c has points c*10+k so the
// blocks are recognisable after moving.
PoolState MakePool(const std::vector<int>& clientPoints, int perClient = 14) {
    PoolState pool = PoolBuilder(static_cast<int>(clientPoints.size()), perClient)
                         .picks([](PickRow& p, const PickAt& at) {
                             // The player text names its first owner and place, "P2-5" for pick 5
                             // of client 2, so a row can still be traced after ranking has moved
                             // it.
                             p.player =
                                 "P" + std::to_string(at.client) + "-" + std::to_string(at.k);
                         })
                         .build();
    // Clients are numbered from 1 in the table but from 0 in the vector, hence c - 1. The totals
    // are set directly and need not equal the sum of the picks, since ranking goes by the stored
    // totals.
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        pool.clients[c].points = clientPoints[static_cast<std::size_t>(c - 1)];
    return pool;
}

// Records what the pool code reports so that a test can check it after the call: the lines printed
// since the last clear, each busy switch in order, and how often the display was cleared.
class CollectProgress final : public ProgressSink {
public:
    // Clearing also drops the lines collected so far. Code that clears after printing would
    // therefore leave a test with fewer lines than it expects.
    void clear() override { lines.clear(), ++clears; }
    void printLine(const std::string& t) override { lines.push_back(t); }
    void setBusy(bool b) override { busy.push_back(b); }
    std::vector<std::string> lines;
    std::vector<bool> busy;
    int clears = 0;
};

// Data file text for two clients of 14 picks: each client record is followed by its own picks, 30
// records in all. A pick holds player, team, position, goals, assists, games and points.
std::string TwoClientData() {
    // The stored total of 7 deliberately differs from the picks below, whose points k % 3 add up
    // to 15. A load that recomputed totals would show at once.
    std::string d = "\"SMITH, JOHN\",3,4,7,5\r\n";
    // Pick 2 gets 0 games while the others get 10, which gives the load something to raise.
    for (int k = 1; k <= 14; ++k)
        d += "\"PLAYER " + std::to_string(k) + "\",\"NYR\",\" C \"," + std::to_string(k % 3) +
             ",0," + std::to_string(k == 2 ? 0 : 10) + "," + std::to_string(k % 3) + "\r\n";
    d += "\"DOE, JANE\",0,0,0,0\r\n";
    for (int k = 1; k <= 14; ++k)
        d += "\"OTHER " + std::to_string(k) + "\",\"BOS\",\" LW\",0,0,1,0\r\n";
    return d;
}

}  // namespace

// Qt Test calls the private slots one after another and runs a slot once for each row that the
// slot of the same name ending in _data supplies. Every test builds its own pool and folder, so
// none depends on what another left behind.
class PoolTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void roundHalfEven();
    void numberFormats();
    void int16IsChecked();

    void readsFieldsInSequence_data();
    void readsFieldsInSequence();
    void readErrors_data();
    void readErrors();
    void emptyFieldAfterLastComma_data();
    void emptyFieldAfterLastComma();
    void writesFieldSyntax();

    void derivePoolPaths_data();
    void derivePoolPaths();
    void pairingOnCaseSensitiveFolder_data();
    void pairingOnCaseSensitiveFolder();
    void newPoolKeepsOtherPoolsHeader();
    void headerForms_data();
    void headerForms();
    void sizePoolTables();
    void loadsDataAndRaisesZeroGames();
    void roundTripIsByteForByte();
    void commaInNameSurvives();
    void headerPromisingMoreClientsFails();
    void failedParseLeavesTablesAlone();

    void saveReplacesBothFilesOrNeither();
    void saveOnFullDiskIsReported();
    void saveRefusesTextWithQuote();

    void openRejectsBadInput_data();
    void openRejectsBadInput();

    void rankClients_data();
    void rankClients();
    void rankCarriesPickBlocksAndSortsPicks();
    void rankSingleClientLeavesPicks();
    void recomputeTotals();
    void recomputeOverflowLeavesTotals();
    void weekBaseGivesZeroWeekPoints();
};

// The rows set out the rule: blanks are skipped even between digits, reading stops at the first
// character that cannot continue the number, and text without a number gives 0 instead of an
// error.
void PoolTest::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // clang-format off
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("blanks anywhere") << " 1 2 3" << 123.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-7" << -7.0;
    QTest::newRow("decimal") << "2.5x" << 2.5;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    // D is taken as an exponent letter just like E, so 2d2 is 2 times 100.
    QTest::newRow("D exponent") << "2d2" << 200.0;
    // An exponent letter with no digits after it ends the number, and the 5 before it still
    // counts.
    QTest::newRow("E without digits") << "5E" << 5.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    // clang-format on
}

void PoolTest::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text.toStdString()), value);
}

// A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. Adding a half and
// truncating would give 3 for the first.
void PoolTest::roundHalfEven() {
    QCOMPARE(RoundHalfEven(2.5), 2.0);
    QCOMPARE(RoundHalfEven(3.5), 4.0);
    QCOMPARE(RoundHalfEven(-2.5), -2.0);
    QCOMPARE(RoundHalfEven(2.6), 3.0);
    QCOMPARE(RoundHalfEven(0.4), 0.0);
    // Both ends of the 16-bit range are accepted, and one step beyond is an error, not a wrap to
    // the other sign.
    QCOMPARE(ReadInt16("32767").value(), 32767);
    QCOMPARE(ReadInt16("-32768").value(), -32768);
    QVERIFY_THROWS_EXCEPTION(OverflowError, ReadInt16("32768"));
    // A value too large even for a double has to end in the same error as 32768.
    QVERIFY_THROWS_EXCEPTION(OverflowError, ReadInt16("1e999"));
    // The range applies to the rounded value: 32767.4 is above the limit as it stands but rounds
    // to 32767 and fits.
    QCOMPARE(ReadInt16("32767.4").value(), 32767);
}

void PoolTest::numberFormats() {
    // The page form shows at least two and at most four decimals: 17/12 becomes 1.4167, while 0.5
    // is padded to 0.50.
    QCOMPARE(FormatPointsPerGamePage(17.0f / 12.0f), std::string("1.4167"));
    QCOMPARE(FormatPointsPerGamePage(0.5f), std::string("0.50"));
    QCOMPARE(FormatPointsPerGamePage(2.0f), std::string("2.00"));
    // The report form shows at least one and at most two decimals, so the same 17/12 becomes 1.42
    // and 2 becomes 2.0.
    QCOMPARE(FormatPointsPerGameReport(17.0f / 12.0f), std::string("1.42"));
    QCOMPARE(FormatPointsPerGameReport(0.5f), std::string("0.5"));
    QCOMPARE(FormatPointsPerGameReport(2.0f), std::string("2.0"));
    QCOMPARE(FormatPointsPerGamePage(-0.5f), std::string("-0.50"));
    // A number item keeps a place for the sign, blank when the number is not negative, and ends in
    // a blank. That makes 12 four characters wide and -3 three.
    QCOMPARE(FormatNumberItem(12), std::string(" 12 "));
    QCOMPARE(FormatNumberItem(-3), std::string("-3 "));
    // Single precision items carry up to seven significant digits, drop the zero before the point,
    // and show a whole value without a point.
    QCOMPARE(FormatSingleItem(17.0f / 12.0f), std::string(" 1.416667 "));
    QCOMPARE(FormatSingleItem(0.5f), std::string(" .5 "));
    QCOMPARE(FormatSingleItem(-0.5f), std::string("-.5 "));
    QCOMPARE(FormatSingleItem(2.0f), std::string(" 2 "));
}

// Each operation has to throw when its result leaves -32768 to 32767, since a silent wrap would
// turn a large total negative.
void PoolTest::int16IsChecked() {
    Int16 a = 32767;
    QVERIFY_THROWS_EXCEPTION(OverflowError, a + Int16(1));
    QVERIFY_THROWS_EXCEPTION(OverflowError, Int16(-32768) - Int16(1));
    QVERIFY_THROWS_EXCEPTION(OverflowError, Int16(200) * Int16(200));
    // The range has one more negative value than positive ones, so the lowest number has no
    // counterpart: its negation, 32768, does not fit.
    QVERIFY_THROWS_EXCEPTION(OverflowError, -Int16(-32768));
    QVERIFY_THROWS_EXCEPTION(OverflowError, Int16(40000));
    // 2340 clients of 14 picks make 32760 rows, the largest table of that width that still fits.
    // One more client gives 32774.
    QCOMPARE((Int16(2340) * Int16(14)).value(), 32760);
}

void PoolTest::readsFieldsInSequence_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("texts");  // read every field as text
    // clang-format off
    QTest::newRow("quoted comma") << QByteArray("\"SMITH, JOHN\",12\r\n") << QStringList{"SMITH, JOHN", "12"};
    // A line end separates fields exactly as a comma does, so the reader yields one run of fields
    // and takes no notice of where records stop.
    QTest::newRow("line end separates") << QByteArray("1\r\n2,3\r\n") << QStringList{"1", "2", "3"};
    // Blanks around an unquoted field are dropped, but those inside quotes belong to the text and
    // stay.
    QTest::newRow("leading blanks skipped, trailing dropped")
        << QByteArray("  abc  ,  \"  x \"\r\n") << QStringList{"abc", "  x "};
    // A valid date between number signs comes back as text in month-day-year order. The next row
    // has month 13, so it is no date and keeps its signs.
    QTest::newRow("date literal") << QByteArray("#1998-03-15#\r\n") << QStringList{"03-15-1998"};
    QTest::newRow("bad date stays text") << QByteArray("#1998-13-45#\r\n") << QStringList{"#1998-13-45#"};
    QTest::newRow("LF only") << QByteArray("1\n2\n") << QStringList{"1", "2"};
    QTest::newRow("CR only") << QByteArray("1\r2\r") << QStringList{"1", "2"};
    // Without a closing quote, commas and line ends no longer separate anything, and the rest of
    // the file becomes one field.
    QTest::newRow("unterminated quote runs to the end") << QByteArray("\"abc\r\ndef") << QStringList{"abc\r\ndef"};
    QTest::newRow("empty line is an empty field") << QByteArray("1\r\n\r\n2\r\n") << QStringList{"1", "", "2"};
    // Whatever stands between a closing quote and the next separator is dropped, so the stray xy
    // neither joins the text nor becomes a field.
    QTest::newRow("garbage after closing quote") << QByteArray("\"a\"xy,b\r\n") << QStringList{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("1,2") << QStringList{"1", "2"};
    // clang-format on
}

void PoolTest::readsFieldsInSequence() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, texts);
    // The view does not own the bytes. It points into data, which is declared first and so
    // outlives the reader.
    FieldReader reader(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                       QStringLiteral("f"));
    QStringList got;
    while (!reader.atEnd()) got << QString::fromLatin1(reader.readText());
    // Comparing whole lists also catches a wrong number of fields, for example an extra empty one
    // made out of the final line end.
    QCOMPARE(got, texts);
    QVERIFY_THROWS_EXCEPTION(FileError, reader.readText());
}

void PoolTest::readErrors_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("past end") << QByteArray("1\r\n") << "Input past end of file.";
    // Blank lines at the end hold no field, so the second read fails here as it does in the row
    // above. A blank line with a field after it does count as an empty field.
    QTest::newRow("blank tail is past end") << QByteArray("1\r\n  \r\n\r\n") << "Input past end of file.";
    QTest::newRow("overflow") << QByteArray("1,32768\r\n") << "does not fit";
    QTest::newRow("negative overflow") << QByteArray("1,-40000\r\n") << "does not fit";
    // clang-format on
}

void PoolTest::readErrors() {
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    FieldReader reader(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                       QStringLiteral("pool.dat"));
    // The reader does not find record numbers itself; the caller announces them. The 7 has no
    // relation to the data, so finding it in the error shows that it was carried over.
    reader.beginRecord(7);
    QCOMPARE(reader.readInt16().value(), 1);
    // A try block is used instead of the throws macro because the path, record and reason inside
    // the exception are checked too.
    try {
        reader.readInt16();
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), QStringLiteral("pool.dat"));
        QCOMPARE(e.record(), 7);
        QVERIFY2(e.reason().contains(reason), qPrintable(e.reason()));
    }
}

void PoolTest::emptyFieldAfterLastComma_data() {
    QTest::addColumn<QByteArray>("tail");  // what follows the data file's last comma
    // clang-format off
    QTest::newRow("blanks, then CR LF") << QByteArray("  \r\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("end of file") << QByteArray();
    QTest::newRow("blanks, then blank lines") << QByteArray("  \r\n\r\n  ");
    // clang-format on
}

void PoolTest::emptyFieldAfterLastComma() {
    // A field with no number reads as 0 wherever it stands, also as the very last field of the
    // file: a comma announces it, so it is no "Input past end of file".
    QFETCH(QByteArray, tail);
    const QByteArray bytes = QByteArray("1,") + tail;
    FieldReader reader(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       QStringLiteral("f"));
    QCOMPARE(reader.readInt16().value(), 1);
    QCOMPARE(reader.readInt16().value(), 0);
    // After the announced empty field the data really is at its end: the comma gives one more
    // field, not an endless supply of zeros.
    QVERIFY(reader.atEnd());
    QVERIFY_THROWS_EXCEPTION(FileError, reader.readInt16());

    // The same at the end of a pool's data file: the last pick's points are blank.
    QByteArray data = QByteArray::fromStdString(ReadBytes(TestData(QStringLiteral("small.dat"))));
    // Guards the cut below: if small.dat ended differently, chopping three bytes would not remove
    // exactly the 2 and its CR LF and leave the comma as the last byte.
    QVERIFY(data.endsWith(",2\r\n"));
    data.chop(3);
    data += tail;
    PoolState pool;
    // The tables must be sized before the parse, which takes its counts from the pool. Three
    // clients of three picks make nine rows, so picks[9] is the last pick in the file.
    pool.clientCount = 3;
    pool.picksPerClient = 3;
    SizePoolTables(pool);
    ParsePoolData(pool, std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                  QStringLiteral("small.dat"));
    QCOMPARE(pool.picks[9].player, std::string("KARLSSON, TONY   "));
    // The games value next to the blank field must be untouched, which shows that the 0 went into
    // points and that no field has shifted.
    QCOMPARE(pool.picks[9].games.value(), 3);
    QCOMPARE(pool.picks[9].points.value(), 0);
}

// The writer is the counterpart of the reader: text goes in quotes with its blanks, numbers carry
// none of the padding of the printed items, commas stand between fields, and a record ends in CR
// LF.
void PoolTest::writesFieldSyntax() {
    FieldWriter w;
    w.text(" A, B ").number(Int16(-3)).number(Int16(12)).date(QDate(1998, 3, 5)).endRecord();
    w.text("x").endRecord();
    QCOMPARE(w.bytes(), std::string("\" A, B \",-3,12,#1998-03-05#\r\n\"x\"\r\n"));
    // The syntax has no way to write a quote inside quoted text; the reader would take it as the
    // closing one. The writer therefore refuses the text.
    QVERIFY_THROWS_EXCEPTION(RinkbookError, FieldWriter().text("a\"b"));
    FieldWriter r;
    // Whole values are written without a decimal point, so a real 12 looks the same in the file as
    // an integer 12.
    r.real(12.0).real(-3.0).real(2.5).endRecord();
    QCOMPARE(r.bytes(), std::string("12,-3,2.5\r\n"));
}

// Expected names when only the extension changes. Its case pattern carries over letter by letter,
// so .DAT pairs with .DEF and .Dat with .Def.
void PoolTest::derivePoolPaths_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("data");
    // clang-format off
    QTest::newRow("upper case extension: the chosen file is the data file") << "/p/WEST.DAT" << "/p/WEST.DEF" << "/p/WEST.DAT";
    QTest::newRow("mixed case extension") << "/p/West.Dat" << "/p/West.Def" << "/p/West.Dat";
    // An extension other than dat is replaced in both names, so the chosen file itself is then
    // neither of the two.
    QTest::newRow("another extension") << "/p/west.txt" << "/p/west.def" << "/p/west.dat";
    QTest::newRow("cancelled dialog") << "*.dat" << "*.def" << "*.dat";
    // The dot in a.b belongs to the folder. Taking it for the start of an extension would cut the
    // path to /home/a, so here the extension is added instead.
    QTest::newRow("dot in folder") << "/home/a.b/pool" << "/home/a.b/pool.def" << "/home/a.b/pool.dat";
    QTest::newRow("dot in folder with extension") << "/home/a.b/pool.dat" << "/home/a.b/pool.def" << "/home/a.b/pool.dat";
    QTest::newRow("two dots") << "/p/my.pool.dat" << "/p/my.pool.def" << "/p/my.pool.dat";
    QTest::newRow("backslash folder") << "C:\\a.b\\West.dat" << "C:\\a.b\\West.def" << "C:\\a.b\\West.dat";
    // clang-format on
}

void PoolTest::derivePoolPaths() {
    QFETCH(QString, chosen);
    QFETCH(QString, header);
    QFETCH(QString, data);
    PoolPaths p = DerivePoolPaths(chosen);
    QCOMPARE(p.headerPath, header);
    QCOMPARE(p.dataPath, data);
}

// The rows fix the order of preference for the header: first the name with the same case pattern
// as the chosen file, then the chosen base name with a small def, then a name that differs only in
// case. They need a file system that tells WEST.DAT from WEST.dat.
void PoolTest::pairingOnCaseSensitiveFolder_data() {
    QTest::addColumn<QStringList>("files");  // in the folder; the first two clients of each differ
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("data");
    // clang-format off
    QTest::newRow("copied from another system") << QStringList{"WEST.DAT", "WEST.DEF"} << "WEST.DAT" << "WEST.DEF" << "WEST.DAT";
    QTest::newRow("header as the pairing writes it") << QStringList{"WEST.DAT", "WEST.def"} << "WEST.DAT" << "WEST.def" << "WEST.DAT";
    QTest::newRow("header in small letters") << QStringList{"WEST.DAT", "west.def"} << "WEST.DAT" << "west.def" << "WEST.DAT";
    QTest::newRow("exact case among several") << QStringList{"WEST.DAT", "WEST.DEF", "WEST.def", "west.def"} << "WEST.DAT" << "WEST.DEF" << "WEST.DAT";
    QTest::newRow("def among other cases") << QStringList{"WEST.DAT", "West.DEF", "WEST.def", "west.def"} << "WEST.DAT" << "WEST.def" << "WEST.DAT";
    QTest::newRow("chosen file, not its namesake") << QStringList{"WEST.DAT", "WEST.dat", "WEST.def"} << "WEST.DAT" << "WEST.def" << "WEST.DAT";
    QTest::newRow("the namesake when chosen") << QStringList{"WEST.DAT", "WEST.dat", "WEST.def", "WEST.DEF"} << "WEST.dat" << "WEST.def" << "WEST.dat";
    // An empty header column means there is nothing to pair with; the test then expects the
    // derived name and a failing open.
    QTest::newRow("no header at all") << QStringList{"WEST.DAT"} << "WEST.DAT" << "" << "WEST.DAT";
    // clang-format on
}

void PoolTest::pairingOnCaseSensitiveFolder() {
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QString, header);
    QFETCH(QString, data);
    TempAppDir dir(false);
    // Each data file holds one client named after the file; each header says one client.
    for (const QString& name : files) {
        // Each file carries its own name as content, the header in its date field and the data
        // file in the client name. After opening, the pool itself tells which files were read.
        if (name.endsWith(QStringLiteral("def"), Qt::CaseInsensitive))
            dir.write(name, "1,1,\"" + name.toStdString() + "\"\r\n");
        else
            dir.write(name,
                      "\"" + name.toStdString() + "\",0,0,0,0\r\n\"P\",\"T\",\"C\",0,0,1,0\r\n");
    }
    const PoolPaths paths = DerivePoolPaths(dir.file(chosen));
    QCOMPARE(paths.dataPath, dir.file(data));
    if (header.isEmpty()) {
        // With no candidate in the folder the derived name follows the case of the chosen
        // WEST.DAT. Only the row without a header gets here, so the name can be fixed.
        QCOMPARE(paths.headerPath, dir.file(QStringLiteral("WEST.DEF")));
        QVERIFY_THROWS_EXCEPTION(FileError, OpenPoolFiles(dir.file(chosen), kToday));
        return;
    }
    QCOMPARE(paths.headerPath, dir.file(header));
    const PoolState pool = OpenPoolFiles(dir.file(chosen), kToday);
    QCOMPARE(pool.headerPath, dir.file(header));
    QCOMPARE(pool.dataPath, dir.file(data));
    // Matching paths alone would not prove that those files were read; the date and the client
    // name come from their contents.
    QCOMPARE(QString::fromStdString(pool.updateDate), header);
    QCOMPARE(QString::fromStdString(pool.clients[1].name), data);
}

void PoolTest::newPoolKeepsOtherPoolsHeader() {
    // A new pool whose name differs from a pool beside it only in case pairs with a header of
    // its own, never with that pool's.
    TempAppDir dir(false);
    // Only the names count in this test. Nothing is opened as a pool, so a data file holding just
    // x will do.
    dir.write(QStringLiteral("WEST.DAT"), "x");
    dir.write(QStringLiteral("WEST.DEF"), "1,1\r\n");
    // WEST.dat does not exist yet, and the only header in the folder belongs to WEST.DAT. Pairing
    // with it by ignoring case would let a save of the new pool overwrite the other pool's header.
    const PoolPaths fresh = DerivePoolPaths(dir.file(QStringLiteral("WEST.dat")));
    QCOMPARE(fresh.dataPath, dir.file(QStringLiteral("WEST.dat")));
    QCOMPARE(fresh.headerPath, dir.file(QStringLiteral("WEST.def")));
    QCOMPARE(DerivePoolPaths(dir.file(QStringLiteral("WEST.DAT"))).headerPath,
             dir.file(QStringLiteral("WEST.DEF")));
}

// The third field is optional, and today's date takes its place when it is absent. Text that is no
// date is kept as it is.
void PoolTest::headerForms_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QString>("date");
    // clang-format off
    QTest::newRow("three fields") << QByteArray("5,14,\"10-02-1997\"\r\n") << 5 << "10-02-1997";
    QTest::newRow("two fields: today") << QByteArray("5,14\r\n") << 5 << "03-15-1998";
    // The blank line must not count as an empty third field, or the pool would end up with an
    // empty date instead of today's.
    QTest::newRow("two fields, blank tail: today") << QByteArray("5,14\r\n\r\n") << 5 << "03-15-1998";
    QTest::newRow("date literal") << QByteArray("2,14,#1997-12-01#\r\n") << 2 << "12-01-1997";
    QTest::newRow("free text date") << QByteArray("2,14,\"the first week\"\r\n") << 2 << "the first week";
    // clang-format on
}

void PoolTest::headerForms() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, clients);
    QFETCH(QString, date);
    PoolHeader h =
        ParsePoolHeader(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        QStringLiteral("h.def"), kToday);
    QCOMPARE(h.clientCount.value(), clients);
    QCOMPARE(h.picksPerClient.value(), 14);
    QCOMPARE(QString::fromLatin1(h.updateDate), date);
    // The date is saved back as quoted text.
    PoolState pool;
    pool.clientCount = h.clientCount;
    pool.picksPerClient = h.picksPerClient;
    pool.updateDate = h.updateDate;
    // All forms are saved the same way, with three fields: 5,14 alone comes back as
    // 5,14,"03-15-1998", and a date literal returns as quoted text.
    QCOMPARE(FormatPoolHeader(pool),
             std::to_string(clients) + ",14,\"" + date.toStdString() + "\"\r\n");
}

void PoolTest::sizePoolTables() {
    PoolState pool = MakePool({1, 2, 3});
    // Pick rows form one table numbered from 1, with the clients' blocks end to end: client c of
    // 14 picks owns rows (c - 1) * 14 + 1 to c * 14, so client 2 has 15 to 28.
    QCOMPARE(pool.pickRowCount.value(), 42);
    QCOMPARE(pool.firstPickRow(2), 15);
    QCOMPARE(pool.lastPickRow(2), 28);
    PoolState fresh;
    fresh.clientCount = 2;
    fresh.picksPerClient = 14;
    SizePoolTables(fresh);
    // Row 28 is the last of 2 times 14. Reading it shows that the table reaches that far and that
    // new rows start out with default values.
    QCOMPARE(fresh.picks[28], PickRow{});
    QCOMPARE(fresh.clients[2], ClientRow{});
    // 2341 clients of 14 picks: an overflow, and the tables stay as they were.
    PoolState before = pool;
    pool.clientCount = 2341;
    QVERIFY_THROWS_EXCEPTION(OverflowError, SizePoolTables(pool));
    QCOMPARE(pool.pickRowCount.value(), 42);
    // The count is checked before anything is resized, so an error leaves the caller with usable
    // tables.
    QVERIFY(pool.picks == before.picks && pool.clients == before.clients);
    pool.clientCount = 0;
    QVERIFY_THROWS_EXCEPTION(RinkbookError, SizePoolTables(pool));
}

void PoolTest::loadsDataAndRaisesZeroGames() {
    PoolState pool;
    pool.clientCount = 2;
    pool.picksPerClient = 14;
    SizePoolTables(pool);
    ParsePoolData(pool, TwoClientData(), QStringLiteral("two.dat"));
    QCOMPARE(QString::fromLatin1(pool.clients[1].name), QStringLiteral("SMITH, JOHN"));
    QCOMPARE(pool.clients[1].prevPoints.value(), 5);
    QCOMPARE(QString::fromLatin1(pool.picks[2].player), QStringLiteral("PLAYER 2"));
    // Pick 2 was stored with 0 games: raised to 1, and its appg is its points.
    QCOMPARE(pool.picks[2].games.value(), 1);
    QCOMPARE(pool.picks[2].appg, 2.0f);
    // For the other picks appg is points divided by games, here 1 point in 10 games.
    QCOMPARE(pool.picks[1].appg, 1.0f / 10.0f);
    QCOMPARE(QString::fromLatin1(pool.picks[15].position), QStringLiteral(" LW"));
    // The totals are taken as stored, not recomputed.
    QCOMPARE(pool.clients[1].points.value(), 7);
    const std::string saved = FormatPoolData(pool);
    // The raised value is what gets saved: pick 2 came in with 0 games and goes out with 1. A file
    // containing zeros therefore does not survive load and save unchanged.
    QVERIFY(saved.find("\"PLAYER 2\",\"NYR\",\" C \",2,0,1,2\r\n") != std::string::npos);
}

void PoolTest::roundTripIsByteForByte() {
    TempAppDir dir;
    const QString chosen = dir.file(QStringLiteral("sample.dat"));
    // Both files are read before the pool is opened and saved, because the save writes over these
    // same paths.
    const std::string header = ReadBytes(dir.file(QStringLiteral("sample.def")));
    const std::string data = ReadBytes(chosen);
    PoolState pool = OpenPoolFiles(chosen, kToday);
    QCOMPARE(pool.clientCount.value(), 6);
    SavePool(pool);
    QCOMPARE(ReadBytes(dir.file(QStringLiteral("sample.def"))), header);
    QCOMPARE(ReadBytes(chosen), data);
    // A pool of 2 clients of 14 picks has 30 records.
    PoolState two;
    two.clientCount = 2;
    two.picksPerClient = 14;
    SizePoolTables(two);
    ParsePoolData(two, TwoClientData(), QStringLiteral("x"));
    std::string formatted = FormatPoolData(two);
    // Two clients with one record and 14 picks each make 30 line ends. QCOMPARE wants the same
    // type on both sides, and std::count returns a signed difference type, which is long on 64-bit
    // Linux; hence the L.
    QCOMPARE(std::count(formatted.begin(), formatted.end(), '\n'), 30L);
}

void PoolTest::commaInNameSurvives() {
    TempAppDir dir(false);
    PoolState pool = MakePool({5});
    // SavePool writes to the paths held in the pool, so a pool built in memory needs both set
    // first.
    pool.headerPath = dir.file(QStringLiteral("c.def"));
    pool.dataPath = dir.file(QStringLiteral("c.dat"));
    pool.updateDate = "03-15-1998";
    pool.clients[1].name = "SMITH, JOHN";
    SavePool(pool);
    PoolState back = OpenPoolFiles(pool.dataPath, kToday);
    QCOMPARE(QString::fromLatin1(back.clients[1].name), QStringLiteral("SMITH, JOHN"));
    // The last pick is compared because a name split at its comma would shift every field after
    // it.
    QCOMPARE(back.picks[14].player, pool.picks[14].player);
}

void PoolTest::headerPromisingMoreClientsFails() {
    TempAppDir dir(false);
    // Three clients of 14 picks need 45 records, and the data file has 30. The header is valid by
    // itself, so the error must name the data file.
    dir.write(QStringLiteral("p.def"), "3,14,\"x\"\r\n");
    dir.write(QStringLiteral("p.dat"), TwoClientData());
    try {
        OpenPoolFiles(dir.file(QStringLiteral("p.dat")), kToday);
        QFAIL("opened");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), dir.file(QStringLiteral("p.dat")));
        QCOMPARE(e.record(), 31);  // the 31st record is the one that is missing
        QCOMPARE(e.reason(), QStringLiteral("Input past end of file."));
    }
}

void PoolTest::failedParseLeavesTablesAlone() {
    PoolState pool;
    pool.clientCount = 2;
    pool.picksPerClient = 14;
    SizePoolTables(pool);
    ParsePoolData(pool, TwoClientData(), QStringLiteral("x"));
    PoolState before = pool;
    std::string broken = TwoClientData();
    // The first half consists of good records, so the parse fails only after it has got under way,
    // not on its first field.
    broken.resize(broken.size() / 2);
    QVERIFY_THROWS_EXCEPTION(FileError, ParsePoolData(pool, broken, QStringLiteral("x")));
    QVERIFY(pool.clients == before.clients);
    QVERIFY(pool.picks == before.picks);
}

void PoolTest::saveReplacesBothFilesOrNeither() {
    TempAppDir dir(false);
    PoolState pool = MakePool({5, 9});
    pool.headerPath = dir.file(QStringLiteral("w.def"));
    pool.dataPath = dir.file(QStringLiteral("w.dat"));
    pool.updateDate = "old";
    SavePool(pool);
    const std::string oldHeader = ReadBytes(pool.headerPath);
    const std::string oldData = ReadBytes(pool.dataPath);
    // "new" is as long as "old", so the header about to be written has the same 12 bytes as
    // oldHeader. The limits are thus 0, 3, 12 and 112 bytes, and at 112 the header fits while the
    // longer data file fails.
    pool.updateDate = "new";
    pool.clients[1].name = "CHANGED";
    // Fail at several depths: in the header, at its end, in the data file.
    for (std::size_t limit :
         {std::size_t(0), std::size_t(3), oldHeader.size(), oldHeader.size() + 100}) {
        // Each file has its own count; make the data file fail by giving the header room.
        QVERIFY_THROWS_EXCEPTION(FileError, SavePool(pool, FailAfterBytes(limit)));
        // Both files are checked after each failure, since a new header beside old data would be a
        // mismatched pair even though each file is whole.
        QCOMPARE(ReadBytes(pool.headerPath), oldHeader);
        QCOMPARE(ReadBytes(pool.dataPath), oldData);
    }
    // Hidden files are included in the count because a temporary file with a hidden name would
    // otherwise go unnoticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
             2);  // no temporaries left
    // The failed attempts must not spoil the pool in memory either: the same object saves normally
    // once writing works.
    SavePool(pool);
    QVERIFY(ReadBytes(pool.headerPath).find("new") != std::string::npos);
}

void PoolTest::saveOnFullDiskIsReported() {
    // A file-size limit makes the disk "full" part way through the data file, as root too.
    TempAppDir dir(false);
    PoolState pool = MakePool({5, 9, 11});
    pool.headerPath = dir.file(QStringLiteral("r.def"));
    pool.dataPath = dir.file(QStringLiteral("r.dat"));
    SavePool(pool);
    const std::string oldHeader = ReadBytes(pool.headerPath);
    const std::string oldData = ReadBytes(pool.dataPath);
    pool.clients[1].name = "CHANGED";
    bool threw = false;
    QString message;
    try {
        // The limit object lives only inside the try block, so it is gone before the files are
        // read back and compared.
        DiskFull full(1000);
        SavePool(pool);
    } catch (const FileError& e) {
        threw = true;
        message = e.message();
    }
    QVERIFY(threw);
    // The header is a single short record and fits under the limit, so the message has to name the
    // data file as the one that failed.
    QVERIFY2(message.contains(pool.dataPath), qPrintable(message));
    QCOMPARE(ReadBytes(pool.headerPath), oldHeader);
    QCOMPARE(ReadBytes(pool.dataPath), oldData);
}

void PoolTest::saveRefusesTextWithQuote() {
    TempAppDir dir(false);
    PoolState pool = MakePool({5});
    pool.headerPath = dir.file(QStringLiteral("q.def"));
    pool.dataPath = dir.file(QStringLiteral("q.dat"));
    SavePool(pool);
    const std::string old = ReadBytes(pool.dataPath);
    pool.picks[3].player = "O\"NEIL";
    // The writer refuses the quote with a RinkbookError, but a save has to report it as a
    // FileError, the type that carries a path. The old data file must stay as it was.
    QVERIFY_THROWS_EXCEPTION(FileError, SavePool(pool));
    QCOMPARE(ReadBytes(pool.dataPath), old);
}

void PoolTest::openRejectsBadInput_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("data");
    // Extension of the file the error has to name. Telling the user about the wrong one of the two
    // would send them to a good file.
    QTest::addColumn<QString>("failingFile");
    QTest::addColumn<QString>("reason");
    const QByteArray good = QByteArray::fromStdString(TwoClientData());
    // clang-format off
    QTest::newRow("empty header") << QByteArray() << good << "def" << "past end";
    QTest::newRow("empty data") << QByteArray("2,14\r\n") << QByteArray() << "dat" << "past end";
    // The length is given because the bytes include a zero, at which the array would otherwise
    // end. With no comma or line end they form one field, so reading the second count runs past
    // the end.
    QTest::newRow("binary garbage") << QByteArray("\x01\xff\x00\x7f", 4) << good << "def" << "past end";
    // -3 fits the number type, so it is the check for at least one client that must stop it.
    QTest::newRow("negative count") << QByteArray("-3,14\r\n") << good << "def" << "at least one";
    QTest::newRow("zero picks") << QByteArray("2,0\r\n") << good << "def" << "at least one";
    QTest::newRow("huge count") << QByteArray("99999,14\r\n") << good << "def" << "does not fit";
    // Each count fits by itself, but 2341 times 14 is 32774 rows. The product comes from the
    // header's numbers, so the header is the file at fault.
    QTest::newRow("too many pick rows") << QByteArray("2341,14\r\n") << good << "def" << "32767 pick rows";
    // The open quote swallows the rest of the file as the client's name, and no field is left for
    // the numbers.
    QTest::newRow("unterminated quote") << QByteArray("2,14\r\n") << QByteArray("\"SMITH,3,4\r\n") << "dat" << "past end";
    QTest::newRow("number too large in data") << QByteArray("1,1\r\n") << QByteArray("\"A\",1,1,1,1\r\n\"P\",\"T\",\"X\",1,1,99999,1\r\n") << "dat" << "does not fit";
    QTest::newRow("header promises more") << QByteArray("3,14\r\n") << good << "dat" << "past end";
    // clang-format on
}

void PoolTest::openRejectsBadInput() {
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, data);
    QFETCH(QString, failingFile);
    QFETCH(QString, reason);
    TempAppDir dir(false);
    dir.write(QStringLiteral("bad.def"), header.toStdString());
    dir.write(QStringLiteral("bad.dat"), data.toStdString());
    try {
        OpenPoolFiles(dir.file(QStringLiteral("bad.dat")), kToday);
        QFAIL("opened");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), dir.file(QStringLiteral("bad.") + failingFile));
        // Letter case is ignored so that a reason matches wherever it stands in the message, at
        // its start or further in.
        QVERIFY2(e.message().contains(reason, Qt::CaseInsensitive), qPrintable(e.message()));
    }
}

void PoolTest::rankClients_data() {
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QList<int>>("order");  // original client numbers, best first
    // clang-format off
    QTest::newRow("10 30 20") << QList<int>{10, 30, 20} << QList<int>{2, 3, 1};
    QTest::newRow("ties keep order: 5 5 9") << QList<int>{5, 5, 9} << QList<int>{3, 1, 2};
    QTest::newRow("all equal") << QList<int>{4, 4, 4, 4} << QList<int>{1, 2, 3, 4};
    // Clients 1 and 5 stand four places apart. Exchanging them turns 1 7 7 7 9 into 9 7 7 7 1,
    // which is already best first, so the three equal clients never move.
    QTest::newRow("gap 4 first") << QList<int>{1, 7, 7, 7, 9} << QList<int>{5, 2, 3, 4, 1};
    // Here the gap-4 exchange of clients 1 and 5 puts client 1 behind client 3, although a stable
    // sort would keep 1 before 3: the exact procedure decides.
    QTest::newRow("ties as the gaps leave them") << QList<int>{3, 5, 3, 5, 8} << QList<int>{5, 2, 4, 3, 1};
    QTest::newRow("negative points") << QList<int>{-2, 0, -5} << QList<int>{2, 1, 3};
    // clang-format on
}

void PoolTest::rankClients() {
    QFETCH(QList<int>, points);
    QFETCH(QList<int>, order);
    PoolState pool = MakePool(std::vector<int>(points.begin(), points.end()), 2);
    CollectProgress progress;
    RankClients(pool, progress);
    QList<int> got;
    // A client's name moves with its row, and "CLIENT " is seven characters long, so the rest of
    // the name is the number the client had before ranking.
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        got << std::stoi(pool.clients[c].name.substr(7));
    QCOMPARE(got, order);
}

void PoolTest::rankCarriesPickBlocksAndSortsPicks() {
    PoolState pool = MakePool({10, 30, 20});
    // Gives 2, 4, 1, 3, 0 over and over, so each block of 14 is out of order and holds every value
    // at least twice.
    for (int i = 1; i <= pool.pickRowCount.value(); ++i)
        pool.picks[i].points = (i * 7) % 5;  // ties inside blocks
    CollectProgress progress;
    RankClients(pool, progress);
    QCOMPARE(pool.clients[1].name, std::string("CLIENT 2"));
    for (int c = 1; c <= 3; ++c) {
        // The dash is part of the prefix; without it P1 would also match the picks of a client 12.
        const std::string owner = "P" + pool.clients[c].name.substr(7) + "-";
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            QVERIFY(pool.picks[i].player.rfind(owner, 0) == 0);
            // The last row of a block has no neighbour to compare with: the next row belongs to
            // another client, whose picks are sorted separately.
            if (i < pool.lastPickRow(c)) {
                QVERIFY(pool.picks[i].points >= pool.picks[i + 1].points);
                // Equal points keep their order from before.
                if (pool.picks[i].points == pool.picks[i + 1].points)
                    QVERIFY(std::stoi(pool.picks[i].player.substr(owner.size())) <
                            std::stoi(pool.picks[i + 1].player.substr(owner.size())));
            }
        }
    }
    // One line for each client, in table order, is printed while the picks are being sorted.
    QCOMPARE(progress.lines, (std::vector<std::string>{"Sorting 1", "Sorting 2", "Sorting 3"}));
}

void PoolTest::rankSingleClientLeavesPicks() {
    PoolState pool = MakePool({3});
    // Points rise from 1 to 14, the reverse of best first, so any sorting of the picks would show
    // in the comparison below.
    for (int i = 1; i <= 14; ++i) pool.picks[i].points = i;
    PoolState before = pool;
    CollectProgress progress;
    RankClients(pool, progress);
    QVERIFY(pool.picks == before.picks);
    QVERIFY(progress.lines.empty());
    // The display is cleared even though there is nothing to rank, and no line follows.
    QCOMPARE(progress.clears, 1);
}

void PoolTest::recomputeTotals() {
    PoolState pool = MakePool({0, 0});
    for (int i = 1; i <= 14; ++i) {
        // The goals 1 to 14 add up to 105 and the assists to 14. Points are one more than the
        // goals, which makes 119.
        pool.picks[i].goals = i;
        pool.picks[i].assists = 1;
        pool.picks[i].points = i + 1;
        pool.picks[i].games = i == 3 ? 0 : 2;
    }
    for (int i = 15; i <= 28; ++i) pool.picks[i].appg = 0.25f;  // all 0 points: appg kept
    CollectProgress progress;
    RecomputeClientTotals(pool, progress);
    QCOMPARE(pool.clients[1].goals.value(), 105);
    QCOMPARE(pool.clients[1].assists.value(), 14);
    QCOMPARE(pool.clients[1].points.value(), 119);
    // Pick 2 has 3 points in 2 games.
    QCOMPARE(pool.picks[2].appg, 1.5f);
    QCOMPARE(pool.picks[3].appg, 4.0f);  // 0 games divides as 1
    // The 1 is used for the division only. Unlike loading, recomputing leaves the stored 0 games
    // in place.
    QCOMPARE(pool.picks[3].games.value(), 0);
    QCOMPARE(pool.clients[2].points.value(), 0);
    QCOMPARE(pool.picks[20].appg, 0.25f);
    QCOMPARE(progress.busy, (std::vector<bool>{true, false}));
    QCOMPARE(progress.clears, 1);
}

void PoolTest::recomputeOverflowLeavesTotals() {
    PoolState pool = MakePool({1, 2});
    for (int i = 15; i <= 28; ++i) pool.picks[i].points = 3000;  // 42000 for client 2
    CollectProgress progress;
    QVERIFY_THROWS_EXCEPTION(OverflowError, RecomputeClientTotals(pool, progress));
    // Client 1's own sum does not overflow, yet its total must not change either: the totals are
    // replaced for all clients or for none.
    QCOMPARE(pool.clients[1].points.value(), 1);
    QCOMPARE(pool.clients[2].points.value(), 2);
    QCOMPARE(progress.busy, (std::vector<bool>{true, false}));  // the pointer comes back
}

void PoolTest::weekBaseGivesZeroWeekPoints() {
    PoolState pool = MakePool({4, 9});
    // One point for each pick gives both clients 14, which replaces the starting totals of 4 and
    // 9.
    for (int i = 1; i <= 28; ++i) pool.picks[i].points = 1;
    NullProgress progress;
    RecomputeClientTotals(pool, progress);
    // The base is taken from the totals as they stand, so they have to be recomputed first. Taken
    // before that, client 1's base would be 4, and the next recompute would show 10 week points.
    SetWeekBase(pool);
    RecomputeClientTotals(pool, progress);
    QCOMPARE(pool.weekPoints(1).value(), 0);
    QCOMPARE(pool.weekPoints(2).value(), 0);
    // Client 1 now has 13 picks with 1 point and one with 5, a total of 18. Against the base of 14
    // that leaves 4, so recomputing moves the total but not the base.
    pool.picks[1].points = 5;
    RecomputeClientTotals(pool, progress);
    QCOMPARE(pool.weekPoints(1).value(), 4);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(PoolTest)
#include "test_pool.moc"
