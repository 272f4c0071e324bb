// SPDX-License-Identifier: GPL-3.0-or-later
// The Season History window and the Season menu's history entries, driven as the organiser
// drives them: the table, the movers, the chart and its hover, saving the chart, undo from the
// menu and from the window, the keyboard.

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include "help/help_topics.h"
#include "history/history_chart_widget.h"
#include "history/history_window.h"
#include "support/history_season.h"
#include "support/main_window_fixture.h"
#include "support/pdf_text.h"
#include "support/shots.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The main window over a pool with a season of three updates, the pool open.
struct Fixture {
    HistorySeason season;
    MainWindowFixture f;
    Fixture() {
        f.app.changeObserver = &season.recorder;
        season.update("12-08-2026", "GALLANT", 3);
        season.update("12-15-2026", "COTE", 5);
        season.update("12-22-2026", "PLANTE, DAN", 80);
        f.window->openPoolFile(season.pair.dataPath);
    }
    HistoryWindow* openHistory() {
        f.trigger("mnuihistory");
        auto* w = qobject_cast<HistoryWindow*>(QApplication::activeWindow());
        if (!w)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmhistory" && top->isVisible())
                    w = static_cast<HistoryWindow*>(top);
        return w;
    }
};

template <class T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no %s", name);
    return c;
}

QString Cell(QTableView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowShowsEveryEntry();
    void moversAndBestWeekOfTheLatestUpdate();
    void chartOfTheTopAndOfPickedClients();
    void hoverShowsClientDatePlacePoints();
    void saveChartAsPngAndPdf_data();
    void saveChartAsPngAndPdf();
    void saveChartRefusesThePoolsOwnFiles();
    void undoFromTheMenuAndTheWindow();
    void undoWaitsForAnUpdate();
    void followsEntriesMadeElsewhere();
    void stoppedReadingKeepsWhatIsShown();
    void keyboard();
    void placeRemembered();
    void noHistoryYet();
};

void HistoryWindowTest::windowShowsEveryEntry() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QVERIFY(w);
    QCOMPARE(w->objectName(), "frmhistory");
    QCOMPARE(w->windowTitle(), "Season History");
    QCOMPARE(Child<QLabel>(w, "lbltitle")->text(),
             "Season history of sample.dat: 4 entries, 6 clients");
    auto* fixed = Child<QTableView>(w, "tblentries");
    auto* clients = Child<QTableView>(w, "tblclients");
    QCOMPARE(fixed->model()->rowCount(), 4);
    const QStringList dates{"12-14-1997", "12-08-2026", "12-15-2026", "12-22-2026"};
    const QStringList whats{"found", "manual update", "manual update", "manual update"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(Cell(fixed, r, 0), dates[r]);
        QCOMPARE(Cell(fixed, r, 1), whats[r]);
    }
    // Columns: date, what, then each client's place and points, the latest leader first.
    const std::vector<HistoryEntry> entries = fx.season.entries();
    QCOMPARE(fixed->model()->columnCount(), 2 + 2 * 6);
    QCOMPARE(w->table().client(0).name, std::string("LUCIE ROY"));
    QCOMPARE(fixed->model()->headerData(2, Qt::Horizontal).toString(), "Place");
    QCOMPARE(fixed->model()->headerData(3, Qt::Horizontal).toString(), "Points");
    QCOMPARE(fixed->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
             "LUCIE ROY: Points");
    for (int r = 0; r < 4; ++r)
        for (const HistoryClient& c : entries[std::size_t(r)].clients) {
            std::size_t k = 0;
            while (w->table().client(k).follow != c.follow) ++k;
            QCOMPARE(Cell(clients, r, 2 + 2 * int(k)), QString::number(c.place));
            QCOMPARE(Cell(clients, r, 3 + 2 * int(k)), QString::number(c.points));
        }
    // Date and what stay beside the clients' columns, which scroll on their own.
    QVERIFY(!fixed->isColumnHidden(0) && !fixed->isColumnHidden(1) && fixed->isColumnHidden(2));
    QVERIFY(clients->isColumnHidden(0) && clients->isColumnHidden(1) &&
            !clients->isColumnHidden(2));
    QCOMPARE(clients->selectionModel(), fixed->selectionModel());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Shot(w, "history_window");
}

void HistoryWindowTest::moversAndBestWeekOfTheLatestUpdate() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QCOMPARE(Child<QLabel>(w, "lbllatest")->text(),
             "Latest update: the manual update of 12-22-2026, against the manual update of "
             "12-15-2026.");
    auto* movers = Child<QListWidget>(w, "lstmovers");
    auto* best = Child<QListWidget>(w, "lstbest");
    QVERIFY(movers->count() >= 2);
    QCOMPARE(movers->item(0)->text(), QString::fromUtf8("\u25b2 5  LUCIE ROY (6th to 1st)"));
    // Every other client went down a place.
    for (int i = 1; i < movers->count(); ++i)
        QVERIFY2(movers->item(i)->text().startsWith(QString::fromUtf8("\u25bc 1  ")),
                 qPrintable(movers->item(i)->text()));
    const HistoryClient leader = fx.season.entries().back().clients[0];
    QCOMPARE(best->item(0)->text(),
             QString("80 points  LUCIE ROY (1st, %1 in all)").arg(leader.points));
    QCOMPARE(best->count(), 5);
}

void HistoryWindowTest::chartOfTheTopAndOfPickedClients() {
    Fixture fx;
    fx.season.update("12-29-2026", "GALLANT", 1);
    QCOMPARE(fx.season.undo(), UndoOutcome::Done);  // the 12-29 update is undone
    HistoryWindow* w = fx.openHistory();
    HistoryChartWidget* chart = w->chart();
    auto seriesNames = [&] {
        QStringList names;
        for (QAbstractSeries* s : chart->chart()->series()) names << s->name();
        return names;
    };
    // The top ten of a pool of six: all six, by their latest place; undone entries left out.
    QCOMPARE(seriesNames().size(), 6);
    QCOMPARE(seriesNames().front(), "LUCIE ROY");
    auto* line = static_cast<QLineSeries*>(chart->chart()->series().front());
    QCOMPARE(line->count(), 4);  // found and three updates; not the undone one nor the undo
    QCOMPARE(line->at(0), QPointF(0, 6));
    QCOMPARE(line->at(3), QPointF(3, 1));
    auto* y = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).front());
    QVERIFY(y->isReverse());  // place 1 at the top
    QCOMPARE(y->min(), 0.5);
    QCOMPARE(y->max(), 6.5);

    Child<QSpinBox>(w, "spntop")->setValue(3);
    QCOMPARE(seriesNames().size(), 3);
    QCOMPARE(w->chartedClients(), (std::vector<std::size_t>{0, 1, 2}));

    // Picking in the list: found by typing, ticked with the keyboard.
    auto* find = Child<QLineEdit>(w, "txtfind");
    auto* list = Child<QListWidget>(w, "lstpick");
    QTest::keyClicks(find, "roy");
    int visible = 0;
    for (int i = 0; i < list->count(); ++i) visible += list->item(i)->isHidden() ? 0 : 1;
    QCOMPARE(visible, 1);
    list->item(0)->setCheckState(Qt::Checked);
    find->clear();
    list->item(4)->setCheckState(Qt::Checked);
    QVERIFY(Child<QRadioButton>(w, "optpicked")->isChecked());
    QCOMPARE(seriesNames(),
             (QStringList{"LUCIE ROY", QString::fromLatin1(w->table().client(4).name.c_str())}));
    // A reload (a new entry) keeps the picked clients.
    w->reload();
    QCOMPARE(seriesNames().size(), 2);
    Child<QRadioButton>(w, "opttop")->click();
    QCOMPARE(seriesNames().size(), 3);
    QTest::qWait(50);
    Shot(w, "history_chart");
}

void HistoryWindowTest::hoverShowsClientDatePlacePoints() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    HistoryChartWidget* chart = w->chart();
    auto* line = static_cast<QLineSeries*>(chart->chart()->series().front());
    const HistoryClient leader = fx.season.entries().back().clients[0];
    const QString expected =
        QString("LUCIE ROY\n12-22-2026 (manual update)\nPlace 1, %1 points").arg(leader.points);
    // The mouse over the last mark of the leader's line.
    const QPoint at = chart->mapFromScene(chart->chart()->mapToPosition(line->at(3), line));
    QTest::mouseMove(chart->viewport(), at + QPoint(0, 8));
    QTest::mouseMove(chart->viewport(), at);
    QTRY_COMPARE(chart->hoverText(), expected);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    // The mouse resting there: the application asks the view for its tooltip, and the text must
    // stay (the chart's scene, knowing no tooltip of its own, hid it at once).
    QHelpEvent rest(QEvent::ToolTip, at, chart->viewport()->mapToGlobal(at));
    QApplication::sendEvent(chart->viewport(), &rest);
    QTest::qWait(600);  // past the tooltip's hide delay (300 ms)
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    QCOMPARE(HistoryChartWidget::PointText(w->table(), 0, 3), expected);
}

void HistoryWindowTest::saveChartAsPngAndPdf_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "season.png" << 0 << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("pdf") << "season.pdf" << 1 << QByteArray("%PDF-");
}

void HistoryWindowTest::saveChartAsPngAndPdf() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QByteArray, magic);
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString path = fx.season.dir.file(name);
    fx.f.dialogs.answerFileOfKind(path, kind);
    QTest::mouseClick(Child<QPushButton>(w, "btnsavechart"), Qt::LeftButton);
    QCOMPARE(fx.f.dialogs.messages(), QStringList());
    const std::string bytes = ReadBytes(path);
    QVERIFY(QByteArray::fromStdString(bytes).startsWith(magic));
    if (kind == 1) {
        QCOMPARE(PdfPages(path), 1);
        const QString text = PdfText(path);
        QVERIFY2(text.contains("Places over the season"), qPrintable(text));
        QVERIFY(text.contains("LUCIE ROY"));
    } else {
        QImage image;
        QVERIFY(image.loadFromData(QByteArray::fromStdString(bytes), "PNG"));
        QCOMPARE(image.size(), w->chart()->size() * w->chart()->devicePixelRatio());
    }
}

void HistoryWindowTest::saveChartRefusesThePoolsOwnFiles() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    const PoolBytes before = fx.season.bytes();
    const std::string history = ReadBytes(fx.season.historyPath());
    fx.f.dialogs.answerFileOfKind(fx.season.pair.dataPath, 0);
    fx.f.dialogs.answerFileOfKind(fx.season.historyPath(), 1);
    QTest::mouseClick(Child<QPushButton>(w, "btnsavechart"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(w, "btnsavechart"), Qt::LeftButton);
    QCOMPARE(fx.f.dialogs.messages().size(), 2);
    for (const QString& m : fx.f.dialogs.messages())
        QVERIFY2(m.startsWith("The chart could not be saved.\r"), qPrintable(m));
    QCOMPARE(fx.season.bytes(), before);
    QCOMPARE(ReadBytes(fx.season.historyPath()), history);
}

void HistoryWindowTest::undoFromTheMenuAndTheWindow() {
    Fixture fx;
    std::vector<PoolBytes> states;
    {
        SeasonHistory h(fx.season.historyPath(), false);
        for (const HistoryEntry& e : h.entries(false)) states.push_back(h.bytesOf(e.id));
    }
    // From the menu: the question names the change and its date, and No changes nothing.
    fx.f.dialogs.answerMessage(MsgResult::No);
    fx.f.trigger("mnuiundo");
    QCOMPARE(fx.f.dialogs.asked().back().text,
             "Undo the manual update of 12-22-2026? The pool goes back to its state of "
             "12-15-2026.");
    QCOMPARE(fx.f.dialogs.asked().back().buttons, MsgButtons::YesNo);
    QCOMPARE(fx.f.dialogs.asked().back().defaultButton, MsgResult::No);
    QCOMPARE(fx.season.bytes(), states[3]);
    fx.f.dialogs.answerMessage(MsgResult::Yes);
    fx.f.trigger("mnuiundo");
    QCOMPARE(fx.season.bytes(), states[2]);
    // The open pool is the one put back.
    QCOMPARE(fx.f.app.pool.updateDate, std::string("12-15-2026"));
    QCOMPARE(fx.f.window->statusBar()->currentMessage(),
             "The manual update of 12-22-2026 is undone; the pool is back at its state of "
             "12-15-2026.");

    // From the window: each press walks back one more, and the window shows it.
    HistoryWindow* w = fx.openHistory();
    auto* undo = Child<QPushButton>(w, "btnundo");
    for (int k = 1; k >= 0; --k) {
        fx.f.dialogs.answerMessage(MsgResult::Yes);
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(fx.season.bytes(), states[std::size_t(k)]);
    }
    auto* fixed = Child<QTableView>(w, "tblentries");
    QCOMPARE(fixed->model()->rowCount(), 7);
    QCOMPARE(Cell(fixed, 6, 1), "undo of the manual update of 12-08-2026");
    QCOMPARE(Cell(fixed, 1, 1), "manual update (undone)");
    QVERIFY(fixed->model()->index(1, 1).data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(fx.f.app.pool.updateDate, std::string("12-14-1997"));
    // The found state is as far as it goes.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(fx.f.dialogs.asked().back().text, "Nothing left to undo.");
    QCOMPARE(fx.season.bytes(), states[0]);
    QCOMPARE(fx.season.reported, QStringList());
    QCOMPARE(fx.f.dialogs.unexpected(), 0);
}

void HistoryWindowTest::undoWaitsForAnUpdate() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QAction* undo = fx.f.window->findChild<QAction*>("mnuiundo");
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(undo->isEnabled());
    fx.f.app.updateRunning = true;
    QVERIFY(!undo->isEnabled());
    QVERIFY(!Child<QPushButton>(w, "btnundo")->isEnabled());
    const PoolBytes before = fx.season.bytes();
    undo->trigger();
    QCOMPARE(fx.season.bytes(), before);
    QCOMPARE(fx.f.dialogs.asked().size(), std::size_t(0));
    fx.f.app.updateRunning = false;
    QVERIFY(Child<QPushButton>(w, "btnundo")->isEnabled());
    // Season History only reads: it stays open to look at while an update waits.
    QVERIFY(fx.f.window->findChild<QAction*>("mnuihistory")->isEnabled());
}

void HistoryWindowTest::followsEntriesMadeElsewhere() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    w->setPollInterval(50);
    auto* fixed = Child<QTableView>(w, "tblentries");
    QCOMPARE(fixed->model()->rowCount(), 4);
    // Another program (a scheduled rinkbook-cli) records an update.
    QTest::qWait(20);
    fx.season.update("12-29-2026", "GALLANT", 2);
    QTRY_COMPARE_WITH_TIMEOUT(fixed->model()->rowCount(), 5, 5000);
    QCOMPARE(Cell(fixed, 4, 0), "12-29-2026");
    // Another pool opened in the main window: the window shows its history.
    fx.f.window->openPoolFile(fx.f.dir.file("sample.dat"));
    QTRY_COMPARE_WITH_TIMEOUT(Child<QLabel>(w, "lbltitle")->text(),
                              QString("sample.dat has no season history yet: it begins with the "
                                      "next change of the pool."),
                              5000);
    QCOMPARE(fixed->model()->rowCount(), 0);
}

// The entries are counted as they are read; Cancel keeps what the window showed (here nothing
// yet), and the next reading is whole.
void HistoryWindowTest::stoppedReadingKeepsWhatIsShown() {
    Fixture fx;
    int cancelled = 0;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = top->findChild<QProgressDialog*>(QStringLiteral("progress"));
                progress && top->objectName() == "frmhistory") {
                progress->cancel();
                ++cancelled;
            }
    });
    cancel.start(0);
    HistoryWindow* w = fx.openHistory();
    cancel.stop();
    QVERIFY(w);
    QVERIFY(cancelled > 0);
    auto* fixed = Child<QTableView>(w, "tblentries");
    QCOMPARE(Child<QLabel>(w, "lbltitle")->text(),
             QString("Reading the season history of sample.dat was stopped."));
    QCOMPARE(fixed->model()->rowCount(), 0);
    w->reload();
    QCOMPARE(fixed->model()->rowCount(), 4);
    QCOMPARE(Child<QLabel>(w, "lbltitle")->text(),
             "Season history of sample.dat: 4 entries, 6 clients");
}

void HistoryWindowTest::keyboard() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Every control is reached with Tab, and each button has its Alt key.
    QSet<QString> reached;
    for (int i = 0; i < 30; ++i) {
        if (QWidget* focus = QApplication::focusWidget()) reached.insert(focus->objectName());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
    }
    for (const char* name : {"tblentries", "tblclients", "lstmovers", "lstbest", "chart", "opttop",
                             "spntop", "txtfind", "lstpick", "btnsavechart", "btnundo", "btnclose"})
        QVERIFY2(reached.contains(name), name);
    for (const char* name : {"btnsavechart", "btnundo", "btnclose"})
        QVERIFY(Child<QPushButton>(w, name)->text().contains('&'));
    // Ctrl+Z in the history window is the menu's Undo Last Change.
    fx.f.dialogs.answerMessage(MsgResult::No);
    // (The menu's shortcuts work while the main window is on screen, as it always is.)
    fx.f.window->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(Child<QTableView>(w, "tblclients"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fx.f.dialogs.asked().size(), std::size_t(1));
    QVERIFY(fx.f.dialogs.asked().back().text.startsWith("Undo the manual update of 12-22-2026?"));
    // F1 has a topic of its own, in the help file.
    QCOMPARE(HelpTopicFor("frmhistory"), "history");
    bool found = false;
    for (const HelpContentsEntry& e :
         HelpContents(QString::fromStdString(ReadBytes(ShippedData("vovu.html")))))
        found = found || e.anchor == "history";
    QVERIFY(found);
    // Escape closes it.
    QTest::keyClick(Child<QTableView>(w, "tblclients"), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible() || w->isHidden());
}

// Closed and opened again: where it was, as large.
void HistoryWindowTest::placeRemembered() {
    Fixture fx;
    HistoryWindow* w = fx.openHistory();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect place(120, 80, 900, 640);
    w->setGeometry(place);
    QTRY_COMPARE(w->geometry(), place);
    w->close();
    QTRY_VERIFY(!fx.f.window->findChild<HistoryWindow*>("frmhistory"));
    w = fx.openHistory();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->geometry(), place);
    w->close();
}

void HistoryWindowTest::noHistoryYet() {
    MainWindowFixture f;
    f.window->openPoolFile(f.dir.file("sample.dat"));
    f.trigger("mnuihistory");
    QWidget* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmhistory" && top->isVisible()) w = top;
    QVERIFY(w);
    QCOMPARE(Child<QLabel>(w, "lbltitle")->text(),
             "sample.dat has no season history yet: it begins with the next change of the pool.");
    QCOMPARE(Child<QLabel>(w, "lbllatest")->text(), "No update is recorded yet.");
    QCOMPARE(Child<QTableView>(w, "tblentries")->model()->rowCount(), 0);
    // An empty chart: no axes (an empty one drew its title in the chart's corner), nothing to save.
    auto* chart = Child<HistoryChartWidget>(w, "chart");
    QVERIFY(chart->chart()->series().isEmpty());
    QVERIFY(chart->chart()->axes().isEmpty());
    QVERIFY(!Child<QPushButton>(w, "btnsavechart")->isEnabled());
    // Undo has nothing to go back to.
    f.trigger("mnuiundo");
    QCOMPARE(f.dialogs.messages(), QStringList{"Nothing left to undo."});
    QVERIFY(!QFileInfo::exists(f.dir.file("sample.history")));
}

QTEST_MAIN(HistoryWindowTest)
#include "test_history_window.moc"
