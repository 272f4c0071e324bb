// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/season_history_detail.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <algorithm>

namespace rinkbook::history_detail {

namespace {

// SQLite's primary result codes that mean the file is not a sound database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
}  // namespace

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

HistoryError ErrorFrom(const QString& path, const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (ok && (code == kSqliteCorrupt || code == kSqliteNotADb))
        return HistoryError(HistoryError::Reason::Damaged,
                            QStringLiteral("%1 is damaged (%2).").arg(FileName(path), text));
    if (ok && (code == kSqliteBusy || code == kSqliteLocked))
        return HistoryError(
            HistoryError::Reason::Busy,
            QStringLiteral("%1 is in use by another program; it was waited for %2 seconds.")
                .arg(FileName(path),
                     QLocale::c().toString(SeasonHistory::BusyTimeoutMs() / 1000.0)));
    return HistoryError(HistoryError::Reason::Other,
                        QStringLiteral("%1: %2.").arg(FileName(path), text));
}

std::optional<int> WeekPointsRead(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::string Latin1(const QVariant& v) {
    const QByteArray b = v.toString().toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QByteArray Digest(const std::string& bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Blake2b_256);
}

// A fast level: the largest pair packs in a few milliseconds instead of fifty.
QByteArray Pack(const std::string& bytes) {
    return qCompress(reinterpret_cast<const uchar*>(bytes.data()),
                     static_cast<qsizetype>(bytes.size()), 1);
}

std::string Unpack(const QString& path, const QByteArray& packed, const char* which) {
    const QByteArray bytes = qUncompress(packed);
    if (bytes.isEmpty() && !packed.isEmpty() && packed != qCompress(QByteArray(), 1))
        throw HistoryError(HistoryError::Reason::Damaged,
                           QStringLiteral("%1 is damaged (the %2 file of an entry cannot be "
                                          "unpacked).")
                               .arg(FileName(path), QLatin1String(which)));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The lookup key of a followed client: its name and twin number, lengths first so no text can
// run into the next, then its picks.
std::string FollowKey(const std::string& name, const std::string& picks, int twin) {
    std::string key = std::to_string(name.size()) + ':' + std::to_string(twin) + ':';
    key.reserve(key.size() + name.size() + picks.size());
    key += name;
    key += picks;
    return key;
}
// The followed-picks key of one client from the first-ten texts of its picks.
std::string JoinFollowedPicks(std::vector<std::string>& firstTen) {
    std::sort(firstTen.begin(), firstTen.end());
    std::string key;
    for (const std::string& s : firstTen) {
        if (!key.empty()) key += '\t';
        key += s;
    }
    return key;
}

}  // namespace rinkbook::history_detail
