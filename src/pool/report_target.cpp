#include "pool/report_target.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "base/errors.h"
#include "base/platform_file.h"

namespace rinkbook {

namespace {

// The pool's own files: the pair, and what lives beside it under the pool's name (and beside its
// data file's target, where the lock and the commit record lie when the data file is a link).
QStringList PoolOwnFiles(const PoolPaths& pool) {
    // WEST.dat -> "WEST."; the pair shares this stem.
    const QString stem = pool.dataPath.left(pool.dataPath.size() - 3);
    QStringList files{pool.headerPath, pool.dataPath};
    for (const char* suffix :
         {"history", "history-wal", "history-shm", "history-journal", "lock", "commit"})
        files << stem + QLatin1String(suffix);
    files << pool.dataPath + QStringLiteral(".lock") << pool.headerPath + QStringLiteral(".lock");
    const PoolSideFiles side = PoolSideFilesOf(pool);
    files << side.lockPath << side.recordPath;
    return files;
}

// The path with its folder as the system resolves it, so that two spellings of one folder agree.
QString ResolvedName(const QString& path) {
    const QFileInfo info(path);
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) folder = QDir::cleanPath(info.absolutePath());
    return folder + QLatin1Char('/') + info.fileName();
}

bool SameFileOnDisk(const os::FileStatus& a, const QString& other) {
    const std::optional<os::FileStatus> b = os::Status(os::NativeName(other));
    return b && a.sameFile(*b);
}

}  // namespace

std::optional<QString> ReportTargetProblem(const QString& target, const PoolPaths& pool) {
    const QByteArray name = os::NativeName(target);
    const std::optional<os::FileStatus> st = os::Status(name);
    const bool exists = st.has_value();
    const std::optional<os::FileStatus> link = os::LinkStatus(name);
    const bool isLink = link && link->kind == os::FileStatus::Kind::Link;
    const QString ownFile =
        QStringLiteral("This is a file of the pool itself; a report never writes over it.");
    const QString resolved = ResolvedName(target);
    for (const QString& file : PoolOwnFiles(pool)) {
        if (exists && SameFileOnDisk(*st, file)) return ownFile;
        if (resolved == ResolvedName(file)) return ownFile;
    }
    if ((exists && st->kind != os::FileStatus::Kind::Regular) || (!exists && isLink))
        return QStringLiteral("This is not a regular file; a report is written only to a file.");
    return std::nullopt;
}

void CheckReportTarget(const QString& target, const PoolPaths& pool) {
    if (auto problem = ReportTargetProblem(target, pool)) throw FileError(target, 0, *problem);
}

}  // namespace rinkbook
