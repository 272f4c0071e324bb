// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/weekly_settings.h"

namespace rinkbook {

// Copies the settings into the plan of one run, turning their words into flags and the filled-in
// publishing places into a list of targets.
WeeklyPlan PlanFromSettings(const SeasonSettings& settings) {
    WeeklyPlan plan;
    plan.sourceKind = settings.source.kind;
    plan.source = settings.source.kind == QStringLiteral("file") ? settings.source.file
                                                                 : settings.source.address;
    plan.season = settings.source.season;
    plan.games = settings.source.games;
    plan.leagueUrl = settings.source.leagueUrl;
    // The two tests lean opposite ways: a misspelt onDecrease still holds, while a misspelt
    // onUnmatched does not.
    plan.holdOnDecrease = settings.import.onDecrease != QStringLiteral("apply");
    plan.holdOnUnmatched = settings.import.onUnmatched == QStringLiteral("hold");
    plan.dateFromSource = settings.import.date == QStringLiteral("source");
    // Each place that is filled in adds a target, in the order folder, WebDAV, SFTP; with none
    // filled in the list gets no entries here.
    if (!settings.publish.folder.isEmpty())
        plan.targets.push_back({TargetKind::Folder, settings.publish.folder});
    if (!settings.publish.webdav.isEmpty())
        plan.targets.push_back({TargetKind::WebDav, settings.publish.webdav});
    if (!settings.publish.sftp.isEmpty())
        plan.targets.push_back({TargetKind::Sftp, settings.publish.sftp});
    plan.kinds = settings.publish.kinds;
    plan.htmlName = settings.publish.htmlName;
    plan.csvName = settings.publish.csvName;
    plan.pdfName = settings.publish.pdfName;
    plan.notifyDesktop = settings.notify.desktop;
    plan.notifyMail = settings.notify.mail;
    return plan;
}

}  // namespace rinkbook
