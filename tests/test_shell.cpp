// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: start-up, its two states, the menus, the picture buttons and Open; the Season
// menu's entries and what enables them.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/qt_platform.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "shell/main_window.h"
#include "shell/picture_button_widget.h"
#include "shell/season_menu.h"
#include "support/fixed_platform.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/temp_appdir.h"
#include "support/watched_dialogs.h"
#include "support/window_driving.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Start-up is what these tests look at, so each one runs it itself.
struct Fixture : MainWindowFixture {
    // The screen size lets screenCheck put the window on a screen of its own choosing. The default
    // of 1024x768 is what startUpNoPoolState works its expected geometry out from, so changing it
    // means changing the rectangles there.
    explicit Fixture(QSize screenSize = QSize(1024, 768)) : MainWindowFixture(screenSize, false) {}

    // findChild gives null for a name that no child has, and the tests use the result at once, so
    // the name passed here must be that of an existing entry. The same holds for menu().
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QMenu* menu(const char* name) { return window->findChild<QMenu*>(QString::fromLatin1(name)); }
    // A menu in the bar is represented by its menuAction(), and that action's enabled state
    // decides whether the menu can be opened.
    bool menuEnabled(const char* name) { return menu(name)->menuAction()->isEnabled(); }
    // Lists the numbers of the shown pictures in ascending order, so a test can compare the whole
    // row at once. isHidden() reads each picture's own flag; isVisible() would also depend on
    // whether the window itself is on the screen.
    QList<int> visiblePictures() {
        QList<int> v;
        for (int n = 1; n <= 11; ++n)
            if (!window->picture(n)->isHidden()) v << n;
        return v;
    }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the rows for the slot of the same name. Each test builds its own fixture or
// folder, so none relies on what an earlier one left behind.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void menuTree();
    void startUpNoPoolState();
    void screenCheck_data();
    void screenCheck();
    void hintLabelKeepsText();
    void openCancelKeepsState();
    void openSampleEntersPoolOpenState();
    void openFailureKeepsPreviousPool_data();
    void openFailureKeepsPreviousPool();
    void openWestDatPairsWithDef();
    void openDialogWithoutBusyPointer();
    void fileDialogsStartAtThePattern_data();
    void fileDialogsStartAtThePattern();
    void printSetupUsesDialogs();
    void seasonEntryEnabling_data();
    void seasonEntryEnabling();
    void seasonMenuThroughASeason();
    void startupProbe_data();
    void startupProbe();
};

// Flattens the menu bar into lines of "caption:objectName", with the entries indented by two
// spaces under their menu, and compares the whole list. An entry added, lost, moved or renamed in
// any menu therefore fails here. startUp() is not called, so the tree has to be complete once the
// window is constructed.
void ShellTest::menuTree() {
    Fixture f;
    QStringList got;
    for (QAction* top : f.window->menuBar()->actions()) {
        // The Season menu gives its entries their mnemonics by itself (seasonMenuKeys checks
        // them): its captions here as they read.
        const bool season = top->objectName() == "mnuseason";
        // For the Season menu "&Season" becomes "Season" before the comparison. In the other menus
        // the ampersand stays part of the expected text, as in "O&pen...".
        auto caption = [season](const QAction* a) {
            return season ? QString(a->text()).remove('&') : a->text();
        };
        got << caption(top) + QStringLiteral(":") + top->objectName();
        // A separator has no caption worth comparing, so a dash stands for it, but its object name
        // still counts: the one in the File menu reads "  -:mnuibar".
        for (QAction* a : top->menu()->actions())
            got << QStringLiteral("  ") + (a->isSeparator() ? QStringLiteral("-") : caption(a)) +
                       QStringLiteral(":") + a->objectName();
    }
    // The order here is the order on the screen. A new entry needs its line at its own place in
    // this list, not at the end.
    const QStringList expected = {"File:mnufile",
                                  "  O&pen...:mnuiopen",
                                  "  -:mnuibar",
                                  "  Exit:mnuiexit",
                                  "Update Stats:mnuedit",
                                  "  Manual Update:mnuiupdate",
                                  "View:mnuview",
                                  "  All Client Stats...:mnuiclientstats",
                                  "  All Players Stats...:mnuiplayersstats",
                                  "  Single Clients...:mnuisingleplayer",
                                  "Create:mnucreate",
                                  "  Make New Pool...:mnuimakepool",
                                  "  Append to Pool...:mnuiappend",
                                  "  Create New Pickfile...:mnuinewpick",
                                  "Print:mnuprint",
                                  "  Print Setup:mnuipsetup",
                                  "  Print Clients STATS:mnuipClients",
                                  "  Print Clients Only:mnuipClientsonly",
                                  "  Print Players STATS:mnuipplayersstats",
                                  "  Print Submit Form:mnuiprtfrm",
                                  "Internet:mnuinternet",
                                  "  Parse Internet File...:mnuiparsefile",
                                  "  Internet Update...:mnuiintupdate",
                                  "Season:mnuseason",
                                  "  Recent Pools:mnuirecent",
                                  "  Import Statistics...:mnuiimport",
                                  "  Undo Last Change:mnuiundo",
                                  "  Rename Pool...:mnuirename",
                                  "  Season History...:mnuihistory",
                                  "  Export Standings...:mnuiexport",
                                  "  Export All...:mnuiexportall",
                                  "  Pool Details...:mnuipooldetails",
                                  "  Participants...:mnuipeople",
                                  "  Send Standings...:mnuisend",
                                  "  Weekly Routine...:mnuiroutine",
                                  "  Print Preview...:mnuipreview",
                                  "  New Season...:mnuinewseason",
                                  "  Goalie Statistics...:mnuigoalies",
                                  "Help:mnuhelp",
                                  "  Help...:mnuihelp",
                                  "  Disclaimer...:mnuidisclaim",
                                  "  About:mnuiabout",
                                  "  Internet Step by Step:mnuihelpint"};
    QCOMPARE(got, expected);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RINKBOOK"));
    QCOMPARE(f.window->objectName(), QStringLiteral("Divivivo"));
}

// The state after a start without a pool: what needs a pool is disabled or hidden, and no dialog
// has come up. openSampleEntersPoolOpenState checks the other state with the same helpers.
void ShellTest::startUpNoPoolState() {
    Fixture f;
    QVERIFY(f.window->startUp());
    QVERIFY(f.menuEnabled("mnufile"));
    QVERIFY(f.menuEnabled("mnucreate"));
    QVERIFY(f.menuEnabled("mnuhelp"));
    QVERIFY(!f.menuEnabled("mnuedit"));
    QVERIFY(!f.menuEnabled("mnuview"));
    QVERIFY(!f.menuEnabled("mnuprint"));
    // The Internet menu itself stays enabled because one of its entries, parsing a file, works
    // without a pool. The update entry beside it does not, so the two are checked one by one.
    QVERIFY(f.menuEnabled("mnuinternet"));
    QVERIFY(f.action("mnuiparsefile")->isEnabled());
    QVERIFY(!f.action("mnuiintupdate")->isEnabled());
    // Picture 8 has to be reachable without a pool, since its click opens one, as
    // openCancelKeepsState does.
    QCOMPARE(f.visiblePictures(), (QList<int>{8, 11}));
    QVERIFY(f.window->findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
    QComboBox* combo = f.window->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QVERIFY(combo->isHidden());
    // The combo box is hidden at this point, yet its prompt must already be set.
    QCOMPARE(combo->currentText(), QStringLiteral("Pick a choice."));
    QCOMPARE(f.window->geometry().size(), QSize(1024, 768));
    QLabel* image = f.window->findChild<QLabel*>(QStringLiteral("Image1"));
    // The image covers the middle three quarters of the window: 1024 / 8 = 128 and 768 / 8 = 96
    // give the corner, 1024 * 3 / 4 = 768 and 768 * 3 / 4 = 576 give the size.
    QCOMPARE(image->geometry(), QRect(128, 96, 768, 576));
    QCOMPARE(f.window->picture(3)->geometry(), QRect(192, 0, 33, 33));
    // The help file is looked for in the program's directory, which is the fixture's temporary
    // folder here.
    QCOMPARE(f.window->helpFile(), f.dir.file(QStringLiteral("vovu.html")));
    QVERIFY(f.dialogs.asked().empty());
}

// The limit is pinned to one pixel. At 15 twips to the pixel, 593 pixels make 8895 twips and are
// refused, while 594 make 8910 and are accepted. The other two rows are ordinary screen sizes on
// either side.
void ShellTest::screenCheck_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("starts");
    // clang-format off
    QTest::newRow("640x480") << 480 << false;
    QTest::newRow("593 pixels: 8895 twips") << 593 << false;
    QTest::newRow("594 pixels: 8910 twips") << 594 << true;
    QTest::newRow("800x600") << 600 << true;
    // clang-format on
}

void ShellTest::screenCheck() {
    QFETCH(int, height);
    QFETCH(bool, starts);
    // Only the height varies between the rows; the width stays at 800, so it cannot be the cause
    // of a refusal.
    Fixture f(QSize(800, height));
    QCOMPARE(f.window->startUp(), starts);
    // An accepted screen must bring up no message at all. The rest of the test is for a refusal,
    // where startUp() returns false after exactly one message.
    if (starts) {
        QVERIFY(f.dialogs.asked().empty());
        return;
    }
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));
    const Asked& a = f.dialogs.asked().front();
    QCOMPARE(a.title, QStringLiteral("Screen Resolution too low"));
    // The text is compared to the letter, with its carriage returns as line breaks and the space
    // after the last of them.
    QCOMPARE(
        a.text,
        QStringLiteral("Rinkbook requires 800X600 or better.\rGo to Windows setup and change the\r"
                       "resolution or check your video card\r documentation."));
    QCOMPARE(a.icon, MsgIcon::Critical);
    QCOMPARE(a.buttons, MsgButtons::Ok);
}

// Entering a picture puts its hint in Label1, and the hint stays after the pointer has left until
// another picture replaces it.
void ShellTest::hintLabelKeepsText() {
    Fixture f;
    f.window->startUp();
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    f.window->show();
    // The window has to be on the screen before the simulated mouse moves and clicks below can be
    // delivered to it reliably.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QLabel* hint = f.window->findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(hint->text(), QString());
    // The event is made by hand and sent straight to the picture, so the result does not depend on
    // where the real pointer is. The same event serves for picture 7 further down.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(f.window->picture(3), &enter);
    QCOMPARE(hint->text(), QStringLiteral("Print players stats."));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.window->picture(3), &leave);
    // Moving over another part of the window after the leave event also must not clear the hint.
    QTest::mouseMove(f.window.get(), QPoint(500, 500));
    QCOMPARE(hint->text(), QStringLiteral("Print players stats."));
    // Picture7 shows its hint and its click runs nothing: no dialog comes up.
    QCoreApplication::sendEvent(f.window->picture(7), &enter);
    QCOMPARE(hint->text(), QStringLiteral("Printer Setup"));
    // Counted just before the click because opening the pool has already left its own dialog in
    // the record.
    const std::size_t before = f.dialogs.asked().size();
    QTest::mouseClick(f.window->picture(7), Qt::LeftButton);
    QCOMPARE(f.dialogs.asked().size(), before);
}

// A cancelled Open is tried twice: first with no pool, where the window must stay in its start-up
// state, then with the sample open, where the pool must stay as it was.
void ShellTest::openCancelKeepsState() {
    Fixture f;
    f.window->startUp();
    // The answer has to be in place before the entry is triggered, because the dialog asks for it
    // while trigger() is still running.
    f.dialogs.answerFile(QString());  // cancelled
    f.window->findChild<QAction*>(QStringLiteral("mnuiopen"))->trigger();
    QVERIFY(!f.window->poolOpenState());
    QVERIFY(!f.app.pool.isOpen());
    QCOMPARE(f.visiblePictures(), (QList<int>{8, 11}));
    QCOMPARE(f.dialogs.messages(), QStringList());
    // The dialog opens in the program's directory with the pool filter.
    QCOMPARE(f.dialogs.asked().front().text, f.dir.path());
    // In the record of a file dialog, text holds the folder it starts in and defaultText holds the
    // filter.
    QCOMPARE(f.dialogs.asked().front().defaultText, QStringLiteral("Data(*.dat)|*.dat"));

    // With a pool open, a cancelled Open keeps that pool and its paths.
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    // Opens through the picture button this time, so the button's connection to Open is covered as
    // well as the menu entry's.
    QTest::mouseClick(f.window->picture(8), Qt::LeftButton);
    QVERIFY(f.app.pool.isOpen());
    f.dialogs.answerFile(QString());
    f.window->openPool();
    QCOMPARE(f.app.pool.dataPath, f.dir.file(QStringLiteral("sample.dat")));
    QCOMPARE(f.app.pool.clientCount.value(), 6);
}

// A successful Open must send poolOpened once, enable the menus that were off, show every picture,
// and fill the pool from both files of the pair.
void ShellTest::openSampleEntersPoolOpenState() {
    Fixture f;
    f.window->startUp();
    // The spy must exist before openPool(), since it records only signals sent after it is
    // connected.
    QSignalSpy opened(f.window.get(), &MainWindow::poolOpened);
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    QCOMPARE(opened.count(), 1);
    QVERIFY(f.window->poolOpenState());
    // The menu's name is the failure message, so a failing row of the loop can be told from the
    // others.
    for (const char* m :
         {"mnufile", "mnuedit", "mnuview", "mnucreate", "mnuprint", "mnuinternet", "mnuhelp"})
        QVERIFY2(f.menuEnabled(m), m);
    QVERIFY(f.action("mnuiintupdate")->isEnabled());
    QCOMPARE(f.visiblePictures(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QVERIFY(!f.window->findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
    // The dialog answered with the .dat only; the header path was derived from it.
    QCOMPARE(f.app.pool.headerPath, f.dir.file(QStringLiteral("sample.def")));
    // The sample has 6 clients with 14 picks each, and 6 * 14 = 84 rows.
    QCOMPARE(f.app.pool.pickRowCount.value(), 84);
    QCOMPARE(QString::fromLatin1(f.app.pool.updateDate), QStringLiteral("12-14-1997"));
    QVERIFY(f.dialogs.messages().isEmpty());
}

// Each row names a pool by its base name and a piece of text that its message must contain, so
// that an Open failing for some other reason does not pass.
void ShellTest::openFailureKeepsPreviousPool_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("expectInMessage");
    // clang-format off
    QTest::newRow("missing header") << "noheader" << "noheader.def";
    QTest::newRow("short data file") << "short" << "Input past end of file.";
    QTest::newRow("a folder") << "folder" << "folder";
    QTest::newRow("too many pick rows") << "huge" << "32767";
    // clang-format on
}

// Opens the sample first, then a broken pool, and checks that one message came up and that the
// sample is still loaded in full. A reader that wrote into the open pool before it had finished
// would fail the comparisons at the end.
void ShellTest::openFailureKeepsPreviousPool() {
    QFETCH(QString, which);
    QFETCH(QString, expectInMessage);
    Fixture f;
    f.window->startUp();
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    // A full copy, not a reference: it has to keep the old contents while openPool() works on
    // f.app.pool.
    const PoolState before = f.app.pool;

    // The files for all rows are written each time, and the row picks one. This data file is good,
    // but no noheader.def is written beside it.
    f.dir.write(QStringLiteral("noheader.dat"), f.dir.read(QStringLiteral("sample.dat")));
    // The header promises 7 clients of 14 picks while the sample's data holds 6, so reading runs
    // off the end of the file.
    f.dir.write(QStringLiteral("short.def"), "7,14\r\n");
    f.dir.write(QStringLiteral("short.dat"), f.dir.read(QStringLiteral("sample.dat")));
    // A directory bearing the name of a data file. Its header is valid, so the failure has to come
    // from the data path.
    QDir(f.dir.path()).mkdir(QStringLiteral("folder.dat"));
    f.dir.write(QStringLiteral("folder.def"), "1,14\r\n");
    // 2341 * 14 = 32774 rows, just above 32767, while 2340 * 14 = 32760 would still fit. The data
    // file is empty, so the expected message also shows that the count is refused before any rows
    // are read.
    f.dir.write(QStringLiteral("huge.def"), "2341,14\r\n");
    f.dir.write(QStringLiteral("huge.dat"), "");

    f.dialogs.answerFile(f.dir.file(which + QStringLiteral(".dat")));
    f.window->openPool();
    // Opening the sample gave no message, so the single one counted here belongs to the failed
    // Open.
    QCOMPARE(f.dialogs.messages().size(), 1);
    const QString text = f.dialogs.messages().front();
    QVERIFY2(text.startsWith(QStringLiteral("The pool could not be opened.\r")), qPrintable(text));
    QVERIFY2(text.contains(expectInMessage), qPrintable(text));
    QCOMPARE(f.dialogs.asked().back().title, QStringLiteral("Rinkbook"));
    // Paths, count and contents are compared separately, since a partial change to any of them
    // would leave a pool that no longer matches its files.
    QCOMPARE(f.app.pool.headerPath, before.headerPath);
    QCOMPARE(f.app.pool.dataPath, before.dataPath);
    QCOMPARE(f.app.pool.clientCount, before.clientCount);
    QVERIFY(f.app.pool.clients == before.clients);
    QVERIFY(f.app.pool.picks == before.picks);
    QVERIFY(f.window->poolOpenState());
}

// The extension of the chosen file is in capitals and its header's is not. The test needs a file
// system that tells capitals from small letters; elsewhere WEST.DAT and WEST.dat would be one file
// and the second write would replace the first.
void ShellTest::openWestDatPairsWithDef() {
    Fixture f;
    f.window->startUp();
    f.dir.write(QStringLiteral("WEST.def"), f.dir.read(QStringLiteral("sample.def")));
    f.dir.write(QStringLiteral("WEST.DAT"), f.dir.read(QStringLiteral("sample.dat")));
    // A namesake in other letters is not the chosen file.
    f.dir.write(QStringLiteral("WEST.dat"), "\"SOMEONE ELSE\",0,0,0,0\r\n");
    f.dialogs.answerFile(f.dir.file(QStringLiteral("WEST.DAT")));
    f.window->openPool();
    // The chosen file is the data file; its header is the .def beside it in any case.
    QCOMPARE(f.app.pool.headerPath, f.dir.file(QStringLiteral("WEST.def")));
    QCOMPARE(f.app.pool.dataPath, f.dir.file(QStringLiteral("WEST.DAT")));
    // Six clients can only have come from WEST.DAT, because its namesake holds a single row.
    QCOMPARE(f.app.pool.clientCount.value(), 6);
    QVERIFY(f.dialogs.messages().isEmpty());
    QVERIFY(f.window->poolOpenState());
}

// The window is put together by hand here rather than by the fixture, because the services must be
// given the watching dialogs in place of the scripted ones.
void ShellTest::openDialogWithoutBusyPointer() {
    // The busy pointer comes with the reading of the pool, never over the choosing.
    TempAppDir dir;
    ScriptedDialogs scripted;
    // The watcher is built around the scripted dialogs: the answer is still queued on the scripted
    // ones, while the watcher calls onFileDialog when a file dialog is asked for.
    WatchedDialogs dialogs(scripted);
    FixedClock clock;
    FixedScreen screen(QSize(1024, 768));
    QPrinter printer;
    Services services{dialogs, clock, screen, printer};
    AppContext app;
    app.appDir = dir.path();
    // Declared last, so it is destroyed first, while the services and the context it was given
    // still exist.
    MainWindow window(app, services);
    QVERIFY(window.startUp());
    int dialogsShown = 0;
    dialogs.onFileDialog = [&] {
        ++dialogsShown;
        // A failed QVERIFY leaves only this lambda, not the test, but the failure is still
        // recorded.
        QVERIFY(!QGuiApplication::overrideCursor());
    };
    scripted.answerFile(dir.file(QStringLiteral("sample.dat")));
    window.openPool();
    // Without this count the test would also pass if the hook had not run at all.
    QCOMPARE(dialogsShown, 1);
    QVERIFY(app.pool.isOpen());
    // The busy pointer must be gone again once the pool has been read.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void ShellTest::fileDialogsStartAtThePattern_data() {
    QTest::addColumn<bool>("save");
    // clang-format off
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
    // clang-format on
}

// Uses the real QtDialogs instead of the scripted ones. An open or save call does not return until
// its dialog is closed, so the dialog has to be read and closed from a timer.
void ShellTest::fileDialogsStartAtThePattern() {
    // The real file dialog's File name box starts as "*.dat".
    QFETCH(bool, save);
    TempAppDir dir;
    QtDialogs dialogs;
    QString shown;
    // Queued before the dialog opens; it fires from the dialog's own event loop once that is
    // running.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                // "fileNameEdit" is the object name inside Qt's own file dialog, so this finds the
                // box only when that dialog is used and not the desktop's native one.
                shown = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                // Ends the dialog's event loop, without which the call below would not return.
                // Rejecting counts as a cancel, hence the empty choice expected at the end.
                d->reject();
            }
    });
    const QString filter = QStringLiteral("Data(*.dat)|*.dat");
    const QString chosen = save ? dialogs.saveFile(dir.path(), filter, QStringLiteral("dat"))
                                : dialogs.openFile(dir.path(), filter, QStringLiteral("dat"));
    QCOMPARE(shown, QStringLiteral("*.dat"));
    QCOMPARE(chosen, QString());
}

// The entry has to go through the dialog service, which is what allows a test to run it without a
// real printer dialog.
void ShellTest::printSetupUsesDialogs() {
    Fixture f;
    f.window->startUp();
    f.window->findChild<QAction*>(QStringLiteral("mnuipsetup"))->trigger();
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));
    QCOMPARE(f.dialogs.asked().front().kind, Asked::PrinterSetup);
}

// The rows follow one rule: an entry is enabled when it needs no pool or one is open, and when it
// changes nothing or no update is running. In the last row no pool is needed, yet the running
// update still disables the entry.
void ShellTest::seasonEntryEnabling_data() {
    QTest::addColumn<bool>("needsPool");
    QTest::addColumn<bool>("changesPool");
    QTest::addColumn<bool>("poolOpen");
    QTest::addColumn<bool>("updateRunning");
    QTest::addColumn<bool>("enabled");
    // clang-format off
    QTest::newRow("any time, no pool")              << false << false << false << false << true;
    QTest::newRow("any time, update waits")         << false << false << true  << true  << true;
    QTest::newRow("needs pool, no pool")            << true  << false << false << false << false;
    QTest::newRow("needs pool, pool open")          << true  << false << true  << false << true;
    QTest::newRow("needs pool, update waits")       << true  << false << true  << true  << true;
    QTest::newRow("changes pool, no pool")          << true  << true  << false << false << false;
    QTest::newRow("changes pool, pool open")        << true  << true  << true  << false << true;
    QTest::newRow("changes pool, update waits")     << true  << true  << true  << true  << false;
    QTest::newRow("changes files, no pool")         << false << true  << false << false << true;
    QTest::newRow("changes files, update waits")    << false << true  << false << true  << false;
    // clang-format on
}

// An entry added before the state changes follows it; one added after starts in it. A disabled
// entry's action runs nothing even when triggered (as a shortcut would).
void ShellTest::seasonEntryEnabling() {
    QFETCH(bool, needsPool);
    QFETCH(bool, changesPool);
    QFETCH(bool, poolOpen);
    QFETCH(bool, updateRunning);
    QFETCH(bool, enabled);
    Fixture f;
    f.window->startUp();
    // Both entries count into the same number, so 2 means that each ran once and 0 that neither
    // did.
    int runs = 0;
    SeasonMenu& season = f.window->seasonMenu();
    QAction* early = season.add(
        {"mnuitestearly", QStringLiteral("Early"), needsPool, changesPool, [&] { ++runs; }});
    if (poolOpen) {
        f.dialogs.answerFile(f.dir.file("sample.dat"));
        f.window->openPool();
        QVERIFY(f.app.pool.isOpen());
    }
    // Set between the two add() calls, so the early entry sees the update begin and the late one
    // is added while it is under way.
    f.app.updateRunning = updateRunning;
    QAction* late = season.add(
        {"mnuitestlate", QStringLiteral("Late"), needsPool, changesPool, [&] { ++runs; }});
    QCOMPARE(early->isEnabled(), enabled);
    QCOMPARE(late->isEnabled(), enabled);
    // Triggering a disabled QAction does nothing, which is what keeps its function from running.
    early->trigger();
    late->trigger();
    QCOMPARE(runs, enabled ? 2 : 0);
    // Put back so that the window is not torn down as if an update were still going on.
    f.app.updateRunning = false;
}

// The menu stands between Internet and Help, always enabled, with the program's own entries
// first; the entries follow a real Open and a real manual update that waits for its entries.
void ShellTest::seasonMenuThroughASeason() {
    Fixture f;
    f.window->startUp();
    QAction* import = f.window->findChild<QAction*>(QStringLiteral("mnuiimport"));
    QVERIFY(import);
    QCOMPARE(import->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Taken before the test adds an entry of its own, so that the new one can be shown to come
    // after the program's entries without disturbing their order.
    const QList<QAction*> before = f.menu("mnuseason")->actions();
    QVERIFY(before.contains(import));
    // Both flags are set, so this entry must be off without a pool, on with one, and off again
    // while an update waits.
    QAction* change = f.window->seasonMenu().add(
        {"mnuitestchange", QStringLiteral("Change the pool..."), true, true, [] {}});
    QMenu* season = f.menu("mnuseason");
    QVERIFY(season);
    QCOMPARE(season->title(), QStringLiteral("&Season"));
    QCOMPARE(season->menuAction()->objectName(), QStringLiteral("mnuseason"));
    QStringList order;
    for (QAction* top : f.window->menuBar()->actions()) order << top->objectName();
    QCOMPARE(order, (QStringList{"mnufile", "mnuedit", "mnuview", "mnucreate", "mnuprint",
                                 "mnuinternet", "mnuseason", "mnuhelp"}));
    QCOMPARE(season->actions(), before + QList<QAction*>{change});
    QVERIFY(f.menuEnabled("mnuseason"));
    QVERIFY(!change->isEnabled());
    QVERIFY(!import->isEnabled());

    f.dialogs.answerFile(f.dir.file("sample.dat"));
    f.trigger("mnuiopen");
    QVERIFY(f.app.pool.isOpen());
    QVERIFY(f.menuEnabled("mnuseason"));
    QVERIFY(change->isEnabled());
    QVERIFY(import->isEnabled());

    // The starting values are the opposite of what is expected, so a window that did not appear
    // cannot be mistaken for a pass.
    bool seen = false;
    bool enabledWhileWaiting = true;
    bool importWhileWaiting = true;
    // The update asks for its date first and only then shows the entry window that the watcher
    // below is waiting for.
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    // Must be set up before the update is triggered, because the whole update runs inside that one
    // trigger() call. The click on Command1 closes the wait and lets it return.
    auto watch = WhenShown(
        QStringLiteral("frmupdate"),
        [&](QWidget* entry) {
            enabledWhileWaiting = change->isEnabled();
            importWhileWaiting = import->isEnabled();
            QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        },
        &seen);
    f.trigger("mnuiupdate");
    QVERIFY(seen);
    QVERIFY(!enabledWhileWaiting);
    QVERIFY(!importWhileWaiting);
    // The update has finished by now, so its flag is down and both entries are enabled again.
    QVERIFY(!f.app.updateRunning);
    QVERIFY(change->isEnabled());
    QVERIFY(import->isEnabled());
}

// The rows go from a start alone to a start with a pool. A pool that fails to open ends with
// status 1, and its last event is the message in place of the two pool events.
void ShellTest::startupProbe_data() {
    QTest::addColumn<QString>("pool");  // the probe's pool, or "1" for none
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("events");
    // clang-format off
    QTest::newRow("first paint") << "1" << 0 << QStringList{"main", "first-paint"};
    QTest::newRow("and a pool") << "sample.dat" << 0
                                << QStringList{"main", "first-paint", "pool-open", "pool-painted"};
    QTest::newRow("a pool that cannot be opened") << "missing.dat" << 1
                                                  << QStringList{"main", "first-paint", "message"};
    // clang-format on
}

void ShellTest::startupProbe() {
    // The report's way of timing the start: the real program, its events in order on one clock.
    QFETCH(QString, pool);
    QFETCH(int, status);
    QFETCH(QStringList, events);
    TempAppDir dir;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // "1" is passed on as it stands, while a file name becomes a full path in the temporary
    // folder, where missing.dat does not exist.
    env.insert("RINKBOOK_STARTUP_PROBE", pool == "1" ? pool : dir.file(pool));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(RINKBOOK_APPDIR_BUILT) + "/rinkbook", QStringList{});
    // False when the program did not start as well as when it ran longer than a minute.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), status);
    QStringList seen;
    double previous = 0;
    // A probe line reads "rinkbook-probe EVENT TIME". Other lines on standard error, such as Qt's
    // own warnings, have another first word and are passed over.
    for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split('\n')) {
        const QStringList fields = line.split(' ');
        if (fields.size() < 3 || fields[0] != "rinkbook-probe") continue;
        seen << fields[1];
        // The third field of this event is not a time, so the line leaves the loop before the
        // clock check. It names the .def although a .dat was asked for, because the header is the
        // file reported missing.
        if (fields[1] == "message") {
            QVERIFY2(line.contains("missing.def"), qPrintable(line));
            continue;
        }
        bool isNumber = false;
        const double at = fields[2].toDouble(&isNumber);
        // Two events may carry the same time, but a later one must not carry an earlier time.
        QVERIFY2(isNumber && at >= previous, qPrintable(line));
        previous = at;
    }
    QCOMPARE(seen, events);
}

// Creates the QApplication that the windows need and runs the slots. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ShellTest)
#include "test_shell.moc"
