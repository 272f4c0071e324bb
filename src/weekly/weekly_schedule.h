// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the weekly routine runs by itself: a systemd user timer and its service in
// ~/.config/systemd/user/, named rinkbook-weekly-<first 16 hex digits of the SHA-256 of the pool's
// absolute path>, enabled with systemctl --user enable --now; where no user manager answers, a
// crontab line tagged "# rinkbook-weekly <digest>" so that it can be replaced.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace rinkbook {

struct WeeklySchedule {
    int weekday = 1;  // 1 Monday .. 7 Sunday; 0 every day
    QTime time{7, 0};
};

// The 16 hex digits that name a pool's units and tag its crontab line.
QString ScheduleDigest(const QString& absolutePoolPath);
QString UnitName(const QString& absolutePoolPath);  // rinkbook-weekly-<digest>

// "Mon *-*-* 07:00:00", "*-*-* 07:00:00".
QString OnCalendarText(const WeeklySchedule& schedule);
std::optional<WeeklySchedule> ScheduleFromOnCalendar(const QString& text);

// One word of ExecStart= as systemd.syntax(7) reads it: double-quoted, backslash escapes for the
// quote, the backslash and control characters, %% and $$ for the specifier and variable signs.
QString SystemdQuoted(const QString& word);

// The service and timer files. cliProgram: rinkbook-cli's absolute path.
QString ServiceUnitText(const QString& cliProgram, const QString& absolutePoolPath);
QString TimerUnitText(const QString& absolutePoolPath, const WeeklySchedule& schedule);

// A word as sh reads it: single-quoted, ' written '\''.
QString ShellQuoted(const QString& word);
// The crontab line (every % written \%), or nothing when the paths hold a line break (a crontab
// line cannot).
std::optional<QString> CrontabLine(const QString& cliProgram, const QString& absolutePoolPath,
                                   const WeeklySchedule& schedule);
// The crontab with the pool's line replaced by `line` (removed when line is empty).
QString ReplaceCrontabLine(const QString& crontab, const QString& absolutePoolPath,
                           const QString& line);

// Where it was written, and what the organiser should know.
struct ScheduleResult {
    bool ok = false;
    bool systemd = false;  // false: the crontab fallback
    QString message;       // what was done, or why it failed
};

// The folder of the user's units: $XDG_CONFIG_HOME/systemd/user (~/.config/systemd/user).
QString UserUnitFolder();

// Writes and enables the timer (systemctl --user daemon-reload, enable --now); where the user
// manager does not answer, the crontab line instead.
ScheduleResult InstallSchedule(const QString& cliProgram, const QString& absolutePoolPath,
                               const WeeklySchedule& schedule);
// Disables and removes the timer and the crontab line.
ScheduleResult RemoveSchedule(const QString& absolutePoolPath);
// The schedule in place (the timer's, else the crontab line's), if any.
std::optional<WeeklySchedule> InstalledSchedule(const QString& absolutePoolPath);
// When the schedule next runs, as systemd-analyze calendar says ("Mon 2027-01-04 07:30:00 UTC");
// empty when it cannot say.
QString NextRunText(const WeeklySchedule& schedule);

}  // namespace rinkbook
