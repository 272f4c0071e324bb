// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly routine without windows: its schedule (unit files checked by systemd-analyze, the
// crontab line run as cron runs it, stand-ins for systemctl and crontab recording their calls),
// and whole runs of rinkbook-cli weekly against real servers on 127.0.0.1.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "base/file_lock.h"
#include "pool/pool_files.h"
#include "pool/publish_address.h"
#include "support/cli_run.h"
#include "support/publish_pools.h"
#include "support/temp_appdir.h"
#include "support/weekly_servers.h"
#include "weekly/weekly_schedule.h"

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
    CliRun run(const QStringList& extra = {}) const {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(qEnvironmentVariable("RINKBOOK_CLI"),
                QStringList{"weekly", pool_, "--appdir", dir_.path()} + extra);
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
    void dryRunWritesNothing();
    void aPoolInUseIsWaitedForThenFails();
    void settingsThatCannotBeUsed_data();
    void settingsThatCannotBeUsed();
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

QTEST_GUILESS_MAIN(WeeklyTest)
#include "test_weekly.moc"
