// SPDX-License-Identifier: GPL-3.0-or-later
// Every text box and input box of the program tried with what an organiser may type or paste by
// mistake: nothing, blanks, letters, a very long text, a double quote, a comma, characters Latin-1
// cannot hold, numbers at and past the 16-bit limits, decimals. Each box either stores the text
// unmangled or refuses it with its message, and a refused text changes nothing in memory or on
// disk.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <map>

#include "base/fields.h"
#include "create/client_entry.h"
#include "create/getpick_window.h"
#include "internet/parser_window.h"
#include "internet/stats_download.h"
#include "platform/dialup.h"
#include "platform/http_client.h"
#include "pool/parsed_file.h"
#include "pool/pool_files.h"
#include "shell/picture_button_widget.h"
#include "support/folder_snapshot.h"
#include "support/main_window_fixture.h"
#include "support/shots.h"
#include "support/window_driving.h"
#include "update/stats_entry_window.h"
#include "update/update_date.h"
#include "views/player_stats_window.h"
#include "views/reports.h"
#include "views/standings_window.h"
#include "views/submit_form.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The kinds of bad input, tried in every box.
const QString kLongLetters(10000, QLatin1Char('x'));
// Ten thousand nines are past every integer type and past a double's range (about 1.8e308) too.
// The count prompts and the editor boxes are still expected to call it too big or out of range,
// not to take it for a text that is no number.
const QString kLongDigits(10000, QLatin1Char('9'));
// One character for the user but two UTF-16 units in a QString, so its size() is 2. The row "emoji
// at the cut" needs this: a cut made by units could keep half of it.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x8F\x92");  // U+1F3D2, ice hockey

// Turns the name of a kind into its text, so that the tables and the row names can speak of "tab"
// or "emoji" instead of holding the raw characters.
QString Input(const char* kind) {
    // Built once, at the first call. The literal of "Zizek" is in two pieces because a hex escape
    // takes in every hex digit after it: written in one piece, the "e" of "ek" would become part
    // of \xBE.
    static const std::map<std::string, QString> inputs = {
        {"empty", QString()},
        {"blanks", QStringLiteral("   ")},
        {"letters", QStringLiteral("abc")},
        {"long letters", kLongLetters},
        {"long digits", kLongDigits},
        {"double quote", QStringLiteral("Bob \"B\"")},
        {"comma", QStringLiteral("Smith, Bob")},
        {"Zizek", QString::fromUtf8("\xC5\xBDi\xC5\xBE"
                                    "ek")},
        {"Japanese", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC")},
        {"emoji", kEmoji},
        {"32767", QStringLiteral("32767")},
        {"32768", QStringLiteral("32768")},
        {"-32768", QStringLiteral("-32768")},
        {"-32769", QStringLiteral("-32769")},
        {"1e5", QStringLiteral("1e5")},
        {"99999999999", QStringLiteral("99999999999")},
        {"2.5", QStringLiteral("2.5")},
        {"3.5", QStringLiteral("3.5")},
        {"0.5", QStringLiteral("0.5")},
        {"-0.5", QStringLiteral("-0.5")},
        {"-1", QStringLiteral("-1")},
        // A line edit keeps what is pasted into it, line breaks and tabs included.
        {"line break", QStringLiteral("AB\r\nCD")},
        {"tab", QStringLiteral("A\tB")},
    };
    // at() throws for a kind that is not in the map, so a misspelt kind in a table stops the test
    // instead of being tried as an empty text.
    return inputs.at(kind);
}

// The same 23 keys as in Input's map, for the tables of updateDate, parserAddress, submitName and
// clientChoice, which treat most kinds alike. A kind added to the map reaches those four only when
// it is listed here too; the other tables name their kinds row by row.
const char* const kKinds[] = {
    "empty",  "blanks", "letters",  "long letters", "long digits", "double quote",
    "comma",  "Zizek",  "Japanese", "emoji",        "32767",       "32768",
    "-32768", "-32769", "1e5",      "99999999999",  "2.5",         "3.5",
    "0.5",    "-0.5",   "-1",       "line break",   "tab"};

// One character for each byte, so no byte can fail to convert and a failed comparison shows
// exactly what was stored. The length is passed along, so a zero byte would not end the text
// early.
QString L1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

struct Fixture : MainWindowFixture {
    PicksTable picks() { return LoadPicksTable(dir.file("pickfile.pik")); }
    // The answer is queued before the command because the file dialog runs inside openPool(). A
    // pool that did not open ends the whole program: a QVERIFY here would only return from this
    // helper, and the test would go on without a pool.
    void open(const char* name) {
        dialogs.answerFile(dir.file(name));
        window->openPool();
        if (!app.pool.isOpen()) qFatal("pool %s did not open", name);
    }
};

// 2340 clients of 14 picks make 32760 picks, the last full client below the 16-bit limit of 32767;
// one client more would make 32774.
const QString kCountTooBig = QStringLiteral("A pool can hold at most 2340 clients of 14 picks.");
const QString kCountTooSmall = QStringLiteral("The number of clients must be at least 1.");
const QString kAppendTooSmall =
    QStringLiteral("The number of clients to append must be at least 1.");
// Holds for the sample pool only: it has 6 clients, and 2340 - 6 = 2334. Another number of clients
// in sample.dat changes this text and the boundary rows of countPrompts_data().
const QString kAppendTooBig = QStringLiteral(
    "The pool has 6 clients and can hold at most 2340: at most 2334 can be appended.");

}  // namespace

// Qt Test runs each slot once for every row of the _data slot that shares its name. Each run
// builds its own folder, dialogs and windows, so a row leaves nothing behind for the next and rows
// can be run alone or in another order.
class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    void countPrompts_data();
    void countPrompts();
    void updateDate_data();
    void updateDate();
    void dateLeftEmpty_data();
    void dateLeftEmpty();
    void clientName_data();
    void clientName();
    void entryBoxes_data();
    void entryBoxes();
    void editorBoxes_data();
    void editorBoxes();
    void parserAddress_data();
    void parserAddress();
    void submitName_data();
    void submitName();
    void clientChoice_data();
    void clientChoice();
};

// ---- The count prompts of Make New Pool and Append to Pool ----

// Both prompts in one table: each kind of input with what the new-pool prompt and the append
// prompt (on the sample pool of 6 clients) do with it.
void BadInputTest::countPrompts_data() {
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");  // empty: none
    // The columns are filled by position and fetched by name and type: a new column needs its
    // value in the same place in every row below and a QFETCH of the same type in countPrompts().
    QTest::addColumn<int>("count");        // 0: the window does not come up
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.5 and -0.5 give 0. A text
    // that is no number counts as 0 as well. The two prompts part at 0: the new-pool prompt ends
    // without a word, the append prompt says its minimum. An empty answer is a cancel for both.
    // 1e5 is read as a number, 100000, and so is too big.
    const struct {
        const char* kind;
        QString newMessage;
        int newCount;
        QString appendMessage;
        int appendCount;
    } rows[] = {
        {"empty", {}, 0, {}, 0},
        {"blanks", {}, 0, kAppendTooSmall, 0},
        {"letters", {}, 0, kAppendTooSmall, 0},
        {"long letters", {}, 0, kAppendTooSmall, 0},
        {"long digits", kCountTooBig, 0, kAppendTooBig, 0},
        {"double quote", {}, 0, kAppendTooSmall, 0},
        {"comma", {}, 0, kAppendTooSmall, 0},
        {"Zizek", {}, 0, kAppendTooSmall, 0},
        {"Japanese", {}, 0, kAppendTooSmall, 0},
        {"emoji", {}, 0, kAppendTooSmall, 0},
        {"32767", kCountTooBig, 0, kAppendTooBig, 0},
        {"32768", kCountTooBig, 0, kAppendTooBig, 0},
        {"-32768", kCountTooSmall, 0, kAppendTooSmall, 0},
        {"-32769", kCountTooSmall, 0, kAppendTooSmall, 0},
        {"1e5", kCountTooBig, 0, kAppendTooBig, 0},
        {"99999999999", kCountTooBig, 0, kAppendTooBig, 0},
        {"2.5", {}, 2, {}, 2},
        {"3.5", {}, 4, {}, 4},
        {"0.5", {}, 0, kAppendTooSmall, 0},
        {"-0.5", {}, 0, kAppendTooSmall, 0},
        {"-1", kCountTooSmall, 0, kAppendTooSmall, 0},
        {"line break", {}, 0, kAppendTooSmall, 0},
        {"tab", {}, 0, kAppendTooSmall, 0},
    };
    // Two rows a kind, one for each prompt, named for example "append 2.5", which is also the name
    // to give on the command line to run that row alone.
    for (const auto& r : rows) {
        // clang-format off
        QTest::addRow("new pool %s", r.kind)
            << false << Input(r.kind) << r.newMessage << r.newCount;
        QTest::addRow("append %s", r.kind)
            << true << Input(r.kind) << r.appendMessage << r.appendCount;
    }
    // The exact edge from both sides: 2340 is taken and 2341 refused. For the append prompt the
    // edge lies at 2334, since 2334 + 6 = 2340.
    QTest::newRow("new pool largest") << false << QStringLiteral("2340") << QString() << 2340;
    QTest::newRow("new pool one past the largest")
        << false << QStringLiteral("2341") << kCountTooBig << 0;
    QTest::newRow("append largest") << true << QStringLiteral("2334") << QString() << 2334;
    QTest::newRow("append one past the largest")
        << true << QStringLiteral("2335") << kAppendTooBig << 0;
    // clang-format on
}

void BadInputTest::countPrompts() {
    QFETCH(bool, append);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(int, count);
    Fixture f;
    PoolPaths paths;
    // Only appending has an open pool and its paths. For a new pool both stay empty, and the
    // comparisons at the end then show that the prompt did not fill them.
    if (append) {
        f.open("sample.dat");
        paths = DerivePoolPaths(f.dir.file("sample.dat"));
    }
    // Copied after the pool was opened, so that only what the prompt and the window do can make a
    // difference below.
    const PoolState poolBefore = f.app.pool;
    const auto filesBefore = Snapshot(f.dir);
    // Opening the pool asked for a file. Without this the checks below, which take the first
    // dialog asked to be the count prompt, would look at that one.
    f.dialogs.clear();
    f.dialogs.answerInput(answer);
    if (!message.isEmpty()) f.dialogs.answerInput(QString());  // asked again: cancelled
    f.app.appendMode = append;
    // The 6 stands for the clients already in the sample pool and has to agree with the file: the
    // limit in kAppendTooBig is worked out from it.
    GetPickWindow w(f.app, f.services, f.picks(), paths, append ? 6 : 0);
    // The prompt runs inside load(), which is why the answers are queued before it. It returns
    // false when no count was taken, whether by cancel, by a silent 0 or by a refusal followed by
    // a cancel.
    QCOMPARE(w.load(), count != 0);
    f.app.appendMode = false;
    const QString prompt =
        append ? AppendCountPrompt(paths.dataPath) : QStringLiteral("Enter Number of Clients");
    // The same words serve twice: "Enter Number of Clients" is the text of the new-pool prompt but
    // the title of the append prompt, so text and title must be checked for each mode.
    QCOMPARE(f.dialogs.asked().front().title, append ? QStringLiteral("Enter Number of Clients")
                                                     : QStringLiteral("Number of Clients"));
    // The whole sequence is compared, not just the message. A refused 2341 must give prompt,
    // message, prompt; an accepted 2340 the prompt alone. A message too many, or a prompt that is
    // not asked again, fails as well.
    QStringList seen;
    for (const Asked& a : f.dialogs.asked()) seen << a.text;
    QStringList expected{prompt};
    if (!message.isEmpty()) {
        expected << message << prompt;
        QCOMPARE(f.dialogs.asked()[1].title, QStringLiteral("Number of Clients"));
        QCOMPARE(f.dialogs.asked()[1].icon, MsgIcon::Exclamation);
    }
    QCOMPARE(seen, expected);
    // The window shows the count that was taken, so this is where the rounding is seen: "3.5" must
    // show 4.
    if (count) QCOMPARE(Child<QLabel>(&w, "labcount")->text(), QString::number(count));
    // Nothing written, and the open pool as it was.
    QVERIFY(Snapshot(f.dir) == filesBefore);
    QVERIFY(f.app.pool.clients == poolBefore.clients);
    QVERIFY(f.app.pool.picks == poolBefore.picks);
}

// ---- The update date prompt ----

void BadInputTest::updateDate_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");  // empty: stored as typed
    const QString latin1 = QStringLiteral(
        "The date cannot hold a double quote or a character outside the Latin-1 set.\rPlease "
        "type it again.");
    const QString control = QStringLiteral(
        "The date cannot hold a line break, a tab or another control character.\rPlease type it "
        "again.");
    // Only these six kinds are refused. Nothing checks that the text is a date: "abc", three
    // blanks or ten thousand letters are taken as they are.
    const std::map<std::string, QString> refused = {{"double quote", latin1}, {"Zizek", latin1},
                                                    {"Japanese", latin1},     {"emoji", latin1},
                                                    {"line break", control},  {"tab", control}};
    // The empty answer is among the accepted rows: AskUpdateDate() hands it back like any other
    // text. What the update commands make of it is tested in dateLeftEmpty().
    for (const char* kind : kKinds) {
        const auto found = refused.find(kind);
        // clang-format off
        QTest::newRow(kind) << Input(kind) << (found == refused.end() ? QString() : found->second);
    }
    // clang-format on
}

void BadInputTest::updateDate() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    TempAppDir dir;
    FixedClock clock;
    ScriptedDialogs dialogs;
    // No main window is needed: the prompt is called directly on a pool opened from the shipped
    // files in the temporary folder.
    PoolState pool = OpenPoolFiles(dir.file("sample.dat"), clock.today());
    const std::string headerBefore = dir.read("sample.def");
    dialogs.answerInput(answer);
    const QString retyped = QStringLiteral("03-16-1998");
    // The second answer is queued only where a refusal is expected, so the refused rows, and only
    // they, end with the retyped date.
    if (!message.isEmpty()) dialogs.answerInput(retyped);
    // Asks until the text can be stored, then returns it and sets it in the pool; both are checked
    // below.
    const std::string date = AskUpdateDate(pool, dialogs, clock);
    QCOMPARE(dialogs.unexpected(), 0);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.messages(), QStringList{message});
        // Asked again with the refused text in the box, for correcting.
        QCOMPARE(dialogs.asked().back().defaultText, answer);
        QCOMPARE(L1(date), retyped);
    } else {
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(L1(date), answer);
    }
    QCOMPARE(pool.updateDate, date);
    // Must come before SavePool(), which writes the new date into this very file.
    QCOMPARE(dir.read("sample.def"), headerBefore);  // asking saves nothing
    // What was taken is stored unmangled: saved and read back, the header holds the same text.
    SavePool(pool);
    // Read back from the disk and compared with what the prompt returned. This is the reason for
    // the refusals above: each accepted text has to survive the header file unchanged.
    QCOMPARE(L1(LoadPoolHeader(dir.file("sample.def"), clock.today()).updateDate), L1(date));
}

// The date prompt left empty ends the update before it begins; the editor's save that follows
// writes the pool's own date and week base, not an empty date and a week of no points.
void BadInputTest::dateLeftEmpty_data() {
    QTest::addColumn<bool>("internet");
    // clang-format off
    QTest::newRow("manual update") << false;
    QTest::newRow("internet update") << true;
    // clang-format on
}

void BadInputTest::dateLeftEmpty() {
    QFETCH(bool, internet);
    Fixture f;
    f.window->show();
    f.open("sample.dat");
    // The state to compare with, taken before the prompt: the date, the clients and the picks in
    // memory, and further down what the editor saves.
    const PoolState before = f.app.pool;
    f.dialogs.clear();
    f.dialogs.answerInput(QString());
    if (internet) {
        // The internet update reads the players from parspik.txt, so a file of one record is
        // written for a player who is in the pool. Rows of picks and clients are counted from 1,
        // hence picks[1] for the first.
        FieldWriter page;
        const PickRow& p = f.app.pool.picks[1];
        WriteParsedRecord(page, {p.player, "TOR", "C ", 50.0, 30.0, 30.0, 60.0});
        f.dir.write("parspik.txt", page.take());
        // The click brings up the window that the next line looks for, so the file has to be in
        // place and the window found only afterwards.
        QTest::mouseClick(f.window->picture(6), Qt::LeftButton);
        QWidget* w = f.window->findChild<QWidget*>(QStringLiteral("internetupdate"));
        QVERIFY(w);
        QTest::mouseClick(Child<QPushButton>(w, "Command1"), Qt::LeftButton);
    } else {
        f.trigger("mnuiupdate");
    }
    // Exactly one dialog: the empty answer must end the update at once, with no message and no
    // second prompt.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));
    QCOMPARE(f.dialogs.asked().front().title, QStringLiteral("DATE OF UPDATE"));
    QVERIFY(!f.app.updateRunning);
    QCOMPARE(f.app.pool.updateDate, before.updateDate);
    QVERIFY(f.app.pool.clients == before.clients);
    QVERIFY(f.app.pool.picks == before.picks);

    // From here on the editor is used only to cause a save. An empty date left anywhere in memory
    // would now be written to the pool's files.
    f.trigger("mnuiplayersstats");
    auto* frmhock = f.window->findChild<PlayerStatsWindow*>(QStringLiteral("frmhock"));
    QVERIFY(frmhock);
    // The first click on btnok looks the player up, the second one stores. Two message boxes
    // follow the storing, the notice and the question whether to edit another, and both run inside
    // the click, so their answers are queued before it.
    Child<QLineEdit>(frmhock, "Textname")->setText(QStringLiteral("cote,"));
    Child<QPushButton>(frmhock, "btnok")->click();
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::No);
    Child<QPushButton>(frmhock, "btnok")->click();
    // Reads the files anew instead of looking at the pool in memory, since the saved date and the
    // saved previous points are what matters here.
    const PoolState saved = OpenPoolFiles(f.dir.file("sample.dat"), f.clock.today());
    QCOMPARE(saved.updateDate, before.updateDate);
    for (int c = 1; c <= before.clientCount.value(); ++c)
        QCOMPARE(saved.clients[c].prevPoints.value(), before.clients[c].prevPoints.value());
}

// ---- GETPICK's name box ----

namespace {
// Names the first character that does not fit, not the whole text: for the Japanese input the
// first of its two characters, for the emoji both halves together.
QString NotLatin1(const QString& ch) {
    return QStringLiteral("A client's name cannot hold the character \"") + ch +
           QStringLiteral("\": only the characters of the Western (Latin-1) set can be stored.");
}
const QString kControlCharacter =
    QStringLiteral("A client's name cannot hold a line break, a tab or another control character.");
// The limit is 16 characters. The message is compared letter by letter, so its spacing here has to
// match the window's.
const QString kNameTooLong = QStringLiteral("name must be less than17 Characters long.");
}  // namespace

void BadInputTest::clientName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("stored");  // empty: refused, the client is not taken
    // A message does not always mean a refusal. Ten thousand letters give the length message, and
    // the name is then taken, cut to 16 characters. Only an empty `stored` stands for a refused
    // name. Names are stored in capitals, so "abc" becomes "ABC", and a name of blanks counts as a
    // name.
    const struct {
        const char* kind;
        QStringList messages;
        QString stored;
    } rows[] = {
        {"empty", {QStringLiteral("Please Enter Client's Name.")}, {}},
        {"blanks", {}, QStringLiteral("   ")},
        {"letters", {}, QStringLiteral("ABC")},
        {"long letters", {kNameTooLong}, QStringLiteral("XXXXXXXXXXXXXXXX")},
        {"long digits", {kNameTooLong}, QStringLiteral("9999999999999999")},
        {"double quote", {QStringLiteral("A client's name cannot hold a double quote (\").")}, {}},
        {"comma", {}, QStringLiteral("SMITH, BOB")},
        {"Zizek", {NotLatin1(QString::fromUtf8("\xC5\xBD"))}, {}},
        {"Japanese", {NotLatin1(QString::fromUtf8("\xE6\x97\xA5"))}, {}},
        {"emoji", {NotLatin1(kEmoji)}, {}},
        {"32767", {}, QStringLiteral("32767")},
        {"-32769", {}, QStringLiteral("-32769")},
        {"1e5", {}, QStringLiteral("1E5")},
        {"99999999999", {}, QStringLiteral("99999999999")},
        {"2.5", {}, QStringLiteral("2.5")},
        {"line break", {kControlCharacter}, {}},
        {"tab", {kControlCharacter}, {}},
    };
    // clang-format off
    for (const auto& r : rows) QTest::newRow(r.kind) << Input(r.kind) << r.messages << r.stored;
    // Capitals must work beyond the plain alphabet: the accented letters have capitals within
    // Latin-1 and are stored as those. The row after it has 15 letters, the emoji and a Z, 17
    // characters in all. The cut drops the Z and keeps the emoji whole, which is then refused, so
    // both messages come, in that order.
    QTest::newRow("Latin-1 accents")
        << QString::fromUtf8("\xC3\xA9mile c\xC3\xB4t\xC3\xA9") << QStringList()
        << QString::fromUtf8("\xC3\x89MILE C\xC3\x94T\xC3\x89");
    // Cut to 16 characters: the emoji counts as one and is not split in two halves.
    QTest::newRow("emoji at the cut")
        << QStringLiteral("ABCDEFGHIJKLMNO") + kEmoji + QStringLiteral("Z")
        << QStringList{kNameTooLong, NotLatin1(kEmoji)} << QString();
    // clang-format on
}

void BadInputTest::clientName() {
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(QString, stored);
    Fixture f;
    const auto filesBefore = Snapshot(f.dir);
    // A pool of one client: once its name is taken the pool is complete and can be saved, which
    // the second half of the test does.
    f.dialogs.answerInput(QStringLiteral("1"));
    GetPickWindow w(f.app, f.services, f.picks(), PoolPaths{}, 0);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A pick is chosen in every box first, so that the name is the only thing that can keep the
    // client from being taken.
    for (int b = 0; b < kBoxes; ++b)
        Child<QListWidget>(&w, qPrintable(QStringLiteral("lpicks(%1)").arg(b)))->setCurrentRow(0);
    QCOMPARE(Child<QListWidget>(&w, "Ltpicks")->count(), kBoxes);
    Child<QLineEdit>(&w, "txtclientname")->setText(name);
    // Drops the count prompt, so that messages() holds only what the click on btn1 brings up.
    f.dialogs.clear();
    QTest::mouseClick(Child<QPushButton>(&w, "btn1"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), messages);
    // Refused means three things here: the count still says 1, the client can be entered again
    // with btn1, and the pool cannot be saved with btn3.
    if (stored.isEmpty()) {
        // The client stays on screen, picks and all; nothing is taken or written.
        QCOMPARE(Child<QLabel>(&w, "labcount")->text(), QStringLiteral("1"));
        QCOMPARE(Child<QListWidget>(&w, "Ltpicks")->count(), kBoxes);
        QVERIFY(Child<QPushButton>(&w, "btn1")->isEnabled());
        QVERIFY(!Child<QPushButton>(&w, "btn3")->isEnabled());
        QVERIFY(Snapshot(f.dir) == filesBefore);
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("emoji at the cut"))
            Shot(&w, "bad_input_getpick");
        return;
    }
    // With its only client taken the pool can be saved. The name is then read from the new file,
    // so both the cut and the capitals are checked as stored and not as shown.
    QVERIFY(Child<QPushButton>(&w, "btn3")->isEnabled());
    f.dialogs.answerFile(f.dir.file("new.dat"));
    QTest::mouseClick(Child<QPushButton>(&w, "btn3"), Qt::LeftButton);
    const PoolState made = OpenPoolFiles(f.dir.file("new.dat"), f.clock.today());
    QCOMPARE(made.clientCount.value(), 1);
    QCOMPARE(L1(made.clients[1].name), stored);
}

// ---- frmupdate's three boxes ----

namespace {
// What becomes of a text, in the order the checks are met: a text too long for the box is not read
// at all, then come the upper limit, the lower limit and the question about 0.
enum class Entry { Question, Length, Value, Negative, Taken };
}  // namespace

void BadInputTest::entryBoxes_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: the entry is handed over
    QTest::addColumn<int>("value");        // what is handed over for the box
    // Length goes by characters, not by value. The texts of up to four characters are read as
    // numbers ("-0.5" gives 0, "-900" is negative) and those of five or more are too big unread,
    // so "-32768" is called too big and not below 0. "1e5" has only three characters, is read as
    // 100000 and fails by its value instead.
    const struct {
        const char* kind;
        Entry outcome;
        int value;  // handed over (Taken), or the value read (0 asks the zero question)
    } rows[] = {
        {"empty", Entry::Question, 0},     {"blanks", Entry::Question, 0},
        {"letters", Entry::Question, 0},   {"long letters", Entry::Length, 0},
        {"long digits", Entry::Length, 0}, {"double quote", Entry::Length, 0},
        {"comma", Entry::Length, 0},       {"Zizek", Entry::Length, 0},
        {"Japanese", Entry::Question, 0},  {"emoji", Entry::Question, 0},
        {"32767", Entry::Length, 0},       {"32768", Entry::Length, 0},
        {"-32768", Entry::Length, 0},      {"-32769", Entry::Length, 0},
        {"1e5", Entry::Value, 0},          {"99999999999", Entry::Length, 0},
        {"2.5", Entry::Taken, 2},          {"3.5", Entry::Taken, 4},
        {"0.5", Entry::Question, 0},       {"-0.5", Entry::Question, 0},
        {"-1", Entry::Negative, 0},        {"line break", Entry::Length, 0},
        {"tab", Entry::Question, 0},
    };
    const char* const names[] = {"goals", "assists", "games"};
    const char* const lengthTexts[] = {"Goals is too big.", "Assist is too big.",
                                       "Games is too big."};
    // Only the assists have different words for the two checks, "Assist is too big." by length and
    // "Assists is too big." by value. For goals and games the texts are the same, so those rows
    // cannot tell which check refused the entry.
    const char* const valueTexts[] = {"Goals is too big.", "Assists is too big.",
                                      "Games is too big."};
    const char* const negativeTexts[] = {"Goals is below 0.", "Assists is below 0.",
                                         "Games is below 0."};
    // The empty third text is never used: for games the Question case sets a value of 1 and leaves
    // the message empty.
    const char* const questions[] = {"You entered 0 for goals.\rDo you want to continue?",
                                     "You entered 0 for assists.\rDo you want to continue?", ""};
    for (int box = 0; box < 3; ++box) {
        for (const auto& r : rows) {
            QString message;
            int value = r.value;
            switch (r.outcome) {
                case Entry::Question:
                    // No zero question for games: 0 games are handed over as 1.
                    if (box == 2)
                        value = 1;
                    else
                        message = QString::fromLatin1(questions[box]);
                    break;
                case Entry::Length:
                    message = QString::fromLatin1(lengthTexts[box]);
                    break;
                case Entry::Value:
                    message = QString::fromLatin1(valueTexts[box]);
                    break;
                case Entry::Negative:
                    message = QString::fromLatin1(negativeTexts[box]);
                    break;
                case Entry::Taken:
                    break;
            }
            // clang-format off
            QTest::addRow("%s %s", names[box], r.kind) << box << Input(r.kind) << message << value;
        }
        // 900 is the largest value taken and 901 the first refused by value.
        QTest::addRow("%s 900", names[box]) << box << QStringLiteral("900") << QString() << 900;
        QTest::addRow("%s 901", names[box])
            << box << QStringLiteral("901") << QString::fromLatin1(valueTexts[box]) << 0;
        QTest::addRow("%s -900 pasted", names[box])
            << box << QStringLiteral("-900") << QString::fromLatin1(negativeTexts[box]) << 0;
    }
    // clang-format on
}

void BadInputTest::entryBoxes() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, value);
    ScriptedDialogs dialogs;
    StatsEntryWindow w(dialogs);
    w.setPlayer(QStringLiteral("COTE, KEN"));
    w.show();
    w.activateWindow();
    // The window must be active, not merely visible: the focus check at the end of the test
    // depends on it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const char* const names[] = {"txtgoal", "txtassist", "txtgame"};
    // The other boxes hold 1; the box under test gets the text as pasted (typing keeps only what
    // follows the last non-digit).
    for (int b = 0; b < 3; ++b)
        Child<QLineEdit>(&w, names[b])->setText(b == box ? text : QStringLiteral("1"));
    // Queued for every row, although only a zero question uses it. The No is what turns a 0 into a
    // refusal here: the user wants to correct it.
    dialogs.answerMessage(MsgResult::No);  // a zero question is answered No
    QTest::mouseClick(Child<QPushButton>(&w, "btnOK"), Qt::LeftButton);
    // The label done1 says whether the entry was handed over; entry() is read only when it says
    // "yes".
    const bool done = Child<QLabel>(&w, "done1")->text() == QStringLiteral("yes");
    if (message.isEmpty()) {
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(done);
        // The boxes not under test must come through as 1. For the row "assists 3.5" the whole is
        // 1, 4, 1.
        QList<int> expected{1, 1, 1};
        expected[box] = value;
        QCOMPARE((QList<int>{w.entry().value().goals.value(), w.entry().value().assists.value(),
                             w.entry().value().games.value()}),
                 expected);
        return;
    }
    // Refused: nothing handed over, the box emptied for correcting, the others kept.
    QCOMPARE(dialogs.messages(), QStringList{message});
    QVERIFY(!done);
    for (int b = 0; b < 3; ++b)
        QCOMPARE(Child<QLineEdit>(&w, names[b])->text(),
                 b == box ? QString() : QStringLiteral("1"));
    QVERIFY(Child<QLineEdit>(&w, names[box])->hasFocus());
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("goals -1"))
        Shot(&w, "bad_input_frmupdate");
}

// ---- The Edit Player panel's four boxes ----

namespace {
// The two boxes that follow a successful save, in this order. The blank before "Updated" belongs
// to the text.
const QString kEditOk[] = {QStringLiteral(" Updated"), QStringLiteral("Edit another")};
QString NumberPlease(const char* box) {
    return QStringLiteral("Please type a number in the %1 box.").arg(QLatin1String(box));
}
QString OutOfRange(const char* box) {
    return QStringLiteral("The number in the %1 box must lie between -32768 and 32767.")
        .arg(QLatin1String(box));
}
QString PlayerNotLatin1(const QString& ch) {
    return QStringLiteral(
               "A player's name can hold only Western European (Latin-1) characters; \"") +
           ch + QStringLiteral("\" is not one of them.");
}
const QString kPlayerControlCharacter =
    QStringLiteral("A player's name cannot hold a line break, a tab or another control character.");
// Points are goals plus assists and are stored in 16 bits as well, so two numbers that fit can
// still make a sum that does not: 32767 + 1 = 32768.
const QString kSumOut =
    QStringLiteral("Goals plus assists must make between -32768 and 32767 points.");
}  // namespace

void BadInputTest::editorBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");    // empty: stored
    // Read only for rows without a message: a refused row returns before it, so its values there
    // have no effect.
    QTest::addColumn<QList<int>>("stored");  // goals, assists, games stored
    const QString quoteRefused = QStringLiteral("A player's name cannot hold a double quote (\").");
    // Names are treated differently from GETPICK's: there is no limit of 16 characters and no
    // capitals are expected, but quotes, control characters and characters outside Latin-1 are
    // refused in the same way.
    const struct {
        const char* kind;
        QString message;
    } names[] = {
        {"empty", QStringLiteral("Please type the player's name.")},
        {"blanks", {}},
        {"letters", {}},
        {"long letters", {}},
        {"double quote", quoteRefused},
        {"comma", {}},
        {"Zizek", PlayerNotLatin1(QString::fromUtf8("\xC5\xBD"))},
        {"Japanese", PlayerNotLatin1(QString::fromUtf8("\xE6\x97\xA5"))},
        {"emoji", PlayerNotLatin1(kEmoji)},
        {"32768", {}},
        {"-1", {}},
        {"line break", kPlayerControlCharacter},
        {"tab", kPlayerControlCharacter},
    };
    for (const auto& r : names)
        // clang-format off
        QTest::addRow("Textname %s", r.kind)
            << "Textname" << Input(r.kind) << r.message << QList<int>{1, 1, 1};

    // Number boxes: the others hold 1. A value in each box's position of `stored`.
    const struct {
        const char* kind;
        // The other boxes hold 1, so 32767 goals are in range but make 32768 points (outcome 2),
        // while -32768 goals make -32767 points and are stored. Halves go to the even number, as
        // at the count prompts. "1e5" is no number in these boxes, and a text that is no number is
        // refused instead of being read as 0.
        int outcome;  // 0 not a number, 1 out of range, 2 sum out of range (goals, assists), 3
                      // stored
        int value;
    } numbers[] = {
        {"empty", 0, 0},       {"blanks", 0, 0},       {"letters", 0, 0},   {"long letters", 0, 0},
        {"long digits", 1, 0}, {"double quote", 0, 0}, {"comma", 0, 0},     {"Zizek", 0, 0},
        {"Japanese", 0, 0},    {"emoji", 0, 0},        {"32767", 2, 32767}, {"32768", 1, 0},
        {"-32768", 3, -32768}, {"-32769", 1, 0},       {"1e5", 0, 0},       {"99999999999", 1, 0},
        {"2.5", 3, 2},         {"3.5", 3, 4},          {"0.5", 3, 0},       {"-0.5", 3, 0},
        {"-1", 3, -1},         {"line break", 0, 0},   {"tab", 0, 0},
    };
    const char* const boxes[] = {"TextGoal", "TextAssists", "Textgame"};
    const char* const labels[] = {"Goals", "Assists", "Games"};
    for (int b = 0; b < 3; ++b) {
        for (const auto& r : numbers) {
            QString message;
            // Begins with the 1 that every box holds; only the box under test gets another value,
            // so the row also proves that the other two are left alone.
            QList<int> stored{1, 1, 1};
            int outcome = r.outcome;
            if (outcome == 2 && b == 2) outcome = 3;  // games take no part in the points
            switch (outcome) {
                case 0:
                    message = NumberPlease(labels[b]);
                    break;
                case 1:
                    message = OutOfRange(labels[b]);
                    break;
                case 2:
                    message = kSumOut;
                    break;
                default:
                    stored[b] = r.value;
                    if (b == 2 && r.value == 0) stored[b] = 1;  // 0 games are stored as 1
            }
            QTest::addRow("%s %s", boxes[b], r.kind)
                << boxes[b] << Input(r.kind) << message << stored;
        }
    }
    // The player's points fit, his clients' totals would not: the rows are put back, and the
    // message says whose totals (and of which pool, %1).
    QTest::newRow("client totals past 16 bits")
        << "TextGoal" << QStringLiteral("32766")
        << QStringLiteral(
               "Overflow: the totals of client 1 (DAN O'NEIL) of %1 would leave the range -32768 to 32767.\rNothing was changed.")
        << QList<int>{};
    // clang-format on
}

void BadInputTest::editorBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QList<int>, stored);
    Fixture f;
    f.open("sample.dat");
    f.trigger("mnuiplayersstats");
    auto* w = f.window->findChild<PlayerStatsWindow*>(QStringLiteral("frmhock"));
    QVERIFY(w);
    Child<QLineEdit>(w, "Textname")->setText(QStringLiteral("cote,"));
    Child<QPushButton>(w, "btnok")->click();
    // The second click stores only when the first one has found the player, so the test stops here
    // if it has not.
    QCOMPARE(w->editor().editStep, EditStep::Update);
    // The name as the pool has it. It is kept because the rows for Textname change the box, and
    // the player's rows can then be found only by the old name.
    const std::string found = w->editor().foundPlayer;
    const PoolState before = f.app.pool;
    const auto filesBefore = Snapshot(f.dir);
    // All three are set to 1 first and the box under test is overwritten afterwards; the other way
    // round its text would be lost.
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("1"));
    Child<QLineEdit>(w, "TextAssists")->setText(QStringLiteral("1"));
    Child<QLineEdit>(w, "Textgame")->setText(QStringLiteral("1"));
    Child<QLineEdit>(w, qPrintable(box))->setText(text);
    // Read back from the box, so the stored name is compared with what the box really holds after
    // setText().
    const QString name = Child<QLineEdit>(w, "Textname")->text();
    f.dialogs.clear();
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::Yes);  // edit another: the window stays
    Child<QPushButton>(w, "btnok")->click();
    if (!message.isEmpty()) {
        // Only the row about the clients' totals has a %1. The path lies in this run's temporary
        // folder and is not known when the table is built. In that row 32766 + 1 = 32767 points
        // still fit the player, but not the sum of his client.
        QCOMPARE(f.dialogs.messages(), QStringList{message.contains(QStringLiteral("%1"))
                                                       ? message.arg(f.app.pool.dataPath)
                                                       : message});
        // Still at the update step: the user can correct the box and press the button again
        // without another search.
        QCOMPARE(w->editor().editStep, EditStep::Update);
        QVERIFY(f.app.pool.picks == before.picks);
        QVERIFY(f.app.pool.clients == before.clients);
        QVERIFY(Snapshot(f.dir) == filesBefore);
        return;
    }
    QCOMPARE(f.dialogs.messages(), (QStringList{kEditOk[0], kEditOk[1]}));
    // Stored in every row of the player, and saved: the files hold the same.
    const PoolState saved = OpenPoolFiles(f.dir.file("sample.dat"), f.clock.today());
    int rows = 0;
    for (int i = 1; i <= before.pickRowCount.value(); ++i) {
        // Compared by the row's old content, so a changed name cannot hide a row. Every row of
        // another player must be exactly as before.
        if (before.picks[i].player != found) {
            QVERIFY(f.app.pool.picks[i] == before.picks[i]);
            continue;
        }
        ++rows;
        // The row in memory and the row read from the files go through the same checks, so neither
        // can differ unnoticed.
        for (const PickRow* p : {&std::as_const(f.app.pool.picks[i]), &saved.picks[i]}) {
            QCOMPARE(L1(p->player), name);
            QCOMPARE((QList<int>{p->goals.value(), p->assists.value(), p->games.value()}), stored);
            // Points are derived and never typed: 2.5 goals are stored as 2, and with 1 assist
            // they make 3 points.
            QCOMPARE(p->points.value(), stored[0] + stored[1]);
        }
    }
    // Without this the loop would pass even if it had met no row of the player at all.
    QVERIFY(rows > 0);
}

// ---- The parser window's address box ----

void BadInputTest::parserAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");  // empty: stored in url.txt
    const QString quote =
        QStringLiteral("The address cannot hold a double quote (\").\rPlease correct the address.");
    auto cannot = [](const QString& ch) {
        return QStringLiteral("The address holds a character that cannot be stored: ") + ch +
               QStringLiteral("\rPlease correct the address.");
    };
    // Four kinds are refused and all others stored, line breaks and tabs included, as the box
    // holds several lines. Nothing checks whether the text is an address; that shows only when
    // Start tries to load it.
    for (const char* kind : kKinds) {
        QString message;
        if (QLatin1String(kind) == QLatin1String("double quote")) message = quote;
        if (QLatin1String(kind) == QLatin1String("Zizek"))
            message = cannot(QString::fromUtf8("\xC5\xBD"));
        if (QLatin1String(kind) == QLatin1String("Japanese"))
            message = cannot(QString::fromUtf8("\xE6\x97\xA5"));
        if (QLatin1String(kind) == QLatin1String("emoji")) message = cannot(kEmoji);
        // clang-format off
        QTest::newRow(kind) << Input(kind) << message;
    }
    // A bare line feed and a comma inside an address: the comma must not split the stored text,
    // and the line feed must come back as CR LF.
    QTest::newRow("two lines") << QStringLiteral("http://a.example/1,2\nhttp://b.example/")
                               << QString();
    // clang-format on
}

void BadInputTest::parserAddress() {
    QFETCH(QString, address);
    QFETCH(QString, message);
    TempAppDir dir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    FixedScreen screen;
    QPrinter printer;
    QtHttpClient http(500, qint64{1024} * 1024);
    Services services{dialogs, clock, screen, printer};
    services.http = &http;
    AppContext app;
    app.appDir = dir.path();
    const QString old = QStringLiteral("http://stats.example.net/1998/AName.html");
    // An address is stored beforehand, so that a refusal shows as the old file left unchanged and
    // an acceptance as the file replaced. The snapshot after it includes this file.
    SaveUrlFile(dir.path(), old);
    const auto filesBefore = Snapshot(dir);
    const QString& typed = address;
    // The box holds lines; the address joins them with CR LF.
    QString expectedAddress = typed;
    // First down to single line feeds, then up to CR LF. Replacing the line feeds at once would
    // make CR CR LF out of a CR LF that was already there; this way "AB\r\nCD" comes out as it
    // went in.
    expectedAddress.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    {
        // Lives only in this block: it must be gone before the second window is made, which can
        // then know the address only from the file.
        ParserWindow w(app, services);
        w.show();
        auto* box = Child<QPlainTextEdit>(&w, "Text2");
        box->setPlainText(typed);
        // The event is sent by hand, so storing the address does not depend on which window or
        // control really has the focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);  // leaving the box stores the address
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.messages(), QStringList{message});
            QVERIFY(Snapshot(dir) == filesBefore);
            // Start refuses it too, without saying it twice, and downloads nothing.
            QTest::mouseClick(Child<QPushButton>(&w, "Command1"), Qt::LeftButton);
            QCOMPARE(dialogs.messages(), QStringList{message});
            QVERIFY(Snapshot(dir) == filesBefore);
            QVERIFY(w.isVisible());
            return;
        }
        QCOMPARE(dialogs.messages(), QStringList());
        // The fallback text tells a missing file from a stored empty address, which is the right
        // result for the kind "empty".
        QCOMPARE(LoadUrlFile(dir.path()).value_or(QStringLiteral("(none)")), expectedAddress);
        // None of these is a page address: Start fails with the connection message, and the last
        // page and its parsed files stay as they were.
        QTest::mouseClick(Child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        QCOMPARE(dialogs.messages(), QStringList{ConnectionErrorMessage()});
        // url.txt was meant to change and was checked above, so it is taken out of both snapshots;
        // the rest of the folder must match.
        auto after = Snapshot(dir);
        after.erase(QStringLiteral("url.txt"));
        auto expectedFiles = filesBefore;
        expectedFiles.erase(QStringLiteral("url.txt"));
        QVERIFY(after == expectedFiles);
        QVERIFY(w.isVisible());
    }
    // Reopened, the window shows the address as it was typed.
    ParserWindow again(app, services);
    QCOMPARE(again.address(), expectedAddress);
}

// ---- The submit form's name box ----

void BadInputTest::submitName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("printed");  // the start of the name line as printed
    for (const char* kind : kKinds) {
        const QString text = Input(kind);
        // toLatin1() puts another character in place of one it cannot hold, so the text comes back
        // different exactly when something in it does not fit. A double quote passes: this name is
        // printed, not stored.
        const bool refused = QString::fromLatin1(text.toLatin1()) != text;
        // Printed on one line: a pasted line break leaves nothing, a tab a blank.
        QString printed = text.trimmed().left(40);
        // "AB\r\nCD" is looked for as "ABCD" and "A\tB" as "A B". At most 40 characters are looked
        // for, so for the long texts only the start of the line counts.
        printed.remove(QStringLiteral("\r\n")).replace(QLatin1Char('\t'), QLatin1Char(' '));
        // clang-format off
        QTest::newRow(kind) << text << refused
                            << (refused             ? QString()
                                : printed.isEmpty() ? QStringLiteral("Name:")
                                                    : QStringLiteral("Name: ") + printed);
    }
    // clang-format on
}

void BadInputTest::submitName() {
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QFETCH(QString, printed);
    Fixture f;
    const auto filesBefore = Snapshot(f.dir);
    SubmitForm form(f.picks(), "SAMPLE HOCKEY POOL - SUBMIT FORM", f.services, f.dir.path());
    form.show();
    Child<QLineEdit>(&form, "txtname")->setText(name);
    const QString pdf = f.dir.file("form.pdf");
    f.dialogs.answerMessage(MsgResult::Ok);
    // The file answer is queued only for names that can be printed: a refused name must stop
    // before the file dialog.
    if (!refused) f.dialogs.answerFile(pdf);
    QTest::mouseClick(Child<QPushButton>(&form, "btnprint"), Qt::LeftButton);
    QVERIFY(form.isVisible());
    if (refused) {
        QCOMPARE(
            f.dialogs.messages(),
            QStringList{QStringLiteral("The name holds characters that cannot be printed.\r"
                                       "Use the letters of the Western European alphabets only.")});
        QVERIFY(Snapshot(f.dir) == filesBefore);
        return;
    }
    QCOMPARE(f.dialogs.messages().size(), 1);  // the PDF notice
    QProcess text;
    // The PDF is read back as text by pdftotext, which must be installed: if it cannot start, the
    // wait below fails the test. The final "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    // Contained, not equal, since the page holds the whole form. For an empty name only the label
    // is looked for. On a failure the first 200 characters of the page are shown.
    QVERIFY2(shown.contains(printed), qPrintable(shown.left(200)));
}

// ---- Combo1 ----

void BadInputTest::clientChoice_data() {
    QTest::addColumn<QString>("typed");
    // clang-format off
    for (const char* kind : kKinds) QTest::newRow(kind) << Input(kind);
    // clang-format on
}

void BadInputTest::clientChoice() {
    QFETCH(QString, typed);
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.open("sample.dat");
    const PoolState before = f.app.pool;
    const auto filesBefore = Snapshot(f.dir);
    // Forgets the file dialog of opening the pool, so that the check for no messages speaks of the
    // choice alone.
    f.dialogs.clear();
    f.trigger("mnuisingleplayer");
    QComboBox* combo = f.window->clientChoice();
    QVERIFY(combo->isVisible());
    // The text is put in directly, so control characters arrive as if pasted; the Return key then
    // makes the choice, as it does for a user.
    combo->lineEdit()->setText(typed);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    // A text that names no client chooses nothing: no page, no message, the list stays.
    auto* standings = f.window->findChild<StandingsWindow*>(QStringLiteral("frmplstats"));
    // Two ways to have no page: the window was never made, or it exists but is hidden.
    QVERIFY(!standings || !standings->isVisible());
    QVERIFY(combo->isVisible());
    QCOMPARE(f.dialogs.messages(), QStringList());
    QVERIFY(f.app.pool.clients == before.clients);
    QVERIFY(f.app.pool.picks == before.picks);
    QVERIFY(Snapshot(f.dir) == filesBefore);
}

// Supplies main() with a QApplication, which the widgets above need. The .moc file is included
// because the test class, with its Q_OBJECT, is declared in this source file and not in a header.
QTEST_MAIN(BadInputTest)
#include "test_bad_input.moc"
