// SPDX-License-Identifier: GPL-3.0-or-later
// "Export Standings..." in the Season menu, driven as the organiser drives it: the save dialog's
// kinds, each format written from the open pool, refusals and failures told in a message.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "pool/pool_files.h"
#include "publish/export_commands.h"
#include "publish/export_standings.h"
#include "publish/season_standings.h"
#include "support/main_window_fixture.h"
#include "support/pdf_text.h"
#include "support/shots.h"
#include "support/window_driving.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Stands in for the desktop's file manager: QDesktopServices hands it the addresses it opens.
class FileManager : public QObject {
    Q_OBJECT
public:
    // Qt finds the slot by its name, "open", through the meta-object, so renaming that slot or
    // dropping Q_OBJECT still compiles but breaks the delivery.
    FileManager() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is registered for the whole process, so it is taken back with the object; tests
    // that run later get Qt's ordinary handling of file addresses again.
    ~FileManager() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Starts a test with sample.dat already open. The pool is opened through the menu entry, as a user
// would, so the window's own state follows from the opening and is not set by hand.
struct Fixture : MainWindowFixture {
    Fixture() {
        // The answer has to be queued before the trigger, because the file dialog is asked for
        // while the menu entry's handler is still running.
        dialogs.answerFile(dir.file(QStringLiteral("sample.dat")));
        trigger("mnuiopen");
        // Forgets the open dialog, so that asked().size() == 1 and asked().front() in the tests
        // below speak of the export's dialog.
        dialogs.clear();
    }
    QAction* exportEntry() const {
        return window->findChild<QAction*>(QStringLiteral("mnuiexport"));
    }
    // What a correct file holds, computed by the formatter from the window's pool in memory.
    // Comparing with it proves that the window hands the right pool and format on and writes the
    // bytes unchanged; it does not test the formatter's own output. It suits cases where memory
    // and disk agree; the two tests where they differ build their expectation from the files
    // instead.
    std::string expected(ExportFormat format) const {
        return FormatStandings(CollectSeasonStandings(app.pool, nullptr), format,
                               ReadProgramIcon(dir.path()));
    }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared here and calls a slot once for
// every row of the _data slot that bears its name. A test builds its own fixture, so none depends
// on what an earlier one wrote.
class PublishWindowTest : public QObject {
    Q_OBJECT
private slots:
    void entryInTheSeasonMenu();
    void eachKindWritesItsFormat_data();
    void eachKindWritesItsFormat();
    void pdfReportOfTheOpenPool();
    void refusedTargetsAreTold_data();
    void refusedTargetsAreTold();
    void cancelledDialogWritesNothing();
    void stoppedExportWritesNothing_data();
    void stoppedExportWritesNothing();
    void failedWriteIsTold();
    void poolChangedByAnotherProgram();
    void cancelledUpdateIsNotExported();
    void exportAllWritesTheThree();
    void exportAllByTheRoutinesNames();
    void exportAllWritesAllOrNone();
};

void PublishWindowTest::entryInTheSeasonMenu() {
    // The plain window fixture is used here and not Fixture, since the entry must first be seen
    // while no pool is open.
    MainWindowFixture f;
    QAction* entry = f.window->findChild<QAction*>(QStringLiteral("mnuiexport"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("&Export Standings..."));
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QMenu* season = f.window->findChild<QMenu*>(QStringLiteral("mnuseason"));
    QVERIFY(season && season->actions().contains(entry));
    QVERIFY(!entry->isEnabled());  // no pool yet
    // A disabled action must do nothing when triggered: the empty list on the next line shows that
    // no dialog came up.
    entry->trigger();
    QVERIFY(f.dialogs.asked().empty());
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.trigger("mnuiopen");
    QVERIFY(entry->isEnabled());
}

void PublishWindowTest::eachKindWritesItsFormat_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");  // -1: as the name's suffix says
    QTest::addColumn<int>("format");
    // clang-format off
    QTest::newRow("page") << "week 12.html" << -1 << int(ExportFormat::Html);
    QTest::newRow("table") << "week12.csv" << -1 << int(ExportFormat::Csv);
    // Both tables share the suffix .csv, so the name cannot tell them apart; kind 2, the third in
    // the dialog's list, is what asks for a row per pick.
    QTest::newRow("table, a row per pick") << "picks.csv" << 2 << int(ExportFormat::CsvPicks);
    // Kind 1 is the plain CSV table. The suffix .txt names no format of the list, so the chosen
    // kind has to decide.
    QTest::newRow("the kind, whatever the name") << "standings.txt" << 1 << int(ExportFormat::Csv);
    // clang-format on
}

void PublishWindowTest::eachKindWritesItsFormat() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(int, format);
    Fixture f;
    // The kind is an index into ExportKinds(), counted from 0; with -1 the window has to work the
    // format out from the file name.
    f.dialogs.answerFileOfKind(f.dir.file(file), kind);
    f.exportEntry()->trigger();
    QCOMPARE(f.dialogs.asked().size(), std::size_t{1});
    const Asked& asked = f.dialogs.asked().front();
    QCOMPARE(asked.kind, Asked::SaveFile);
    QCOMPARE(asked.title, QStringLiteral("Export Standings"));
    QCOMPARE(asked.text, f.dir.file(QStringLiteral("sample.html")));  // beside the pool, its name
    // Qt's file dialogs take their filters as one string with ";;" between them, hence the join.
    QCOMPARE(asked.defaultText, ExportKinds().join(";;"));
    // The order matters as much as the words: the rows of the data tables select a format by its
    // position here, from 0 for the web page to 3 for the PDF report.
    QCOMPARE(ExportKinds(),
             QStringList({"Web page (*.html)", "CSV table (*.csv)",
                          "CSV table, a row per pick (*.csv)", "PDF report (*.pdf)"}));
    // The whole file is compared byte for byte, so a changed line ending or a byte added on the
    // way to disk would fail.
    QCOMPARE(f.dir.read(file), f.expected(static_cast<ExportFormat>(format)));
    QVERIFY(f.window->statusBar()->currentMessage().contains(file));
    QCOMPARE(f.dialogs.unexpected(), 0);
}

// Cancel in the PDF's progress dialog: the file stays as it was, and the status bar says so.
// Each kind counts its work in a dialog whose Cancel leaves the file there as it was.
void PublishWindowTest::stoppedExportWritesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");  // of the file dialog's list
    QTest::newRow("page") << "report.html" << 0;
    QTest::newRow("table") << "report.csv" << 1;
    QTest::newRow("table of picks") << "report.csv" << 2;
    QTest::newRow("PDF report") << "report.pdf" << 3;
}

void PublishWindowTest::stoppedExportWritesNothing() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    Fixture f;
    // A file is put there first, so the test can tell "left as it was" from "never created". It is
    // also why the window asks whether to replace it, which the Yes below answers.
    f.dir.write(file, "the last one");
    f.dialogs.answerFileOfKind(f.dir.file(file), kind);
    f.dialogs.answerMessage(MsgResult::Yes);  // replace the last one
    // trigger() comes back when the export is over, so Cancel has to be pressed from inside that
    // call. A timer of interval 0 fires whenever the export lets events through, and looks for the
    // progress dialog by its object name.
    QTimer cancel;
    int cancelled = 0;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        // The timer may fire before the dialog exists, for instance while the question is open;
        // the search then gives null and the tick does nothing.
        if (auto* progress = f.window->findChild<QProgressDialog*>(QStringLiteral("progress"))) {
            progress->cancel();
            ++cancelled;
        }
    });
    cancel.start(0);
    f.exportEntry()->trigger();
    // Guards the test itself: without a cancel that really reached a dialog, the checks below
    // would say nothing about stopping.
    QVERIFY(cancelled > 0);
    QCOMPARE(f.dir.read(file), std::string("the last one"));
    QCOMPARE(f.window->statusBar()->currentMessage(),
             QStringLiteral("Export stopped: nothing was written."));
    // Stopping is the user's own wish, so it is told in the status bar and brings up no message of
    // its own.
    QCOMPARE(f.dialogs.messages().size(), 1);  // the question whether to replace it
}

void PublishWindowTest::pdfReportOfTheOpenPool() {
    Fixture f;
    // No kind is given with this answer, so the suffix .pdf is what leads to the report.
    f.dialogs.answerFile(f.dir.file(QStringLiteral("report.pdf")));
    f.exportEntry()->trigger();
    // The PDF is judged by the text drawn from it, unlike the page and the tables, which are
    // compared as bytes.
    const QString text = PdfText(f.dir.file(QStringLiteral("report.pdf")));
    QVERIFY(text.contains(QStringLiteral("Standings as of 12-14-1997")));
    // Clients are numbered from 1, so the loop runs up to and including clientCount and leaves
    // element 0 alone.
    for (int c = 1; c <= f.app.pool.clientCount.value(); ++c)
        QVERIFY(text.contains(QString::fromLatin1(f.app.pool.clients[c].name)));
    // The total is left out of the search, so the check holds however many pages the report takes.
    QVERIFY(text.contains(QStringLiteral("Page 1 of ")));
    QVERIFY(f.dialogs.messages().isEmpty());
}

void PublishWindowTest::refusedTargetsAreTold_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("the data file") << "sample.dat" << "This is a file of the pool itself; a report never writes over it.";
    // The header is guarded as well as the data file: a pool is the pair of them, and losing
    // either would spoil it.
    QTest::newRow("the header") << "sample.def" << "This is a file of the pool itself; a report never writes over it.";
    QTest::newRow("a folder") << "art" << "This is not a regular file; a report is written only to a file.";
    // clang-format on
}

void PublishWindowTest::refusedTargetsAreTold() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    Fixture f;
    // Both files are read before the export, so that the last two checks can show that their
    // contents did not change.
    const std::string data = f.dir.read(QStringLiteral("sample.dat"));
    const std::string header = f.dir.read(QStringLiteral("sample.def"));
    // Kind 0 makes this a valid request for a web page whatever the suffix, so the refusal must
    // come from the target and not from an unknown format.
    f.dialogs.answerFileOfKind(f.dir.file(file), 0);
    f.exportEntry()->trigger();
    // The complete list is compared, so the refusal is the one message: the user is not first
    // asked whether to replace a file that will be refused anyway.
    QCOMPARE(f.dialogs.messages(),
             QStringList{"The standings cannot be saved as " + f.dir.file(file) + ".\r" + reason});
    QCOMPARE(f.dialogs.asked().back().icon, MsgIcon::Exclamation);
    QCOMPARE(f.dir.read(QStringLiteral("sample.dat")), data);
    QCOMPARE(f.dir.read(QStringLiteral("sample.def")), header);
}

void PublishWindowTest::cancelledDialogWritesNothing() {
    Fixture f;
    // Hidden entries are listed too, so a temporary file left behind under a dotted name would be
    // noticed.
    const QStringList before = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    // A null name is what Qt's file dialog gives back when the user cancels it.
    f.dialogs.answerFile(QString());
    f.exportEntry()->trigger();
    QCOMPARE(f.dialogs.asked().size(), std::size_t{1});
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void PublishWindowTest::failedWriteIsTold() {
    Fixture f;
    // The folder in this path is not created, so the file cannot be opened for writing, although
    // the name itself is a proper one.
    const QString target = f.dir.file(QStringLiteral("missing folder/s.html"));
    f.dialogs.answerFile(target);
    f.exportEntry()->trigger();
    const QStringList messages = f.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    // The check stops after the file's name, because the reason that follows is not fixed by this
    // test; it is printed when the check fails.
    QVERIFY2(messages[0].startsWith("The standings could not be exported.\rFile: " + target + "\r"),
             qPrintable(messages[0]));
    // A failed export must not leave a line in the status bar that could be read as success.
    QVERIFY(f.window->statusBar()->currentMessage().isEmpty());
}

void PublishWindowTest::poolChangedByAnotherProgram() {
    // A scheduled job updates the pool's files while the window holds the pool it read earlier:
    // the page exported is the pool as its files hold it, and the window follows them.
    Fixture f;
    // The edits are made on a copy. The window's pool keeps the older values until the export, so
    // finding the new ones in f.app.pool afterwards proves that it was read again.
    PoolState changed = f.app.pool;
    changed.updateDate = "12-21-1997";
    changed.clients[6].goals = 400;  // LUCIE ROY, last, goes first
    changed.clients[6].points = 731;
    // The copy carries the paths of the pool it was taken from, so this writes over the very files
    // the window has open.
    SavePool(changed);
    // The expectation comes from the saved files and not from the edited copy or the window's
    // pool, so it is independent of what the window does next.
    const PoolState onDisk = OpenPoolFiles(f.dir.file(QStringLiteral("sample.dat")), QDate());
    f.dialogs.answerFileOfKind(f.dir.file(QStringLiteral("week.html")), 0);
    f.exportEntry()->trigger();
    const std::string page = f.dir.read(QStringLiteral("week.html"));
    QCOMPARE(page, FormatStandings(CollectSeasonStandings(onDisk, nullptr), ExportFormat::Html,
                                   ReadProgramIcon(f.dir.path())));
    QVERIFY(page.find("12-21-1997") != std::string::npos);
    QCOMPARE(f.app.pool.updateDate, std::string("12-21-1997"));
    QCOMPARE(f.app.pool.clients[6].goals.value(), 400);
    QCOMPARE(f.dialogs.messages(),
             QStringList{"The pool " + f.dir.file(QStringLiteral("sample.dat")) +
                         " was changed by another program since it was opened or last saved "
                         "here.\rIt has been read again from its files, so the standings "
                         "exported are those it holds now."});
    // Unchanged since: the next export just writes.
    f.dialogs.clear();
    f.dialogs.answerFileOfKind(f.dir.file(QStringLiteral("again.html")), 0);
    f.exportEntry()->trigger();
    // The same page without a second message shows that reading again also renewed what the window
    // compares the files with; otherwise it would report the same change at every export.
    QCOMPARE(f.dir.read(QStringLiteral("again.html")), page);
    QVERIFY(f.dialogs.messages().isEmpty());
}

void PublishWindowTest::cancelledUpdateIsNotExported() {
    // A manual update cancelled at the entry window keeps its new date in the window's memory
    // only; the standings sent out are the pool as saved.
    Fixture f;
    // Taken before the update starts, because the window's pool will no longer equal its files
    // once the new date is entered.
    const PoolState saved = OpenPoolFiles(f.dir.file(QStringLiteral("sample.dat")), QDate());
    f.dialogs.answerInput(QStringLiteral("03-16-1998"));
    bool seen = false;
    // Arranged before the menu entry is triggered, since the entry window is met while that call
    // runs. The flag shows that it really appeared, so a missing window cannot pass for a
    // cancelled one.
    auto cancel = WhenShown(
        QStringLiteral("frmupdate"),
        [](QWidget* entry) {
            QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        },
        &seen);
    f.trigger("mnuiupdate");
    QVERIFY(seen);
    QCOMPARE(f.app.pool.updateDate, std::string("03-16-1998"));  // in memory only
    f.dialogs.clear();
    f.dialogs.answerFileOfKind(f.dir.file(QStringLiteral("week.html")), 0);
    f.exportEntry()->trigger();
    QCOMPARE(f.dir.read(QStringLiteral("week.html")),
             FormatStandings(CollectSeasonStandings(saved, nullptr), ExportFormat::Html,
                             ReadProgramIcon(f.dir.path())));
    // Checks the old date by itself as well, so the test does not rest on the comparison with a
    // formatted page alone.
    QVERIFY(f.dir.read(QStringLiteral("week.html")).find("12-14-1997") != std::string::npos);
}

void PublishWindowTest::exportAllWritesTheThree() {
    Fixture f;
    // A widget counts as visible to Qt when its window is shown too; without this the check of the
    // Open Folder button's isVisible() would fail.
    f.window->show();
    QAction* entry = f.window->findChild<QAction*>(QStringLiteral("mnuiexportall"));
    QVERIFY(entry && entry->isEnabled());
    QCOMPARE(entry->text().remove(QLatin1Char('&')), QStringLiteral("Export All..."));
    QDir(f.dir.path()).mkdir(QStringLiteral("out"));
    const QString out = f.dir.file(QStringLiteral("out"));
    f.dialogs.answerFile(out);
    entry->trigger();
    QCOMPARE(f.dialogs.asked().size(), std::size_t{1});
    QCOMPARE(f.dialogs.asked().front().kind, Asked::Folder);
    QCOMPARE(f.dialogs.asked().front().title, QStringLiteral("Export All"));
    QCOMPARE(f.dialogs.asked().front().text, f.dir.path());  // beside the pool
    QCOMPARE(f.dir.read(QStringLiteral("out/index.html")), f.expected(ExportFormat::Html));
    QCOMPARE(f.dir.read(QStringLiteral("out/standings.csv")), f.expected(ExportFormat::Csv));
    QVERIFY(PdfText(f.dir.file(QStringLiteral("out/standings.pdf")))
                .contains(QStringLiteral("Standings as of 12-14-1997")));
    QCOMPARE(f.window->statusBar()->currentMessage(),
             QStringLiteral("Standings exported to %1: index.html, standings.csv, standings.pdf")
                 .arg(out));
    // The status bar's button opens the folder in the desktop's file manager.
    auto* open = f.window->statusBar()->findChild<QPushButton*>(QStringLiteral("btnopenexport"));
    QVERIFY(open && open->isVisible());
    QCOMPARE(open->text(), QStringLiteral("Open Folder"));
    QCOMPARE(open->accessibleName(), QStringLiteral("Open the folder %1").arg(out));
    Shot(f.window.get(), "export-all-status");
    // Put in place just before the click, so the test opens no real file manager and the list
    // holds the address from this click alone.
    FileManager files;
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(files.opened, QList<QUrl>{QUrl::fromLocalFile(out)});
    QCOMPARE(f.dialogs.unexpected(), 0);

    // Again: the program's own files are replaced without a question.
    f.dialogs.clear();
    f.dialogs.answerFile(out);
    entry->trigger();
    // Messages are counted among the things asked, so a total of one means the folder chooser and
    // no question about the three files already there.
    QCOMPARE(f.dialogs.asked().size(), std::size_t{1});
    // Left without a folder: nothing asked further, nothing written.
    f.dialogs.clear();
    f.dialogs.answerFile(QString());
    const QStringList before = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    entry->trigger();
    QCOMPARE(f.dialogs.asked().size(), std::size_t{1});
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void PublishWindowTest::exportAllByTheRoutinesNames() {
    // The weekly routine's [publish]: its folder is where the chooser starts, its names are used.
    Fixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("site"));
    const QString site = f.dir.file(QStringLiteral("site"));
    // The settings lie beside the pool under its base name, sample.season for sample.dat. This
    // test rewrites them between exports without opening the pool again, so each export must read
    // them afresh.
    f.dir.write(QStringLiteral("sample.season"),
                ("[publish]\nfolder = \"" + site.toStdString() +
                 "\"\nhtml-name = \"week.html\"\ncsv-name = \"week.csv\"\npdf-name = "
                 "\"week.pdf\"\n"));
    f.dialogs.answerFile(site);
    f.trigger("mnuiexportall");
    QCOMPARE(f.dialogs.asked().front().text, site);
    // QDir sorts by name unless told otherwise, hence csv, html, pdf. The exact list also shows
    // that no file was written under the default names.
    QCOMPARE(QDir(site).entryList(QDir::Files), QStringList({"week.csv", "week.html", "week.pdf"}));
    QCOMPARE(f.dir.read(QStringLiteral("site/week.csv")), f.expected(ExportFormat::Csv));

    // A name that is a file of the pool itself: refused before anything is written.
    f.dir.write(QStringLiteral("sample.season"), "[publish]\ncsv-name = \"sample.dat\"\n");
    const std::string data = f.dir.read(QStringLiteral("sample.dat"));
    f.dialogs.clear();
    // The pool's own folder is chosen, so the configured csv-name joins with it to form the path
    // of the data file itself.
    f.dialogs.answerFile(f.dir.path());
    f.trigger("mnuiexportall");
    QCOMPARE(f.dialogs.messages(),
             QStringList{"The standings cannot be saved as " + f.dir.file("sample.dat") +
                         ".\rThis is a file of the pool itself; a report never writes over it."});
    QCOMPARE(f.dir.read(QStringLiteral("sample.dat")), data);
    // The page has no configured name here and would have become index.html. Its absence shows
    // that the targets are checked before the first file is written.
    QVERIFY(!QFileInfo::exists(f.dir.file(QStringLiteral("index.html"))));

    // Settings that cannot be read: told, no folder asked for.
    f.dir.write(QStringLiteral("sample.season"), "[publish\n");
    f.dialogs.clear();
    f.trigger("mnuiexportall");
    // The one thing asked is the message itself; a folder chooser before or after it would make
    // two.
    QCOMPARE(f.dialogs.asked().size(), std::size_t{1});
    QVERIFY(f.dialogs.messages().front().startsWith("The standings could not be exported.\r"));
}

void PublishWindowTest::exportAllWritesAllOrNone() {
    Fixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("out"));
    const QString out = f.dir.file(QStringLiteral("out"));
    f.dir.write(QStringLiteral("out/standings.csv"), "last week's");
    // A file the program did not write is replaced only when the organiser says so.
    f.dialogs.answerFile(out);
    f.dialogs.answerMessage(MsgResult::No);
    f.trigger("mnuiexportall");
    QCOMPARE(f.dialogs.messages().size(), 1);
    // One file stood in the way, yet No holds back all three: neither the page nor the PDF appears
    // beside the old table.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{"standings.csv"});
    // Cancel while the PDF is drawn: neither the page nor the table is written.
    f.dialogs.clear();
    f.dialogs.answerFile(out);
    f.dialogs.answerMessage(MsgResult::Yes);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* progress = f.window->findChild<QProgressDialog*>(QStringLiteral("progress")))
            progress->cancel();
    });
    cancel.start(0);
    f.trigger("mnuiexportall");
    cancel.stop();
    // This test does not count its cancels; the status text is what proves that the export was
    // stopped and did not fail or finish.
    QCOMPARE(f.window->statusBar()->currentMessage(),
             QStringLiteral("Export stopped: nothing was written."));
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{"standings.csv"});
    // The organiser had agreed to replace this table, but that agreement is not acted on until the
    // whole set is ready.
    QCOMPARE(f.dir.read(QStringLiteral("out/standings.csv")), std::string("last week's"));
}

// The tests need widgets, so this main creates a full QApplication. The .moc file is included
// below because the classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(PublishWindowTest)
#include "test_publish_window.moc"
