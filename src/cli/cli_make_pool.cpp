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

// Reads the offer of players from the pick file, checks every participant of the CSV against it,
// and writes the new season only when nothing stands in the way. Wrong arguments throw UsageError,
// while refused participants, too many clients or a pool already there print their reason and
// return kCliFileError. All these checks come before WriteNewSeason, the one call here that
// writes, so each of them can truthfully say that nothing was written.
int MakePoolCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                    std::ostream& err) {
    QStringList rest;
    const QString appDir = AppDirOption(args, env, &rest);
    QString pickfile = OptionValue(rest, QStringLiteral("--pickfile"), QString(), &rest);
    const int waitMs = WaitOption(rest, &rest);
    // The known options are out of the list by now, so whatever still starts with "--" is unknown.
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw UsageError{CliText::tr("make-pool has no option %1").arg(r).toStdString()};
    if (rest.size() != 2)
        throw UsageError{CliText::tr("make-pool takes ENTRIES.csv and POOL.dat").toStdString()};
    if (appDir.isEmpty()) throw UsageError{CliText::tr("--appdir cannot be empty").toStdString()};
    // Built from appDir, hence after the check that it is not empty; otherwise the path would
    // become /pickfile.pik at the root.
    if (pickfile.isEmpty()) pickfile = appDir + QStringLiteral("/pickfile.pik");
    const QString entriesPath = rest[0];
    const PoolPaths pair = DerivePoolPaths(rest[1]);
    // Tests the derived path and ignores case, so NAME.DAT passes as well.
    if (!pair.dataPath.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        throw UsageError{CliText::tr("make-pool writes a pool file NAME.dat").toStdString()};

    const Offer offer = OfferFromPicksTable(LoadPicksTable(pickfile));
    const SourceText text = DecodeSourceBytes(ReadInputFile(entriesPath, env, kMaxSourceBytes));
    const ParticipantsRead read = ReadParticipantsCsv(text.text, entriesPath, offer);
    for (const QString& w : read.warnings) err << w.toStdString() << "\n";
    // All or nothing: one refused line among 40 good ones stops the whole pool, and every refused
    // line is listed so that the CSV can be corrected in one go.
    if (!read.refused.empty() || read.accepted.empty()) {
        if (read.accepted.empty() && read.refused.empty())
            err << CliText::tr("%1 holds no participant.").arg(entriesPath).toStdString() << "\n";
        for (const RefusedParticipant& r : read.refused)
            err << CliText::tr("line %1 (%2): %3")
                       .arg(r.line)
                       .arg(r.name, r.reasons.join(QStringLiteral("; ")))
                       .toStdString()
                << "\n";
        err << CliText::tr("Nothing was written.").toStdString() << "\n";
        return kCliFileError;
    }
    // Exactly kMaxClients participants still pass; one more is refused.
    if (read.accepted.size() > static_cast<std::size_t>(kMaxClients)) {
        err << CliText::tr("A pool holds at most %1 clients. Nothing was written.")
                   .arg(kMaxClients)
                   .toStdString()
            << "\n";
        return kCliFileError;
    }
    // The window asks before it replaces a pool; with nobody to ask, nothing is replaced.
    for (const QString& path : {pair.dataPath, pair.headerPath})
        if (PathExists(path)) {
            err << CliText::tr("%1 exists already. Nothing was written.").arg(path).toStdString()
                << "\n";
            return kCliFileError;
        }

    const std::vector<EnteredClient> clients = EnterParticipants(offer, read.accepted);
    NewSeason season;
    season.pair = pair;
    season.clients = clients;
    // Takes the entered clients together with the accepted rows they were made from, so both have
    // to come from the same read.
    season.people = PeopleOfParticipants(clients, read.accepted, env.today);
    const bool anyPerson = !season.people.empty();
    WriteNewSeason(season, env.changeObserver, waitMs, env.today, appDir);
    out << CliText::tr("Wrote %1: %2 clients of 14 picks")
               .arg(pair.dataPath)
               .arg(clients.size())
               .toStdString();
    if (anyPerson)
        out << CliText::tr(", their addresses in %1").arg(PeoplePath(pair)).toStdString();
    out << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
