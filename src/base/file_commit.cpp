// SPDX-License-Identifier: GPL-3.0-or-later
// The commit of several files as one through a commit record, its recovery after a crash, the
// read of files committed together, and the clean-up of temporaries writers left.
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <set>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_io_detail.h"
#include "base/file_lock.h"

namespace rinkbook {

using namespace file_io_detail;

namespace {

using os::FileStatus;

// A second name for the old file (a hard link), or where the file system has none, a copy; the
// roll-back renames it back over the file.
int KeepOld(const Target& t, QByteArray* kept) {
    os::Temporary slot = os::CreateTemporaryBeside(t.native);
    if (!slot.fd.valid()) return slot.error;
    slot.fd.close();
    os::Unlink(slot.name);
    if (os::HardLink(t.native, slot.name) == 0) {
        *kept = slot.name;
        return 0;
    }
    std::string old;
    try {
        os::OpenedForReading opened = os::OpenForReading(t.native);
        old = ReadOpened(t.path, opened, std::size_t(1) << 40);
    } catch (const FileError&) {
        return EIO;
    }
    try {
        *kept = WriteTemporary(t, old, {}, {});
    } catch (const FileError&) {
        return EIO;
    }
    return 0;
}

// The commit record: which file takes which temporary, and where its old content is kept.
struct RecordEntry {
    QByteArray target;
    QByteArray temporary;
    QByteArray kept;  // empty: there was no old file
};
struct Record {
    bool rollingBack = false;
    std::vector<RecordEntry> entries;
};

const QByteArray kRecordMagic = QByteArrayLiteral("rinkbook commit 1");

QByteArray FormatRecord(const Record& r) {
    QByteArray out = kRecordMagic + '\n';
    out += r.rollingBack ? "back\n" : "forward\n";
    for (const RecordEntry& e : r.entries)
        out += e.target.toHex() + ' ' + e.temporary.toHex() + ' ' +
               (e.kept.isEmpty() ? QByteArray("-") : e.kept.toHex()) + '\n';
    return out + "end\n";
}

std::optional<Record> ParseRecord(const std::string& bytes) {
    const QList<QByteArray> lines = QByteArray::fromStdString(bytes).split('\n');
    if (lines.size() < 4 || lines[0] != kRecordMagic || lines[lines.size() - 2] != "end" ||
        !lines.back().isEmpty())
        return std::nullopt;
    Record r;
    if (lines[1] == "back")
        r.rollingBack = true;
    else if (lines[1] != "forward")
        return std::nullopt;
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f.size() != 3) return std::nullopt;
        RecordEntry e{QByteArray::fromHex(f[0]), QByteArray::fromHex(f[1]),
                      f[2] == "-" ? QByteArray() : QByteArray::fromHex(f[2])};
        if (e.target.isEmpty() || e.temporary.isEmpty()) return std::nullopt;
        r.entries.push_back(e);
    }
    return r;
}

// Puts the record in place whole (itself through a temporary and a rename), flushed.
int PutRecord(const QString& recordPath, const Record& r) {
    Target t;
    t.path = recordPath;
    t.native = os::NativeName(recordPath);
    t.old = os::Status(t.native);
    QByteArray temp;
    try {
        temp = WriteTemporary(t, FormatRecord(r).toStdString(), {}, {});
    } catch (const FileError&) {
        return EIO;
    }
    if (const int err = os::Rename(temp, t.native)) {
        os::Unlink(temp);
        return err;
    }
    return os::SyncFolderOf(t.native);
}

void SyncFolders(const std::vector<QByteArray>& natives) {
    std::set<QByteArray> folders;
    for (const QByteArray& n : natives) folders.insert(os::FolderOf(n));
    for (const QByteArray& f : folders) (void)os::SyncFolderOf(f + "/x");
}

// Undoes a commit: the files that took their new content get the kept old one back (or go, when
// there was none); the temporaries not yet used go. True when every step succeeded.
bool RollBack(const Record& r) {
    bool ok = true;
    for (const RecordEntry& e : r.entries) {
        if (Exists(e.temporary)) {
            os::Unlink(e.temporary);
        } else if (!e.kept.isEmpty()) {
            // A kept copy that is gone was put back already.
            if (Exists(e.kept) && os::Rename(e.kept, e.target) != 0) ok = false;
        } else if (const int err = os::Unlink(e.target); err != 0 && err != ENOENT) {
            ok = false;
        }
    }
    std::vector<QByteArray> targets;
    for (const RecordEntry& e : r.entries) targets.push_back(e.target);
    SyncFolders(targets);
    return ok;
}

void RemoveKept(const Record& r) {
    for (const RecordEntry& e : r.entries)
        if (!e.kept.isEmpty()) os::Unlink(e.kept);
}

QString UnfinishedText() {
    return QCoreApplication::translate(
        "FileError",
        "The files of the last save could neither be finished nor put back; the next time the "
        "files are opened this is tried again.");
}

}  // namespace

void CommitFiles(const QString& recordPath, const std::vector<FileContent>& files,
                 const CommitFaults& faults) {
    const QString unchanged =
        QCoreApplication::translate("FileError", "The old files are unchanged.");
    std::vector<PreparedFile> prepared;
    for (const FileContent& f : files) prepared.push_back(PrepareReplacement(f.path));
    auto discard = [&] {
        for (const PreparedFile& p : prepared)
            if (!p.temporary.isEmpty()) os::Unlink(p.temporary);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            if (const int err = Ask(faults, CommitStep::WriteTemporary, static_cast<int>(i)))
                throw CannotWrite(files[i].path, err, unchanged);
            prepared[i].temporary = WriteTemporary(prepared[i], files[i].bytes, faults.write,
                                                   unchanged, files[i].ownerOnly);
        } catch (const FileError&) {
            discard();
            throw;
        }
    }
    CommitPrepared(recordPath, prepared, faults);
}

void CommitPrepared(const QString& recordPath, const std::vector<PreparedFile>& files,
                    const CommitFaults& faults) {
    const QString unchanged =
        QCoreApplication::translate("FileError", "The old files are unchanged.");
    Record record;
    for (const PreparedFile& f : files) record.entries.push_back({f.native, f.temporary, {}});
    auto discard = [&] {
        for (const RecordEntry& e : record.entries) {
            os::Unlink(e.temporary);
            if (!e.kept.isEmpty()) os::Unlink(e.kept);
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].old) continue;
        int err = Ask(faults, CommitStep::KeepOld, static_cast<int>(i));
        if (err == 0) err = KeepOld(files[i], &record.entries[i].kept);
        if (err != 0) {
            discard();
            throw FileError(
                files[i].path, 0,
                QCoreApplication::translate("FileError", "The file cannot be replaced: ") +
                    os::Reason(err) + QLatin1Char(' ') + unchanged);
        }
    }
    std::vector<QByteArray> written;
    for (const RecordEntry& e : record.entries) {
        written.push_back(e.temporary);
        if (!e.kept.isEmpty()) written.push_back(e.kept);
    }
    SyncFolders(written);

    // From here on the commit is decided: a crash rolls it forward at the next recovery.
    int err = Ask(faults, CommitStep::WriteRecord, -1);
    if (err == 0 && !recordPath.isEmpty()) err = PutRecord(recordPath, record);
    if (err != 0) {
        discard();
        throw FileError(
            recordPath, 0,
            QCoreApplication::translate("FileError", "The commit record cannot be written: ") +
                os::Reason(err) + QLatin1Char(' ') + unchanged);
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        err = Ask(faults, CommitStep::Replace, static_cast<int>(i));
        if (err == 0) err = os::Rename(record.entries[i].temporary, record.entries[i].target);
        if (err == 0) continue;
        // A file that cannot take its new content: every file gets its old content back. The
        // record says so first, so that a crash meanwhile finishes the same way.
        record.rollingBack = true;
        if (!recordPath.isEmpty()) (void)PutRecord(recordPath, record);
        const QString reason =
            QCoreApplication::translate("FileError", "The file cannot be replaced: ") +
            os::Reason(err) + QLatin1Char(' ');
        if (!RollBack(record)) throw FileError(files[i].path, 0, reason + UnfinishedText());
        RemoveKept(record);
        if (!recordPath.isEmpty()) {
            os::Unlink(os::NativeName(recordPath));
            (void)os::SyncFolderOf(os::NativeName(recordPath));
        }
        throw FileError(files[i].path, 0, reason + unchanged);
    }
    std::vector<QByteArray> replaced;
    for (const RecordEntry& e : record.entries) replaced.push_back(e.target);
    SyncFolders(replaced);

    if (Ask(faults, CommitStep::Finish, -1) != 0) return;  // left for the next recovery
    RemoveKept(record);
    if (recordPath.isEmpty()) return;
    os::Unlink(os::NativeName(recordPath));
    (void)os::SyncFolderOf(os::NativeName(recordPath));
}

void WriteFilesAtomically(const std::vector<FileContent>& files, const RawWrite& rawWrite) {
    CommitFiles(QString(), files, rawWrite);
}

Recovery RecoverCommit(const QString& recordPath) {
    const QByteArray native = os::NativeName(recordPath);
    if (!Exists(native)) return Recovery::None;
    const std::optional<Record> record = ParseRecord(ReadWholeFile(recordPath, 1u << 20));
    if (!record)
        throw FileError(
            recordPath, 0,
            QCoreApplication::translate("FileError",
                                        "This commit record of an unfinished save cannot be read. "
                                        "Check the files beside it, then remove it."));
    bool forward = !record->rollingBack;
    if (forward) {
        for (const RecordEntry& e : record->entries) {
            if (!Exists(e.temporary)) continue;  // this file took its new content already
            if (os::Rename(e.temporary, e.target) != 0) {
                forward = false;
                break;
            }
        }
    }
    if (!forward) {
        Record back = *record;
        back.rollingBack = true;
        (void)PutRecord(recordPath, back);
        if (!RollBack(back)) throw FileError(recordPath, 0, UnfinishedText());
    } else {
        std::vector<QByteArray> targets;
        for (const RecordEntry& e : record->entries) targets.push_back(e.target);
        SyncFolders(targets);
    }
    RemoveKept(*record);
    os::Unlink(native);
    (void)os::SyncFolderOf(native);
    return forward ? Recovery::RolledForward : Recovery::RolledBack;
}

std::vector<std::string> ReadCommittedFiles(const QString& recordPath, const QString& lockPath,
                                            const std::vector<QString>& paths,
                                            std::size_t maxBytes) {
    const QByteArray record = os::NativeName(recordPath);
    // A commit takes milliseconds; one that stays longer than this was left by a crash, or its
    // writer cannot finish it.
    constexpr int kAttempts = 150;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) QThread::msleep(20);
        if (Exists(record)) {
            FileLock lock(lockPath);
            if (lock.lock(0)) RecoverCommit(recordPath);
            continue;
        }
        std::vector<os::OpenedForReading> opened;
        for (const QString& p : paths) {
            opened.push_back(os::OpenForReading(os::NativeName(p)));
            if (!opened.back().fd.valid()) throw CannotRead(p, opened.back().error);
        }
        // Every file opened is the one its name holds while no commit is under way: together
        // they are one commit's files.
        if (Exists(record)) continue;
        bool same = true;
        for (std::size_t i = 0; i < paths.size() && same; ++i) {
            const std::optional<FileStatus> now = os::Status(os::NativeName(paths[i]));
            same = now && now->sameFile(opened[i].status);
        }
        if (!same) continue;
        std::vector<std::string> contents;
        for (std::size_t i = 0; i < paths.size(); ++i)
            contents.push_back(ReadOpened(paths[i], opened[i], maxBytes));
        return contents;
    }
    throw FileBusyError(
        QCoreApplication::translate("FileError", "File: ") + paths.front() +
        QCoreApplication::translate("FileError",
                                    "\rThe files are being saved by another program, or the "
                                    "save it began cannot be finished.\rTry again later."));
}

namespace {

// ".NAME.XXXXXX": the temporary that mkstemp() made for NAME.
bool IsEarlierTemporary(const QByteArray& entry, const std::vector<QByteArray>& names) {
    for (const QByteArray& name : names) {
        if (entry.size() != name.size() + 8 || !entry.startsWith('.') ||
            entry.mid(1, name.size()) != name || entry[name.size() + 1] != '.')
            continue;
        const QByteArray tail = entry.right(6);
        if (std::all_of(tail.begin(), tail.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            }))
            return true;
    }
    return false;
}

}  // namespace

int RemoveStaleTemporaries(const QString& folder, const std::vector<QString>& files) {
    const QByteArray dir = os::NativeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const std::vector<QByteArray> names = os::FolderEntries(dir);
    // What an unfinished commit still needs stays.
    std::set<QByteArray> needed;
    for (const QByteArray& name : names) {
        if (!name.endsWith(".commit")) continue;
        try {
            const std::string bytes = ReadWholeFile(os::NameFromNative(dir + '/' + name), 1u << 20);
            if (const std::optional<Record> r = ParseRecord(bytes))
                for (const RecordEntry& e : r->entries) {
                    needed.insert(os::LastPart(e.temporary));
                    needed.insert(os::LastPart(e.kept));
                }
        } catch (const FileError&) {
            // Not a record of ours.
        }
    }
    // A writer never keeps a temporary for an hour: older ones are stale even when the writer's
    // process number has gone to another program since.
    const long long anHourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    const long long tenMinutesAgo = QDateTime::currentSecsSinceEpoch() - 600;
    std::vector<QByteArray> earlierOf;
    for (const QString& f : files) earlierOf.push_back(os::LastPart(os::NativeName(f)));
    int removed = 0;
    for (const QByteArray& name : names) {
        if (IsEarlierTemporary(name, earlierOf)) {
            const QByteArray path = dir + '/' + name;
            const std::optional<FileStatus> st = os::LinkStatus(path);
            if (st && st->kind == FileStatus::Kind::Regular && st->modified < tenMinutesAgo &&
                os::Unlink(path) == 0)
                ++removed;
            continue;
        }
        const std::optional<pid_t> owner = os::TemporaryOwner(name);
        if (!owner || needed.count(name)) continue;
        const QByteArray path = dir + '/' + name;
        const std::optional<FileStatus> st = os::LinkStatus(path);
        if (!st || st->kind != FileStatus::Kind::Regular) continue;
        const bool writerGone = *owner != os::CurrentProcess() && !os::ProcessRunning(*owner);
        if (!writerGone && st->modified > anHourAgo) continue;
        if (os::Unlink(path) == 0) ++removed;
    }
    return removed;
}

}  // namespace rinkbook
