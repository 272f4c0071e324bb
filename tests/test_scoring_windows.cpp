// SPDX-License-Identifier: GPL-3.0-or-later
// The scoring rules as the organiser sets them: the Scoring tab of Season > "Pool Details...",
// saved as one change that Undo Last Change takes back with its rules, and Season > "Goalie
// Statistics..." entering a goalie's wins and shutouts.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "history/history_recorder.h"
#include "pool/pool_files.h"
#include "publish/pool_details_window.h"
#include "scoring/goalie_window.h"
#include "scoring/scoring.h"
#include "support/main_window_fixture.h"
#include "support/publish_pools.h"
#include "support/shots.h"
#include "support/window_driving.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The pool of two clients who share a goalie, open in the main window, its changes recorded in
// its season history.
struct Fixture : MainWindowFixture {
    HistoryRecorder recorder{[](const QString&) {}, clock};
    QString pool;
    Fixture() {
        app.changeObserver = &recorder;
        pool = WriteTestPool(dir, QStringLiteral("GOAL"),
                             {{"ALPHA",
                               0,
                               {{"PRICE, CAREY", "MON", 0, 1, 10, 1, " G "},
                                {"SMITH, JOE", "BOS", 4, 5, 10, 9, " C "}}},
                              {"BRAVO",
                               0,
                               {{"PRICE, CAREY", "MON", 0, 1, 10, 1, " G "},
                                {"JONES, BOB", "TOR", 2, 2, 10, 4, " C "}}}});
        window->show();
        window->openPoolFile(pool);
    }
    int clientPoints(const char* name) const {
        for (int c = 1; c <= app.pool.clientCount.value(); ++c)
            if (app.pool.clients[c].name == name) return app.pool.clients[c].points.value();
        return -1;
    }
    template <class W>
    W* openWindow(const char* action, const char* form) {
        W* found = nullptr;
        // The goalie window is modal: it is driven from inside its own event loop.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(form) && top->isVisible())
                    found = qobject_cast<W*>(top);
        });
        trigger(action);
        return found;
    }
};

}  // namespace

class ScoringWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void scoringTabChangesTheRulesAsOneChange();
    void goalieStatisticsScoreTheGoalies();
};

void ScoringWindowsTest::scoringTabChangesTheRulesAsOneChange() {
    Fixture f;
    f.trigger("mnuipooldetails");
    auto* w = f.window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails"));
    QVERIFY(w);
    QTabWidget* tabs = w->tabs();
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("Scoring"));
    tabs->setCurrentIndex(tabs->count() - 1);
    QCOMPARE(Child<QSpinBox>(w, "spngoal")->value(), 1);
    QCOMPARE(Child<QSpinBox>(w, "spnwin")->value(), 0);
    QVERIFY(Label(w, "labinforce")->text().contains(QStringLiteral("Goal 1, assist 1")));
    Child<QSpinBox>(w, "spngoal")->setValue(3);
    Child<QSpinBox>(w, "spnwin")->setValue(2);
    Shot(w, "frmpooldetails-scoring");
    const std::string datBefore = f.dir.read(QStringLiteral("GOAL.dat"));
    QTest::mouseClick(Button(w, "btnsave"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList());
    // SMITH 3 x 4 + 5, PRICE 0 + 1 (no wins yet); JONES 3 x 2 + 2.
    QCOMPARE(f.clientPoints("ALPHA"), 17 + 1);
    QCOMPARE(f.clientPoints("BRAVO"), 1 + 8);
    QCOMPARE(f.app.pool.weekPoints(1).value(), 10);  // as before the change
    QCOMPARE(QByteArray::fromStdString(f.dir.read(QStringLiteral("GOAL.stats"))),
             QByteArray("3,1,2,0,0\r\n"));
    QVERIFY(
        QByteArray::fromStdString(f.dir.read(QStringLiteral("GOAL.season"))).contains("goal = 3"));
    QVERIFY2(f.window->statusBar()->currentMessage().contains(QStringLiteral("Goal 3")),
             qPrintable(f.window->statusBar()->currentMessage()));

    // Undo Last Change: the rules and the points come back together.
    f.dialogs.answerMessage(MsgResult::Yes);
    f.trigger("mnuiundo");
    QVERIFY2(f.dialogs.asked().back().text.startsWith(QStringLiteral("Undo the rules change of ")),
             qPrintable(f.dialogs.asked().back().text));
    QCOMPARE(f.dir.read(QStringLiteral("GOAL.dat")), datBefore);
    QVERIFY(!QFile::exists(f.dir.file(QStringLiteral("GOAL.stats"))));
    QCOMPARE(ReadSeasonSettings(f.dir.file(QStringLiteral("GOAL.season"))).scoring.goal, 1);
    QCOMPARE(f.clientPoints("ALPHA"), 10);
}

void ScoringWindowsTest::goalieStatisticsScoreTheGoalies() {
    Fixture f;
    f.dir.write(QStringLiteral("GOAL.season"), "[scoring]\nwin = 2\nshutout = 2\n");
    QAction* entry = f.window->findChild<QAction*>(QStringLiteral("mnuigoalies"));
    QVERIFY(entry && entry->isEnabled());
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<GoalieWindow*>(QApplication::activeModalWidget());
        QVERIFY(w);
        seen = true;
        auto* table = Child<QTableWidget>(w, "grdgoalies");
        QCOMPARE(table->rowCount(), 1);  // PRICE alone plays in goal
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("PRICE, CAREY"));
        table->item(0, 2)->setText(QStringLiteral("x"));
        QVERIFY(!w->save());  // refused, the row named
        QVERIFY(f.dialogs.messages().back().contains(QStringLiteral("PRICE, CAREY")));
        table->item(0, 2)->setText(QStringLiteral("12"));
        table->item(0, 3)->setText(QStringLiteral("2"));
        Shot(w, "frmgoalies");
        QTest::mouseClick(Button(w, "btnsave"), Qt::LeftButton);
    });
    f.trigger("mnuigoalies");
    QVERIFY(seen);
    // PRICE 0 + 1 + 2 x 12 + 2 x 2 = 29; an edit is no update, so the week grows by the 28.
    QCOMPARE(f.clientPoints("ALPHA"), 29 + 9);
    QCOMPARE(f.app.pool.weekPoints(1).value(), 10 + 28);
    QCOMPARE(QByteArray::fromStdString(f.dir.read(QStringLiteral("GOAL.stats"))),
             QByteArray("1,1,2,2,0\r\n\"PRICE, CAREY\",12,2,0\r\n"));
}

QTEST_MAIN(ScoringWindowsTest)
#include "test_scoring_windows.moc"
