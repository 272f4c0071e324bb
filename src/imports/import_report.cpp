// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/import_report.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace rinkbook {

namespace {

// Names and codes are held as Latin-1 bytes, each of which becomes one Unicode character. Reading
// them as UTF-8 would spoil accented letters.
QJsonValue Text(std::string_view latin1) {
    return QString::fromLatin1(latin1);
}

}  // namespace

// Sorts the preview's players into three arrays by status, each in the preview's order. It changes
// nothing: applied is copied into the object as the caller gives it.
QJsonObject ImportReportObject(const QString& sourceName, const StatsSource& source,
                               const ImportPreview& preview, bool applied, bool goalieRules) {
    QJsonArray refused;
    for (const RefusedRow& r : source.refused)
        refused.append(
            QJsonObject{{QStringLiteral("line"), r.line}, {QStringLiteral("reason"), r.reason()}});
    QJsonArray matched, unmatched, ambiguous;
    for (const PlayerMatch& m : preview.players) {
        switch (m.status) {
            case MatchStatus::Matched: {
                // Safe to index only in this case, because row is -1 for a player without a match.
                const SourceRow& row = source.rows[static_cast<std::size_t>(m.row)];
                QJsonObject match{
                    {QStringLiteral("player"), Text(m.player.name)},
                    {QStringLiteral("source"), Text(row.name())},
                    {QStringLiteral("team"), Text(m.team)},
                    {QStringLiteral("how"), QLatin1String(MatchHowWord(m.how))},
                    {QStringLiteral("by"), QLatin1String(MatchByWord(m.by))},
                    {QStringLiteral("goals"), row.goals.value()},
                    {QStringLiteral("assists"), row.assists.value()},
                    {QStringLiteral("games"), row.games.value()},
                    {QStringLiteral("decrease"), m.decrease},
                };
                // The three keys are absent, not zero, when the rules do not weigh goalies.
                if (goalieRules) {
                    match.insert(QStringLiteral("wins"), row.wins.value());
                    match.insert(QStringLiteral("shutouts"), row.shutouts.value());
                    match.insert(QStringLiteral("otLosses"), row.otLosses.value());
                }
                matched.append(match);
                break;
            }
            case MatchStatus::Unmatched:
                unmatched.append(Text(m.player.name));
                break;
            case MatchStatus::Ambiguous: {
                QJsonArray candidates;
                // The labels carry the team, since candidates often share a name and could not be
                // told apart by it.
                for (int k : m.candidates)
                    candidates.append(
                        Text(CandidateLabel(source.rows[static_cast<std::size_t>(k)])));
                ambiguous.append(QJsonObject{{QStringLiteral("player"), Text(m.player.name)},
                                             {QStringLiteral("candidates"), candidates}});
                break;
            }
        }
    }
    return QJsonObject{
        {QStringLiteral("source"), sourceName},   {QStringLiteral("rows"), source.rowsRead()},
        {QStringLiteral("refused"), refused},     {QStringLiteral("matched"), matched},
        {QStringLiteral("unmatched"), unmatched}, {QStringLiteral("ambiguous"), ambiguous},
        {QStringLiteral("applied"), applied},
    };
}

std::string ImportReportJson(const QString& sourceName, const StatsSource& source,
                             const ImportPreview& preview, bool applied, bool goalieRules) {
    // Compact form puts the object on one line without indentation, encoded as UTF-8.
    return QJsonDocument(ImportReportObject(sourceName, source, preview, applied, goalieRules))
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

// Hashes one line of text for each row, so the order of the rows counts as well as their values.
// Any change to the fields, separators or number format gives new digests for the same rows, and
// they would no longer equal those already stored in the history.
std::string RowsDigest(const StatsSource& source) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const SourceRow& r : source.rows) {
        std::string line = std::string(r.name()) + '\t';
        // Every code is followed by a slash, the last too. A row might read "JOHN SMITH", tab,
        // "AAA/BBB/", tab, "C", tab, "10", tab, "3", tab, "4". The tabs keep 1 and 23 apart from
        // 12 and 3.
        for (std::string_view c : r.codes()) (line += c) += '/';
        line += '\t' + std::string(r.position()) + '\t' + std::to_string(r.games.value()) + '\t' +
                std::to_string(r.goals.value()) + '\t' + std::to_string(r.assists.value()) + '\n';
        // The view copies nothing; line lives until the call has taken in its bytes.
        hash.addData(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    }
    // The 32 bytes of the hash become 64 lower-case hex digits.
    return hash.result().toHex().toStdString();
}

}  // namespace rinkbook
