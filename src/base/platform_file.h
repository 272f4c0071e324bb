// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating system's file calls, in one place. The rest of the program names files by QString
// and never calls POSIX itself: this helper spells names as the system does (bytes), refuses what
// is not a regular file before it can hang a read, makes temporaries beside their targets, keeps a
// replaced file's owner and mode, and tells whether a writer is still running.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rinkbook::os {

// A name as the system holds it. Names are bytes, not text: a byte that is not part of valid
// UTF-8 (a Latin-1 name made on another system) travels through QString as U+DC80 + byte, the way
// Python's "surrogateescape" does, so that every file the system lists can be opened again.
QByteArray NativeName(const QString& path);
QString NameFromNative(const QByteArray& native);
// True when a name carries such bytes; the name with each written as %XX (for a name of our own
// that Qt must be able to spell, derived alike by every program). A % of the name is written %25,
// so that no two names are spelt alike (a%E9 and a<byte E9>); a name needs spelling when it holds
// either.
bool HoldsRawBytes(const QString& name);
bool NeedsSpelling(const QString& name);
QString SpeltRawBytes(const QString& name);
// The spelling of earlier versions, in which a % stood for itself (for renaming what they left).
QString SpeltRawBytesBefore(const QString& name);

// What the system says a name is, without following a final symbolic link (lstat) or following
// it (stat).
struct FileStatus {
    enum class Kind { Regular, Directory, Link, Other };
    Kind kind = Kind::Other;
    mode_t mode = 0;  // permission bits
    uid_t uid = 0;
    gid_t gid = 0;
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long modified = 0;  // seconds since the epoch
    bool sameFile(const FileStatus& o) const { return device == o.device && inode == o.inode; }
};
std::optional<FileStatus> LinkStatus(const QByteArray& native);
std::optional<FileStatus> Status(const QByteArray& native);

// The system's reason for an error number, as a sentence.
QString Reason(int err);

// An open file descriptor, closed when the object goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& o) noexcept : fd_(o.release()) {}
    Descriptor& operator=(Descriptor&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = o.release();
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // 0, or the error number of close().
    int close();
    void reset() { close(); }

private:
    int fd_ = -1;
};

// Opens a file for reading without waiting on it: a FIFO or a device opens at once and is then
// told apart by `status` (a regular file comes back in blocking mode). The error number on failure.
struct OpenedForReading {
    Descriptor fd;
    FileStatus status;
    int error = 0;
};
OpenedForReading OpenForReading(const QByteArray& native);

// Reads at most maxBytes + 1 bytes, so that a file larger than maxBytes is told by its size
// whatever the file system reports. The error number on failure.
int ReadUpTo(int fd, std::size_t maxBytes, std::string* out);

// One read of up to size bytes (retried when interrupted): the bytes read, 0 at the end, or -errno.
long ReadSome(int fd, char* buffer, std::size_t size);
// Tells the system that the file is read from start to end (it reads ahead more).
void AdviseSequential(int fd);
// Asks the system to start writing a range of the file to the disk, without waiting for it.
void StartWriteBack(int fd, std::size_t from, std::size_t to);

// The system call that writes bytes to a descriptor; tests put one here that fails part way.
using RawWrite = std::function<long(int fd, const char* data, std::size_t size)>;
// Writes everything (retrying short writes); the error number, ENOSPC for a write of nothing.
int WriteAll(int fd, const char* data, std::size_t size, const RawWrite& rawWrite);

// The mark in the name of every temporary the program makes: ".NAME.~rb<pid>-XXXXXX" beside the
// file it is for, NAME cut so that the whole name fits the folder's limit. The writer's process
// number tells a live temporary from one a killed writer left.
struct Temporary {
    Descriptor fd;
    QByteArray name;  // native path
    int error = 0;
};
// Creates a new, empty temporary beside `target` (a native path). Its permissions are the usual
// ones of a new file: the system applies the umask, which is never read (no race with threads).
// `mode` 0600 makes one that nobody else can open even for a moment (a file holding addresses).
Temporary CreateTemporaryBeside(const QByteArray& target, mode_t mode = 0666);
// The writer's process number when a file name is one of the program's temporaries.
std::optional<pid_t> TemporaryOwner(const QByteArray& fileName);

// Gives the file open on fd the owner, group and mode of `old` where the system allows it (the
// group and mode are kept by anyone, the owner by root); the error number of the mode change.
int CopyOwnerAndMode(int fd, const FileStatus& old);

// A folder opened to be reached through its descriptor (/proc/self/fd/N); invalid on failure.
Descriptor OpenFolder(const QByteArray& native);

// 0 or the error number.
int SyncDescriptor(int fd);
int SyncFolderOf(const QByteArray& native);
int Rename(const QByteArray& from, const QByteArray& to);
// The same, but never over a file that is there (EEXIST then).
int RenameNoReplace(const QByteArray& from, const QByteArray& to);
int Unlink(const QByteArray& native);
int HardLink(const QByteArray& existing, const QByteArray& newName);

// The file a name finally stands for: a symbolic link followed to its target (a link to a file
// that does not exist yet gives the name that file will have). ELOOP for a circle of links.
std::optional<QByteArray> ResolveLinks(const QByteArray& native, int* error);

// The folder part of a native path ("." for a bare name) and its last part.
QByteArray FolderOf(const QByteArray& native);
QByteArray LastPart(const QByteArray& native);

// 0 when this process may write the file, otherwise why not: EACCES (no permission; also for
// root, who passes the system's own check for any file, when no write permission bit is set),
// EPERM (an immutable file), EROFS (a read-only file system).
int WriteRefusal(const QByteArray& native, const FileStatus& status);

// True while a process of that number runs (or exists and cannot be signalled).
bool ProcessRunning(pid_t pid);
pid_t CurrentProcess();

// The names in a folder (without "." and ".."); empty when it cannot be read.
std::vector<QByteArray> FolderEntries(const QByteArray& folder);

}  // namespace rinkbook::os
