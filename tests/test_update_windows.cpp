// SPDX-License-Identifier: GPL-3.0-or-later
// The update windows driven as the organiser drives them: the entry window (frmupdate), the manual
// update through the main window, and the internet update window.

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <set>

#include "base/fields.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "pool/parsed_file.h"
#include "pool/pool_files.h"
#include "shell/main_window.h"
#include "shell/picture_button_widget.h"
#include "support/fixed_platform.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/shots.h"
#include "support/temp_appdir.h"
#include "update/internet_update_window.h"
#include "update/stats_entry_window.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Black is the background of the box now being filled, dark blue that of a box waiting its turn;
// colour() compares against these two.
const QColor kBlack(0, 0, 0);
const QColor kDarkBlue(0, 0, 128);

// Opens the entry window alone, without a pool or main window, and waits until it is active,
// because hasFocus() on a box is false while its window is inactive.
struct EntryFixture {
    EntryFixture() : window(dialogs) {
        window.setPlayer(QStringLiteral("COTE, KEN"));
        window.setTeam(QStringLiteral("FLORIDA PANTHERS"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QLineEdit* box(const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QPushButton* button(const QString& name) { return window.findChild<QPushButton*>(name); }
    // The pad buttons are indexed one below the digit they show, with 0 at the end: digit 5 gives
    // (5 + 9) % 10 = 4, digit 1 gives 0 and digit 0 gives 9.
    void pad(int digit) {
        QTest::mouseClick(button(QStringLiteral("btnnumpad(%1)").arg((digit + 9) % 10)),
                          Qt::LeftButton);
    }
    void click(const char* name) {
        QTest::mouseClick(button(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Reads the palette's Base role, which is the fill behind the text; the text colour is a
    // separate role.
    QColor colour(const char* name) { return box(name)->palette().color(QPalette::Base); }
    // The done marker is the text of a label the user does not see. findChild finds hidden widgets
    // too, so the text can be read although done1 is not displayed.
    bool done() {
        return window.findChild<QLabel*>(QStringLiteral("done1"))->text() == QStringLiteral("yes");
    }

    // Must stay declared before window: members are built in declaration order and destroyed in
    // reverse, so the dialogs exist before the window receives them and outlive it.
    ScriptedDialogs dialogs;
    StatsEntryWindow window;
};

}  // namespace

// Qt Test runs the private slots as test functions in the order declared here. A slot whose name
// ends in _data is not a test itself; it supplies the rows for the slot of the same name, which
// then runs once per row. Each test builds its own fixture, so none depends on what another left
// behind.
class UpdateWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void entryLayout();
    void typedEntriesWithEnter();
    void keyRules();
    void padMarkers();
    void okChecks_data();
    void okChecks();
    void zeroQuestions_data();
    void zeroQuestions();
    void nextAtStageTwoRunsOk();
    void cancelHandsOverMarker();

    void manualUpdateThroughMainWindow();
    void manualUpdateCancelAtThirdPlayer();
    void waitingUpdateLeavesExitAndHelp();

    void internetWindowNoPool();
    void internetWindowRun();
};

// Pins the window as it first appears: fixed sizes and positions given in twips, the captions, the
// colours and the first focus.
void UpdateWindowsTest::entryLayout() {
    EntryFixture f;
    QCOMPARE(f.window.objectName(), QStringLiteral("frmupdate"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Update picks"));
    QCOMPARE(f.window.size(), TwipsRect(0, 0, 2850, 6300).size());
    QVERIFY(!(f.window.windowFlags() & Qt::WindowCloseButtonHint));
    // This hint is a mask of two bits, minimise and maximise, so the negated test passes when
    // neither button is present.
    QVERIFY(!(f.window.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(f.box("txtgoal")->geometry(), TwipsRect(1680, 900, 1095, 285));
    QCOMPARE(f.box("txtgame")->geometry(), TwipsRect(1680, 1620, 1095, 285));
    QCOMPARE(f.button(QStringLiteral("btnnumpad(4)"))->geometry(), TwipsRect(600, 2580, 375, 375));
    QCOMPARE(f.button(QStringLiteral("btnnumpad(4)"))->text(), QStringLiteral("5"));
    // The 0 key sits at index 9, after 1 to 9 at indexes 0 to 8; the arithmetic in pad() relies on
    // this.
    QCOMPARE(f.button(QStringLiteral("btnnumpad(9)"))->geometry(), TwipsRect(600, 3540, 375, 375));
    QCOMPARE(f.button(QStringLiteral("btnnumpad(9)"))->text(), QStringLiteral("0"));
    QCOMPARE(f.button(QStringLiteral("btnEnter"))->text(), QStringLiteral("Next"));
    QCOMPARE(f.button(QStringLiteral("btnOK"))->geometry(), TwipsRect(1665, 2580, 1095, 375));
    QCOMPARE(f.button(QStringLiteral("Command1"))->text(), QStringLiteral("Cancel"));
    // done1 carries state for code to read, not for the organiser, so it has to stay hidden.
    QVERIFY(f.window.findChild<QLabel*>(QStringLiteral("done1"))->isHidden());
    const QString help = f.window.findChild<QLabel*>(QStringLiteral("Label2"))->text();
    // The gap in the help text is exactly 27 spaces, since words stand on both sides of it in the
    // searched string; one space more or less fails the match.
    QVERIFY(help.contains(QStringLiteral("after each entry.") + QString(27, QLatin1Char(' ')) +
                          QStringLiteral("If you")));
    QVERIFY(help.endsWith(QStringLiteral("assist then  click OK after games.")));
    QCOMPARE(f.window.findChild<QLabel*>(QStringLiteral("Labplayer"))->text(),
             QStringLiteral("COTE, KEN"));
    QCOMPARE(f.window.findChild<QLabel*>(QStringLiteral("Labteam"))->text(),
             QStringLiteral("FLORIDA PANTHERS"));
    QCOMPARE(f.colour("txtgoal"), kBlack);
    QCOMPARE(f.colour("txtassist"), kDarkBlue);
    QCOMPARE(f.colour("txtgame"), kDarkBlue);
    QCOMPARE(f.box("txtgoal")->palette().color(QPalette::Text), QColor(Qt::white));
    QVERIFY(f.box("txtgoal")->hasFocus());
    // Typed so that the picture taken next shows digits in the active box; nothing is checked
    // after it.
    QTest::keyClicks(f.box("txtgoal"), QStringLiteral("12"));
    Shot(&f.window, QStringLiteral("frmupdate"));
}

// Walks the three stages by keyboard: 0 is goals, 1 assists, 2 games. Enter moves the stage, the
// focus and the black background on together, and at stage 2 it hands the entry over.
void UpdateWindowsTest::typedEntriesWithEnter() {
    EntryFixture f;
    // The spy has to exist before the keys are sent, as it counts only signals emitted after its
    // construction.
    QSignalSpy completed(&f.window, &StatsEntryWindow::completed);
    QTest::keyClicks(f.box("txtgoal"), QStringLiteral("12"));
    QTest::keyClick(f.box("txtgoal"), Qt::Key_Return);
    QCOMPARE(f.window.stage(), 1);
    QVERIFY(f.box("txtassist")->hasFocus());
    QCOMPARE(f.colour("txtgoal"), kDarkBlue);
    QCOMPARE(f.colour("txtassist"), kBlack);
    QTest::keyClicks(f.box("txtassist"), QStringLiteral("3"));
    QTest::keyClick(f.box("txtassist"), Qt::Key_Enter);  // the keypad's Enter too
    QCOMPARE(f.window.stage(), 2);
    QTest::keyClicks(f.box("txtgame"), QStringLiteral("40"));
    QTest::keyClick(f.box("txtgame"), Qt::Key_Return);
    // One signal for the whole entry: the two earlier Enters move between boxes without announcing
    // anything.
    QCOMPARE(completed.count(), 1);
    QVERIFY(f.done());
    QCOMPARE(f.window.entry().value().goals.value(), 12);
    QCOMPARE(f.window.entry().value().assists.value(), 3);
    QCOMPARE(f.window.entry().value().games.value(), 40);
    // The handover leaves the window ready for the next player, with empty boxes, stage 0 and
    // focus on goals, while entry() still holds the figures just given.
    for (const char* b : {"txtgoal", "txtassist", "txtgame"}) QCOMPARE(f.box(b)->text(), QString());
    QCOMPARE(f.window.stage(), 0);
    QVERIFY(f.box("txtgoal")->hasFocus());
    QCOMPARE(f.colour("txtgoal"), kBlack);
    QCOMPARE(f.colour("txtgame"), kDarkBlue);
    // 12 goals and 3 assists are neither zero nor over a limit, so no question and no refusal
    // comes up.
    QVERIFY(f.dialogs.asked().empty());
}

// Letters are not blocked at the keyboard. They show upper-cased and spoil the box until the next
// key, which starts it afresh.
void UpdateWindowsTest::keyRules() {
    EntryFixture f;
    QLineEdit* goals = f.box("txtgoal");
    // The upper-cased A goes when the next key comes.
    QTest::keyClicks(goals, QStringLiteral("1a"));
    QCOMPARE(goals->text(), QStringLiteral("1A"));
    // With "1A" in the box, the 2 replaces the whole text and is not appended, so the result is
    // "2" and not "1A2" or "12".
    QTest::keyClicks(goals, QStringLiteral("2"));
    QCOMPARE(goals->text(), QStringLiteral("2"));
    // Enter moves on with "1A" left in the box; OK later reads 1 goal.
    goals->clear();
    QTest::keyClicks(goals, QStringLiteral("1a"));
    QTest::keyClick(goals, Qt::Key_Return);
    QCOMPARE(goals->text(), QStringLiteral("1A"));
    QTest::keyClicks(f.box("txtassist"), QStringLiteral("2"));
    QTest::keyClick(f.box("txtassist"), Qt::Key_Return);
    QTest::keyClicks(f.box("txtgame"), QStringLiteral("3"));
    // OK is clicked here in place of a third Enter; both routes end in the same handover.
    f.click("btnOK");
    QVERIFY(f.done());
    QCOMPARE(f.window.entry().value().goals.value(), 1);
    QCOMPARE(f.window.entry().value().assists.value(), 2);
    // Backspace after a letter empties the box, after a digit takes one digit.
    QTest::keyClicks(goals, QStringLiteral("45"));
    QTest::keyClick(goals, Qt::Key_Backspace);
    QCOMPARE(goals->text(), QStringLiteral("4"));
    // The box holds "4" from the step before. The letter joins it, and the Backspace then clears
    // digit and letter together.
    QTest::keyClicks(goals, QStringLiteral("x"));
    QTest::keyClick(goals, Qt::Key_Backspace);
    QCOMPARE(goals->text(), QString());
}

// The pad keeps a marker for a box that says whether it has already been pressed there. While the
// marker is unset a press replaces the text; once set, presses append.
void UpdateWindowsTest::padMarkers() {
    EntryFixture f;
    QTest::keyClicks(f.box("txtgoal"), QStringLiteral("3"));
    f.pad(5);  // the first pad press into a box replaces what was typed
    QCOMPARE(f.box("txtgoal")->text(), QStringLiteral("5"));
    f.pad(5);
    QCOMPARE(f.box("txtgoal")->text(), QStringLiteral("55"));
    f.click("btnEnter");
    QCOMPARE(f.window.stage(), 1);
    // The press goes to assists because Next moved the stage to 1; the pad has no target of its
    // own.
    f.pad(7);
    f.click("btnEnter");
    f.pad(0);
    f.pad(4);
    // A leading zero stays in the text and drops out when the number is read, so "04" is handed
    // over as 4 games.
    QCOMPARE(f.box("txtgame")->text(), QStringLiteral("04"));
    f.click("btnOK");
    QVERIFY(f.done());
    QCOMPARE(f.window.entry().value().goals.value(), 55);
    QCOMPARE(f.window.entry().value().assists.value(), 7);
    QCOMPARE(f.window.entry().value().games.value(), 4);
    // Clicking a box paints it but the pad keeps to the stage's box; the markers stay set, so the
    // pad now appends to whatever is typed.
    QTest::mouseClick(f.box("txtgame"), Qt::LeftButton);
    QCOMPARE(f.colour("txtgame"), kBlack);
    QCOMPARE(f.colour("txtgoal"), kDarkBlue);
    QTest::keyClicks(f.box("txtgoal"), QStringLiteral("2"));
    // Typed 2 and then pad 1 gives "21". At the start of this test the same sequence, typed 3 and
    // then pad 5, gave "5", because the goals marker was not yet set.
    f.pad(1);
    QCOMPARE(f.box("txtgoal")->text(), QStringLiteral("21"));
    // A pad press also moves the black background back to the box it writes to, undoing the paint
    // from the click on games.
    QCOMPARE(f.colour("txtgoal"), kBlack);
    QCOMPARE(f.box("txtgame")->text(), QString());
}

// Rows for the checks behind OK. There are two kinds of limit: the length of the text, tested on
// the characters as typed, and the size of the number read from it.
void UpdateWindowsTest::okChecks_data() {
    QTest::addColumn<QString>("goals");
    QTest::addColumn<QString>("assists");
    QTest::addColumn<QString>("games");
    QTest::addColumn<QString>("message");  // empty: handed over
    // Object name of the box that is cleared and given the focus on a refusal; empty when the
    // entry is accepted.
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QList<int>>("entry");
    // clang-format off
    QTest::newRow("goals 5 characters first") << "12345" << "12345" << "1" << "Goals is too big." << "txtgoal" << QList<int>{};
    // The length refusal says "Assist", the size refusal further down says "Assists". The two
    // texts show which check fired, so they must not be made alike here.
    QTest::newRow("assists 5 characters") << "1" << "99999" << "1" << "Assist is too big." << "txtassist" << QList<int>{};
    // Three digits and two spaces: the length check counts characters, not digits.
    QTest::newRow("games 5 characters") << "1" << "1" << "1 2 3" << "Games is too big." << "txtgame" << QList<int>{};
    // Together with the next row this fixes the limit for goals as inclusive: 900 passes and 901
    // is refused.
    QTest::newRow("goals 901") << "901" << "1" << "1" << "Goals is too big." << "txtgoal" << QList<int>{};
    QTest::newRow("goals 900") << "900" << "1" << "1" << "" << "" << QList<int>{900, 1, 1};
    QTest::newRow("assists 1000") << "1" << "1000" << "1" << "Assists is too big." << "txtassist" << QList<int>{};
    QTest::newRow("games 901") << "1" << "1" << "901" << "Games is too big." << "txtgame" << QList<int>{};
    // An entry never carries 0 games from an empty box or a typed 0: both become 1, without a
    // question, unlike zero goals or assists.
    QTest::newRow("games empty is 1") << "1" << "1" << "" << "" << "" << QList<int>{1, 1, 1};
    QTest::newRow("games 0 is 1") << "1" << "1" << "0" << "" << "" << QList<int>{1, 1, 1};
    // Reading stops at the first character that cannot belong to the number, so "2x" is 2 and "3
    // g" is 3.
    QTest::newRow("leading number") << "1A" << "2x" << "3 g" << "" << "" << QList<int>{1, 2, 3};
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Ordinary rounding up
    // would give 3 for the first.
    QTest::newRow("halves to even") << "2.5" << "3.5" << "1" << "" << "" << QList<int>{2, 4, 1};
    // Only four characters, so the length check lets it through; the exponent is then read as part
    // of the number, and the value must end in a refusal and not in an overflow.
    QTest::newRow("goals past 16 bits") << "9E99" << "1" << "1" << "Goals is too big." << "txtgoal" << QList<int>{};
    // A value far below the range gets the same "too big" text as one far above it.
    QTest::newRow("assists below 16 bits") << "1" << "-9E9" << "1" << "Assists is too big." << "txtassist"
                                           << QList<int>{};
    QTest::newRow("games past 16 bits") << "1" << "1" << "4E10" << "Games is too big." << "txtgame" << QList<int>{};
    // clang-format on
}

// Runs one row of okChecks_data: either the entry is handed over without a dialog, or one message
// appears, one box is emptied and the rest stays as typed.
void UpdateWindowsTest::okChecks() {
    QFETCH(QString, goals);
    QFETCH(QString, assists);
    QFETCH(QString, games);
    QFETCH(QString, message);
    QFETCH(QString, emptied);
    QFETCH(QList<int>, entry);
    EntryFixture f;
    // setText puts the text in without key presses, so the keyboard rules for letters do not touch
    // it and a row can hold any string.
    f.box("txtgoal")->setText(goals);
    f.box("txtassist")->setText(assists);
    f.box("txtgame")->setText(games);
    // The stage is still 0 here. OK reads all three boxes whatever the stage.
    f.click("btnOK");
    if (message.isEmpty()) {
        QVERIFY(f.dialogs.asked().empty());
        QVERIFY(f.done());
        // The extra parentheses keep the commas inside the braces from being taken as further
        // macro arguments.
        QCOMPARE((QList<int>{f.window.entry().value().goals.value(),
                             f.window.entry().value().assists.value(),
                             f.window.entry().value().games.value()}),
                 entry);
        return;
    }
    QVERIFY(!f.done());
    // Checking stops at the first refusal. In the first row goals and assists are both five
    // characters long, yet one message comes, for goals.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));
    const Asked& a = f.dialogs.asked().front();
    QCOMPARE(a.text, message);
    QCOMPARE(a.title, QStringLiteral("Rinkbook"));
    QCOMPARE(a.buttons, MsgButtons::Ok);
    QCOMPARE(a.icon, MsgIcon::None);
    const std::pair<const char*, QString> boxes[] = {
        {"txtgoal", goals}, {"txtassist", assists}, {"txtgame", games}};
    // The two boxes not at fault must keep their text, so the organiser retypes one figure and not
    // three.
    for (const auto& [name, text] : boxes)
        QCOMPARE(f.box(name)->text(), QLatin1String(name) == emptied ? QString() : text);
    QVERIFY(f.box(emptied.toLatin1().constData())->hasFocus());
    // Closing the message box makes the window active again: the named box keeps the focus; a
    // later activation from outside sends it to goals.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once and does not take ownership, so the one event on the stack can be
    // sent twice.
    QCoreApplication::sendEvent(&f.window, &activate);
    QVERIFY(f.box(emptied.toLatin1().constData())->hasFocus());
    QCoreApplication::sendEvent(&f.window, &activate);
    QVERIFY(f.box("txtgoal")->hasFocus());
}

// Rows for the questions about zero goals and zero assists. Answers are used up in the order
// asked, and a No ends the checking, so the number of questions depends on the answers.
void UpdateWindowsTest::zeroQuestions_data() {
    QTest::addColumn<QString>("goals");
    QTest::addColumn<QString>("assists");
    QTest::addColumn<QList<int>>("answers");  // 1 Yes, 0 No
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("emptied");
    // The stage after the click: that of the box refused with No (0 goals, 1 assists), or 0 when
    // the entry was handed over.
    QTest::addColumn<int>("stage");
    // clang-format off
    QTest::newRow("goals 0, No") << "0" << "0" << QList<int>{0} << QStringList{"goals"} << "txtgoal" << 0;
    // An empty goals box counts as 0 and is asked about in the same words as a typed 0.
    QTest::newRow("goals empty, Yes; assists 0, No")
        << "" << "0" << QList<int>{1, 0} << QStringList{"goals", "assists"} << "txtassist" << 1;
    QTest::newRow("both 0, Yes, Yes") << "0" << "0" << QList<int>{1, 1} << QStringList{"goals", "assists"} << "" << 0;
    QTest::newRow("goals 3, assists 0, Yes") << "3" << "0" << QList<int>{1} << QStringList{"assists"} << "" << 0;
    // clang-format on
}

// Checks the wording, order and number of the questions, then where the window stands after the
// last answer.
void UpdateWindowsTest::zeroQuestions() {
    QFETCH(QString, goals);
    QFETCH(QString, assists);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QString, emptied);
    QFETCH(int, stage);
    EntryFixture f;
    // Reach stage 2 with Next, so a No visibly moves the stage back.
    f.click("btnEnter");
    f.click("btnEnter");
    f.box("txtgoal")->setText(goals);
    f.box("txtassist")->setText(assists);
    f.box("txtgame")->setText(QStringLiteral("5"));
    // The answers are queued before the click, because the questions come up and must be answered
    // while the click is still being handled.
    for (int a : answers) f.dialogs.answerMessage(a ? MsgResult::Yes : MsgResult::No);
    f.click("btnOK");
    // An equal count also shows that no further question followed a No.
    QCOMPARE(static_cast<int>(f.dialogs.asked().size()), questions.size());
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const Asked& a = f.dialogs.asked()[static_cast<std::size_t>(k)];
        QCOMPARE(a.title, QStringLiteral("Zirara Dude"));
        QCOMPARE(a.text, QStringLiteral("You entered 0 for ") + questions[k] +
                             QStringLiteral(".\rDo you want to continue?"));
        QCOMPARE(a.buttons, MsgButtons::YesNo);
        QCOMPARE(a.icon, MsgIcon::Question);
        // No is the default, so pressing Enter by reflex at the question does not let a zero
        // through.
        QCOMPARE(a.defaultButton, MsgResult::No);
    }
    QCOMPARE(f.window.stage(), stage);
    QCOMPARE(f.done(), emptied.isEmpty());
    if (emptied.isEmpty()) {
        // The rows that get this far have "0" or "3" in goals, so toInt gives the expected number
        // directly.
        QCOMPARE(f.window.entry().value().goals.value(), goals.toInt());
        QCOMPARE(f.window.entry().value().assists.value(), 0);
        QCOMPARE(f.window.entry().value().games.value(), 5);
        return;
    }
    QCOMPARE(f.box(emptied.toLatin1().constData())->text(), QString());
    QVERIFY(f.box(emptied.toLatin1().constData())->hasFocus());
    // Games is untouched by a No about goals or assists.
    QCOMPARE(f.box("txtgame")->text(), QStringLiteral("5"));
}

// Next at the last stage does the work of OK, and it resets the stage before the checks run, so a
// refused entry does not stay at stage 2.
void UpdateWindowsTest::nextAtStageTwoRunsOk() {
    EntryFixture f;
    f.click("btnEnter");
    f.click("btnEnter");
    QCOMPARE(f.window.stage(), 2);
    // Five characters, so the length check refuses it.
    f.box("txtgoal")->setText(QStringLiteral("77777"));
    f.click("btnEnter");
    QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("Goals is too big.")});
    QCOMPARE(f.window.stage(), 0);  // already back at 0 although OK failed
    QVERIFY(!f.done());
    // After this refusal no box has the black background, although the stage is 0.
    for (const char* b : {"txtgoal", "txtassist", "txtgame"}) QCOMPARE(f.colour(b), kDarkBlue);
}

// Cancel uses the same completed signal and done marker as a good entry. A caller tells the two
// apart by entry(), which is empty after a cancel.
void UpdateWindowsTest::cancelHandsOverMarker() {
    EntryFixture f;
    QSignalSpy completed(&f.window, &StatsEntryWindow::completed);
    QTest::keyClicks(f.box("txtgoal"), QStringLiteral("4"));
    f.click("Command1");
    QCOMPARE(completed.count(), 1);
    QVERIFY(f.done());
    QVERIFY(!f.window.entry());
    QVERIFY(f.window.isHidden());
    QCOMPARE(f.box("txtgoal")->text(), QStringLiteral("4"));  // kept while hidden
}

namespace {

// Shows the main window and, unless told otherwise, opens sample.dat through the scripted file
// dialog, then keeps the bytes of both pool files for later comparison.
struct MainFixture : MainWindowFixture {
    explicit MainFixture(bool openSample = true) {
        window->show();
        if (!openSample) return;
        // Queued before openPool, which asks for the file name while it runs.
        dialogs.answerFile(dir.file(QStringLiteral("sample.dat")));
        window->openPool();
        // Read after the pool is open, so filesUnchanged() compares against the state from which
        // an update starts.
        savedData = dir.read(QStringLiteral("sample.dat"));
        savedHeader = dir.read(QStringLiteral("sample.def"));
    }
    // Looked up afresh on each call: the main window's entry window does not exist before the
    // first manual update and is gone after a completed one, so a kept pointer could dangle. Null
    // means there is none.
    StatsEntryWindow* entryWindow() {
        return window->findChild<StatsEntryWindow*>(QStringLiteral("frmupdate"));
    }
    bool filesUnchanged() {
        return dir.read(QStringLiteral("sample.dat")) == savedData &&
               dir.read(QStringLiteral("sample.def")) == savedHeader;
    }
    // The number of times a manual update should ask. Several clients can hold the same player,
    // and a pair of player and team counts once however many rows repeat it. Pick rows are
    // numbered from 1.
    int distinctPlayers() const {
        std::set<std::pair<std::string, std::string>> seen;
        for (int i = 1; i <= app.pool.pickRowCount.value(); ++i)
            seen.emplace(app.pool.picks[i].player, app.pool.picks[i].team);
        return static_cast<int>(seen.size());
    }

    std::string savedData, savedHeader;
};

// Plays the organiser at the entry window while the manual update waits for it: each time the
// window asks, onAsk(n) runs for the n-th player (from 1).
void WhileWaiting(MainFixture& f, const std::function<void(int, StatsEntryWindow*)>& onAsk) {
    // Being a child of the main window, the timer is destroyed with it, so it cannot fire on a
    // fixture that is gone.
    auto* timer = new QTimer(f.window.get());
    // The count is shared with the lambda through a pointer because this function returns before
    // the first tick.
    auto asked = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [&f, onAsk, asked] {
        StatsEntryWindow* w = f.entryWindow();
        // Ticks are ignored while there is no window, while it is hidden, and while a finished
        // entry has not yet been taken up; without the last test one player would be served twice.
        if (!w || !w->isVisible() || w->isDone()) return;
        onAsk(++*asked, w);
    });
    // An interval of 0 fires on each pass of the event loop. The update call does not return until
    // it ends, but it runs events while waiting, and that is where onAsk gets its turn.
    timer->start(0);
}

}  // namespace

// Runs a whole manual update on the sample pool, entering one goal and one game more for each
// player, then reads the saved files back and checks points, order and date.
void UpdateWindowsTest::manualUpdateThroughMainWindow() {
    MainFixture f;
    const PoolState before = f.app.pool;
    const int players = f.distinctPlayers();
    // The date the update will ask for; it has to be queued before the menu entry is triggered.
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    QStringList names;
    // A failed QVERIFY inside the lambda leaves only the lambda. This flag, checked after the run,
    // shows that the blocking checks were really reached.
    bool checkedBlocking = false;
    WhileWaiting(f, [&](int n, StatsEntryWindow* w) {
        names << w->findChild<QLabel*>(QStringLiteral("Labplayer"))->text();
        if (n == 1) {
            // While the update waits the main window stays live but runs no second update.
            Shot(w, QStringLiteral("frmupdate-during-update"));
            QVERIFY(f.app.updateRunning);
            QVERIFY(!f.window->findChild<QAction*>(QStringLiteral("mnuedit"))->isEnabled());
            QVERIFY(!f.window->picture(6)->isEnabled());
            // A second call from inside the first must come straight back with a message; if it
            // started a run, two updates would wait on one entry window.
            f.window->manualUpdate();
            checkedBlocking = f.dialogs.messages() ==
                              QStringList{QStringLiteral(
                                  "An update is already running.\rFinish or cancel it first.")};
        }
        // Every player scores one goal more, typed on the number pad: goals, Next, assists, Next,
        // games, OK.
        const QString text = w->findChild<QLabel*>(QStringLiteral("Labplayer"))->text();
        const PickRow* row = nullptr;
        // There is no break, so the last row with this name supplies the figures. The name alone
        // is compared, as the label shows no team.
        for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
            if (QString::fromLatin1(f.app.pool.picks[i].player) == text) row = &f.app.pool.picks[i];
        // Assists stay as they were, so the points rise by exactly one, which the totals below
        // depend on.
        const int values[3] = {row->goals.value() + 1, row->assists.value(),
                               row->games.value() + 1};
        // The digits are pressed one by one: 41 games means button 3 and then button 0. The
        // btnEnter press in the third round falls at stage 2 and so acts as OK.
        for (int b = 0; b < 3; ++b) {
            for (QChar digit : QString::number(values[b]))
                QTest::mouseClick(
                    w->findChild<QPushButton*>(
                        QStringLiteral("btnnumpad(%1)").arg((digit.digitValue() + 9) % 10)),
                    Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnEnter")),
                              Qt::LeftButton);
        }
    });
    QTest::mouseClick(f.window.get(), Qt::LeftButton);  // the main window is live before the run
    // trigger() returns when the update has ended; the callback above runs inside this call.
    f.window->findChild<QAction*>(QStringLiteral("mnuiupdate"))->trigger();
    QVERIFY(checkedBlocking);
    QCOMPARE(names.size(), players);
    // removeDuplicates returns how many names it removed, so 0 means no player was asked for
    // twice.
    QCOMPARE(names.removeDuplicates(), 0);
    QVERIFY(!f.app.updateRunning);
    QVERIFY(f.window->findChild<QAction*>(QStringLiteral("mnuedit"))->isEnabled());
    // The window may go only after control is back in the event loop, hence the retrying check.
    QTRY_VERIFY(f.entryWindow() == nullptr);  // closed at the end of a completed run

    // Loaded from disk again, so the checks below cover what was written and not just what is in
    // memory.
    const PoolState saved = OpenPoolFiles(f.app.pool.dataPath, f.clock.today());
    QCOMPARE(QString::fromLatin1(saved.updateDate), QStringLiteral("03-16-1998"));
    for (int c = 1; c <= saved.clientCount.value(); ++c) {
        // Fourteen picks, one goal more each.
        QCOMPARE(saved.weekPoints(c).value(), 14);
        // Clients are saved in falling order of points; equal points are allowed.
        QVERIFY(c == 1 || saved.clients[c - 1].points >= saved.clients[c].points);
        // The run may have reordered the clients, so the earlier row is found by name and not by
        // position. The search begins at 1, where the client rows start.
        const auto old =
            std::find_if(before.clients.begin() + 1, before.clients.end(),
                         [&](const ClientRow& r) { return r.name == saved.clients[c].name; });
        QCOMPARE(saved.clients[c].goals.value(), old->goals.value() + 14);
    }
}

void UpdateWindowsTest::waitingUpdateLeavesExitAndHelp() {
    // While an update waits for its entries, what never changes the pool stays usable: Exit (its
    // entry and its picture), the Help menu, About and Disclaimer. Exit then ends the update as a
    // cancel: nothing half entered is written.
    MainFixture f;
    const PoolState before = f.app.pool;
    const std::string fileBefore = f.dir.read(QStringLiteral("sample.dat"));
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    auto action = [&](const char* name) {
        return f.window->findChild<QAction*>(QString::fromLatin1(name));
    };
    bool checked = false;
    WhileWaiting(f, [&](int n, StatsEntryWindow* w) {
        // The first player is entered as 5 goals, 5 assists and 5 games, the third Next acting as
        // OK. The checks wait for the second player, when the run holds one finished entry it has
        // not saved.
        if (n != 2) {
            // One player entered first, so that there is something not to write.
            for (int b = 0; b < 3; ++b) {
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnnumpad(4)")),
                                  Qt::LeftButton);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnEnter")),
                                  Qt::LeftButton);
            }
            return;
        }
        for (const char* usable :
             {"mnufile", "mnuiexit", "mnuhelp", "mnuihelp", "mnuidisclaim", "mnuiabout"})
            QVERIFY2(action(usable)->isEnabled(), usable);
        for (const char* blocked :
             {"mnuiopen", "mnuedit", "mnuview", "mnucreate", "mnuprint", "mnuinternet"})
            QVERIFY2(!action(blocked)->isEnabled(), blocked);
        QVERIFY(f.window->picture(11)->isEnabled());
        // These are picture numbers; this n hides the callback's player number inside the loop.
        for (int n : {8, 1, 2, 5, 3, 4, 9, 10, 6}) QVERIFY(!f.window->picture(n)->isEnabled());
        action("mnuiabout")->trigger();
        QTRY_VERIFY(f.window->findChild<QWidget*>(QStringLiteral("frmabout")));
        QVERIFY(f.window->findChild<QWidget*>(QStringLiteral("frmabout"))->isVisible());
        action("mnuidisclaim")->trigger();
        QVERIFY(f.window->findChild<QWidget*>(QStringLiteral("Disclaimer"))->isVisible());
        // Set before the click on Exit, which ends the run, and after the checks, so a failure
        // above leaves it false.
        checked = true;
        QTest::mouseClick(f.window->picture(11), Qt::LeftButton);
    });
    f.window->findChild<QAction*>(QStringLiteral("mnuiupdate"))->trigger();
    QVERIFY(checked);
    QVERIFY(!f.app.updateRunning);
    QVERIFY(!f.window->isVisible());
    // The file and the picks in memory both lack the 5, 5, 5 given for the first player: entries
    // take effect only when the run completes.
    QCOMPARE(f.dir.read(QStringLiteral("sample.dat")), fileBefore);
    QVERIFY(f.app.pool.picks == before.picks);
    // Exit during an update closes without a question or a notice.
    QVERIFY2(f.dialogs.messages().isEmpty(),
             qPrintable(f.dialogs.messages().join(QLatin1Char('|'))));
}

// Two players are entered and the third is cancelled. The first two must vanish as well, from
// memory and from both files.
void UpdateWindowsTest::manualUpdateCancelAtThirdPlayer() {
    MainFixture f;
    const PoolState before = f.app.pool;
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    WhileWaiting(f, [&](int n, StatsEntryWindow* w) {
        if (n == 3) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            return;
        }
        // The boxes are filled directly and OK clicked at stage 0, which is accepted because OK
        // does not look at the stage.
        w->findChild<QLineEdit*>(QStringLiteral("txtgoal"))->setText(QStringLiteral("99"));
        w->findChild<QLineEdit*>(QStringLiteral("txtassist"))->setText(QStringLiteral("99"));
        w->findChild<QLineEdit*>(QStringLiteral("txtgame"))->setText(QStringLiteral("9"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    f.window->manualUpdate();
    QVERIFY(f.filesUnchanged());
    QCOMPARE(f.app.pool.picks, before.picks);
    QCOMPARE(f.app.pool.clients, before.clients);
    // Hidden, not closed: the next run shows the same window.
    QVERIFY(f.entryWindow() != nullptr);
    QVERIFY(f.entryWindow()->isHidden());
    QVERIFY(!f.entryWindow()->isDone());
    // Straight after Cancel the entry is empty, as cancelHandsOverMarker shows. By the time the
    // run has ended it holds zeros and the done marker is cleared, so the next run does not see an
    // old cancel.
    QCOMPARE(f.entryWindow()->entry().value().goals.value(), 0);
    QVERIFY(!f.app.updateRunning);
    QVERIFY(f.window->menuBar()->isEnabled());
}

// Opens the internet window with no pool loaded: its layout and first texts, the refusal on Start,
// and that a second opening reuses the window.
void UpdateWindowsTest::internetWindowNoPool() {
    // false skips opening the sample.
    MainFixture f(false);
    MainWindow& main = *f.window;
    ScriptedDialogs& dialogs = f.dialogs;
    main.internetUpdate();
    auto* w = main.findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate"));
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Internet Updating"));
    QCOMPARE(w->size(), TwipsRect(0, 0, 5535, 3915).size());
    const std::pair<const char*, const char*> labels[] = {
        {"Label2", "Searching for Player"}, {"labfind", "Pick"},
        {"Label4", "Parsed Internet file"}, {"Labtarget", "Internet Search"},
        {"Label1", "Found Player"},         {"Labfound", ""}};
    for (const auto& [name, text] : labels)
        QCOMPARE(w->findChild<QLabel*>(QString::fromLatin1(name))->text(),
                 QString::fromLatin1(text));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("Label3"))
                ->text()
                .startsWith(QStringLiteral("Internet updating requires")));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("labfind"))->geometry(),
             TwipsRect(2400, 1560, 2895, 255));
    Shot(w, QStringLiteral("internetupdate"));
    // On this window Command1 is Start and Command2 is Cancel; on the entry window Command1 is
    // Cancel.
    auto* start = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Open a file first")});
    // Start is disabled by the click and stays so even though the run was refused; the window has
    // to be closed and opened anew to try again.
    QVERIFY(!start->isEnabled());
    // A run that ends before any search leaves the labels' first texts.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("labfind"))->text(), QStringLiteral("Pick"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Labtarget"))->text(),
             QStringLiteral("Internet Search"));
    QVERIFY(w->isVisible());  // only Cancel is left
    // Opening it again brings the same window forward, Start still disabled.
    main.internetUpdate();
    QCOMPARE(main.findChildren<InternetUpdateWindow*>().size(), 1);
    QVERIFY(!start->isEnabled());
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    // Cancel really removes this window, though possibly not until the event loop runs, so the
    // lookup is retried.
    QTRY_VERIFY(main.findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate")) == nullptr);
}

// Runs an internet update from a page prepared on disk, with one player left out, and checks the
// saved pool against it.
void UpdateWindowsTest::internetWindowRun() {
    MainFixture f;
    const PoolState before = f.app.pool;
    // The page: every player of the pool but the first, with one game and two points more.
    const std::string missing = f.app.pool.picks[1].player;
    FieldWriter page;
    std::set<std::string> written;
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i) {
        const PickRow& p = f.app.pool.picks[i];
        // One record per name: insert reports false in second when the name is already there, as
        // happens when several clients hold the player.
        if (p.player == missing || !written.insert(p.player).second) continue;
        // Points go up by 2 because goals and assists each go up by 1. The team TOR marks the rows
        // the run updated, which the loop below uses to tell them from the player left out.
        WriteParsedRecord(page,
                          {p.player, "TOR", "C ", p.games.value() + 1.0, p.goals.value() + 1.0,
                           p.assists.value() + 1.0, p.points.value() + 2.0});
    }
    // The page has to be in the folder before Start is clicked.
    f.dir.write(QStringLiteral("parspik.txt"), page.take());
    QTest::mouseClick(f.window->picture(6), Qt::LeftButton);
    auto* w = f.window->findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate"));
    QVERIFY(w);
    f.dialogs.answerInput(QStringLiteral("03-17-1998"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // A player missing from the page does not raise a message.
    QVERIFY(f.dialogs.messages().isEmpty());
    // A completed run closes the window by itself, unlike the refused one without a pool, which
    // leaves it open.
    QTRY_VERIFY(f.window->findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate")) ==
                nullptr);
    const PoolState saved = OpenPoolFiles(f.app.pool.dataPath, f.clock.today());
    QCOMPARE(QString::fromLatin1(saved.updateDate), QStringLiteral("03-17-1998"));
    int missingRows = 0;
    for (int c = 1; c <= saved.clientCount.value(); ++c) {
        int total = 0;
        // A client's picks are a run of neighbouring rows, and both ends belong to it.
        for (int i = saved.firstPickRow(c); i <= saved.lastPickRow(c); ++i) {
            total += saved.picks[i].points.value();
            if (saved.picks[i].player == missing) {
                ++missingRows;
                // The player left out keeps the former team.
                QVERIFY(saved.picks[i].team != "TOR");
            } else {
                QCOMPARE(QString::fromLatin1(saved.picks[i].team), QStringLiteral("TOR"));
            }
        }
        // Week points are what the run added to the client's total.
        const auto old =
            std::find_if(before.clients.begin() + 1, before.clients.end(),
                         [&](const ClientRow& r) { return r.name == saved.clients[c].name; });
        // The client's total must equal the sum of the saved pick rows, including any row that was
        // not updated.
        QCOMPARE(saved.clients[c].points.value(), total);
        QCOMPARE(saved.weekPoints(c).value(), total - old->points.value());
        QVERIFY(c == 1 || saved.clients[c - 1].points >= saved.clients[c].points);
    }
    // Guards the test itself: with no row for the player left out, the check on an unchanged team
    // would never have run.
    QVERIFY(missingRows >= 1);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(UpdateWindowsTest)
#include "test_update_windows.moc"
