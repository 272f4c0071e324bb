// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entering a pool's clients: the count asked for at the start, the name rules, the pick rows cut
// out of the offered entries, and the bookkeeping of the picks-entry window (one pick per box, the
// chosen picks kept in alphabetical order, the clients taken so far). The window shows this state;
// everything it decides is decided here.

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "pool/picks_file.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"

namespace rinkbook {

constexpr int kPicksPerClient = kBoxes;  // one pick from each box
// The most clients whose pick rows still fit the pool's 16-bit row numbers: 14 x 2340 = 32760.
constexpr int kMaxClients = 32767 / kPicksPerClient;
constexpr int kMaxClientNameLength = 16;

// The answer to a count prompt: cancelled (nothing more is asked), refused (the message says why
// and the question is asked again) or accepted.
struct CountAnswer {
    enum Kind { Cancelled, Refused, Accepted } kind = Cancelled;
    int count = 0;
    QString message;
};

// The number of clients of a new pool: the answer's leading number, rounded half to even. 0 (also
// an empty answer or one without a number) cancels.
CountAnswer ReadNewPoolCount(const QString& answer);
// The number of clients to add to a pool of oldCount clients. Only an empty answer cancels.
CountAnswer ReadAppendCount(const QString& answer, int oldCount);

// The append prompt: four lines joined by CR, the last one the pool's data file.
QString AppendCountPrompt(const QString& dataPath);

// The name as the name box keeps it: cut to 16 characters (longWarning tells that it was longer),
// then in capitals. A letter whose capital Latin-1 cannot hold stays as it is.
QString FitClientName(const QString& name, bool* wasTooLong);
// Why a name cannot be stored, or nothing when it can.
std::optional<QString> ClientNameProblem(const QString& name);

// The new pick row of an offered entry: columns 1-17 the player, columns 24-26 the team, the last
// three characters the position; one game played, everything else 0.
PickRow PickRowFromEntry(const std::string& entry);

// Case-insensitive alphabetical order of entries and names, as the sorted lists keep them.
bool AlphabeticalLess(const std::string& a, const std::string& b);
// Inserts after any equal entries, keeping the list in alphabetical order.
void InsertAlphabetically(std::vector<std::string>& list, const std::string& entry);

struct EnteredClient {
    std::string name;
    std::vector<std::string> picks;  // 14 entries, in alphabetical order
};

// The data file records of the entered clients: each client record followed by its 14 pick rows.
std::string FormatEnteredClients(const std::vector<EnteredClient>& clients);
// The header written when a pool is made or extended: count, 14, today as a date literal.
std::string FormatNewPoolHeader(int clientCount, const QDate& today);

// The summary shown when every client has been entered.
std::vector<std::string> EntrySummary(const std::vector<EnteredClient>& clients,
                                      const QDate& today);

// What was written, read back from the very bytes that went to disk, so that an open pool of the
// same files can be brought up to date without trusting the disk a second time.
PoolState PoolFromBytes(const PoolPaths& paths, const std::string& header, const std::string& data,
                        const QDate& today);

// Writes a new pool, data file and header as one pair in the pool's change scope (a new pool
// change); either both land or neither file changes. Returns the pool as written.
PoolState WriteNewPool(PoolChangeScope& scope, const std::vector<EnteredClient>& clients,
                       const QDate& today, const CommitFaults& faults = {});

// Adds the clients to the end of the pool's data file and rewrites its header with the new count,
// as one pair in the pool's change scope (an append change). Both files are read in the scope: the
// clients go after those the pool holds at that moment (the organiser was shown oldCount; another
// program may have changed the pool since). The data file must hold exactly the clients its header
// counts, of 14 picks each, otherwise nothing is written and FileError says why. Returns the pool
// as written.
PoolState AppendClientsToPool(PoolChangeScope& scope, const std::vector<EnteredClient>& clients,
                              const QDate& today, const CommitFaults& faults = {});

// The same, each in a change of its own that nobody follows (tests): the header's count must be
// oldCount.
PoolState WriteNewPool(const PoolPaths& paths, const std::vector<EnteredClient>& clients,
                       const QDate& today, const CommitFaults& faults = {});
PoolState AppendClientsToPool(const PoolPaths& paths, int oldCount,
                              const std::vector<EnteredClient>& clients, const QDate& today,
                              const CommitFaults& faults = {});

// Checks the header of a pool chosen for an append: one that the program can extend has a count
// that is not negative and 14 picks a client. Throws FileError naming the header otherwise.
void CheckAppendableHeader(const PoolHeader& header, const QString& headerPath);

// The checks of an append on the pool's pair as read: an appendable header, and a data file that
// holds exactly the clients its header counts, whole. Returns the header; throws FileError saying
// what is wrong.
PoolHeader CheckAppendableFiles(const PoolFiles& files, const PoolPaths& paths, const QDate& today);
// Reads the chosen pool's pair and makes those checks, before a single client is typed for it.
PoolHeader CheckAppendablePool(const PoolPaths& paths, const QDate& today);

// True when both paths name the same file (the open pool's data file, spelt either way).
bool SameFile(const QString& a, const QString& b);

// The bookkeeping of the picks-entry window.
class ClientPicksEntry {
public:
    enum class Mode { NewPool, Append };
    enum class Next { MissedPick, NoName, BadName, Taken, Complete };

    // target: the clients to enter in this window (N for a new pool, A for an append).
    ClientPicksEntry(const PicksTable& table, Mode mode, int target);

    Mode mode() const { return mode_; }
    int target() const { return target_; }
    int entered() const { return static_cast<int>(clients_.size()); }
    bool complete() const { return entered() == target_; }
    // The clients still to enter.
    int remaining() const { return target_ - entered(); }

    // The seven entries of box b (0 to 13) as its list shows them: box 0 in alphabetical order,
    // the others in picks-file order; empty entries are empty rows.
    const std::vector<std::string>& boxEntries(int box) const {
        return boxes_[static_cast<std::size_t>(box)];
    }

    // A choice in box b: row (or -1 for no selection) of its list. The box's earlier choice leaves
    // the chosen picks; a non-empty row joins them. True when the row was taken as the box's pick.
    bool choose(int box, int row);
    const std::vector<std::string>& chosen() const { return chosen_; }

    // Next: takes the client when every box has a pick and the name can be stored. On Taken and
    // Complete the chosen picks are cleared for the next client.
    Next next(const QString& name);
    QString nameProblem() const { return nameProblem_; }

    const std::vector<EnteredClient>& clients() const { return clients_; }

private:
    void Withdraw(int box);

    Mode mode_;
    int target_;
    std::array<std::vector<std::string>, kBoxes> boxes_;
    // The entry last chosen in each box; kept when the next client begins.
    std::array<std::optional<std::string>, kBoxes> boxChoice_;
    std::vector<std::string> chosen_;
    std::vector<EnteredClient> clients_;
    QString nameProblem_;
};

}  // namespace rinkbook
