// SPDX-License-Identifier: GPL-3.0-or-later
// Pool creation without windows: the picks file, the counts and names of the picks entry, the pick
// rows, the bookkeeping of the entry, writing and appending pools, and the builder's logic.

#include <QTest>

#include "base/errors.h"
#include "create/client_entry.h"
#include "create/picks_builder.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "support/failing_writer.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

// The letterJump rows carry an optional in a data column, and QTest stores column values by
// metatype. The macro has to stay at global scope, outside the namespace below.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A fixed date, so expected output can be spelled out byte for byte. It shows up as 03-15-1998 in
// the summary and in updateDate, and as #1998-03-15# in the header of an appended pool.
const QDate kToday(1998, 3, 15);

// Entry k of a made-up offer: 29 characters, distinct, in capitals.
std::string OfferEntry(int k) {
    // The number k in the name keeps entries distinct although the letter repeats every 26. For k
    // = 27 the name is PLAYER B27 and the position LW.
    std::string name =
        "PLAYER " + std::string(1, static_cast<char>('A' + k % 26)) + std::to_string(k);
    // The name is padded to 27 characters because MakePickEntry cuts a long name at 22 but does
    // not pad a short one. Only a name of at least 22 gives the full 22 + 1 + 3 + 1 + 2 = 29
    // characters. The centre's position is "C " with a blank for the same reason.
    return MakePickEntry(name + std::string(27 - name.size(), ' '), "NYR", k % 2 ? "LW" : "C ");
}

std::vector<std::string> Offer(int count) {
    std::vector<std::string> v;
    for (int k = 0; k < count; ++k) v.push_back(OfferEntry(k));
    return v;
}

PicksTable FixturePicks() {
    // The fixture pools were made from this offer, not from whatever season ships.
    return LoadPicksTable(TestData(QStringLiteral("picks_fixture.pik")));
}

// A client who took row `row` of every box.
EnteredClient ClientTaking(const PicksTable& table, const std::string& name, int row) {
    // An entry for one client, so a single successful next() finishes it and clients() holds
    // exactly that client.
    ClientPicksEntry entry(table, ClientPicksEntry::Mode::NewPool, 1);
    for (int b = 0; b < kBoxes; ++b) entry.choose(b, row);
    // The result of next() is not looked at, so callers must pass a row from 0 to 6 that is filled
    // in every box, and a name that can be stored. Otherwise no client is kept and front() would
    // be called on an empty vector.
    entry.next(QString::fromLatin1(name));
    return entry.clients().front();
}

// Splits at CR LF and drops the terminators. Bytes after the last CR LF are not returned, which is
// why tests that care about stray bytes also compare sizes or whole contents.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The search result is assigned inside the condition. The step then moves start past the two
    // terminator bytes, so an empty record still yields an empty string.
    for (std::size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
        out.push_back(bytes.substr(start, p - start));
    return out;
}

}  // namespace

// QTest runs the private slots in the order declared and pairs each X_data slot with X, which then
// runs once per row. Tests that write files do so in a TempAppDir of their own, so no test relies
// on what another left behind.
class CreateCoreTest : public QObject {
    Q_OBJECT
private slots:
    void pickEntryColumns_data();
    void pickEntryColumns();
    void picksFileWrittenAndRead();
    void picksTableShortAndLong_data();
    void picksTableShortAndLong();
    void picksFileErrors();

    void newPoolCount_data();
    void newPoolCount();
    void appendCount_data();
    void appendCount();
    void clientNames_data();
    void clientNames();
    void pickRowFromEntry();

    void boxesAndChoices();
    void nextRules();
    void summaryLines();

    void newPoolMatchesFixture();
    void newPoolFailureLeavesOldFiles_data();
    void newPoolFailureLeavesOldFiles();
    void appendAddsAfterOldClients();
    void appendFailureLeavesOldFiles_data();
    void appendFailureLeavesOldFiles();
    void appendRefusesDamagedPool_data();
    void appendRefusesDamagedPool();

    void candidatesSorted();
    void letterJump_data();
    void letterJump();
    void builderDeleteLastAndFull();
};

// The names in the first two rows are 27 characters wide. The entry keeps 22 of them, then a
// blank, the team, a blank and the position. VAILLANCOURT, VINCENT-PAUL therefore loses everything
// after the hyphen. ROY, given without padding, stays 3 long and gives an entry of only 10
// characters.
void CreateCoreTest::pickEntryColumns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("entry");
    // clang-format off
    QTest::newRow("nine-character name") << "SMITH, JO" + QString(18, ' ') << "NYR"
                                         << "C "
                                         << "SMITH, JO" + QString(13, ' ') + " NYR C ";
    QTest::newRow("long name cut at 22") << "VAILLANCOURT, VINCENT-PAUL "
                                         << "TOR"
                                         << "LW"
                                         << "VAILLANCOURT, VINCENT- TOR LW";
    QTest::newRow("hand-made short name kept short") << "ROY"
                                                     << "MON"
                                                     << "D "
                                                     << "ROY MON D ";
    // clang-format on
}

void CreateCoreTest::pickEntryColumns() {
    QFETCH(QString, name);
    QFETCH(QString, team);
    QFETCH(QString, position);
    QFETCH(QString, entry);
    std::string e = MakePickEntry(name.toStdString(), team.toStdString(), position.toStdString());
    QCOMPARE(QString::fromStdString(e), entry);
    // Fixed columns hold only when the name filled its 22 characters. With a shorter one, such as
    // ROY, the team moves left and offset 23 would not find it.
    if (name.size() >= 22) {
        QCOMPARE(e.size(), std::size_t(29));
        QCOMPARE(QString::fromStdString(e.substr(23, 3)), team);  // the team from column 24
    }
}

void CreateCoreTest::picksFileWrittenAndRead() {
    TempAppDir dir(false);
    const QString path = dir.file("pickfile.pik");
    std::vector<std::string> offer = Offer(98);
    // Records 3 and 40 become equal, so a writer or loader that dropped duplicates would come out
    // with 97 records and fail the counts below.
    offer[40] = offer[3];  // the same player twice is allowed
    BuildPicksFile(path, offer);
    std::vector<std::string> lines = Lines(ReadBytes(path));
    QCOMPARE(lines.size(), std::size_t(98));
    // One record is 29 characters, two quotes and CR LF, so 33 bytes, and the whole file is 3234.
    // The size check catches bytes that Lines() would drop, such as an unfinished last record.
    QCOMPARE(ReadBytes(path).size(), std::size_t(98 * 33));  // nothing before or after the records
    for (std::size_t k = 0; k < 98; ++k) QCOMPARE(lines[k], "\"" + offer[k] + "\"");
    PicksTable table = LoadPicksTable(path);
    QCOMPARE(table.count, 98);
    for (std::size_t k = 0; k < 98; ++k) QCOMPARE(table.entries[k], offer[k]);
    // Replaced whole, not appended to.
    BuildPicksFile(path, Offer(98));
    QCOMPARE(Lines(ReadBytes(path)).size(), std::size_t(98));
    // Slot 40 held the duplicate of entry 3 after the first write, so finding entry 40 here shows
    // that the second write really replaced the contents.
    QCOMPARE(LoadPicksTable(path).entries[40], OfferEntry(40));
}

void CreateCoreTest::picksTableShortAndLong_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("filled");
    // clang-format off
    QTest::newRow("50 records") << 50 << 50;
    QTest::newRow("98 records") << 98 << 98;
    // The table has 14 boxes of 7, so 98 slots. Records 99 and 100 are ignored without an error.
    QTest::newRow("100 records") << 100 << 98;
    QTest::newRow("one record") << 1 << 1;
    // clang-format on
}

// All 98 slots are checked, not just the filled ones: slots past the end of a short file must be
// empty strings, since the boxes show them as empty rows.
void CreateCoreTest::picksTableShortAndLong() {
    QFETCH(int, records);
    QFETCH(int, filled);
    TempAppDir dir(false);
    dir.write("pickfile.pik", FormatPicksFile(Offer(records)));
    PicksTable table = LoadPicksTable(dir.file("pickfile.pik"));
    QCOMPARE(table.count, filled);
    for (int k = 0; k < 98; ++k)
        QCOMPARE(table.entries[static_cast<std::size_t>(k)],
                 k < filled ? OfferEntry(k) : std::string());
}

// A missing file is an error that names its path, while an existing empty file is a valid table
// with no entries. Callers can therefore tell the two apart.
void CreateCoreTest::picksFileErrors() {
    TempAppDir dir(false);
    try {
        LoadPicksTable(dir.file("pickfile.pik"));
        QFAIL("a missing picks file was read");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), dir.file("pickfile.pik"));
    }
    dir.write("pickfile.pik", "");
    QCOMPARE(LoadPicksTable(dir.file("pickfile.pik")).count, 0);
    // A failed write leaves the old file exactly as it was.
    const std::string old = FormatPicksFile(Offer(98));
    dir.write("pickfile.pik", old);
    std::vector<std::string> other = Offer(98);
    other[0] = OfferEntry(97);
    // The full file takes 3234 bytes, so a limit of 1000 makes the writer fail in the middle of
    // the records. The changed first entry makes sure that a partly written new file could not
    // pass for the old one.
    QVERIFY_THROWS_EXCEPTION(FileError,
                             BuildPicksFile(dir.file("pickfile.pik"), other, FailAfterBytes(1000)));
    QCOMPARE(dir.read("pickfile.pik"), old);
    // Hidden files are counted too, so a temporary file left over from the failed write would show
    // up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The ceiling comes from a signed 16-bit count of picks: 14 x 2340 = 32760 fits under 32767, but
// 14 x 2341 = 32774 does not. Halves round to the even neighbour, so 2.5 gives 2, 3.5 gives 4, and
// 0.5 gives 0, which counts as cancelling. Text without a number is treated like 0 as well.
void CreateCoreTest::newPoolCount_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // clang-format off
    QTest::newRow("2") << "2" << int(CountAnswer::Accepted) << 2;
    QTest::newRow("leading number") << " 12 clients" << int(CountAnswer::Accepted) << 12;
    QTest::newRow("2.5 rounds to even") << "2.5" << int(CountAnswer::Accepted) << 2;
    QTest::newRow("3.5 rounds to even") << "3.5" << int(CountAnswer::Accepted) << 4;
    QTest::newRow("0") << "0" << int(CountAnswer::Cancelled) << 0;
    QTest::newRow("0.5 rounds to 0") << "0.5" << int(CountAnswer::Cancelled) << 0;
    QTest::newRow("empty (Cancel)") << "" << int(CountAnswer::Cancelled) << 0;
    QTest::newRow("no number") << "many" << int(CountAnswer::Cancelled) << 0;
    QTest::newRow("negative") << "-3" << int(CountAnswer::Refused) << 0;
    QTest::newRow("most that fit") << "2340" << int(CountAnswer::Accepted) << 2340;
    QTest::newRow("14 x 2341 leaves 16 bits") << "2341" << int(CountAnswer::Refused) << 0;
    QTest::newRow("huge") << "1e12" << int(CountAnswer::Refused) << 0;
    // clang-format on
}

void CreateCoreTest::newPoolCount() {
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QFETCH(int, count);
    CountAnswer a = ReadNewPoolCount(answer);
    QCOMPARE(int(a.kind), kind);
    QCOMPARE(a.count, count);
    // A message exists exactly when the answer is refused; cancelling is silent. The count is 0
    // for everything but an accepted answer.
    QCOMPARE(a.message.isEmpty(), kind != CountAnswer::Refused);
}

// The rules differ from those for a new pool: only an empty answer cancels, while 0 and text
// without a number are refused. The ceiling applies to old and new clients together, so 2338 + 2 =
// 2340 is accepted and 2338 + 3 = 2341 is not.
void CreateCoreTest::appendCount_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("oldCount");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // clang-format off
    QTest::newRow("3 to 10") << "3" << 10 << int(CountAnswer::Accepted) << 3;
    QTest::newRow("2.5 rounds to even") << "2.5" << 10 << int(CountAnswer::Accepted) << 2;
    QTest::newRow("empty (Cancel)") << "" << 10 << int(CountAnswer::Cancelled) << 0;
    QTest::newRow("0 appends nothing") << "0" << 10 << int(CountAnswer::Refused) << 0;
    QTest::newRow("no number") << "x" << 10 << int(CountAnswer::Refused) << 0;
    QTest::newRow("negative") << "-1" << 10 << int(CountAnswer::Refused) << 0;
    QTest::newRow("fills the pool") << "2" << 2338 << int(CountAnswer::Accepted) << 2;
    QTest::newRow("one too many") << "3" << 2338 << int(CountAnswer::Refused) << 0;
    // clang-format on
}

void CreateCoreTest::appendCount() {
    QFETCH(QString, answer);
    QFETCH(int, oldCount);
    QFETCH(int, kind);
    QFETCH(int, count);
    CountAnswer a = ReadAppendCount(answer, oldCount);
    QCOMPARE(int(a.kind), kind);
    QCOMPARE(a.count, count);
    QCOMPARE(a.message.isEmpty(), kind != CountAnswer::Refused);
    // The prompt breaks its lines with a bare CR, unlike the CR LF of the files, and gives the
    // path unchanged on the last line.
    QCOMPARE(AppendCountPrompt("/pools/west.dat"),
             QString("Number of Clients\rto append to end \rof the file:\r/pools/west.dat"));
}

// Names are put in capitals and cut to 16 characters, but a letter whose capital lies outside
// Latin-1 is left alone: ÿ would become U+0178, so it stays small and can be stored. The letter ł
// also stays small but is itself outside Latin-1, so that name is a problem. A double quote is
// refused because it delimits the fields in the pool file.
void CreateCoreTest::clientNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("tooLong");
    QTest::addColumn<bool>("storable");
    // clang-format off
    QTest::newRow("capitals") << "bob tremblay"
                              << "BOB TREMBLAY" << false << true;
    QTest::newRow("16 characters") << "abcdefghijklmnop"
                                   << "ABCDEFGHIJKLMNOP" << false << true;
    QTest::newRow("20 characters cut to 16") << "the mighty icemen 99"
                                             << "THE MIGHTY ICEME" << true << true;
    QTest::newRow("Latin-1 letters")
        << QString::fromUtf8("éloïse") << QString::fromUtf8("ÉLOÏSE") << false << true;
    QTest::newRow("y diaeresis has no Latin-1 capital")
        << QString::fromUtf8("ÿ") << QString::fromUtf8("ÿ") << false << true;
    QTest::newRow("comma and apostrophe") << "o'neil, dan"
                                          << "O'NEIL, DAN" << false << true;
    QTest::newRow("double quote") << "the \"ace\""
                                  << "THE \"ACE\"" << false << false;
    QTest::newRow("outside Latin-1")
        << QString::fromUtf8("łukasz") << QString::fromUtf8("łUKASZ") << false << false;
    // clang-format on
}

void CreateCoreTest::clientNames() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, tooLong);
    QFETCH(bool, storable);
    // The flag starts with the opposite of the expected value, so the check below fails if
    // FitClientName leaves it untouched in either case.
    bool wasLong = !tooLong;
    QCOMPARE(FitClientName(typed, &wasLong), kept);
    QCOMPARE(wasLong, tooLong);
    QCOMPARE(!ClientNameProblem(kept).has_value(), storable);
}

// The row takes the player from the first 17 characters, so the final E of ANDRE is lost. The team
// is the 3 characters from offset 23, and the position is the last 3, including the blank before
// LW. The goals, assists and points start at 0 but games starts at 1.
void CreateCoreTest::pickRowFromEntry() {
    const std::string entry = "LAFLEUR, GUY-ANDRE     NYR LW";
    QCOMPARE(entry.size(), std::size_t(29));
    PickRow row = PickRowFromEntry(entry);
    QCOMPARE(row.player, std::string("LAFLEUR, GUY-ANDR"));
    QCOMPARE(row.team, std::string("NYR"));
    QCOMPARE(row.position, std::string(" LW"));
    QCOMPARE(row.goals.value(), 0);
    QCOMPARE(row.assists.value(), 0);
    QCOMPARE(row.games.value(), 1);
    QCOMPARE(row.points.value(), 0);
    std::string out;
    AppendClientRecords(out, ClientRow{"X", {}, {}, {}, {}}, &row, 1);
    // The client's own record comes first, so the pick is the second line. The blank inside the
    // quoted position and the order goals, assists, games, points are part of the file format.
    QCOMPARE(Lines(out).at(1), std::string("\"LAFLEUR, GUY-ANDR\",\"NYR\",\" LW\",0,0,1,0"));
}

// Mixed case and an empty string in box 0 show its sorting. The other boxes get entries with
// falling numbers, 93 down to 3, so sorting one of them by mistake would change its order.
void CreateCoreTest::boxesAndChoices() {
    PicksTable table;
    const char* box0[7] = {"delta", "Alpha", "charlie", "", "BRAVO", "echo", "Foxtrot"};
    for (int k = 0; k < 7; ++k) table.entries[static_cast<std::size_t>(k)] = box0[k];
    for (int k = 7; k < 98; ++k) table.entries[static_cast<std::size_t>(k)] = OfferEntry(100 - k);
    ClientPicksEntry entry(table, ClientPicksEntry::Mode::NewPool, 2);
    // Box 0 sorted without regard to case, the others in file order; empty entries are rows too.
    QCOMPARE(entry.boxEntries(0), (std::vector<std::string>{"", "Alpha", "BRAVO", "charlie",
                                                            "delta", "echo", "Foxtrot"}));
    for (int b = 1; b < kBoxes; ++b)
        for (int k = 0; k < 7; ++k)
            QCOMPARE(entry.boxEntries(b)[static_cast<std::size_t>(k)], OfferEntry(100 - 7 * b - k));

    // Rows count positions in the sorted box, not in the file: delta is first in the file but row
    // 4 here, behind the empty row, Alpha, BRAVO and charlie. The return value tells whether the
    // box now has a pick.
    QVERIFY(entry.choose(0, 4));  // delta
    QVERIFY(entry.choose(1, 0));
    // The expected order puts delta ahead of PLAYER P93. A plain byte comparison would do the
    // opposite, since small letters come after capitals in ASCII.
    QCOMPARE(entry.chosen(), (std::vector<std::string>{"delta", OfferEntry(93)}));
    QVERIFY(entry.choose(0, 1));  // Alpha replaces delta
    QCOMPARE(entry.chosen(), (std::vector<std::string>{"Alpha", OfferEntry(93)}));
    QVERIFY(!entry.choose(0, 0));  // the empty row withdraws the box's pick
    QCOMPARE(entry.chosen(), (std::vector<std::string>{OfferEntry(93)}));
    QVERIFY(!entry.choose(1, -1));  // no selection withdraws as well
    QVERIFY(entry.chosen().empty());
}

void CreateCoreTest::nextRules() {
    PicksTable table = FixturePicks();
    ClientPicksEntry entry(table, ClientPicksEntry::Mode::NewPool, 2);
    // The last box is left out on purpose, giving 13 picks of 14. The refusals that follow must
    // keep the picks, so that the user can mend the one thing that is wrong and call next() again.
    for (int b = 0; b < kBoxes - 1; ++b) entry.choose(b, 2);
    QCOMPARE(entry.next("ANNA"), ClientPicksEntry::Next::MissedPick);
    QCOMPARE(entry.chosen().size(), std::size_t(13));
    entry.choose(13, 2);
    QCOMPARE(entry.next(""), ClientPicksEntry::Next::NoName);
    QCOMPARE(entry.next("A \"B\""), ClientPicksEntry::Next::BadName);
    QVERIFY(!entry.nameProblem().isEmpty());
    QCOMPARE(entry.entered(), 0);
    // Chosen in box order, kept in alphabetical order.
    std::vector<std::string> expected;
    for (int b = 0; b < kBoxes; ++b) expected.push_back(entry.boxEntries(b)[2]);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(entry.chosen(), expected);
    // Taken means the client was kept and more are to come; Complete, further down, is the answer
    // for the last one. Taking a client clears the choices, so each client starts with empty
    // boxes.
    QCOMPARE(entry.next("ANNA"), ClientPicksEntry::Next::Taken);
    QVERIFY(entry.chosen().empty());
    QCOMPARE(entry.remaining(), 1);
    QCOMPARE(entry.clients().front().picks, expected);
    for (int b = 0; b < kBoxes; ++b) entry.choose(b, 5);
    QCOMPARE(entry.next("BOB"), ClientPicksEntry::Next::Complete);
    QVERIFY(entry.complete());
    QCOMPARE(entry.clients().size(), std::size_t(2));
    QCOMPARE(entry.clients()[1].name, std::string("BOB"));

    // A box of empty entries (a short picks file) can never be filled.
    PicksTable shortTable;
    // Fifty entries fill boxes 0 to 6 with 49, and the last one lands in row 0 of box 7. Choosing
    // row 0 everywhere therefore gives 8 picks, and boxes 8 to 13 have nothing but empty rows.
    for (int k = 0; k < 50; ++k) shortTable.entries[static_cast<std::size_t>(k)] = OfferEntry(k);
    ClientPicksEntry partial(shortTable, ClientPicksEntry::Mode::NewPool, 1);
    for (int b = 0; b < kBoxes; ++b) partial.choose(b, 0);
    QCOMPARE(partial.chosen().size(), std::size_t(8));
    QCOMPARE(partial.next("ANNA"), ClientPicksEntry::Next::MissedPick);
}

void CreateCoreTest::summaryLines() {
    PicksTable table = FixturePicks();
    std::vector<EnteredClient> clients = {ClientTaking(table, "ANNA", 0),
                                          ClientTaking(table, "BOB", 1)};
    std::vector<std::string> lines = EntrySummary(clients, kToday);
    QCOMPARE(lines.size(), std::size_t(2 * 17));
    QCOMPARE(lines[0], std::string("03-15-1998"));
    QCOMPARE(lines[1], std::string("ANNA"));
    QCOMPARE(lines[2], std::string("Player         Team"));
    QCOMPARE(lines[3], clients[0].picks[0]);
    QCOMPARE(lines[16], clients[0].picks[13]);
    QCOMPARE(lines[18], std::string("BOB"));
}

// The written bytes must equal stored fixture files, so any change to the record format, the
// quoting or the order of picks fails here. The comma, apostrophe and ampersand in the names have
// to come through unchanged.
void CreateCoreTest::newPoolMatchesFixture() {
    TempAppDir dir(false);
    PicksTable table = FixturePicks();
    std::vector<EnteredClient> clients = {ClientTaking(table, "ANNA, LEE", 0),
                                          ClientTaking(table, "O'HARA & SONS", 6)};
    PoolPaths paths = DerivePoolPaths(dir.file("two.dat"));
    PoolState written = WriteNewPool(paths, clients, kToday);
    QCOMPARE(dir.read("two.dat"), ReadBytes(TestData("two_clients.dat")));
    QCOMPARE(dir.read("two.def"), ReadBytes(TestData("two_clients.def")));
    // What is returned is what opening the files gives.
    PoolState opened = OpenPoolFiles(dir.file("two.dat"), kToday);
    QCOMPARE(written.clientCount.value(), 2);
    QCOMPARE(written.updateDate, std::string("03-15-1998"));
    QVERIFY(written.clients == opened.clients);
    QVERIFY(written.picks == opened.picks);
}

// A new pool writes its data before its header. The limit -1 is no byte count but a mark for a
// point just inside the header, which the test works out from the size of the data.
void CreateCoreTest::newPoolFailureLeavesOldFiles_data() {
    QTest::addColumn<int>("limit");
    // clang-format off
    QTest::newRow("nothing written") << 0;
    QTest::newRow("inside the data file") << 500;
    QTest::newRow("data whole, header fails") << -1;
    // clang-format on
}

void CreateCoreTest::newPoolFailureLeavesOldFiles() {
    QFETCH(int, limit);
    TempAppDir dir(false);
    dir.write("two.dat", "old data\r\n");
    dir.write("two.def", "1,14,\"old\"\r\n");
    PicksTable table = FixturePicks();
    std::vector<EnteredClient> clients = {ClientTaking(table, "ANNA", 0),
                                          ClientTaking(table, "BOB", 6)};
    const std::size_t dataSize = FormatEnteredClients(clients).size();
    // The failing writer counts bytes across both files, so the data size plus 5 lets the data
    // through whole and stops within the header. The old data file must survive even then, which
    // means neither file may be replaced until both are written.
    const std::size_t cut = limit < 0 ? dataSize + 5 : static_cast<std::size_t>(limit);
    QVERIFY_THROWS_EXCEPTION(FileError, WriteNewPool(DerivePoolPaths(dir.file("two.dat")), clients,
                                                     kToday, FailAfterBytes(cut)));
    QCOMPARE(dir.read("two.dat"), std::string("old data\r\n"));
    QCOMPARE(dir.read("two.def"), std::string("1,14,\"old\"\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

namespace {
// A pool of n clients made the way the program makes them.
std::string MadePool(TempAppDir& dir, int n) {
    PicksTable table = FixturePicks();
    std::vector<EnteredClient> clients;
    for (int c = 0; c < n; ++c)
        clients.push_back(ClientTaking(table, "CLIENT " + std::to_string(c + 1), c % 7));
    WriteNewPool(DerivePoolPaths(dir.file("pool.dat")), clients, QDate(1997, 10, 1));
    return dir.read("pool.dat");
}
}  // namespace

void CreateCoreTest::appendAddsAfterOldClients() {
    TempAppDir dir(false);
    const std::string old = MadePool(dir, 10);
    PicksTable table = FixturePicks();
    std::vector<EnteredClient> added = {ClientTaking(table, "NEW ONE", 3),
                                        ClientTaking(table, "NEW TWO", 4),
                                        ClientTaking(table, "NEW THREE", 5)};
    PoolState written =
        AppendClientsToPool(DerivePoolPaths(dir.file("pool.dat")), 10, added, kToday);
    // The header gets the new total, 10 + 3, and today's date in place of the one MadePool wrote.
    // The old records stay byte for byte at the front of the data.
    QCOMPARE(dir.read("pool.def"), std::string("13,14,#1998-03-15#\r\n"));
    QCOMPARE(dir.read("pool.dat"), old + FormatEnteredClients(added));
    PoolState opened = OpenPoolFiles(dir.file("pool.dat"), kToday);
    QCOMPARE(opened.clientCount.value(), 13);
    // Clients are numbered from 1 in the opened pool, so index 10 is the last old client and 11
    // the first new one.
    QCOMPARE(opened.clients[10].name, std::string("CLIENT 10"));
    QCOMPARE(opened.clients[11].name, std::string("NEW ONE"));
    QCOMPARE(opened.clients[13].name, std::string("NEW THREE"));
    QVERIFY(written.clients == opened.clients);
    QVERIFY(written.picks == opened.picks);
}

// Appending goes the other way round from a new pool: header first, then data. Five bytes stop
// inside the header. The limit of 3000 gets past it and stops in the data, which is rewritten with
// the old clients included: their 140 picks at about 41 bytes each already come to some 5700.
void CreateCoreTest::appendFailureLeavesOldFiles_data() {
    QTest::addColumn<int>("limit");
    // clang-format off
    QTest::newRow("header fails") << 5;
    QTest::newRow("header whole, data fails") << 3000;
    // clang-format on
}

void CreateCoreTest::appendFailureLeavesOldFiles() {
    QFETCH(int, limit);
    TempAppDir dir(false);
    const std::string oldData = MadePool(dir, 10);
    const std::string oldHeader = dir.read("pool.def");
    PicksTable table = FixturePicks();
    QVERIFY_THROWS_EXCEPTION(FileError,
                             AppendClientsToPool(DerivePoolPaths(dir.file("pool.dat")), 10,
                                                 {ClientTaking(table, "NEW", 1)}, kToday,
                                                 FailAfterBytes(static_cast<std::size_t>(limit))));
    QCOMPARE(dir.read("pool.dat"), oldData);
    QCOMPARE(dir.read("pool.def"), oldHeader);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A client takes 15 records, its own and 14 picks, so the made pool has 45. Cutting 15 leaves two
// whole clients against a count of 3, and cutting 1 leaves the last client with 13 picks. A count
// of 2 leaves 15 records over. In the last row the records match the count but a field follows
// them.
void CreateCoreTest::appendRefusesDamagedPool_data() {
    QTest::addColumn<int>("headerCount");
    QTest::addColumn<int>("cutRecords");  // records taken off the end of the data file
    QTest::addColumn<QString>("extra");   // bytes added to its end
    // clang-format off
    QTest::newRow("a client short") << 3 << 15 << "";
    QTest::newRow("a pick short") << 3 << 1 << "";
    QTest::newRow("records beyond the count") << 2 << 0 << "";
    QTest::newRow("stray field at the end") << 3 << 0 << "\"STRAY\"\r\n";
    // clang-format on
}

void CreateCoreTest::appendRefusesDamagedPool() {
    QFETCH(int, headerCount);
    QFETCH(int, cutRecords);
    QFETCH(QString, extra);
    TempAppDir dir(false);
    std::string data = MadePool(dir, 3);
    std::vector<std::string> lines = Lines(data);
    lines.resize(lines.size() - static_cast<std::size_t>(cutRecords));
    data.clear();
    for (const std::string& l : lines) data += l + "\r\n";
    data += extra.toStdString();
    dir.write("pool.dat", data);
    const std::string header = dir.read("pool.def");
    PicksTable table = FixturePicks();
    QVERIFY_THROWS_EXCEPTION(FileError,
                             AppendClientsToPool(DerivePoolPaths(dir.file("pool.dat")), headerCount,
                                                 {ClientTaking(table, "NEW", 1)}, kToday));
    QCOMPARE(dir.read("pool.dat"), data);
    QCOMPARE(dir.read("pool.def"), header);

    // The second number is the picks per client and must be 14. A negative client count is refused
    // too, but 0 is fine: the last call must not throw, or the test fails.
    PoolHeader other{Int16(3), Int16(10), "x"};
    QVERIFY_THROWS_EXCEPTION(FileError, CheckAppendableHeader(other, dir.file("pool.def")));
    PoolHeader negative{Int16(-1), Int16(14), "x"};
    QVERIFY_THROWS_EXCEPTION(FileError, CheckAppendableHeader(negative, dir.file("pool.def")));
    CheckAppendableHeader(PoolHeader{Int16(0), Int16(14), "x"}, dir.file("pool.def"));
}

// Records in no order come out sorted as 29-character entries. The 27-character name field is cut
// to 22, and the numbers of a record play no part in the result. No records give an empty list,
// not an error.
void CreateCoreTest::candidatesSorted() {
    std::vector<ParsedRecord> records = {
        {"SMITH, JOHN                ", "NYR", "C ", 10, 1, 2, 3},
        {"ABEL, SID                  ", "DET", "LW", 1, 0, 0, 0},
        {"McDONALD, LANNY            ", "CGY", "RW", 1, 0, 0, 0},
        {"MCAVOY, ED                 ", "BOS", "D ", 1, 0, 0, 0},
    };
    std::vector<std::string> c = CandidateEntries(records);
    QCOMPARE(c, (std::vector<std::string>{
                    "ABEL, SID              DET LW", "MCAVOY, ED             BOS D ",
                    "McDONALD, LANNY        CGY RW", "SMITH, JOHN            NYR C "}));
    for (const std::string& e : c) QCOMPARE(e.size(), std::size_t(29));
    QVERIFY(CandidateEntries({}).empty());
}

// The expected value is the index to show at the top, and no value means the list stays where it
// is. In the first list K starts at 8 / 4 = 2 and so finds KURRI, not KANE at 0. A letter that is
// not found passes the search on to the following ones, each from its own starting point.
void CreateCoreTest::letterJump_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("button");
    QTest::addColumn<std::optional<int>>("top");
    const QStringList kays = {"KANE",    "KEON", "KURRI", "LEMIEUX",
                              "MESSIER", "ORR",  "ROY",   "YZERMAN"};
    // clang-format off
    QTest::newRow("K scans from 8 div 4 = 2") << kays << 9 << std::optional<int>(2);
    QTest::newRow("A: no A to J, K from a quarter") << kays << 0 << std::optional<int>(2);
    QTest::newRow("L") << kays << 10 << std::optional<int>(3);
    QTest::newRow("T scans from half, falls to Y") << kays << 16 << std::optional<int>(7);
    QTest::newRow("XYZ: Y found from half") << kays << 19 << std::optional<int>(7);
    const QStringList noI = {"ADAMS", "BURE",   "COFFEY", "DIONNE",
                             "JAGR",  "JOSEPH", "KING",   "LIDSTROM"};
    QTest::newRow("IJ without I goes on to J") << noI << 8 << std::optional<int>(4);
    const QStringList early = {"JAGR",   "JONES", "KARIYA", "LEETCH",
                               "MODANO", "NOLAN", "OATES",  "PRONGER"};
    // The search for J also starts at index 2, so JAGR and JONES at 0 and 1 are missed and the
    // jump lands on KARIYA.
    QTest::newRow("J before the quarter is passed by: K") << early << 8 << std::optional<int>(2);
    const QStringList noXyz = {"ADAMS", "BURE",    "COFFEY",  "DIONNE",
                               "SAKIC", "TKACHUK", "VERBEEK", "WEIGHT"};
    QTest::newRow("XYZ with no X, Y or Z stays") << noXyz << 19 << std::optional<int>();
    QTest::newRow("empty list") << QStringList() << 0 << std::optional<int>();
    QTest::newRow("capital letter only")
        << QStringList{"abel", "ABEL"} << 0 << std::optional<int>(1);
    // clang-format on
}

void CreateCoreTest::letterJump() {
    QFETCH(QStringList, list);
    QFETCH(int, button);
    QFETCH(std::optional<int>, top);
    std::vector<std::string> entries;
    for (const QString& s : list) entries.push_back(s.toStdString());
    QCOMPARE(LetterJump(entries, button), top);
}

// The counter gives the places left of 98, not the picks made: three picks and one deletion leave
// 96. A second deletion in a row is refused and must leave the list as it is.
void CreateCoreTest::builderDeleteLastAndFull() {
    PicksBuilder b;
    QVERIFY(!b.deleteLast());  // nothing chosen
    QCOMPARE(b.counter(), 98);
    b.choose("ONE");
    b.choose("TWO");
    b.choose("THREE");
    QVERIFY(b.deleteLast());
    QCOMPARE(b.counter(), 96);
    QVERIFY(!b.deleteLast());  // one step only
    QCOMPARE(b.chosen(), (std::vector<std::string>{"ONE", "TWO"}));
    b.choose("TWO");  // twice is allowed
    QCOMPARE(b.chosen(), (std::vector<std::string>{"ONE", "TWO", "TWO"}));
    // Three picks are already in, so these 94 bring the list to 97. choose() returns true only for
    // the pick that fills the last place, which is how a caller learns that the list is full.
    for (int k = 3; k < 97; ++k) QVERIFY(!b.choose(OfferEntry(k)));
    QCOMPARE(b.counter(), 1);
    QVERIFY(b.choose("LAST"));
    QCOMPARE(b.counter(), 0);
    QCOMPARE(b.chosen().back(), std::string("LAST"));
}

// Starts a QCoreApplication only, so the tests run without a display. The moc output has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CreateCoreTest)
#include "test_create_core.moc"
