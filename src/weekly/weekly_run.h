// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the weekly routine, without a window: fetch the source, import it by the pool's
// policy, export the standings, deliver them to every place, tell the organiser when needed, and
// record the run. The core reaches the network, the season history, the PDF drawing and the
// desktop only through the parts handed in (WeeklyParts), so a test replaces each of them.
//
//   NAME.weekly.lock   held from the fetch to the last delivery: two runs take turns
//   NAME.lock          the pool's own lock, only for the import
//   NAME.held          the answer that waits for the organiser (a decrease, players not found)

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imports/stats_source.h"
#include "pool/pool_files.h"
#include "publish/standings.h"

namespace rinkbook {

class HttpClient;
class PoolChangeObserver;

enum class TargetKind { Folder, WebDav, Sftp };

struct PublishTarget {
    TargetKind kind = TargetKind::Folder;
    QString address;  // the folder's path, or the remote address as NAME.season holds it
};
// "folder", "webdav", "sftp": the word of the step "deliver:WORD".
QString TargetWord(TargetKind kind);

// Everything a run needs to know of the pool's settings.
struct WeeklyPlan {
    QString sourceKind;  // "league", "address", "file"
    QString source;      // the address or the file
    QString season;      // the league's season ("2026-2027") and games ("regular", "playoffs")
    QString games;
    QString leagueUrl;
    bool holdOnDecrease = true;
    bool holdOnUnmatched = false;
    bool dateFromSource = false;  // the file's time, or the first page's HTTP Date
    std::vector<PublishTarget> targets;
    QStringList kinds{QStringLiteral("html"), QStringLiteral("csv"), QStringLiteral("pdf")};
    QString htmlName = QStringLiteral("index.html");
    QString csvName = QStringLiteral("standings.csv");
    QString pdfName = QStringLiteral("standings.pdf");
    bool notifyDesktop = false;
    QString notifyMail;
};

// The rows of a fetch, and the date of its answer when it has one.
struct FetchedSource {
    StatsSource source;
    std::optional<QDate> date;
};

// A file made for publishing: its name in the target folder and its bytes.
struct PublishedFile {
    QString name;
    std::string bytes;
};

// A place the standings go. deliver() puts every file in place or throws RinkbookError saying
// why; a reader of the place never sees half a file. check() tries the place without writing.
class Delivery {
public:
    virtual ~Delivery() = default;
    virtual void deliver(const std::vector<PublishedFile>& files) = 0;
    virtual void check() = 0;
};

// What the run remembers between runs, kept in the season history.
class WeeklyLedger {
public:
    virtual ~WeeklyLedger() = default;
    // The digest of the rows of the pool's last applied import that stands; empty when none.
    virtual std::string lastImportDigest(const PoolPaths& pair) = 0;
    // The targets (their addresses) still to be delivered to.
    virtual QStringList pendingTargets(const PoolPaths& pair) = 0;
    virtual void setPendingTargets(const PoolPaths& pair, const QStringList& targets) = 0;
    // The digest of an import about to be committed (empty once it is recorded, or failed): a
    // run killed between the pool's commit and the history's record of it still counts as that
    // import, so the next run of the same rows is nothing new rather than the week applied twice.
    virtual void setImportUnderWay(const PoolPaths& /*pair*/, const std::string& /*digest*/) {}
    // Each client's place at the previous update, for the exported standings.
    virtual std::vector<std::optional<int>> previousPlaces(const PoolState& pool) = 0;
    struct Run {
        QDateTime time;  // UTC
        QString outcome;
        std::string stepsJson;
        QString message;
    };
    virtual void recordRun(const PoolPaths& pair, const Run& run) = 0;
    // The participants' mails still owed: "all" since a publish not yet mailed, "failed" when the
    // last sending left some unsent (the history's mail table says whom), empty when none.
    virtual QString participantMailsDue(const PoolPaths& pair) = 0;
    virtual void setParticipantMailsDue(const PoolPaths& pair, const QString& due) = 0;
};

// The desktop's notification; false when it could not be shown (why in *error).
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual bool notify(const QString& summary, const QString& body, QString* error) = 0;
};

struct WeeklyParts {
    QDate today;
    QString appDir;    // the program's directory (teams.pik; the import's aliases)
    QString shareDir;  // the shipped files (the page's icon); appDir when empty
    HttpClient* http = nullptr;
    PoolChangeObserver* observer = nullptr;
    WeeklyLedger* ledger = nullptr;  // none: every run starts afresh and nothing is recorded
    Notifier* notifier = nullptr;
    int poolWaitMs = 10'000;
    // The standings as every way out publishes them (the season history's week in words and
    // change of place, NAME.season's title and prizes, the display names), so the page and the
    // mails agree; none: the pool's own with the ledger's places. Not for a dry run, whose pool
    // is not the one the side files follow.
    std::function<PublishedStandings(const PoolState&)> collectStandings = {};
    // The PDF of the standings; none in a build without the print library. onPage is told of
    // each page before it is drawn; when it says false the drawing stops and the result is empty.
    std::function<std::string(const PublishedStandings&,
                              const std::function<bool(int page, int pages)>& onPage)>
        drawPdf = {};
    // A remote place (WebDAV, SFTP); none in a build without the network.
    std::function<std::unique_ptr<Delivery>(const PublishTarget&)> remoteDelivery = {};
    // The organiser's mail when the run held or failed; returns an error text, empty when sent.
    std::function<QString(const QString& address, const QString& subject, const QString& body)>
        mailOrganiser = {};
    // The participants' mails after a publish: every participant's, or only those whose last
    // message was not sent (`onlyFailed`); a dry run only says whom it would mail.
    struct ParticipantMails {
        bool ok = true;
        bool tried = false;  // messages were handed to the server (their results are kept)
        QString detail;
    };
    std::function<ParticipantMails(const PoolPaths& pair, bool onlyFailed, bool dryRun)>
        mailParticipants = {};
    bool mailParticipantsOn = false;
};

enum class WeeklyOutcome { Done, NothingNew, Held, Failed };
QString OutcomeWord(WeeklyOutcome outcome);  // "done", "nothing new", "held", "failed"
int OutcomeExitCode(WeeklyOutcome outcome);  // 0, 3, 4, 1

struct WeeklyStep {
    QString
        step;  // fetch, import, export, deliver:folder, deliver:webdav, deliver:sftp, notify, mail
    bool ok = true;
    QString detail;
};

struct WeeklyReport {
    QString pool;  // the pool's name: the data file without its extension
    WeeklyOutcome outcome = WeeklyOutcome::Done;
    std::vector<WeeklyStep> steps;
    std::optional<QJsonObject> import;  // the import's report
    QString line;                       // the one line the tool prints
    // What a held run waits for: "2 decreases", "1 not found".
    int decreases = 0;
    int notFound = 0;
    QStringList wouldDeliver;  // a dry run: the places it would deliver to
};

// Where a run is: the stage it has begun (its step word, as the report names it: fetch, import,
// export, deliver:folder, ..., mail), its number and the number of stages the run plans (it may
// end sooner: nothing new, held, failed), and within the stage how many of its pages or rows are
// in (`unit` "page" or "row"; total 0 when not known yet, unit empty at the stage's beginning).
struct WeeklyStage {
    QString step;
    int number = 0;
    int stages = 0;
    QString unit;
    int done = 0;
    int total = 0;
};

struct WeeklyOptions {
    bool dryRun = false;
    // Told as each stage begins and as its pages or rows come in; none: nothing told.
    std::function<void(const WeeklyStage&)> onStage = {};
    // True once the run is asked to stop (the window's Cancel, a SIGTERM). The run stops before
    // the next stage, or within a fetch or the PDF's drawing: nothing half written, no place told
    // of it. An import that was committed stays (the places it owes are delivered at the next
    // run, as after a run killed there); one not yet committed is not applied. The run is
    // recorded as failed, its step saying "cancelled", and nobody is notified.
    std::function<bool()> stopRequested = {};
    QString scratchDir;  // a dry run's exports go here (a new temporary folder when empty)
    int weeklyLockWaitMs = 15 * 60 * 1000;
    // The whole fetch, however the source answers (an address, every page of the league's).
    qint64 fetchTimeoutMs = 120'000;
};

// The run. Never throws for what can go wrong in a run (each is a failed step of the report);
// throws RinkbookError only when the pool itself cannot be named or read.
WeeklyReport RunWeekly(const PoolPaths& pair, const WeeklyPlan& plan, const WeeklyParts& parts,
                       const WeeklyOptions& options = {});

// The steps as the run table keeps them: [{"step","ok","detail"}].
std::string StepsJson(const std::vector<WeeklyStep>& steps);
// The report as rinkbook-cli weekly --format json prints it.
QJsonObject ReportJson(const WeeklyReport& report);

// NAME.weekly.lock and NAME.held beside the pair.
QString WeeklyLockPath(const PoolPaths& pair);
QString HeldPath(const PoolPaths& pair);
// The held answer as a CSV source the import reads back (Player, Team, Pos, GP, G, A).
std::string FormatHeldSource(const StatsSource& source);

// The folder target: each file written beside its final name and renamed over it.
std::unique_ptr<Delivery> MakeFolderDelivery(const QString& folder, const PoolPaths& pair);

}  // namespace rinkbook
