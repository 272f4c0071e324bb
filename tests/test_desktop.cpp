// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a desktop program: the status bar naming the open pool, Season > Recent
// Pools, the usual keys, Return in the standings window, and the remembered places of the added
// windows.

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "pool/pool_files.h"
#include "shell/main_window.h"
#include "shell/recent_pools.h"
#include "shell/recent_pools_menu.h"
#include "shell/shell.h"
#include "support/drawn_contrast.h"
#include "support/main_window_fixture.h"
#include "support/shots.h"
#include "support/window_driving.h"
#include "widgets/window_place.h"
#include "widgets/window_style.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The main window with the user's settings in a file that outlives it (the next run's).
struct Fixture : MainWindowFixture {
    explicit Fixture(const QString& settingsFile) : MainWindowFixture(QSize(1024, 768), false) {
        kept = std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
        services.settings = kept.get();
        // The window reads the settings when it is made: make it again over them.
        window = std::make_unique<MainWindow>(app, services);
        window->startUp();
    }
    std::unique_ptr<QSettings> kept;

    QLabel* status(const char* name) {
        return window->statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
    }
    // Another pool beside the sample: a copy of its pair under another name.
    QString copyOfSample(const QString& name) {
        WriteBytes(dir.file(name + ".def"), ReadBytes(dir.file("sample.def")));
        WriteBytes(dir.file(name + ".dat"), ReadBytes(dir.file("sample.dat")));
        return dir.file(name + ".dat");
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QList<QAction*> recentEntries() {
        window->recentPools().rebuild();
        return window->recentPools().menu()->actions();
    }
    void open(const QString& path) {
        dialogs.answerFile(path);
        trigger("mnuiopen");
    }
};

// The main window shown and active, so that its keys reach it.
void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    QString settingsFile() const { return config_.filePath("rinkbook.conf"); }

private slots:
    void init() { QFile::remove(settingsFile()); }

    // --- The status bar ---

    void statusBarNamesTheOpenPool() {
        Fixture f(settingsFile());
        QCOMPARE(f.status("statuspool")->text(), QStringLiteral("No pool open"));
        QVERIFY(f.status("statuspool")->toolTip().isEmpty());
        QVERIFY(f.status("statusclients")->isHidden());
        QVERIFY(f.status("statusdate")->isHidden());

        f.open(f.dir.file("sample.dat"));
        QVERIFY(f.app.pool.isOpen());
        QCOMPARE(f.status("statuspool")->text(), QStringLiteral("sample.dat"));
        QCOMPARE(f.status("statuspool")->toolTip(), f.dir.file("sample.dat"));
        QCOMPARE(f.status("statusclients")->text(),
                 QStringLiteral("%1 clients").arg(f.app.pool.clientCount.value()));
        QCOMPARE(f.status("statusdate")->text(),
                 QStringLiteral("Updated ") + QString::fromLatin1(f.app.pool.updateDate));
        QVERIFY(!f.status("statusclients")->isHidden());
        // The main window's own caption stays as it is.
        QCOMPARE(f.window->windowTitle(), QStringLiteral("RINKBOOK"));
        Activate(*f.window);
        Shot(f.window.get(), "desktop-status-bar");
    }

    void statusBarMessageKeepsItsPlace() {
        Fixture f(settingsFile());
        f.open(f.dir.file("sample.dat"));
        Activate(*f.window);
        // A command's result (an export, an undo) stands where the pool's fields were ...
        f.window->statusBar()->showMessage(QStringLiteral("Standings exported to x.html"), 60000);
        // ... and the window made active again (a dialog closed, another window left) must not
        // draw the fields over it.
        QWidget other;
        Activate(other);
        Activate(*f.window);
        QCOMPARE(f.window->statusBar()->currentMessage(),
                 QStringLiteral("Standings exported to x.html"));
        for (const char* name : {"statuspool", "statusclients", "statusdate"})
            QVERIFY2(!f.status(name)->isVisible(), name);
        // Once the message is gone the fields are back, with the pool as it is.
        f.window->statusBar()->clearMessage();
        for (const char* name : {"statuspool", "statusclients", "statusdate"})
            QVERIFY2(f.status(name)->isVisible(), name);
        QCOMPARE(f.status("statusdate")->text(),
                 QStringLiteral("Updated ") + QString::fromLatin1(f.app.pool.updateDate));
    }

    void statusBarFollowsAnUpdateAndAFailedOpen() {
        Fixture f(settingsFile());
        f.open(f.dir.file("sample.dat"));
        // A manual update with a new date: the status bar shows it once the update has ended.
        f.dialogs.answerInput(QStringLiteral("03-16-1998"));
        bool seen = false;
        auto watch = WhenShown(
            QStringLiteral("frmupdate"),
            [](QWidget* entry) {
                QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            },
            &seen);
        f.trigger("mnuiupdate");
        QVERIFY(seen);
        QCOMPARE(f.app.pool.updateDate, std::string("03-16-1998"));
        QCOMPARE(f.status("statusdate")->text(), QStringLiteral("Updated 03-16-1998"));

        // A pool that cannot be read leaves the open one named.
        WriteBytes(f.dir.file("broken.def"), "\"x\"\r\n");
        WriteBytes(f.dir.file("broken.dat"), "");
        f.open(f.dir.file("broken.dat"));
        QCOMPARE(f.status("statuspool")->text(), QStringLiteral("sample.dat"));
        QCOMPARE(f.window->recentPools().pools(), QStringList{f.dir.file("sample.dat")});
    }

    // --- Recent Pools ---

    void recentPoolsList_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("expected");
        const QStringList eight = {"/p/1.dat", "/p/2.dat", "/p/3.dat", "/p/4.dat",
                                   "/p/5.dat", "/p/6.dat", "/p/7.dat", "/p/8.dat"};
        // clang-format off
        QTest::newRow("first") << QStringList() << "/p/west.dat" << QStringList{"/p/west.dat"};
        QTest::newRow("newest first") << QStringList{"/p/a.dat"} << "/p/b.dat" << QStringList{"/p/b.dat", "/p/a.dat"};
        QTest::newRow("again moves up") << QStringList{"/p/a.dat", "/p/b.dat"} << "/p/b.dat" << QStringList{"/p/b.dat", "/p/a.dat"};
        QTest::newRow("header names the pool") << QStringList{"/p/a.dat"} << "/p/a.def" << QStringList{"/p/a.dat"};
        QTest::newRow("one pair, one entry") << QStringList{"/p/b.dat", "/p/a.dat"} << "/p/x/../a.dat" << QStringList{"/p/a.dat", "/p/b.dat"};
        QTest::newRow("ninth drops the oldest") << eight << "/p/9.dat" << (QStringList{"/p/9.dat"} + eight.mid(0, 7));
        QTest::newRow("stored list put right") << QStringList{"", "/p/a.dat", "/p/a.def", "/p/b.dat"} << "" << QStringList{"/p/a.dat", "/p/b.dat"};
        // clang-format on
    }

    void recentPoolsList() {
        QFETCH(QStringList, list);
        QFETCH(QString, opened);
        QFETCH(QStringList, expected);
        QCOMPARE(WithRecentPool(list, opened), expected);
    }

    void recentPoolsReopenAndGreyTheMissing() {
        const QString settings = settingsFile();
        QString west, east, sample;
        {
            Fixture f(settings);
            sample = f.dir.file("sample.dat");
            west = f.copyOfSample("west");
            east = f.copyOfSample("east");
            QList<QAction*> entries = f.recentEntries();
            QCOMPARE(entries.size(), 1);
            QVERIFY(!entries[0]->isEnabled());  // "No pools opened yet"
            f.open(west);
            f.open(sample);
            f.open(east);
            QCOMPARE(f.window->recentPools().pools(), (QStringList{east, sample, west}));

            // The entries as the organiser sees them, and one chosen: it opens that pool.
            entries = f.recentEntries();
            QCOMPARE(entries.size(), 3);
            QCOMPARE(entries[2]->text().section('\t', 0, 0), QStringLiteral("&3 west.dat"));
            QCOMPARE(entries[2]->toolTip(), west);
            entries[2]->trigger();
            QCOMPARE(f.app.pool.dataPath, west);
            QCOMPARE(f.status("statuspool")->text(), QStringLiteral("west.dat"));
            QCOMPARE(f.window->recentPools().pools(), (QStringList{west, east, sample}));

            // A pool whose header is gone is greyed, the others are not.
            QVERIFY(QFile::remove(f.dir.file("east.def")));
            entries = f.recentEntries();
            QCOMPARE(entries[1]->toolTip(), east + QStringLiteral(" (not found)"));
            QVERIFY(!entries[1]->isEnabled());
            QVERIFY(entries[0]->isEnabled() && entries[2]->isEnabled());
            // The next run is another process; the list is in the settings file.
            f.kept->sync();
        }
        Fixture again(settings);
        QCOMPARE(again.window->recentPools().pools().size(), 3);
        QCOMPARE(again.window->recentPools().pools().value(0), west);
    }

    void recentPoolsWaitForAnUpdate() {
        Fixture f(settingsFile());
        const QString west = f.copyOfSample("west");
        f.open(west);
        f.open(f.dir.file("sample.dat"));
        QAction* entry = f.action("mnuirecent");
        QVERIFY(entry->isEnabled());
        f.app.updateRunning = true;
        QVERIFY(!entry->isEnabled());
        f.app.updateRunning = false;
        QVERIFY(entry->isEnabled());
    }

    // --- Keys ---

    void usualKeysWithoutChangingTheMenus() {
        Fixture f(settingsFile());
        Activate(*f.window);
        QAction* open = f.action("mnuiopen");
        QAction* exit = f.action("mnuiexit");
        QCOMPARE(open->text(), QStringLiteral("O&pen..."));
        QVERIFY(open->shortcut().isEmpty());
        QCOMPARE(exit->text(), QStringLiteral("Exit"));
        QVERIFY(exit->shortcut().isEmpty());

        // Ctrl+O opens through the file dialog, as File > Open does.
        f.dialogs.answerFile(f.dir.file("sample.dat"));
        QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(f.app.pool.isOpen());
        QCOMPARE(f.dialogs.asked().back().kind, Asked::OpenFile);

        // While an update blocks Open, its key does nothing either; Exit stays usable (its key
        // is tried once the block is over).
        QSignalSpy exits(exit, &QAction::triggered);
        {
            CommandsBlocked blocked(*f.window);
            const std::size_t asked = f.dialogs.asked().size();
            QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(f.dialogs.asked().size(), asked);
            QVERIFY(exit->isEnabled());
            QCOMPARE(exits.count(), 0);
        }
        QTest::keyClick(f.window.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(exits.count(), 1);
        QVERIFY(!f.window->isVisible());
    }

    // Alt+S opens the Season menu, each of its entries has a mnemonic of its own, and the season
    // history and the export have keys.
    void seasonMenuKeys() {
        Fixture f(settingsFile());
        Activate(*f.window);
        f.open(f.dir.file("sample.dat"));
        QMenu* season = f.window->findChild<QMenu*>("mnuseason");
        QVERIFY(season);
        QCOMPARE(season->title(), QStringLiteral("&Season"));
        QString letters;
        for (QAction* a : season->actions()) {
            if (a->isSeparator()) continue;
            const qsizetype at = a->text().indexOf('&');
            QVERIFY2(at >= 0 && at + 1 < a->text().size() && a->text()[at + 1].isLetter(),
                     qPrintable(a->text()));
            const QChar letter = a->text()[at + 1].toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(a->text() + " repeats a mnemonic"));
            letters += letter;
        }
        QCOMPARE(f.action("mnuihistory")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QCOMPARE(f.action("mnuiexport")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QTest::keyClick(f.window.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(season->isVisible());
        QTest::keyClick(season, Qt::Key_Escape);
        QTRY_VERIFY(!season->isVisible());
        QTest::keyClick(f.window.get(), Qt::Key_H, Qt::ControlModifier);
        QWidget* history = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmhistory" && top->isVisible()) history = top;
        QVERIFY(history);
        history->close();
    }

    // Under a dark palette the form keeps its grey and black text, and what is around it (the
    // menu bar, the status bar, the season history and its chart) is the palette's, readable:
    // the contrast measured on the drawn pixels.
    void darkPaletteReadsAroundTheForms() {
        const QPalette light = QApplication::palette();
        const QPalette dark = DarkPalette();
        QApplication::setPalette(dark);
        struct Restore {
            QPalette palette;
            ~Restore() { QApplication::setPalette(palette); }
        } restore{light};

        Fixture f(settingsFile());
        f.window->resize(1024, 768);
        Activate(*f.window);
        f.open(f.dir.file("sample.dat"));
        QCOMPARE(f.window->palette().color(QPalette::Window), kWindowGrey);
        QCOMPARE(f.window->palette().color(QPalette::WindowText), QColor(Qt::black));
        for (QWidget* part : {static_cast<QWidget*>(f.window->menuBar()),
                              static_cast<QWidget*>(f.status("statuspool"))}) {
            const QImage shot = part->grab().toImage();
            Shot(shot, "dark-" + part->objectName());
            QVERIFY2(DrawnContrast(shot) >= 4.5,
                     qPrintable(part->objectName() + ": " + QString::number(DrawnContrast(shot))));
            QCOMPARE(part->palette().color(QPalette::Window), QColor(53, 53, 53));
        }
        f.trigger("mnuihistory");
        QWidget* history = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmhistory" && top->isVisible()) history = top;
        QVERIFY(history);
        auto* chart = history->findChild<QChartView*>("chart");
        QVERIFY(chart);
        QCOMPARE(chart->chart()->theme(), QChart::ChartThemeDark);
        auto* heading = history->findChild<QLabel*>("lbltitle");
        QVERIFY(heading && !heading->text().isEmpty());
        const QImage shot = heading->grab().toImage();
        Shot(history->grab().toImage(), "dark-history");
        QVERIFY2(DrawnContrast(shot) >= 4.5, qPrintable(QString::number(DrawnContrast(shot))));
        history->close();
    }

    void returnPagesTheStandings_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void returnPagesTheStandings() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f(settingsFile());
        f.open(f.dir.file("sample.dat"));
        f.trigger("mnuiclientstats");
        QWidget* standings = f.window->findChild<QWidget*>(QStringLiteral("frmplstats"));
        QVERIFY(standings && standings->isVisible());
        QLabel* name = standings->findChild<QLabel*>(QStringLiteral("Label(0)"));
        const QString first = QString::fromLatin1(f.app.pool.clients[1].name).trimmed();
        const QString second = QString::fromLatin1(f.app.pool.clients[2].name).trimmed();
        QCOMPARE(name->text().trimmed(), first);
        QTest::keyClick(standings, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(name->text().trimmed(), second);

        // On Cancel, Return presses Cancel.
        auto* cancel = standings->findChild<QPushButton*>(QStringLiteral("btncancel"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!standings->isVisible() || standings->isHidden());
    }

    // --- The added windows' places ---

    void addedWindowsKeepTheirPlace() {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        // A window as an added one is made: its name, a first size, then its remembered place.
        auto make = [](const char* name, QSettings* kept, bool* restored = nullptr) {
            auto window = std::make_unique<QWidget>();
            window->setObjectName(name);
            window->resize(200, 100);
            const bool put = RememberWindowPlace(*window, kept);
            if (restored) *restored = put;
            return window;
        };
        const QRect place(140, 120, 420, 300);
        bool restored = true;
        {
            auto window = make("frmtestadded", &settings, &restored);
            QVERIFY(!restored);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->setGeometry(place);
            QTRY_COMPARE(window->geometry(), place);
            window->close();
        }
        auto again = make("frmtestadded", &settings, &restored);
        QVERIFY(restored);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        QCOMPARE(again->geometry(), place);

        // Another window has a place of its own; without settings nothing is kept.
        QCOMPARE(make("frmtestother", &settings)->size(), QSize(200, 100));
        QCOMPARE(make("frmtestadded", nullptr)->size(), QSize(200, 100));
    }

    // --- A pool named at start ---

    // The help window and a message shown while no window is active have no parent: they
    // carry the program's icon all the same.
    void windowsWithoutParentCarryTheProgramIcon() {
        Fixture f(settingsFile());
        QVERIFY(!f.window->windowIcon().isNull());
        QWidget lone;
        QVERIFY(!lone.windowIcon().isNull());
        QCOMPARE(lone.windowIcon().cacheKey(), f.window->windowIcon().cacheKey());
    }

    void poolNamedAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("data file") << "sample.dat";
        QTest::newRow("header") << "sample.def";
    }

    void poolNamedAtStart() {
        QFETCH(QString, name);
        Fixture f(settingsFile());
        QVERIFY(f.window->openPoolFile(f.dir.file(name)));
        QCOMPARE(f.app.pool.dataPath, f.dir.file("sample.dat"));
        QCOMPARE(f.app.pool.headerPath, f.dir.file("sample.def"));
        QVERIFY(f.window->poolOpenState());
        QVERIFY(f.dialogs.asked().empty());
    }

    void missingPoolNamedAtStartIsReported() {
        Fixture f(settingsFile());
        QVERIFY(!f.window->openPoolFile(f.dir.file("gone.dat")));
        QVERIFY(!f.window->poolOpenState());
        QCOMPARE(f.dialogs.messages().size(), 1);
        QVERIFY(f.dialogs.messages()[0].startsWith("The pool could not be opened.\r"));
        QVERIFY(f.dialogs.messages()[0].contains(f.dir.file("gone.def")));
        QCOMPARE(f.status("statuspool")->text(), QStringLiteral("No pool open"));
        QVERIFY(f.window->recentPools().pools().isEmpty());
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
