// SPDX-License-Identifier: GPL-3.0-or-later
// Pool creation through its windows: the picks-entry window GETPICK, the Create menu's commands
// and the picks-file builder Form1, driven as the organiser drives them.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "create/client_entry.h"
#include "create/getpick_window.h"
#include "create/picks_builder.h"
#include "create/picks_builder_window.h"
#include "platform/services.h"
#include "pool/parsed_file.h"
#include "pool/pool_files.h"
#include "shell/main_window.h"
#include "shell/picture_button_widget.h"
#include "support/fixed_platform.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/temp_appdir.h"
#include "support/window_driving.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Adds to the main-window fixture the two ways these tests reach a pool: opening one through the
// window, and showing a GETPICK without the menu. Answers to dialogs are queued in advance,
// because the dialogs are asked from inside the calls under test.
struct Fixture : MainWindowFixture {
    void openPool(const QString& name) {
        // The answer must be queued before openPool() runs, since the file dialog is asked during
        // that call.
        dialogs.answerFile(dir.file(name));
        window->openPool();
        // QVERIFY returns from the function it stands in, so a failure here ends openPool() and
        // marks the test failed, but the calling test carries on.
        QVERIFY(app.pool.isOpen());
    }
    // Reads the file anew at each call, so a test that rewrites pickfile.pik first gets the table
    // of its own file.
    PicksTable picks() { return LoadPicksTable(dir.file("pickfile.pik")); }
    // A new-pool GETPICK for `count` clients, loaded and on screen; nothing if it did not come up.
    std::unique_ptr<GetPickWindow> newPoolWindow(const QString& count,
                                                 const std::optional<PicksTable>& table = {}) {
        // The count prompt comes up while the window is being prepared, so its answer is queued
        // first. It is therefore the first entry in dialogs.asked() when a test starts with this
        // helper.
        dialogs.answerInput(count);
        // A table passed in replaces the one from disk, which lets a test alter single entries
        // without writing a picks file.
        auto w = std::make_unique<GetPickWindow>(app, services, table ? *table : picks(),
                                                 PoolPaths{}, 0);
        // A function that returns a value cannot use QVERIFY, so failure is reported as a null
        // pointer and each caller checks it before going on.
        if (!w->load()) return nullptr;
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
        return w;
    }
};

// `b` counts from 0, while the comments in the tests speak of boxes from 1: Box(w, 2) is "box 3".
QListWidget* Box(QWidget* w, int b) {
    return List(w, QStringLiteral("lpicks(%1)").arg(b));
}
QLineEdit* NameBox(QWidget* w) {
    return w->findChild<QLineEdit*>(QStringLiteral("txtclientname"));
}

// Copies the texts in display order, blank rows included as empty strings. It reads the items
// themselves, so it works on a hidden list too.
QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// One client: row `row` of every box, the name typed, Next.
void EnterClient(QWidget* w, int row, const QString& name) {
    // Clicking box by box gives one pick for each of the kBoxes boxes. The row must exist in all
    // of them, so `row` runs from 0 to 6.
    for (int b = 0; b < kBoxes; ++b) ClickRow(Box(w, b), row);
    QTest::keyClicks(NameBox(w), name);
    QTest::mouseClick(Button(w, "btn1"), Qt::LeftButton);
}

// Looks among the top-level windows and counts a GETPICK only while it is visible. One that is
// hidden but not yet deleted gives false here, so tests that care about leftovers scan the windows
// themselves.
bool GetPickShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("GETPICK") && w->isVisible()) return true;
    return false;
}

// The chosen state of a box is carried by its palette's text colour: blue once chosen, black after
// a reset.
QColor TextColour(QWidget* w) {
    return w->palette().color(QPalette::Text);
}

// Builds n finished clients without any window, by driving the entry logic directly. The result
// counts from 0, whereas the clients of an opened pool are read from index 1.
std::vector<EnteredClient> Clients(const PicksTable& table, int n) {
    std::vector<EnteredClient> clients;
    for (int c = 0; c < n; ++c) {
        // A fresh entry for a single client each time, so the finished client is the front of its
        // list.
        ClientPicksEntry entry(table, ClientPicksEntry::Mode::NewPool, 1);
        // The row wraps after seven: client 0 takes row 0 of each box, client 6 row 6, and client
        // 7 row 0 again. Picks may repeat between clients, but the numbered names do not.
        for (int b = 0; b < kBoxes; ++b) entry.choose(b, c % 7);
        entry.next(QStringLiteral("OLD CLIENT %1").arg(c + 1));
        clients.push_back(entry.clients().front());
    }
    return clients;
}

}  // namespace

// Qt Test runs the private slots one by one and pairs a slot ending in _data with the test of the
// same name, once for each row. Each test builds its own Fixture, so tests share no state and do
// not depend on their order.
class CreateTest : public QObject {
    Q_OBJECT
private slots:
    void twoClientPoolByteForByte();
    void missedPickAndMissingName();
    void longNameCutWithMessage();
    void longNameOnePressOfNext();
    void pickWithdrawnOnlyAsThePartSays();
    void unstorableNameRefused();
    void replaceAndWithdrawInABox();
    void shortPicksFileCannotComplete();
    void countPrompts_data();
    void countPrompts();
    void cancelAndCloseWriteNothing();
    void appendThreeToTenClientPool();
    void appendCancelPaths();
    void appendRefusals_data();
    void appendRefusals();
    void newPoolOverOpenPoolReplacesIt();
    void makeNewPoolLeavesOpenPoolAlone();
    void picksFileMissingOrEmpty();
    void failedSaveKeepsWindowOpen();

    void builderNinetyEightChoices();
    void builderDeleteLast();
    void builderLetterButtons();
    void builderEmptyAndMissingParsedFile();
    void builderOneAtATime();
};

// Walks the whole life of a new pool: count, two clients, a save dialog left and then answered,
// and finally a comparison of both files with stored ones. The comparison holds only if the offer,
// the rows clicked and the names stay exactly as they are here.
void CreateTest::twoClientPoolByteForByte() {
    Fixture f;
    // The fixture pool was made from this offer, not from whatever season ships.
    f.dir.write("pickfile.pik", ReadBytes(TestData("picks_fixture.pik")));
    auto w = f.newPoolWindow("2");
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("GETPICK"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Select Picks"));
    // The count prompt is the first dialog of the run, so it is at the front of the record.
    QCOMPARE(f.dialogs.asked().front().text, QStringLiteral("Enter Number of Clients"));
    QCOMPARE(f.dialogs.asked().front().title, QStringLiteral("Number of Clients"));
    QCOMPARE(Label(w.get(), "labcount")->text(), QStringLiteral("2"));
    QCOMPARE(Button(w.get(), "btn3")->text(), QStringLiteral("Save"));
    // Save stays disabled until the last client is in, so an incomplete pool cannot be written.
    QVERIFY(!Button(w.get(), "btn3")->isEnabled());
    QVERIFY(List(w.get(), "lstresults")->isHidden());
    // Box 1 sorted, the others in the picks file's order.
    QStringList box0 = Items(Box(w.get(), 0));
    QStringList sorted = box0;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(box0, sorted);
    // The table is one flat list with seven entries to a box. Box index 3 therefore starts at 3 *
    // 7 = 21 and ends at 27.
    const PicksTable table = f.picks();
    for (int k = 0; k < 7; ++k)
        QCOMPARE(Items(Box(w.get(), 3)).at(k), QString::fromLatin1(table.entries[21 + k]));

    // Chosen in box order; held in alphabetical order; each chosen box turns blue.
    for (int b = 0; b < kBoxes; ++b) ClickRow(Box(w.get(), b), 0);
    // The clicks went from box 0 to box 13, so an alphabetical list here shows that the window
    // orders the picks itself.
    QStringList chosen = Items(List(w.get(), "Ltpicks"));
    QCOMPARE(chosen.size(), 14);
    QStringList alpha = chosen;
    alpha.sort(Qt::CaseInsensitive);
    QCOMPARE(chosen, alpha);
    QCOMPARE(TextColour(Box(w.get(), 5)), QColor(Qt::blue));
    // Typed in lower case on purpose: the summary further down expects "ANNA, LEE", so the name
    // box turns it into capitals.
    QTest::keyClicks(NameBox(w.get()), "anna, lee");
    QTest::mouseClick(Button(w.get(), "btn1"), Qt::LeftButton);
    // Next must take the client and clear everything that belonged to it: picks, name, selection
    // and colour. Anything left over would leak into the second client.
    QCOMPARE(Label(w.get(), "labcount")->text(), QStringLiteral("1"));
    QCOMPARE(TextColour(Box(w.get(), 5)), QColor(Qt::black));
    QVERIFY(Items(List(w.get(), "Ltpicks")).isEmpty());
    QCOMPARE(NameBox(w.get())->text(), QString());
    QVERIFY(Box(w.get(), 5)->selectedItems().isEmpty());

    // The last client, taken from the bottom row with an apostrophe and an ampersand in the name.
    // It brings the count to 0, which swaps the entry controls for an enabled Save.
    EnterClient(w.get(), 6, "o'hara & sons");
    QCOMPARE(Label(w.get(), "labcount")->text(), QStringLiteral("0"));
    QVERIFY(Button(w.get(), "btn3")->isEnabled());
    QVERIFY(!Button(w.get(), "btn1")->isEnabled());
    QVERIFY(Box(w.get(), 0)->isHidden());
    QVERIFY(List(w.get(), "Ltpicks")->isHidden());
    QVERIFY(NameBox(w.get())->isHidden());
    QVERIFY(Label(w.get(), "Label1")->isHidden());
    QStringList summary = Items(List(w.get(), "lstresults"));
    // Each client takes 17 lines: date, name, heading and 14 picks. Two clients make 34, and the
    // second one's name is at 17 + 1 = 18.
    QCOMPARE(summary.size(), 34);
    QCOMPARE(summary.mid(0, 3), (QStringList{"03-15-1998", "ANNA, LEE", "Player         Team"}));
    QCOMPARE(summary.mid(3, 14), chosen);
    QCOMPARE(summary.at(18), QStringLiteral("O'HARA & SONS"));

    // A save dialog left without a choice keeps the window, Save enabled, the summary hidden.
    f.dialogs.answerFile(QString());
    // The first press of Save meets an empty file answer, which stands for a dialog left without a
    // choice. The window must still be usable for the second press.
    QTest::mouseClick(Button(w.get(), "btn3"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    QVERIFY(Button(w.get(), "btn3")->isEnabled());
    QVERIFY(List(w.get(), "lstresults")->isHidden());
    QVERIFY(!QFile::exists(f.dir.file("two.dat")));

    f.dialogs.answerFile(f.dir.file("two.dat"));
    QTest::mouseClick(Button(w.get(), "btn3"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    // `save` refers into the fixture's record of dialogs, so it is read before anything else is
    // asked.
    const Asked& save = f.dialogs.asked().back();
    QCOMPARE(save.kind, Asked::SaveFile);
    QCOMPARE(save.defaultText, QStringLiteral("Data(*.dat)|*.dat"));
    // Only the .dat name was given; the .def beside it is derived from that name. Both are
    // compared as raw bytes, so line ends and padding count as well.
    QCOMPARE(f.dir.read("two.dat"), ReadBytes(TestData("two_clients.dat")));
    QCOMPARE(f.dir.read("two.def"), ReadBytes(TestData("two_clients.def")));
    // Saving records where the new pool went but does not open it, so isOpen() stays false.
    QCOMPARE(f.app.pool.newDataPath, f.dir.file("two.dat"));
    QCOMPARE(f.app.pool.newHeaderPath, f.dir.file("two.def"));
    QVERIFY(!f.app.pool.isOpen());
    QCOMPARE(f.dialogs.messages(), QStringList());
    // Shows that no dialog came up beyond those the test had an answer for.
    QCOMPARE(f.dialogs.unexpected(), 0);
}

// Next refuses a client for two separate reasons. In both cases what was already entered has to
// survive, so that the organiser only adds what is missing.
void CreateTest::missedPickAndMissingName() {
    Fixture f;
    auto w = f.newPoolWindow("1");
    QVERIFY(w);
    // Stops one box short, leaving box index 13 without a pick, so 13 of the 14 are held.
    for (int b = 0; b < kBoxes - 1; ++b) ClickRow(Box(w.get(), b), 2);
    QTest::keyClicks(NameBox(w.get()), "anna");
    QTest::mouseClick(Button(w.get(), "btn1"), Qt::LeftButton);
    // Two dialogs so far: the count prompt and the refusal.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(2));
    const Asked& missed = f.dialogs.asked().back();
    QCOMPARE(missed.text, QStringLiteral("You missed a pick!"));
    QCOMPARE(missed.title, QStringLiteral("Pick missing"));
    QCOMPARE(missed.icon, MsgIcon::Critical);
    QCOMPARE(missed.buttons, MsgButtons::Ok);
    // The client stays; the boxes lose their blue.
    QCOMPARE(Items(List(w.get(), "Ltpicks")).size(), 13);
    QCOMPARE(NameBox(w.get())->text(), QStringLiteral("ANNA"));
    QCOMPARE(Label(w.get(), "labcount")->text(), QStringLiteral("1"));
    // The blue is lost while the 13 picks stay in Ltpicks, so after this refusal the colour no
    // longer tells which boxes have a pick.
    for (int b = 0; b < kBoxes; ++b) QCOMPARE(TextColour(Box(w.get(), b)), QColor(Qt::black));

    ClickRow(Box(w.get(), 13), 2);
    // The missing pick has just been supplied, so clearing the name leaves it as the one remaining
    // reason to refuse.
    NameBox(w.get())->clear();
    QTest::mouseClick(Button(w.get(), "btn1"), Qt::LeftButton);
    const Asked& noName = f.dialogs.asked().back();
    QCOMPARE(noName.text, QStringLiteral("Please Enter Client's Name."));
    QCOMPARE(noName.title, QStringLiteral("Client name"));
    QCOMPARE(noName.icon, MsgIcon::None);
    QCOMPARE(Items(List(w.get(), "Ltpicks")).size(), 14);
    QVERIFY(!Button(w.get(), "btn3")->isEnabled());

    // With 14 picks kept and a name typed, the same button now takes the client, and as the count
    // was 1 this also enables Save.
    QTest::keyClicks(NameBox(w.get()), "anna");
    QTest::mouseClick(Button(w.get(), "btn1"), Qt::LeftButton);
    QVERIFY(Button(w.get(), "btn3")->isEnabled());
    QCOMPARE(w->entry()->clients().front().name, std::string("ANNA"));
}

void CreateTest::longNameCutWithMessage() {
    Fixture f;
    auto w = f.newPoolWindow("1");
    QVERIFY(w);
    // The typed name has 20 characters. It is cut to 16, which ends it inside the last word at
    // "ICEME", and the client is taken all the same.
    EnterClient(w.get(), 1, "the mighty icemen 99");
    QCOMPARE(f.dialogs.messages(), QStringList{"name must be less than17 Characters long."});
    QCOMPARE(f.dialogs.asked().back().title, QStringLiteral("Rinkbook"));
    QCOMPARE(w->entry()->clients().front().name, std::string("THE MIGHTY ICEME"));
}

void CreateTest::longNameOnePressOfNext() {
    // Pressing Next takes the focus from the name box; the message about the name must not come
    // then (it would swallow the click) but from Next itself: one press cuts and takes the client.
    Fixture f;
    // Two clients, so that after the first is taken the window still accepts input for the second
    // half of the test.
    auto w = f.newPoolWindow("2");
    QVERIFY(w);
    for (int b = 0; b < kBoxes; ++b) ClickRow(Box(w.get(), b), 1);
    QTest::keyClicks(NameBox(w.get()), QStringLiteral("the mighty icemen 99"));
    // The premise of the test: the box must have the focus now, or the press below would take
    // nothing away from it.
    QVERIFY(NameBox(w.get())->hasFocus());
    QPushButton* next = Button(w.get(), "btn1");
    // Press and release are sent apart so that the state between them can be checked. The press
    // moves the focus and must stay silent; the button acts on the release.
    QTest::mousePress(next, Qt::LeftButton);
    QVERIFY(next->hasFocus());
    QCOMPARE(f.dialogs.messages(), QStringList());
    QTest::mouseRelease(next, Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList{"name must be less than17 Characters long."});
    QCOMPARE(w->entry()->entered(), 1);
    QCOMPARE(w->entry()->clients().front().name, std::string("THE MIGHTY ICEME"));
    // Leaving the box another way still shows the message at once.
    for (int b = 0; b < kBoxes; ++b) ClickRow(Box(w.get(), b), 2);
    QTest::keyClicks(NameBox(w.get()), QStringLiteral("another long client name"));
    // Drops the message from the first client, so that the comparison below sees just the one
    // caused by Tab.
    f.dialogs.clear();
    // Tab moves the focus without pressing Next, so here the message and the cut to 16 characters
    // come from leaving the box.
    QTest::keyClick(NameBox(w.get()), Qt::Key_Tab);
    QCOMPARE(f.dialogs.messages(), QStringList{"name must be less than17 Characters long."});
    QCOMPARE(NameBox(w.get())->text(), QStringLiteral("ANOTHER LONG CLI"));
}

void CreateTest::pickWithdrawnOnlyAsThePartSays() {
    // A click below a box's seven rows, or Ctrl with a click on the chosen row, leaves the pick
    // in Ltpicks, its row chosen and the box blue.
    Fixture f;
    auto w = f.newPoolWindow("1");
    QVERIFY(w);
    QListWidget* box = Box(w.get(), 2);
    ClickRow(box, 3);
    const QString pick = box->item(3)->text();
    QCOMPARE(Items(List(w.get(), "Ltpicks")), QStringList{pick});
    const QRect last = box->visualItemRect(box->item(6));
    // Makes sure there is blank space under the seventh row. Without it the click five pixels
    // below would miss the viewport's empty area and the check would prove nothing.
    QVERIFY(last.bottom() + 5 < box->viewport()->height());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + 5));
    QCOMPARE(Items(List(w.get(), "Ltpicks")), QStringList{pick});
    QCOMPARE(box->selectedItems().size(), 1);
    QCOMPARE(box->selectedItems().front()->text(), pick);
    // In a Qt list Ctrl with a click can deselect the chosen row. Here the row, the pick and the
    // colour must all stay as they were.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      box->visualItemRect(box->item(3)).center());
    QCOMPARE(Items(List(w.get(), "Ltpicks")), QStringList{pick});
    QCOMPARE(box->selectedItems().size(), 1);
    QCOMPARE(TextColour(box), QColor(Qt::blue));
    // Choosing another row still replaces the pick.
    ClickRow(box, 5);
    QCOMPARE(Items(List(w.get(), "Ltpicks")), QStringList{box->item(5)->text()});
}

void CreateTest::unstorableNameRefused() {
    Fixture f;
    auto w = f.newPoolWindow("1");
    QVERIFY(w);
    // All 14 picks and the name go in together, so the name is the one thing left to refuse. The
    // refused client is not counted as entered.
    EnterClient(w.get(), 1, "the \"ace\"");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages().front().contains("double quote"));
    QCOMPARE(w->entry()->entered(), 0);
    // Only the name is replaced, since the picks are still held. This one fails on a letter, and
    // the message has to show which.
    NameBox(w.get())->setText(QString::fromUtf8("Łukasz"));
    QTest::mouseClick(Button(w.get(), "btn1"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages().size(), 2);
    QVERIFY(f.dialogs.messages().back().contains(QString::fromUtf8("Ł")));
    QCOMPARE(w->entry()->entered(), 0);
    // A plain name with the same picks goes through, which shows that the two refusals left the
    // entry intact.
    NameBox(w.get())->setText("ace");
    QTest::mouseClick(Button(w.get(), "btn1"), Qt::LeftButton);
    QCOMPARE(w->entry()->entered(), 1);
}

void CreateTest::replaceAndWithdrawInABox() {
    Fixture f;
    PicksTable table = f.picks();
    // Index 7 * 2 + 4 = 18 is row 4 of box index 2.
    table.entries[7 * 2 + 4] = std::string();  // an empty row in box 3
    auto w = f.newPoolWindow("1", table);
    QVERIFY(w);
    QListWidget* box = Box(w.get(), 2);
    // A pick from another box, there to show that changes in box index 2 leave the rest of Ltpicks
    // alone.
    ClickRow(Box(w.get(), 0), 0);
    ClickRow(box, 1);
    QVERIFY(Items(List(w.get(), "Ltpicks")).contains(box->item(1)->text()));
    // A second choice in the same box replaces the first, so the total is 2 and not 3.
    ClickRow(box, 3);
    QStringList chosen = Items(List(w.get(), "Ltpicks"));
    QCOMPARE(chosen.size(), 2);
    QVERIFY(!chosen.contains(box->item(1)->text()));
    QVERIFY(chosen.contains(box->item(3)->text()));
    // The keyboard moves the choice as well.
    QTest::keyClick(box, Qt::Key_Up);
    chosen = Items(List(w.get(), "Ltpicks"));
    QCOMPARE(chosen.size(), 2);
    QVERIFY(chosen.contains(box->item(2)->text()));
    ClickRow(box, 4);  // the empty row withdraws the box's pick
    QCOMPARE(Items(List(w.get(), "Ltpicks")), QStringList{Box(w.get(), 0)->item(0)->text()});
    // The box stays blue although it no longer holds a pick, so blue means that a row was chosen
    // there, not that a pick is held.
    QCOMPARE(TextColour(box), QColor(Qt::blue));
}

void CreateTest::shortPicksFileCannotComplete() {
    Fixture f;
    std::string bytes;
    const PicksTable full = f.picks();
    // Fifty entries fill seven boxes (7 * 7 = 49) and leave one for box index 7. Its other six
    // rows and all of boxes 8 to 13 are blank.
    for (int k = 0; k < 50; ++k)
        bytes += "\"" + full.entries[static_cast<std::size_t>(k)] + "\"\r\n";
    f.dir.write("pickfile.pik", bytes);
    f.dialogs.answerInput("1");
    bool seen = false;
    // The watcher has to be in place before the menu command, which does not return until the
    // modal window has ended. The checks run while that window is up.
    auto watch = WhenShown(
        "GETPICK",
        [&](QWidget* w) {
            QCOMPARE(Items(Box(w, 7)).at(0), QString::fromLatin1(full.entries[49]));
            QCOMPARE(Items(Box(w, 7)).mid(1), QStringList(6, QString()));
            QCOMPARE(Items(Box(w, 13)), QStringList(7, QString()));
            EnterClient(w, 0, "anna");
            // Row 0 holds an entry in boxes 0 to 7 only, so the 14 clicks give 8 picks and Next
            // must refuse the client.
            QCOMPARE(Items(List(w, "Ltpicks")).size(), 8);
            QCOMPARE(f.dialogs.messages(), QStringList{"You missed a pick!"});
            // Only Cancel ends it.
            QTest::mouseClick(Button(w, "btn2"), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        },
        &seen);
    f.trigger("mnuimakepool");
    // If the window never appeared, the checks in the lambda would not have run and the test would
    // pass empty; `seen` rules that out.
    QVERIFY(seen);
    // The sample pool is still the only data file, so cancelling wrote no new one.
    QCOMPARE(QDir(f.dir.path()).entryList({"*.dat"}), QStringList{"sample.dat"});
}

// Each row gives the answers typed at the prompt in turn, whether GETPICK then appears, and how
// many messages refuse a count on the way.
void CreateTest::countPrompts_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("refusals");
    // clang-format off
    QTest::newRow("Cancel") << QStringList{""} << false << 0;
    // Zero and text without a number end the command quietly, as Cancel does: no window and no
    // message.
    QTest::newRow("0") << QStringList{"0"} << false << 0;
    QTest::newRow("no number") << QStringList{"some"} << false << 0;
    // A refused count is asked again, which is why these rows need a second answer.
    QTest::newRow("negative, then Cancel") << QStringList{"-2", ""} << false << 1;
    QTest::newRow("too many, then 3") << QStringList{"2341", "3"} << true << 1;
    // The fraction is dropped rather than refused, so labcount must show 2.
    QTest::newRow("2.5 is 2") << QStringList{"2.5"} << true << 0;
    // clang-format on
}

void CreateTest::countPrompts() {
    QFETCH(QStringList, answers);
    QFETCH(bool, shown);
    QFETCH(int, refusals);
    Fixture f;
    for (const QString& a : answers) f.dialogs.answerInput(a);
    bool seen = false;
    QString labcount;
    auto watch = WhenShown(
        "GETPICK", [&](QWidget* w) { labcount = Label(w, "labcount")->text(); }, &seen);
    f.trigger("mnuimakepool");
    QCOMPARE(seen, shown);
    if (!shown)
        QTest::qWait(20);  // give the watcher its chance to see a window that should not be there
    // Checked again after the wait, because a window coming up late would be missed by the first
    // comparison.
    QCOMPARE(seen, shown);
    QCOMPARE(f.dialogs.messages().size(), refusals);
    for (const Asked& a : f.dialogs.asked())
        if (a.kind == Asked::Message) QCOMPARE(a.title, QStringLiteral("Number of Clients"));
    // Two rows show the window: the one ending in "3" must display 3, and the other, "2.5", must
    // display 2.
    if (shown)
        QCOMPARE(labcount, answers.back() == "3" ? QStringLiteral("3") : QStringLiteral("2"));
    QCOMPARE(f.dialogs.unexpected(), 0);
    // Removes any GETPICK still around, so that the next row does not find a window of this one by
    // its name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("GETPICK")) w->deleteLater();
}

void CreateTest::cancelAndCloseWriteNothing() {
    Fixture f;
    // The listing is taken before the first run and compared after both, so any new or missing
    // file would show, whatever its extension.
    const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
    // Cancel after every client was entered; then the close box, mid-entry.
    f.dialogs.answerInput("1");
    // Cancels at the latest possible moment, with the client entered and Save already enabled.
    auto watch = WhenShown("GETPICK", [&](QWidget* w) {
        EnterClient(w, 0, "anna");
        QVERIFY(Button(w, "btn3")->isEnabled());
        QTest::mouseClick(Button(w, "btn2"), Qt::LeftButton);
    });
    f.trigger("mnuimakepool");
    f.dialogs.answerInput("2");
    bool closed = false;
    auto watch2 = WhenShown("GETPICK", [&](QWidget* w) {
        ClickRow(Box(w, 0), 0);
        // A stray Escape ends nothing and keeps the pick.
        QTest::keyClick(w->findChild<QLineEdit*>("txtclientname"), Qt::Key_Escape);
        // Without special handling Escape rejects a QDialog, which would throw away a half-entered
        // pool on one stray key.
        QVERIFY(w->isVisible());
        QCOMPARE(List(w, "Ltpicks")->count(), 1);
        closed = w->close();
        QVERIFY(!w->isVisible());
    });
    f.window->makeNewPool();
    QVERIFY(!closed);  // the close box acts as Cancel: it ends the modal showing itself
    QVERIFY(!GetPickShown());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
    QCOMPARE(f.dialogs.messages(), QStringList());
    // Every run starts afresh: the count is asked each time and the window is discarded.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(2));
    // Lets pending events run, deletion of the closed windows among them, before the leftovers are
    // counted.
    QCoreApplication::processEvents();
    int left = 0;
    // Counts hidden windows as well, unlike GetPickShown(), since a closed window that was not
    // discarded would be hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        left += w->objectName() == QStringLiteral("GETPICK");
    QCOMPARE(left, 0);
}

void CreateTest::appendThreeToTenClientPool() {
    Fixture f;
    const PoolPaths paths = DerivePoolPaths(f.dir.file("ten.dat"));
    // Written with an older date on purpose, so that the header check below can tell that the
    // append put in a new one.
    WriteNewPool(paths, Clients(f.picks(), 10), QDate(1997, 10, 1));
    const std::string oldData = f.dir.read("ten.dat");
    f.openPool("ten.dat");
    // The spy is attached after openPool(), so it counts only the reopening that the append
    // causes.
    QSignalSpy reopened(f.window.get(), &MainWindow::poolOpened);

    // The answers are queued in the order they are asked: first the file to append to, then the
    // number of clients.
    f.dialogs.answerFile(f.dir.file("ten.dat"));
    f.dialogs.answerInput("3");
    bool modeInside = false;
    QStringList labcounts;
    QStringList summary;
    auto watch = WhenShown("GETPICK", [&](QWidget* w) {
        // The flag is true only while the window is up, so it has to be read from inside the
        // watcher; it is checked to be false again after the command.
        modeInside = f.app.appendMode;
        QCOMPARE(Button(w, "btn3")->text(), QStringLiteral("Append"));
        labcounts << Label(w, "labcount")->text();
        for (const char* name : {"first new", "second new", "third new"}) {
            EnterClient(w, 3, QString::fromLatin1(name));
            labcounts << Label(w, "labcount")->text();
        }
        summary = Items(List(w, "lstresults"));
        QTest::mouseClick(Button(w, "btn3"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    });
    f.trigger("mnuiappend");
    QVERIFY(modeInside);
    QCOMPARE(f.app.appendMode, false);
    // Index 0 is the dialog of openPool(), index 1 the append's own file dialog, and index 2 the
    // count.
    const Asked& count = f.dialogs.asked().at(2);
    QCOMPARE(count.kind, Asked::Input);
    QCOMPARE(count.text,
             "Number of Clients\rto append to end \rof the file:\r" + f.dir.file("ten.dat"));
    QCOMPARE(count.title, QStringLiteral("Enter Number of Clients"));
    QCOMPARE(labcounts, (QStringList{"3", "2", "1", "0"}));
    // Again 17 lines to a client, 51 for three. The names are at 1, 18 and 35, the last being 2 *
    // 17 + 1.
    QCOMPARE(summary.size(), 3 * 17);
    QCOMPARE(summary.at(1), QStringLiteral("FIRST NEW"));
    QCOMPARE(summary.at(35), QStringLiteral("THIRD NEW"));
    QCOMPARE(f.dialogs.messages(),
             QStringList{"You must reopen this file \rto be able to see the append."});

    // The header now counts 10 + 3 = 13 clients and carries 1998-03-15 in place of the 1997 date
    // it was written with.
    QCOMPARE(f.dir.read("ten.def"), std::string("13,14,#1998-03-15#\r\n"));
    const std::string data = f.dir.read("ten.dat");
    // The old records must remain byte for byte at the front, with the new ones following them.
    QVERIFY(data.starts_with(oldData));
    PoolState reread = OpenPoolFiles(f.dir.file("ten.dat"), f.clock.today());
    // Clients of an opened pool count from 1: the last old one is at 10 and the new ones are at 11
    // to 13.
    QCOMPARE(reread.clients[10].name, std::string("OLD CLIENT 10"));
    QCOMPARE(reread.clients[11].name, std::string("FIRST NEW"));
    QCOMPARE(reread.clients[13].name, std::string("THIRD NEW"));
    // The open pool was these files: it now holds the appended clients, so that its next save
    // cannot drop them.
    QCOMPARE(reopened.count(), 1);
    QCOMPARE(f.app.pool.clientCount.value(), 13);
    QCOMPARE(f.app.pool.dataPath, f.dir.file("ten.dat"));
    QVERIFY(f.app.pool.clients == reread.clients);
    // Saves from memory over the appended file. If the open pool still held 10 clients, reading it
    // back would not give 13.
    SavePool(f.app.pool);
    QCOMPARE(OpenPoolFiles(f.dir.file("ten.dat"), f.clock.today()).clientCount.value(), 13);

    // A second append in the same run asks its own count.
    f.dialogs.answerFile(f.dir.file("ten.dat"));
    f.dialogs.answerInput("");
    // Taken just before the command, so the difference of 2 stands for the file dialog and the
    // count of this run alone.
    const std::size_t asked = f.dialogs.asked().size();
    f.trigger("mnuiappend");
    QCOMPARE(f.dialogs.asked().size(), asked + 2);
    QCOMPARE(f.dialogs.asked().back().title, QStringLiteral("Enter Number of Clients"));
}

void CreateTest::appendCancelPaths() {
    Fixture f;
    const std::string sample = f.dir.read("sample.dat");
    const std::string header = f.dir.read("sample.def");
    f.dialogs.answerFile(QString());  // the open dialog left without a choice
    f.trigger("mnuiappend");
    // With no file chosen the command stops there, so the count is not asked.
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));
    QCOMPARE(f.dialogs.asked().front().kind, Asked::OpenFile);
    QCOMPARE(f.dialogs.asked().front().defaultText, QStringLiteral("Data(*.dat)|*.dat"));
    QCOMPARE(f.app.appendMode, false);

    f.dialogs.answerFile(f.dir.file("sample.dat"));
    f.dialogs.answerInput("");  // Cancel at the count
    bool seen = false;
    auto watch = WhenShown(
        "GETPICK", [](QWidget*) {}, &seen);
    f.trigger("mnuiappend");
    // Gives a window that should not appear the time to do so before `seen` is checked.
    QTest::qWait(20);
    QVERIFY(!seen);
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(f.dir.read("sample.dat"), sample);
    QCOMPARE(f.dir.read("sample.def"), header);
    QCOMPARE(f.app.appendMode, false);
    // Searches all windows and not only visible ones, because one prepared and then dropped at the
    // count prompt could remain hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("GETPICK")) QFAIL("a window was left behind");
}

// Each row damages one part of a copied sample pool and names a piece of the message that must
// result. An empty header text means that no .def is written at all.
void CreateTest::appendRefusals_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("dataBytes");  // of the sample's data file; -1 whole
    QTest::addColumn<bool>("withPicks");
    QTest::addColumn<QString>("inMessage");
    // A damaged pool is refused before the window opens, not once the clients are typed.
    // clang-format off
    QTest::newRow("header missing") << "" << -1 << true << "gone.def";
    QTest::newRow("10 picks a client") << "6,10,\"x\"\r\n" << -1 << true << "14 picks";
    QTest::newRow("picks file missing") << "6,14\r\n" << -1 << false << "pickfile.pik";
    QTest::newRow("data file cut short") << "6,14\r\n" << 3000 << true << "past end";
    // The sample holds six clients. A header counting 7 runs out of data, while one counting 5 or
    // 0 leaves records over, and both directions must be refused.
    QTest::newRow("fewer clients than counted") << "7,14\r\n" << -1 << true << "past end";
    QTest::newRow("more clients than counted") << "5,14\r\n" << -1 << true << "counts 5 clients";
    QTest::newRow("no client counted, records there") << "0,14\r\n" << -1 << true << "holds records";
    // clang-format on
}

void CreateTest::appendRefusals() {
    QFETCH(QString, header);
    QFETCH(int, dataBytes);
    QFETCH(bool, withPicks);
    QFETCH(QString, inMessage);
    Fixture f;
    const std::string data = f.dir.read("sample.dat");
    // The damaged copy gets its own name, gone.dat, so the sample pair itself is not touched.
    f.dir.write("gone.dat",
                dataBytes < 0 ? data : data.substr(0, static_cast<std::size_t>(dataBytes)));
    if (!header.isEmpty()) f.dir.write("gone.def", header.toStdString());
    if (!withPicks) QFile::remove(f.dir.file("pickfile.pik"));
    // Only the file answer is queued. A count prompt would then have no answer and show up in
    // unexpected().
    f.dialogs.answerFile(f.dir.file("gone.dat"));
    f.trigger("mnuiappend");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages().front().contains(inMessage),
             qPrintable(f.dialogs.messages().front()));
    QCOMPARE(f.dialogs.unexpected(), 0);  // no count was asked
    QVERIFY(!GetPickShown());
    // A refusal must leave the data file as it was, including the one that was already cut short.
    QCOMPARE(f.dir.read("gone.dat"),
             dataBytes < 0 ? data : data.substr(0, static_cast<std::size_t>(dataBytes)));
    QCOMPARE(f.app.appendMode, false);
}

void CreateTest::newPoolOverOpenPoolReplacesIt() {
    Fixture f;
    f.openPool("sample.dat");
    // Attached after the pool was opened, so the single signal expected below comes from the save.
    QSignalSpy reopened(f.window.get(), &MainWindow::poolOpened);
    f.dialogs.answerInput("1");
    f.dialogs.answerFile(f.dir.file("sample.dat"));  // the overwrite prompt was answered Yes
    auto watch = WhenShown("GETPICK", [&](QWidget* w) {
        EnterClient(w, 2, "only one");
        QTest::mouseClick(Button(w, "btn3"), Qt::LeftButton);
    });
    f.window->makeNewPool();
    // The header of the open pool is replaced as a whole: one client instead of the sample's six.
    QCOMPARE(f.dir.read("sample.def"), std::string("1,14,#1998-03-15#\r\n"));
    // The saved files are those of the open pool, so it is reloaded. Otherwise memory would still
    // hold the old clients and a later save would write them back.
    QCOMPARE(reopened.count(), 1);
    QCOMPARE(f.app.pool.clientCount.value(), 1);
    QCOMPARE(f.app.pool.clients[1].name, std::string("ONLY ONE"));
    QCOMPARE(f.app.pool.headerPath, f.dir.file("sample.def"));
    // While an update runs on that pool, saving over it is refused.
    f.app.updateRunning = true;
    const std::string data = f.dir.read("sample.dat");
    f.dialogs.answerInput("1");
    f.dialogs.answerFile(f.dir.file("sample.dat"));
    bool stayed = false;
    auto watch2 = WhenShown("GETPICK", [&](QWidget* w) {
        EnterClient(w, 3, "second");
        QTest::mouseClick(Button(w, "btn3"), Qt::LeftButton);
        // Read inside the watcher, straight after the click, since by the time makeNewPool()
        // returns the window has ended.
        stayed = w->isVisible();
    });
    f.window->makeNewPool();
    QVERIFY(stayed);
    QVERIFY(f.dialogs.messages().back().contains("being updated"));
    QCOMPARE(f.dir.read("sample.dat"), data);
}

void CreateTest::makeNewPoolLeavesOpenPoolAlone() {
    Fixture f;
    f.openPool("sample.dat");
    // A full copy, so that paths, clients and picks can be compared after the other pool is saved.
    const PoolState before = f.app.pool;
    QSignalSpy reopened(f.window.get(), &MainWindow::poolOpened);
    f.dialogs.answerInput("1");
    f.dialogs.answerFile(f.dir.file("other.dat"));
    auto watch = WhenShown("GETPICK", [&](QWidget* w) {
        EnterClient(w, 2, "only one");
        QTest::mouseClick(Button(w, "btn3"), Qt::LeftButton);
    });
    QTest::mouseClick(f.window->picture(5), Qt::LeftButton);  // the Make pool picture
    QVERIFY(QFile::exists(f.dir.file("other.def")));
    // The new files have another name than the open pool, so nothing is reloaded and no signal is
    // sent. This is the counterpart of newPoolOverOpenPoolReplacesIt.
    QCOMPARE(reopened.count(), 0);
    QCOMPARE(f.app.pool.dataPath, before.dataPath);
    QCOMPARE(f.app.pool.headerPath, before.headerPath);
    QVERIFY(f.app.pool.clients == before.clients);
    QVERIFY(f.app.pool.picks == before.picks);
}

void CreateTest::picksFileMissingOrEmpty() {
    Fixture f;
    QFile::remove(f.dir.file("pickfile.pik"));
    f.trigger("mnuimakepool");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages().front().contains(f.dir.file("pickfile.pik")));
    // The file exists but its single line is blank. That is a different refusal from a missing
    // file, and it too comes before the count prompt.
    f.dir.write("pickfile.pik", "\r\n");
    f.trigger("mnuimakepool");
    QCOMPARE(f.dialogs.messages().size(), 2);
    QVERIFY(f.dialogs.messages().back().contains("no players"));
    QCOMPARE(f.dialogs.unexpected(), 0);  // no count was asked
}

void CreateTest::failedSaveKeepsWindowOpen() {
    Fixture f;
    // A directory of that name makes writing the data file fail whatever the user's rights are.
    QDir(f.dir.path()).mkdir("taken.dat");  // a folder where the data file would go
    auto w = f.newPoolWindow("1");
    QVERIFY(w);
    EnterClient(w.get(), 0, "anna");
    f.dialogs.answerFile(f.dir.file("taken.dat"));
    QTest::mouseClick(Button(w.get(), "btn3"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages().front().startsWith("The pool could not be saved.\r"));
    QVERIFY(f.dialogs.messages().front().contains(f.dir.file("taken.dat")));
    QVERIFY(w->isVisible());
    QVERIFY(Button(w.get(), "btn3")->isEnabled());
    // Neither half of the pair may remain: a header without its data file would describe a pool
    // that does not exist.
    QVERIFY(!QFile::exists(f.dir.file("taken.def")));
    // Looks for temporary files left by the failed save. QDir::Hidden is needed because names
    // starting with a dot are otherwise not listed.
    QCOMPARE(
        QDir(f.dir.path()).entryList({".*.XXXXXX", ".taken*", ".*"}, QDir::Files | QDir::Hidden),
        QStringList());
    // Another name saves the same clients.
    f.dialogs.answerFile(f.dir.file("pool.dat"));
    QTest::mouseClick(Button(w.get(), "btn3"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(OpenPoolFiles(f.dir.file("pool.dat"), f.clock.today()).clients[1].name,
             std::string("ANNA"));
}

namespace {

// A parsed file of n players, names spread over the alphabet.
std::vector<ParsedRecord> ParsedPlayers(int n) {
    std::vector<ParsedRecord> v;
    for (int k = 0; k < n; ++k) {
        // Steps of 7 through 26 letters give A, H, O, V, C and so on. As 7 and 26 share no factor,
        // 26 players in a row cover every letter, and the file is not in alphabetical order. The
        // number at the end keeps names distinct.
        std::string name =
            std::string(1, static_cast<char>('A' + (k * 7) % 26)) + "PLAYER " + std::to_string(k);
        // Pads the name with blanks to a fixed width of 27; the generated names are all shorter,
        // so nothing is cut.
        name.resize(27, ' ');
        v.push_back({name, "NYR", k % 2 ? "LW" : "C ", 10, 1, 2, 3});
    }
    return v;
}

// Uses the program's own record writer, so the file has the form the builder reads without the
// format being repeated here.
void WriteParsed(TempAppDir& dir, const std::vector<ParsedRecord>& records) {
    FieldWriter w;
    for (const ParsedRecord& r : records) WriteParsedRecord(w, r);
    dir.write("parsed.txt", w.bytes());
}

// Opens the builder through its menu command. It is not modal, so the command returns with the
// window up and the test drives it directly. The result is null if it was not found or not
// exposed.
PicksBuilderWindow* OpenBuilder(Fixture& f) {
    f.trigger("mnuinewpick");
    // The builder is a child of the main window, which owns it. Tests therefore hold a plain
    // pointer, or a QPointer where they wait for it to be deleted.
    auto* builder = f.window->findChild<PicksBuilderWindow*>(QStringLiteral("Form1"));
    if (builder && !QTest::qWaitForWindowExposed(builder)) return nullptr;
    return builder;
}

}  // namespace

void CreateTest::builderNinetyEightChoices() {
    Fixture f;
    // More players than the 98 choices needed, so the keyboard run below does not reach the end of
    // the list.
    WriteParsed(f.dir, ParsedPlayers(120));
    const std::string oldPicks = f.dir.read("pickfile.pik");
    PicksBuilderWindow* b = OpenBuilder(f);
    QVERIFY(b);
    QCOMPARE(b->windowTitle(), QStringLiteral("MAKE NEW PICKSFILE"));
    QVERIFY(Label(b, "Label3")
                ->text()
                .startsWith("This will make a new picksfile.The picksfile is used"));
    QVERIFY(Label(b, "Label3")->text().endsWith("beginning of the season. "));
    QVERIFY(List(b, "List1")->isHidden());
    QVERIFY(Button(b, "Command3(0)")->isHidden());
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("98"));
    // Command2 starts the work: before it the list and letter buttons are hidden and the
    // explanation shows, after it the reverse.
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    QVERIFY(!Button(b, "Command2")->isEnabled());
    QVERIFY(Label(b, "Label3")->isHidden());
    QListWidget* list1 = List(b, "List1");
    QListWidget* list2 = List(b, "List2");
    QCOMPARE(list1->count(), 120);
    // The expected rows come from the same players through CandidateEntries(), so this checks that
    // the window shows that list unchanged and in order.
    const std::vector<std::string> candidates = CandidateEntries(ParsedPlayers(120));
    for (int i = 0; i < 120; ++i)
        QCOMPARE(list1->item(i)->text(), QString::fromStdString(candidates[i]));
    QCOMPARE(Button(b, "Command3(19)")->text(), QStringLiteral(" XYZ"));
    QCOMPARE(Button(b, "Command3(3)")->text(), QStringLiteral("  D"));

    // A click, the same entry clicked again, then the keyboard down the list.
    ClickRow(list1, 0);
    // The same row clicked again counts as another choice, so two clicks take the counter from 98
    // to 96.
    ClickRow(list1, 0);
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("96"));
    list1->setFocus();
    // Each Down chooses the row it lands on. From row 0, 95 presses reach row 95 and bring the
    // counter from 96 to 1.
    for (int k = 0; k < 95; ++k) QTest::keyClick(list1, Qt::Key_Down);
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("1"));
    // With one choice to go the old file must still be untouched, as writing happens at the last
    // choice.
    QCOMPARE(f.dir.read("pickfile.pik"), oldPicks);
    QCOMPARE(f.dialogs.messages(), QStringList());
    // A QPointer turns null when its object is deleted, which is how the test sees the builder go
    // away after the last choice.
    QPointer<PicksBuilderWindow> alive(b);
    QTest::keyClick(list1, Qt::Key_Down);
    QCOMPARE(f.dialogs.messages(), QStringList{"File Updated"});
    // The deletion comes by way of the event loop, so it is waited for rather than checked at
    // once.
    QTRY_VERIFY(!alive);
    // Row 0 was chosen twice, then rows 1 to 96 once each: 2 + 96 = 98 entries, in the order
    // chosen.
    std::vector<std::string> expected = {candidates[0], candidates[0]};
    for (int k = 1; k <= 96; ++k) expected.push_back(candidates[static_cast<std::size_t>(k)]);
    QCOMPARE(f.dir.read("pickfile.pik"), FormatPicksFile(expected));
    Q_UNUSED(list2);
}

void CreateTest::builderDeleteLast() {
    Fixture f;
    WriteParsed(f.dir, ParsedPlayers(30));
    PicksBuilderWindow* b = OpenBuilder(f);
    QSignalSpy beeps(b, &PicksBuilderWindow::beeped);
    QTest::mouseClick(Button(b, "Command4"), Qt::LeftButton);  // nothing chosen yet
    QCOMPARE(beeps.count(), 1);
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    QListWidget* list1 = List(b, "List1");
    // Three choices take the counter from 98 to 95. The order matters, as row 2 comes last and
    // must be the one removed.
    for (int row : {4, 9, 2}) ClickRow(list1, row);
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("95"));
    QTest::mouseClick(Button(b, "Command4"), Qt::LeftButton);
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("96"));
    QCOMPARE(Items(List(b, "List2")),
             (QStringList{list1->item(4)->text(), list1->item(9)->text()}));
    QCOMPARE(beeps.count(), 1);
    // A second delete without a new choice in between removes nothing and beeps; only the latest
    // choice can be taken back.
    QTest::mouseClick(Button(b, "Command4"), Qt::LeftButton);
    QCOMPARE(beeps.count(), 2);
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("96"));
    QCOMPARE(List(b, "List2")->count(), 2);
    // A new choice makes the delete available again: the list goes to three and back to two, with
    // no further beep.
    ClickRow(list1, 7);
    QTest::mouseClick(Button(b, "Command4"), Qt::LeftButton);
    QCOMPARE(List(b, "List2")->count(), 2);
    QCOMPARE(beeps.count(), 2);
    // Cancel writes nothing.
    const std::string picks = f.dir.read("pickfile.pik");
    QPointer<PicksBuilderWindow> alive(b);
    QTest::mouseClick(Button(b, "Command1"), Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(f.dir.read("pickfile.pik"), picks);
}

void CreateTest::builderLetterButtons() {
    Fixture f;
    // A long list, so that the letter buttons have something to scroll.
    const std::vector<ParsedRecord> players = ParsedPlayers(300);
    WriteParsed(f.dir, players);
    PicksBuilderWindow* b = OpenBuilder(f);
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    QListWidget* list1 = List(b, "List1");
    const std::vector<std::string> candidates = CandidateEntries(players);
    // The order goes back and forth through the alphabet, so that jumps in both directions are
    // covered.
    for (int i : {9, 0, 15, 19, 8}) {
        QTest::mouseClick(Button(b, qPrintable(QStringLiteral("Command3(%1)").arg(i))),
                          Qt::LeftButton);
        std::optional<int> top = LetterJump(candidates, i);
        QVERIFY(top);
        // Near the end of the list the wanted row cannot become the top one, because the scroll
        // bar stops at its maximum; the smaller of the two is what can be reached.
        const int expected = std::min(*top, list1->verticalScrollBar()->maximum());
        QCOMPARE(list1->verticalScrollBar()->value(), expected);
        // The scroll bar's value is compared with the row really drawn at the top, found from a
        // point just inside the upper corner.
        QCOMPARE(list1->indexAt(QPoint(2, 2)).row(), expected);
    }
    QVERIFY(list1->selectedItems().isEmpty());  // scrolling chooses nothing
    QCOMPARE(List(b, "List2")->count(), 0);
    b->close();
}

void CreateTest::builderEmptyAndMissingParsedFile() {
    Fixture f;
    // An empty file is accepted: it gives an empty list and no message, unlike a missing one.
    f.dir.write("parsed.txt", "");
    PicksBuilderWindow* b = OpenBuilder(f);
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    QCOMPARE(List(b, "List1")->count(), 0);
    // With no candidates there is nothing to jump to, so the button must leave the list at 0.
    QTest::mouseClick(Button(b, "Command3(0)"), Qt::LeftButton);
    QCOMPARE(List(b, "List1")->verticalScrollBar()->value(), 0);
    QCOMPARE(Label(b, "Label2")->text(), QStringLiteral("98"));
    QCOMPARE(f.dialogs.messages(), QStringList());
    b->close();

    QFile::remove(f.dir.file("parsed.txt"));
    const std::string picks = f.dir.read("pickfile.pik");
    // Lets the closed builder be disposed of before the next one is looked up by the same name.
    QCoreApplication::processEvents();
    b = OpenBuilder(f);
    QPointer<PicksBuilderWindow> alive(b);
    // The missing file is noticed here and not when the window opens, because the parsed file is
    // read on Command2.
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList{"File not found"});
    QCOMPARE(f.dialogs.asked().back().title, QStringLiteral("Rinkbook"));
    QTRY_VERIFY(!alive);
    QCOMPARE(f.dir.read("pickfile.pik"), picks);

    // A record cut short is named in the message; the builder closes and writes nothing.
    f.dir.write(
        "parsed.txt",
        "\"ABEL, SID                  \",\"DET\",\"LW\",1,0,0,0\r\n\"ORR, BOBBY\",\"BOS\"\r\n");
    b = OpenBuilder(f);
    alive = b;
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    // Two messages in all: "File not found" from the previous step and the new one.
    QCOMPARE(f.dialogs.messages().size(), 2);
    QVERIFY(f.dialogs.messages().back().contains(f.dir.file("parsed.txt")));
    // Records count from 1. The first line has all seven fields and the second only two, so the
    // message must name record 2.
    QVERIFY(f.dialogs.messages().back().contains("Record: 2"));
    QTRY_VERIFY(!alive);
    QCOMPARE(f.dir.read("pickfile.pik"), picks);
}

void CreateTest::builderOneAtATime() {
    Fixture f;
    PicksBuilderWindow* first = OpenBuilder(f);
    QVERIFY(first);
    // Triggered directly, because OpenBuilder() would return the builder already open and hide
    // whether a second one had been made.
    f.trigger("mnuinewpick");
    QCOMPARE(f.window->findChildren<PicksBuilderWindow*>().size(), 1);
    QVERIFY(first->isVisible());
    QPointer<PicksBuilderWindow> alive(first);
    first->close();
    // Waits until the first builder is really gone, or the next lookup by name could return it
    // again.
    QTRY_VERIFY(!alive);
    // Opened again, it starts from the beginning.
    PicksBuilderWindow* second = OpenBuilder(f);
    QVERIFY(second);
    QCOMPARE(Label(second, "Label2")->text(), QStringLiteral("98"));
    QVERIFY(Button(second, "Command2")->isEnabled());
    second->close();
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CreateTest)
#include "test_create.moc"
