// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_stream.h"

#include <QCoreApplication>

#include "base/errors.h"

namespace rinkbook {

namespace {

// Moves file content in pieces instead of holding it whole. FileChunkReader hands out one chunk at
// a time from a single buffer, while StagedFile collects output that Drain writes to a temporary
// beside the target. CommitStagedFiles finishes each staged file and then passes the temporaries
// on as one set. Until that hand-over a StagedFile owns its temporary and removes it when
// destroyed. An invalid descriptor marks either object as done: next() then returns nothing, and
// Drain and finish do nothing.
QString TooLarge() {
    return QCoreApplication::translate("FileError",
                                       "The file is too large to be one of the program's files.");
}

}  // namespace

FileChunkReader::FileChunkReader(const QString& path, std::size_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
    // Opened without waiting, so that a FIFO in the file's place cannot hold the open; anything
    // but a regular file is refused.
    os::OpenedForReading opened = os::OpenForReading(os::NativeName(path));
    if (!opened.fd.valid()) {
        if (opened.error == ENOENT)
            Fail(QCoreApplication::translate("FileError", "The file does not exist."));
        Fail(QCoreApplication::translate("FileError", "The file cannot be read: ") +
             os::Reason(opened.error));
    }
    if (opened.status.kind == os::FileStatus::Kind::Directory)
        Fail(QCoreApplication::translate("FileError", "This is a folder, not a file."));
    if (opened.status.kind != os::FileStatus::Kind::Regular)
        Fail(QCoreApplication::translate("FileError", "This is not a regular file."));
    // Refuses early by the claimed size, before the buffer is allocated; next() counts the real
    // bytes again.
    if (static_cast<std::size_t>(opened.status.size) > maxBytes_) Fail(TooLarge());
    fd_ = std::move(opened.fd);
    os::AdviseSequential(fd_.get());
    chunk_.resize(kChunkBytes);
}

FileChunkReader::~FileChunkReader() = default;

// Closing first means that a later next() returns an empty view, as at the end of the file, so the
// exception is the only sign of failure.
void FileChunkReader::Fail(const QString& reason) {
    fd_.reset();
    throw FileError(path_, 0, reason);
}

// An empty view means the end. Each call overwrites the same buffer, so a view must be used or
// copied before the next call.
std::string_view FileChunkReader::next() {
    if (!fd_.valid()) return {};
    const long n = os::ReadSome(fd_.get(), chunk_.data(), chunk_.size());
    if (n < 0)
        Fail(QCoreApplication::translate("FileError", "The file cannot be read: ") +
             os::Reason(static_cast<int>(-n)));
    // The bound holds whatever size the file claimed when it was opened.
    read_ += static_cast<std::size_t>(n);
    // The count runs over all calls: with a bound of 100, reads of 60 and 50 bytes return the
    // first chunk, then throw at 110. The caller must be ready to discard what it already took.
    if (read_ > maxBytes_) Fail(TooLarge());
    return {chunk_.data(), static_cast<std::size_t>(n)};
}

StagedFile::StagedFile(const QString& path, const RawWrite& rawWrite)
    : path_(path), prepared_(PrepareReplacement(path)), rawWrite_(rawWrite) {
    os::Temporary temp = os::CreateTemporaryBeside(prepared_.native);
    if (!temp.fd.valid())
        throw FileError(path, 0,
                        QCoreApplication::translate("FileError", "The file cannot be written: ") +
                            os::Reason(temp.error));
    fd_ = std::move(temp.fd);
    prepared_.temporary = temp.name;
    if (prepared_.old) (void)os::CopyOwnerAndMode(fd_.get(), *prepared_.old);
    buffer_.reserve(kBlockBytes + kBlockBytes / 4);
}

// After the hand-over the commit is responsible for the temporary, so it must not be unlinked
// here.
StagedFile::~StagedFile() {
    fd_.reset();
    if (!handedOver_ && !prepared_.temporary.isEmpty()) os::Unlink(prepared_.temporary);
}

void StagedFile::Fail(int err, const QString& what) {
    fd_.reset();
    if (!prepared_.temporary.isEmpty()) os::Unlink(prepared_.temporary);
    // With the name cleared, the destructor does not unlink it a second time.
    prepared_.temporary.clear();
    throw FileError(path_, 0,
                    what + os::Reason(err) + QStringLiteral(" The old file is unchanged."));
}

void StagedFile::Drain() {
    if (!fd_.valid()) return;
    if (const int err = os::WriteAll(fd_.get(), buffer_.data(), buffer_.size(), rawWrite_))
        Fail(err, QCoreApplication::translate("FileError", "The file cannot be written: "));
    written_ += buffer_.size();
    buffer_.clear();
    // Write-back starts once a full block has gathered since the last start. Two drains of 0.6
    // block each start nothing, then cover the range from 0 to 1.2 blocks.
    if (written_ - syncedUpTo_ >= kBlockBytes) {
        os::StartWriteBack(fd_.get(), syncedUpTo_, written_);
        syncedUpTo_ = written_;
    }
}

void StagedFile::finish() {
    if (!fd_.valid()) return;
    // The last, partly filled buffer must be written before the sync, or it would be missing from
    // the flushed file.
    Drain();
    if (const int err = os::SyncDescriptor(fd_.get()))
        Fail(err, QCoreApplication::translate("FileError", "The file cannot be written: "));
    if (const int err = fd_.close())
        Fail(err, QCoreApplication::translate("FileError", "The file cannot be written: "));
}

void CommitStagedFiles(const QString& recordPath, const std::vector<StagedFile*>& files,
                       const CommitFaults& faults) {
    std::vector<PreparedFile> prepared;
    // Every file is finished before any is handed over. If the third fails, the first two still
    // own their temporaries and no target has been touched.
    for (StagedFile* f : files) {
        f->finish();
        prepared.push_back(f->prepared_);
    }
    // The commit removes the temporaries itself should it fail.
    for (StagedFile* f : files) f->handedOver_ = true;
    CommitPrepared(recordPath, prepared, faults);
}

}  // namespace rinkbook
