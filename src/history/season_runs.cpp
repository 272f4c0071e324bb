// SPDX-License-Identifier: GPL-3.0-or-later
// The season history's side tables: run (every run of the weekly routine), meta (what it keeps
// between runs) and mail (every message sent to a participant).

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "history/season_history.h"
#include "history/season_history_detail.h"

namespace rinkbook {

namespace {

// Reads and writes three tables over the connection named by connection_, which must be open
// already: the false given to QSqlDatabase::database() tells Qt not to open it. Times go in as UTC
// text and are parsed back on reading. A failed statement ends in a throw: Fail() turns native
// code 5 into Reason::Busy and anything else into Reason::Other, while the mail methods go through
// ErrorFrom. One recordMail() call is one transaction, rolled back when an insert fails.
[[noreturn]] void Fail(const QString& path, const QSqlQuery& q) {
    const QSqlError e = q.lastError();
    const bool busy = e.nativeErrorCode() == QStringLiteral("5");
    throw HistoryError(
        busy ? HistoryError::Reason::Busy : HistoryError::Reason::Other,
        QStringLiteral("The season history %1 could not be used: %2").arg(path, e.text()));
}

}  // namespace

void SeasonHistory::recordRun(const RunRecord& run) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(
        QStringLiteral("INSERT INTO run (time, outcome, steps, message) VALUES (?, ?, ?, ?)"));
    // Qt::ISODate drops the milliseconds: 14:30:05.250 UTC is stored as 14:30:05Z. The binds are
    // positional, so they must keep the column order of the INSERT.
    q.addBindValue(run.time.toUTC().toString(Qt::ISODate));
    q.addBindValue(run.outcome);
    q.addBindValue(QString::fromStdString(run.steps));
    q.addBindValue(run.message);
    if (!q.exec()) Fail(path_, q);
}

std::vector<RunRecord> SeasonHistory::runs() {
    std::vector<RunRecord> all;
    // The caller gets the same empty list here as from a table without rows.
    if (version_ < 2) return all;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT time, outcome, steps, message FROM run ORDER BY id")))
        Fail(path_, q);
    while (q.next()) {
        RunRecord r;
        r.time = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
        // Relabels the clock reading as UTC without shifting it, so text with no zone mark is not
        // taken as local time.
        r.time.setTimeSpec(Qt::UTC);
        r.outcome = q.value(1).toString();
        r.steps = q.value(2).toString().toStdString();
        r.message = q.value(3).toString();
        all.push_back(std::move(r));
    }
    return all;
}

std::optional<std::string> SeasonHistory::metaValue(const std::string& key) {
    if (version_ < 2) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    q.addBindValue(QString::fromStdString(key));
    if (!q.exec()) Fail(path_, q);
    // A key with no row gives nullopt, while a key stored with an empty value gives an empty
    // string.
    if (!q.next()) return std::nullopt;
    return q.value(0).toByteArray().toStdString();
}

void SeasonHistory::setMetaValue(const std::string& key, const std::string& value) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
    q.addBindValue(QString::fromStdString(key));
    // Bound as a byte array, and read back as one by metaValue(), so the value need not be valid
    // text.
    q.addBindValue(QByteArray::fromStdString(value));
    if (!q.exec()) Fail(path_, q);
}

void SeasonHistory::recordMail(const std::vector<MailRow>& rows) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) throw history_detail::ErrorFrom(path_, db.lastError());
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO mail (time, client, address, result) VALUES (?, ?, ?, ?)"));
    for (const MailRow& r : rows) {
        // The statement is prepared once; after each exec() the positional binding starts again at
        // the first column.
        q.addBindValue(r.time.toUTC().toString(Qt::ISODateWithMs));
        q.addBindValue(r.client);
        q.addBindValue(r.address);
        q.addBindValue(r.result);
        if (!q.exec()) {
            // Copied before the rollback, so the error thrown is the one of the insert.
            const QSqlError error = q.lastError();
            db.rollback();
            throw history_detail::ErrorFrom(path_, error);
        }
    }
    if (!db.commit()) throw history_detail::ErrorFrom(path_, db.lastError());
}

std::vector<SeasonHistory::MailRow> SeasonHistory::mailRows() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT time, client, address, result FROM mail ORDER BY id")))
        throw history_detail::ErrorFrom(path_, q.lastError());
    std::vector<MailRow> rows;
    while (q.next())
        rows.push_back({QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs),
                        q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

}  // namespace rinkbook
