// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/weekly_schedule.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/platform_file.h"

namespace rinkbook {

namespace {

// Runs a pool's weekly routine from the system's own scheduler, as a systemd user timer or else a
// crontab line, and can read that schedule back or remove it. Pure text builders turn a schedule
// and the paths into unit files or a crontab line, each quoted for its reader; InstallSchedule,
// RemoveSchedule and InstalledSchedule wrap them with tool runs and file access. Nothing is kept
// in memory between calls: the digest of the pool's path names the units and ends the crontab
// line, so later calls must pass the same path to find them.
const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// status stays -1 when the tool did not start, ran out of time or crashed, so a test for 0 is
// enough to know it succeeded.
struct ToolRun {
    bool started = false;
    int status = -1;
    QString out;
    QString err;
};

// A tool of the system, bounded: systemctl, crontab, systemd-analyze.
ToolRun RunTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                int boundMs = 20'000) {
    ToolRun r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(boundMs)) return r;
    r.started = true;
    if (!input.isNull()) p.write(input);
    // Closing the channel gives the tool its end of input; "crontab -" reads until then and would
    // otherwise wait out the bound.
    p.closeWriteChannel();
    // Starting and finishing each get the whole bound, so with the default a call can block its
    // caller for about 42 s, the 2 s after the kill included.
    if (!p.waitForFinished(boundMs)) {
        p.kill();
        p.waitForFinished(2000);
        r.err = QStringLiteral("%1 did not finish within %2 s").arg(program).arg(boundMs / 1000);
        return r;
    }
    // An exit code means nothing after a crash, so a crash is reported as -1.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

// The tag must stay the last thing on the crontab line, because ReplaceCrontabLine and
// InstalledSchedule look for it with endsWith. To sh it is a trailing comment.
QString Tag(const QString& absolutePoolPath) {
    return QStringLiteral("# rinkbook-weekly ") + ScheduleDigest(absolutePoolPath);
}

// Description= is not quoted; only its specifier sign needs care, and no line may end it early.
QString DescriptionText(const QString& absolutePoolPath) {
    QString name = QFileInfo(absolutePoolPath).completeBaseName();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    name.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("Rinkbook weekly routine of the pool %1").arg(name);
}

QString UnitPath(const QString& absolutePoolPath, const char* suffix) {
    return UserUnitFolder() + QLatin1Char('/') + UnitName(absolutePoolPath) + QLatin1String(suffix);
}

QString ReadCrontab() {
    const ToolRun r = RunTool(QStringLiteral("crontab"), {QStringLiteral("-l")});
    // "no crontab for USER" is an empty one.
    return r.status == 0 ? r.out : QString();
}

}  // namespace

// Hex digits need no escaping in a unit name, a crontab line or a shell comment, whatever
// characters the path holds.
QString ScheduleDigest(const QString& absolutePoolPath) {
    return QString::fromLatin1(
        QCryptographicHash::hash(os::NativeName(absolutePoolPath), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

// The timer and the service share this stem. The timer names no unit of its own, so systemd starts
// the service of the same name.
QString UnitName(const QString& absolutePoolPath) {
    return QStringLiteral("rinkbook-weekly-") + ScheduleDigest(absolutePoolPath);
}

// Weekday 3 at 18:05 gives "Wed *-*-* 18:05:00"; a weekday outside 1 to 7 gives the daily form.
// ScheduleFromOnCalendar accepts just these two forms, so the two functions must change together.
QString OnCalendarText(const WeeklySchedule& schedule) {
    const QString time = schedule.time.toString(QStringLiteral("HH:mm:00"));
    if (schedule.weekday >= 1 && schedule.weekday <= 7)
        return QLatin1String(kDays[schedule.weekday - 1]) + QStringLiteral(" *-*-* ") + time;
    return QStringLiteral("*-*-* ") + time;
}

std::optional<WeeklySchedule> ScheduleFromOnCalendar(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(?:(Mon|Tue|Wed|Thu|Fri|Sat|Sun) )?\\*-\\*-\\* (\\d\\d):(\\d\\d):00$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    WeeklySchedule s;
    // The struct's default is Monday, so this must be cleared first: a text without a day matches
    // no entry below and has to stay 0, every day.
    s.weekday = 0;
    for (int i = 0; i < 7; ++i)
        if (m.captured(1) == QLatin1String(kDays[i])) s.weekday = i + 1;
    s.time = QTime(m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits, not ranges: "29:75" gets through it and is refused here.
    if (!s.time.isValid()) return std::nullopt;
    return s;
}

QString SystemdQuoted(const QString& word) {
    QString out = QStringLiteral("\"");
    for (const QChar c : word) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '%':
                out += QStringLiteral("%%");
                break;
            case '$':
                out += QStringLiteral("$$");
                break;
            default:
                // A tab becomes \x09, padded to two digits. A line break becomes \x0a and so stays
                // inside the one ExecStart= line, which is why the systemd route can take a path
                // that CrontabLine refuses.
                if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                    out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
                else
                    out += c;
        }
    }
    return out + QLatin1Char('"');
}

// One arg call fills all three places at once. Chained calls would search the text already put in,
// and a path holding "50%1", escaped to "50%%1", would have its %1 taken for a place.
QString ServiceUnitText(const QString& cliProgram, const QString& absolutePoolPath) {
    return QStringLiteral(
               "[Unit]\n"
               "Description=%1\n"
               "\n"
               "[Service]\n"
               "Type=oneshot\n"
               "ExecStart=%2 weekly %3\n"
               "# 3: nothing new, 4: held for the organiser; neither is a failure of the unit.\n"
               "SuccessExitStatus=3 4\n")
        .arg(DescriptionText(absolutePoolPath), SystemdQuoted(cliProgram),
             SystemdQuoted(absolutePoolPath));
}

QString TimerUnitText(const QString& absolutePoolPath, const WeeklySchedule& schedule) {
    return QStringLiteral(
               "[Unit]\n"
               "Description=%1\n"
               "\n"
               "[Timer]\n"
               "OnCalendar=%2\n"
               "# A machine that was off at the time runs it once it is on again.\n"
               "Persistent=true\n"
               "\n"
               "[Install]\n"
               "WantedBy=timers.target\n")
        .arg(DescriptionText(absolutePoolPath), OnCalendarText(schedule));
}

// Inside single quotes sh expands nothing, but a quote cannot be escaped there: it closes the
// word, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
QString ShellQuoted(const QString& word) {
    QString w = word;
    w.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + w + QLatin1Char('\'');
}

std::optional<QString> CrontabLine(const QString& cliProgram, const QString& absolutePoolPath,
                                   const WeeklySchedule& schedule) {
    for (const QString& p : {cliProgram, absolutePoolPath})
        if (p.contains(QLatin1Char('\n')) || p.contains(QLatin1Char('\r'))) return std::nullopt;
    const QString day = schedule.weekday >= 1 && schedule.weekday <= 7
                            ? QString::number(schedule.weekday % 7)  // cron's Sunday is 0
                            : QStringLiteral("*");
    QString command =
        ShellQuoted(cliProgram) + QStringLiteral(" weekly ") + ShellQuoted(absolutePoolPath);
    // cron turns a bare % into a line break of the command's input.
    command.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    // Sunday 07:30 gives "30 7 * * 0", then the command and the tag. The numbers go in first and
    // the three texts together, so a percent sign in a path is not taken for a place.
    return QStringLiteral("%1 %2 * * %3 %4 %5")
        .arg(schedule.time.minute())
        .arg(schedule.time.hour())
        .arg(day, command, Tag(absolutePoolPath));
}

// Every line with the pool's tag is dropped and the new one goes last, so repeated installs leave
// a single line. Blank lines go too, among them the empty piece split yields after the final line
// break, which is then put back.
QString ReplaceCrontabLine(const QString& crontab, const QString& absolutePoolPath,
                           const QString& line) {
    const QString tag = Tag(absolutePoolPath);
    QStringList kept;
    for (const QString& l : crontab.split(QLatin1Char('\n')))
        if (!l.endsWith(tag) && !l.isEmpty()) kept << l;
    if (!line.isEmpty()) kept << line;
    return kept.isEmpty() ? QString() : kept.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString UserUnitFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/systemd/user");
}

ScheduleResult InstallSchedule(const QString& cliProgram, const QString& absolutePoolPath,
                               const WeeklySchedule& schedule) {
    ScheduleResult result;
    const QString name = UnitName(absolutePoolPath);
    // This first reload is a probe: its success shows that a user manager answers, and picks
    // systemd or crontab before anything is written.
    const ToolRun reload = RunTool(QStringLiteral("systemctl"),
                                   {QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    if (reload.started && reload.status == 0) {
        try {
            QDir().mkpath(UserUnitFolder());
            // If either write throws, the call ends with ok false and the crontab is not tried.
            WriteFileAtomically({UnitPath(absolutePoolPath, ".service"),
                                 ServiceUnitText(cliProgram, absolutePoolPath).toStdString()});
            WriteFileAtomically({UnitPath(absolutePoolPath, ".timer"),
                                 TimerUnitText(absolutePoolPath, schedule).toStdString()});
        } catch (const RinkbookError& e) {
            result.message = e.message();
            return result;
        }
        // The manager has to read the new files before it can enable the timer.
        RunTool(QStringLiteral("systemctl"),
                {QStringLiteral("--user"), QStringLiteral("daemon-reload")});
        const ToolRun enable = RunTool(QStringLiteral("systemctl"),
                                       {QStringLiteral("--user"), QStringLiteral("enable"),
                                        QStringLiteral("--now"), name + QStringLiteral(".timer")});
        result.systemd = true;
        result.ok = enable.status == 0;
        result.message =
            result.ok ? QStringLiteral("The timer %1.timer is written and enabled.").arg(name)
                      : QStringLiteral("systemctl --user enable --now %1.timer failed: %2")
                            .arg(name, enable.err);
        // Only one of the two runs the routine.
        if (result.ok) {
            // Reached only once the timer is enabled, so a failed enable leaves an earlier crontab
            // line in force.
            const QString crontab = ReadCrontab();
            if (crontab.contains(Tag(absolutePoolPath)))
                RunTool(QStringLiteral("crontab"), {QStringLiteral("-")},
                        ReplaceCrontabLine(crontab, absolutePoolPath, QString()).toUtf8());
        }
        return result;
    }
    const std::optional<QString> line = CrontabLine(cliProgram, absolutePoolPath, schedule);
    if (!line) {
        result.message = QStringLiteral(
            "No user manager answers, and the pool's path holds a line "
            "break, which a crontab line cannot hold.");
        return result;
    }
    const QString crontab = ReplaceCrontabLine(ReadCrontab(), absolutePoolPath, *line);
    const ToolRun install =
        RunTool(QStringLiteral("crontab"), {QStringLiteral("-")}, crontab.toUtf8());
    result.ok = install.started && install.status == 0;
    result.message =
        result.ok ? QStringLiteral(
                        "No systemd user manager answers: the routine is in your "
                        "crontab instead.")
                  : QStringLiteral(
                        "Neither a systemd user manager nor crontab could take the "
                        "schedule: %1")
                        .arg(install.started ? install.err : QStringLiteral("crontab not found"));
    return result;
}

ScheduleResult RemoveSchedule(const QString& absolutePoolPath) {
    ScheduleResult result;
    const QString name = UnitName(absolutePoolPath);
    // The timer's file is the sign that the systemd route was used. The crontab is looked at in
    // either case, and with neither in place nothing is changed.
    if (QFileInfo::exists(UnitPath(absolutePoolPath, ".timer"))) {
        RunTool(QStringLiteral("systemctl"),
                {QStringLiteral("--user"), QStringLiteral("disable"), QStringLiteral("--now"),
                 name + QStringLiteral(".timer")});
        // The files go after the disable, which needs the timer's [Install] section to know what
        // to undo; the reload then makes the manager forget them.
        QFile::remove(UnitPath(absolutePoolPath, ".timer"));
        QFile::remove(UnitPath(absolutePoolPath, ".service"));
        RunTool(QStringLiteral("systemctl"),
                {QStringLiteral("--user"), QStringLiteral("daemon-reload")});
        result.systemd = true;
    }
    const QString crontab = ReadCrontab();
    if (crontab.contains(Tag(absolutePoolPath)))
        RunTool(QStringLiteral("crontab"), {QStringLiteral("-")},
                ReplaceCrontabLine(crontab, absolutePoolPath, QString()).toUtf8());
    result.ok = true;
    result.message = QStringLiteral("The routine no longer runs by itself.");
    return result;
}

// A timer file that can be opened decides alone: if its OnCalendar= is absent or not in the form
// written here, the answer is nothing and the crontab is not read.
std::optional<WeeklySchedule> InstalledSchedule(const QString& absolutePoolPath) {
    QFile timer(UnitPath(absolutePoolPath, ".timer"));
    if (timer.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(timer.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("OnCalendar=")))
                return ScheduleFromOnCalendar(line.mid(11));
        return std::nullopt;
    }
    static const QRegularExpression re(QStringLiteral("^(\\d+) (\\d+) \\* \\* (\\*|[0-6]) "));
    for (const QString& line : ReadCrontab().split(QLatin1Char('\n'))) {
        if (!line.endsWith(Tag(absolutePoolPath))) continue;
        const QRegularExpressionMatch m = re.match(line);
        if (!m.hasMatch()) continue;
        WeeklySchedule s;
        // cron puts the minute before the hour, so the captures are swapped for QTime.
        s.time = QTime(m.captured(2).toInt(), m.captured(1).toInt());
        // Turns cron's day back into 1 to 7: 0 gives 6 % 7 + 1 = 7, Sunday, and 1 gives 7 % 7 + 1
        // = 1, Monday.
        s.weekday = m.captured(3) == QStringLiteral("*") ? 0 : (m.captured(3).toInt() + 6) % 7 + 1;
        return s;
    }
    return std::nullopt;
}

// Asks about the schedule's text, not an installed timer, so it also serves a routine kept in the
// crontab as long as systemd-analyze is there.
QString NextRunText(const WeeklySchedule& schedule) {
    const ToolRun r = RunTool(QStringLiteral("systemd-analyze"),
                              {QStringLiteral("calendar"), OnCalendarText(schedule)});
    if (r.status != 0) return {};
    for (const QString& line : r.out.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QStringLiteral("Next elapse:"))) return t.mid(12).trimmed();
    }
    return {};
}

}  // namespace rinkbook
