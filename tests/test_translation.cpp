// SPDX-License-Identifier: GPL-3.0-or-later
// The two languages: which one the programs choose, the compiled French texts and Qt's own found
// beside the program, and a pseudo-translation that shows every visible text of our windows went
// through the translator.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimeZone>

#include "create/getpick_window.h"
#include "mail/mail_message.h"
#include "mail/people_window.h"
#include "mail/send_window.h"
#include "platform/qt_printer_setup.h"
#include "platform/translations.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "publish/season_standings.h"
#include "publish/standings_html.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/pseudo_translation.h"
#include "support/temp_appdir.h"
#include "update/stats_entry_window.h"
#include "views/submit_form.h"

using namespace rinkbook;
using namespace rinkbook::test;

// Names every text found untranslated, not only how many.
#define EXPECT_ALL_TRANSLATED(texts)                                          \
    do {                                                                      \
        const QStringList found = texts;                                      \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n')))); \
    } while (false)

namespace {

// The folder of the built programs, given by the build. Start() runs them from here, and the
// compiled translations are looked for under it.
const QString kAppDir = QStringLiteral(RINKBOOK_APPDIR_BUILT);

// What a finished program left behind. Both streams are decoded as UTF-8, so French letters can be
// compared directly.
struct Run {
    int status;
    QString out;
    QString err;
};

// A program of the build, as started from a desktop in the given language.
Run Start(const QString& program, const QStringList& args, const QString& lcAll,
          const QString& language) {
    // Runs the program to its end and returns its status and output. The child inherits the
    // tester's environment except for the variables set below.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables. LANGUAGE is set even when it is empty, so that
    // a value from the tester's own desktop cannot decide the result.
    env.insert(QStringLiteral("LC_ALL"), lcAll);
    env.insert(QStringLiteral("LANGUAGE"), language);
    // Lets the program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(kAppDir + QLatin1Char('/') + program, args);
    // A program that hangs is stopped after 30 seconds and does not hold up the whole run.
    if (!p.waitForFinished(30000)) p.kill();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The sample pool in a folder of its own, with `season` as its NAME.season (none when empty).
struct SamplePool {
    // The season text is written before any export or reading, since the file beside the pool is
    // where its language and scoring rules come from.
    explicit SamplePool(const std::string& season = {}) {
        if (!season.empty()) dir.write(QStringLiteral("sample.season"), season);
    }
    QString data() const { return dir.file(QStringLiteral("sample.dat")); }
    // rinkbook-cli export as the organiser runs it, from a desktop in `language`.
    QByteArray exported(const char* format, const QString& language) const {
        const QString out = dir.file(QStringLiteral("out"));
        // The file of an earlier export is removed first. If this export fails, the result is then
        // empty and not the page from the call before.
        QFile::remove(out);
        // LC_ALL is the same for every export, so only `language` differs between two calls on one
        // pool.
        const Run run = Start(QStringLiteral("rinkbook-cli"),
                              {QStringLiteral("export"), data(), QString::fromLatin1(format), out},
                              QStringLiteral("C.UTF-8"), language);
        // The caller sees only an empty result, so the program's own message is printed here to
        // explain it.
        if (run.status != 0) qWarning("%s", qPrintable(run.err));
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the pair and collects its standings within the test itself, without starting the tool,
    // so that an installed translator applies to them. The date is fixed, so the result does not
    // depend on the day the tests run.
    PublishedStandings standings() const {
        const PoolPaths pair{dir.file(QStringLiteral("sample.def")), data()};
        return CollectSeasonStandings(PoolFromFiles(pair, ReadPoolPair(pair), QDate(1997, 12, 21)),
                                      nullptr);
    }
    TempAppDir dir;
};

// The pseudo-translation installed for the test's length, for the program and the pool texts.
struct Pseudo {
    // Two places need the translator: the application, for the texts of the windows, and the store
    // of French texts, for what is written in a pool's language. A test declares this before its
    // fixture, so that texts set while the window is being built are translated too.
    Pseudo() {
        QCoreApplication::installTranslator(&translator);
        SetFrenchTextsForTesting(&translator);
    }
    // Undoes both while the translator member still exists. As a destructor it also runs when a
    // failed check leaves the test early, so the following tests do not inherit the marked texts.
    ~Pseudo() {
        QCoreApplication::removeTranslator(&translator);
        SetFrenchTextsForTesting(nullptr);
    }
    PseudoTranslator translator;
};

}  // namespace

// initTestCase runs once before the other slots. Most tests fall into three groups: functions
// called directly, built programs started with a chosen locale, and windows checked under the
// pseudo-translation.
class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    // The French texts of the build, for what the test writes in a pool's language.
    void initTestCase() { UseTranslationsDir(TranslationsDir(kAppDir)); }
    void chooseLanguage_data();
    void chooseLanguage();
    void languageOfAPool_data();
    void languageOfAPool();
    void frenchTextsBesideTheProgram();
    void programsFollowTheDesktop_data();
    void programsFollowTheDesktop();
    void languageOptionRefusesOthers();
    void datesInWords();
    void toolSpeaksTheLanguage_data();
    void toolSpeaksTheLanguage();
    void toolWritesTheSameForScripts();
    void rulesInThePoolsLanguage();
    void seasonMenuAndStatusBarTranslated();
    void seasonWindowsTranslated_data();
    void seasonWindowsTranslated();
    void dialogWindowsTranslated();
    void formsOfTheProgramTranslated();
    void messagesOfTheFormsTranslated();
    void pageInThePoolsLanguage();
    void pageWordsAllTranslated();
    void mailInThePoolsLanguage();
};

// Only the first language of the desktop counts, so French in second place does not choose it. A
// given option decides over the desktop, and an unsupported one is refused: English is returned
// with ok false, even on a French desktop.
void TranslationTest::chooseLanguage_data() {
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("french");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Quebec") << QStringList{"fr-CA", "en-CA"} << "" << true << true;
    QTest::newRow("France uses ours") << QStringList{"fr-FR"} << "" << true << true;
    QTest::newRow("plain fr") << QStringList{"fr"} << "" << true << true;
    QTest::newRow("French second only") << QStringList{"en-CA", "fr-CA"} << "" << false << true;
    QTest::newRow("C locale") << QStringList{"C"} << "" << false << true;
    // "fy" shares its first letter with "fr" but must not match.
    QTest::newRow("Frisian is not French") << QStringList{"fy-NL"} << "" << false << true;
    QTest::newRow("none") << QStringList{} << "" << false << true;
    QTest::newRow("--lang en wins") << QStringList{"fr-CA"} << "en" << false << true;
    QTest::newRow("--lang fr wins") << QStringList{"en-US"} << "fr" << true << true;
    QTest::newRow("--lang de refused") << QStringList{"fr-CA"} << "de" << false << false;
}

void TranslationTest::chooseLanguage() {
    QFETCH(QStringList, desktop);
    QFETCH(QString, option);
    QFETCH(bool, french);
    QFETCH(bool, ok);
    // Starts false, so the rows expecting true show that ChooseLanguage sets it.
    bool accepted = false;
    QCOMPARE(ChooseLanguage(desktop, option, &accepted) == Language::French, french);
    QCOMPARE(accepted, ok);
}

// The code may use a hyphen or an underscore, and capitals do not matter. A missing or unknown
// code falls back to the organiser's language, which is why the row for "de" is false: its
// organiser is English.
void TranslationTest::languageOfAPool_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("organiserFrench");
    QTest::addColumn<bool>("french");
    QTest::newRow("fr") << "fr" << false << true;
    QTest::newRow("fr-CA") << "fr-CA" << false << true;
    QTest::newRow("fr_CA") << "fr_CA" << false << true;
    QTest::newRow("en in a French program") << "en" << true << false;
    QTest::newRow("EN-ca") << "EN-ca" << true << false;
    QTest::newRow("absent: the organiser's") << "" << true << true;
    QTest::newRow("unknown: the organiser's") << "de" << false << false;
}

void TranslationTest::languageOfAPool() {
    QFETCH(QString, code);
    QFETCH(bool, organiserFrench);
    QFETCH(bool, french);
    const Language organiser = organiserFrench ? Language::French : Language::English;
    // The organiser's language is passed only as the fallback. The row "en in a French program"
    // shows that a known code takes precedence over it.
    QCOMPARE(LanguageFromCode(code, organiser) == Language::French, french);
}

// TranslationsDir has two answers. For the build's folder it is the translations folder right
// beside the programs; for /nowhere/bin, a made-up path, it is the installed place,
// share/rinkbook/translations beside bin.
void TranslationTest::frenchTextsBesideTheProgram() {
    // The build puts the compiled file where the program finds it when run from the build.
    QCOMPARE(TranslationsDir(kAppDir), kAppDir + QStringLiteral("/translations"));
    QTranslator ours;
    QVERIFY(ours.load(QStringLiteral("rinkbook_fr_CA"), TranslationsDir(kAppDir)));
    // The context and the source text together are the key, and translate() returns an empty
    // string when they are not found. Rewording this text in the program therefore means changing
    // it here as well.
    QCOMPARE(ours.translate("ShellArguments", "an empty pool name"),
             QStringLiteral("un nom de pool vide"));
    // Installed, they are under share/rinkbook beside bin/.
    QCOMPARE(TranslationsDir(QStringLiteral("/nowhere/bin")),
             QStringLiteral("/nowhere/share/rinkbook/translations"));
    // Qt's own buttons come from Debian's translations of Qt.
    QTranslator qt;
    // Loading by locale tries the full name first and then shorter ones, so a file for plain
    // French also serves fr_CA. The translations of Qt have to be installed on the machine for
    // this to succeed.
    QVERIFY(qt.load(QLocale(QLocale::French, QLocale::Canada), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCOMPARE(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

// The usage line shows which language the program chose. LC_ALL decides on its own when LANGUAGE
// is empty, LANGUAGE=fr prevails over an English locale, and --lang prevails over both, in either
// of its spellings.
void TranslationTest::programsFollowTheDesktop_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("begins");
    const QString english = QStringLiteral("Usage: rinkbook [--lang en|fr] [POOL.dat]\n");
    const QString french = QStringLiteral("Utilisation : rinkbook [--lang en|fr] [POOL.dat]\n");
    QTest::newRow("C") << "rinkbook" << QStringList{"--help"} << "C.UTF-8"
                       << "" << english;
    QTest::newRow("en_CA") << "rinkbook" << QStringList{"--help"} << "en_CA.UTF-8"
                           << "" << english;
    QTest::newRow("fr_CA") << "rinkbook" << QStringList{"--help"} << "fr_CA.UTF-8"
                           << "" << french;
    QTest::newRow("LANGUAGE=fr") << "rinkbook" << QStringList{"--help"} << "en_CA.UTF-8"
                                 << "fr" << french;
    QTest::newRow("fr_CA, --lang en")
        << "rinkbook" << QStringList{"--lang", "en", "--help"} << "fr_CA.UTF-8"
        << "" << english;
    QTest::newRow("C, --lang=fr") << "rinkbook" << QStringList{"--lang=fr", "--help"} << "C.UTF-8"
                                  << "" << french;
}

void TranslationTest::programsFollowTheDesktop() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, lcAll);
    QFETCH(QString, language);
    QFETCH(QString, begins);
    const Run run = Start(program, args, lcAll, language);
    QCOMPARE(run.status, 0);
    // Only the first line is compared, cut to the same length, so a failure prints the two lines
    // side by side and the rest of the help may change.
    QCOMPARE(run.out.left(begins.size()), begins);
}

// A wrong --lang is a usage error with status 2, in the window program and in the command-line
// tool alike.
void TranslationTest::languageOptionRefusesOthers() {
    const Run shell =
        Start(QStringLiteral("rinkbook"), {QStringLiteral("--lang"), QStringLiteral("de")},
              QStringLiteral("C.UTF-8"), QString());
    QCOMPARE(shell.status, 2);
    // Looks for the message as a whole line among the others, so further lines on standard error
    // do not matter. For the tool below, standard error must hold the message and nothing else.
    QVERIFY2(shell.err.split(QLatin1Char('\n'))
                 .contains(QStringLiteral("rinkbook: --lang takes en or fr, not 'de'")),
             qPrintable(shell.err));
    // The option without a value. No language was named, so the complaint comes in the desktop's,
    // which is French here.
    const Run frenchShell = Start(QStringLiteral("rinkbook"), {QStringLiteral("--lang")},
                                  QStringLiteral("fr_CA.UTF-8"), QString());
    QCOMPARE(frenchShell.status, 2);
    QVERIFY2(frenchShell.err.split(QLatin1Char('\n'))
                 .contains(QStringLiteral("rinkbook: --lang prend en ou fr")),
             qPrintable(frenchShell.err));
    // The spelling with an equals sign is refused in the same way, even though a verb follows it.
    const Run cli =
        Start(QStringLiteral("rinkbook-cli"), {QStringLiteral("--lang=xx"), QStringLiteral("show")},
              QStringLiteral("C.UTF-8"), QString());
    QCOMPARE(cli.status, 2);
    QCOMPARE(cli.err, QStringLiteral("rinkbook-cli: --lang takes en or fr, not 'xx'\n"));
    // Taken before the verb, the option leaves the verb's own command line as it was.
    const Run version =
        Start(QStringLiteral("rinkbook-cli"),
              {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--version")},
              QStringLiteral("C.UTF-8"), QString());
    // If the option had been left in the arguments, the tool would have met "--lang" where it
    // expects the verb or --version.
    QCOMPARE(version.status, 0);
    QVERIFY(version.out.startsWith(QStringLiteral("rinkbook-cli ")));
}

// A date the program computed, in a Season window: in words in French, as before in English.
void TranslationTest::datesInWords() {
    // The format string shapes only the English result. French writes the date in words whatever
    // the format says, and the last check passes an empty one to show it.
    const QDate day(2026, 12, 22);
    QCOMPARE(DateShown(Language::French, day, QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("22 décembre 2026"));
    QCOMPARE(DateShown(Language::English, day, QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("2026-12-22"));
    const QDateTime moment(day, QTime(21, 5));
    QCOMPARE(MomentShown(Language::French, moment, QStringLiteral("yyyy-MM-dd HH:mm")),
             QStringLiteral("22 décembre 2026, 21 h 05"));
    QCOMPARE(MomentShown(Language::English, moment, QStringLiteral("yyyy-MM-dd HH:mm")),
             QStringLiteral("2026-12-22 21:05"));
    // The day and the hour have no leading zero, while the minutes keep two digits: 6:00 becomes
    // "6 h 00".
    QCOMPARE(MomentShown(Language::French, QDateTime(QDate(2027, 1, 4), QTime(6, 0)), {}),
             QStringLiteral("4 janvier 2027, 6 h 00"));
}

// Standard output is given by its beginning, standard error in full. Status 2 stands for a mistake
// in the command line and 1 for a file that could not be read.
void TranslationTest::toolSpeaksTheLanguage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // what standard output begins with
    QTest::addColumn<QString>("err");  // standard error, whole
    // clang-format off
    QTest::newRow("usage, French")
        << QStringList{"--help"} << "fr_CA.UTF-8" << 0
        << "Utilisation : rinkbook-cli COMMANDE [OPTIONS]\n\nCommandes :\n"
           "  show POOL.dat [--format text|csv|json]   affiche le pool : participants, totaux "
           "et choix\n" << "";
    QTest::newRow("usage, English")
        << QStringList{"--help"} << "en_CA.UTF-8" << 0
        << "Usage: rinkbook-cli COMMAND [OPTIONS]\n\nCommands:\n"
           "  show POOL.dat [--format text|csv|json]   print the pool: clients, totals and "
           "picks\n" << "";
    QTest::newRow("a verb's usage, French")
        << QStringList{"help", "undo"} << "fr_CA.UTF-8" << 0
        << "Utilisation : rinkbook-cli undo POOL.dat [--yes] [--wait SECONDS]   remet le pool" << "";
    QTest::newRow("unknown command, French")
        << QStringList{"bogus"} << "fr_CA.UTF-8" << 2 << ""
        << "rinkbook-cli: commande inconnue « bogus » (voir rinkbook-cli --help)\n";
    QTest::newRow("unknown command, English")
        << QStringList{"bogus"} << "en_CA.UTF-8" << 2 << ""
        << "rinkbook-cli: unknown command 'bogus' (see rinkbook-cli --help)\n";
    QTest::newRow("usage error, French")
        << QStringList{"show"} << "fr_CA.UTF-8" << 2 << ""
        << "rinkbook-cli: show prend un seul fichier de pool (POOL.dat) (voir rinkbook-cli show "
           "--help)\n";
    // The locale is C, so the French message can only come from --lang. The hint at its end names
    // the verb, because the mistake was found in the verb's own options.
    QTest::newRow("option given twice, --lang fr")
        << QStringList{"--lang", "fr", "show", "a.dat", "--format", "csv", "--format", "json"}
        << "C.UTF-8" << 2 << ""
        << "rinkbook-cli: --format donnée deux fois (voir rinkbook-cli show --help)\n";
    // The .dat was asked for, but the message names the .def, the file of the pair that is
    // reported missing first.
    QTest::newRow("file error, French")
        << QStringList{"show", "nowhere.dat"} << "fr_CA.UTF-8" << 1 << ""
        << "rinkbook-cli: Fichier : nowhere.def\n  Le fichier n'existe pas.\n";
    QTest::newRow("file error, English")
        << QStringList{"show", "nowhere.dat"} << "en_CA.UTF-8" << 1 << ""
        << "rinkbook-cli: File: nowhere.def\n  The file does not exist.\n";
    // clang-format on
}

// The tool's usage and messages in the desktop's language, the English exactly as it was.
void TranslationTest::toolSpeaksTheLanguage() {
    QFETCH(QStringList, args);
    QFETCH(QString, lcAll);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // LANGUAGE is empty, so the locale in the row decides alone, unless the row's arguments carry
    // --lang.
    const Run run = Start(QStringLiteral("rinkbook-cli"), args, lcAll, QString());
    QCOMPARE(run.status, status);
    // An empty `out` makes this comparison pass whatever was printed, so for the error rows it is
    // the status and standard error that count.
    QCOMPARE(run.out.left(out.size()), out);
    QCOMPARE(run.err, err);
}

// What a script reads is the same in French; what a person reads is French.
void TranslationTest::toolWritesTheSameForScripts() {
    const SamplePool pool;
    // The two languages are chosen with --lang on one locale, so nothing else differs between the
    // runs being compared.
    auto show = [&](const char* format, const char* lang) {
        const Run run =
            Start(QStringLiteral("rinkbook-cli"),
                  {QStringLiteral("--lang"), QLatin1String(lang), QStringLiteral("show"),
                   pool.data(), QStringLiteral("--format"), QLatin1String(format)},
                  QStringLiteral("C.UTF-8"), QString());
        return run.out;
    };
    // The whole output has to be equal: a translated heading or a decimal comma in either format
    // would break a script that reads it.
    for (const char* format : {"csv", "json"}) QCOMPARE(show(format, "fr"), show(format, "en"));
    // The words around the values are French, but the date stays "12-14-1997" because it is text
    // stored in the pool and not a date the program formats.
    const QString french = show("text", "fr");
    QVERIFY2(french.contains(QStringLiteral(
                 "Participants : 6, choix par participant : 14, dernière mise à jour : "
                 "12-14-1997\n")),
             qPrintable(french));
    QVERIFY(french.contains(QStringLiteral(", pointage de la semaine ")));
    QVERIFY(show("text", "en")
                .contains(
                    QStringLiteral("Clients: 6, picks per client: 14, last update: 12-14-1997\n")));
}

// The rules' words on a page follow the pool's language, not the organiser's.
void TranslationTest::rulesInThePoolsLanguage() {
    // The pool says French and the export runs on an English desktop. The season file gives no
    // value for an assist, yet the page must state it, as 1.
    const SamplePool french("[pool]\nlanguage = \"fr\"\n[scoring]\ngoal = 2\nshutout = 3\n");
    QVERIFY(QString::fromUtf8(french.exported("--html", QString()))
                .contains(QStringLiteral("Pointage : But 2, passe 1, blanchissage 3")));
    // The reverse case: an English pool exported from a French desktop. The missing "But 2" shows
    // that no French wording of the rules slipped in beside the English.
    const SamplePool english("[pool]\nlanguage = \"en\"\n[scoring]\ngoal = 2\nshutout = 3\n");
    const QByteArray page = english.exported("--html", QStringLiteral("fr"));
    QVERIFY(page.contains("Scoring: Goal 2, assist 1, shutout 3"));
    QVERIFY(!page.contains("But 2"));
}

void TranslationTest::seasonMenuAndStatusBarTranslated() {
    // Must come before the fixture: the window sets its captions while it is being built, and a
    // translator installed later would miss them.
    Pseudo pseudo;
    MainWindowFixture f;
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    QVERIFY(f.app.pool.isOpen());
    QMenu* season = f.window->findChild<QMenu*>(QStringLiteral("mnuseason"));
    QVERIFY(season);
    // Guards the loop below, which would pass without checking anything if the menus were empty or
    // not found.
    QVERIFY(season->actions().size() > 5);
    // Every menu of the bar: the program's own and the Season menu.
    const QList<QMenu*> menus = f.window->menuBar()->findChildren<QMenu*>();
    QVERIFY(menus.size() >= 8);
    // The macro leaves the test at the first menu with untranslated texts and prints them one to a
    // line.
    for (QMenu* menu : menus) EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(menu));
    // The pool was opened first, so the bar shows its name and date as well as the program's own
    // words. Those two are passed as texts allowed to stay as they are.
    QStatusBar* bar = f.window->findChild<QStatusBar*>(QStringLiteral("statusbar"));
    QVERIFY(bar);
    // The pool's file name is the pool's own; the date is stored free text.
    EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(
        bar, {QStringLiteral("sample.dat"), QString::fromLatin1(f.app.pool.updateDate)}));
    // The check itself sees a text that was not translated.
    QVERIFY(Untranslated(QStringLiteral("⟦Updated %1⟧ or not"), {}));
    // Marks may be nested when one translated text is put inside another, and a number outside
    // them is no fault. Words outside them are, as in the check before this one.
    QVERIFY(!Untranslated(QStringLiteral("⟦Updated ⟦1 client⟧⟧ 12"), {}));
}

// Each row pairs the object name of a Season entry with the object name of the window it opens.
void TranslationTest::seasonWindowsTranslated_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::newRow("Season History") << "mnuihistory"
                                    << "frmhistory";
    QTest::newRow("Import Statistics") << "mnuiimport"
                                       << "frmimport";
    QTest::newRow("Weekly Routine") << "mnuiroutine"
                                    << "frmroutine";
    QTest::newRow("New Season") << "mnuinewseason"
                                << "frmnewseason";
    QTest::newRow("Pool Details") << "mnuipooldetails"
                                  << "frmpooldetails";
}

// Opens one window from its entry with the sample loaded, then goes through its texts. Whatever is
// not translated must be in the list of the pool's own texts, so a new example address in a field
// has to be added to that list.
void TranslationTest::seasonWindowsTranslated() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    Pseudo pseudo;
    MainWindowFixture f;
    f.window->show();
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    QVERIFY(f.app.pool.isOpen());
    f.window->findChild<QAction*>(entry)->trigger();
    // The entry gives no handle to the window it opens, so it is looked for by name among the
    // top-level windows. It must also be visible, which passes over a hidden one of the same name.
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == form && top->isVisible()) window = top;
    QVERIFY2(window, qPrintable(form));
    // What the pool itself gives: its file's name and the folder it lies in; and the examples
    // of addresses the fields show, which are addresses in every language.
    const QStringList pool{
        f.dir.path(),
        QStringLiteral("sample.dat"),
        QStringLiteral("sample"),
        QStringLiteral("organiser@example.org"),
        QStringLiteral("https://user@cloud.example.org/remote.php/dav/files/user/pool/"),
        QStringLiteral("sftp://user@host/srv/www/pool/"),
        QStringLiteral("https://api.nhle.com/stats/rest/en/skater/summary")};
    EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(window, pool));
    // Closed here so that it is not left open while the fixture is being taken down.
    window->close();
}

// These two windows are built directly and not opened from their menu entries. Each has its own
// block, so the first is destroyed before the second is created.
void TranslationTest::dialogWindowsTranslated() {
    Pseudo pseudo;
    MainWindowFixture f;
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    const QStringList pool{f.dir.path(), QStringLiteral("sample.dat"), QStringLiteral("sample")};
    {
        PeopleWindow people(*f.window, f.window.get());
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(&people, pool));
    }
    {
        SendWindow send(*f.window, f.window.get());
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(&send, pool));
    }
}

void TranslationTest::formsOfTheProgramTranslated() {
    // The program's own windows, from every menu, shown as the organiser sees them.
    Pseudo pseudo;
    // A larger screen than the fixture's default, since many windows are opened on it at once.
    MainWindowFixture f(QSize(1280, 1024));
    f.window->show();
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    QVERIFY(f.app.pool.isOpen());
    // What the pool and the program's folder give: names, teams, the stored date, the paths; the
    // guide's caption is its form's name.
    QStringList data{f.dir.path(), QStringLiteral("sample.dat"),
                     QString::fromLatin1(f.app.pool.updateDate), QStringLiteral("Form2")};
    // Clients and pick rows are counted from 1, so the loops run up to and including the count.
    // The stored names are trimmed of surrounding spaces before they join the list of texts that
    // need no translation.
    for (int c = 1; c <= f.app.pool.clientCount.value(); ++c)
        data << QString::fromLatin1(f.app.pool.clients[c].name).trimmed();
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
        data << QString::fromLatin1(f.app.pool.picks[i].player).trimmed()
             << QString::fromLatin1(f.app.pool.picks[i].team).trimmed();
    // Finds a visible top-level window by its object name. The caller checks for null and reports
    // the name of the form that did not open.
    const auto shown = [](const char* form) -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(form) && top->isVisible()) return top;
        return nullptr;
    };
    // Pairs of a menu entry and the window it must bring up. A new window of the program is
    // covered by adding its pair here.
    const struct {
        const char* entry;
        const char* form;
    } opened[] = {{"mnuiplayersstats", "frmhock"},
                  {"mnuiclientstats", "frmplstats"},
                  {"mnuinewpick", "Form1"},
                  {"mnuiparsefile", "parser"},
                  {"mnuiintupdate", "internetupdate"},
                  {"mnuihelpint", "Form2"},
                  {"mnuiabout", "frmabout"},
                  {"mnuidisclaim", "Disclaimer"},
                  {"mnuihelp", "vovuhelp"}};
    // The windows are left open after their check, and the players' grid is used once more after
    // the loop.
    for (const auto& o : opened) {
        f.window->findChild<QAction*>(QLatin1String(o.entry))->trigger();
        QWidget* window = shown(o.form);
        QVERIFY2(window, o.form);
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(window, data));
    }
    // The editing panel of the players' grid.
    QWidget* players = shown("frmhock");
    // Shown by hand, without starting an edit, so that its texts are on view for the second check
    // of this window.
    players->findChild<QWidget*>(QStringLiteral("Frame1"))->show();
    EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(players, data));
    {
        StatsEntryWindow entry(f.dialogs, f.window.get());
        entry.show();
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(&entry, data));
    }
    {
        // The entries of the picks file are data like the names. Each one goes to the front of the
        // list, so the more complete text is tried before the shorter names it contains.
        const PicksTable picks = LoadPicksTable(f.dir.file(QStringLiteral("pickfile.pik")));
        // Whole entries first: a name taken out first would leave the entry's position.
        for (const std::string& e : picks.entries) data.prepend(QString::fromLatin1(e));
        // load() asks for a count, so the answer has to be waiting before it is called.
        f.dialogs.answerInput(QStringLiteral("2"));
        GetPickWindow getpick(f.app, f.services, picks, {}, 0, f.window.get());
        QVERIFY(getpick.load());
        getpick.show();
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(&getpick, data));
        // The title is free text handed in by the caller, which is why it is added to the data
        // before the check.
        SubmitForm submit(picks, "SAMPLE HOCKEY POOL - SUBMIT FORM", f.services, f.dir.path(),
                          f.window.get());
        submit.show();
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(
            &submit, data << QStringLiteral("SAMPLE HOCKEY POOL - SUBMIT FORM")));
    }
    {
        // The printer's name is made up and comes from the system in real use, so it is allowed to
        // stay untranslated.
        PrinterSetupDialog setup(f.printer, {QStringLiteral("Office")});
        setup.show();
        EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(&setup, data << QStringLiteral("Office")));
    }
}

void TranslationTest::messagesOfTheFormsTranslated() {
    // What the program's own forms ask and say, from the picks entry to the printed reports.
    Pseudo pseudo;
    MainWindowFixture f(QSize(1280, 1024));
    f.window->show();
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    QVERIFY(f.app.pool.isOpen());
    // Drops the record of opening the pool, so that only the questions and messages raised below
    // are examined and counted.
    f.dialogs.clear();
    const auto trigger = [&](const char* entry) {
        f.window->findChild<QAction*>(QLatin1String(entry))->trigger();
    };
    // A count refused, then a pick missed.
    f.dialogs.answerInput(QStringLiteral("-3"));
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerInput(QStringLiteral("2"));
    {
        GetPickWindow getpick(f.app, f.services,
                              LoadPicksTable(f.dir.file(QStringLiteral("pickfile.pik"))), {}, 0,
                              f.window.get());
        QVERIFY(getpick.load());
        // Clicked while no pick has been chosen, which brings up the message about the missed
        // pick.
        getpick.findChild<QPushButton*>(QStringLiteral("btn1"))->click();
    }
    // The date prompt of an update, left empty.
    f.dialogs.answerInput(QString());
    // With an empty date the update goes no further than its prompt, so no entry window has to be
    // answered.
    trigger("mnuiupdate");
    // A report without a printer, its file not chosen.
    trigger("mnuipClientsonly");
    // A player the editor cannot find.
    trigger("mnuiplayersstats");
    QWidget* players = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmhock")) players = top;
    QVERIFY(players);
    // A name that no player of the sample has, so the editor must report that it found nothing.
    players->findChild<QLineEdit*>(QStringLiteral("Textname"))->setText(QStringLiteral("ZZZZZZ"));
    players->findChild<QPushButton*>(QStringLiteral("btnok"))->click();
    // The submit form without a picks file.
    QVERIFY(QFile::remove(f.dir.file(QStringLiteral("pickfile.pik"))));
    trigger("mnuiprtfrm");

    // The beginning of each text asked, printed if fewer than seven dialogs were recorded. Without
    // that count a message that did not come up would go unnoticed, since the loop checks only
    // those that did.
    QStringList kinds;
    // The folder and the file names, never translated.
    const QStringList data{f.dir.path(), QStringLiteral("pickfile.pik"),
                           QStringLiteral("12-22-2026")};
    for (const Asked& a : f.dialogs.asked()) {
        // File and printer dialogs are left out: their record holds folders and filters instead of
        // sentences of the program.
        if (a.kind != Asked::Message && a.kind != Asked::Input) continue;
        kinds << a.text.left(20);
        // The text and the title are both checked. The program's title is the one whole text
        // allowed to appear unmarked.
        for (const QString& shown : {a.text, a.title})
            QVERIFY2(!Untranslated(shown, data) || shown == ProgramTitle(), qPrintable(shown));
    }
    // Every question and message above was asked.
    QVERIFY2(f.dialogs.asked().size() >= 7, qPrintable(kinds.join(QStringLiteral(" | "))));
}

// The page takes its language from the pool first and from the organiser's desktop only when the
// pool names none. All pages are exported by the real tool.
void TranslationTest::pageInThePoolsLanguage() {
    const SamplePool french("[pool]\nlanguage = \"fr\"\n");
    const QString page = QString::fromUtf8(french.exported("--html", QString()));
    QVERIFY(page.contains(QStringLiteral("<html lang=\"fr-CA\">")));
    QVERIFY(page.contains(QStringLiteral("<h2 id=\"h-standings\">Classement</h2>")));
    QVERIFY(page.contains(QStringLiteral(">Trouvez votre équipe</label>")));
    QVERIFY(page.contains(QStringLiteral("<th class=ppg>PPM<")));
    QVERIFY(!page.contains(QStringLiteral("standings as of")));
    // The points per game with a decimal comma, and the script that sorts them reads it.
    QVERIFY(page.contains(QRegularExpression(QStringLiteral("<td>\\d+,\\d\\d<"))));
    // The opposite of the check before it: a cell such as 1.25 must not appear in a French page,
    // where it reads 1,25.
    QVERIFY(!page.contains(QRegularExpression(QStringLiteral("<td>\\d+\\.\\d\\d<"))));
    // Sorting needs numbers, so the script has to turn 1,25 back into 1.25 before it compares
    // them.
    QVERIFY(page.contains(QStringLiteral("replace(\",\",\".\")")));
    // The page carries the hash of the script for its own language, so the script and the hash
    // have to change together.
    QVERIFY(page.contains(QString::fromStdString(PageScriptHash(Language::French))));

    // The organiser's language when the pool names none; "en" wins over a French desktop.
    const SamplePool plain;
    // Kept as the page to compare with: an English pool exported from a French desktop must equal
    // it byte for byte, so the page must hold nothing that varies from one run to the next.
    const QByteArray english = plain.exported("--html", QString());
    QVERIFY(english.contains("<html lang=\"en\">"));
    QVERIFY(english.contains("<h2 id=\"h-standings\">Standings</h2>"));
    QVERIFY(plain.exported("--html", QStringLiteral("fr")).contains("<html lang=\"fr-CA\">"));
    const SamplePool englishPool("[pool]\nlanguage = \"en\"\n");
    QCOMPARE(englishPool.exported("--html", QStringLiteral("fr")), english);
    // A table for a script is the same in every language.
    QCOMPARE(french.exported("--csv", QStringLiteral("fr")), plain.exported("--csv", QString()));
}

void TranslationTest::pageWordsAllTranslated() {
    // The standings are written in French below, and under this the French texts are the marked
    // ones. A heading without marks therefore did not go through the translator.
    Pseudo pseudo;
    const SamplePool pool;
    PublishedStandings s = pool.standings();
    s.language = Language::French;
    const QString page = QString::fromStdString(FormatStandingsHtml(s));
    // Every heading of the page, of its sections and of its tables' columns.
    const QRegularExpression heading(QStringLiteral("<(h1|h2|h3|th|label|footer)[^>]*>([^<]*)<"));
    int seen = 0;
    for (const QRegularExpressionMatch& m : heading.globalMatch(page)) {
        if (m.captured(1) == QLatin1String("h1")) continue;  // the pool's own title
        ++seen;
        QVERIFY2(!Untranslated(m.captured(2), {}), qPrintable(m.captured(0)));
    }
    // Shows that the pattern still finds the headings; if the markup changed and it matched
    // nothing, the loop alone would pass.
    QVERIFY(seen > 20);
    // The week in words: each sentence is one text, its names and numbers put inside it.
    QVERIFY(s.week);
    // WeekSentences takes no language of its own, so this object has to stay alive while the
    // sentences are being written.
    const WrittenLanguage written(Language::French);
    for (const std::string& sentence : WeekSentences(*s.week))
        QVERIFY2(!Untranslated(QString::fromStdString(sentence), {}), sentence.c_str());
}

// Composes the mail for one participant in French and then in English from the same standings,
// with only the language changed in between.
void TranslationTest::mailInThePoolsLanguage() {
    const SamplePool pool;
    PublishedStandings s = pool.standings();
    s.language = Language::French;
    Person person;
    person.address = QStringLiteral("a@example.org");
    person.displayName = QStringLiteral("Amélie");
    MailContext context;
    context.title = QStringLiteral("Pool du bureau");
    context.from = QStringLiteral("org@example.org");
    context.pageUrl = QStringLiteral("https://example.org/pool/");
    // A fixed moment in UTC, so the mail does not depend on the clock or the time zone of the
    // machine.
    context.now = QDateTime(QDate(2026, 12, 22), QTime(8, 0), Qt::UTC);
    const MailMessage m = ComposeMail(s, 1, person, context);
    const QString text = QString::fromStdString(m.text);
    // The lines of the mail's text end in a carriage return and a line feed, so the expected texts
    // must spell out both.
    QVERIFY2(
        text.startsWith(QStringLiteral("Bonjour Amélie,\r\n\r\nPool du bureau, classement du ")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\r\nVos choix :\r\n")));
    QVERIFY(text.contains(QStringLiteral("Le classement complet : https://example.org/pool/")));
    QVERIFY(QString::fromStdString(m.html).contains(QStringLiteral("<html lang=\"fr-CA\">")));
    // The subject, in RFC 2047 words, decodes to French.
    QString subject;
    // rfind with position 0 tests only the beginning of the header. "Subject: " has 9 characters,
    // so substr(9) leaves the value.
    for (const std::string& h : m.headers)
        if (h.rfind("Subject: ", 0) == 0) subject = QString::fromStdString(h.substr(9));
    QVERIFY2(subject.startsWith(QStringLiteral("=?UTF-8?B?")), qPrintable(subject));
    QString decoded;
    // A long subject is folded into several encoded words with white space between them. That
    // space is not part of the text, so the words are decoded one by one and joined without it.
    // Each word must hold whole characters, or its UTF-8 would not decode on its own.
    for (QString word : subject.split(QRegularExpression(QStringLiteral("\\s+")))) {
        word.remove(QStringLiteral("=?UTF-8?B?")).remove(QStringLiteral("?="));
        decoded += QString::fromUtf8(QByteArray::fromBase64(word.toLatin1()));
    }
    QVERIFY2(decoded.startsWith(QStringLiteral("Pool du bureau — classement du ")),
             qPrintable(decoded));
    // The colon has a space before it, as French writes it, and the participant's place follows in
    // the subject.
    QVERIFY2(decoded.contains(QStringLiteral(" : vous êtes ")), qPrintable(decoded));

    // The same participant in an English pool: the mail as it always was.
    s.language = Language::English;
    const MailMessage english = ComposeMail(s, 1, person, context);
    // The English text begins with the name alone, without a word of greeting before it as in
    // French.
    QVERIFY(english.text.rfind("Amélie,\r\n\r\nPool du bureau, standings of ", 0) == 0);
    // The English page opens with a plain html tag, without the lang attribute that the French one
    // carries.
    QVERIFY(english.html.find("<html><head>") != std::string::npos);
}

// Provides the QApplication for the tests that build windows. The programs run by Start() are
// separate processes and are not affected by it or by an installed pseudo-translation.
QTEST_MAIN(TranslationTest)
#include "test_translation.moc"
