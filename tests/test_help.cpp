// SPDX-License-Identifier: GPL-3.0-or-later
// Help and information: the help viewer at the topic of the window where F1 was pressed, the
// guide window, About and Disclaimer.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include "help/about_window.h"
#include "help/disclaimer_window.h"
#include "help/guide_window.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "platform/services.h"
#include "shell/main_window.h"
#include "support/french_language.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/shots.h"
#include "support/temp_appdir.h"
#include "views/submit_form.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Puts the main window on screen and waits until it is active, because the tests look at which
// window is active and send keys that depend on it. A test declares it first, so that local
// widgets declared later are destroyed before the sweep in its destructor runs.
struct Fixture : MainWindowFixture {
    Fixture() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Deletes the parentless windows a test left open, so that top() in the next test cannot find
    // one of them. Windows with a parent are left to that parent, and the main window to the smart
    // pointer that holds it.
    ~Fixture() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && !w->parentWidget()) delete w;
    }
    // Looks a window up by object name among the visible top-level widgets, so a hidden one counts
    // as absent. The first match decides: if it is not a W, the cast gives a null pointer and the
    // search does not go on.
    template <class W>
    W* top(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<W*>(w);
        return nullptr;
    }
};

// Activation is asynchronous on many platforms, so the key is sent only once the window is
// reported active. It goes to the window itself, not to the child that has the focus.
void PressF1In(QWidget* w) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1);
}

}  // namespace

// QTest runs each private slot as a test, except that a slot ending in _data supplies the rows for
// the slot it is named after. Tests that need windows build their own fixture, so none relies on
// what another opened.
class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void helpFileTopicsExist();
    void f1OpensTopicOfItsWindow();
    void f1InModalWindow();
    void helpMenuEntryOpensMainTopic();
    void frenchHelpFileHasEveryTopic();
    void frenchLanguageOpensFrenchHelp();
    void helpBesideMainWindowEscapeCloses();
    void guideWindowRowsAndFocusLoss();
    void aboutWindow();
    void aboutTakesTheKeyboard_data();
    void aboutTakesTheKeyboard();
    void disclaimerWindow();
    void informationWindowsComeToFront();
};

void HelpTest::helpFileTopicsExist() {
    // Every window's topic is a heading of the shipped help file.
    const QString html = QString::fromUtf8(ReadBytes(ShippedData("vovu.html")));
    QStringList anchors;
    for (const HelpContentsEntry& e : HelpContents(html)) anchors << e.anchor;
    // Each name is run through HelpTopicFor and the result looked up among the anchors; a miss
    // fails with the window's name as its message. The last entry requires that the name "unknown"
    // leads to an existing heading too.
    for (const char* window :
         {"Divivivo", "frmhock", "frmplstats", "frmupdate", "GETPICK", "Form1", "Form2", "parser",
          "internetupdate", "frmsubmit", "frmabout", "Disclaimer", "frmimport", "frmimportrow",
          "frmpeople", "frmsend", "unknown"})
        QVERIFY2(anchors.contains(HelpTopicFor(window)), window);
    QVERIFY(anchors.contains("season"));
    QVERIFY(anchors.contains("files"));
    // Two windows may share a topic, so the number of anchors says nothing about the number of
    // windows covered.
    QCOMPARE(HelpTopicFor("frmsend"), QString("mail"));
    QCOMPARE(HelpTopicFor("frmpeople"), QString("mail"));
    const std::vector<HelpContentsEntry> contents = HelpContents(html);
    // front() needs a non-empty list, which the anchor checks above have already established.
    QCOMPARE(contents.front().title, QStringLiteral("What Rinkbook does"));
    QCOMPARE(contents.front().level, 1);
}

// The viewer and its contents tree are looked up once and used to the end, so this test also
// depends on every later F1 reusing them.
void HelpTest::f1OpensTopicOfItsWindow() {
    Fixture f;
    PressF1In(f.window.get());
    auto* help = f.top<HelpWindow>("vovuhelp");
    QVERIFY(help);
    QCOMPARE(help->currentTopic(), QStringLiteral("mainwindow"));
    auto* contents = help->findChild<QTreeWidget*>("contents");
    QVERIFY(contents->topLevelItemCount() > 10);
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("The main window"));
    QVERIFY(
        help->findChild<QTextBrowser*>("topic")->toPlainText().contains("The season step by step"));
    Shot(help, "help_mainwindow");

    // A window that another part of the program builds gets its topic by its name alone.
    QWidget grid;
    // The widget lives on the stack and has no parent. Being declared after the fixture, it is
    // gone before the fixture's destructor deletes parentless windows.
    grid.setObjectName("frmhock");
    grid.show();
    PressF1In(&grid);
    QCOMPARE(f.top<HelpWindow>("vovuhelp"), help);  // the same viewer, at the new topic
    QCOMPARE(help->currentTopic(), QStringLiteral("players"));

    f.trigger("mnuiabout");
    PressF1In(f.top<QWidget>("frmabout"));
    QCOMPARE(help->currentTopic(), QStringLiteral("about"));

    // F1 in the viewer itself keeps its topic; a click in the contents changes it.
    PressF1In(help);
    QCOMPARE(help->currentTopic(), QStringLiteral("about"));
    // Without a recursive flag findItems searches top-level items only, and value(0) turns an
    // empty result into a null pointer that the next check catches.
    QTreeWidgetItem* files =
        contents->findItems("The files in the program's directory", Qt::MatchExactly).value(0);
    QVERIFY(files);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport rather
    // than to the tree around it.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(files).center());
    QCOMPARE(help->currentTopic(), QStringLiteral("files"));
    Shot(help, "help_files");
}

// exec() blocks until the form closes, so the key press and the reading of the topic run from a
// timer inside the form's own event loop.
void HelpTest::f1InModalWindow() {
    Fixture f;
    PicksTable picks;
    picks.entries[0] = "BERGERON, JEFF         NJD C ";
    picks.count = 1;
    SubmitForm form(picks, "WEST HOCKEY POOL - SUBMIT FORM", f.services, f.dir.path(),
                    f.window.get());
    // Copied out as a string because the viewer no longer exists when exec() returns. It stays
    // empty if no viewer appeared, and the comparison then fails.
    QString topic;
    QTimer::singleShot(0, &form, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F1);
        auto* help = f.top<HelpWindow>("vovuhelp");
        if (help) topic = help->currentTopic();
        // Ends exec(); the topic has to be read before this.
        form.reject();
    });
    form.exec();
    QCOMPARE(topic, QStringLiteral("submitform"));
    // The viewer served that window alone: it goes with it.
    QVERIFY(!f.top<HelpWindow>("vovuhelp"));
}

void HelpTest::helpBesideMainWindowEscapeCloses() {
    Fixture f;
    // A fixed place and size for the main window, set before the viewer opens, since the viewer's
    // position is checked against it.
    f.window->setGeometry(0, 0, 1024, 768);
    f.trigger("mnuihelp");
    auto* help = f.top<HelpWindow>("vovuhelp");
    QVERIFY(help);
    // Below the menu bar and the picture buttons: the commands stay in sight.
    const QWidget* rule = f.window->findChild<QWidget*>("Shape1");
    // The first screen row below Shape1. With its top at 90 and a height of 2 this gives 92, and a
    // viewer whose frame starts at 92 passes.
    const int buttonsBottom = rule->mapToGlobal(QPoint(0, rule->height())).y();
    QVERIFY2(
        help->frameGeometry().top() >= buttonsBottom,
        qPrintable(QStringLiteral("%1 < %2").arg(help->frameGeometry().top()).arg(buttonsBottom)));
    // The menu bar's geometry is relative to its parent, so it is shifted into screen coordinates.
    // At position (0, 5) and global (0, 33) the shift is (0, 28), which moves its top from 5 to
    // 33.
    QVERIFY(!help->frameGeometry().intersects(f.window->menuBar()->geometry().translated(
        f.window->menuBar()->mapToGlobal(QPoint(0, 0)) - f.window->menuBar()->pos())));
    QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
    // The viewer may be hidden or deleted on closing; the guarded pointer turns null in the second
    // case, so the last check accepts both.
    QPointer<HelpWindow> watched(help);
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Sent to the contents tree, so Escape has to work from a child widget and not just from the
    // window.
    QTest::keyClick(help->findChild<QTreeWidget*>("contents"), Qt::Key_Escape);
    QTRY_VERIFY(watched.isNull() || !watched->isVisible());
}

void HelpTest::helpMenuEntryOpensMainTopic() {
    Fixture f;
    f.trigger("mnuihelp");
    auto* help = f.top<HelpWindow>("vovuhelp");
    QVERIFY(help);
    QCOMPARE(help->currentTopic(), QStringLiteral("mainwindow"));
    // Removes the open viewer so that the second choice from the menu has to build one, which then
    // meets the missing file.
    delete help;

    QFile::remove(f.dir.file("vovu.html"));  // a lost help file: the viewer says so
    f.trigger("mnuihelp");
    help = f.top<HelpWindow>("vovuhelp");
    QVERIFY(help);
    QCOMPARE(help->findChild<QTextBrowser*>("topic")->toPlainText(),
             "The help file " + f.dir.file("vovu.html") + " could not be read.");
}

void HelpTest::frenchHelpFileHasEveryTopic() {
    // The French copy has the English one's topics, in its order, under French headings: F1
    // finds every window's topic in either.
    const auto contentsOf = [](const char* file) {
        return HelpContents(QString::fromUtf8(ReadBytes(ShippedData(file))));
    };
    const std::vector<HelpContentsEntry> english = contentsOf("vovu.html");
    const std::vector<HelpContentsEntry> french = contentsOf("vovu.fr.html");
    // Comes before the loop because a mismatch leaves the test here, which keeps french[i] within
    // range.
    QCOMPARE(french.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        QCOMPARE(french[i].anchor, english[i].anchor);
        QCOMPARE(french[i].level, english[i].level);
        // Catches a heading left in English. A title spelt the same in both languages would fail
        // here too.
        QVERIFY2(french[i].title != english[i].title, qPrintable(english[i].title));
    }
    QCOMPARE(french.front().title, QStringLiteral("Ce que fait Rinkbook"));
    const QString html = QString::fromUtf8(ReadBytes(ShippedData("vovu.fr.html")));
    QVERIFY(html.contains(QStringLiteral("<html lang=\"fr-CA\">")));
}

void HelpTest::frenchLanguageOpensFrenchHelp() {
    // Declared before both fixtures, so French stays in force until their windows are gone.
    FrenchLanguage french;
    QVERIFY(french.loaded());
    {
        // The inner block destroys this main window before the second one is built.
        Fixture f;
        f.trigger("mnuihelp");
        auto* help = f.top<HelpWindow>("vovuhelp");
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Aide de Rinkbook"));
        QCOMPARE(help->currentTopic(), QStringLiteral("mainwindow"));
        QVERIFY(help->findChild<QTextBrowser*>("topic")->toPlainText().contains(
            QStringLiteral("La fenêtre principale")));
        const QTreeWidget* contents = help->findChild<QTreeWidget*>("contents");
        QCOMPARE(contents->topLevelItem(0)->text(0), QStringLiteral("Ce que fait Rinkbook"));
        delete help;
    }
    // Without its French copy, the English help file is read.
    MainWindowFixture f(QSize(1024, 768), false);
    // The file has to be gone before startUp(), which this test calls itself, because helpFile()
    // is asked for only afterwards.
    QVERIFY(QFile::remove(f.dir.file("vovu.fr.html")));
    QVERIFY(f.window->startUp());
    QCOMPARE(f.window->helpFile(), f.dir.file("vovu.html"));
}

void HelpTest::guideWindowRowsAndFocusLoss() {
    Fixture f;
    f.trigger("mnuihelpint");
    auto* guide = f.top<GuideWindow>("Form2");
    QVERIFY(guide);
    QCOMPARE(guide->windowTitle(), QStringLiteral("Form2"));
    // Checked first, so that the indexes below, up to 28, are valid.
    QCOMPARE(guide->lines().size(), 29);
    QCOMPARE(guide->lines()[0], QStringLiteral("Step by step internet updates."));
    QCOMPARE(guide->lines()[1], QString());
    QCOMPARE(guide->lines()[9],
             QStringLiteral("Step 3:  Once page is completely shown, save as file from menu."));
    // Text is compared character by character: the full stop after "Step 8" and the colon after
    // "Step 3" are both expected as they stand.
    QCOMPARE(
        guide->lines()[14],
        QStringLiteral("Step 8.  Select parse file from Internet menu or click parse picture."));
    QCOMPARE(guide->lines()[20],
             QStringLiteral("         and the next seven go into the second box etc."));
    QCOMPARE(guide->lines()[28], QStringLiteral("Step 20: Stats will be updated automatically."));
    QCOMPARE(guide->size(), QSize(792, 495));
    QVERIFY(
        !(guide->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The guide must hold the focus before the main window can take it away; otherwise the closing
    // would not be tested.
    QVERIFY(QTest::qWaitForWindowActive(guide));
    QPointer<GuideWindow> watched(guide);
    Shot(guide, "form2");

    // Clicking the main window takes the focus away: the guide closes and is discarded.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Deletion is awaited through the event loop. Unlike the help viewer's test, hiding is not
    // enough here: the object must be gone.
    QTRY_VERIFY(watched.isNull());

    // Chosen again, it is written anew into a fresh window.
    f.trigger("mnuihelpint");
    auto* again = f.top<GuideWindow>("Form2");
    QVERIFY(again);
    // Still 29 lines: text added to the earlier lines instead of written anew would give 58.
    QCOMPARE(again->lines().size(), 29);
}

void HelpTest::aboutWindow() {
    Fixture f;
    f.trigger("mnuiabout");
    auto* about = f.top<AboutWindow>("frmabout");
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Rinkbook Version 1.4"));
    QCOMPARE(about->size(), QSize(495, 330));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::red));
    auto* label3 = about->findChild<QLabel*>("Label3");
    QCOMPARE(label3->text(), QStringLiteral(" Rinkbook version 1.0.1"));
    // pointSizeF keeps the fraction; the integer point size could not tell 13.5 from a rounded
    // value.
    QCOMPARE(label3->font().pointSizeF(), 13.5);
    QVERIFY(label3->font().bold());
    QCOMPARE(label3->frameShape(), QFrame::Box);
    auto* label1 = about->findChild<QLabel*>("Label1");
    QCOMPARE(
        label1->text(),
        QStringLiteral(
            "Rinkbook allows you to manage a hockey pool with unlimited clients. Clients will be "
            "allowed 1 pick from each box for a total of 14 picks. The Hockey Players in each box "
            "are "
            "decided by you. Rinkbook will then keep track of all clients and their picks.\n"
            "Check for updated versions regularly."));
    QCOMPARE(label1->font().pointSizeF(), 12.0);
    QVERIFY(label1->wordWrap());
    // The rectangle is in the label's parent's coordinates: from x 32, a width of 433 ends just
    // before 465.
    QCOMPARE(label1->geometry(), QRect(32, 32, 433, 201));
    QVERIFY(QTest::qWaitForWindowActive(about));
    QPointer<AboutWindow> watched(about);
    Shot(about, "frmabout");
    QTest::mouseClick(about->findChild<QPushButton*>("btn5ok"), Qt::LeftButton);
    QTRY_VERIFY(watched.isNull());
}

void HelpTest::aboutTakesTheKeyboard_data() {
    // The key travels as an int and is cast back to Qt::Key when it is pressed.
    QTest::addColumn<int>("key");
    // clang-format off
    QTest::newRow("Return") << int(Qt::Key_Return);
    // Qt gives the keypad's Enter a key code of its own, so Return alone would not cover it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    // clang-format on
}

void HelpTest::aboutTakesTheKeyboard() {
    // The keyboard goes to About's OK at once: one key closes the window.
    QFETCH(int, key);
    Fixture f;
    f.trigger("mnuiabout");
    // Guarded because the key press is expected to delete the window, and the last check asks
    // whether it did.
    QPointer<AboutWindow> about = f.top<AboutWindow>("frmabout");
    QVERIFY(about);
    about->activateWindow();
    // QApplication reports a focus widget only while one of its windows is active, so activation
    // is awaited before the focus is compared.
    QTRY_COMPARE(QApplication::activeWindow(), about.data());
    QCOMPARE(QApplication::focusWidget(), about->findChild<QPushButton*>("btn5ok"));
    // Sent to whichever widget has the focus, as a real key press would be, instead of straight to
    // the window.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QTRY_VERIFY(about.isNull());
}

void HelpTest::disclaimerWindow() {
    Fixture f;
    f.trigger("mnuidisclaim");
    auto* disclaimer = f.top<DisclaimerWindow>("Disclaimer");
    QVERIFY(disclaimer);
    QCOMPARE(disclaimer->windowTitle(), QStringLiteral("RINKBOOK Disclaimer"));
    QCOMPARE(disclaimer->size(), QSize(491, 346));
    QCOMPARE(disclaimer->findChild<QLabel*>("Label1")->text(), QStringLiteral("DICLAIMER"));
    auto* label2 = disclaimer->findChild<QLabel*>("Label2");
    QCOMPARE(
        label2->text(),
        QStringLiteral(
            "RINKBOOK is distributed AS IS. Any expressed or implied warranties, including, but "
            "not "
            "limited to, warranties of merchantability and fitness for ANY use or purpose are "
            "specifically disclaimed. In no event shall the author be liable for ANY loss of "
            "profit "
            "or damage including, but not limited to special, consequential, incidental, or other "
            "damages."));
    QCOMPARE(label2->font().pointSizeF(), 9.75);
    // Taken before the click, because the plain pointer may no longer be used once the button has
    // closed and deleted the window.
    QPointer<DisclaimerWindow> watched(disclaimer);
    Shot(disclaimer, "disclaimer");
    QTest::mouseClick(disclaimer->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(watched.isNull());
}

void HelpTest::informationWindowsComeToFront() {
    Fixture f;
    f.trigger("mnuidisclaim");
    auto* disclaimer = f.top<QWidget>("Disclaimer");
    f.trigger("mnuiabout");
    auto* about = f.top<QWidget>("frmabout");
    // About must be in front first, or finding Disclaimer active later would not show that the
    // menu brought it back.
    QVERIFY(QTest::qWaitForWindowActive(about));
    f.trigger("mnuidisclaim");
    QCOMPARE(f.top<QWidget>("Disclaimer"), disclaimer);  // no second window
    QVERIFY(QTest::qWaitForWindowActive(disclaimer));
    f.trigger("mnuiabout");
    QCOMPARE(f.top<QWidget>("frmabout"), about);
    int abouts = 0;
    // top() stops at the first match and would miss a duplicate, so every visible window of that
    // name is counted; each match adds 1, and a second About would give 2.
    for (QWidget* w : QApplication::topLevelWidgets())
        abouts += w->objectName() == "frmabout" && w->isVisible();
    QCOMPARE(abouts, 1);
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(HelpTest)
#include "test_help.moc"
