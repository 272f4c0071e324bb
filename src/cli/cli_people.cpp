// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "cli/cli_common.h"
#include "mail/people.h"
#include "pool/pool_files.h"

namespace rinkbook::cli {

namespace {

// Lists the people of a pool, or with --set merges a CSV file into the stored records. Both paths
// read the pool files and the stored people with the pool's lock held; setting keeps the lock
// through SavePeople, while listing releases it before formatting. In the vectors made for the
// pool, entry 0 is no client, so loops start at 1 and the number of clients is size() - 1.
std::string Utf8(const QString& s) {
    return s.toStdString();
}

// Trims only the text to be shown; ToSave compares whole keys, not this result.
QString Client(const ClientKey& key) {
    return QString::fromLatin1(key.name).trimmed();
}

// The pool's records with the stored ones no client of the pool has kept beside them: a record is
// never lost because its client is not found today.
std::vector<Person> ToSave(const std::vector<Person>& stored, const std::vector<Person>& ofPool) {
    // Drops entry 0, so ofPool must hold at least that entry: begin() + 1 on an empty vector is
    // undefined.
    std::vector<Person> out(ofPool.begin() + 1, ofPool.end());
    // With keys 1 and 2 in the pool and keys 2 and 3 stored, the result is 1, 2, 3: the pool's
    // record for 2 replaces the stored one, and 3 is added at the end.
    for (const Person& p : stored)
        if (std::none_of(ofPool.begin() + 1, ofPool.end(),
                         [&](const Person& q) { return q.key == p.key; }))
            out.push_back(p);
    return out;
}

}  // namespace

int PeopleCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    QStringList rest;
    const QString format = FormatOption(args, &rest);
    QStringList rest2;
    const QString setFile = OptionValue(rest, QStringLiteral("--set"), QString(), &rest2);
    const PoolPaths pair = PoolArgument(rest2, "people");
    const QString peoplePath = PeoplePath(pair);

    // Taken before either read, so that --set merges into the same records it then saves over.
    FileLock lock(PoolSideFilesOf(pair).lockPath);
    if (!lock.lock(kDefaultLockWaitMs))
        throw FileBusyError(
            CliText::tr("The pool is being changed by another program (%1); try again.")
                .arg(lock.holder()));
    const PoolState pool = PoolFromFiles(pair, ReadPoolPair(pair), env.today);
    const std::vector<Person> stored = ReadPeople(peoplePath);
    if (!setFile.isEmpty()) {
        // The limit passed for the CSV file is 16 * 1,048,576 = 16,777,216 bytes. The merge comes
        // back as a new vector, so stored is still unchanged when ToSave looks in it for leftover
        // records.
        const std::vector<Person> people =
            ApplyPeopleCsv(pool, stored, ReadInputFile(setFile, env, 16u << 20), setFile);
        SavePeople(peoplePath, ToSave(stored, people));
        int addresses = 0;
        // Each comparison adds 0 or 1. Starting at 1 keeps the count in step with the size() - 1
        // reported as the total.
        for (std::size_t c = 1; c < people.size(); ++c) addresses += !people[c].address.isEmpty();
        err << CliText::tr("%1: %2 of %3 clients have an address")
                   .arg(QFileInfo(pair.dataPath).completeBaseName())
                   .arg(addresses)
                   .arg(people.size() - 1)
                   .toStdString()
            << "\n";
        return 0;
    }
    // The pool and the stored people are in memory by now, so a slow reader of the output does not
    // keep other programs waiting.
    lock.unlock();
    const std::vector<Person> people = PeopleOfPool(pool, stored);
    if (format == u"csv") {
        out << FormatPeopleCsv(people);
    } else if (format == u"json") {
        QJsonArray list;
        for (std::size_t c = 1; c < people.size(); ++c) {
            const Person& p = people[c];
            list.append(QJsonObject{{QLatin1String("client"), Client(p.key)},
                                    {QLatin1String("picks"), QString::fromLatin1(p.key.picks)},
                                    {QLatin1String("twin"), p.key.twin},
                                    {QLatin1String("email"), p.address},
                                    {QLatin1String("displayName"), p.displayName},
                                    {QLatin1String("paid"), p.paid},
                                    {QLatin1String("noMail"), p.noMail}});
        }
        out << QJsonDocument(QJsonObject{{QLatin1String("people"), list}}).toJson().toStdString();
    } else {
        // Starts at 6, the length of the English heading "Client". A longest name of 10 characters
        // gives width 10 and, with the gap of 2 added below, a column of 12.
        int width = 6;
        for (std::size_t c = 1; c < people.size(); ++c)
            width = std::max(width, static_cast<int>(Client(people[c].key).size()));
        // leftJustified pads but does not cut: a text longer than its column is printed whole and
        // moves the rest of its line to the right.
        const auto pad = [](const QString& s, int w) { return s.leftJustified(w); };
        // Each column as wide as its heading in the language shown needs.
        const QString paid = CliText::tr("Paid");
        const QString noMail = CliText::tr("No mail");
        // "Paid" needs 4 + 2 = 6, which is the minimum; a translated heading of 9 characters would
        // widen the column to 11. The minimum of 9 for "No mail" is 7 + 2 in the same way.
        const int paidWidth = std::max(6, static_cast<int>(paid.size()) + 2);
        const int noMailWidth = std::max(9, static_cast<int>(noMail.size()) + 2);
        const QString yes = CliText::tr("yes");
        out << Utf8(pad(CliText::tr("Client"), width + 2) + pad(CliText::tr("Email"), 32) +
                    pad(paid, paidWidth) + pad(noMail, noMailWidth) + CliText::tr("Display name"))
            << "\n";
        for (std::size_t c = 1; c < people.size(); ++c) {
            const Person& p = people[c];
            out << Utf8(pad(Client(p.key), width + 2) + pad(p.address, 32) +
                        pad(p.paid ? yes : QString(), paidWidth) +
                        pad(p.noMail ? yes : QString(), noMailWidth) + p.displayName)
                << "\n";
        }
    }
    return 0;
}

}  // namespace rinkbook::cli
