// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli make-pool: a new pool from the participants' picks in a CSV, the pool the picks
// entry window writes for the same choices, byte for byte.

#include "base/errors.h"
#include "base/file_io.h"
#include "cli/cli_common.h"
#include "imports/source_text.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "season/participants.h"
#include "season/season_files.h"

namespace rinkbook::cli {

int MakePoolCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                    std::ostream& err) {
    QStringList rest;
    const QString appDir = AppDirOption(args, env, &rest);
    QString pickfile = OptionValue(rest, QStringLiteral("--pickfile"), QString(), &rest);
    const int waitMs = WaitOption(rest, &rest);
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw UsageError{"make-pool has no option " + r.toStdString()};
    if (rest.size() != 2) throw UsageError{"make-pool takes ENTRIES.csv and POOL.dat"};
    if (appDir.isEmpty()) throw UsageError{"--appdir cannot be empty"};
    if (pickfile.isEmpty()) pickfile = appDir + QStringLiteral("/pickfile.pik");
    const QString entriesPath = rest[0];
    const PoolPaths pair = DerivePoolPaths(rest[1]);
    if (!pair.dataPath.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        throw UsageError{"make-pool writes a pool file NAME.dat"};

    const Offer offer = OfferFromPicksTable(LoadPicksTable(pickfile));
    const SourceText text = DecodeSourceBytes(ReadInputFile(entriesPath, env, kMaxSourceBytes));
    const ParticipantsRead read = ReadParticipantsCsv(text.text, entriesPath, offer);
    for (const QString& w : read.warnings) err << w.toStdString() << "\n";
    if (!read.refused.empty() || read.accepted.empty()) {
        if (read.accepted.empty() && read.refused.empty())
            err << entriesPath.toStdString() << " holds no participant.\n";
        for (const RefusedParticipant& r : read.refused)
            err << "line " << r.line << " (" << r.name.toStdString()
                << "): " << r.reasons.join(QStringLiteral("; ")).toStdString() << "\n";
        err << "Nothing was written.\n";
        return kCliFileError;
    }
    if (read.accepted.size() > static_cast<std::size_t>(kMaxClients)) {
        err << "A pool holds at most " << kMaxClients << " clients. Nothing was written.\n";
        return kCliFileError;
    }
    // The window asks before it replaces a pool; with nobody to ask, nothing is replaced.
    for (const QString& path : {pair.dataPath, pair.headerPath})
        if (PathExists(path)) {
            err << path.toStdString() << " exists already. Nothing was written.\n";
            return kCliFileError;
        }

    const std::vector<EnteredClient> clients = EnterParticipants(offer, read.accepted);
    NewSeason season;
    season.pair = pair;
    season.clients = clients;
    season.people = PeopleOfParticipants(clients, read.accepted, env.today);
    const bool anyPerson = !season.people.empty();
    WriteNewSeason(season, env.changeObserver, waitMs, env.today, appDir);
    out << "Wrote " << pair.dataPath.toStdString() << ": " << clients.size()
        << " clients of 14 picks";
    if (anyPerson) out << ", their addresses in " << PeoplePath(pair).toStdString();
    out << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
