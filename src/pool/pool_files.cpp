// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/pool_files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "base/errors.h"
#include "base/fields.h"
#include "pool/pool_change_scope.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PoolCore)
};
}  // namespace

namespace {

// "def" written like the chosen extension: DAT gives DEF, Dat gives Def, anything else def.
QString HeaderExtensionLike(QStringView extension) {
    QString def = QStringLiteral("def");
    // Case is copied letter by letter from an extension of three characters, so "daT" gives "deF";
    // a shorter or longer one leaves def in small letters.
    if (extension.size() == 3)
        for (int i = 0; i < 3; ++i)
            if (extension[i].isUpper()) def[i] = def[i].toUpper();
    return def;
}

// The header of an existing data file, on a file system that tells case apart: a pool copied
// from another system may carry WEST.DEF or west.def. The exact-case name when it is there, then
// the name as "def", then the first (in name order) that differs only in case.
QString ExistingHeaderBeside(const QString& exact, const QString& plain) {
    if (QFileInfo::exists(exact)) return exact;
    if (QFileInfo::exists(plain)) return plain;
    const QFileInfo wanted(exact);
    QStringList names = wanted.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    std::sort(names.begin(), names.end());
    for (const QString& name : names)
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return exact.left(exact.size() - wanted.fileName().size()) + name;
    return exact;
}

}  // namespace

PoolPaths DerivePoolPaths(const QString& chosenName) {
    qsizetype separator = std::max(chosenName.lastIndexOf(QLatin1Char('/')),
                                   chosenName.lastIndexOf(QLatin1Char('\\')));
    qsizetype dot = chosenName.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last separator: "pools.old/west" has no extension and gives the
    // stem "pools.old/west.", not "pools.".
    QString stem = (dot > separator) ? chosenName.left(dot + 1) : chosenName + QLatin1Char('.');
    const QStringView extension =
        dot > separator ? QStringView(chosenName).mid(dot + 1) : QStringView();
    // The chosen file is the data file (WEST.DAT stays WEST.DAT, never a WEST.dat beside it).
    const bool chosenIsData = extension.compare(QStringLiteral("dat"), Qt::CaseInsensitive) == 0;
    const QString dataPath = chosenIsData ? chosenName : stem + QStringLiteral("dat");
    const QString exactHeader = stem + HeaderExtensionLike(extension);
    // A header is looked for only beside a data file that is there: a new pool never takes over
    // the header of another pool whose name differs from its own only in case.
    const QString headerPath = QFileInfo::exists(dataPath)
                                   ? ExistingHeaderBeside(exactHeader, stem + QStringLiteral("def"))
                                   : exactHeader;
    return {headerPath, dataPath};
}

std::optional<PoolPaths> ChoosePoolPaths(const QString& chosenName) {
    const PoolPaths paths =
        DerivePoolPaths(chosenName.isEmpty() ? QStringLiteral("*.dat") : chosenName);
    // An empty choice becomes the pattern itself, and "*" or "*.dat" leads to the same data path,
    // so one test covers all three.
    if (paths.dataPath == QStringLiteral("*.dat")) return std::nullopt;
    return paths;
}

PoolHeader ParsePoolHeader(std::string_view bytes, const QString& fileName, const QDate& today) {
    FieldReader reader(bytes, fileName);
    reader.beginRecord(1);
    PoolHeader header;
    header.clientCount = reader.readInt16();
    header.picksPerClient = reader.readInt16();
    // A header that ends after its two counts is accepted and given today's date.
    header.updateDate = reader.atEnd() ? DateMmDdYyyy(today) : reader.readText();
    return header;
}

PoolHeader LoadPoolHeader(const QString& path, const QDate& today) {
    return ParsePoolHeader(ReadWholeFile(path), path, today);
}

void ParsePoolData(PoolState& pool, std::string_view bytes, const QString& fileName) {
    const int clients = pool.clientCount.value();
    const int perClient = pool.picksPerClient.value();
    if (static_cast<int>(pool.clients.size()) != clients + 1 ||
        static_cast<int>(pool.picks.size()) != pool.pickRowCount.value() + 1 ||
        pool.pickRowCount.value() != clients * perClient)
        throw RinkbookError(Texts::tr("The pool's tables are not sized for its counts."));
    std::vector<ClientRow> newClients(pool.clients.size());
    std::vector<PickRow> newPicks(pool.picks.size());
    FieldReader reader(bytes, fileName);
    int record = 0;
    for (int c = 1; c <= clients; ++c) {
        reader.beginRecord(++record);
        ClientRow& client = newClients[static_cast<std::size_t>(c)];
        client.name = reader.readText();
        client.goals = reader.readInt16();
        client.assists = reader.readInt16();
        client.points = reader.readInt16();
        client.prevPoints = reader.readInt16();
        for (int i = (c - 1) * perClient + 1; i <= c * perClient; ++i) {
            reader.beginRecord(++record);
            PickRow& pick = newPicks[static_cast<std::size_t>(i)];
            pick.player = reader.readText();
            pick.team = reader.readText();
            pick.position = reader.readText();
            pick.goals = reader.readInt16();
            pick.assists = reader.readInt16();
            pick.games = reader.readInt16();
            pick.points = reader.readInt16();
            if (pick.games == 0) pick.games = 1;
            pick.appg =
                static_cast<float>(pick.points.value()) / static_cast<float>(pick.games.value());
        }
    }
    if (!reader.atEnd()) {
        // Count what the file holds past the header's clients, for the message.
        const int fieldsPerClient = 5 + 7 * perClient;
        long long fields = 0;
        while (!reader.atEnd()) {
            reader.readText();
            ++fields;
        }
        const long long more = fields / fieldsPerClient;
        const QString holds =
            QString::number(clients + more) +
            (fields % fieldsPerClient != 0 ? QStringLiteral(" and part of one more") : QString());
        throw FileError(fileName, 0,
                        Texts::tr("The header %1 counts %2 clients, but the data file holds "
                                  "%3. The pool is not opened, so that no client is lost.")
                            .arg(DerivePoolPaths(fileName).headerPath)
                            .arg(clients)
                            .arg(holds));
    }
    pool.clients = std::move(newClients);
    pool.picks = std::move(newPicks);
}

void LoadPoolData(PoolState& pool) {
    ParsePoolData(pool, ReadWholeFile(pool.dataPath), pool.dataPath);
}

std::string FormatPoolHeader(const PoolState& pool) {
    FieldWriter w;
    w.number(pool.clientCount).number(pool.picksPerClient).text(pool.updateDate).endRecord();
    return w.take();
}

// picks points at the first of count rows that stand next to each other. appg is not written,
// because ParsePoolData works it out again from points and games.
void AppendClientRecords(std::string& out, const ClientRow& client, const PickRow* picks,
                         int count) {
    FieldWriter w;
    w.text(client.name)
        .number(client.goals)
        .number(client.assists)
        .number(client.points)
        .number(client.prevPoints)
        .endRecord();
    for (int k = 0; k < count; ++k) {
        const PickRow& p = picks[k];
        w.text(p.player)
            .text(p.team)
            .text(p.position)
            .number(p.goals)
            .number(p.assists)
            .number(p.games)
            .number(p.points)
            .endRecord();
    }
    out += w.bytes();
}

std::string FormatPoolData(const PoolState& pool) {
    std::string out;
    out.reserve(static_cast<std::size_t>(pool.pickRowCount.value()) * 64 + 64);
    const int perClient = pool.picksPerClient.value();
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        AppendClientRecords(out, pool.clients[static_cast<std::size_t>(c)],
                            &pool.picks[static_cast<std::size_t>(pool.firstPickRow(c))], perClient);
    return out;
}

PoolFiles FormatPoolFiles(const PoolState& pool) {
    try {
        return {FormatPoolHeader(pool), FormatPoolData(pool)};
    } catch (const FileError&) {
        // Passed on as it is; the next handler turns any other RinkbookError into a FileError for
        // the data file. The bytes are only built here, so no file has been touched yet.
        throw;
    } catch (const RinkbookError& e) {
        throw FileError(pool.dataPath, 0, e.message() + QStringLiteral(" Nothing was saved."));
    }
}

StoredStamp StampOf(const PoolFiles& files) {
    const std::hash<std::string_view> hash;
    // std::hash promises equal results only within one run of the program, so a stamp is good for
    // comparing in memory and not for keeping in a file.
    return {true, hash(files.header), hash(files.data)};
}

PoolSideFiles PoolSideFilesOf(const PoolPaths& pair) {
    int err = 0;
    const QByteArray native = os::NativeName(pair.dataPath);
    // Links are followed so that two names leading to the same data file share one lock; when they
    // cannot be resolved, the name is used as given.
    const QByteArray data = os::ResolveLinks(native, &err).value_or(native);
    QByteArray stem = data;
    const qsizetype dot = stem.lastIndexOf('.');
    stem = dot > stem.lastIndexOf('/') ? stem.left(dot + 1) : stem + '.';
    // A data file's name may use the folder's whole limit of 255 bytes: the side files' longer
    // names are then its start and a digest of the rest, the same in every program.
    const qsizetype folderEnd = stem.lastIndexOf('/') + 1;
    // 6 is the length of "commit", the longer suffix, so a stem of up to 249 bytes with its dot is
    // used whole: "west.dat" gives "west.lock" and "west.commit".
    if (stem.size() - folderEnd + 6 > 255) {
        const QByteArray name = stem.mid(folderEnd);
        const QByteArray digest =
            QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16);
        // 18 is the tilde, 16 digest digits and the dot: 231 + 18 + 6 = 255, exactly the limit.
        // The digest covers the whole stem, so that long names with the same start are told apart.
        stem = stem.left(folderEnd) + name.left(255 - 6 - 18) + '~' + digest + '.';
    }
    return {os::NameFromNative(stem + "lock"), os::NameFromNative(stem + "commit")};
}

namespace {

// The side file's path under the plain spelling: the data file's name without its extension.
QString PlainSideFilePath(const PoolPaths& pair, const QString& suffix) {
    const QString& data = pair.dataPath;
    const qsizetype separator =
        std::max(data.lastIndexOf(QLatin1Char('/')), data.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = data.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > separator ? data.left(dot) : data;
    if (os::NeedsSpelling(stem.mid(separator + 1)) && !os::HoldsRawBytes(data.left(separator + 1)))
        return data.left(separator + 1) + os::SpeltRawBytes(stem.mid(separator + 1)) +
               QLatin1Char('.') + suffix;
    return stem + QLatin1Char('.') + suffix;
}

// On a file system that tells case apart, WEST.DAT and WEST.dat are two pools whose side files
// would be one: the one named otherwise than .dat then keeps its extension in its side files'
// names, as its dot spelt %2E (a % of a name is always %25, so no name of a pool is spelt so).
// The extension, when WEST.DAT has such a sibling that is another file; none otherwise.
std::optional<QString> CaseSiblingExtension(const PoolPaths& pair) {
    const QString& data = pair.dataPath;
    const qsizetype separator =
        std::max(data.lastIndexOf(QLatin1Char('/')), data.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = data.lastIndexOf(QLatin1Char('.'));
    if (dot <= separator) return std::nullopt;
    const QString extension = data.mid(dot + 1);
    if (extension == QLatin1String("dat") ||
        extension.compare(QLatin1String("dat"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<os::FileStatus> mine = os::Status(os::NativeName(data));
    const std::optional<os::FileStatus> sibling =
        os::Status(os::NativeName(data.left(dot + 1) + QLatin1String("dat")));
    if (!mine || !sibling || mine->sameFile(*sibling)) return std::nullopt;
    return extension;
}

}  // namespace

QString PoolSideFilePath(const PoolPaths& pair, const QString& suffix) {
    const QString plain = PlainSideFilePath(pair, QString());
    if (const std::optional<QString> extension = CaseSiblingExtension(pair))
        return plain.left(plain.size() - 1) + QStringLiteral("%2E") + *extension +
               QLatin1Char('.') + suffix;
    return plain + suffix;
}

std::optional<QString> SideFilePathSharedWithCaseSibling(const PoolPaths& pair,
                                                         const QString& suffix) {
    if (!CaseSiblingExtension(pair)) return std::nullopt;
    return PlainSideFilePath(pair, suffix);
}

namespace {

// Where an earlier version kept a side file: its % stood for itself, so a%E9.dat and a<byte
// E9>.dat shared one history.
QString SideFilePathBefore(const PoolPaths& pair, const QString& suffix) {
    const QString& data = pair.dataPath;
    const qsizetype separator =
        std::max(data.lastIndexOf(QLatin1Char('/')), data.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = data.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > separator ? data.left(dot) : data;
    if (os::HoldsRawBytes(stem) && !os::HoldsRawBytes(data.left(separator + 1)))
        return data.left(separator + 1) + os::SpeltRawBytesBefore(stem.mid(separator + 1)) +
               QLatin1Char('.') + suffix;
    return stem + QLatin1Char('.') + suffix;
}

}  // namespace

void RenameSideFilesSpeltBefore(const PoolPaths& pair) {
    const QString data = QFileInfo(pair.dataPath).fileName();
    if (!data.contains(QLatin1Char('%'))) return;  // no other spelling was ever made
    // The history's log before the history, so that a history is never without its log; the
    // lock as its holder left it (a running earlier program keeps holding it there).
    for (const char* suffix : {"history-wal", "history-shm", "history", "lock", "season", "players",
                               "people", "stats", "teams", "held", "weekly.lock"}) {
        const QString before = SideFilePathBefore(pair, QLatin1String(suffix));
        const QString now = PoolSideFilePath(pair, QLatin1String(suffix));
        if (before == now) continue;
        const QByteArray from = os::NativeName(before);
        const QByteArray to = os::NativeName(now);
        if (!os::LinkStatus(from) || os::LinkStatus(to)) continue;
        // A failure leaves the file under its old name: nothing is lost, only not followed.
        os::RenameNoReplace(from, to);
    }
}

PoolFiles ReadPoolPair(const PoolPaths& pair) {
    RenameSideFilesSpeltBefore(pair);
    const PoolSideFiles side = PoolSideFilesOf(pair);
    std::vector<std::string> bytes =
        ReadCommittedFiles(side.recordPath, side.lockPath, {pair.headerPath, pair.dataPath});
    RemoveStaleTemporaries(os::NameFromNative(os::FolderOf(os::NativeName(side.recordPath))),
                           {pair.headerPath, pair.dataPath});
    RemoveStaleLock(side.lockPath);
    return {std::move(bytes[0]), std::move(bytes[1])};
}

PoolState PoolFromFiles(const PoolPaths& pair, const PoolFiles& files, const QDate& today) {
    PoolState pool;
    pool.headerPath = pair.headerPath;
    pool.dataPath = pair.dataPath;
    PoolHeader header = ParsePoolHeader(files.header, pool.headerPath, today);
    pool.clientCount = header.clientCount;
    pool.picksPerClient = header.picksPerClient;
    pool.updateDate = header.updateDate;
    if (header.clientCount < 1 || header.picksPerClient < 1)
        throw FileError(
            pool.headerPath, 1,
            Texts::tr("The header gives %1 clients of %2 picks; a pool needs at least one of each.")
                .arg(header.clientCount.value())
                .arg(header.picksPerClient.value()));
    try {
        SizePoolTables(pool);
    } catch (const OverflowError&) {
        throw FileError(
            pool.headerPath, 1,
            Texts::tr("The header gives %1 clients of %2 picks: more than 32767 pick rows.")
                .arg(header.clientCount.value())
                .arg(header.picksPerClient.value()));
    }
    ParsePoolData(pool, files.data, pool.dataPath);
    pool.stored = StampOf(files);
    return pool;
}

PoolState OpenPoolFiles(const QString& chosenName, const QDate& today) {
    const PoolPaths pair = DerivePoolPaths(chosenName);
    return PoolFromFiles(pair, ReadPoolPair(pair), today);
}

void SavePool(const PoolState& pool, const CommitFaults& faults) {
    PoolChangeScope scope({pool.headerPath, pool.dataPath}, nullptr);
    CommitPool(pool, scope, ChangeKind::Edit, faults);  // nobody follows: the kind is not kept
}

}  // namespace rinkbook
