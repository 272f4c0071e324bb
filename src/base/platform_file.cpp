// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/platform_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rinkbook::os {

namespace {

// Wraps the system's file calls for names held as raw bytes, and converts such names to and from
// QString. NativeName and NameFromNative carry bytes that are not valid UTF-8 through a QString as
// lone low surrogates, so a file with an odd name can still be opened. Failures come back as errno
// values, as an empty optional or as an invalid Descriptor, and Reason turns an errno value into a
// sentence. For replacing a file there are separate steps that the caller combines: create a
// temporary in the same folder, write it, copy owner and mode, sync it, rename it and sync the
// folder.
void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none.
int Utf8SequenceAt(const QByteArray& s, qsizetype i, char32_t* code) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    int length = 0;
    char32_t c = 0, min = 0;
    if (b < 0x80) {
        *code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        // min is the smallest code that needs this many bytes. The pair 0xC0 0x80 decodes to 0,
        // below 0x80, and is refused at the end.
        length = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused before its missing bytes are read.
    if (i + length > s.size()) return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past Unicode are not valid UTF-8.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *code = c;
    return length;
}

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF carry the bytes 0x80..0xFF

FileStatus FromStat(const struct stat& st) {
    FileStatus s;
    if (S_ISREG(st.st_mode))
        s.kind = FileStatus::Kind::Regular;
    else if (S_ISDIR(st.st_mode))
        s.kind = FileStatus::Kind::Directory;
    else if (S_ISLNK(st.st_mode))
        s.kind = FileStatus::Kind::Link;
    // Keeps the permission, set-id and sticky bits; the file type bits are already expressed by
    // kind.
    s.mode = st.st_mode & 07777;
    s.uid = st.st_uid;
    s.gid = st.st_gid;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<long long>(st.st_size);
    s.modified = static_cast<long long>(st.st_mtim.tv_sec);
    return s;
}

// The longest single file name Linux allows, in bytes and not characters.
constexpr int kNameMax = 255;
// CreateTemporaryBeside writes this mark and TemporaryOwner looks for it, so a changed mark leaves
// older temporaries unrecognised.
const QByteArray kTemporaryMark = QByteArrayLiteral(".~rb");

}  // namespace

QByteArray NativeName(const QString& path) {
    QByteArray out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path[i].unicode();
        // The pair test has to come first: the low half of a real pair can lie in the range used
        // for raw bytes and would otherwise be written as one byte.
        if (QChar::isHighSurrogate(u) && i + 1 < path.size() &&
            QChar::isLowSurrogate(path[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, path[i + 1].unicode()));
            ++i;
        } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            // The reverse of NameFromNative: U+DCE9 becomes the single byte 0xE9 again.
            out += static_cast<char>(u - kEscapeBase);
        } else if (QChar::isSurrogate(u)) {
            // Other unpaired halves have no UTF-8 form and become U+FFFD, so such a name does not
            // convert back to the same text.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

QString NameFromNative(const QByteArray& native) {
    QString out;
    out.reserve(native.size());
    for (qsizetype i = 0; i < native.size();) {
        char32_t c = 0;
        const int length = Utf8SequenceAt(native, i, &c);
        // Only bytes from 0x80 can fail, since ASCII decodes as itself, so the escape stays within
        // U+DC80..U+DCFF. Moving on by one byte lets the following byte start a character of its
        // own: "a", 0xE9, "b" keeps its "b".
        if (length == 0) {
            out +=
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(native[i])));
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

bool HoldsRawBytes(const QString& name) {
    for (QChar c : name)
        if (c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF) return true;
    return false;
}

bool NeedsSpelling(const QString& name) {
    // A plain percent sign counts too, because the spelt form uses it to introduce a byte.
    return HoldsRawBytes(name) || name.contains(QLatin1Char('%'));
}

namespace {
// A raw byte 0xE9 is spelt "%E9". With percentToo a percent sign in the name becomes "%25", so a
// name that really holds "%E9" is spelt "%25E9" and the two stay distinct.
QString Spelt(const QString& name, bool percentToo) {
    QString out;
    for (QChar c : name) {
        if (c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF)
            out += QStringLiteral("%%1").arg(c.unicode() - kEscapeBase, 2, 16).toUpper();
        else if (percentToo && c == QLatin1Char('%'))
            out += QStringLiteral("%25");
        else
            out += c;
    }
    return out;
}
}  // namespace

QString SpeltRawBytes(const QString& name) {
    return Spelt(name, true);
}

QString SpeltRawBytesBefore(const QString& name) {
    return Spelt(name, false);
}

std::optional<FileStatus> LinkStatus(const QByteArray& native) {
    struct stat st {};
    // Describes a link itself, so a link whose target is gone is still found. The empty result
    // covers every failure, not just a missing name.
    if (::lstat(native.constData(), &st) != 0) return std::nullopt;
    return FromStat(st);
}

std::optional<FileStatus> Status(const QByteArray& native) {
    struct stat st {};
    // Follows links, so a link whose target is gone gives nothing here.
    if (::stat(native.constData(), &st) != 0) return std::nullopt;
    return FromStat(st);
}

QString Reason(int err) {
    return QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char('.');
}

int Descriptor::close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    // The number is given up even when close reports an error: Linux has released it by then, and
    // a second close could hit a file opened since under the same number.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

OpenedForReading OpenForReading(const QByteArray& native) {
    OpenedForReading r;
    // Without O_NONBLOCK, opening a pipe that has no writer would hang. O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    r.fd = Descriptor(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!r.fd.valid()) {
        r.error = errno;
        return r;
    }
    struct stat st {};
    // The status is taken from the descriptor and not the name, so it describes the very file that
    // was opened even if the name is replaced meanwhile.
    if (::fstat(r.fd.get(), &st) != 0) {
        // Saved before reset(), since closing may change errno.
        r.error = errno;
        r.fd.reset();
        return r;
    }
    r.status = FromStat(st);
    // Only a regular file goes back to blocking reads. Anything else is returned open and without
    // an error being set, so the caller has to look at status.kind.
    if (r.status.kind == FileStatus::Kind::Regular) {
        const int flags = ::fcntl(r.fd.get(), F_GETFL);
        if (flags >= 0) ::fcntl(r.fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    return r;
}

int ReadUpTo(int fd, std::size_t maxBytes, std::string* out) {
    out->clear();
    struct stat st {};
    // The size is only a hint for the reservation; the loop reads on to the real end, as the file
    // may grow or report no size.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out->reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
    char buffer[64 * 1024];
    while (out->size() <= maxBytes) {
        // Reads at most one byte past the bound, which is how the caller learns that the file is
        // too large. With maxBytes 10 and a file of 25 bytes, out ends with 11 bytes and the
        // result is still 0.
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - out->size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        // What was read before the error stays in out.
        if (n < 0) return errno;
        if (n == 0) break;
        out->append(buffer, static_cast<std::size_t>(n));
    }
    return 0;
}

long ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        // A signal is retried and any other error is returned as a negative errno, which leaves 0
        // to mean the end of the file. A count below size is no sign of the end.
        if (errno != EINTR) return -errno;
    }
}

void AdviseSequential(int fd) {
#ifdef __linux__
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#else
    (void)fd;
#endif
}

// Only asks for the writing to begin and reports nothing, so SyncDescriptor is still needed before
// the data can be relied on. from must not exceed to; when they are equal, Linux reads the zero
// length as everything up to the end of the file.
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

int WriteAll(int fd, const char* data, std::size_t size, const RawWrite& rawWrite) {
    while (size > 0) {
        // A write may take only part of the data, so the loop moves on by what was accepted. A
        // rawWrite must follow the rules of write: a negative result with errno set on failure.
        const long n = rawWrite ? rawWrite(fd, data, size) : ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Nothing written without an error would repeat forever, so it is reported as a full disk.
        if (n == 0) return ENOSPC;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

Temporary CreateTemporaryBeside(const QByteArray& target, mode_t mode) {
    Temporary t;
    // Staying in the target's folder keeps the later rename within one file system. A target
    // without a slash gives an empty folder, hence a name relative to the current one.
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);  // with its slash
    QByteArray base = LastPart(target);
    const QByteArray owner = kTemporaryMark + QByteArray::number(::getpid()) + '-';
    // The room left after the leading dot, the mark with process number and dash, and the six
    // random characters. For process 12345 that is 255 - 1 - 10 - 6 = 238 bytes.
    const qsizetype room = kNameMax - 1 - owner.size() - 6;
    if (base.size() > room) {
        base.truncate(room);
        // Cut between characters, so that the temporary's name stays readable.
        while (!base.isEmpty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80)
            base.chop(1);
        // The loop above removed the continuation bytes and this removes their lead byte. A last
        // character that was whole but not ASCII goes as well, which only shortens the name.
        if (!base.isEmpty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.chop(1);
    }
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, 'x');
        for (char& c : suffix)
            c = kLetters[QRandomGenerator::global()->bounded(
                static_cast<int>(sizeof kLetters - 1))];
        t.name = folder + '.' + base + owner + suffix;
        // 0666: the system takes the umask off, as for any new file.
        const int fd = ::open(t.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            t.fd = Descriptor(fd);
            t.error = 0;
            return t;
        }
        t.error = errno;
        // O_EXCL makes open fail on a name that exists, even a link, and only then is another
        // random name worth trying. Errors such as a missing folder would just repeat.
        if (t.error != EEXIST) break;
    }
    // On failure the name is empty and error holds the last errno.
    t.name.clear();
    return t;
}

std::optional<pid_t> TemporaryOwner(const QByteArray& fileName) {
    if (!fileName.startsWith('.')) return std::nullopt;
    // For ".pool.~rb12345-aB3xYz" the result is 12345. The last mark is taken because the target's
    // own name may contain one.
    const qsizetype mark = fileName.lastIndexOf(kTemporaryMark);
    if (mark <= 0) return std::nullopt;
    const QByteArray rest = fileName.mid(mark + kTemporaryMark.size());
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0 || rest.size() - dash - 1 != 6) return std::nullopt;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Digits only before the dash, letters or digits after it; the dash itself passes. A
        // user's file that merely resembles a temporary is thus less likely to match.
        if (i < dash ? !digit : (i > dash && !(digit || letter))) return std::nullopt;
    }
    bool ok = false;
    const long pid = rest.left(dash).toLong(&ok);
    // A number too long for a long clears ok and is refused.
    if (!ok || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

int CopyOwnerAndMode(int fd, const FileStatus& old) {
    // The owner first: changing it clears the set-id bits that the mode then puts back. Only root
    // may give a file away; anyone may keep a group they belong to.
    if (::fchown(fd, old.uid, old.gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.gid);
    // Only a failure to set the mode is reported; an owner or group that could not be kept is
    // accepted.
    return ::fchmod(fd, old.mode) == 0 ? 0 : errno;
}

Descriptor OpenFolder(const QByteArray& native) {
    return Descriptor(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int SyncDescriptor(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int SyncFolderOf(const QByteArray& native) {
    // A new or renamed entry is sure to survive a crash only once its folder is flushed too, not
    // just the file.
    Descriptor dir(::open(FolderOf(native).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return errno;
    // Some file systems cannot sync a folder; the names are then as safe as they can be made.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

int Rename(const QByteArray& from, const QByteArray& to) {
    // An existing file at the new name is replaced in one step, so others see either the old or
    // the new one. Both names must be on the same file system.
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    // Here the system does the check and the rename as one step, so a file that appears at the
    // last moment is not overwritten.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: the check and the rename apart.
    if (LinkStatus(to)) return EEXIST;
    // Reached only when LinkStatus found nothing at the new name; it also counts a link with a
    // missing target as taken.
    return Rename(from, to);
}

int Unlink(const QByteArray& native) {
    return ::unlink(native.constData()) == 0 ? 0 : errno;
}

int HardLink(const QByteArray& existing, const QByteArray& newName) {
    return ::link(existing.constData(), newName.constData()) == 0 ? 0 : errno;
}

std::optional<QByteArray> ResolveLinks(const QByteArray& native, int* error) {
    QByteArray path = native;
    // The links are followed by hand so that one whose target does not exist yet still gives the
    // path where the file belongs. The limit on hops ends a circle of links with ELOOP.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno == ENOENT) return path;
            *error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        // The reported size is the length of the link's text, but some file systems report 0,
        // hence the 256. readlink adds no terminator, so the array is cut to the returned length
        // below.
        QByteArray target(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        if (n < 0) {
            *error = errno;
            return std::nullopt;
        }
        target.truncate(n);
        // A relative target counts from the link's own folder: "/a/link" pointing to "data/pool"
        // gives "/a/data/pool".
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    *error = ELOOP;
    return std::nullopt;
}

QByteArray FolderOf(const QByteArray& native) {
    const qsizetype cut = native.lastIndexOf('/');
    // "pool" gives ".", "/pool" gives "/" and "/a/pool" gives "/a", so the result can always be
    // opened as a folder name.
    if (cut < 0) return QByteArrayLiteral(".");
    if (cut == 0) return QByteArrayLiteral("/");
    return native.left(cut);
}

QByteArray LastPart(const QByteArray& native) {
    // Without a slash lastIndexOf gives -1, so the whole name is returned; a name that ends in a
    // slash gives an empty part.
    return native.mid(native.lastIndexOf('/') + 1);
}

int WriteRefusal(const QByteArray& native, const FileStatus& status) {
    // AT_EACCESS asks for the effective user, the one the later writes are checked against.
    if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0) return errno;
    // Root passes the test above even on a read-only file, so a mode without any write bit is
    // refused separately.
    return (status.mode & 0222) == 0 ? EACCES : 0;
}

bool ProcessRunning(pid_t pid) {
    // kill takes zero and negative numbers as process groups, so they must not reach it.
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and only tests that the process exists. EPERM means it does, but
    // belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

pid_t CurrentProcess() {
    return ::getpid();
}

std::vector<QByteArray> FolderEntries(const QByteArray& folder) {
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    // A folder that cannot be opened gives the same empty list as an empty one.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied at once, because the next readdir may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace rinkbook::os
