// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli history: a pool's recorded entries, oldest first.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/file_lock.h"
#include "cli/cli_common.h"
#include "cli/json_writer.h"
#include "history/season_history.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"

namespace rinkbook::cli {

namespace {

std::string Recorded(const HistoryEntry& e) {
    return e.recorded.toUTC().toString(Qt::ISODate).toStdString();
}

// An out-of-range week's points are recorded as nothing: an empty cell, null in JSON.
std::string WeekPointsCell(const HistoryClient& c) {
    return c.weekPoints ? std::to_string(*c.weekPoints) : std::string();
}

void PrintJson(const std::vector<HistoryEntry>& entries, std::ostream& out) {
    JsonWriter json(out, JsonWriter::Layout::Rows);
    json.beginObject().key("entries").beginArray();
    for (const HistoryEntry& e : entries) {
        json.beginObject()
            .member("id", static_cast<long long>(e.id))
            .latin1Member("kind", e.kind)
            .latin1Member("date", e.date)
            .latin1Member("recorded", Recorded(e))
            .key("clients")
            .beginArray();
        for (const HistoryClient& c : e.clients) {
            json.beginObject()
                .latin1Member("name", c.name)
                .member("goals", c.goals)
                .member("assists", c.assists)
                .member("points", c.points)
                .key("weekPoints");
            if (c.weekPoints)
                json.value(*c.weekPoints);
            else
                json.null();
            json.member("place", c.place).endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().endObject();
}

void PrintCsv(const std::vector<HistoryEntry>& entries, std::ostream& out) {
    out << "id,kind,date,recorded,place,name,goals,assists,points,weekPoints\r\n";
    for (const HistoryEntry& e : entries) {
        const std::string head = std::to_string(e.id) + ',' + CsvField(e.kind) + ',' +
                                 CsvField(e.date) + ',' + Recorded(e);
        if (e.clients.empty()) out << head << ",,,,,,\r\n";
        for (const HistoryClient& c : e.clients)
            out << head << ',' << c.place << ',' << CsvField(c.name) << ',' << c.goals << ','
                << c.assists << ',' << c.points << ',' << WeekPointsCell(c) << "\r\n";
    }
}

void PrintText(const QString& historyPath, const std::vector<HistoryEntry>& entries,
               std::ostream& out) {
    out << CliText::tr("Season history: %1").arg(historyPath).toStdString() << "\n";
    out << CliText::tr("Entries: %1").arg(entries.size()).toStdString() << "\n";
    for (const HistoryEntry& e : entries) {
        out << "\n"
            << e.id << ". " << e.kind
            << CliText::tr(", pool date %1, recorded %2")
                   .arg(QString::fromStdString(ShownText(e.date)),
                        QString::fromStdString(Recorded(e)))
                   .toStdString();
        if (e.undoes != 0) out << CliText::tr(" (takes back entry %1)").arg(e.undoes).toStdString();
        out << "\n";
        for (const HistoryClient& c : e.clients)
            out << "   " << c.place << ". " << ShownText(c.name)
                << CliText::tr("  goals %1, assists %2, points %3, week points %4")
                       .arg(c.goals)
                       .arg(c.assists)
                       .arg(c.points)
                       .arg(QString::fromStdString(WeekPointsCell(c)))
                       .toStdString()
                << "\n";
    }
}

// history --runs: the weekly routine's runs, oldest first.
void PrintRuns(const std::vector<RunRecord>& runs, const QString& format, std::ostream& out) {
    if (format == QStringLiteral("json")) {
        QJsonArray list;
        for (const RunRecord& r : runs)
            list.append(
                QJsonObject{{QStringLiteral("time"), r.time.toUTC().toString(Qt::ISODate)},
                            {QStringLiteral("outcome"), r.outcome},
                            {QStringLiteral("steps"),
                             QJsonDocument::fromJson(QByteArray::fromStdString(r.steps)).array()},
                            {QStringLiteral("message"), r.message}});
        out << QJsonDocument(QJsonObject{{QStringLiteral("runs"), list}})
                   .toJson(QJsonDocument::Indented)
                   .toStdString();
    } else if (format == QStringLiteral("csv")) {
        // The CSV fields are Latin-1 in the other listings; a run's texts are UTF-8 already.
        auto field = [](const QString& text) {
            QString t = text;
            t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return (QLatin1Char('"') + t + QLatin1Char('"')).toStdString();
        };
        out << "time,outcome,message,steps\r\n";
        for (const RunRecord& r : runs)
            out << r.time.toUTC().toString(Qt::ISODate).toStdString() << ',' << field(r.outcome)
                << ',' << field(r.message) << ',' << field(QString::fromStdString(r.steps))
                << "\r\n";
    } else {
        out << CliText::tr("Weekly runs: %1").arg(runs.size()).toStdString() << "\n";
        for (const RunRecord& r : runs)
            out << r.time.toUTC().toString(Qt::ISODate).toStdString() << "  "
                << r.outcome.toStdString() << "  " << r.message.toStdString() << "\n";
    }
}

// What show and export refuse with, said for each week's points the history holds as nothing;
// the listing is made all the same.
void ReportOverflows(const std::vector<HistoryEntry>& entries, std::ostream& err) {
    for (const HistoryEntry& e : entries)
        for (const HistoryClient& c : e.clients)
            if (!c.weekPoints)
                err << "rinkbook-cli: "
                    << WeekPointsOverflowText(
                           c.place, c.name,
                           CliText::tr("entry %1 of the season history, %2 points")
                               .arg(e.id)
                               .arg(c.points))
                           .toStdString()
                    << "\n";
}

}  // namespace

int HistoryCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                   std::ostream& err) {
    QStringList rest;
    const QString format = FormatOption(args, &rest);
    if (TakeFlag(rest, QStringLiteral("--runs"))) {
        QStringList poolArgs;
        WaitOption(rest, &poolArgs);
        const PoolPaths pair = PoolArgument(poolArgs, "history");
        std::vector<RunRecord> runs;
        if (QFileInfo::exists(HistoryPathFor(pair)))
            runs = SeasonHistory(HistoryPathFor(pair), false).runs();
        PrintRuns(runs, format, out);
        return kCliOk;
    }
    QStringList poolArgs;
    // Only reading, it waits a second for a pool in use unless told otherwise.
    const bool waitGiven = std::any_of(rest.begin(), rest.end(), [](const QString& a) {
        return a.startsWith(QStringLiteral("--wait"));
    });
    const int waitMs =
        waitGiven ? WaitOption(rest, &poolArgs) : std::min(1000, WaitOption(rest, &poolArgs));
    const PoolPaths pair = PoolArgument(poolArgs, "history");
    // Files changed since the last entry (by another tool, or a save whose recording was cut
    // short) are recorded as found first, so the listing ends with the pool as it stands. The
    // pool's lock is taken for it, as for a change; nothing is written to the pool. A pool that
    // another program is changing (a manual update open in the window) is listed as recorded.
    auto listedAsRecorded = [&err](const RinkbookError& e) {
        QString message = e.message();
        message.replace(QLatin1Char('\r'), QStringLiteral("\n  "));
        err << "rinkbook-cli: " << message.toStdString() << "\n  "
            << CliText::tr("The history is listed as recorded so far.").toStdString() << "\n";
    };
    try {
        PoolChangeScope mend(pair, env.changeObserver, waitMs);
    } catch (const FileBusyError& e) {
        listedAsRecorded(e);
    } catch (const FileError& e) {
        // The lock cannot be made (a folder that cannot be written): nothing can be recorded
        // there, but what was recorded can still be read.
        listedAsRecorded(e);
    }
    const QString path = HistoryPathFor(pair);
    std::vector<HistoryEntry> entries;
    if (QFileInfo::exists(path)) {
        SeasonHistory history(pair, false);
        entries = history.entries(true);
    } else {
        err << "rinkbook-cli: "
            << CliText::tr("%1 has no season history yet.").arg(pair.dataPath).toStdString()
            << "\n";
    }
    ReportOverflows(entries, err);
    if (format == QStringLiteral("json"))
        PrintJson(entries, out);
    else if (format == QStringLiteral("csv"))
        PrintCsv(entries, out);
    else
        PrintText(path, entries, out);
    return kCliOk;
}

}  // namespace rinkbook::cli
