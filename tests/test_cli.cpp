// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli, run as the organiser runs it.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <functional>
#include <sstream>

#include "cli/cli_common.h"
#include "cli/json_writer.h"
#include "pool/pool_files.h"
#include "support/cli_run.h"
#include "support/temp_appdir.h"
#include "views/player_list.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

using Run = CliRun;
// Starts the program as a separate process with just these arguments. Tests that need standard
// input call RunCliProgram directly.
Run Cli(const QStringList& args) {
    return RunCliProgram(args);
}

// Stored texts are Latin-1, where each byte is the character of the same number, so no byte can
// fail to convert.
QString Latin1Text(const std::string& s) {
    return QString::fromLatin1(s);
}

// The pool's JSON as a QJsonDocument makes it: the layout the command's own writer keeps.
QByteArray DocumentJson(const QString& dataPath, const QString& verb) {
    // The date is fixed, so the expected text does not depend on the day the test runs.
    PoolState pool = OpenPoolFiles(dataPath, QDate(1998, 3, 15));
    // Shared by both verbs; the position is left out for players, whose objects have seven keys
    // against the eight of show.
    auto pick = [](const PickRow& p, bool withPosition) {
        QJsonObject o;
        // QJsonObject keeps its keys sorted, so the order of the assignments below does not
        // matter, and the command's writer has to produce that sorted order itself.
        o["player"] = Latin1Text(p.player);
        o["team"] = Latin1Text(p.team);
        if (withPosition) o["position"] = Latin1Text(p.position);
        o["goals"] = p.goals.value();
        o["assists"] = p.assists.value();
        o["games"] = p.games.value();
        o["points"] = p.points.value();
        // A float simply widened to double shows digits it never had: 62 points in 40 games is
        // 1.55, but the widened float prints as 1.5499999523162842.
        o["appg"] = cli::ShortestDouble(p.appg);
        return o;
    };
    // BuildPlayerList works on the pool in place and marks rows as removed, so this branch returns
    // before the client code, which needs the rows untouched.
    if (verb == "players") {
        NullProgress progress;
        BuildPlayerList(pool, progress);
        QJsonArray players;
        // Rows count from 1 and the last one is included; rows marked as removed are passed over.
        for (int i = 1; i <= pool.pickRowCount.value(); ++i)
            if (!IsRemovedRow(pool.picks[i])) players.append(pick(pool.picks[i], false));
        return QJsonDocument(players).toJson(QJsonDocument::Indented);
    }
    QJsonObject root;
    root["clientCount"] = pool.clientCount.value();
    root["picksPerClient"] = pool.picksPerClient.value();
    root["updateDate"] = Latin1Text(pool.updateDate);
    QJsonArray clients;
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        QJsonObject o;
        o["name"] = Latin1Text(pool.clients[c].name);
        o["goals"] = pool.clients[c].goals.value();
        o["assists"] = pool.clients[c].assists.value();
        o["points"] = pool.clients[c].points.value();
        o["prevPoints"] = pool.clients[c].prevPoints.value();
        // Worked out from points and prevPoints, not a stored field.
        o["weekPoints"] = pool.weekPoints(c).value();
        QJsonArray picks;
        // The pick rows of all clients lie in one table, and both ends of a client's range belong
        // to him.
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i)
            picks.append(pick(pool.picks[i], true));
        o["picks"] = picks;
        clients.append(o);
    }
    root["clients"] = clients;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// A pool of texts holding every byte a stored text can hold and of statistics whose points per
// game take every form of number: whole, short and long fractions, tiny ones written with an
// exponent, negative ones.
void WriteOddPool(const TempAppDir& dir) {
    std::string bytes;
    // Zero is left out, as are the quote that ends a text in the file and the two line-end
    // characters. That leaves 252 of the 255 values.
    for (int b = 1; b < 256; ++b)
        if (b != '"' && b != '\r' && b != '\n') bytes += static_cast<char>(b);
    // Each pair is points, then games; they are written to the file in the opposite order. 1 point
    // in 32767 games gives about 3.05e-05, -3 in 7 gives about -0.43, and -32768 in -1 gives
    // 32768.
    const int stats[][2] = {{0, 1},  {17, 12},     {1, 3},  {2, 1}, {1, 32767}, {32767, 1}, {-3, 7},
                            {5, -2}, {-32768, -1}, {1, 10}, {7, 3}, {100, 7},   {1, 20000}, {3, 0}};
    std::string data;
    // Three clients with 14 picks each, the same counts as the header written below; the two files
    // have to agree.
    const int clients = 3;
    for (int c = 0; c < clients; ++c) {
        // The names take bytes 0 to 79, 80 to 159 and 160 to 239 of the run. With 12 points
        // against a base of 40, the week points are -28, so whole numbers go negative too.
        data += "\"" + bytes.substr(static_cast<std::size_t>(c) * 80, 80) + "\"," +
                std::to_string(c * 7) + ",-" + std::to_string(c) + ",12,40\r\n";
        // Each name starts 17 bytes after the one before, wrapping at 200 so that 20 bytes remain.
        // With i 4 and c 1 it starts at byte 69 and ends on the backslash, right before the
        // closing quote. The team adds a backslash, a tab and the byte 0xff to each row.
        for (int i = 0; i < 14; ++i)
            data += "\"PLAYER " + bytes.substr(static_cast<std::size_t>(i * 17 + c) % 200, 20) +
                    "\",\"\\\t\xff\",\"\x7f/\"," + std::to_string(i) + "," + std::to_string(c) +
                    "," + std::to_string(stats[i][1]) + "," + std::to_string(stats[i][0]) + "\r\n";
    }
    // The date is free text as well, so it also gets a control byte and a Latin-1 letter.
    dir.write("odd.def", std::to_string(clients) + ",14,\"03-15-1998 \x01\xe9\"\r\n");
    dir.write("odd.dat", data);
}

}  // namespace

// The tests start the program itself, except where they call the library to look at one part. Exit
// status 0 is success, 1 a failure of the work and 2 a command line that is refused. A function
// ending in _data supplies the rows for the test of the same name.
class CliTest : public QObject {
    Q_OBJECT
private slots:
    void showJson();
    void jsonIsTheDocumentLayout_data();
    void jsonIsTheDocumentLayout();
    void showTextAndCsv();
    void latin1NamesComeOutAsCharacters();
    void playersListsEachPlayerOnce();
    void errorsAndUsage_data();
    void errorsAndUsage();
    void verbHelp_data();
    void verbHelp();
    void usageErrorsTakeOneLine_data();
    void usageErrorsTakeOneLine();
    void onlyPdfCommandLinesDraw_data();
    void onlyPdfCommandLinesDraw();
    void verbsRunInProcess();
    void jsonRowsLayout();
    void standardStreams();
    void pdfNeverToATerminal();
};

// Parses the output and checks its structure and a few known values; the exact bytes are left to
// jsonIsTheDocumentLayout.
void CliTest::showJson() {
    TempAppDir dir;
    Run r = Cli({QStringLiteral("show"), dir.file(QStringLiteral("sample.dat")),
                 QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.status, 0);
    QJsonObject root = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(root[QStringLiteral("clientCount")].toInt(), 6);
    QCOMPARE(root[QStringLiteral("picksPerClient")].toInt(), 14);
    QCOMPARE(root[QStringLiteral("updateDate")].toString(), QStringLiteral("12-14-1997"));
    QJsonArray clients = root[QStringLiteral("clients")].toArray();
    QCOMPARE(clients.size(), 6);
    QJsonObject first = clients[0].toObject();
    const QStringList keys = {"assists", "goals",      "name",      "picks",
                              "points",  "prevPoints", "weekPoints"};
    // keys() gives the names in sorted order, so comparing the list checks that nothing is missing
    // and nothing was added.
    QCOMPARE(first.keys(), keys);
    // The three numbers are printed separately, so they have to agree with one another.
    QCOMPARE(first[QStringLiteral("weekPoints")].toInt(),
             first[QStringLiteral("points")].toInt() - first[QStringLiteral("prevPoints")].toInt());
    QJsonArray picks = first[QStringLiteral("picks")].toArray();
    QCOMPARE(picks.size(), 14);
    QJsonObject pick = picks[0].toObject();
    const QStringList pickKeys = {"appg",   "assists", "games",    "goals",
                                  "player", "points",  "position", "team"};
    QCOMPARE(pick.keys(), pickKeys);
    // isDouble() is true for a JSON number of either kind and false for a number written as a
    // string.
    QVERIFY(pick[QStringLiteral("appg")].isDouble());
    // appg is the pick's points per game, in single precision.
    QCOMPARE(static_cast<float>(pick[QStringLiteral("appg")].toDouble()),
             static_cast<float>(pick[QStringLiteral("points")].toInt()) /
                 static_cast<float>(pick[QStringLiteral("games")].toInt()));
}

// Two verbs by two pools: the sample shows ordinary data, the other one the escapes and number
// forms.
void CliTest::jsonIsTheDocumentLayout_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("pool");
    // clang-format off
    QTest::newRow("show, sample pool") << "show" << "sample.dat";
    QTest::newRow("players, sample pool") << "players" << "sample.dat";
    QTest::newRow("show, every byte and number form") << "show" << "odd.dat";
    QTest::newRow("players, every byte and number form") << "players" << "odd.dat";
    // clang-format on
}

// Compares the command's own writer byte for byte with Qt's, both fed from the same files, so a
// difference in indentation, key order or number format fails.
void CliTest::jsonIsTheDocumentLayout() {
    QFETCH(QString, verb);
    QFETCH(QString, pool);
    TempAppDir dir;
    // Written for the sample rows too, where it is simply not read.
    WriteOddPool(dir);
    const Run r = Cli({verb, dir.file(pool), "--format=json"});
    QCOMPARE(r.status, 0);
    const QByteArray expected = DocumentJson(dir.file(pool), verb);
    // Two outputs that are both nearly empty would compare equal, so the expected text must have a
    // real size first.
    QVERIFY(expected.size() > 1000);
    // Checks the expected text, not the output: if a change to the odd pool lost one of these
    // forms, the comparison below would still pass but cover less.
    if (pool == "odd.dat") {
        // The fixture holds what it is meant to: escapes, UTF-8, exponents, negative numbers.
        for (const char* form :
             {"\\u0001", "\\t", "\\\\", "\\\"", "\xc3\xbf", "e-05", "\": -0.", "32768"})
            QVERIFY2(expected.contains(form), form);
    }
    QCOMPARE(r.out, expected);
}

// Checks the summary line of the text form and the shape of the CSV form.
void CliTest::showTextAndCsv() {
    TempAppDir dir;
    Run text = Cli({QStringLiteral("show"), dir.file(QStringLiteral("sample.dat"))});
    QCOMPARE(text.status, 0);
    QVERIFY(text.out.contains("Clients: 6, picks per client: 14, last update: 12-14-1997"));
    Run csv = Cli({QStringLiteral("show"), dir.file(QStringLiteral("sample.dat")),
                   QStringLiteral("--format=csv")});
    QCOMPARE(csv.status, 0);
    // One heading and a line for each pick: 1 + 6 * 14 = 85.
    QCOMPARE(csv.out.count('\n'), 1 + 6 * 14);
    QVERIFY(csv.out.startsWith("rank,name,goals,assists,points,prevPoints,weekPoints,player,"));
}

void CliTest::latin1NamesComeOutAsCharacters() {
    TempAppDir dir(false);
    // One client with one pick, the smallest pool that holds both kinds of line.
    dir.write(QStringLiteral("l.def"), "1,1,\"x\"\r\n");
    // A \x escape takes in all the hexadecimal digits that follow it. R, M and L are not such
    // digits, so these names are read as meant; a letter from A to F in that place would become
    // part of the number.
    dir.write(QStringLiteral("l.dat"),
              "\"J\xc9R\xd4ME\",1,0,1,0\r\n\"B\xc9LANGER\",\"MON\",\"C \",1,0,1,1\r\n");
    Run r = Cli({QStringLiteral("show"), dir.file(QStringLiteral("l.dat")),
                 QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.status, 0);
    QJsonObject c =
        QJsonDocument::fromJson(r.out).object()[QStringLiteral("clients")].toArray()[0].toObject();
    // The byte 0xC9 in the file has to arrive as the character U+00C9, which takes two bytes in
    // the output's UTF-8.
    QCOMPARE(c[QStringLiteral("name")].toString(), QString::fromUtf8("J\u00c9R\u00d4ME"));
}

// Takes the set of names from show and holds the list from players against it.
void CliTest::playersListsEachPlayerOnce() {
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    Run r = Cli({QStringLiteral("players"), pool, QStringLiteral("--format=json")});
    QCOMPARE(r.status, 0);
    const QJsonArray players = QJsonDocument::fromJson(r.out).array();
    // Every distinct player of the pool once, most points first.
    QSet<QString> distinct;
    // A player picked by several clients turns up several times here, and the set keeps him once.
    for (const QJsonValue c :
         QJsonDocument::fromJson(
             Cli({QStringLiteral("show"), pool, QStringLiteral("--format=json")}).out)
             .object()[QStringLiteral("clients")]
             .toArray())
        for (const QJsonValue p : c.toObject()[QStringLiteral("picks")].toArray())
            distinct.insert(p.toObject()[QStringLiteral("player")].toString());
    // An equal count, together with the check for repeats below, rules out both a player left out
    // and one listed twice.
    QCOMPARE(players.size(), distinct.size());
    QSet<QString> seen;
    // The start value is the largest a 16-bit number can hold, so the first player passes; after
    // him equal points are allowed, but a rise is not.
    int previous = 32767;
    for (const QJsonValue v : players) {
        const QJsonObject o = v.toObject();
        const QStringList keys = {"appg", "assists", "games", "goals", "player", "points", "team"};
        QCOMPARE(o.keys(), keys);
        QVERIFY(!seen.contains(o[QStringLiteral("player")].toString()));
        seen.insert(o[QStringLiteral("player")].toString());
        QVERIFY(o[QStringLiteral("points")].toInt() <= previous);
        previous = o[QStringLiteral("points")].toInt();
    }
    // The blanks that fill up the stored name are kept in the output.
    QCOMPARE(players[0].toObject()[QStringLiteral("player")].toString(),
             QStringLiteral("GALLANT, KIRK              "));
    Run csv =
        Cli({QStringLiteral("players"), pool, QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.out.count('\n'), 1 + players.size());
    // The name holds a comma and so stands in quotes. The last field is 62 points over 40 games,
    // 1.55.
    QVERIFY(
        csv.out.startsWith("player,team,goals,assists,games,points,appg\r\n\"GALLANT, KIRK         "
                           "     \",PIT,27,35,40,62,1.55\r\n"));
    Run text = Cli({QStringLiteral("players"), pool});
    QCOMPARE(text.status, 0);
    // The text form has two lines more than there are players.
    QCOMPARE(text.out.count('\n'), 2 + players.size());
}

// The status tells the two kinds of error apart: 2 for a command line that cannot be understood, 1
// for one that is fine but whose file is not there.
void CliTest::errorsAndUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrHas");
    // clang-format off
    QTest::newRow("no command") << QStringList{} << 2 << "Usage";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command";
    QTest::newRow("show without pool") << QStringList{"show"} << 2 << "one pool file";
    QTest::newRow("bad format") << QStringList{"show", "x.dat", "--format", "xml"} << 2 << "--format";
    QTest::newRow("format without value") << QStringList{"show", "x.dat", "--format"} << 2 << "needs a value";
    // The name in the message is x.def although x.dat was given, because a pool also needs its
    // header.
    QTest::newRow("missing pool") << QStringList{"show", "/nonexistent/x.dat"} << 1 << "x.def";
    QTest::newRow("players without pool") << QStringList{"players"} << 2 << "one pool file";
    // After "--" an argument is a file name even if it looks like an option. So this fails on a
    // file that is not there, with status 1, and the "./" marks it as a name.
    QTest::newRow("a file after --") << QStringList{"show", "--", "--format"} << 1 << "File: ./--format";
    QTest::newRow("players, missing pool") << QStringList{"players", "/nonexistent/y.dat"} << 1 << "y.def";
    // clang-format on
}

void CliTest::errorsAndUsage() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, stderrHas);
    Run r = Cli(args);
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.err).contains(stderrHas), r.err.constData());
    // Errors go to standard error alone, so a program reading the output does not take a message
    // for data.
    QVERIFY(r.out.isEmpty());
    Run help = Cli({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("show POOL.dat"));
}

// The help of one verb: its usage alone, on standard output.
void CliTest::verbHelp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("usage");  // its first line
    // clang-format off
    QTest::newRow("show --help") << QStringList{"show", "--help"} << "Usage: rinkbook-cli show POOL.dat [--format text|csv|json]";
    // The request for help wins over the rest of the line, so x.dat need not exist.
    QTest::newRow("show -h") << QStringList{"show", "x.dat", "-h"} << "Usage: rinkbook-cli show POOL.dat [--format text|csv|json]";
    QTest::newRow("help export") << QStringList{"help", "export"} << "Usage: rinkbook-cli export POOL.dat (--html FILE";
    QTest::newRow("help import") << QStringList{"help", "import"} << "Usage: rinkbook-cli import SOURCE POOL.dat";
    // clang-format on
}

// Checks that one verb's help is neither the general help nor that of a neighbour: "Commands:" is
// looked for to rule out the first, "players POOL.dat" the second.
void CliTest::verbHelp() {
    QFETCH(QStringList, args);
    QFETCH(QString, usage);
    const Run r = Cli(args);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith(usage.toUtf8()), r.out.constData());
    QVERIFY2(!r.out.contains("Commands:") && !r.out.contains("players POOL.dat"),
             r.out.constData());
    QVERIFY(r.err.isEmpty());
    // -V is --version.
    QCOMPARE(Cli({"-V"}).out, Cli({"--version"}).out);
    QVERIFY(Cli({"-V"}).out.startsWith("rinkbook-cli "));
}

// A usage error is one line: the fault, and the verb whose usage to see; an option the verb does
// not take is named as unknown, one given twice is refused.
void CliTest::usageErrorsTakeOneLine_data() {
    // POOL and OUT stand for files in the test folder, which has no path yet when the rows are
    // made.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    // clang-format off
    QTest::newRow("misspelt option") << QStringList{"show", "POOL", "--formatt", "json"} << "rinkbook-cli: unknown option --formatt (see rinkbook-cli show --help)";
    QTest::newRow("misspelt option with =") << QStringList{"players", "POOL", "--formt=csv"} << "rinkbook-cli: unknown option --formt (see rinkbook-cli players --help)";
    // An option of export is as unknown to show as a misspelt one.
    QTest::newRow("another verb's option") << QStringList{"show", "POOL", "--picks"} << "rinkbook-cli: unknown option --picks (see rinkbook-cli show --help)";
    QTest::newRow("format twice") << QStringList{"show", "POOL", "--format", "json", "--format", "csv"} << "rinkbook-cli: --format given twice (see rinkbook-cli show --help)";
    // The two ways of writing a value count as the same option.
    QTest::newRow("format twice with =") << QStringList{"players", "POOL", "--format=json", "--format", "csv"} << "rinkbook-cli: --format given twice (see rinkbook-cli players --help)";
    QTest::newRow("flag twice") << QStringList{"export", "POOL", "--csv", "OUT", "--picks", "--picks"} << "rinkbook-cli: --picks given twice (see rinkbook-cli export --help)";
    QTest::newRow("bad value") << QStringList{"show", "POOL", "--format", "xml"} << "rinkbook-cli: --format must be text, csv or json (see rinkbook-cli show --help)";
    // Just the start of the line is given here; its end is checked by the test, as for the other
    // rows.
    QTest::newRow("empty appdir") << QStringList{"parse", "--appdir="} << "rinkbook-cli: ";
    QTest::newRow("value to a flag") << QStringList{"export", "POOL", "--csv", "OUT", "--picks=yes"} << "rinkbook-cli: --picks takes no value (see rinkbook-cli export --help)";
    QTest::newRow("short option") << QStringList{"show", "POOL", "-x"} << "rinkbook-cli: unknown option -x (see rinkbook-cli show --help)";
    // --wait takes the next argument as its value whatever it looks like, so the complaint is
    // about the number and not about --date.
    QTest::newRow("value that looks like an option") << QStringList{"update", "POOL", "--wait", "--date", "x"} << "rinkbook-cli: --wait needs a number of seconds from 0 to 3600 (see rinkbook-cli update --help)";
    // After "--" the word --format is a second file name, and show takes one.
    QTest::newRow("option after --") << QStringList{"show", "POOL", "--", "--format"} << "rinkbook-cli: show takes one pool file (POOL.dat) (see rinkbook-cli show --help)";
    // Standard input can be read through only once, so it cannot serve two files.
    QTest::newRow("stdin twice") << QStringList{"pickfile", "-", "--boxes", "-", "--out", "OUT"} << "rinkbook-cli: standard input (-) can be only one of the files (see rinkbook-cli pickfile --help)";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "rinkbook-cli: unknown command 'frobnicate' (see rinkbook-cli --help)";
    QTest::newRow("help of no command") << QStringList{"help", "frobnicate"} << "rinkbook-cli: unknown command 'frobnicate' (see rinkbook-cli --help)";
    // clang-format on
}

void CliTest::usageErrorsTakeOneLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    TempAppDir dir;
    // Replaces the letters wherever they occur in an argument, and only in capitals, so a new row
    // must not use POOL or OUT in another sense.
    args.replaceInStrings("POOL", dir.file("sample.dat"));
    args.replaceInStrings("OUT", dir.file("out.csv"));
    const Run r = Cli(args);
    QCOMPARE(r.status, 2);
    // The start, the end and the single line break together show that the message is one line with
    // nothing before or after it.
    QVERIFY2(
        r.err.startsWith(line.toUtf8()) && r.err.endsWith("--help)\n") && r.err.count('\n') == 1,
        r.err.constData());
    QVERIFY(r.out.isEmpty());
    // The command line is refused before the output file is created.
    QVERIFY(!QFileInfo::exists(dir.file("out.csv")));
}

// Gives command lines and whether they need drawing; the files need not exist, since only the
// arguments are looked at.
void CliTest::onlyPdfCommandLinesDraw_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("draws");
    // clang-format off
    QTest::newRow("export html") << QStringList{"export", "p.dat", "--html", "p.html"} << true;
    QTest::newRow("print pdf") << QStringList{"print", "p.dat", "--report", "players", "--pdf", "p.pdf"} << true;
    QTest::newRow("print pdf=") << QStringList{"print", "p.dat", "--report=clients", "--pdf=p.pdf"} << true;
    QTest::newRow("print text") << QStringList{"print", "p.dat", "--report", "players", "--text"} << false;
    QTest::newRow("show") << QStringList{"show", "p.dat", "--format", "json"} << false;
    QTest::newRow("history") << QStringList{"history", "p.dat"} << false;
    // The option alone decides nothing; the verb has to be a known one.
    QTest::newRow("unknown") << QStringList{"frobnicate", "--pdf"} << false;
    QTest::newRow("nothing") << QStringList{} << false;
    // clang-format on
}

// Whether main() starts a QGuiApplication (and pays for it) follows the verb's row.
void CliTest::onlyPdfCommandLinesDraw() {
    QFETCH(QStringList, args);
    QFETCH(bool, draws);
    // Calls the deciding function directly, without starting a process.
    QCOMPARE(CliDraws(args), draws);
}

// The verbs are a library: run in this QtCore program they do what the tool does, and a PDF file,
// which needs QtGui's painter, is refused with a message rather than a crash.
void CliTest::verbsRunInProcess() {
    TempAppDir dir;
    const QString pool = dir.file("sample.dat");
    // Inside the process the folder and the date are handed over as values, where the program
    // takes its folder from --appdir.
    CliEnvironment env{dir.path(), QDate(1998, 3, 15)};
    // Returns the status and drops the standard output; the error text is copied out only if the
    // caller asks for it.
    auto run = [&env](const QStringList& args, std::string* errText = nullptr) {
        std::ostringstream out, err;
        const int status = RunCli(args, env, out, err);
        if (errText) *errText = err.str();
        return status;
    };
    QCOMPARE(run({"export", pool, "--csv", dir.file("in.csv")}), 0);
    QCOMPARE(Cli({"export", pool, "--csv", dir.file("tool.csv")}).status, 0);
    // The two files are compared as bytes, so the library and the program cannot drift apart
    // unnoticed.
    QCOMPARE(ReadBytes(dir.file("in.csv")), ReadBytes(dir.file("tool.csv")));
    for (const QStringList& args :
         {QStringList{"export", pool, "--pdf", dir.file("s.pdf")},
          QStringList{"print", pool, "--report", "players", "--pdf", dir.file("s.pdf")}}) {
        std::string err;
        // Status 1: the command line is right, but this process has no QGuiApplication to draw
        // with.
        QCOMPARE(run(args, &err), 1);
        QVERIFY2(QString::fromStdString(err).contains("QGuiApplication"), err.c_str());
        // The refusal must come before the file is created.
        QVERIFY(!QFile::exists(dir.file("s.pdf")));
    }
}

// history's layout: one object a line, empty arrays closed at once, the closing bracket of a
// filled one under the line that opened it.
void CliTest::jsonRowsLayout() {
    // The writer lives in an inner block, so whatever it still writes when it is destroyed is in
    // the string before that is read.
    auto written = [](const std::function<void(cli::JsonWriter&)>& write) {
        std::ostringstream out;
        {
            cli::JsonWriter json(out, cli::JsonWriter::Layout::Rows);
            write(json);
        }
        return out.str();
    };
    // The smallest case: the empty array closes on its own line, and the text ends with a line
    // break.
    QCOMPARE(written([](cli::JsonWriter& j) {
                 j.beginObject().key("entries").beginArray().endArray().endObject();
             }),
             std::string("{\"entries\": []}\n"));
    // Each array still open indents a row by two spaces: entries stand at two, the clients of
    // entry 2 at four. Its closing bracket returns to two, the indent of the entry that opened it,
    // while entry 1 with its empty array stays on one line.
    QCOMPARE(written([](cli::JsonWriter& j) {
                 j.beginObject().key("entries").beginArray();
                 j.beginObject().member("id", 1).key("clients").beginArray().endArray().endObject();
                 j.beginObject().member("id", 2).key("clients").beginArray();
                 // latin1Member turns the single byte 0xC9 into the UTF-8 pair 0xC3 0x89 that the
                 // expected text holds.
                 j.beginObject().latin1Member("name", "ANDR\xc9").key("week").null().endObject();
                 j.beginObject().member("points", -3).endObject();
                 j.endArray().endObject();
                 j.endArray().endObject();
             }),
             std::string("{\"entries\": [\n"
                         "  {\"id\": 1, \"clients\": []},\n"
                         "  {\"id\": 2, \"clients\": [\n"
                         "    {\"name\": \"ANDR\xc3\x89\", \"week\": null},\n"
                         "    {\"points\": -3}\n"
                         "  ]}\n"
                         "]}\n"));
}

// "-" names standard output for a report and standard input for a source: the same bytes as
// through a file.
void CliTest::standardStreams() {
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    for (const char* format : {"--csv", "--html"}) {
        // The option's name becomes part of the file name, as in "out--csv", so the two formats do
        // not overwrite each other.
        const QString file = dir.file(QStringLiteral("out") + QLatin1String(format));
        QCOMPARE(Cli({"export", pool, QLatin1String(format), file}).status, 0);
        const Run piped = Cli({"export", pool, QLatin1String(format), "-"});
        QCOMPARE(piped.status, 0);
        QCOMPARE(piped.out, QByteArray::fromStdString(ReadBytes(file)));
        // A report on standard output comes without remarks on standard error.
        QVERIFY2(piped.err.isEmpty(), piped.err.constData());
    }
    // A PDF file to a pipe; nothing named "-" is left behind.
    for (const QStringList& pdf : {QStringList{"export", pool, "--pdf", "-"},
                                   QStringList{"print", pool, "--report", "clients", "--pdf=-"}}) {
        const Run r = Cli(pdf);
        QCOMPARE(r.status, 0);
        // The first and last marks of a PDF file show that it arrived whole; trimmed() drops the
        // line break after the last one.
        QVERIFY2(r.out.startsWith("%PDF-") && r.out.trimmed().endsWith("%%EOF"),
                 r.out.left(40).constData());
        // A "-" taken for a file name would have left such a file in the working directory.
        QVERIFY(!QFileInfo::exists(QStringLiteral("-")));
    }
    // The participants' CSV from standard input, as from its file.
    const QString client = QJsonDocument::fromJson(Cli({"show", pool, "--format", "json"}).out)
                               .object()[QStringLiteral("clients")]
                               .toArray()[0]
                               .toObject()[QStringLiteral("name")]
                               .toString();
    // The client's name is read from the pool, so the row matches one, and it is quoted in case it
    // holds a comma.
    const QByteArray people = "client,email\n\"" + client.toUtf8() + "\",fan@example.org\n";
    // The last argument is what the program finds on its standard input.
    const Run set = RunCliProgram({"people", pool, "--set", "-"}, 60000, people);
    QCOMPARE(set.status, 0);
    QVERIFY2(set.err.contains("1 of 6 clients have an address"), set.err.constData());
    // A second run reads the address back, which shows that it was saved and not just counted.
    QVERIFY(Cli({"people", pool, "--format", "csv"}).out.contains("fan@example.org"));
    // An empty standard input is an empty source, named as such.
    const Run empty = RunCliProgram({"import", "-", pool, "--appdir", dir.path()});
    // No input is passed here, so the program meets the end of its input at once; that is a
    // failure of the source and not of the command line.
    QCOMPARE(empty.status, 1);
    QVERIFY2(empty.err.contains("File: standard input\n  The file is empty"),
             empty.err.constData());
}

// A PDF file's bytes would drive a terminal: refused before any work, nothing written there.
void CliTest::pdfNeverToATerminal() {
    // Opens a pseudo-terminal, because a pipe would not count as a terminal. O_NOCTTY keeps it
    // from becoming the controlling terminal of this test.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The other side can be opened only after both calls have succeeded.
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    // ptsname() may return a buffer that its next call overwrites, so the name is copied at once.
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    for (const QStringList& args :
         {QStringList{"export", pool, "--pdf", "-"},
          QStringList{"print", pool, "--report", "players", "--pdf", "-"}}) {
        QProcess p;
        // The program's standard output is the terminal itself, which is why QProcess is used
        // directly here and not Cli(), whose result holds the captured output.
        p.setStandardOutputFile(terminal);
        p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
        QVERIFY(p.waitForFinished(60000));
        // Status 2, as for a wrong command line: the refusal rests on where the output goes, not
        // on the pool.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(p.readAllStandardError() ==
                     "rinkbook-cli: a PDF file is not written to a terminal; redirect standard "
                     "output or name a file (see rinkbook-cli " +
                         args.front().toUtf8() + " --help)\n",
                 qPrintable(args.join(' ')));
    }
    // Nothing reached the terminal.
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[64];
    // The descriptor no longer blocks, so with nothing to read the call returns -1 at once; bytes
    // from the program would give their count instead.
    QCOMPARE(::read(master, buffer, sizeof buffer), ssize_t{-1});
    ::close(master);
}

// Creates a QCoreApplication and no QGuiApplication. verbsRunInProcess depends on this: with a GUI
// application the PDF files it expects to be refused could be drawn.
QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
