/*
 * Reads a file into memory in one go, and replaces a group of files in two passes. The first pass
 * writes each new content to a hidden temporary beside its target and flushes it to the disk; the
 * second renames the temporaries over the targets. Up to the end of the first pass no target has
 * been touched, so an error there only has to remove the temporaries. Failures are thrown as
 * FileError with the path concerned.
 */
#include "pool/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pool/errors.h"

namespace rinkbook {

namespace {
QString SystemReason(int err) {
    return QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char('.');
}
}  // namespace

std::string ReadWholeFile(const QString& path, std::size_t maxBytes) {
    QFileInfo info(path);
    if (!info.exists()) throw FileError(path, 0, QStringLiteral("The file does not exist."));
    if (info.isDir()) throw FileError(path, 0, QStringLiteral("This is a folder, not a file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, 0, QStringLiteral("The file cannot be read: ") + file.errorString());
    // Checked before reading, so an oversized file is never brought into memory.
    if (static_cast<std::size_t>(file.size()) > maxBytes)
        throw FileError(path, 0,
                        QStringLiteral("The file is too large to be one of the program's files."));
    QByteArray bytes = file.readAll();
    // readAll gives back whatever it got before an error, so without this check a partly read file
    // would pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, 0, QStringLiteral("The file cannot be read: ") + file.errorString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// Both names are in the file system's encoding, ready for the system calls. exists is true while
// the temporary is on disk under its own name and still has to be removed on failure.
struct Temporary {
    QByteArray target;
    QByteArray temp;
    bool exists = false;
};

long DefaultWrite(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

void RemoveAll(const std::vector<Temporary>& temps) {
    for (const Temporary& t : temps)
        if (t.exists) ::unlink(t.temp.constData());
}

}  // namespace

void WriteFilesAtomically(const std::vector<FileContent>& files, const RawWrite& rawWrite) {
    // The conditional yields a temporary function object; binding it to a const reference keeps it
    // alive to the end of the function.
    const RawWrite& write = rawWrite ? rawWrite : RawWrite(DefaultWrite);
    std::vector<Temporary> temps;
    temps.reserve(files.size());
    // The mask can only be read by setting it, hence the second call that puts it back. With a
    // mask of 022 a new file gets 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    for (const FileContent& f : files) {
        QFileInfo info(f.path);
        if (info.isDir()) {
            RemoveAll(temps);
            throw FileError(f.path, 0, QStringLiteral("This is a folder, not a file."));
        }
        Temporary t;
        t.target = QFile::encodeName(f.path);
        t.temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                   QStringLiteral(".XXXXXX"));
        // mkstemp fills in the X's within t.temp, so the name is final only after this call. Being
        // in the target's folder keeps the later rename within one file system, which rename
        // requires.
        int fd = ::mkstemp(t.temp.data());
        if (fd < 0) {
            // Saved first, because the unlink calls in RemoveAll may change errno.
            int err = errno;
            RemoveAll(temps);
            throw FileError(f.path, 0,
                            QStringLiteral("The file cannot be written: ") + SystemReason(err));
        }
        t.exists = true;
        // Recorded before anything is written, so that RemoveAll also covers this file if its own
        // write fails.
        temps.push_back(t);
        // Keep the old file's permissions; a new file gets the usual ones.
        struct stat st {};
        mode_t mode =
            ::stat(t.target.constData(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~mask);
        ::fchmod(fd, mode);
        const char* p = f.bytes.data();
        std::size_t left = f.bytes.size();
        int err = 0;
        while (left > 0) {
            // A write may take only part of the data: if 4096 of 10000 bytes go, the loop goes on
            // with the other 5904.
            long n = write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A write of zero bytes sets no errno, so it is reported as a full disk instead of
                // being retried for ever.
                err = n < 0 ? errno : ENOSPC;
                break;
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        // The data must be on disk before the rename, or a crash could leave the new name on an
        // incomplete file. The descriptor is closed even after an error, and the first error is
        // the one reported.
        if (err == 0 && ::fsync(fd) != 0) err = errno;
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err != 0) {
            RemoveAll(temps);
            throw FileError(f.path, 0,
                            QStringLiteral("The file cannot be written: ") + SystemReason(err) +
                                QStringLiteral(" The old file is unchanged."));
        }
    }
    for (std::size_t i = 0; i < temps.size(); ++i) {
        if (::rename(temps[i].temp.constData(), temps[i].target.constData()) != 0) {
            int err = errno;
            // Temporaries before i have already taken their targets' names, so only those from i
            // on are left to remove.
            std::vector<Temporary> rest(temps.begin() + static_cast<long>(i), temps.end());
            RemoveAll(rest);
            throw FileError(files[i].path, 0,
                            QStringLiteral("The file cannot be replaced: ") + SystemReason(err));
        }
        temps[i].exists = false;
    }
}

}  // namespace rinkbook
