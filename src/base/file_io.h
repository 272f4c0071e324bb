// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads and all-or-nothing writes.
//
// A read takes only a regular file, and never more than its bound, whatever the file claims: a
// FIFO, a device or a folder in place of one of the program's files is refused at once.
//
// A write replaces a file only once its new content is complete on disk: a temporary beside the
// file (beside a link's target: the link stays a link) is written, flushed and renamed over it,
// keeping the old file's owner, group and mode. A file without write permission is refused, also
// for root. Several files that belong together are committed as one through a commit record (see
// CommitFiles): after a crash or a failure at any moment, the next RecoverCommit leaves exactly the
// old files or exactly the new ones.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_file.h"

namespace rinkbook {

// The bound of a read when the caller names none: larger than any file the program writes.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Reads a whole file. Throws FileError naming the file when it is missing, not a regular file,
// unreadable, or larger than maxBytes.
std::string ReadWholeFile(const QString& path, std::size_t maxBytes = kMaxFileBytes);

// True when the name exists (as anything, a link to nothing included).
bool PathExists(const QString& path);

struct FileContent {
    QString path;
    std::string bytes;
    // Readable and writable by its owner alone (0600) from the first byte on, whatever mode the
    // old file had: a file of personal data (WriteFileAtomically only).
    bool ownerOnly = false;
};

using RawWrite = os::RawWrite;

// The steps of a commit, at which a test may make it fail or stop dead.
enum class CommitStep {
    WriteTemporary,  // index: the file
    KeepOld,         // index: the file whose old content is kept for a roll-back
    WriteRecord,     // the commit record is put in place: from here on the commit rolls forward
    Replace,         // index: the file whose temporary is renamed over it
    Finish,          // the kept old contents and the record are removed
};

struct CommitFaults {
    using Hook = std::function<int(CommitStep step, int index)>;
    // Any RawWrite stands for the faults of a full disk alone.
    CommitFaults(RawWrite w = {}, Hook b = {})  // NOLINT: implicit on purpose
        : write(std::move(w)), before(std::move(b)) {}
    RawWrite write;  // the write of the temporaries' bytes
    // Asked before each step; returns 0 to go on or an error number to make the step fail (a test
    // may also end the process there, as a crash would).
    Hook before;
};

// Replaces one file whole. On failure the old file is exactly as it was, no temporary is left and
// FileError names the file.
void WriteFileAtomically(const FileContent& file, const CommitFaults& faults = {});

// Replaces several files as one. The caller holds the lock that guards them (FileLock). The record
// at recordPath lists every file with its temporary and a kept copy of its old content; it is put
// in place once every temporary is complete and removed once every file is replaced. A failure part
// way rolls back, so the old files stand and FileError names the file that failed; should even that
// fail, the record stays and the next RecoverCommit finishes the commit.
void CommitFiles(const QString& recordPath, const std::vector<FileContent>& files,
                 const CommitFaults& faults = {});

// The two halves of CommitFiles, for writers that fill their temporaries themselves
// (file_stream.h).
struct PreparedFile {
    QString path;                       // as the caller named it, for messages
    QByteArray native;                  // the file itself, links followed
    std::optional<os::FileStatus> old;  // what stands there now
    QByteArray temporary;               // beside native; complete and flushed before the commit
};
// Checks a file that is about to be replaced and follows its links. Throws FileError for a folder,
// something that is not a regular file, a read-only or an immutable file.
PreparedFile PrepareReplacement(const QString& path);
// Puts complete temporaries in place as one, through the record at recordPath (the caller holds
// the lock). On failure the old files stand, the temporaries are removed and FileError is thrown.
void CommitPrepared(const QString& recordPath, const std::vector<PreparedFile>& files,
                    const CommitFaults& faults = {});

// Every file or none, as long as the process runs: all are written before any is replaced, and a
// failure part way puts the old ones back. No record is kept, so a crash part way can leave some
// replaced: files that must stay one set through a crash go through CommitFiles, under a lock.
void WriteFilesAtomically(const std::vector<FileContent>& files, const RawWrite& rawWrite = {});

enum class Recovery { None, RolledForward, RolledBack };
// Finishes a commit that a crash left: forward when every file can take its new content, back
// otherwise. The caller holds the lock. Throws FileError when neither can be done (the record then
// stays for another try).
Recovery RecoverCommit(const QString& recordPath);

// Reads files that are committed together, as they stand between commits: never one file of an
// earlier commit beside one of a later. A commit in progress is waited for (a short, bounded time);
// a record that a crashed writer left is finished first, under the lock at lockPath.
std::vector<std::string> ReadCommittedFiles(const QString& recordPath, const QString& lockPath,
                                            const std::vector<QString>& paths,
                                            std::size_t maxBytes = kMaxFileBytes);

// Removes the temporaries (and kept old contents) that writers no longer running left in a folder,
// except those that a commit record still lists. The temporaries of earlier versions of the
// program (".NAME.XXXXXX", which name no writer) are removed for the files named in `files`, once
// they are ten minutes old. Returns how many were removed.
int RemoveStaleTemporaries(const QString& folder, const std::vector<QString>& files = {});

}  // namespace rinkbook
