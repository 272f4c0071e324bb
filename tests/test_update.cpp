// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics update without windows: the team list, the date prompt, the manual walk, the
// internet match, and rinkbook-cli update.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>

#include "base/errors.h"
#include "base/fields.h"
#include "pool/parsed_file.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "support/fixed_platform.h"
#include "support/pool_builder.h"
#include "support/scripted_dialogs.h"
#include "support/temp_appdir.h"
#include "update/internet_update.h"
#include "update/manual_update.h"
#include "update/team_table.h"
#include "update/update_date.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The clock of the in-process tests stands at this date. kTodayText is the same day as MM-DD-YYYY,
// the form the prompt offers, so the two must change together.
const QDate kToday(1998, 3, 15);
const QString kTodayText = QStringLiteral("03-15-1998");

// What a test says about one pick. Points have no field because PoolFixture derives them as goals
// + assists, so {5, 5, 10} starts with 10 points in 10 games.
struct Pick {
    const char* player;
    const char* team;
    int goals, assists, games;
};

// A pool of the given clients (each a list of picks) saved in dir as pool.def / pool.dat and
// opened as app.pool, the program's directory being dir.
struct PoolFixture {
    // The list must hold at least one client, and the later clients at least as many picks as the
    // first: the pool is sized from clients.front() and the callback indexes the lists without a
    // bounds check. Leaving teams empty writes no teams.pik, which is how a test gets a missing
    // team list.
    explicit PoolFixture(const std::vector<std::vector<Pick>>& clients,
                         const std::string& teams = "") {
        app.appDir = dir.path();
        if (!teams.empty()) dir.write(QStringLiteral("teams.pik"), teams);
        app.pool =
            PoolBuilder(static_cast<int>(clients.size()), static_cast<int>(clients.front().size()))
                .date("12-14-1997")
                .picks([&clients](PickRow& r, const PickAt& at) {
                    // The builder counts clients and picks from 1, the vectors from 0, hence the
                    // two subtractions.
                    const Pick& p = clients[static_cast<std::size_t>(at.client - 1)]
                                           [static_cast<std::size_t>(at.k - 1)];
                    r.player = p.player;
                    r.team = p.team;
                    r.position = "C  ";
                    r.goals = p.goals;
                    r.assists = p.assists;
                    r.games = p.games;
                    // Must follow the goals and assists set above, since it reads them back from
                    // the row.
                    r.points = r.goals + r.assists;
                })
                .totals()
                .save(dir, QStringLiteral("pool"));
        // Taken after save() has written both files; filesUnchanged() compares against these
        // bytes, so a test that expects no save can detect a change in either file.
        savedData = dir.read(QStringLiteral("pool.dat"));
        savedHeader = dir.read(QStringLiteral("pool.def"));
    }
    // The pool as its files now hold it.
    PoolState reopened() const { return OpenPoolFiles(app.pool.dataPath, kToday); }
    bool filesUnchanged() const {
        return dir.read(QStringLiteral("pool.dat")) == savedData &&
               dir.read(QStringLiteral("pool.def")) == savedHeader;
    }
    // Returns the first row whose name is equal to the last blank, or null. Rows are counted from
    // 1. A match made by the internet update replaces the name with the 27-character one, so a
    // search for the old spelling then fails. The pointer leads into app.pool and lasts only as
    // long as its picks stay in place.
    const PickRow* find(const std::string& player) const {
        for (int i = 1; i <= app.pool.pickRowCount.value(); ++i)
            if (app.pool.picks[i].player == player) return &app.pool.picks[i];
        return nullptr;
    }

    // Declared first, so it is built before app and destroyed after it; app.pool works on files
    // inside this directory.
    TempAppDir dir{false};
    AppContext app;
    ScriptedDialogs dialogs;
    FixedClock clock{kToday};
    NullProgress progress;
    std::string savedData, savedHeader;
};

// Answers the manual update's questions from a list; records who was asked, with which team.
class ScriptedEntries final : public StatEntrySource {
public:
    explicit ScriptedEntries(std::vector<StatEntry> answers) : answers_(std::move(answers)) {}
    // Running out of answers is the cancel: with two answers given, the third question returns
    // nullopt. A test therefore chooses where the organiser gives up by the length of its list.
    std::optional<StatEntry> ask(const std::string& player, const std::string& team) override {
        // Runs before the answer is handed over, so a test can change the files while the update
        // is already under way but has not yet saved.
        if (onAsk) onAsk();
        asked.push_back(player + " / " + team);
        // The question was recorded just above, so asked.size() is already the number of this
        // question and the cancelled one is counted too.
        if (asked.size() > answers_.size()) return std::nullopt;
        return answers_[asked.size() - 1];
    }
    std::vector<std::string> asked;
    std::function<void()> onAsk;  // what happens meanwhile, before each answer

private:
    std::vector<StatEntry> answers_;
};

// Keeps the searched picks and the found lines in the order they were reported, which lets a test
// tell a row that was searched from one that was filled by copying.
class RecordingView final : public InternetUpdateView {
public:
    void searching(const std::string& pick) override { searched.push_back(pick); }
    void comparing(const std::string&) override {}
    void found(const std::string& line) override { foundLines.push_back(line); }
    std::vector<std::string> searched, foundLines;
};

// Blanks fill a short name up to the width, and a longer one is cut to it. The default of 27 is
// the width of a name in the parsed page; pick names in the picks file have 17.
std::string Padded(std::string name, std::size_t width = 27) {
    name.resize(width, ' ');
    return name;
}

// Builds the content of parspik.txt with the program's own record writer. The order of the records
// is kept, and it matters: the first record that matches a pick wins.
std::string ParspikBytes(const std::vector<ParsedRecord>& records) {
    FieldWriter w;
    for (const ParsedRecord& r : records) WriteParsedRecord(w, r);
    return w.take();
}

// The numbers go in as games, goals, assists, points, whereas Pick lists goals, assists, games.
// Points are given separately and need not be the sum: COTE has 21 + 27 but 49. The position is
// fixed at LW so that a test can see it replace the fixture's C.
ParsedRecord Record(const char* name, const char* team, double games, double goals, double assists,
                    double points) {
    return {Padded(name), team, "LW", games, goals, assists, points};
}

// Pool text is one byte per character in Latin-1. Decoding it as UTF-8 would spoil the accented
// letter in the date tests.
QString Q(const std::string& s) {
    return QString::fromLatin1(s);
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. The tests share no members: each sets up its own data, so
// one can be run or moved alone.
class UpdateTest : public QObject {
    Q_OBJECT
private slots:
    void teamTable();
    void teamsFile_data();
    void teamsFile();
    void askUpdateDate_data();
    void askUpdateDate();
    void askUpdateDateRefusesUnstorableText();

    void manualAsksEachPlayerOnceAndSaves();
    void manualLaterTeamOverwritesEarlierAnswer();
    void manualCancelAtThirdPlayerRestores();
    void manualDateCancelled();
    void manualTeamsFileProblems_data();
    void manualTeamsFileProblems();
    void manualRefusedWhileAnotherWaits();
    void manualSaveFailureIsReported();
    void manualCancelWithDataFileGone();

    void internetMatchesCopiesAndSaves();
    void internetFirstRecordWins();
    void internetNoPool();
    void internetFileProblems_data();
    void internetFileProblems();
    void internetCancelDuringRunSavesNothing();
    void internetNumbersRoundHalfEven();

    void cliUpdate();
    void cliUpdateErrors_data();
    void cliUpdateErrors();
};

// An unknown code yields a text rather than an error, so the loops below recognise a missing table
// entry by the prefix UNKNOWN. Calling rfind with position 0 looks at the start of the name only.
void UpdateTest::teamTable() {
    QCOMPARE(Q(TeamFullName("ANA")), QStringLiteral("ANAHIEM MIGHTY DUCKS"));
    QCOMPARE(Q(TeamFullName("STL")), QStringLiteral("ST. LOUIS BLUES"));
    QCOMPARE(Q(TeamFullName("WAS")), QStringLiteral("WASHINGTON CAPITALS"));
    // Exact, case-sensitive; an unknown code is shown with the code itself.
    QCOMPARE(Q(TeamFullName("ana")), QStringLiteral("UNKNOWN TEAM (ana)"));
    QCOMPARE(Q(TeamFullName("QUE")), QStringLiteral("UNKNOWN TEAM (QUE)"));
    // The shipped list walks the 26 teams of the table, in its order.
    const std::vector<std::string> shipped =
        LoadTeamsFile(ShippedData(QStringLiteral("teams.pik")));
    QCOMPARE(shipped.size(), std::size_t(26));
    for (const std::string& code : shipped) QVERIFY(TeamFullName(code).rfind("UNKNOWN", 0) != 0);
    // Today's league: 32 codes, each with its full name.
    const std::vector<std::string> today =
        LoadTeamsFile(ShippedData(QStringLiteral("teams-today.pik")));
    QCOMPARE(today.size(), std::size_t(32));
    // The code is passed as the failure message, because a bare QVERIFY in a loop would not say
    // which team is missing.
    for (const std::string& code : today)
        QVERIFY2(TeamFullName(code).rfind("UNKNOWN", 0) != 0, code.c_str());
    QCOMPARE(Q(TeamFullName("VGK")), QStringLiteral("VEGAS GOLDEN KNIGHTS"));
    QCOMPARE(Q(TeamFullName("LAK")), QStringLiteral("LOS ANGELES KINGS"));
}

// A count of 0 marks input that must be refused with a FileError; the other rows give the number
// of codes and the last one, which shows where the walk stopped.
void UpdateTest::teamsFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    QByteArray forty;
    for (int k = 1; k <= 40; ++k) forty += "\"T" + QByteArray::number(k) + "\"\r\n";
    // clang-format off
    QByteArray many;
    for (int k = 1; k <= 300; ++k) many += "\"T" + QByteArray::number(k) + "\"\r\n";
    QTest::newRow("40 codes walk all 40") << forty << 40 << "T40";
    // Cutting the forty codes just before "T33" leaves T1 to T32. The quotes are part of the
    // search text, so the cut falls between two lines.
    QTest::newRow("32 teams: the 32nd walked") << forty.left(forty.indexOf("\"T33\"")) << 32 << "T32";
    // The list is capped at 256 codes without an error: T257 to T300 are dropped and T256 is the
    // last.
    QTest::newRow("300 codes walk 256") << many << 256 << "T256";
    QTest::newRow("one code, no line end") << QByteArray("\"NYR\"") << 1 << "NYR";
    // Codes may be separated by commas as well as by line ends.
    QTest::newRow("codes on one line") << QByteArray("\"NYR\",\"BOS\"\r\n") << 2 << "BOS";
    QTest::newRow("empty") << QByteArray() << 0 << "";
    QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << 0 << "";
    // clang-format on
}

void UpdateTest::teamsFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QString, last);
    const std::string data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // An empty list is an error and not a walk over nothing. The early return also keeps
    // codes.back() below from being called where there is no last code.
    if (count == 0) {
        QVERIFY_THROWS_EXCEPTION(FileError, ParseTeamsFile(data, QStringLiteral("teams.pik")));
        return;
    }
    const std::vector<std::string> codes = ParseTeamsFile(data, QStringLiteral("teams.pik"));
    QCOMPARE(static_cast<int>(codes.size()), count);
    QCOMPARE(Q(codes.back()), last);
}

void UpdateTest::askUpdateDate_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("today offered, Enter") << kTodayText << kTodayText;
    // The short text is replaced by the clock's date, so 7/13/97 is stored as 03-15-1998, while
    // the same day with a four-digit year is stored as typed. No check is made that the text is a
    // date, as the next row shows.
    QTest::newRow("7/13/97 is today") << "7/13/97" << kTodayText;
    QTest::newRow("7/13/1997 kept") << "7/13/1997" << "7/13/1997";
    QTest::newRow("no date at all, kept") << "after the Leafs game" << "after the Leafs game";
    QTest::newRow("Latin-1 kept") << QString::fromUtf8("d\u00e9c. 12") << QString::fromUtf8("d\u00e9c. 12");
    // ScriptedDialogs gives an empty answer for a cancelled prompt.
    QTest::newRow("cancelled") << "" << "";
    // clang-format on
}

void UpdateTest::askUpdateDate() {
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    PoolState pool;
    // A value that none of the rows expects, so the comparison below proves that the field was
    // written. In the cancelled row it becomes empty: AskUpdateDate itself does not keep the
    // former date, and an update that stops there has to leave the pool with its old one.
    pool.updateDate = "old";
    ScriptedDialogs dialogs;
    FixedClock clock(kToday);
    dialogs.answerInput(answer);
    const std::string result = AskUpdateDate(pool, dialogs, clock);
    QCOMPARE(Q(result), stored);
    QCOMPARE(Q(pool.updateDate), stored);
    // One entry means that the prompt was accepted at once, with no message and no second
    // question.
    QCOMPARE(dialogs.asked().size(), std::size_t(1));
    const Asked& a = dialogs.asked().front();
    QCOMPARE(a.kind, Asked::Input);
    QCOMPARE(a.title, QStringLiteral("DATE OF UPDATE"));
    QCOMPARE(a.text, QStringLiteral(
                         "Enter Date of update\r or Press Enter for\rtodays date-\r\r03-15-1998"));
    QCOMPARE(a.defaultText, kTodayText);
}

// Two refusals, then an accepted answer: the double quote is refused, then the euro sign, which
// Latin-1 does not have. Each refusal brings a message and a new prompt.
void UpdateTest::askUpdateDateRefusesUnstorableText() {
    PoolState pool;
    ScriptedDialogs dialogs;
    FixedClock clock(kToday);
    dialogs.answerInput(QStringLiteral("the \"big\" week"));
    dialogs.answerInput(QString::fromUtf8("week \u20ac"));
    dialogs.answerInput(QStringLiteral("the big week"));
    QCOMPARE(Q(AskUpdateDate(pool, dialogs, clock)), QStringLiteral("the big week"));
    // One message for each refused answer.
    QCOMPARE(dialogs.messages().size(), 2);
    QVERIFY(dialogs.messages().front().startsWith(
        QStringLiteral("The date cannot hold a double quote")));
    // Asked again with what was typed, so it can be mended rather than typed anew.
    QCOMPARE(dialogs.asked()[2].defaultText, QStringLiteral("the \"big\" week"));
}

// Runs the whole manual update and checks the saved files, not just memory. The players are asked
// for by team, and an answer is copied to the player's other rows, so five picks on listed teams
// need three questions.
void UpdateTest::manualAsksEachPlayerOnceAndSaves() {
    // Client 1 and client 3 both hold CARON (NYR); client 2 holds a player of a team the list
    // lacks.
    PoolFixture f({{{"CARON, JEAN", "NYR", 5, 5, 10}, {"BOISVERT, ANDRE", "BOS", 1, 1, 10}},
                   {{"GAGNON, JAMIE", "QUE", 30, 30, 10}, {"BOISVERT, ANDRE", "BOS", 1, 1, 10}},
                   {{"PLANTE, RAY", "BOS", 0, 0, 10}, {"CARON, JEAN", "NYR", 5, 5, 10}}},
                  "\"BOS\"\r\n\"NYR\"\r\n");
    // A full copy, kept because the run changes the pool in place and the week points at the end
    // are checked against the old totals.
    const PoolState before = f.app.pool;
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    // The answers are goals, assists, games, in the order the questions come: BOISVERT 3 + 4 in 12
    // games, PLANTE 2 + 0 in 11, CARON 9 + 8 in 14.
    ScriptedEntries entries({{3, 4, 12}, {2, 0, 11}, {9, 8, 14}});
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress),
             UpdateOutcome::Completed);
    // Team by team in file order, rows in pool order; each player once.
    const std::vector<std::string> asked = {"BOISVERT, ANDRE / BOSTON BRUINS",
                                            "PLANTE, RAY / BOSTON BRUINS",
                                            "CARON, JEAN / NEW YORK RANGERS"};
    QCOMPARE(entries.asked, asked);
    QVERIFY(f.dialogs.messages().isEmpty());

    const PoolState saved = f.reopened();
    QCOMPARE(Q(saved.updateDate), QStringLiteral("03-16-1998"));
    // The ranking and totals in memory must equal those read back from disk.
    QCOMPARE(saved.clients, f.app.pool.clients);
    int caronRows = 0;
    for (int i = 1; i <= saved.pickRowCount.value(); ++i) {
        const PickRow& p = saved.picks[i];
        if (p.player == "CARON, JEAN") {
            ++caronRows;
            QCOMPARE(p.goals.value(), 9);
            QCOMPARE(p.assists.value(), 8);
            QCOMPARE(p.games.value(), 14);
            // Points are derived here, 9 + 8 = 17, unlike the internet update, which takes them
            // from the page.
            QCOMPARE(p.points.value(), 17);
            // QCOMPARE compares floats with a small tolerance, so the quotient need not survive
            // the file to the last bit.
            QCOMPARE(p.appg, 17.0f / 14.0f);
        }
        if (p.player == "GAGNON, JAMIE") QCOMPARE(p.points.value(), 60);  // never asked, kept
    }
    QCOMPARE(caronRows, 2);
    // Ranked by the new totals: 60+2 (client 2), 2+17 (client 3), 17+7 (client 1).
    QCOMPARE(Q(saved.clients[1].name), QStringLiteral("CLIENT 2"));
    // GAGNON's untouched 60 plus BOISVERT's 3 + 4. CLIENT 1 follows with 17 + 7 = 24 and CLIENT 3
    // with 2 + 17 = 19.
    QCOMPARE(saved.clients[1].points.value(), 67);
    QCOMPARE(Q(saved.clients[2].name), QStringLiteral("CLIENT 1"));
    QCOMPARE(Q(saved.clients[3].name), QStringLiteral("CLIENT 3"));
    // Week points are what the run added to each client.
    for (int c = 1; c <= 3; ++c) {
        const ClientRow& now = saved.clients[c];
        // Ranking has moved the clients to other places, so the old row is found by name. The
        // search starts at begin() + 1 because clients are counted from 1. The gains are 24 - 12 =
        // 12 for CLIENT 1, 67 - 62 = 5 for CLIENT 2 and 19 - 10 = 9 for CLIENT 3.
        const auto old = std::find_if(before.clients.begin() + 1, before.clients.end(),
                                      [&](const ClientRow& r) { return r.name == now.name; });
        QCOMPARE(saved.weekPoints(c).value(), now.points.value() - old->points.value());
    }
    // The flag must be down again at the end of a run, or the next update would be refused.
    QVERIFY(!f.app.updateRunning);
}

void UpdateTest::manualLaterTeamOverwritesEarlierAnswer() {
    // MORIN's rows carry two listed teams: asked once per team; the later answer overwrites from
    // its row onward, even rows filled earlier in the run.
    PoolFixture f({{{"MORIN, GARY", "DAL", 1, 1, 1}, {"X", "ZZZ", 0, 0, 1}},
                   {{"MORIN, GARY", "BOS", 1, 1, 1}, {"Y", "ZZZ", 0, 0, 1}}},
                  "\"BOS\"\r\n\"DAL\"\r\n");
    f.dialogs.answerInput(kTodayText);
    // BOS comes first in the list, so 4 + 4 is answered at client 2's row. DAL then asks at client
    // 1's row, which lies earlier in the pool, and 7 + 7 = 14 spreads from there over both rows.
    // ZZZ is not listed, so X and Y bring no question.
    ScriptedEntries entries({{4, 4, 4}, {7, 7, 7}});
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress),
             UpdateOutcome::Completed);
    QCOMPARE(entries.asked.size(), std::size_t(2));
    QCOMPARE(Q(entries.asked[0]), QStringLiteral("MORIN, GARY / BOSTON BRUINS"));
    QCOMPARE(Q(entries.asked[1]), QStringLiteral("MORIN, GARY / DALLAS STARS"));
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
        if (f.app.pool.picks[i].player == "MORIN, GARY")
            QCOMPARE(f.app.pool.picks[i].points.value(), 14);
}

void UpdateTest::manualCancelAtThirdPlayerRestores() {
    PoolFixture f({{{"A", "BOS", 1, 1, 5}, {"B", "BOS", 2, 2, 5}},
                   {{"C", "NYR", 3, 3, 5}, {"D", "NYR", 4, 4, 5}}},
                  "\"BOS\"\r\n\"NYR\"\r\n");
    // By the third question the answers for A and B have been accepted, so there is something to
    // undo; this copy shows what the pool must return to.
    const PoolState before = f.app.pool;
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    ScriptedEntries entries({{10, 10, 10}, {20, 20, 20}});  // the third answer is a cancel
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress),
             UpdateOutcome::Cancelled);
    QCOMPARE(entries.asked.size(), std::size_t(3));
    QCOMPARE(f.app.pool.picks, before.picks);
    QCOMPARE(f.app.pool.clients, before.clients);  // prevPoints too: the week base is undone
    QVERIFY(f.filesUnchanged());
    // The date is the exception to the undo: the new one stays in memory after a cancel, although
    // the files still hold the old one.
    QCOMPARE(Q(f.app.pool.updateDate), QStringLiteral("03-16-1998"));
    QVERIFY(f.dialogs.messages().isEmpty());
    QVERIFY(!f.app.updateRunning);
}

void UpdateTest::manualDateCancelled() {
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}, {{"B", "BOS", 2, 2, 5}}}, "\"BOS\"\r\n");
    // CLIENT 1 has 1 + 1 = 2 points, so 0 is a base that differs from its total. If the run took a
    // new week base before the date was given, the comparison of the clients below would fail.
    f.app.pool.clients[1].prevPoints = 0;
    const PoolState before = f.app.pool;
    // A null answer cancels the prompt. The update must then put no question, and the empty entry
    // list below would show one in entries.asked.
    f.dialogs.answerInput(QString());
    ScriptedEntries entries({});
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress), UpdateOutcome::NoDate);
    QVERIFY(entries.asked.empty());
    // Nothing has begun: the date and the week base stay as they were, for a later save.
    QCOMPARE(f.app.pool.updateDate, before.updateDate);
    QCOMPARE(f.app.pool.clients, before.clients);
    QVERIFY(f.filesUnchanged());
}

// The bytes "folder" are a marker and not file content: the test then creates a directory named
// teams.pik, so the path exists but cannot be read as a file. An empty reason leaves the ending of
// the message unchecked.
void UpdateTest::manualTeamsFileProblems_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("missing") << false << QByteArray() << "";
    QTest::newRow("empty") << true << QByteArray() << "The file holds no team codes.";
    QTest::newRow("unreadable: a folder") << true << QByteArray("folder") << "";
    // clang-format on
}

void UpdateTest::manualTeamsFileProblems() {
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // No team list is passed, so the fixture writes no teams.pik; the rows below decide what
    // stands in its place.
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}, {{"B", "BOS", 2, 2, 5}}});
    if (bytes == "folder")
        QDir().mkpath(f.dir.file(QStringLiteral("teams.pik")));
    else if (present)
        f.dir.write(QStringLiteral("teams.pik"), bytes.toStdString());
    const PoolState before = f.app.pool;
    ScriptedEntries entries({});
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress), UpdateOutcome::Refused);
    // asked() logs messages as well as prompts, so a single entry is the error itself. The team
    // list is read before the date is asked for, which is why the old date survives.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));  // no date asked
    const QString text = f.dialogs.messages().front();
    QVERIFY2(
        text.startsWith(
            QStringLiteral("The team list could not be read, so nothing was updated.\rFile: ") +
            f.dir.file(QStringLiteral("teams.pik"))),
        qPrintable(text));
    if (!reason.isEmpty()) QVERIFY(text.endsWith(reason));
    QCOMPARE(f.app.pool.clients, before.clients);
    QCOMPARE(f.app.pool.updateDate, before.updateDate);
    QVERIFY(f.filesUnchanged());
    QVERIFY(!f.app.updateRunning);
}

void UpdateTest::manualRefusedWhileAnotherWaits() {
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}}, "\"BOS\"\r\n");
    ScriptedEntries entries({});
    // Set by hand to stand for another run that is waiting for its answer.
    f.app.updateRunning = true;
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress), UpdateOutcome::Refused);
    QCOMPARE(
        f.dialogs.messages(),
        QStringList{QStringLiteral("An update is already running.\rFinish or cancel it first.")});
    // A refused call must leave the flag alone. Clearing it would let a further update start while
    // the first is still working on the same pool.
    QVERIFY(f.app.updateRunning);  // still the other one's
    NullInternetView view;
    NoKeepAlive keepAlive;
    // Drops the first refusal from the log, so the count of one below belongs to the internet
    // update.
    f.dialogs.clear();
    QCOMPARE(InternetUpdate(f.app, f.dialogs, f.clock, f.progress, view, keepAlive),
             UpdateOutcome::Refused);
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));
    QVERIFY(f.filesUnchanged());
}

void UpdateTest::manualSaveFailureIsReported() {
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}, {{"B", "BOS", 2, 2, 5}}}, "\"BOS\"\r\n");
    // Made read-only while the organiser types: the save is refused.
    f.dialogs.answerInput(kTodayText);
    ScriptedEntries entries({{5, 5, 5}, {6, 6, 6}});
    // The file loses its write permission only once the questions have begun, so the run gets past
    // its start and meets the problem when it saves.
    entries.onAsk = [&] { QFile::setPermissions(f.app.pool.dataPath, QFile::ReadOwner); };
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress), UpdateOutcome::Failed);
    QVERIFY(f.filesUnchanged());
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages().front().startsWith(QStringLiteral(
        "The update could not be completed; the pool files were not changed.\rFile: ")));
    // What was typed stays in memory.
    QCOMPARE(f.find("B")->points.value(), 12);
    QVERIFY(!f.app.updateRunning);
}

void UpdateTest::manualCancelWithDataFileGone() {
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}, {{"B", "BOS", 2, 2, 5}}}, "\"BOS\"\r\n");
    // The data file will be gone by the time of the cancel, so this copy is the only thing left to
    // compare with.
    const PoolState before = f.app.pool;
    f.dialogs.answerInput(kTodayText);
    ScriptedEntries entries({{5, 5, 5}});  // then a cancel
    // Another program removes the data file while the organiser types (the lock keeps out only
    // programs that take it).
    entries.onAsk = [&] { QFile::remove(f.app.pool.dataPath); };
    QCOMPARE(ManualUpdate(f.app, f.dialogs, f.clock, entries, f.progress),
             UpdateOutcome::Cancelled);
    // The old values return even though the file cannot be read again, so undoing a run must not
    // depend on the data file. The user still gets one message about the file.
    QCOMPARE(f.app.pool.picks, before.picks);
    QCOMPARE(f.app.pool.clients, before.clients);
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages().front().startsWith(
        QStringLiteral("The pool file could not be read again")));
}

void UpdateTest::internetMatchesCopiesAndSaves() {
    // Pick names are the picks file's 17 characters; the page's are 27. COTE was traded to VAN.
    PoolFixture f({{{"COTE, KEN        ", "FLA", 1, 1, 5}, {"PARADIS, TONY    ", "SAN", 2, 2, 5}},
                   {{"NOT ON THE PAGE  ", "DAL", 7, 7, 7}, {"COTE, KEN        ", "FLA", 1, 1, 5}}});
    // The page lists the players in another order than the pool, and has no record for the third
    // name. COTE is found although his team differs, so the team plays no part in the match.
    f.dir.write(QStringLiteral("parspik.txt"),
                ParspikBytes({Record("PARADIS, TONY", "SAN", 39, 20, 26, 46),
                              Record("COTE, KEN", "VAN", 37, 21, 27, 49)}));
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    RecordingView view;
    NoKeepAlive keepAlive;
    QCOMPARE(InternetUpdate(f.app, f.dialogs, f.clock, f.progress, view, keepAlive),
             UpdateOutcome::Completed);
    // COTE is searched once: his second row is filled by the copy. The missing one is searched too.
    const std::vector<std::string> searched = {"COTE, KEN        ", "PARADIS, TONY    ",
                                               "NOT ON THE PAGE  "};
    QCOMPARE(view.searched, searched);
    // One line for each search that succeeded. COTE's second row, filled by copying, adds none.
    QCOMPARE(view.foundLines.size(), std::size_t(2));

    const PoolState saved = f.reopened();
    QCOMPARE(Q(saved.updateDate), QStringLiteral("03-16-1998"));
    int cote = 0;
    for (int i = 1; i <= saved.pickRowCount.value(); ++i) {
        const PickRow& p = saved.picks[i];
        // The match also replaces the name: the 17 characters from the picks file have become the
        // page's 27.
        if (p.player == Padded("COTE, KEN")) {
            ++cote;
            QCOMPARE(Q(p.team), QStringLiteral("VAN"));
            QCOMPARE(Q(p.position), QStringLiteral("LW"));
            QCOMPARE(p.games.value(), 37);
            QCOMPARE(p.goals.value(), 21);
            QCOMPARE(p.assists.value(), 27);
            QCOMPARE(p.points.value(), 49);  // the page's points, not goals + assists
            QCOMPARE(p.appg, 49.0f / 37.0f);
        }
        // A pick without a record keeps its short name and its numbers, 7 + 7 = 14.
        if (p.player == "NOT ON THE PAGE  ") QCOMPARE(p.points.value(), 14);
    }
    QCOMPARE(cote, 2);
    QCOMPARE(Q(saved.clients[1].name), QStringLiteral("CLIENT 1"));  // 49 + 46
    QCOMPARE(saved.clients[1].points.value(), 95);
    // Before the run CLIENT 1 had 1 + 1 and 2 + 2, together 6.
    QCOMPARE(saved.weekPoints(1).value(), 95 - 6);
    // CLIENT 2 went from 14 + 2 = 16 to 14 + 49 = 63, a gain of 47.
    QCOMPARE(saved.weekPoints(2).value(), 49 + 14 - 16);
}

void UpdateTest::internetFirstRecordWins() {
    PoolFixture f({{{"LAPOINTE, ROB", "MON", 0, 0, 1}, {"LAPOINTE, RON", "MON", 0, 0, 1}}});
    // The longer name comes first on purpose of the test: the second record equals the first pick
    // exactly, yet it must lose to the one listed before it.
    const std::vector<ParspikEntry> page =
        ToParspikEntries({Record("LAPOINTE, RONALD", "MON", 10, 1, 1, 2),
                          Record("LAPOINTE, ROB", "MON", 10, 5, 5, 10)},
                         QStringLiteral("parspik.txt"));
    RecordingView view;
    NoKeepAlive keepAlive;
    // Calls the matching step alone, so no dialog, date or save is involved.
    const MatchReport report = MatchPicks(f.app.pool, page, view, keepAlive);
    // "LAPOINTE, " is all that counts: both picks get the record listed first, and the second is
    // a copy, not searched.
    QCOMPARE(report.searched, 1);
    // Matched rows include the copies, so this number can be higher than that of the searches.
    QCOMPARE(report.matchedRows, 2);
    for (int i = 1; i <= 2; ++i) QCOMPARE(f.app.pool.picks[i].player, Padded("LAPOINTE, RONALD"));
}

// A fresh AppContext has no pool open. The refusal must come before the date prompt and must not
// leave the running flag set.
void UpdateTest::internetNoPool() {
    AppContext app;
    ScriptedDialogs dialogs;
    FixedClock clock(kToday);
    NullProgress progress;
    NullInternetView view;
    NoKeepAlive keepAlive;
    QCOMPARE(InternetUpdate(app, dialogs, clock, progress, view, keepAlive),
             UpdateOutcome::Refused);
    QCOMPARE(dialogs.asked().size(), std::size_t(1));
    QCOMPARE(dialogs.asked().front().text, QStringLiteral("Open a file first"));
    QCOMPARE(dialogs.asked().front().title, QStringLiteral("Rinkbook"));
    QVERIFY(!app.updateRunning);
}

void UpdateTest::internetFileProblems_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    // clang-format off
    QTest::newRow("missing") << false << QByteArray() << "";
    // The line ends after five of the seven fields, with assists and points missing. Records are
    // numbered from 1 in the message.
    QTest::newRow("cut short") << true << QByteArray("\"COTE, KEN\",\"VAN\",\"LW\",37,21\r\n") << "Record: 1";
    QTest::newRow("points too big in record 2")
        << true << QByteArray::fromStdString(ParspikBytes({Record("A", "BOS", 1, 1, 1, 2), Record("B", "BOS", 1, 1, 1, 40000)}))
        << "Record: 2\rThe points (40000) is outside -32768 to 32767, so no pick was changed.";
    // The range is checked after rounding. 32767.5 lies halfway and goes to the even neighbour
    // 32768, one more than a 16-bit number can hold; 32767.4 would still pass.
    QTest::newRow("games 32767.5 rounds out of range")
        << true << QByteArray("\"A\",\"BOS\",\"LW\",32767.5,1,1,2\r\n") << "Record: 1\rThe games played";
    // clang-format on
}

void UpdateTest::internetFileProblems() {
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}, {{"B", "BOS", 2, 2, 5}}});
    if (present) f.dir.write(QStringLiteral("parspik.txt"), bytes.toStdString());
    const PoolState before = f.app.pool;
    NullInternetView view;
    NoKeepAlive keepAlive;
    QCOMPARE(InternetUpdate(f.app, f.dialogs, f.clock, f.progress, view, keepAlive),
             UpdateOutcome::Refused);
    // The page is read before the date is asked for, so the only dialog is the error message.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));  // no date asked
    const QString text = f.dialogs.messages().front();
    QVERIFY2(text.startsWith(
                 QStringLiteral(
                     "The parsed statistics could not be read, so nothing was updated.\rFile: ") +
                 f.dir.file(QStringLiteral("parspik.txt"))),
             qPrintable(text));
    // The row for the missing file has an empty detail, which any text contains, so there only the
    // start of the message is tested.
    QVERIFY2(text.contains(detail), qPrintable(text));
    // In the row with the oversized points, record 1 is good and names pick A, yet A stays as it
    // was: one bad record rejects the whole page before a pick is touched.
    QCOMPARE(f.app.pool.picks, before.picks);
    QCOMPARE(f.app.pool.clients, before.clients);
    QCOMPARE(f.app.pool.updateDate, before.updateDate);
    QVERIFY(f.filesUnchanged());
}

void UpdateTest::internetCancelDuringRunSavesNothing() {
    PoolFixture f({{{"A", "BOS", 1, 1, 5}, {"B", "BOS", 1, 1, 5}},
                   {{"C", "BOS", 2, 2, 5}, {"D", "BOS", 2, 2, 5}}});
    // The new numbers differ from the pool's in team, games and points, so a change left behind by
    // the cancelled run would show. D has no record, but the run stops before reaching it.
    f.dir.write(QStringLiteral("parspik.txt"),
                ParspikBytes({Record("A", "NYR", 9, 9, 9, 18), Record("B", "NYR", 9, 9, 9, 18),
                              Record("C", "NYR", 9, 9, 9, 18)}));
    const PoolState before = f.app.pool;
    f.dialogs.answerInput(kTodayText);
    NullInternetView view;
    NoKeepAlive keepAlive;
    // The callback returns true on its third call and false again after that, so the update has to
    // stop at the first true it gets.
    int pumps = 0;
    // Cancel is pressed while the third pick is searched: two have changed by then.
    auto cancel = [&] { return ++pumps == 3; };
    QCOMPARE(InternetUpdate(f.app, f.dialogs, f.clock, f.progress, view, keepAlive, cancel),
             UpdateOutcome::Cancelled);
    // A and B had already been given 18 points in memory; both must be back at 2.
    QCOMPARE(f.app.pool.picks, before.picks);
    QCOMPARE(f.app.pool.clients, before.clients);
    QVERIFY(f.filesUnchanged());
}

// The fields are games, goals, assists, points. 2.5 goes down to 2 and 3.5 up to 4, both to the
// even neighbour; rounding halves upwards would make the first 3. -0.5 gives 0 and not -1, and
// 32767.4 stays just inside the range.
void UpdateTest::internetNumbersRoundHalfEven() {
    const std::vector<ParspikEntry> e = ToParspikEntries(
        {{"A", "BOS", "C ", 2.5, 3.5, -0.5, 32767.4}}, QStringLiteral("parspik.txt"));
    QCOMPARE(e[0].games.value(), 2);
    QCOMPARE(e[0].goals.value(), 4);
    QCOMPARE(e[0].assists.value(), 0);
    QCOMPARE(e[0].points.value(), 32767);
}

namespace {

// Normal output and errors are kept apart, so a test can tell which stream a text was written to.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Runs the real program, whose path must be in the environment variable RINKBOOK_CLI. It is a
// separate process: it shares only the files with the test and does not see the fixture's
// FixedClock. The arguments go over as a list without a shell, so a quote inside one needs no
// escaping.
CliRun Cli(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
    // The limit is in milliseconds, so a hanging program is given one minute. Both streams are
    // read after the wait.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

void UpdateTest::cliUpdate() {
    PoolFixture f({{{"COTE, KEN        ", "FLA", 1, 1, 5}, {"PARADIS, TONY    ", "SAN", 2, 2, 5}},
                   {{"NOT ON THE PAGE  ", "DAL", 7, 7, 7}, {"COTE, KEN        ", "FLA", 1, 1, 5}}});
    // The page lies in a directory other than the pool's, which shows that --appdir decides where
    // parspik.txt is looked for.
    TempAppDir other(false);
    other.write(QStringLiteral("parspik.txt"),
                ParspikBytes({Record("COTE, KEN", "VAN", 37, 21, 27, 49)}));
    CliRun r = Cli({QStringLiteral("update"), f.app.pool.dataPath, QStringLiteral("--appdir"),
                    other.path(), QStringLiteral("--date"), QStringLiteral("7/13/97")});
    QCOMPARE(r.status, 0);
    // The count is in rows: COTE's two rows match through a single record, and the other two picks
    // have none.
    QVERIFY2(r.out.contains(QStringLiteral("Matched 2 of 4 picks.\n")), qPrintable(r.out));
    QVERIFY2(r.out.contains(
                 QStringLiteral("Not found (2 picks kept their values):\n  PARADIS, TONY    \n  "
                                "NOT ON THE PAGE  \n")),
             qPrintable(r.out));
    const PoolState saved = f.reopened();
    QCOMPARE(saved.updateDate, DateMmDdYyyy(QDate::currentDate()));  // 7/13/97 is today
    QCOMPARE(Q(saved.clients[1].name), QStringLiteral("CLIENT 2"));  // 14 + 49 against 49 + 4
    QCOMPARE(saved.clients[1].points.value(), 63);
    // CLIENT 2 started with 14 + 2 = 16 points, so the week shows 47.
    QCOMPARE(saved.weekPoints(1).value(), 63 - 16);
}

// Status 1 is for a file that cannot be read, 2 for wrong arguments. The argument rows supply a
// page, so a missing parspik.txt cannot be the cause of their failure.
void UpdateTest::cliUpdateErrors_data() {
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    // clang-format off
    QTest::newRow("no parspik.txt") << QStringList{} << false << 1 << "parspik.txt";
    QTest::newRow("quote in the date") << QStringList{"--date", "a\"b"} << true << 2 << "--date cannot hold";
    QTest::newRow("two pools") << QStringList{"other.dat"} << true << 2 << "update takes one pool file";
    // clang-format on
}

void UpdateTest::cliUpdateErrors() {
    QFETCH(QStringList, extra);
    QFETCH(bool, withPage);
    QFETCH(int, status);
    QFETCH(QString, err);
    PoolFixture f({{{"A", "BOS", 1, 1, 5}}});
    if (withPage)
        f.dir.write(QStringLiteral("parspik.txt"), ParspikBytes({Record("A", "NYR", 9, 9, 9, 18)}));
    // The extra arguments are added to a command that is complete without them, so other.dat
    // arrives as a second pool file.
    CliRun r = Cli(QStringList{QStringLiteral("update"), f.app.pool.dataPath,
                               QStringLiteral("--appdir"), f.dir.path()} +
                   extra);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // Whatever the reason for the error, the pool on disk must keep its bytes.
    QVERIFY(f.filesUnchanged());
}

// Supplies a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(UpdateTest)
#include "test_update.moc"
