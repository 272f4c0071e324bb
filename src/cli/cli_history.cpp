// rinkbook-cli history: a pool's recorded entries, oldest first.

#include <QFileInfo>
#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/file_lock.h"
#include "cli/cli_common.h"
#include "history/season_history.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"

namespace rinkbook::cli {

namespace {

// A JSON string of Latin-1 text, written as UTF-8.
void JsonString(std::ostream& out, const std::string& latin1) {
    out << '"';
    for (unsigned char c : latin1) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out << "\\u00" << hex[c >> 4] << hex[c & 15];
                } else if (c < 0x80) {
                    out << static_cast<char>(c);
                } else {
                    out << static_cast<char>(0xc0 | (c >> 6))
                        << static_cast<char>(0x80 | (c & 0x3f));
                }
        }
    }
    out << '"';
}

std::string Recorded(const HistoryEntry& e) {
    return e.recorded.toUTC().toString(Qt::ISODate).toStdString();
}

void PrintJson(const std::vector<HistoryEntry>& entries, std::ostream& out) {
    out << "{\"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& e = entries[i];
        out << (i == 0 ? "\n" : ",\n") << "  {\"id\": " << e.id << ", \"kind\": ";
        JsonString(out, e.kind);
        out << ", \"date\": ";
        JsonString(out, e.date);
        out << ", \"recorded\": ";
        JsonString(out, Recorded(e));
        out << ", \"clients\": [";
        for (std::size_t k = 0; k < e.clients.size(); ++k) {
            const HistoryClient& c = e.clients[k];
            out << (k == 0 ? "\n" : ",\n") << "    {\"name\": ";
            JsonString(out, c.name);
            out << ", \"goals\": " << c.goals << ", \"assists\": " << c.assists
                << ", \"points\": " << c.points << ", \"weekPoints\": " << c.weekPoints
                << ", \"place\": " << c.place << "}";
        }
        out << (e.clients.empty() ? "]}" : "\n  ]}");
    }
    out << (entries.empty() ? "]}\n" : "\n]}\n");
}

void PrintCsv(const std::vector<HistoryEntry>& entries, std::ostream& out) {
    out << "id,kind,date,recorded,place,name,goals,assists,points,weekPoints\r\n";
    for (const HistoryEntry& e : entries) {
        const std::string head = std::to_string(e.id) + ',' + CsvField(e.kind) + ',' +
                                 CsvField(e.date) + ',' + Recorded(e);
        if (e.clients.empty()) out << head << ",,,,,,\r\n";
        for (const HistoryClient& c : e.clients)
            out << head << ',' << c.place << ',' << CsvField(c.name) << ',' << c.goals << ','
                << c.assists << ',' << c.points << ',' << c.weekPoints << "\r\n";
    }
}

void PrintText(const QString& historyPath, const std::vector<HistoryEntry>& entries,
               std::ostream& out) {
    out << "Season history: " << historyPath.toStdString() << "\n";
    out << "Entries: " << entries.size() << "\n";
    for (const HistoryEntry& e : entries) {
        out << "\n"
            << e.id << ". " << e.kind << ", pool date " << Utf8(e.date) << ", recorded "
            << Recorded(e);
        if (e.undoes != 0) out << " (takes back entry " << e.undoes << ")";
        out << "\n";
        for (const HistoryClient& c : e.clients)
            out << "   " << c.place << ". " << Utf8(c.name) << "  goals " << c.goals << ", assists "
                << c.assists << ", points " << c.points << ", week points " << c.weekPoints << "\n";
    }
}

}  // namespace

int HistoryCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                   std::ostream& err) {
    QStringList rest;
    const QString format = FormatOption(args, &rest);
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
        err << "rinkbook-cli: " << message.toStdString()
            << "\n  The history is listed as recorded so far.\n";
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
        err << "rinkbook-cli: " << pair.dataPath.toStdString() << " has no season history yet.\n";
    }
    if (format == QStringLiteral("json"))
        PrintJson(entries, out);
    else if (format == QStringLiteral("csv"))
        PrintCsv(entries, out);
    else
        PrintText(path, entries, out);
    return kCliOk;
}

}  // namespace rinkbook::cli
