// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/report_target.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "base/errors.h"
#include "base/platform_file.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PoolCore)
};
}  // namespace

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

// The first bytes of a regular file (the marks of what it is lie there); empty when it cannot be
// read.
QByteArray FirstBytes(const QString& path, qint64 count = 4096) {
    // A FIFO there would hang the read.
    const std::optional<os::FileStatus> st = os::Status(os::NativeName(path));
    if (!st || st->kind != os::FileStatus::Kind::Regular) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(count);
}

// The endings of the files that live beside a pool under its name: its history and the
// history's companions and set-aside copies, its lock and commit record, its settings, players,
// people, statistics, team codes and held answer.
bool IsPoolSideFileName(const QString& name) {
    static const QRegularExpression side(
        QStringLiteral("\\.(history([.-].*)?|lock|commit|season|players|people|stats|teams|"
                       "held)$"),
        QRegularExpression::CaseInsensitiveOption);
    return side.match(name).hasMatch();
}

// A header or data file of any pool, by what it holds.
bool ReadsAsPoolFile(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != QStringLiteral("def") && suffix != QStringLiteral("dat")) return false;
    const QByteArray head = FirstBytes(path);
    const auto isHeader = [](const QByteArray& bytes, const QString& name) {
        try {
            ParsePoolHeader(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name,
                QDate(2000, 1, 1));
            return true;
        } catch (const RinkbookError&) {
            return false;
        }
    };
    if (suffix == QStringLiteral("def")) return !head.isEmpty() && isHeader(head, path);
    // A data file: its first record is a client's (a quoted name and four numbers), or its
    // header stands beside it.
    static const QRegularExpression client(
        QStringLiteral("^\"[^\"\r\n]*\"\\s*(,\\s*-?\\d+\\s*){4}\r?$"));
    const qsizetype end = head.indexOf('\n');
    if (client.match(QString::fromLatin1(end < 0 ? head : head.left(end))).hasMatch()) return true;
    const QString header = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (const QString& ext : {QStringLiteral(".def"), QStringLiteral(".DEF")}) {
        const QByteArray h = FirstBytes(header + ext);
        if (!h.isEmpty() && isHeader(h, header + ext)) return true;
    }
    return false;
}

// The program's own files in its directory (a folder that holds teams.pik).
bool IsProgramFile(const QString& path) {
    static const QStringList own{QStringLiteral("teams.pik"),    QStringLiteral("teams-today.pik"),
                                 QStringLiteral("pickfile.pik"), QStringLiteral("parsed.txt"),
                                 QStringLiteral("parspik.txt"),  QStringLiteral("CBSstats.txt"),
                                 QStringLiteral("url.txt"),      QStringLiteral("stathost.txt"),
                                 QStringLiteral("aliases.txt"),  QStringLiteral("vovu.html"),
                                 QStringLiteral("vovu.fr.html")};
    const QFileInfo info(path);
    if (!own.contains(info.fileName(), Qt::CaseInsensitive)) return false;
    return info.fileName().compare(QStringLiteral("teams.pik"), Qt::CaseInsensitive) == 0 ||
           QFileInfo::exists(info.path() + QStringLiteral("/teams.pik"));
}

}  // namespace

std::optional<QString> ReportTargetProblem(const QString& target, const PoolPaths& pool) {
    const QByteArray name = os::NativeName(target);
    const std::optional<os::FileStatus> st = os::Status(name);
    const bool exists = st.has_value();
    const std::optional<os::FileStatus> link = os::LinkStatus(name);
    const bool isLink = link && link->kind == os::FileStatus::Kind::Link;
    const QString ownFile =
        Texts::tr("This is a file of the pool itself; a report never writes over it.");
    const QString resolved = ResolvedName(target);
    for (const QString& file : PoolOwnFiles(pool)) {
        if (exists && SameFileOnDisk(*st, file)) return ownFile;
        if (resolved == ResolvedName(file)) return ownFile;
    }
    if ((exists && st->kind != os::FileStatus::Kind::Regular) || (!exists && isLink))
        return Texts::tr("This is not a regular file; a report is written only to a file.");
    // The name given and, through a link, the file it reaches.
    QStringList names{target};
    if (exists) names << QFileInfo(target).canonicalFilePath();
    for (const QString& n : names) {
        if (n.isEmpty()) continue;
        if (IsPoolSideFileName(QFileInfo(n).fileName()))
            return Texts::tr(
                "This is a side file of a pool (its season history, lock, settings or other "
                "records); a report never writes over it.");
        if (IsProgramFile(n))
            return Texts::tr(
                "This is one of the program's own files; a report never "
                "writes over it.");
        if (exists && ReadsAsPoolFile(n))
            return Texts::tr("This is a file of a pool; a report never writes over it.");
    }
    return std::nullopt;
}

std::optional<QString> ReplaceProblem(const QString& target, ReportKind kind) {
    const std::optional<os::FileStatus> st = os::Status(os::NativeName(target));
    if (!st || st->kind != os::FileStatus::Kind::Regular) return std::nullopt;
    const QByteArray head = FirstBytes(target);
    switch (kind) {
        case ReportKind::Pdf:
            if (head.startsWith("%PDF-")) return std::nullopt;
            return Texts::tr("The file is there already and is not a PDF file.");
        case ReportKind::Png:
            if (head.startsWith("\x89PNG\r\n\x1a\n")) return std::nullopt;
            return Texts::tr("The file is there already and is not a PNG picture.");
        case ReportKind::Page:
            if (head.startsWith("<!DOCTYPE html>") &&
                head.contains("<meta name=\"generator\" content=\"Rinkbook\">"))
                return std::nullopt;
            return Texts::tr(
                "The file is there already and is not a page of standings this program wrote.");
        case ReportKind::Csv:
            if (head.startsWith("\xEF\xBB\xBFPlace,Client,")) return std::nullopt;
            return Texts::tr(
                "The file is there already and is not a table of standings this program wrote.");
    }
    return std::nullopt;
}

bool MayReplace(Dialogs& dialogs, const QString& target, ReportKind kind) {
    const std::optional<QString> problem = ReplaceProblem(target, kind);
    return !problem ||
           Confirm(dialogs, target + QLatin1Char('\r') + *problem + Texts::tr("\rReplace it?"));
}

void CheckReportTarget(const QString& target, const PoolPaths& pool) {
    if (auto problem = ReportTargetProblem(target, pool)) throw FileError(target, 0, *problem);
}

}  // namespace rinkbook
