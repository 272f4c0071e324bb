// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/players_file.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_io.h"
#include "base/platform_file.h"
#include "imports/player_names.h"

namespace rinkbook {

namespace {
// Reads, writes and interprets the table a pool keeps of its players' source spellings and ids.
// LoadPlayersFile gets the table from ParsePlayersFile and turns a FileError into the damaged text
// instead of passing it on. That text must travel with the PlayersFile to SavePlayersFile, which
// decides by it whether the old file is renamed before the new one is written. FormatPlayersFile
// has to write the three fields in the order ParsePlayersFile reads them. LoadPoolMemory derives
// both aliases and ids from one loaded table and adds the goalies of the stats file.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ImportCore)
};
}  // namespace

namespace {

QString Utf8Field(const std::string& bytes, const QString& fileName, int record) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // decode() converts only when its result becomes a QString, so the error flag can be asked
    // only after text is built.
    if (decoder.hasError())
        throw FileError(fileName, record, Texts::tr("A name is not UTF-8 text."));
    return text;
}

std::string Utf8Bytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// What a quoted field can hold: a double quote becomes ', control characters go.
QString StorableSpelling(const QString& spelling) {
    QString out;
    out.reserve(spelling.size());
    for (QChar c : spelling) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('\'');
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    }
    // Trimmed after the loop, so that blanks laid bare by a dropped control character go too.
    return out.trimmed();
}

}  // namespace

QString PlayersFilePath(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("players"));
}

PlayersTable ParsePlayersFile(std::string_view bytes, const QString& fileName) {
    PlayersTable table;
    FieldReader reader(bytes, fileName);
    int record = 0;
    while (!reader.atEnd()) {
        reader.beginRecord(++record);
        const QString key = Utf8Field(reader.readText(), fileName, record);
        const QString spelling = Utf8Field(reader.readText(), fileName, record);
        const std::string id = reader.readText();
        // The key is normalised again, so one typed as "gallant,kirk" lands on "GALLANT, KIRK"; of
        // two records with the same normalised key the later replaces the earlier.
        const std::string name = NormalisePlayerName(key);
        if (name.empty())
            throw FileError(fileName, record, Texts::tr("The record names no pool player."));
        PlayerRecord r;
        r.spelling = spelling;
        if (!id.empty()) {
            // Fifteen digits reach at most 999,999,999,999,999, well inside qint64, so once the
            // digits are checked std::stoll cannot throw. An empty field skips all this and leaves
            // the id 0.
            bool ok = id.size() <= 15;
            for (char c : id)
                if (c < '0' || c > '9') ok = false;
            if (!ok)
                throw FileError(fileName, record,
                                Texts::tr("The player id \"%1\" is not a number.")
                                    .arg(QString::fromLatin1(id)));
            r.id = std::stoll(id);
        }
        table[name] = r;
    }
    return table;
}

std::string FormatPlayersFile(const PlayersTable& table) {
    FieldWriter w;
    for (const auto& [name, record] : table) {
        // The key holds Latin-1 bytes, so it passes through QString: É is the single byte C9 in
        // the table and the bytes C3 89 in the file.
        w.text(Utf8Bytes(QString::fromLatin1(name)))
            .text(Utf8Bytes(StorableSpelling(record.spelling)))
            .text(record.id > 0 ? std::to_string(record.id) : std::string())
            .endRecord();
    }
    return w.take();
}

PlayersFile LoadPlayersFile(const QString& path) {
    PlayersFile file;
    if (!PathExists(path)) return file;
    try {
        file.table = ParsePlayersFile(ReadWholeFile(path), path);
    } catch (const FileError& e) {
        file.table.clear();
        file.damaged = e.message();
    }
    return file;
}

QString SavePlayersFile(const QString& path, const PlayersFile& file, const PlayersTable& table,
                        const QDateTime& now, const CommitFaults& faults) {
    QString said;
    if (!file.damaged.isEmpty() && PathExists(path)) {
        const QString aside =
            path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // The rename comes before the write, which would otherwise replace the damaged records.
        // When it fails, the throw ends the save with nothing written.
        if (const int error = os::Rename(os::NativeName(path), os::NativeName(aside)); error != 0)
            throw FileError(path, 0,
                            Texts::tr("The damaged file could not be kept aside as %1: %2")
                                .arg(aside, os::Reason(error)));
        // One arg() call with three texts substitutes in a single pass, so a "%2" inside a path is
        // not taken for a placeholder.
        said = QStringLiteral(
                   "%1 could not be read, so a new one was started; the old one is "
                   "kept as %2.\r%3")
                   .arg(path, aside, file.damaged);
    }
    WriteFileAtomically({path, FormatPlayersFile(table)}, faults);
    return said;
}

bool IsAliasRecord(const std::string& poolName, const PlayerRecord& record) {
    if (record.spelling.isEmpty()) return false;
    // "Kirk Gallant" becomes "GALLANT, KIRK": no alias for the pool name "GALLANT, KIRK", but one
    // for "GALLANT, K".
    return NormalisePlayerName(SourceNameLastFirst(record.spelling)) != poolName;
}

AliasTable PoolAliases(const PlayersTable& players, const AliasTable& programAliases) {
    // The program's aliases are copied first and overwritten by name. A record that is no alias
    // leaves a program alias for the same name standing.
    AliasTable aliases = programAliases;
    for (const auto& [name, record] : players)
        if (IsAliasRecord(name, record))
            aliases[name] = NormalisePlayerName(SourceNameLastFirst(record.spelling));
    return aliases;
}

}  // namespace rinkbook

namespace rinkbook {

PlayerIds IdsOf(const PlayersTable& players) {
    PlayerIds ids;
    for (const auto& [name, record] : players)
        if (record.id > 0) ids[name] = record.id;
    return ids;
}

PoolMemory LoadPoolMemory(const PoolPaths& pair, const AliasTable& programAliases) {
    const PlayersFile file = LoadPlayersFile(PlayersFilePath(pair));
    GoalieTable goalies;
    // A NAME.stats that cannot be read stops the import's apply, which says why; the preview
    // only misses its decreases.
    try {
        if (const QString path = StatsFilePath(pair); PathExists(path))
            goalies = ParseStatsFile(ReadWholeFile(path), path).goalies;
    } catch (const RinkbookError&) {
    }
    // After a damaged file the table is empty, so the aliases are the program's alone and there
    // are no ids.
    return {PoolAliases(file.table, programAliases), IdsOf(file.table), std::move(goalies),
            file.damaged};
}

}  // namespace rinkbook
