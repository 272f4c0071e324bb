// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files read and written as streams, for data too large to hold in memory whole (the stored page
// and its parsed files). The reader hands out a file piece by piece within a bound; the writer is
// the all-or-nothing save of file_io.h: bytes go into a temporary beside the target, in large
// blocks that the system is asked to start writing to the disk at once (so the final flush has
// little left to wait for), and the target is replaced only once the temporary is complete.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace rinkbook {

// Reads a regular file in pieces. Throws FileError naming the file when it is missing, a folder,
// not a regular file, unreadable, or larger than maxBytes (also when it grows past the bound
// while it is read).
class FileChunkReader {
public:
    FileChunkReader(const QString& path, std::size_t maxBytes);
    ~FileChunkReader();
    FileChunkReader(const FileChunkReader&) = delete;
    FileChunkReader& operator=(const FileChunkReader&) = delete;

    // The next piece of the file, valid until the next call; empty at the end of the file.
    std::string_view next();

    static constexpr std::size_t kChunkBytes = 256u << 10;

private:
    [[noreturn]] void Fail(const QString& reason);
    QString path_;
    std::size_t maxBytes_;
    std::size_t read_ = 0;
    os::Descriptor fd_;
    std::vector<char> chunk_;
};

// A file written in pieces into a temporary beside it (beside a link's target), with the old file's
// owner, group and mode, and put in place by CommitStagedFiles.
class StagedFile {
public:
    // Creates the temporary beside path. Throws FileError naming path when it cannot, or when path
    // may not be replaced (a folder, not a regular file, a read-only or immutable file).
    explicit StagedFile(const QString& path, const RawWrite& rawWrite = {});
    // A temporary that was not committed is removed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void write(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= kBlockBytes) Drain();
    }
    // The buffer itself, for writers that format in place; call flushIfFull() after appending.
    std::string& buffer() { return buffer_; }
    void flushIfFull() {
        if (buffer_.size() >= kBlockBytes) Drain();
    }
    // Writes what is buffered, flushes the file to the disk and closes it. Throws FileError naming
    // the target.
    void finish();

    const QString& path() const { return path_; }
    std::size_t bytesWritten() const { return written_; }

    // Bytes gathered before they go to the system.
    static constexpr std::size_t kBlockBytes = 1u << 20;

private:
    friend void CommitStagedFiles(const QString& recordPath, const std::vector<StagedFile*>& files,
                                  const CommitFaults& faults);
    void Drain();
    [[noreturn]] void Fail(int err, const QString& what);

    QString path_;
    PreparedFile prepared_;
    RawWrite rawWrite_;
    std::string buffer_;
    os::Descriptor fd_;
    std::size_t written_ = 0;
    std::size_t syncedUpTo_ = 0;  // bytes whose write to the disk has been started
    bool handedOver_ = false;     // the commit owns the temporary now
};

// Finishes every file and puts them in place as one, through the commit record at recordPath (the
// caller holds the lock that guards them; see CommitFiles). Throws FileError naming the file that
// failed; the old files then stand and no temporary is left.
void CommitStagedFiles(const QString& recordPath, const std::vector<StagedFile*>& files,
                       const CommitFaults& faults = {});

}  // namespace rinkbook
