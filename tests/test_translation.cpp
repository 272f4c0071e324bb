// SPDX-License-Identifier: GPL-3.0-or-later
// The two languages: which one the programs choose, the compiled French texts and Qt's own found
// beside the program, and a pseudo-translation that shows every visible text of our windows went
// through the translator.

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

#include "mail/people_window.h"
#include "mail/send_window.h"
#include "platform/translations.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/pseudo_translation.h"

using namespace rinkbook;
using namespace rinkbook::test;

// Names every text found untranslated, not only how many.
#define EXPECT_ALL_TRANSLATED(texts)                                          \
    do {                                                                      \
        const QStringList found = texts;                                      \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n')))); \
    } while (false)

namespace {

const QString kAppDir = QStringLiteral(RINKBOOK_APPDIR_BUILT);

struct Run {
    int status;
    QString out;
    QString err;
};

// A program of the build, as started from a desktop in the given language.
Run Start(const QString& program, const QStringList& args, const QString& lcAll,
          const QString& language) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), lcAll);
    env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(kAppDir + QLatin1Char('/') + program, args);
    if (!p.waitForFinished(30000)) p.kill();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The pseudo-translation installed for the test's length, for the program and the pool texts.
struct Pseudo {
    Pseudo() {
        QCoreApplication::installTranslator(&translator);
        SetFrenchTextsForTesting(&translator);
    }
    ~Pseudo() {
        QCoreApplication::removeTranslator(&translator);
        SetFrenchTextsForTesting(nullptr);
    }
    PseudoTranslator translator;
};

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void chooseLanguage_data();
    void chooseLanguage();
    void languageOfAPool_data();
    void languageOfAPool();
    void frenchTextsBesideTheProgram();
    void programsFollowTheDesktop_data();
    void programsFollowTheDesktop();
    void languageOptionRefusesOthers();
    void seasonMenuAndStatusBarTranslated();
    void seasonWindowsTranslated_data();
    void seasonWindowsTranslated();
    void dialogWindowsTranslated();
};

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
    bool accepted = false;
    QCOMPARE(ChooseLanguage(desktop, option, &accepted) == Language::French, french);
    QCOMPARE(accepted, ok);
}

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
    QCOMPARE(LanguageFromCode(code, organiser) == Language::French, french);
}

void TranslationTest::frenchTextsBesideTheProgram() {
    // The build puts the compiled file where the program finds it when run from the build.
    QCOMPARE(TranslationsDir(kAppDir), kAppDir + QStringLiteral("/translations"));
    QTranslator ours;
    QVERIFY(ours.load(QStringLiteral("rinkbook_fr_CA"), TranslationsDir(kAppDir)));
    QCOMPARE(ours.translate("ShellArguments", "an empty pool name"),
             QStringLiteral("un nom de pool vide"));
    // Installed, they are under share/rinkbook beside bin/.
    QCOMPARE(TranslationsDir(QStringLiteral("/nowhere/bin")),
             QStringLiteral("/nowhere/share/rinkbook/translations"));
    // Qt's own buttons come from Debian's translations of Qt.
    QTranslator qt;
    QVERIFY(qt.load(QLocale(QLocale::French, QLocale::Canada), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCOMPARE(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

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
    QCOMPARE(run.out.left(begins.size()), begins);
}

void TranslationTest::languageOptionRefusesOthers() {
    const Run shell =
        Start(QStringLiteral("rinkbook"), {QStringLiteral("--lang"), QStringLiteral("de")},
              QStringLiteral("C.UTF-8"), QString());
    QCOMPARE(shell.status, 2);
    QVERIFY2(shell.err.split(QLatin1Char('\n'))
                 .contains(QStringLiteral("rinkbook: --lang takes en or fr, not 'de'")),
             qPrintable(shell.err));
    const Run frenchShell = Start(QStringLiteral("rinkbook"), {QStringLiteral("--lang")},
                                  QStringLiteral("fr_CA.UTF-8"), QString());
    QCOMPARE(frenchShell.status, 2);
    QVERIFY2(frenchShell.err.split(QLatin1Char('\n'))
                 .contains(QStringLiteral("rinkbook: --lang prend en ou fr")),
             qPrintable(frenchShell.err));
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
    QCOMPARE(version.status, 0);
    QVERIFY(version.out.startsWith(QStringLiteral("rinkbook-cli ")));
}

void TranslationTest::seasonMenuAndStatusBarTranslated() {
    Pseudo pseudo;
    MainWindowFixture f;
    f.dialogs.answerFile(f.dir.file(QStringLiteral("sample.dat")));
    f.window->openPool();
    QVERIFY(f.app.pool.isOpen());
    QMenu* season = f.window->findChild<QMenu*>(QStringLiteral("mnuseason"));
    QVERIFY(season);
    QVERIFY(season->actions().size() > 5);
    EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(season));
    QStatusBar* bar = f.window->findChild<QStatusBar*>(QStringLiteral("statusbar"));
    QVERIFY(bar);
    // The pool's file name is the pool's own; the date is stored free text.
    EXPECT_ALL_TRANSLATED(TextsWithoutTranslation(
        bar, {QStringLiteral("sample.dat"), QString::fromLatin1(f.app.pool.updateDate)}));
    // The check itself sees a text that was not translated.
    QVERIFY(Untranslated(QStringLiteral("⟦Updated %1⟧ or not"), {}));
    QVERIFY(!Untranslated(QStringLiteral("⟦Updated ⟦1 client⟧⟧ 12"), {}));
}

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
}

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
    window->close();
}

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

QTEST_MAIN(TranslationTest)
#include "test_translation.moc"
