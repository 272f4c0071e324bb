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

#include "pool/publish_address.h"
#include "support/cli_run.h"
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
        Script(bin + "/systemctl",
               "#!/bin/sh\necho \"systemctl $*\" >> '" + dir_.path() + "/calls.log'\n"
               "s=0; [ -f '" + dir_.path() + "/systemctl.status' ] && s=$(cat '" + dir_.path() +
               "/systemctl.status')\nexit $s\n");
        Script(bin + "/crontab",
               "#!/bin/sh\necho \"crontab $*\" >> '" + dir_.path() + "/calls.log'\n"
               "if [ \"$1\" = -l ]; then [ -f '" + dir_.path() + "/crontab' ] || { echo 'no "
               "crontab for you' >&2; exit 1; }; cat '" + dir_.path() + "/crontab'; exit 0; fi\n"
               "if [ \"$1\" = - ]; then cat > '" + dir_.path() + "/crontab'; exit 0; fi\nexit 1\n");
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
    WriteBytes(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname "
                     "\"$0\")/args.txt\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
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
};

void WeeklyTest::unitNamesFollowThePoolsPathBytes() {
    // The SHA-256 of the path's bytes, its first 16 hex digits.
    QCOMPARE(ScheduleDigest("/home/org/rink27.dat"),
             QString::fromLatin1(QCryptographicHash::hash("/home/org/rink27.dat",
                                                          QCryptographicHash::Sha256)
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
    for (const WeeklySchedule& s : {WeeklySchedule{0, QTime(6, 5)}, WeeklySchedule{7, QTime(23, 59)},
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
    QCOMPARE(QString::fromStdString(ReadBytes(dir.path() + "/args.txt")),
             "weekly\n" + pool + "\n");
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
    QCOMPARE(standIns.crontab(), "# mine\n1 2 * * * true\n" +
                                     *CrontabLine("/usr/bin/rinkbook-cli", pool, {0, QTime(6, 15)}) +
                                     "\n");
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
        if (text.contains(":pw@") || text.contains(":@")) QVERIFY(read.problem.contains("password"));
        return;
    }
    QVERIFY2(read.address, qPrintable(read.problem));
    QCOMPARE(read.address->url(), url);
    QCOMPARE(read.address->user, user);
}

QTEST_GUILESS_MAIN(WeeklyTest)
#include "test_weekly.moc"
