// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and the all-or-nothing write of one file.
#include "base/file_io.h"

#include <QCoreApplication>

#include "base/errors.h"
#include "base/file_io_detail.h"

namespace rinkbook {

namespace {

using os::FileStatus;

// A read opens the path, refuses what is not a regular file and takes the bytes up to a bound. A
// write runs in a fixed order: PrepareReplacement follows links and refuses unsuitable targets,
// WriteTemporary fills and flushes a temporary beside the target, and a rename puts it in place.
// The os calls report failures as error numbers, which become a FileError carrying the path and a
// readable reason. Until the rename succeeds the target is not touched, so each failure before it
// only has a temporary to clear away.
QString NotRegularText() {
    return QCoreApplication::translate("FileError", "This is not a regular file.");
}

}  // namespace

namespace file_io_detail {

FileError CannotRead(const QString& path, int err) {
    if (err == ENOENT)
        return FileError(path, 0,
                         QCoreApplication::translate("FileError", "The file does not exist."));
    return FileError(
        path, 0,
        QCoreApplication::translate("FileError", "The file cannot be read: ") + os::Reason(err));
}

// Reads an opened file, checked to be a regular one, up to its bound.
std::string ReadOpened(const QString& path, os::OpenedForReading& opened, std::size_t maxBytes) {
    // The open's own error comes first: the kind is looked at only once there is a valid
    // descriptor.
    if (!opened.fd.valid()) throw CannotRead(path, opened.error);
    if (opened.status.kind == FileStatus::Kind::Directory)
        throw FileError(path, 0,
                        QCoreApplication::translate("FileError", "This is a folder, not a file."));
    if (opened.status.kind != FileStatus::Kind::Regular) throw FileError(path, 0, NotRegularText());
    std::string bytes;
    if (const int err = os::ReadUpTo(opened.fd.get(), maxBytes, &bytes))
        throw CannotRead(path, err);
    // Exactly maxBytes still passes. One byte more is refused, so a caller never gets a silently
    // shortened file.
    if (bytes.size() > maxBytes)
        throw FileError(
            path, 0,
            QCoreApplication::translate("FileError",
                                        "The file is too large to be one of the program's files."));
    return bytes;
}

// A non-zero answer is treated as an error number, just as if the step itself had failed with it.
int Ask(const CommitFaults& faults, CommitStep step, int index) {
    return faults.before ? faults.before(step, index) : 0;
}

// `after` closes the message and tells the user what state the old file is in.
FileError CannotWrite(const QString& path, int err, const QString& after) {
    return FileError(path, 0,
                     QCoreApplication::translate("FileError", "The file cannot be written: ") +
                         os::Reason(err) + QLatin1Char(' ') + after);
}

QByteArray WriteTemporary(const Target& t, const std::string& bytes, const RawWrite& write,
                          const QString& unchanged, bool ownerOnly) {
    // The narrow mode is given at creation, so personal data never sits in a file with wider
    // permissions, even briefly.
    os::Temporary temp = os::CreateTemporaryBeside(t.native, ownerOnly ? 0600 : 0666);
    if (!temp.fd.valid()) throw CannotWrite(t.path, temp.error, unchanged);
    int err = os::WriteAll(temp.fd.get(), bytes.data(), bytes.size(), write);
    if (err == 0 && t.old) {
        os::FileStatus kept = *t.old;
        // Only the copy's mode changes: an old file with 0644 gives a new one with 0600, while its
        // owner and group are still passed on.
        if (ownerOnly) kept.mode = 0600;
        (void)os::CopyOwnerAndMode(temp.fd.get(), kept);
    }
    // The content has to reach the disk before the caller renames: otherwise a crash could leave
    // the final name on incomplete data.
    if (err == 0) err = os::SyncDescriptor(temp.fd.get());
    // The close runs even after an error, but its result counts only when nothing failed earlier,
    // so the first cause is the one reported.
    const int closed = temp.fd.close();
    if (err == 0) err = closed;
    if (err != 0) {
        // The caller learns the temporary's name only on success, so it must be removed here.
        os::Unlink(temp.name);
        throw CannotWrite(t.path, err, unchanged);
    }
    return temp.name;
}

bool Exists(const QByteArray& native) {
    return os::LinkStatus(native).has_value();
}

}  // namespace file_io_detail

using namespace file_io_detail;

// Only looks and checks, creating nothing: `temporary` is still empty in the result.
PreparedFile PrepareReplacement(const QString& path) {
    Target t;
    t.path = path;
    int err = 0;
    const std::optional<QByteArray> resolved = os::ResolveLinks(os::NativeName(path), &err);
    if (!resolved)
        throw FileError(path, 0,
                        QCoreApplication::translate("FileError", "The link cannot be followed: ") +
                            os::Reason(err));
    t.native = *resolved;
    // Without a status `old` stays empty: the file is taken as new, the checks below are skipped
    // and no owner or mode is copied later.
    t.old = os::Status(t.native);
    if (t.old) {
        if (t.old->kind == FileStatus::Kind::Directory)
            throw FileError(
                path, 0, QCoreApplication::translate("FileError", "This is a folder, not a file."));
        if (t.old->kind != FileStatus::Kind::Regular)
            throw FileError(path, 0, NotRegularText() + QStringLiteral(" It was not replaced."));
        // Write permission must be asked for explicitly, because a rename needs only the folder's
        // permission and would replace a read-only file.
        switch (const int refusal = os::WriteRefusal(t.native, *t.old)) {
            case 0:
                break;
            case EACCES:
                throw FileError(
                    path, 0,
                    QCoreApplication::translate("FileError",
                                                "The file is read-only, so it was not changed. "
                                                "Give it write permission, then try again."));
            case EPERM:
                throw FileError(
                    path, 0,
                    QCoreApplication::translate("FileError",
                                                "The file is marked immutable, so it was not "
                                                "changed (Operation not permitted)."));
            default:
                throw FileError(
                    path, 0,
                    QCoreApplication::translate("FileError", "The file cannot be changed: ") +
                        os::Reason(refusal) + QStringLiteral(" It was not changed."));
        }
    }
    return t;
}

std::string ReadWholeFile(const QString& path, std::size_t maxBytes) {
    os::OpenedForReading opened = os::OpenForReading(os::NativeName(path));
    return ReadOpened(path, opened, maxBytes);
}

bool PathExists(const QString& path) {
    return Exists(os::NativeName(path));
}

void WriteFileAtomically(const FileContent& file, const CommitFaults& faults) {
    const QString unchanged =
        QCoreApplication::translate("FileError", "The old file is unchanged.");
    const Target t = PrepareReplacement(file.path);
    // A fault here comes before the temporary exists, so there is nothing to remove.
    int err = Ask(faults, CommitStep::WriteTemporary, 0);
    if (err != 0) throw CannotWrite(file.path, err, unchanged);
    const QByteArray temp = WriteTemporary(t, file.bytes, faults.write, unchanged, file.ownerOnly);
    // A fault here skips the rename and shares its clean-up below. After a successful rename the
    // new content is in place, so the result of the folder sync is ignored.
    err = Ask(faults, CommitStep::Replace, 0);
    if (err == 0) err = os::Rename(temp, t.native);
    if (err != 0) {
        os::Unlink(temp);
        throw FileError(file.path, 0,
                        QCoreApplication::translate("FileError", "The file cannot be replaced: ") +
                            os::Reason(err) + QLatin1Char(' ') + unchanged);
    }
    (void)os::SyncFolderOf(t.native);
}

}  // namespace rinkbook
