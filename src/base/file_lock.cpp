// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include "base/file_io.h"
#include "base/progress.h"

namespace rinkbook {

namespace {

// QLockFile reads its holder's name from the lock file: a FIFO there hangs that read, a device
// never ends it, and a folder can never be removed as stale, so the wait would spin for ever.
void RefuseSpecialLockFile(const QString& path) {
    const QByteArray native = os::NativeName(path);
    if (!os::LinkStatus(native)) return;
    const std::optional<os::FileStatus> target = os::Status(native);
    if (target && target->kind == os::FileStatus::Kind::Regular) return;
    // Its holder may have let it go between the two looks: only a name still there (a link to
    // nothing, a folder, a FIFO) stands in the way.
    if (!target) {
        const std::optional<os::FileStatus> again = os::LinkStatus(native);
        if (!again || again->kind != os::FileStatus::Kind::Link) return;
    }
    const QString what =
        target && target->kind == os::FileStatus::Kind::Directory
            ? QCoreApplication::translate("FileError", "This is a folder, not a file.")
            : QCoreApplication::translate("FileError", "This is not a regular file.");
    throw FileError(path, 0,
                    what + QStringLiteral(" It stands where the lock belongs, so nothing can be "
                                          "changed until it is removed."));
}

}  // namespace

FileLock::FileLock(const QString& lockPath) : path_(lockPath) {
    QString spelt = lockPath;
    const QByteArray native = os::NativeName(lockPath);
    const QString folder = os::NameFromNative(os::FolderOf(native));
    const QString last = os::NameFromNative(os::LastPart(native));
    if (os::NeedsSpelling(last) || os::HoldsRawBytes(folder)) {
        // Every program derives the same lock file from the same name: the bytes Qt cannot spell
        // are written as %XX (a % as %25, so that no two names share a lock), and a folder Qt
        // cannot name is reached through its descriptor.
        const QString name = os::SpeltRawBytes(last);
        if (!os::HoldsRawBytes(folder)) {
            spelt = folder + QLatin1Char('/') + name;
        } else {
            folder_ = os::OpenFolder(os::FolderOf(native));
            spelt = QStringLiteral("/proc/self/fd/%1/").arg(folder_.get()) + name;
        }
    }
    spelt_ = spelt;
    file_ = std::make_unique<QLockFile>(spelt);
    // Only a holder that no longer runs makes a lock stale: a manual update holds it for as long
    // as the organiser types.
    file_->setStaleLockTime(0);
}

FileLock::~FileLock() {
    unlock();
}

bool FileLock::lock(int waitMs, KeepAlive* keepAlive) {
    if (locked_) return true;
    RefuseSpecialLockFile(path_);
    QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        // QLockFile reads a lock file whole to learn its holder: a huge one would cost its size
        // in memory and time on every try, so it is judged by its size and age alone.
        if (Oversized()) {
            if (OldEnoughToBeStale() && file_->removeStaleLockFile()) continue;
            if (deadline.hasExpired()) return false;
            if (keepAlive) keepAlive->pump();
            QThread::msleep(kPollMs);
            continue;
        }
        const int left = static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
        // Short tries, polled here: QLockFile's own wait doubles its sleep up to 6.4 s, so a
        // writer that queued behind a few others slept on long after the lock came free, and
        // said "in use" at its deadline although the pool had been free most of the time.
        if (file_->tryLock(std::min(left, kPollMs))) {
            locked_ = true;
            return true;
        }
        if (file_->error() != QLockFile::LockFailedError)
            throw FileError(
                path_, 0,
                QCoreApplication::translate("FileError",
                                            "The lock file cannot be made here, so nothing can be "
                                            "changed: the folder is read-only or full."));
        // A lock file that names no holder was left by a program killed in the instant between
        // making it and writing in it: a holder writes its name at once, so an old one is stale
        // (and QLockFile removes it only when no running holder keeps its system lock on it).
        // Its maker may still hold the system lock (stopped, say): then it is waited for, as a
        // named holder is, up to the deadline.
        if (HolderUnknown() && OldEnoughToBeStale() && file_->removeStaleLockFile()) continue;
        if (deadline.hasExpired()) return false;
        if (keepAlive) keepAlive->pump();
    }
}

bool FileLock::Oversized() const {
    const std::optional<os::FileStatus> st = os::Status(QFile::encodeName(spelt_));
    return st && st->kind == os::FileStatus::Kind::Regular && st->size > kMaxLockBytes;
}

bool FileLock::OldEnoughToBeStale() const {
    const qint64 age = LockAgeMs();
    return age > kNamelessLockStaleMs || age < 0;
}

bool FileLock::namelessAndYoung() const {
    // Only a regular file is ever read for its holder (a FIFO would hang the read).
    const std::optional<os::FileStatus> st = os::Status(QFile::encodeName(spelt_));
    return st && st->kind == os::FileStatus::Kind::Regular && HolderUnknown() &&
           !OldEnoughToBeStale();
}

bool FileLock::HolderUnknown() const {
    if (Oversized()) return true;
    qint64 pid = 0;
    QString host, app;
    return !file_->getLockInfo(&pid, &host, &app);
}

qint64 FileLock::LockAgeMs() const {
    const QDateTime made = QFileInfo(spelt_).lastModified().toUTC();
    return made.isValid() ? made.msecsTo(QDateTime::currentDateTimeUtc()) : 0;
}

void FileLock::unlock() {
    if (!locked_) return;
    file_->unlock();
    locked_ = false;
}

QString FileLock::holder() const {
    if (Oversized()) return {};
    qint64 pid = 0;
    QString host, app;
    if (!file_->getLockInfo(&pid, &host, &app)) return {};
    QString text = app.isEmpty() ? QStringLiteral("a program") : app;
    text += QStringLiteral(", process %1").arg(pid);
    if (!host.isEmpty()) text += QStringLiteral(" on ") + host;
    return text;
}

void RemoveStaleLock(const QString& lockPath) {
    if (!PathExists(lockPath)) return;
    try {
        FileLock lock(lockPath);
        const int wait = lock.namelessAndYoung() ? FileLock::NamelessLockJudgedMs() : 0;
        if (lock.lock(wait)) lock.unlock();
    } catch (const FileError&) {
        // A folder that cannot be written keeps it; the next change there fails anyway.
    }
}

QString InUseText(const QString& what, const FileLock& lock) {
    const QString who = lock.holder();
    return QCoreApplication::translate("FileError",
                                       "%1 is in use by another program%2.\rTry again when it has "
                                       "finished.")
        .arg(what, who.isEmpty() ? QString() : QStringLiteral(" (") + who + QLatin1Char(')'));
}

SharedFileChange::SharedFileChange(const QString& filePath, int waitMs)
    : lock_(filePath + QStringLiteral(".lock")) {
    if (!lock_.lock(waitMs))
        throw FileBusyError(InUseText(
            QCoreApplication::translate("FileError", "The file %1").arg(filePath), lock_));
}

}  // namespace rinkbook
