// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly routine's window (frmroutine) as the organiser uses it: the form filled in and
// saved as NAME.season, Run Now (rinkbook-cli weekly as a child process) publishing to a folder,
// the schedule written through a stand-in systemctl, and the status bar's notice of a held run
// leading to the import preview of NAME.held; a WebDAV password typed into the window, kept in a
// real GNOME Keyring on a session bus of the test's own and read from there by Run Now's child;
// a run of a slow league service followed stage by stage and cancelled.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "base/file_lock.h"
#include "history/season_history.h"
#include "imports/import_window.h"
#include "platform/secrets.h"
#include "pool/pool_files.h"
#include "pool/publish_address.h"
#include "pool/season_settings.h"
#include "support/drawn_contrast.h"
#include "support/league_emulator.h"
#include "support/main_window_fixture.h"
#include "support/session_keyring.h"
#include "support/shots.h"
#include "support/weekly_servers.h"
#include "weekly/publish_password.h"
#include "weekly/routine_window.h"
#include "weekly/weekly_run.h"
#include "weekly/weekly_schedule.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

struct Fixture {
    Fixture() {
        qputenv("XDG_CONFIG_HOME", (scratch.path() + "/config").toUtf8());
        // A stand-in for systemctl on PATH: the user manager answers, each call recorded.
        QDir().mkpath(scratch.path() + "/bin");
        WriteBytes(scratch.path() + "/bin/systemctl",
                   ("#!/bin/sh\necho \"systemctl $*\" >> '" + scratch.path() + "/calls.log'\n")
                       .toStdString());
        QFile::setPermissions(scratch.path() + "/bin/systemctl",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", (scratch.path() + "/bin:").toUtf8() + oldPath);
        f.window->show();
        f.dialogs.answerFile(f.dir.file("sample.dat"));
        f.trigger("mnuiopen");
        f.dialogs.clear();
    }
    ~Fixture() { qputenv("PATH", oldPath); }
    RoutineWindow* open() {
        f.trigger("mnuiroutine");
        auto* w = f.window->findChild<RoutineWindow*>(QStringLiteral("frmroutine"));
        if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
        return w;
    }
    template <typename T>
    static T* in(QWidget* w, const char* name) {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }
    static void type(QWidget* w, const char* name, const QString& text) {
        auto* box = in<QLineEdit>(w, name);
        box->clear();
        QTest::keyClicks(box, text);
    }
    QTemporaryDir scratch;
    QByteArray oldPath;
    MainWindowFixture f;
};

}  // namespace

class WeeklyWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filledInOnceThenRunNowPublishes();
    void aHeldRunLeadsToThePreview();
    void aPasswordKeptInTheKeyringPublishesToWebDav();
    void runNowShowsItsStagesAndCancels_data();
    void runNowShowsItsStagesAndCancels();
    void aSlowPlaceLeavesTheWindowLive();

private:
    // Started before the first D-Bus call of the process, so that every call goes to it.
    std::unique_ptr<SessionKeyring> keyring_;
};

void WeeklyWindowTest::initTestCase() {
    keyring_ = std::make_unique<SessionKeyring>();
    QVERIFY2(keyring_->ok(), keyring_->problem());
    qputenv("DBUS_SESSION_BUS_ADDRESS", keyring_->address());
}

void WeeklyWindowTest::filledInOnceThenRunNowPublishes() {
    Fixture x;
    RoutineWindow* w = x.open();
    QVERIFY(w);
    const QString shared = x.scratch.path() + "/shared";
    QDir().mkpath(shared);
    auto* kind = Fixture::in<QComboBox>(w, "cmbkind");
    kind->setCurrentText("file");
    QVERIFY(!Fixture::in<QLineEdit>(w, "txtseason")->isEnabled());
    Fixture::type(w, "txtfile", x.f.dir.file("stats-1997-12-21.csv"));
    Fixture::type(w, "txtfolder", shared);
    // This week's source lowers one player's assists (a correction): applied all the same.
    Fixture::in<QComboBox>(w, "cmbondecrease")->setCurrentText("apply");
    Shot(w, "frmroutine");
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btnsave"), Qt::LeftButton);
    const PoolPaths pair = DerivePoolPaths(x.f.dir.file("sample.dat"));
    const SeasonSettings saved = ReadSeasonSettings(SeasonSettingsPath(pair));
    QCOMPARE(saved.source.kind, QString("file"));
    QCOMPARE(saved.publish.folder, shared);
    QCOMPARE(saved.import.onDecrease, QString("apply"));
    QCOMPARE(saved.import.onUnmatched, QString("apply-matched"));

    QSignalSpy finished(w, &RoutineWindow::runFinished);
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btnrun"), Qt::LeftButton);
    QVERIFY(finished.wait(120000));
    const QString report = Fixture::in<QPlainTextEdit>(w, "txtreport")->toPlainText();
    QVERIFY2(report.contains("Outcome: done"), qPrintable(report));
    QCOMPARE(QDir(shared).entryList(QDir::Files),
             QStringList({"index.html", "standings.csv", "standings.pdf"}));
    // The run is listed with its outcome.
    auto* runs = w->findChild<QTreeWidget*>("listruns");
    QCOMPARE(runs->topLevelItemCount(), 1);
    QCOMPARE(runs->topLevelItem(0)->text(1), QString("done"));

    // The schedule: Tuesday 06:30, a user timer enabled.
    Fixture::in<QComboBox>(w, "cmbday")->setCurrentIndex(2);
    Fixture::in<QTimeEdit>(w, "timerun")->setTime(QTime(6, 30));
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btnschedule"), Qt::LeftButton);
    const QString pool = QFileInfo(x.f.dir.file("sample.dat")).absoluteFilePath();
    const QString timer = UserUnitFolder() + "/" + UnitName(pool) + ".timer";
    QVERIFY(QFile::exists(timer));
    QVERIFY(QString::fromStdString(ReadBytes(timer)).contains("OnCalendar=Tue *-*-* 06:30:00"));
    QVERIFY(QString::fromStdString(ReadBytes(x.scratch.path() + "/calls.log"))
                .contains("systemctl --user enable --now " + UnitName(pool) + ".timer"));
    QVERIFY(Fixture::in<QLabel>(w, "labschedule")->text().contains("enabled"));
    QVERIFY(Fixture::in<QLabel>(w, "lablinger")->text().contains("loginctl enable-linger"));
    Shot(w, "frmroutine-run");
}

void WeeklyWindowTest::aHeldRunLeadsToThePreview() {
    Fixture x;
    const PoolState pool = OpenPoolFiles(x.f.dir.file("sample.dat"), QDate(1997, 12, 21));
    // The answer of a run that held: the pool's first player with one goal fewer.
    const PickRow& pick = pool.picks[1];
    x.f.dir.write("sample.held", "Player,Team,Pos,GP,G,A\r\n\"" + pick.player + "\",\"" +
                                     pick.team + "\",\"C\"," + std::to_string(pick.games.value()) +
                                     "," + std::to_string(pick.goals.value() - 1) + "," +
                                     std::to_string(pick.assists.value()) + "\r\n");
    auto* notice = x.f.window->statusBar()->findChild<QPushButton*>("btnweeklynotice");
    QVERIFY(notice);
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
    // One row held: its decrease, and every other player of the pool not in it.
    QVERIFY2(notice->text().startsWith("The weekly routine needs you: 1 decrease, "),
             qPrintable(notice->text()));
    QVERIFY(notice->text().endsWith(" not found"));
    Shot(x.f.window.get(), "weekly-notice");
    QTest::mouseClick(notice, Qt::LeftButton);
    auto* preview = x.f.window->findChild<ImportWindow*>("frmimport");
    QVERIFY(preview);
    QCOMPARE(Fixture::in<QLineEdit>(preview, "txtsource")->text(), x.f.dir.file("sample.held"));
    QCOMPARE(preview->session().preview().decreasing, 1);
}

void WeeklyWindowTest::aPasswordKeptInTheKeyringPublishesToWebDav() {
    WebDavServer dav;
    QVERIFY(dav.start());
    // The server's certificate, made for the test, trusted by this process and Run Now's child.
    const QByteArray oldCerts = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", dav.certFile().toUtf8());
    Fixture x;
    RoutineWindow* w = x.open();
    QVERIFY(w);
    Fixture::in<QComboBox>(w, "cmbkind")->setCurrentText("file");
    Fixture::type(w, "txtfile", x.f.dir.file("stats-1997-12-21.csv"));
    Fixture::in<QComboBox>(w, "cmbondecrease")->setCurrentText("apply");
    const QString address = dav.url("/pool/week/");
    Fixture::type(w, "txtwebdav", address);
    Fixture::type(w, "txtwebdavpassword", dav.password());
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btnsave"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages(), QStringList());
    QCOMPARE(Fixture::in<QLineEdit>(w, "txtwebdavpassword")->text(), QString());
    // The password is in the keyring alone: not in the pool's settings, no password-command.
    const PoolPaths pair = DerivePoolPaths(x.f.dir.file("sample.dat"));
    const std::string season = ReadBytes(SeasonSettingsPath(pair));
    QVERIFY(season.find(address.toStdString()) != std::string::npos);
    QVERIFY(season.find(dav.password().toStdString()) == std::string::npos);
    QVERIFY(!QFile::exists(ProgramSettingsPath()) ||
            ReadBytes(ProgramSettingsPath()).find("password") == std::string::npos);
    const RemoteAddressRead read = ReadWebDavAddress(address);
    QVERIFY(read.address);
    QCOMPARE(PublishPassword(*read.address), dav.password());

    // Test reaches the server with it (a PROPFIND, nothing written) ...
    QSignalSpy finished(w, &RoutineWindow::runFinished);
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btntest"), Qt::LeftButton);
    QVERIFY(finished.wait(120000));
    QString report = Fixture::in<QPlainTextEdit>(w, "txtreport")->toPlainText();
    QVERIFY2(report.contains(address + ": reached, nothing written"), qPrintable(report));
    QVERIFY(!QFileInfo::exists(dav.root() + "/pool"));
    // ... and Run Now's child process reads it from the keyring and publishes.
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btnrun"), Qt::LeftButton);
    QVERIFY(finished.wait(120000));
    report = Fixture::in<QPlainTextEdit>(w, "txtreport")->toPlainText();
    QVERIFY2(report.contains("Outcome: done"), qPrintable(report));
    QCOMPARE(QDir(dav.root() + "/pool/week").entryList(QDir::Files),
             QStringList({"index.html", "standings.csv", "standings.pdf"}));
    QVERIFY(ReadBytes(dav.root() + "/pool/week/standings.csv").find("LUCIE ROY") !=
            std::string::npos);
    if (oldCerts.isEmpty())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", oldCerts);
}

// Run Now of a slow league service: the window follows the child's stages (the fetch's pages)
// in its progress bar; Cancel stops the child with SIGTERM, and the run ends recorded as
// cancelled with nothing changed, its lock let go, the window ready for the next. Under a dark
// palette the stage reads as well.
void WeeklyWindowTest::runNowShowsItsStagesAndCancels_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void WeeklyWindowTest::runNowShowsItsStagesAndCancels() {
    QFETCH(bool, dark);
    const QPalette light = QApplication::palette();
    struct Restore {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{light};
    if (dark) QApplication::setPalette(DarkPalette());
    const QString suffix = dark ? "-dark" : "";
    LeagueEmulator league("slow=0.3", 60);
    QVERIFY(league.running());
    league.setAnswer(QJsonObject{{"season", 20262027}, {"skaters", MadeUpSkaters(1500)}});
    Fixture x;
    RoutineWindow* w = x.open();
    QVERIFY(w);
    const QString shared = x.scratch.path() + "/shared";
    QDir().mkpath(shared);
    Fixture::in<QComboBox>(w, "cmbkind")->setCurrentText("league");
    Fixture::type(w, "txtseason", "2026-2027");
    Fixture::type(w, "txtleagueurl", league.skaterUrl());
    Fixture::type(w, "txtfolder", shared);
    const std::string before = ReadBytes(x.f.dir.file("sample.dat"));
    auto* stage = Fixture::in<QLabel>(w, "labstage");
    auto* bar = Fixture::in<QProgressBar>(w, "barprogress");
    auto* cancel = Fixture::in<QPushButton>(w, "btncancel");
    auto* run = Fixture::in<QPushButton>(w, "btnrun");
    QVERIFY(!bar->isVisible() && !cancel->isEnabled());

    QSignalSpy finished(w, &RoutineWindow::runFinished);
    QTest::mouseClick(run, Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages(), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(stage->text().contains("page 3 of 15"), 30000);
    QVERIFY2(stage->text().startsWith("Stage 1 of 4: Fetching the source, page "),
             qPrintable(stage->text()));
    QVERIFY(bar->isVisible());
    QVERIFY(bar->value() > 0 && bar->value() < 250);
    QVERIFY(cancel->isEnabled() && !run->isEnabled());
    const double contrast = DrawnContrast(stage->grab().toImage());
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    Shot(w, "frmroutine-running" + suffix);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(finished.wait(15000));
    const QString report = Fixture::in<QPlainTextEdit>(w, "txtreport")->toPlainText();
    QVERIFY2(report.contains("Run Now - exit status 1") && report.contains("Outcome: failed") &&
                 report.contains("fetch (failed): cancelled; nothing was changed"),
             qPrintable(report));
    QVERIFY(league.requests().size() < 15);
    QVERIFY(!bar->isVisible() && !cancel->isEnabled() && run->isEnabled());
    auto* runs = w->findChild<QTreeWidget*>("listruns");
    QCOMPARE(runs->topLevelItemCount(), 1);
    QCOMPARE(runs->topLevelItem(0)->text(1), QString("failed"));
    QCOMPARE(runs->topLevelItem(0)->text(2),
             QString("sample: cancelled at fetch; nothing was changed"));
    const PoolPaths pair = DerivePoolPaths(x.f.dir.file("sample.dat"));
    QVERIFY(FileLock(WeeklyLockPath(pair)).lock(0));
    QCOMPARE(ReadBytes(x.f.dir.file("sample.dat")), before);
    QCOMPARE(QDir(shared).entryList(QDir::Files), QStringList());
    Shot(w, "frmroutine-cancelled" + suffix);
}

// Test tries the places away from the window: an SFTP server slow to say a word (it holds the
// connection 1.5 s, then drops it) leaves the window live, showing what it does, and the report
// names the place and why it could not be reached. (Tried in the window's own thread, the check
// held the window until libcurl's 20 s bound, and this server was never served meanwhile.)
void WeeklyWindowTest::aSlowPlaceLeavesTheWindowLive() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int served = 0;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            ++served;
            QTimer::singleShot(1500, s, [s] { s->abort(); });
        }
    });
    Fixture x;
    // A home whose known_hosts and key let the check go as far as the server.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldAgent = qgetenv("SSH_AUTH_SOCK");
    QDir().mkpath(x.scratch.path() + "/home/.ssh");
    WriteBytes(x.scratch.path() + "/home/.ssh/known_hosts", "");
    WriteBytes(x.scratch.path() + "/home/.ssh/id_ed25519", "not a key\n");
    qputenv("HOME", (x.scratch.path() + "/home").toUtf8());
    qunsetenv("SSH_AUTH_SOCK");
    struct Restore {
        QByteArray home, agent;
        ~Restore() {
            qputenv("HOME", home);
            if (!agent.isEmpty()) qputenv("SSH_AUTH_SOCK", agent);
        }
    } restore{oldHome, oldAgent};
    RoutineWindow* w = x.open();
    QVERIFY(w);
    Fixture::in<QComboBox>(w, "cmbkind")->setCurrentText("file");
    Fixture::type(w, "txtfile", x.f.dir.file("stats-1997-12-21.csv"));
    const QString place = QString("sftp://user@127.0.0.1:%1/srv/pool/").arg(server.serverPort());
    Fixture::type(w, "txtsftp", place);
    QSignalSpy finished(w, &RoutineWindow::runFinished);
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(Fixture::in<QPushButton>(w, "btntest"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages(), QStringList());
    QCOMPARE(Fixture::in<QLabel>(w, "labstage")->text(),
             QString("Trying the places to publish to..."));
    QVERIFY(w->running() && Fixture::in<QPushButton>(w, "btncancel")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(served, 1, 10000);
    QVERIFY(finished.wait(60000));
    QVERIFY2(took.elapsed() < 15000, qPrintable(QString::number(took.elapsed())));
    const QString report = Fixture::in<QPlainTextEdit>(w, "txtreport")->toPlainText();
    QVERIFY2(report.contains("Outcome: ") && report.contains("Places tried:\n  " + place + ": ") &&
                 !report.contains(place + ": reached"),
             qPrintable(report));
}

QTEST_MAIN(WeeklyWindowTest)
#include "test_weekly_window.moc"
