// SPDX-License-Identifier: GPL-3.0-or-later
#include "create/client_entry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "base/errors.h"
#include "base/fields.h"
#include "base/latin1_text.h"
#include "base/numbers.h"

namespace rinkbook {

namespace {

// The picks entry's answers to what was typed, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PicksEntry)
};

// The answer's leading number, rounded half to even (kept as a real, so that a huge answer is
// compared rather than cut down to an int).
double RoundedCount(const QString& answer) {
    // Half to even means 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0.
    return RoundHalfEven(LeadingNumber(answer.toLatin1().toStdString()));
}

char UpperLatin1(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // Latin-1 small letters a-grave to y-acute (not the division sign) have their capitals 32
    // below.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    // Sharp s (0xDF) and y-diaeresis (0xFF) also end here unchanged, as Latin-1 has no single
    // capital for either.
    return c;
}

}  // namespace

CountAnswer ReadNewPoolCount(const QString& answer) {
    const double n = RoundedCount(answer);
    // Tested after rounding, so "0.5" cancels too, where ReadAppendCount refuses it.
    if (n == 0) return {CountAnswer::Cancelled, 0, {}};
    if (n < 1)
        return {CountAnswer::Refused, 0, Texts::tr("The number of clients must be at least 1.")};
    if (n > kMaxClients)
        return {CountAnswer::Refused, 0,
                Texts::tr("A pool can hold at most %1 clients of 14 picks.").arg(kMaxClients)};
    // The range check above makes the cast sound: n is a whole number from 1 to kMaxClients.
    return {CountAnswer::Accepted, static_cast<int>(n), {}};
}

CountAnswer ReadAppendCount(const QString& answer, int oldCount) {
    // Only an empty answer cancels an append; a typed 0 is refused below.
    if (answer.isEmpty()) return {CountAnswer::Cancelled, 0, {}};
    const double a = RoundedCount(answer);
    if (a < 1)
        return {CountAnswer::Refused, 0,
                Texts::tr("The number of clients to append must be at least 1.")};
    // The sum is formed as a double, so a huge answer cannot overflow it. The max in the message
    // keeps the room left from showing as negative when the pool already holds more than the
    // limit.
    if (oldCount + a > kMaxClients)
        return {CountAnswer::Refused, 0,
                Texts::tr(
                    "The pool has %1 clients and can hold at most %2: at most %3 can be appended.")
                    .arg(oldCount)
                    .arg(kMaxClients)
                    .arg(std::max(0, kMaxClients - oldCount))};
    return {CountAnswer::Accepted, static_cast<int>(a), {}};
}

QString AppendCountPrompt(const QString& dataPath) {
    return Texts::tr("Number of Clients\rto append to end \rof the file:\r") + dataPath;
}

QString FitClientName(const QString& name, bool* wasTooLong) {
    // Cut before the capitals are made; the size comparison tells the caller that something was
    // lost.
    QString fitted = LeftCharacters(name, kMaxClientNameLength);
    *wasTooLong = fitted.size() < name.size();
    for (QChar& ch : fitted) {
        // Characters beyond Latin-1 stay as typed, so that ClientNameProblem can still name them
        // to the user.
        if (ch.unicode() > 0xFF) continue;
        // The step through unsigned char matters where char is signed: e-acute becomes 0xC9, which
        // would otherwise widen to 0xFFC9.
        ch = QChar(static_cast<char16_t>(
            static_cast<unsigned char>(UpperLatin1(static_cast<char>(ch.unicode())))));
    }
    return fitted;
}

// Returns nothing for a name that can be stored, else the first problem found in the order quote,
// control character, character outside Latin-1. An empty name passes; next() tests for that
// itself.
std::optional<QString> ClientNameProblem(const QString& name) {
    if (name.contains(QLatin1Char('"')))
        return Texts::tr("A client's name cannot hold a double quote (\").");
    if (HasControlCharacter(name))
        return Texts::tr(
            "A client's name cannot hold a line break, a tab or another control character.");
    if (const std::optional<QString> bad = FirstNonLatin1(name))
        return Texts::tr(
                   "A client's name cannot hold the character \"%1\": only the characters "
                   "of the Western (Latin-1) set can be stored.")
            .arg(*bad);
    return std::nullopt;
}

PickRow PickRowFromEntry(const std::string& entry) {
    PickRow row;
    // Entries are fixed-column text: the player in columns 0 to 16, the team in 23 to 25, the
    // position in the last three characters.
    row.player = entry.substr(0, 17);
    // substr throws when its start lies past the end, so a short entry gets an empty team instead.
    row.team = entry.size() > 23 ? entry.substr(23, 3) : std::string();
    row.position = entry.size() >= 3 ? entry.substr(entry.size() - 3) : entry;
    row.games = 1;
    row.appg = 0.0f;
    return row;
}

// Compares by capitals, so names that differ only in case count as equal. Accented letters are not
// folded to their base letter: E-acute (0xC9) sorts after Z (0x5A).
bool AlphabeticalLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(UpperLatin1(x)) <
               static_cast<unsigned char>(UpperLatin1(y));
    });
}

// The list has to be in AlphabeticalLess order already, as the position is found by binary search.
// An entry equal to one in the list goes in after it.
void InsertAlphabetically(std::vector<std::string>& list, const std::string& entry) {
    list.insert(std::upper_bound(list.begin(), list.end(), entry, AlphabeticalLess), entry);
}

std::string FormatEnteredClients(const std::vector<EnteredClient>& clients) {
    std::string out;
    // A guess to spare reallocations, not a limit: with 14 picks it is 32 + 14 * 48 = 704 bytes a
    // client.
    out.reserve(clients.size() * (32 + kPicksPerClient * 48));
    std::vector<PickRow> rows;
    for (const EnteredClient& client : clients) {
        ClientRow row;
        row.name = client.name;
        // The rows are reused from client to client, so the last one's picks have to go first.
        rows.clear();
        for (const std::string& e : client.picks) rows.push_back(PickRowFromEntry(e));
        AppendClientRecords(out, row, rows.data(), static_cast<int>(rows.size()));
    }
    return out;
}

// The header is a single record of client count, picks a client and date. Appending writes it
// afresh too, so the date in it becomes that of the last such change.
std::string FormatNewPoolHeader(int clientCount, const QDate& today) {
    FieldWriter w;
    w.number(Int16(clientCount)).number(Int16(kPicksPerClient)).date(today).endRecord();
    return w.take();
}

// Gives a flat list of lines: for each client the date, the name, the heading and then the picks,
// so 17 lines for a client with 14 picks.
std::vector<std::string> EntrySummary(const std::vector<EnteredClient>& clients,
                                      const QDate& today) {
    std::vector<std::string> lines;
    const std::string date = DateMmDdYyyy(today);
    // The heading over each client's picks, each French word where the English one stands.
    const std::string heading = Texts::tr("Player         Team").toLatin1().toStdString();
    for (const EnteredClient& client : clients) {
        lines.push_back(date);
        lines.push_back(client.name);
        lines.push_back(heading);
        lines.insert(lines.end(), client.picks.begin(), client.picks.end());
    }
    return lines;
}

PoolState PoolFromBytes(const PoolPaths& paths, const std::string& header, const std::string& data,
                        const QDate& today) {
    return PoolFromFiles(paths, {header, data}, today);
}

namespace {

// Texts that cannot be stored are refused before anything touches the disk.
std::string FormatOrRefuse(const std::vector<EnteredClient>& clients, const QString& dataPath) {
    try {
        return FormatEnteredClients(clients);
    } catch (const FileError&) {
        // A FileError already names its file and passes unchanged; other program errors are given
        // the data file's path below.
        throw;
    } catch (const RinkbookError& e) {
        throw FileError(dataPath, 0, e.message() + QStringLiteral(" Nothing was written."));
    }
}

}  // namespace

PoolState WriteNewPool(PoolChangeScope& scope, const std::vector<EnteredClient>& clients,
                       const QDate& today, const CommitFaults& faults) {
    const PoolPaths& paths = scope.pair();
    // Both texts are complete before commit is called, so a client that cannot be formatted leaves
    // the pool as it was.
    PoolFiles files{FormatNewPoolHeader(static_cast<int>(clients.size()), today),
                    FormatOrRefuse(clients, paths.dataPath)};
    scope.commit(files, ChangeKind::NewPool, faults);
    // The state returned is made from the bytes just committed, without reading the files again.
    return PoolFromFiles(paths, files, today);
}

PoolState WriteNewPool(const PoolPaths& paths, const std::vector<EnteredClient>& clients,
                       const QDate& today, const CommitFaults& faults) {
    PoolChangeScope scope(paths, nullptr);
    return WriteNewPool(scope, clients, today, faults);
}

// A count of 0 passes, as a pool without clients can be appended to. The picks have to match
// because the header holds one number for all clients, old and new.
void CheckAppendableHeader(const PoolHeader& header, const QString& headerPath) {
    if (header.clientCount < 0)
        throw FileError(
            headerPath, 1,
            QStringLiteral("The header gives %1 clients; nothing can be appended to it.")
                .arg(header.clientCount.value()));
    if (header.picksPerClient != kPicksPerClient)
        throw FileError(
            headerPath, 1,
            QStringLiteral(
                "The pool has %1 picks a client; only clients of 14 picks can be appended.")
                .arg(header.picksPerClient.value()));
}

PoolHeader CheckAppendableFiles(const PoolFiles& files, const PoolPaths& paths,
                                const QDate& today) {
    const PoolHeader header = ParsePoolHeader(files.header, paths.headerPath, today);
    CheckAppendableHeader(header, paths.headerPath);
    const int oldCount = header.clientCount.value();
    // The old records must be whole and the last: the new header counts them.
    if (oldCount > 0) {
        // This state is thrown away; it is sized and filled only so that ParsePoolData can refuse
        // damaged records before new ones are put behind them.
        PoolState old;
        old.clientCount = oldCount;
        old.picksPerClient = kPicksPerClient;
        SizePoolTables(old);
        ParsePoolData(old, files.data, paths.dataPath);
    } else if (!FieldReader(files.data, paths.dataPath).atEnd()) {
        // With a count of 0 and, say, two stray records, the new header would count the strays in
        // place of clients just added.
        throw FileError(paths.dataPath, 0,
                        QStringLiteral("The header counts no client, but the data file holds "
                                       "records. Nothing was appended."));
    }
    return header;
}

// Runs the checks of an append without changing anything, so a caller can learn of a refusal
// before the clients are typed in.
PoolHeader CheckAppendablePool(const PoolPaths& paths, const QDate& today) {
    return CheckAppendableFiles(ReadPoolPair(paths), paths, today);
}

PoolState AppendClientsToPool(PoolChangeScope& scope, const std::vector<EnteredClient>& clients,
                              const QDate& today, const CommitFaults& faults) {
    const PoolPaths& paths = scope.pair();
    PoolFiles files = scope.read();
    // The append itself checks again, on the bytes it is about to extend.
    const int oldCount = CheckAppendableFiles(files, paths, today).clientCount.value();
    std::string& data = files.data;
    // A last record without a line end would run into the first new one. An empty file needs no
    // break.
    if (!data.empty() && data.back() != '\n' && data.back() != '\r') data += "\r\n";
    data += FormatOrRefuse(clients, paths.dataPath);
    // The new count is the old one plus those added, 20 and 3 giving 23, and it is committed
    // together with the longer data.
    files.header = FormatNewPoolHeader(oldCount + static_cast<int>(clients.size()), today);
    scope.commit(files, ChangeKind::Append, faults);
    return PoolFromFiles(paths, files, today);
}

PoolState AppendClientsToPool(const PoolPaths& paths, int oldCount,
                              const std::vector<EnteredClient>& clients, const QDate& today,
                              const CommitFaults& faults) {
    PoolChangeScope scope(paths, nullptr);
    // Read within the scope that also commits, so the count compared is that of the pool being
    // changed.
    const PoolHeader header = ParsePoolHeader(scope.read().header, paths.headerPath, today);
    // The caller's count may be out of date; if the pool has changed since, the append is refused
    // and not added to a pool the user has not seen.
    if (header.clientCount != oldCount)
        throw FileError(paths.headerPath, 1,
                        QStringLiteral("The header counts %1 clients, not %2. Nothing was "
                                       "appended.")
                            .arg(header.clientCount.value())
                            .arg(oldCount));
    return AppendClientsToPool(scope, clients, today, faults);
}

bool SameFile(const QString& a, const QString& b) {
    // An empty path matches nothing, not even another empty one.
    if (a.isEmpty() || b.isEmpty()) return false;
    QFileInfo fa(a), fb(b);
    // Canonical paths follow symbolic links, so two names of one file match. Qt returns an empty
    // one for a missing file, which would make any two missing files equal; hence the plain
    // absolute paths below.
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

ClientPicksEntry::ClientPicksEntry(const PicksTable& table, Mode mode, int target)
    : mode_(mode), target_(target) {
    // Cuts the table into consecutive runs of kPicksPerBox entries, so box b starts at entry b *
    // kPicksPerBox. Only box 0 is sorted, the others keep the table's order, and the row given to
    // choose() counts in the order set here.
    for (int b = 0; b < kBoxes; ++b) {
        auto& box = boxes_[static_cast<std::size_t>(b)];
        for (int k = 0; k < kPicksPerBox; ++k)
            box.push_back(table.entries[static_cast<std::size_t>(b * kPicksPerBox + k)]);
        if (b == 0) std::stable_sort(box.begin(), box.end(), AlphabeticalLess);
    }
}

void ClientPicksEntry::Withdraw(int box) {
    const auto& choice = boxChoice_[static_cast<std::size_t>(box)];
    if (!choice) return;
    chosen_.erase(std::remove(chosen_.begin(), chosen_.end(), *choice), chosen_.end());
}

bool ClientPicksEntry::choose(int box, int row) {
    // The box's earlier pick goes out before the new one comes in, so changing one's mind does not
    // count as two picks.
    Withdraw(box);
    const auto& entries = boxes_[static_cast<std::size_t>(box)];
    if (row < 0 || row >= static_cast<int>(entries.size())) return false;
    const std::string& entry = entries[static_cast<std::size_t>(row)];
    // An empty entry is a row without a player and cannot be picked.
    if (entry.empty()) return false;
    InsertAlphabetically(chosen_, entry);
    boxChoice_[static_cast<std::size_t>(box)] = entry;
    return true;
}

// Checks run in the order picks, name, name's characters, and the first failure is returned with
// the picks kept, so the user can correct it and call again.
ClientPicksEntry::Next ClientPicksEntry::next(const QString& name) {
    nameProblem_.clear();
    if (static_cast<int>(chosen_.size()) < kPicksPerClient) return Next::MissedPick;
    if (name.isEmpty()) return Next::NoName;
    if (auto problem = ClientNameProblem(name)) {
        nameProblem_ = *problem;
        return Next::BadName;
    }
    // When the entry is already complete, a further call adds no client.
    if (complete()) return Next::Complete;
    // toLatin1 loses nothing here, because ClientNameProblem has refused characters outside the
    // set.
    clients_.push_back({name.toLatin1().toStdString(), chosen_});
    // Empties the picks for the next client; the one just stored holds its own copy.
    for (int b = 0; b < kBoxes; ++b) Withdraw(b);
    // Asked again because the client just stored may be the last one wanted.
    return complete() ? Next::Complete : Next::Taken;
}

}  // namespace rinkbook
