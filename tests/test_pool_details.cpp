// SPDX-License-Identifier: GPL-3.0-or-later
// Season > "Pool Details..." (frmpooldetails) as the organiser uses it: the pool's title, note,
// language and display names, the prizes, saved into NAME.season by the settings reader's rules;
// what another window saved meanwhile kept; refused values told, nothing saved.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include "platform/translations.h"
#include "pool/pool_files.h"
#include "pool/season_settings.h"
#include "publish/export_standings.h"
#include "publish/pool_details_window.h"
#include "publish/prizes.h"
#include "publish/season_standings.h"
#include "support/french_language.h"
#include "support/main_window_fixture.h"
#include "support/shots.h"
#include "support/window_driving.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Drives the Pool Details window by the object names of its widgets and checks what a save leaves
// in sample.season, the settings file beside the opened sample pool. Each test builds its own
// fixture, so it starts from a main window with the pool already open and a settings file it
// writes itself or leaves out. Text and clicks go in through type() and choose(), and a save is
// made by the Save button or by calling save(). Results are read back from three places: the
// file's text, the settings parsed from it, and the labels of the form. Scripted dialogs answer
// the questions and record the messages, so an empty message list proves that nothing was refused.
struct Fixture : MainWindowFixture {
    // The file answer is queued before the menu action, which asks for the file while it runs.
    // clear() then empties the record, so a test's check of messages() counts only what the test
    // itself caused.
    Fixture() {
        window->show();
        dialogs.answerFile(dir.file(QStringLiteral("sample.dat")));
        trigger("mnuiopen");
        dialogs.clear();
    }
    QString settingsPath() const { return dir.file(QStringLiteral("sample.season")); }
    // Returns null when no window of that name is found or it is not exposed in time. The lookup
    // is by name under the main window, so a test that saves or closes and then reopens waits for
    // the old window to go first; otherwise this could hand back the one being closed.
    PoolDetailsWindow* open() {
        trigger("mnuipooldetails");
        auto* w = window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails"));
        if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
        return w;
    }
    // Real key events are sent, so the form reacts as it does to a user; an empty text just leaves
    // the box cleared. The box must be enabled, because a disabled widget ignores keys: callers
    // choose the matching radio button first.
    static void type(QWidget* w, const char* name, const QString& text) {
        auto* box = Child<QLineEdit>(w, QLatin1String(name));
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void choose(QWidget* w, const char* name) {
        QTest::mouseClick(Child<QRadioButton>(w, QLatin1String(name)), Qt::LeftButton);
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data fills the
// rows for the slot of the same name.
class PoolDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void entryAndTabs();
    void savedIntoTheSeasonFile();
    void refusedValuesSaveNothing_data();
    void refusedValuesSaveNothing();
    void unreadableSettingsStayAsTheyAre();
    void prizesNowFollowTheForm();
    void placesBeforeTheMoney();
    // Last: it puts the whole program in French for the rest of the run.
    void frenchWindowWritesADecimalComma();
};

void PoolDetailsTest::entryAndTabs() {
    MainWindowFixture none;
    QAction* entry = none.window->findChild<QAction*>(QStringLiteral("mnuipooldetails"));
    QVERIFY(entry);
    // The ampersand only marks the menu's shortcut letter, so it is dropped before the caption is
    // compared.
    QCOMPARE(entry->text().remove(QLatin1Char('&')), QStringLiteral("Pool Details..."));
    QVERIFY(!entry->isEnabled());  // no pool yet

    Fixture f;
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Pool Details - sample"));
    QTabWidget* tabs = w->tabs();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Pool"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Prizes"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Scoring"));
    // Without a settings file: every default, the file's name offered as the title.
    QCOMPARE(Child<QLineEdit>(w, "txttitle")->placeholderText(), QStringLiteral("sample"));
    QVERIFY(Child<QRadioButton>(w, "optnoprizes")->isChecked());
    // The fee box opens only with its own radio button, and "no prizes" is the one chosen here.
    QVERIFY(!Child<QLineEdit>(w, "txtfee")->isEnabled());
    Shot(w, "frmpooldetails");
    tabs->setCurrentIndex(1);
    Shot(w, "frmpooldetails-prizes");
    // A second look brings the same window forward.
    QCOMPARE(f.open(), w);
    // Saving without a change writes no setting: the pool behaves as it did without the file.
    QVERIFY(w->save());
    // Not even an empty section header may be written for a form left at its defaults.
    QCOMPARE(f.dir.read(QStringLiteral("sample.season")), std::string());
}

void PoolDetailsTest::savedIntoTheSeasonFile() {
    Fixture f;
    // The weekly routine's sections stand in the file already.
    f.dir.write(QStringLiteral("sample.season"), "[publish]\nfolder = \"/srv/pool\"\n");
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    Fixture::type(w, "txttitle", QStringLiteral("West Hockey Pool <2026>"));
    QTest::keyClicks(Child<QPlainTextEdit>(w, "txtnote"),
                     QStringLiteral("Fees by Friday & thanks"));
    auto* language = Child<QComboBox>(w, "cmblanguage");
    language->setCurrentIndex(language->findData(QStringLiteral("fr")));
    // Without a point QTest clicks the middle of the widget, but a check box answers only on its
    // mark and its text. A point near the left edge hits the mark however wide the layout makes
    // the widget.
    QTest::mouseClick(Child<QCheckBox>(w, "chkdisplaynames"), Qt::LeftButton,
                      Qt::KeyboardModifiers(), QPoint(5, 5));
    w->tabs()->setCurrentIndex(1);
    Fixture::choose(w, "optfee");
    Fixture::type(w, "txtfee", QStringLiteral("12.5"));
    Fixture::type(w, "txtcurrency", QStringLiteral("CAD"));
    Fixture::choose(w, "optsplits");
    // Commas and blanks both separate places, so this mixed list must read as 60, 25 and 15, which
    // total 100.
    Fixture::type(w, "txtsplits", QStringLiteral("60, 25 15"));
    // Meanwhile the routine's window saves a section of its own.
    SeasonSettings routine = ReadSeasonSettings(f.settingsPath());
    routine.source.kind = QStringLiteral("league");
    routine.source.season = QStringLiteral("2026-2027");
    // From here the file differs from what the form read when it opened. Saving the form must
    // therefore change only the form's own settings; writing back everything as it stood at
    // opening would lose the league source, which the check of source.season below would catch.
    SaveSeasonSettings(f.settingsPath(), routine);

    QTest::mouseClick(Button(w, "btnsave"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList());
    const SeasonSettings s = ReadSeasonSettings(f.settingsPath());
    QCOMPARE(s.pool.title, QStringLiteral("West Hockey Pool <2026>"));
    QCOMPARE(s.pool.note, QStringLiteral("Fees by Friday & thanks"));
    QCOMPARE(s.pool.language, QStringLiteral("fr"));
    QVERIFY(s.pool.displayNames);
    // Money is held in whole cents: "12.5" becomes 12 * 100 + 50 = 1250. The pot, not given when a
    // fee is chosen, reads as -1.
    QCOMPARE(s.prizes.feeCents, 1250);
    QCOMPARE(s.prizes.potCents, -1);
    QCOMPARE(s.prizes.currency, QStringLiteral("CAD"));
    QCOMPARE(s.prizes.splits, (std::vector<int>{60, 25, 15}));
    QCOMPARE(s.publish.folder, QStringLiteral("/srv/pool"));  // kept
    QCOMPARE(s.source.season, QStringLiteral("2026-2027"));   // saved meanwhile, kept
    QVERIFY(f.window->statusBar()->currentMessage().contains(QStringLiteral("sample.season")));
    // The saved window goes away through the event loop, not at once, so the check is repeated
    // until it is gone.
    QTRY_VERIFY(!f.window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails")));

    // The page is made of what was saved, the title escaped.
    const std::string page =
        FormatStandings(CollectSeasonStandings(f.app.pool, nullptr), ExportFormat::Html);
    // Left unescaped, "<2026>" would be taken by a browser for a tag and vanish from the title.
    QVERIFY(page.find("West Hockey Pool &lt;2026&gt;") != std::string::npos);
    QVERIFY(page.find("Fees by Friday &amp; thanks") != std::string::npos);
    QVERIFY(page.find("<section id=\"prizes\"") != std::string::npos);

    // Opened again, the form shows what the file holds.
    w = f.open();
    // The boxes are filled from the stored values, not from what was typed: 1250 cents come back
    // as "12.50", and "60, 25 15" comes back with even commas.
    QCOMPARE(Child<QLineEdit>(w, "txtfee")->text(), QStringLiteral("12.50"));
    QCOMPARE(Child<QLineEdit>(w, "txtsplits")->text(), QStringLiteral("60, 25, 15"));
    QVERIFY(Child<QRadioButton>(w, "optfee")->isChecked());
    QCOMPARE(Child<QComboBox>(w, "cmblanguage")->currentData().toString(), QStringLiteral("fr"));
    // "No prizes" takes the whole section away.
    Fixture::choose(w, "optnoprizes");
    QVERIFY(w->save());
    const SeasonSettings cleared = ReadSeasonSettings(f.settingsPath());
    QVERIFY(!HasPrizes(cleared.prizes));
    QCOMPARE(cleared.pool.title, QStringLiteral("West Hockey Pool <2026>"));
}

// Each row is one form to refuse: pot and places pick the radio buttons and boxes that receive
// amount and list, and message is the exact text expected. The other half of a row is kept valid
// where possible, so that the named rule is the one that answers.
void PoolDetailsTest::refusedValuesSaveNothing_data() {
    QTest::addColumn<QString>("pot");  // "fee" or "pot"
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("places");  // "splits" or "amounts"
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("splits short of 100") << "fee" << "10" << "splits" << "60, 30" << "The splits must total 100 per cent.";
    // The total is 100 here, so only the check of each single value, from 1 to 100, can refuse it.
    QTest::newRow("a split of 0") << "fee" << "10" << "splits" << "100, 0" << "\"0\" is not a per cent from 1 to 100.";
    QTest::newRow("no split") << "fee" << "10" << "splits" << "" << "Give the per cent of the pot of each paying place.";
    QTest::newRow("a fee in words") << "fee" << "ten" << "splits" << "100" << "The fee \"ten\" is not an amount such as 10 or 12.50.";
    // Half a cent cannot be held in whole cents, so a third decimal is refused rather than
    // rounded.
    QTest::newRow("three decimals") << "pot" << "10.005" << "splits" << "100" << "The pot \"10.005\" is not an amount such as 10 or 12.50.";
    QTest::newRow("a negative pot") << "pot" << "-5" << "splits" << "100" << "The pot \"-5\" is not an amount such as 10 or 12.50.";
    // 60 + 50 = 110, which is 10 more than the pot of 100.
    QTest::newRow("amounts past the pot") << "pot" << "100" << "amounts" << "60, 50" << "The amounts total more than the pot.";
    QTest::newRow("amounts from fees") << "fee" << "10" << "amounts" << "60" << "Amounts need a fixed pot to be taken from.";
    QTest::newRow("an amount in words") << "pot" << "100" << "amounts" << "60, lots" << "\"lots\" is not an amount such as 10 or 12.50.";
    // clang-format on
}

void PoolDetailsTest::refusedValuesSaveNothing() {
    QFETCH(QString, pot);
    QFETCH(QString, amount);
    QFETCH(QString, places);
    QFETCH(QString, list);
    QFETCH(QString, message);
    Fixture f;
    const std::string before = "[pool]\ntitle = \"West\"\n";
    f.dir.write(QStringLiteral("sample.season"), before);
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    // Starting on the first tab gives the later check of the current index its meaning: only Save
    // can have moved the form to tab 1.
    w->tabs()->setCurrentIndex(0);
    // A valid change goes in beside the refused one. If Save wrote the good part alone, the title
    // in the file would turn from "West" to "East".
    Fixture::type(w, "txttitle", QStringLiteral("East"));
    Fixture::choose(w, pot == QLatin1String("fee") ? "optfee" : "optpot");
    Fixture::type(w, pot == QLatin1String("fee") ? "txtfee" : "txtpot", amount);
    Fixture::choose(w, places == QLatin1String("splits") ? "optsplits" : "optamounts");
    Fixture::type(w, places == QLatin1String("splits") ? "txtsplits" : "txtamounts", list);
    // The tab shows the problem as it is typed...
    QCOMPARE(Label(w, "labprizes")->text(), message);
    // ...and Save refuses it, on the tab that holds it, with nothing written.
    QTest::mouseClick(Button(w, "btnsave"), Qt::LeftButton);
    // The dialog's text is the same message the tab showed, then a carriage return as line break
    // and the closing sentence.
    QCOMPARE(f.dialogs.messages(), QStringList{message + "\rNothing was saved."});
    QCOMPARE(f.dialogs.asked().front().icon, MsgIcon::Exclamation);
    QCOMPARE(w->tabs()->currentIndex(), 1);
    QVERIFY(w->isVisible());
    QCOMPARE(f.dir.read(QStringLiteral("sample.season")), before);
}

void PoolDetailsTest::unreadableSettingsStayAsTheyAre() {
    Fixture f;
    // The syntax is sound, but 60 + 30 = 90 breaks the rule on totals, and that is enough for the
    // settings to be rejected as a whole.
    const std::string broken = "[prizes]\nsplits = [60, 30]\n";
    f.dir.write(QStringLiteral("sample.season"), broken);
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    QLabel* problem = Label(w, "labproblem");
    QVERIFY(problem->isVisible());
    QVERIFY2(problem->text().contains(QStringLiteral("The splits must total 100 per cent.")),
             qPrintable(problem->text()));
    QVERIFY(!Button(w, "btnsave")->isEnabled());
    // A direct call goes round the disabled button, so save() has to refuse by itself; otherwise
    // the organiser's file would be overwritten by a form that could not read it.
    QVERIFY(!w->save());
    QCOMPARE(f.dir.read(QStringLiteral("sample.season")), broken);
    Shot(w, "frmpooldetails-unreadable");
}

void PoolDetailsTest::prizesNowFollowTheForm() {
    Fixture f;
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    w->tabs()->setCurrentIndex(1);
    // The same label is read again after the typing below, with no save between, so the text must
    // follow each edit.
    QLabel* now = Label(w, "labprizes");
    QCOMPARE(now->text(), QStringLiteral("The page shows no prizes."));
    // No participants' file: every client pays the fee.
    const int clients = f.app.pool.clientCount.value();
    Fixture::choose(w, "optfee");
    Fixture::type(w, "txtfee", QStringLiteral("10"));
    Fixture::type(w, "txtcurrency", QStringLiteral("CAD"));
    Fixture::choose(w, "optsplits");
    Fixture::type(w, "txtsplits", QStringLiteral("70, 30"));
    const QStringList lines = now->text().split(QLatin1Char('\n'));
    // One line for the pot and one for each of the two paying places.
    QCOMPARE(lines.size(), 3);
    // With a fee of 10 the pot is 10 for each client, and 70 per cent of it is 7 for each: 20
    // clients would give 200.00 and 140.00. Both stay whole numbers, so ".00" can be written into
    // the expected text.
    QCOMPARE(lines[0], QStringLiteral("Pot: %1.00 CAD").arg(clients * 10));
    const PublishedStandings standings = CollectStandings(f.app.pool);
    const QString leader = QString::fromStdString(standings.clients.front().name);
    QVERIFY2(lines[1].startsWith(QStringLiteral("1st: %1.00 CAD").arg(clients * 7)),
             qPrintable(lines[1]));
    QVERIFY2(lines[1].contains(leader), qPrintable(lines[1]));
    Shot(w, "frmpooldetails-prizes-now");
}

void PoolDetailsTest::placesBeforeTheMoney() {
    // The paying places written before the fee or pot is known, as the file allows.
    Fixture f;
    const std::string file = "[prizes]\ncurrency = \"CAD\"\nsplits = [60, 25, 15]\n";
    f.dir.write(QStringLiteral("sample.season"), file);
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    w->tabs()->setCurrentIndex(1);
    // Shown as the file says: a fee not given yet, the places and the currency.
    QVERIFY(Child<QRadioButton>(w, "optfee")->isChecked());
    QCOMPARE(Child<QLineEdit>(w, "txtfee")->text(), QString());
    QCOMPARE(Child<QLineEdit>(w, "txtfee")->placeholderText(), QStringLiteral("not given yet"));
    QCOMPARE(Child<QLineEdit>(w, "txtsplits")->text(), QStringLiteral("60, 25, 15"));
    QCOMPARE(Child<QLineEdit>(w, "txtcurrency")->text(), QStringLiteral("CAD"));
    const QStringList lines = Label(w, "labprizes")->text().split(QLatin1Char('\n'));
    // The pot's line and three places.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Pot: 0.00 CAD (no fee or pot is given yet)"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("1st: 0.00 CAD")), qPrintable(lines[1]));
    Shot(w, "frmpooldetails-places-before-money");
    // Saved unchanged: nothing refused, the file says the same.
    QTest::mouseClick(Button(w, "btnsave"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList());
    // The whole text is compared: a fee left empty must stay out of the file and not be written as
    // 0.
    QCOMPARE(f.dir.read(QStringLiteral("sample.season")), file);
    QTRY_VERIFY(!f.window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails")));

    // The fee typed later is saved with the places.
    w = f.open();
    QVERIFY(w);
    // No radio button is clicked first, since the places in the file already selected the fee.
    Fixture::type(w, "txtfee", QStringLiteral("20"));
    QTest::mouseClick(Button(w, "btnsave"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList());
    QTRY_VERIFY(!f.window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails")));
    const SeasonSettings s = ReadSeasonSettings(f.settingsPath());
    QCOMPARE(s.prizes.feeCents, 2000);
    QCOMPARE(s.prizes.splits, (std::vector<int>{60, 25, 15}));

    // Amounts still need their pot, however early.
    w = f.open();
    QVERIFY(w);
    Fixture::choose(w, "optpot");
    Fixture::type(w, "txtpot", QString());
    Fixture::choose(w, "optamounts");
    Fixture::type(w, "txtamounts", QStringLiteral("300, 100"));
    QCOMPARE(Label(w, "labprizes")->text(),
             QStringLiteral("Amounts need a fixed pot to be taken from."));
    QVERIFY(!w->save());
    // Any message of the refused save is dropped, and the window, which a refusal leaves open, is
    // closed so that the next open() builds a form from the new file.
    f.dialogs.clear();
    w->close();
    QTRY_VERIFY(!f.window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails")));

    // In French the preview is French throughout, the page's words too.
    {
        FrenchLanguage french;
        QVERIFY(french.loaded());
        // The page's own French, which the program finds beside itself.
        struct PageTexts {
            // The order of the members matters: texts must exist before the initializer of loaded
            // calls load() on it. The destructor's body runs before the members are destroyed, so
            // the pointer is withdrawn while the translator is still alive.
            QTranslator texts;
            bool loaded = texts.load(QStringLiteral("rinkbook_fr_CA"),
                                     TranslationsDir(QStringLiteral(RINKBOOK_APPDIR_BUILT)));
            PageTexts() { SetFrenchTextsForTesting(&texts); }
            ~PageTexts() { SetFrenchTextsForTesting(nullptr); }
        } pageTexts;
        // Checked out here because a QVERIFY inside the constructor would return from the
        // constructor only and let the test go on.
        QVERIFY(pageTexts.loaded);
        // The file got a fee of 20 above, so the text without money is put back.
        f.dir.write(QStringLiteral("sample.season"), file);
        w = f.open();
        QVERIFY(w);
        const QStringList fr = Label(w, "labprizes")->text().split(QLatin1Char('\n'));
        QCOMPARE(fr[0], QString::fromUtf8("Cagnotte : 0,00 CAD (aucune cotisation ni cagnotte "
                                          "n'est encore fixée)"));
        QVERIFY2(fr[1].startsWith(QString::fromUtf8("1er : 0,00 CAD")), qPrintable(fr[1]));
        w->close();
        // Waiting inside the block lets the window go before the French texts are withdrawn at its
        // end.
        QTRY_VERIFY(!f.window->findChild<PoolDetailsWindow*>(QStringLiteral("frmpooldetails")));
    }

    // A currency alone is kept too, with no prizes shown.
    const std::string currencyOnly = "[prizes]\ncurrency = \"EUR\"\n";
    f.dir.write(QStringLiteral("sample.season"), currencyOnly);
    w = f.open();
    QVERIFY(w);
    // A currency alone does not count as prizes, unlike the splits alone above, which selected the
    // fee.
    QVERIFY(Child<QRadioButton>(w, "optnoprizes")->isChecked());
    QVERIFY(w->save());
    QCOMPARE(f.dir.read(QStringLiteral("sample.season")), currencyOnly);
}

// In French the boxes and the prizes now read "500,25" and "1er"; the file keeps its points.
void PoolDetailsTest::frenchWindowWritesADecimalComma() {
    // The language is installed before the fixture is built, so the windows are created with
    // French texts. An empty result means that no problem was reported.
    QVERIFY(InstallLanguage(Language::French, QStringLiteral(RINKBOOK_APPDIR_BUILT)).isEmpty());
    Fixture f;
    f.dir.write(QStringLiteral("sample.season"),
                "[prizes]\npot = 500.25\namounts = [300.25, 200]\ncurrency = \"$\"\n");
    PoolDetailsWindow* w = f.open();
    QVERIFY(w);
    QCOMPARE(Child<QLineEdit>(w, "txtpot")->text(), QStringLiteral("500,25"));
    // The comma is the decimal sign in French, so the list is parted by semicolons. The two
    // amounts total 500.25, exactly the pot, which is allowed.
    QCOMPARE(Child<QLineEdit>(w, "txtamounts")->text(), QStringLiteral("300,25; 200"));
    const QString now = Child<QLabel>(w, "labprizes")->text();
    QVERIFY2(now.startsWith(QStringLiteral("Cagnotte : 500,25 $\n1er : 300,25 $")),
             qPrintable(now));
    w->tabs()->setCurrentIndex(1);
    Shot(w, "frmpooldetails-prizes-fr");
    // Typed with a comma (or a point), both amounts of a list apart.
    Fixture::type(w, "txtpot", QStringLiteral("510.5"));
    // A comma between digits is a decimal sign, and one followed by a blank parts two amounts. The
    // list therefore reads as 310.50, 199.75 and 0.25, which total 510.50, again exactly the pot.
    Fixture::type(w, "txtamounts", QStringLiteral("310,50, 199,75 0,25"));
    QVERIFY(w->save());
    QCOMPARE(f.dialogs.messages(), QStringList());
    const SeasonSettings s = ReadSeasonSettings(f.settingsPath());
    QCOMPARE(s.prizes.potCents, 51050);
    QCOMPARE(s.prizes.amountsCents, (std::vector<std::int64_t>{31050, 19975, 25}));
    const std::string file = f.dir.read(QStringLiteral("sample.season"));
    // The comma looked for is the one between the amounts of the list; the decimals themselves
    // must be written with a point whatever the window's language, so "310,5" may not appear.
    QVERIFY2(file.find("510.50") != std::string::npos && file.find(',') != std::string::npos &&
                 file.find("310,5") == std::string::npos,
             file.c_str());
}

QTEST_MAIN(PoolDetailsTest)
#include "test_pool_details.moc"
