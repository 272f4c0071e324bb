/*
 * Reads and writes files piece by piece, so that a large one need not be held in memory whole. The
 * reader hands out successive chunks and enforces a size limit as it goes. On the writing side a
 * StagedFile sends its buffer to a temporary beside the target, and CommitStagedFiles finishes all
 * the temporaries before it renames the first. A StagedFile destroyed before its rename removes
 * its temporary and leaves the target alone.
 */
#include "pool/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "pool/errors.h"

namespace rinkbook {

namespace {

QString SystemReason(int err) {
    return QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char('.');
}

long DefaultWrite(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

// Asks the system to start writing the given range to the disk without waiting for it.
void StartWriteBack(int fd, std::size_t from, std::size_t to) {
#ifdef __linux__
    ::sync_file_range(fd, static_cast<off_t>(from), static_cast<off_t>(to - from),
                      SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)from;
    (void)to;
#endif
}

}  // namespace

// Every check is made on the open descriptor, not on the path, so the file examined is the one
// that is read. A constructor that throws gets no destructor call, which is why errors go through
// Fail, which closes the descriptor itself.
FileChunkReader::FileChunkReader(const QString& path, std::size_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO in the file's place cannot hold the open; it is refused below.
    fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        const int err = errno;
        if (err == ENOENT) Fail(QStringLiteral("The file does not exist."));
        Fail(QStringLiteral("The file cannot be read: ") + SystemReason(err));
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        Fail(QStringLiteral("The file cannot be read: ") + SystemReason(errno));
    if (S_ISDIR(st.st_mode)) Fail(QStringLiteral("This is a folder, not a file."));
    if (!S_ISREG(st.st_mode)) Fail(QStringLiteral("This is not a regular file."));
    // Turns away an oversized file at once; next() counts again, since the file may grow while it
    // is being read.
    if (static_cast<std::size_t>(st.st_size) > maxBytes_)
        Fail(QStringLiteral("The file is too large to be one of the program's files."));
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
#ifdef __linux__
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    chunk_.resize(kChunkBytes);
}

FileChunkReader::~FileChunkReader() {
    if (fd_ >= 0) ::close(fd_);
}

// Setting fd_ to -1 keeps the destructor from closing the descriptor twice and makes a later
// next() return an empty view.
void FileChunkReader::Fail(const QString& reason) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw FileError(path_, 0, reason);
}

// The view points into chunk_, which the following call overwrites, so the caller must use or copy
// it first. An empty view means the end of the file; a chunk may be shorter than the buffer
// without being the last.
std::string_view FileChunkReader::next() {
    if (fd_ < 0) return {};
    for (;;) {
        const long n = ::read(fd_, chunk_.data(), chunk_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(QStringLiteral("The file cannot be read: ") + SystemReason(errno));
        read_ += static_cast<std::size_t>(n);
        if (read_ > maxBytes_)
            Fail(QStringLiteral("The file is too large to be one of the program's files."));
        return {chunk_.data(), static_cast<std::size_t>(n)};
    }
}

// Creates the temporary at once, so a folder that cannot be written to is reported before any
// content is produced.
StagedFile::StagedFile(const QString& path, const RawWrite& rawWrite)
    : path_(path), rawWrite_(rawWrite ? rawWrite : RawWrite(DefaultWrite)) {
    const QFileInfo info(path);
    if (info.isDir()) throw FileError(path, 0, QStringLiteral("This is a folder, not a file."));
    target_ = QFile::encodeName(path);
    temp_ = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    // mkstemp replaces the X's in temp_ with the real name, which the rename and the unlink need
    // later. It creates the file for its owner alone, so the mode is set below.
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        const int err = errno;
        throw FileError(path, 0,
                        QStringLiteral("The file cannot be written: ") + SystemReason(err));
    }
    tempExists_ = true;
    // Keep the old file's permissions; a new file gets the usual ones.
    struct stat st {};
    mode_t mode;
    if (::stat(target_.constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    buffer_.reserve(kBlockBytes + kBlockBytes / 4);
}

// After a commit both conditions are false and nothing happens; otherwise this drops the
// unfinished temporary.
StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (tempExists_) ::unlink(temp_.constData());
}

// The caller passes errno by value, so the close and unlink here cannot change the reason
// reported. Both members are reset because the object may outlive the exception and its destructor
// would repeat the clean-up.
void StagedFile::Fail(int err, const QString& what) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (tempExists_) ::unlink(temp_.constData());
    tempExists_ = false;
    throw FileError(path_, 0,
                    what + SystemReason(err) + QStringLiteral(" The old file is unchanged."));
}

// Writes out the whole buffer, going on after short writes, and empties it only once everything is
// taken. Does nothing once the file is finished or has failed.
void StagedFile::Drain() {
    if (fd_ < 0) return;
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const long n = rawWrite_(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written leaves errno unset, so it counts as a full disk.
        if (n <= 0) Fail(n < 0 ? errno : ENOSPC, QStringLiteral("The file cannot be written: "));
        p += n;
        left -= static_cast<std::size_t>(n);
        written_ += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    // Starting the disk writes each time another kBlockBytes or more have gone out spreads the
    // work, so the fsync in finish() has less left to wait for. This is only a hint; fsync is what
    // makes the data durable.
    if (written_ - syncedUpTo_ >= kBlockBytes) {
        StartWriteBack(fd_, syncedUpTo_, written_);
        syncedUpTo_ = written_;
    }
}

// Drains, flushes, then closes, in that order, since fsync covers only what has already been
// written to the descriptor. A second call returns at once, so CommitStagedFiles may be given
// files that are already finished.
void StagedFile::finish() {
    if (fd_ < 0) return;
    Drain();
    if (::fsync(fd_) != 0) Fail(errno, QStringLiteral("The file cannot be written: "));
    // fd_ is cleared before the close, so that Fail does not close the same number again if close
    // reports an error.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno, QStringLiteral("The file cannot be written: "));
}

void CommitStagedFiles(const std::vector<StagedFile*>& files) {
    // All files are completed before the first rename, so a full disk on the last one is found
    // while every target is still the old file.
    for (StagedFile* f : files) f->finish();
    for (std::size_t i = 0; i < files.size(); ++i) {
        StagedFile& f = *files[i];
        if (::rename(f.temp_.constData(), f.target_.constData()) != 0) {
            const int err = errno;
            // The destructors remove this temporary and the ones after it.
            throw FileError(f.path_, 0,
                            QStringLiteral("The file cannot be replaced: ") + SystemReason(err));
        }
        // The temporary's name is gone after the rename, so the destructor must not try to unlink
        // it.
        f.tempExists_ = false;
    }
}

}  // namespace rinkbook
