// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly routine without windows: its schedule (unit files checked by systemd-analyze, the
// crontab line run as cron runs it, stand-ins for systemctl and crontab recording their calls),
// and whole runs of rinkbook-cli weekly against real servers on 127.0.0.1.

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <csignal>
#include <map>
#include <random>

#include "base/file_lock.h"
#include "history/history_recorder.h"
#include "history/season_history.h"
#include "platform/clock.h"
#include "pool/pool_files.h"
#include "pool/publish_address.h"
#include "support/cli_run.h"
#include "support/league_emulator.h"
#include "support/publish_pools.h"
#include "support/temp_appdir.h"
#include "support/weekly_servers.h"
#include "weekly/history_ledger.h"
#include "weekly/weekly_run.h"
#include "weekly/weekly_schedule.h"
#include "weekly/weekly_settings.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Stand-ins for systemctl and crontab on PATH: each call appended to calls.log (its arguments,
// and for "crontab -" what it was given); crontab -l prints what the last "crontab -" took.
// systemctl answers with the status in systemctl.status (0 when absent).
class SchedulerStandIns {
public:
    SchedulerStandIns() {
        const QString bin = dir_.path() + "/bin";
        QDir().mkpath(bin);
        Script(bin + "/systemctl", "#!/bin/sh\necho \"systemctl $*\" >> '" + dir_.path() +
                                       "/calls.log'\n"
                                       "s=0; [ -f '" +
                                       dir_.path() + "/systemctl.status' ] && s=$(cat '" +
                                       dir_.path() + "/systemctl.status')\nexit $s\n");
        Script(bin + "/crontab", "#!/bin/sh\necho \"crontab $*\" >> '" + dir_.path() +
                                     "/calls.log'\n"
                                     "if [ \"$1\" = -l ]; then [ -f '" +
                                     dir_.path() +
                                     "/crontab' ] || { echo 'no "
                                     "crontab for you' >&2; exit 1; }; cat '" +
                                     dir_.path() +
                                     "/crontab'; exit 0; fi\n"
                                     "if [ \"$1\" = - ]; then cat > '" +
                                     dir_.path() + "/crontab'; exit 0; fi\nexit 1\n");
        oldPath_ = qgetenv("PATH");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("PATH", (bin + ":").toUtf8() + oldPath_);
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
    }
    ~SchedulerStandIns() {
        qputenv("PATH", oldPath_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    void systemctlAnswers(int status) const {
        WriteBytes(dir_.path() + "/systemctl.status", std::to_string(status) + "\n");
    }
    QStringList calls() const {
        QFile f(dir_.path() + "/calls.log");
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QString crontab() const {
        QFile f(dir_.path() + "/crontab");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void setCrontab(const QString& text) const {
        WriteBytes(dir_.path() + "/crontab", text.toStdString());
    }
    QString path() const { return dir_.path(); }

private:
    static void Script(const QString& path, const QString& text) {
        WriteBytes(path, text.toStdString());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir_;
    QByteArray oldPath_;
    QByteArray oldConfig_;
};

// A program that writes each of its arguments on a line of args.txt beside it.
QString ArgumentRecorder(const QString& folder) {
    const QString path = folder + "/record args";
    WriteBytes(path,
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname "
               "\"$0\")/args.txt\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A pool of two clients with two picks each, in a program directory of its own, a source file
// beside it, a folder to publish to, and the program's own settings (password-command) in a
// config folder of the test's; rinkbook-cli weekly run against it as a timer would.
class Routine {
public:
    Routine() {
        pool_ = WriteTestPool(
            dir_, "rink27",
            {{"ANNA",
              0,
              {{"SMITH, JOHN", "BOS", 10, 5, 20, 15}, {"LARKIN, PATRIK", "DET", 3, 3, 20, 6}}},
             {"BERT",
              0,
              {{"JONES, MIKE", "NYR", 7, 7, 20, 14}, {"SMITH, JOHN", "BOS", 10, 5, 20, 15}}}});
        QDir().mkpath(published());
        QDir().mkpath(config() + "/rinkbook");
        source(12, 6);
    }
    // The source's rows: Smith's goals and assists as given, Jones 8 G 9 A; Larkin is not in it.
    void source(int smithGoals, int smithAssists) const {
        dir_.write("stats.csv",
                   "Player,Team,Pos,GP,G,A\r\n"
                   "John Smith,BOS,C,24," +
                       std::to_string(smithGoals) + "," + std::to_string(smithAssists) +
                       "\r\n"
                       "Mike Jones,NYR,LW,24,8,9\r\n"
                       "Zed Nobody,TOR,D,24,1,1\r\n");
    }
    void settings(const QString& publish, const QString& more = {}) const {
        dir_.write("rink27.season",
                   ("[source]\nkind = \"file\"\nfile = \"" + dir_.file("stats.csv") +
                    "\"\n\n[publish]\n" + publish + "\n" + more)
                       .toStdString());
    }
    // password-command prints the password kept in a file of the test's (QSettings would cut a
    // command at its ';').
    void password(const QString& password) const {
        WriteBytes(dir_.file("pw.txt"), (password + "\n").toStdString());
        WriteBytes(config() + "/rinkbook/rinkbook.conf",
                   ("[publish]\npassword-command=cat " + dir_.file("pw.txt") + "\n").toStdString());
    }
    // rinkbook-cli weekly of this pool; `wrap` is a command it runs inside (its words first).
    CliRun run(const QStringList& extra = {}, const QStringList& wrap = {}) const {
        QProcess p;
        p.setProcessEnvironment(env_);
        const QStringList command =
            wrap + QStringList{qEnvironmentVariable("RINKBOOK_CLI")} + weeklyArgs() + extra;
        p.start(command.front(), command.mid(1));
        const bool finished = p.waitForFinished(120000);
        if (!finished) p.kill(), p.waitForFinished();
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(), finished};
    }
    QJsonObject runJson() const {
        const CliRun r = run({"--format", "json"});
        lastStatus = r.status;
        lastErr = r.err;
        return QJsonDocument::fromJson(r.out).object();
    }
    QStringList weeklyArgs() const { return {"weekly", pool_, "--appdir", dir_.path()}; }
    const QProcessEnvironment& environment() const { return env_; }
    // The league's service (the emulator) as the source, for the 2026-2027 regular season.
    void leagueSettings(const QString& leagueUrl, const QString& publish) const {
        dir_.write("rink27.season",
                   ("[source]\nkind = \"league\"\nseason = \"2026-2027\"\nleague-url = \"" +
                    leagueUrl + "\"\n\n[publish]\n" + publish + "\n")
                       .toStdString());
    }
    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    QString pool() const { return pool_; }
    QString published() const { return dir_.path() + "/shared"; }
    QString config() const { return dir_.path() + "/config"; }
    const TempAppDir& dir() const { return dir_; }
    mutable int lastStatus = -1;
    mutable QByteArray lastErr;

private:
    TempAppDir dir_;
    QString pool_;
    QProcessEnvironment env_ = [this] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
        // No keyring in these runs: the password comes from password-command.
        e.remove("DBUS_SESSION_BUS_ADDRESS");
        return e;
    }();
};

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList StepNames(const QJsonObject& report, bool ok) {
    QStringList names;
    for (const QJsonValue v : report.value("steps").toArray())
        if (v.toObject().value("ok").toBool() == ok) names << v.toObject().value("step").toString();
    return names;
}

QString StepDetail(const QJsonObject& report, const QString& step) {
    for (const QJsonValue v : report.value("steps").toArray())
        if (v.toObject().value("step").toString() == step)
            return v.toObject().value("detail").toString();
    return {};
}

// Smith's goals as the pool holds them now.
int SmithsGoals(const QString& pool) {
    const PoolState state = OpenPoolFiles(pool, QDate::currentDate());
    for (std::size_t i = 1; i < state.picks.size(); ++i)
        if (state.picks[i].player.rfind("SMITH, JOHN", 0) == 0) return state.picks[i].goals.value();
    return -1;
}

// The standings of the pool as it stands, as export writes them.
std::string StandingsNow(const Routine& r) {
    const QString now = r.dir().file("now.csv");
    if (RunCliProgram({"export", r.pool(), "--csv", now}).status != 0) return {};
    const std::string bytes = ReadBytes(now);
    QFile::remove(now);
    return bytes;
}

// What a cut-short change or run could leave beside the pool: a hidden temporary, a commit
// record, a lock still held or the pool's own locks (the next run takes those over and lets them
// go). A lock of another file whose holder is gone stops nobody: the next one to need it takes it.
QStringList Leftovers(const QString& folder, const QString& poolName) {
    QStringList left;
    for (const QString& f : Files(folder)) {
        const bool poolLock = f == poolName + ".lock" || f == poolName + ".weekly.lock";
        if (f.startsWith('.') || f.endsWith(".commit") || poolLock) left << f;
        if (f.endsWith(".lock") && !poolLock && !FileLock(folder + "/" + f).lock(0))
            left << f + " (held)";
    }
    return left;
}

// The desktop's notification, counted: a run asked to stop tells nobody.
class CountingNotifier final : public Notifier {
public:
    bool notify(const QString&, const QString&, QString*) override {
        ++shown;
        return true;
    }
    int shown = 0;
};

// The last run the season history keeps.
RunRecord LastRun(const QString& pool) {
    SeasonHistory history(HistoryPathFor(DerivePoolPaths(pool)), false);
    const std::vector<RunRecord> runs = history.runs();
    return runs.empty() ? RunRecord{} : runs.back();
}

int KillRounds() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("RINKBOOK_KILL_ROUNDS", &ok);
    return ok && n > 0 ? n : 4;
}

}  // namespace

class WeeklyTest : public QObject {
    Q_OBJECT

private slots:
    void unitNamesFollowThePoolsPathBytes();
    void unitFilesPassSystemdsOwnCheck_data();
    void unitFilesPassSystemdsOwnCheck();
    void onCalendarReadsBack();
    void crontabLineRunsThePoolAsCronRunsIt_data();
    void crontabLineRunsThePoolAsCronRunsIt();
    void crontabKeepsTheOrganisersOwnLines();
    void timerIsWrittenAndEnabled();
    void crontabWhenNoUserManagerAnswers();
    void remoteAddressesAreRead_data();
    void remoteAddressesAreRead();
    void publishesToAFolderAndWebDavThenNothingNew();
    void aDecreaseHoldsAndTellsTheDesktop();
    void aRefusedPlaceIsDeliveredAtTheNextRun();
    void sftpChecksTheServersKey();
    void aSourceMatchingNobodyHolds();
    void aTeamCodeNotWrittenFailsTheRun();
    void dryRunWritesNothing();
    void aPoolInUseIsWaitedForThenFails();
    void settingsThatCannotBeUsed_data();
    void settingsThatCannotBeUsed();
    void aWeekFromTheLeaguesService();
    void aSourceThatNeverAnswersFailsInTime_data();
    void aSourceThatNeverAnswersFailsInTime();
    void aWebDavServerOutOfRoomIsTriedAgain();
    void aFullFolderKeepsLastWeeksFiles();
    void aRunKilledAnywhereIsFinishedByTheNext();
    void progressLinesLeaveTheReportAlone();
    void aRunAskedToStopEndsAtItsStage_data();
    void aRunAskedToStopEndsAtItsStage();
    void aSignalStopsTheRunCleanly();
    void aRunWaitingForAnotherStopsWaiting();
};

void WeeklyTest::unitNamesFollowThePoolsPathBytes() {
    // The SHA-256 of the path's bytes, its first 16 hex digits.
    QCOMPARE(ScheduleDigest("/home/org/rink27.dat"),
             QString::fromLatin1(
                 QCryptographicHash::hash("/home/org/rink27.dat", QCryptographicHash::Sha256)
                     .toHex()
                     .left(16)));
    QCOMPARE(UnitName("/home/org/rink27.dat"),
             "rinkbook-weekly-" + ScheduleDigest("/home/org/rink27.dat"));
    QVERIFY(ScheduleDigest("/home/org/rink27.dat") != ScheduleDigest("/home/org/rink28.dat"));
}

void WeeklyTest::unitFilesPassSystemdsOwnCheck_data() {
    QTest::addColumn<QString>("poolName");
    // clang-format off
    QTest::newRow("plain")        << "rink27.dat";
    QTest::newRow("blanks")       << "my pool 27.dat";
    QTest::newRow("specifier")    << "100%real %h.dat";
    QTest::newRow("variable")     << "$HOME ${X}.dat";
    QTest::newRow("quotes")       << "O'Neil \"27\".dat";
    QTest::newRow("backslash")    << "a\\b.dat";
    QTest::newRow("accents")      << "équipe été.dat";
    // clang-format on
}

void WeeklyTest::unitFilesPassSystemdsOwnCheck() {
    QFETCH(QString, poolName);
    QTemporaryDir dir;
    const QString config = dir.path() + "/config/systemd/user";
    QDir().mkpath(config);
    const QString pool = dir.path() + "/pools/" + poolName;
    const QString cli = qEnvironmentVariable("RINKBOOK_CLI");
    const QString name = UnitName(pool);
    WriteBytes(config + "/" + name + ".service", ServiceUnitText(cli, pool).toStdString());
    WriteBytes(config + "/" + name + ".timer",
               TimerUnitText(pool, {1, QTime(7, 30)}).toStdString());
    QProcess verify;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    verify.setProcessEnvironment(env);
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.start("systemd-analyze", {"--user", "verify", config + "/" + name + ".timer",
                                     config + "/" + name + ".service"});
    QVERIFY(verify.waitForFinished(60000));
    const QString said = QString::fromUtf8(verify.readAll());
    QVERIFY2(verify.exitCode() == 0, qPrintable(said));
    QVERIFY2(!said.contains(name), qPrintable(said));
    const QString service = ServiceUnitText(cli, pool);
    QVERIFY(service.contains("SuccessExitStatus=3 4"));
    const QString timer = TimerUnitText(pool, {1, QTime(7, 30)});
    QVERIFY(timer.contains("OnCalendar=Mon *-*-* 07:30:00\n"));
    QVERIFY(timer.contains("Persistent=true\n"));
    // The pool named, without a specifier systemd would expand.
    QVERIFY(timer.contains("Description=Rinkbook weekly routine of the pool "));
}

void WeeklyTest::onCalendarReadsBack() {
    for (const WeeklySchedule& s :
         {WeeklySchedule{0, QTime(6, 5)}, WeeklySchedule{7, QTime(23, 59)},
          WeeklySchedule{3, QTime(0, 0)}}) {
        const std::optional<WeeklySchedule> back = ScheduleFromOnCalendar(OnCalendarText(s));
        QVERIFY(back);
        QCOMPARE(back->weekday, s.weekday);
        QCOMPARE(back->time, s.time);
    }
    QCOMPARE(OnCalendarText({0, QTime(6, 5)}), QString("*-*-* 06:05:00"));
    QVERIFY(!ScheduleFromOnCalendar("hourly"));
}

void WeeklyTest::crontabLineRunsThePoolAsCronRunsIt_data() {
    QTest::addColumn<QString>("poolName");
    // clang-format off
    QTest::newRow("plain")     << "rink27.dat";
    QTest::newRow("percent")   << "50% off %d.dat";
    QTest::newRow("quote")     << "O'Neil's pool.dat";
    QTest::newRow("shell")     << "$(touch hacked) `id` ; rm.dat";
    QTest::newRow("backslash") << "a\\%b.dat";
    // clang-format on
}

void WeeklyTest::crontabLineRunsThePoolAsCronRunsIt() {
    QFETCH(QString, poolName);
    QTemporaryDir dir;
    const QString program = ArgumentRecorder(dir.path());
    const QString pool = dir.path() + "/" + poolName;
    const std::optional<QString> line = CrontabLine(program, pool, {5, QTime(7, 30)});
    QVERIFY(line);
    QVERIFY(line->startsWith("30 7 * * 5 "));
    QVERIFY(line->endsWith("# rinkbook-weekly " + ScheduleDigest(pool)));
    // What cron does: the sixth field on is the command; "\%" is a %, a bare % would end it.
    QString command = line->section(' ', 5);
    QVERIFY(!command.contains(QRegularExpression("[^\\\\]%")));
    command.replace("\\%", "%");
    QProcess sh;
    sh.setWorkingDirectory(dir.path());
    sh.start("/bin/sh", {"-c", command});
    QVERIFY(sh.waitForFinished(10000));
    QCOMPARE(sh.exitCode(), 0);
    QCOMPARE(QString::fromStdString(ReadBytes(dir.path() + "/args.txt")), "weekly\n" + pool + "\n");
    QVERIFY(!QFile::exists(dir.path() + "/hacked"));
    // A line break cannot be in a crontab line.
    QVERIFY(!CrontabLine(program, dir.path() + "/a\nb.dat", {5, QTime(7, 30)}));
}

void WeeklyTest::crontabKeepsTheOrganisersOwnLines() {
    const QString mine = "0 3 * * * backup.sh # rinkbook-weekly ffff";
    const QString other = "15 4 * * 1 /usr/bin/rinkbook-cli weekly /b.dat # rinkbook-weekly " +
                          ScheduleDigest("/b.dat");
    const QString a = *CrontabLine("/usr/bin/rinkbook-cli", "/a.dat", {1, QTime(7, 0)});
    const QString a2 = *CrontabLine("/usr/bin/rinkbook-cli", "/a.dat", {2, QTime(8, 0)});
    const QString once = ReplaceCrontabLine(mine + "\n" + other + "\n", "/a.dat", a);
    QCOMPARE(once, mine + "\n" + other + "\n" + a + "\n");
    QCOMPARE(ReplaceCrontabLine(once, "/a.dat", a2), mine + "\n" + other + "\n" + a2 + "\n");
    QCOMPARE(ReplaceCrontabLine(once, "/a.dat", QString()), mine + "\n" + other + "\n");
}

void WeeklyTest::timerIsWrittenAndEnabled() {
    SchedulerStandIns standIns;
    standIns.setCrontab("# mine\n1 2 * * * true\n");
    const QString pool = standIns.path() + "/rink27.dat";
    const ScheduleResult r = InstallSchedule("/usr/bin/rinkbook-cli", pool, {1, QTime(7, 30)});
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(r.systemd);
    const QString name = UnitName(pool);
    QCOMPARE(standIns.calls(),
             QStringList({"systemctl --user daemon-reload", "systemctl --user daemon-reload",
                          "systemctl --user enable --now " + name + ".timer", "crontab -l"}));
    const QString units = standIns.path() + "/config/systemd/user/";
    QCOMPARE(QString::fromStdString(ReadBytes(units + name + ".timer")),
             TimerUnitText(pool, {1, QTime(7, 30)}));
    QCOMPARE(QString::fromStdString(ReadBytes(units + name + ".service")),
             ServiceUnitText("/usr/bin/rinkbook-cli", pool));
    const std::optional<WeeklySchedule> installed = InstalledSchedule(pool);
    QVERIFY(installed);
    QCOMPARE(installed->weekday, 1);
    QCOMPARE(installed->time, QTime(7, 30));
    // The organiser's own crontab is left alone.
    QCOMPARE(standIns.crontab(), QString("# mine\n1 2 * * * true\n"));

    QVERIFY(RemoveSchedule(pool).ok);
    QVERIFY(standIns.calls().contains("systemctl --user disable --now " + name + ".timer"));
    QVERIFY(!QFile::exists(units + name + ".timer"));
    QVERIFY(!QFile::exists(units + name + ".service"));
    QVERIFY(!InstalledSchedule(pool));
}

void WeeklyTest::crontabWhenNoUserManagerAnswers() {
    SchedulerStandIns standIns;
    standIns.systemctlAnswers(1);
    standIns.setCrontab("# mine\n1 2 * * * true\n");
    const QString pool = standIns.path() + "/rink 27.dat";
    const ScheduleResult r = InstallSchedule("/usr/bin/rinkbook-cli", pool, {0, QTime(6, 15)});
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(!r.systemd);
    QCOMPARE(standIns.calls(),
             QStringList({"systemctl --user daemon-reload", "crontab -l", "crontab -"}));
    QVERIFY(!QFile::exists(standIns.path() + "/config/systemd/user/" + UnitName(pool) + ".timer"));
    QCOMPARE(standIns.crontab(),
             "# mine\n1 2 * * * true\n" +
                 *CrontabLine("/usr/bin/rinkbook-cli", pool, {0, QTime(6, 15)}) + "\n");
    const std::optional<WeeklySchedule> installed = InstalledSchedule(pool);
    QVERIFY(installed);
    QCOMPARE(installed->weekday, 0);
    QCOMPARE(installed->time, QTime(6, 15));
    // Set again: replaced, never doubled.
    QVERIFY(InstallSchedule("/usr/bin/rinkbook-cli", pool, {7, QTime(9, 0)}).ok);
    QCOMPARE(standIns.crontab().count("# rinkbook-weekly"), 1);
    QCOMPARE(InstalledSchedule(pool)->weekday, 7);
    QVERIFY(RemoveSchedule(pool).ok);
    QCOMPARE(standIns.crontab(), QString("# mine\n1 2 * * * true\n"));
}

void WeeklyTest::remoteAddressesAreRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("webdav");
    QTest::addColumn<QString>("url");  // empty: refused
    QTest::addColumn<QString>("user");
    // clang-format off
    QTest::newRow("https")          << "https://bob@dav.example.org/remote.php/dav/files/bob/pool" << true << "https://dav.example.org/remote.php/dav/files/bob/pool/" << "bob";
    QTest::newRow("https port")     << "https://dav.example.org:8443/a/" << true << "https://dav.example.org:8443/a/" << "";
    QTest::newRow("http loopback")  << "http://127.0.0.1:8080/dav/" << true << "http://127.0.0.1:8080/dav/" << "";
    QTest::newRow("http localhost") << "http://localhost/dav/" << true << "http://localhost/dav/" << "";
    QTest::newRow("http remote")    << "http://dav.example.org/dav/" << true << "" << "";
    QTest::newRow("http lookalike") << "http://127.0.0.1.example.org/dav/" << true << "" << "";
    QTest::newRow("password")       << "https://bob:pw@dav.example.org/a/" << true << "" << "";
    QTest::newRow("empty password") << "https://bob:@dav.example.org/a/" << true << "" << "";
    QTest::newRow("climbs")         << "https://dav.example.org/a/../b/" << true << "" << "";
    QTest::newRow("ftp")            << "ftp://dav.example.org/a/" << true << "" << "";
    QTest::newRow("sftp")           << "sftp://ann@host.example.org/srv/www/pool/" << false << "sftp://host.example.org/srv/www/pool/" << "ann";
    QTest::newRow("sftp port home") << "sftp://ann@host.example.org:2222/~/www/" << false << "sftp://host.example.org:2222/~/www/" << "ann";
    QTest::newRow("sftp no user")   << "sftp://host.example.org/srv/" << false << "" << "";
    QTest::newRow("sftp password")  << "sftp://ann:pw@host.example.org/srv/" << false << "" << "";
    QTest::newRow("sftp as dav")    << "sftp://ann@host.example.org/srv/" << true << "" << "";
    // clang-format on
}

void WeeklyTest::remoteAddressesAreRead() {
    QFETCH(QString, text);
    QFETCH(bool, webdav);
    QFETCH(QString, url);
    QFETCH(QString, user);
    const RemoteAddressRead read = webdav ? ReadWebDavAddress(text) : ReadSftpAddress(text);
    if (url.isEmpty()) {
        QVERIFY(!read.address);
        QVERIFY(!read.problem.isEmpty());
        if (text.contains(":pw@") || text.contains(":@"))
            QVERIFY(read.problem.contains("password"));
        return;
    }
    QVERIFY2(read.address, qPrintable(read.problem));
    QCOMPARE(read.address->url(), url);
    QCOMPARE(read.address->user, user);
}

void WeeklyTest::publishesToAFolderAndWebDavThenNothingNew() {
    WebDavServer dav;
    QVERIFY(dav.start());
    Routine r;
    r.setEnv("SSL_CERT_FILE", dav.certFile());
    r.password(dav.password());
    r.settings("folder = \"" + r.published() + "\"\nwebdav = \"" + dav.url("/www/rink/27/") + "\"");
    const CliRun first = r.run();
    QVERIFY2(first.status == 0, first.err.constData());
    // One line, nothing else.
    QCOMPARE(first.out, QByteArray("rink27: 2 players updated, 1 not found (LARKIN, PATRIK); "
                                   "published to 2 places\n"));
    QCOMPARE(first.err, QByteArray());
    const QStringList kinds{"index.html", "standings.csv", "standings.pdf"};
    QCOMPARE(Files(r.published()), kinds);
    // The missing levels were made; no temporary is left in either place.
    QCOMPARE(Files(dav.root() + "/www/rink/27"), kinds);
    for (const QString& k : kinds)
        QCOMPARE(ReadBytes(dav.root() + "/www/rink/27/" + k), ReadBytes(r.published() + "/" + k));
    QVERIFY(ReadBytes(r.published() + "/standings.csv").find("ANNA") != std::string::npos);
    // The participants' page, as export --all writes it: the week in words (the player the import
    // did not find), the change of place and the place lines from the season history.
    const std::string page = ReadBytes(r.published() + "/index.html");
    QVERIFY(page.find("<section id=\"week\"") != std::string::npos);
    QVERIFY(page.find("LARKIN, PATRIK") != std::string::npos);
    QDir(r.dir().path()).mkdir("all");
    QCOMPARE(RunCliProgram({"export", r.pool(), "--all", r.dir().file("all")}).status, 0);
    for (const QString& k : {QStringLiteral("index.html"), QStringLiteral("standings.csv")})
        QCOMPARE(ReadBytes(r.published() + "/" + k), r.dir().read("all/" + k));
    QVERIFY(r.dir().read("rink27.dat").find("\"SMITH, JOHN\",\"BOS\",\"C \",12,6,24,18") !=
            std::string::npos);

    // The same rows again: nothing new, nothing published, nothing said.
    for (const QString& k : kinds) QFile::remove(r.published() + "/" + k);
    const CliRun second = r.run();
    QCOMPARE(second.status, 3);
    QCOMPARE(second.out, QByteArray());
    QCOMPARE(second.err, QByteArray());
    QCOMPARE(Files(r.published()), QStringList());

    const CliRun runs = RunCliProgram({"history", r.pool(), "--runs", "--format", "json"});
    QCOMPARE(runs.status, 0);
    const QJsonArray list = QJsonDocument::fromJson(runs.out).object().value("runs").toArray();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].toObject().value("outcome").toString(), QString("done"));
    QCOMPARE(list[1].toObject().value("outcome").toString(), QString("nothing new"));
    QVERIFY(list[0].toObject().value("steps").isArray());
    QVERIFY(list[0].toObject().value("message").toString().contains("published to 2 places"));
}

void WeeklyTest::aDecreaseHoldsAndTellsTheDesktop() {
    NotificationBus bus;
    QVERIFY(bus.start());
    Routine r;
    r.setEnv("DBUS_SESSION_BUS_ADDRESS", bus.address());
    r.settings("folder = \"" + r.published() + "\"", "[notify]\ndesktop = true\n");
    QCOMPARE(r.run().status, 0);
    QCOMPARE(bus.notifications(), QStringList());  // a run that went well tells nobody
    const std::string first = ReadBytes(r.published() + "/standings.csv");
    const std::string before = r.dir().read("rink27.dat");
    r.source(11, 6);  // a statistics correction: one goal fewer
    const QJsonObject held = r.runJson();
    QCOMPARE(r.lastStatus, 4);
    QCOMPARE(held.value("outcome").toString(), QString("held"));
    QCOMPARE(held.value("import").toObject().value("applied").toBool(true), false);
    QVERIFY(StepDetail(held, "import").contains("1 decrease (SMITH, JOHN)"));
    QCOMPARE(r.dir().read("rink27.dat"), before);
    // The answer waits as a source the import window reads.
    QVERIFY(QFile::exists(r.dir().file("rink27.held")));
    const CliRun preview =
        RunCliProgram({"import", r.dir().file("rink27.held"), r.pool(), "--dry-run", "--appdir",
                       r.dir().path(), "--format", "json"});
    QCOMPARE(preview.status, 0);
    const QJsonObject report = QJsonDocument::fromJson(preview.out).object();
    QCOMPARE(report.value("matched").toArray().size(), 2);
    const QStringList told = bus.notifications();
    QCOMPARE(told.size(), 1);
    const QJsonObject note = QJsonDocument::fromJson(told[0].toUtf8()).object();
    QCOMPARE(note.value("app").toString(), QString("Rinkbook"));
    QCOMPARE(note.value("summary").toString(), QString("The weekly routine of rink27 needs you"));
    QVERIFY(note.value("body").toString().contains("SMITH, JOHN"));
    QVERIFY(StepNames(held, true).contains("notify"));

    // Applied by the organiser (the import of the held answer): the next run of the same rows
    // imports nothing, but publishes the pool as it now stands; the held answer is gone.
    QCOMPARE(RunCliProgram({"import", r.dir().file("rink27.held"), r.pool(), "--allow-decrease",
                            "--appdir", r.dir().path()})
                 .status,
             0);
    const QJsonObject published = r.runJson();
    QCOMPARE(r.lastStatus, 0);
    QCOMPARE(StepNames(published, true),
             QStringList({"fetch", "import", "export", "deliver:folder"}));
    const QString now = r.dir().file("now.csv");
    QCOMPARE(RunCliProgram({"export", r.pool(), "--csv", now}).status, 0);
    QCOMPARE(ReadBytes(r.published() + "/standings.csv"), ReadBytes(now));
    QVERIFY(ReadBytes(now) != first);
    QVERIFY(!QFile::exists(r.dir().file("rink27.held")));
    QCOMPARE(r.run().status, 3);
}

void WeeklyTest::aRefusedPlaceIsDeliveredAtTheNextRun() {
    WebDavServer dav;
    QVERIFY(dav.start());
    Routine r;
    r.setEnv("SSL_CERT_FILE", dav.certFile());
    r.password("wrong");
    r.settings("folder = \"" + r.published() + "\"\nwebdav = \"" + dav.url("/www/") + "\"");
    const QJsonObject failed = r.runJson();
    QCOMPARE(r.lastStatus, 1);
    QCOMPARE(failed.value("outcome").toString(), QString("failed"));
    QCOMPARE(StepNames(failed, false), QStringList{"deliver:webdav"});
    QVERIFY(StepDetail(failed, "deliver:webdav").contains("401"));
    // The import stands and the folder has its files; the server has nothing, not even a folder.
    QCOMPARE(Files(r.published()).size(), 3);
    QVERIFY(!QFileInfo::exists(dav.root() + "/www"));
    r.password(dav.password());
    const QJsonObject retried = r.runJson();
    QCOMPARE(r.lastStatus, 0);
    QCOMPARE(retried.value("outcome").toString(), QString("done"));
    // Only the place that was missed, from the pool as it stands.
    QVERIFY(StepNames(retried, true).contains("deliver:webdav"));
    QVERIFY(!StepNames(retried, true).contains("deliver:folder"));
    QCOMPARE(Files(dav.root() + "/www").size(), 3);
    QCOMPARE(ReadBytes(dav.root() + "/www/standings.csv"),
             ReadBytes(r.published() + "/standings.csv"));
    // And then there is nothing left to do.
    QCOMPARE(r.run().status, 3);
}

void WeeklyTest::sftpChecksTheServersKey() {
    SftpServer ssh;
    QVERIFY(ssh.start());
    Routine r;
    r.setEnv("HOME", ssh.home());
    r.setEnv("SSH_AUTH_SOCK", QString());
    r.settings("sftp = \"" + ssh.url(ssh.root() + "/pool/") + "\"");
    const CliRun sent = r.run();
    QVERIFY2(sent.status == 0, sent.err.constData());
    QCOMPARE(Files(ssh.root() + "/pool"),
             QStringList({"index.html", "standings.csv", "standings.pdf"}));
    // Delivered again over the old files (a new week): replaced, no temporary left.
    r.source(13, 6);
    QCOMPARE(r.run().status, 0);
    QCOMPARE(Files(ssh.root() + "/pool").size(), 3);
    QVERIFY(ReadBytes(ssh.root() + "/pool/standings.csv").find("ANNA") != std::string::npos);

    // Another key for the host, then none: refused, nothing sent, never added.
    QTemporaryDir other;
    QVERIFY(RunTool("ssh-keygen", {"-q", "-t", "ed25519", "-f", other.path() + "/k", "-N", ""}));
    const QString stranger = ssh.knownHostsLine(other.path() + "/k.pub");
    WriteText(ssh.home() + "/.ssh/known_hosts", stranger);
    r.source(14, 6);
    const QJsonObject changed = r.runJson();
    QCOMPARE(r.lastStatus, 1);
    QVERIFY2(StepDetail(changed, "deliver:sftp").contains("is not the one"),
             qPrintable(StepDetail(changed, "deliver:sftp")));
    QCOMPARE(QString::fromStdString(ReadBytes(ssh.home() + "/.ssh/known_hosts")), stranger);
    QFile::remove(ssh.home() + "/.ssh/known_hosts");
    const QJsonObject missing = r.runJson();
    QCOMPARE(r.lastStatus, 1);
    QVERIFY(StepDetail(missing, "deliver:sftp").contains("connect once with ssh"));
    QVERIFY(!QFile::exists(ssh.home() + "/.ssh/known_hosts"));
}

void WeeklyTest::aSourceMatchingNobodyHolds() {
    Routine r;
    r.dir().write("stats.csv", "Player,Team,Pos,GP,G,A\r\nSomeone Else,BOS,C,3,1,1\r\n");
    r.settings("folder = \"" + r.published() + "\"");
    const std::string before = r.dir().read("rink27.dat");
    const QJsonObject held = r.runJson();
    QCOMPARE(r.lastStatus, 4);
    QVERIFY(StepDetail(held, "import").contains("no row matches a player of the pool"));
    QCOMPARE(r.dir().read("rink27.dat"), before);
    QCOMPARE(Files(r.published()), QStringList());
}

void WeeklyTest::aTeamCodeNotWrittenFailsTheRun() {
    // The week brings a new team code and the teams file cannot take it (a FIFO stands there):
    // unattended, that is a failed run, not a done one; the saved pool is still published.
    Routine r;
    r.dir().write("stats.csv", "Player,Team,Pos,GP,G,A\r\nJohn Smith,QQQ,C,24,12,6\r\n");
    QFile::remove(r.dir().file("teams.pik"));
    QCOMPARE(::mkfifo(QFile::encodeName(r.dir().file("teams.pik")).constData(), 0600), 0);
    r.settings("folder = \"" + r.published() + "\"");
    const QJsonObject report = r.runJson();
    QCOMPARE(r.lastStatus, 1);
    QCOMPARE(report.value("outcome").toString(), QStringLiteral("failed"));
    QVERIFY(StepNames(report, false).contains("import"));
    QVERIFY2(StepDetail(report, "import").contains("the pool is saved"),
             qPrintable(StepDetail(report, "import")));
    QCOMPARE(OpenPoolFiles(r.pool(), QDate(2026, 12, 1)).picks[1].team, std::string("QQQ"));
    QCOMPARE(Files(r.published()).size(), 3);
}

void WeeklyTest::dryRunWritesNothing() {
    Routine r;
    r.settings("folder = \"" + r.published() + "\"");
    const std::string before = r.dir().read("rink27.dat");
    const QJsonObject dry = [&] {
        const CliRun run = r.run({"--dry-run", "--format", "json"});
        r.lastStatus = run.status;
        return QJsonDocument::fromJson(run.out).object();
    }();
    QCOMPARE(r.lastStatus, 0);
    QVERIFY(StepDetail(dry, "deliver:folder").contains("would deliver to " + r.published()));
    QCOMPARE(r.dir().read("rink27.dat"), before);
    QCOMPARE(Files(r.published()), QStringList());
    QVERIFY(!QFile::exists(r.dir().file("rink27.history")));
    const QString scratch = StepDetail(dry, "export").section("scratch folder ", 1);
    QCOMPARE(Files(scratch).size(), 3);
    QDir(scratch).removeRecursively();
}

void WeeklyTest::settingsThatCannotBeUsed_data() {
    QTest::addColumn<QString>("publish");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("password")      << "webdav = \"https://a@h.example/x/\"\npassword = \"pw\"" << "password";
    QTest::newRow("in address")    << "webdav = \"https://a:pw@h.example/x/\"" << "password";
    QTest::newRow("plain http")    << "webdav = \"http://h.example/x/\"" << "https";
    QTest::newRow("name climbs")   << "html-name = \"../index.html\"" << "html-name";
    QTest::newRow("unknown kind")  << "kinds = [\"html\", \"doc\"]" << "kinds";
    // clang-format on
}

void WeeklyTest::settingsThatCannotBeUsed() {
    QFETCH(QString, publish);
    QFETCH(QString, said);
    Routine r;
    r.settings(publish);
    const std::string before = r.dir().read("rink27.dat");
    const CliRun run = r.run();
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("rink27.season"), run.err.constData());
    QVERIFY2(run.err.contains(said.toUtf8()), run.err.constData());
    QCOMPARE(r.dir().read("rink27.dat"), before);
}

void WeeklyTest::aPoolInUseIsWaitedForThenFails() {
    Routine r;
    r.settings("folder = \"" + r.published() + "\"");
    const std::string before = r.dir().read("rink27.dat");
    // The window holds the pool (an update waiting for its entries).
    FileLock held(PoolSideFilesOf(DerivePoolPaths(r.pool())).lockPath);
    QVERIFY(held.lock(0));
    const CliRun run = r.run({"--wait", "1", "--format", "json"});
    QCOMPARE(run.status, 1);
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(report.value("outcome").toString(), QString("failed"));
    QVERIFY2(StepDetail(report, "import").contains("in use"),
             qPrintable(StepDetail(report, "import")));
    QCOMPARE(r.dir().read("rink27.dat"), before);
    QCOMPARE(Files(r.published()), QStringList());
    held.unlock();
    QCOMPARE(r.run().status, 0);
}

void WeeklyTest::aWeekFromTheLeaguesService() {
    LeagueEmulator league;
    QVERIFY(league.running());
    // Two of the pool's players among 250 others: three pages of the service's report.
    const auto answer = [&](int smithGoals, const QString& smithName) {
        QJsonArray skaters = MadeUpSkaters(250, 8480001);
        skaters.append(QJsonObject{{"playerId", 8471001},
                                   {"skaterFullName", smithName},
                                   {"teamAbbrevs", "BOS"},
                                   {"positionCode", "C"},
                                   {"gamesPlayed", 24},
                                   {"goals", smithGoals},
                                   {"assists", 6}});
        skaters.append(QJsonObject{{"playerId", 8471002},
                                   {"skaterFullName", "Mike Jones"},
                                   {"teamAbbrevs", "NYR"},
                                   {"positionCode", "L"},
                                   {"gamesPlayed", 24},
                                   {"goals", 8},
                                   {"assists", 9}});
        league.setAnswer(QJsonObject{{"season", 20262027}, {"skaters", skaters}});
    };
    answer(12, "John Smith");
    Routine r;
    r.leagueSettings(league.skaterUrl(), "folder = \"" + r.published() + "\"");
    const CliRun first = r.run();
    QVERIFY2(first.status == 0, first.err.constData());
    QCOMPARE(first.out, QByteArray("rink27: 2 players updated, 1 not found (LARKIN, PATRIK); "
                                   "published to 1 place\n"));
    QCOMPARE(SmithsGoals(r.pool()), 12);
    QCOMPARE(ReadBytes(r.published() + "/standings.csv"), StandingsNow(r));
    // Every page of the season asked for, of the season the settings name, never "the current".
    QStringList pages;
    for (const QString& q : league.requests()) {
        QVERIFY2(q.contains("seasonId%3D20262027") || q.contains("seasonId=20262027"),
                 qPrintable(q));
        pages << QUrlQuery(QUrl(q).query()).queryItemValue("start");
    }
    QCOMPARE(pages, QStringList({"0", "100", "200"}));
    // The same answer next week: nothing new, silently.
    const CliRun same = r.run();
    QCOMPARE(same.status, 3);
    QCOMPARE(same.out, QByteArray());
    // A goal more, and Smith spelt otherwise by the service: still him, by his league id.
    answer(13, "Johnny Smith-Jones");
    QCOMPARE(r.run().status, 0);
    QCOMPARE(SmithsGoals(r.pool()), 13);
    QCOMPARE(ReadBytes(r.published() + "/standings.csv"), StandingsNow(r));
}

void WeeklyTest::aSourceThatNeverAnswersFailsInTime_data() {
    QTest::addColumn<bool>("leagueSource");
    QTest::newRow("an address") << false;
    QTest::newRow("the league's service") << true;
}

void WeeklyTest::aSourceThatNeverAnswersFailsInTime() {
    QFETCH(bool, leagueSource);
    // An address: a port that takes the connection and the request and never says a word (its
    // listening socket is never even accepted from). The league: its emulator, stalled.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    QCOMPARE(::listen(silent, 8), 0);
    socklen_t len = sizeof a;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
    const QString address = QString("http://127.0.0.1:%1/stats.csv").arg(ntohs(a.sin_port));
    LeagueEmulator league(leagueSource ? "stall" : "", 60);
    Routine r;
    if (leagueSource) {
        QVERIFY(league.running());
        r.leagueSettings(league.skaterUrl(), "folder = \"" + r.published() + "\"");
    } else {
        r.dir().write("rink27.season", ("[source]\nkind = \"address\"\naddress = \"" + address +
                                        "\"\n\n[publish]\nfolder = \"" + r.published() + "\"\n")
                                           .toStdString());
    }
    const std::string before = r.dir().read("rink27.dat");
    const CliRun run = r.run({"--timeout", "1", "--format", "json"});
    ::close(silent);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(report.value("outcome").toString(), QString("failed"));
    QCOMPARE(StepNames(report, false), QStringList{"fetch"});
    const QString why = StepDetail(report, "fetch");
    QVERIFY2(why.contains("within 1 second"), qPrintable(why));
    QCOMPARE(r.dir().read("rink27.dat"), before);
    QCOMPARE(Files(r.published()), QStringList());
    // Recorded as failed, so the window's list of runs shows it.
    const CliRun runs = RunCliProgram({"history", r.pool(), "--runs", "--format", "json"});
    const QJsonArray list = QJsonDocument::fromJson(runs.out).object().value("runs").toArray();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].toObject().value("outcome").toString(), QString("failed"));
}

void WeeklyTest::aWebDavServerOutOfRoomIsTriedAgain() {
    // The account's disk (a tmpfs of the server's own) holds a file that leaves 8 KB free.
    WebDavServer dav;
    QVERIFY(dav.start(/*roomKb=*/512, /*fillKb=*/504));
    Routine r;
    r.setEnv("SSL_CERT_FILE", dav.certFile());
    r.password(dav.password());
    r.settings("folder = \"" + r.published() + "\"\nwebdav = \"" + dav.url("/") + "\"");
    const QJsonObject full = r.runJson();
    QCOMPARE(r.lastStatus, 1);
    QCOMPARE(StepNames(full, false), QStringList{"deliver:webdav"});
    const QString why = StepDetail(full, "deliver:webdav");
    QVERIFY2(why.contains("507 Insufficient Storage") && why.contains("next run"), qPrintable(why));
    // The import stands and the folder has the week; the server has nothing of it, not even a
    // hidden temporary.
    QCOMPARE(SmithsGoals(r.pool()), 12);
    QCOMPARE(Files(r.published()).size(), 3);
    QByteArray listing;
    QCOMPARE(dav.request("PROPFIND", "/", &listing), 207);
    QVERIFY2(!listing.contains("standings") && !listing.contains("index.html") &&
                 !listing.contains("rinkbook-"),
             listing.constData());
    // Room made: the next run delivers what the server missed, from the pool as it stands.
    QCOMPARE(dav.request("DELETE", "/filler"), 204);
    const QJsonObject retried = r.runJson();
    QCOMPARE(r.lastStatus, 0);
    QCOMPARE(StepNames(retried, true),
             QStringList({"fetch", "import", "export", "deliver:webdav"}));
    QByteArray csv;
    QCOMPARE(dav.request("GET", "/standings.csv", &csv), 200);
    QCOMPARE(csv.toStdString(), StandingsNow(r));
}

void WeeklyTest::aFullFolderKeepsLastWeeksFiles() {
    Routine r;
    r.settings("folder = \"" + r.published() + "\"");
    QCOMPARE(r.run().status, 0);
    std::map<QString, std::string> lastWeek;
    qint64 room = 4096;
    for (const QString& f : Files(r.published())) {
        lastWeek[f] = ReadBytes(r.published() + "/" + f);
        room += (static_cast<qint64>(lastWeek[f].size()) + 4095) / 4096 * 4096;
    }
    QCOMPARE(lastWeek.size(), std::size_t(3));
    r.source(13, 6);
    // The run inside a mount namespace of its own, where the folder is a disk with room for last
    // week's files and 4 KB more; what the folder holds afterwards is copied out for the test.
    QTemporaryDir after;
    const QString script =
        "folder=$1; size=$2; out=$3; shift 3\n"
        "stage=$(mktemp -d) && cp -p \"$folder\"/* \"$stage\"/ || exit 97\n"
        "mount -t tmpfs -o size=\"$size\" rinkbook-full \"$folder\" || exit 97\n"
        "cp -p \"$stage\"/* \"$folder\"/ || exit 97\n"
        "\"$@\"; status=$?\n"
        "cp -a \"$folder\"/. \"$out\"/; rm -rf \"$stage\"\n"
        "exit $status\n";
    const QStringList wrap =
        PrivateMountPrefix() + QStringList{"/bin/sh",   "-c",          script,
                                           "sh",        r.published(), QString::number(room),
                                           after.path()};
    const CliRun full = r.run({"--format", "json"}, wrap);
    QVERIFY2(full.status != 97, full.err.constData());
    QCOMPARE(full.status, 1);
    const QJsonObject report = QJsonDocument::fromJson(full.out).object();
    QCOMPARE(StepNames(report, false), QStringList{"deliver:folder"});
    const QString why = StepDetail(report, "deliver:folder");
    QVERIFY2(why.contains("No space left on device") && why.contains("next run"), qPrintable(why));
    // Last week's files, whole and alone: none of the new week's, no temporary.
    QCOMPARE(Files(after.path()), QStringList(Files(r.published())));
    for (const auto& [name, bytes] : lastWeek)
        QCOMPARE(ReadBytes(after.path() + "/" + name), bytes);
    QCOMPARE(SmithsGoals(r.pool()), 13);
    // Room again: the next run delivers the week.
    QCOMPARE(r.run().status, 0);
    QCOMPARE(ReadBytes(r.published() + "/standings.csv"), StandingsNow(r));
}

void WeeklyTest::aRunKilledAnywhereIsFinishedByTheNext() {
    WebDavServer dav;
    QVERIFY(dav.start());
    Routine r;
    r.setEnv("SSL_CERT_FILE", dav.certFile());
    r.password(dav.password());
    r.settings("folder = \"" + r.published() + "\"\nwebdav = \"" + dav.url("/www/") + "\"");
    // How long an undisturbed run takes, to spread the kills over it.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(r.run().status, 0);
    const qint64 runMs = std::max<qint64>(timer.elapsed(), 50);
    std::mt19937 rng(20270102);
    int cut = 0;
    for (int round = 1; round <= KillRounds(); ++round) {
        const int goals = 12 + round;  // a new week: a goal more for Smith
        r.source(goals, 6);
        QProcess p;
        p.setProcessEnvironment(r.environment());
        p.start(qEnvironmentVariable("RINKBOOK_CLI"), r.weeklyArgs());
        QVERIFY(p.waitForStarted());
        QThread::msleep(rng() % static_cast<unsigned>(runMs + runMs / 4));
        if (p.state() == QProcess::Running) {
            ::kill(pid_t(p.processId()), SIGKILL);
            ++cut;
        }
        p.waitForFinished(10000);
        // The timer's next turn finishes the week, and the one after has nothing left to do.
        const CliRun next = r.run();
        QVERIFY2(next.finished && (next.status == 0 || next.status == 3),
                 qPrintable(QString("round %1: %2").arg(round).arg(next.err.constData())));
        const CliRun then = r.run();
        QVERIFY2(
            then.status == 3,
            qPrintable(
                QString("round %1: %2 %3").arg(round).arg(then.status).arg(then.err.constData())));
        // Nothing lost: the week applied once (each client's week is Smith's one goal), and both
        // places hold the pool as it stands.
        QCOMPARE(SmithsGoals(r.pool()), goals);
        const PoolState pool = OpenPoolFiles(r.pool(), QDate::currentDate());
        QCOMPARE(pool.weekPoints(1).value(), 1);
        QCOMPARE(pool.weekPoints(2).value(), 1);
        const std::string now = StandingsNow(r);
        QCOMPARE(ReadBytes(r.published() + "/standings.csv"), now);
        QCOMPARE(ReadBytes(dav.root() + "/www/standings.csv"), now);
        // No stale lock, no temporary, no commit record; only the three names published.
        const QStringList left = Leftovers(r.dir().path(), "rink27");
        QVERIFY2(left.isEmpty(),
                 qPrintable(QString("round %1: %2").arg(round).arg(left.join(" "))));
        QCOMPARE(Files(r.published()),
                 QStringList({"index.html", "standings.csv", "standings.pdf"}));
        QCOMPARE(QStringList(Files(dav.root() + "/www").filter(QRegularExpression("^[^.]"))),
                 QStringList({"index.html", "standings.csv", "standings.pdf"}));
    }
    qInfo("%d of %d runs killed part way", cut, KillRounds());
}

// --progress adds its lines on standard error and changes nothing else: the same line on standard
// output as a run without it, and a line as each stage begins, numbered of the stages planned.
void WeeklyTest::progressLinesLeaveTheReportAlone() {
    Routine plain;
    plain.settings("folder = \"" + plain.published() + "\"");
    Routine watched;
    watched.settings("folder = \"" + watched.published() + "\"");
    const CliRun without = plain.run();
    const CliRun with = watched.run({"--progress"});
    QCOMPARE(without.status, 0);
    QCOMPARE(with.status, 0);
    QCOMPARE(with.out, without.out);
    QCOMPARE(without.err, QByteArray());
    QStringList stages;
    for (const QByteArray& line : with.err.split('\n')) {
        if (line.isEmpty()) continue;
        const QStringList words = QString::fromUtf8(line).split(' ');
        QVERIFY2(words.front() == "progress" && (words.size() == 4 || words.size() == 7),
                 line.constData());
        if (words.size() == 4) stages << words.mid(1).join(' ');
        // Within a stage: the source file's rows, the PDF's pages.
        if (words.size() == 7)
            QVERIFY2((words[1] == "fetch" && words[4] == "row") ||
                         (words[1] == "export" && words[4] == "page"),
                     line.constData());
    }
    QCOMPARE(stages, QStringList({"fetch 1 4", "import 2 4", "export 3 4", "deliver:folder 4 4"}));
    QVERIFY2(with.err.contains("progress export 3 4 page 1 3\nprogress export 3 4 page 2 3\n"),
             with.err.constData());
}

// Asked to stop as a stage begins (or within the fetch of a file's rows), the run ends there: a
// failed step saying "cancelled", nobody notified, the weekly lock free, the run recorded; an
// import committed before it stays, and the next run finishes the week.
void WeeklyTest::aRunAskedToStopEndsAtItsStage_data() {
    QTest::addColumn<QString>("stage");  // "STEP" at its beginning, "STEP UNIT" within it
    QTest::addColumn<bool>("applied");   // the week is in the pool after the stopped run
    QTest::newRow("before the fetch") << "fetch" << false;
    QTest::newRow("within the fetch") << "fetch row" << false;
    QTest::newRow("before the import") << "import" << false;
    QTest::newRow("before the export") << "export" << true;
    QTest::newRow("within the PDF") << "export page" << true;
    QTest::newRow("before the delivery") << "deliver:folder" << true;
}

void WeeklyTest::aRunAskedToStopEndsAtItsStage() {
    QFETCH(QString, stage);
    QFETCH(bool, applied);
    Routine r;
    r.settings("folder = \"" + r.published() + "\"", "\n[notify]\ndesktop = true\n");
    const PoolPaths pair = DerivePoolPaths(r.pool());
    const std::string before = r.dir().read("rink27.dat");
    SystemClock clock;
    QStringList unrecorded;
    HistoryRecorder recorder([&](const QString& m) { unrecorded << m; }, clock);
    HistoryLedger ledger;
    CountingNotifier notifier;
    WeeklyParts parts;
    parts.today = QDate::currentDate();
    parts.appDir = r.dir().path();
    parts.observer = &recorder;
    parts.ledger = &ledger;
    parts.notifier = &notifier;
    parts.drawPdf = [](const PublishedStandings&, const std::function<bool(int, int)>& onPage) {
        // Three pages, each asked about before it is drawn.
        for (int page = 1; page <= 3; ++page)
            if (!onPage(page, 3)) return std::string();
        return std::string("%PDF-1.4 three pages");
    };
    const WeeklyPlan plan = PlanFromSettings(ReadSeasonSettings(SeasonSettingsPath(pair)));
    QStringList told;
    bool stop = false;
    WeeklyOptions options;
    options.onStage = [&](const WeeklyStage& s) {
        const QString at = s.unit.isEmpty() ? s.step : s.step + ' ' + s.unit;
        told << at;
        if (at == stage) stop = true;
    };
    options.stopRequested = [&] { return stop; };
    const WeeklyReport report = RunWeekly(pair, plan, parts, options);
    QVERIFY2(told.contains(stage), qPrintable(told.join(", ")));
    QCOMPARE(report.outcome, WeeklyOutcome::Failed);
    const WeeklyStep& last = report.steps.back();
    QCOMPARE(last.step, stage.section(' ', 0, 0));
    QVERIFY(!last.ok);
    QCOMPARE(last.detail, applied ? QString("cancelled; the pool is updated, and the places not "
                                            "yet delivered to have it at the next run")
                                  : QString("cancelled; nothing was changed"));
    // Every step before it went through; nothing failed but the one stopped.
    for (std::size_t i = 0; i + 1 < report.steps.size(); ++i)
        QVERIFY2(report.steps[i].ok, qPrintable(report.steps[i].step));
    QCOMPARE(notifier.shown, 0);
    QVERIFY(FileLock(WeeklyLockPath(pair)).lock(0));
    QCOMPARE(Files(r.published()), QStringList());
    QCOMPARE(SmithsGoals(r.pool()), applied ? 12 : 10);
    if (!applied) QCOMPARE(r.dir().read("rink27.dat"), before);
    QCOMPARE(Leftovers(r.dir().path(), "rink27"), QStringList());
    const RunRecord recorded = LastRun(r.pool());
    QCOMPARE(recorded.outcome, QString("failed"));
    QCOMPARE(recorded.message, "rink27: cancelled at " + last.step + last.detail.mid(9));
    QCOMPARE(unrecorded, QStringList());

    // The next run finishes the week: applied once, published.
    stop = false;
    options.onStage = {};
    const WeeklyReport next = RunWeekly(pair, plan, parts, options);
    QCOMPARE(next.outcome, WeeklyOutcome::Done);
    QCOMPARE(SmithsGoals(r.pool()), 12);
    QCOMPARE(Files(r.published()), QStringList({"index.html", "standings.csv", "standings.pdf"}));
    QCOMPARE(ReadBytes(r.published() + "/standings.csv"), StandingsNow(r));
    // The week's points once (the same rows applied again would leave none): Smith's three and
    // Jones's three for BERT.
    QCOMPARE(OpenPoolFiles(r.pool(), QDate::currentDate()).weekPoints(1).value(), 6);
}

// SIGTERM to a real run, during a slow league service's pages: the download under way ends at
// once, the run records itself as cancelled at the fetch and exits 1 with its report; the pool,
// the folder and the locks are as before.
void WeeklyTest::aSignalStopsTheRunCleanly() {
    LeagueEmulator league("slow=0.4", 60);
    QVERIFY(league.running());
    league.setAnswer(QJsonObject{{"season", 20262027}, {"skaters", MadeUpSkaters(1000)}});
    Routine r;
    r.leagueSettings(league.skaterUrl(), "folder = \"" + r.published() + "\"");
    const std::string before = r.dir().read("rink27.dat");
    QProcess p;
    p.setProcessEnvironment(r.environment());
    p.start(qEnvironmentVariable("RINKBOOK_CLI"),
            r.weeklyArgs() + QStringList{"--progress", "--format", "json"});
    QVERIFY(p.waitForStarted());
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains("progress fetch 1 4 page 2 10\n") && waited.elapsed() < 30000) {
        p.waitForReadyRead(200);
        err += p.readAllStandardError();
    }
    QVERIFY2(err.contains("progress fetch 1 4 page 2 10\n"), err.constData());
    QElapsedTimer stopping;
    stopping.start();
    ::kill(pid_t(p.processId()), SIGTERM);
    QVERIFY(p.waitForFinished(10000));
    // Within the page under way (0.4 s), not after the other seven.
    QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QJsonObject report = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    QCOMPARE(report.value("outcome").toString(), QString("failed"));
    QCOMPARE(StepNames(report, false), QStringList{"fetch"});
    QCOMPARE(StepDetail(report, "fetch"), QString("cancelled; nothing was changed"));
    QVERIFY(league.requests().size() < 10);
    QCOMPARE(r.dir().read("rink27.dat"), before);
    QCOMPARE(Files(r.published()), QStringList());
    QCOMPARE(Leftovers(r.dir().path(), "rink27"), QStringList());
    const RunRecord recorded = LastRun(r.pool());
    QCOMPARE(recorded.outcome, QString("failed"));
    QCOMPARE(recorded.message, QString("rink27: cancelled at fetch; nothing was changed"));
}

// A run waiting for another run of the pool to end (up to 15 minutes) stops waiting once asked
// to stop, and records itself as cancelled.
void WeeklyTest::aRunWaitingForAnotherStopsWaiting() {
    Routine r;
    r.settings("folder = \"" + r.published() + "\"");
    const PoolPaths pair = DerivePoolPaths(r.pool());
    FileLock other(WeeklyLockPath(pair));
    QVERIFY(other.lock(0));
    HistoryLedger ledger;
    WeeklyParts parts;
    parts.today = QDate::currentDate();
    parts.appDir = r.dir().path();
    parts.ledger = &ledger;
    const WeeklyPlan plan = PlanFromSettings(ReadSeasonSettings(SeasonSettingsPath(pair)));
    QElapsedTimer waited;
    waited.start();
    WeeklyOptions options;
    options.stopRequested = [&] { return waited.elapsed() > 300; };
    const WeeklyReport report = RunWeekly(pair, plan, parts, options);
    // Far below the 15 minutes it would wait unasked, far above a loaded machine's delays.
    QVERIFY2(waited.elapsed() < 30000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(report.outcome, WeeklyOutcome::Failed);
    QCOMPARE(report.steps.size(), std::size_t(1));
    QCOMPARE(report.steps[0].step, QString("fetch"));
    QCOMPARE(report.steps[0].detail, QString("cancelled; nothing was changed"));
    QCOMPARE(LastRun(r.pool()).message, QString("rink27: cancelled at fetch; nothing was changed"));
}

QTEST_GUILESS_MAIN(WeeklyTest)
#include "test_weekly.moc"
