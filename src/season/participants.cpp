// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/participants.h"

#include <QCoreApplication>
#include <set>

#include "base/errors.h"
#include "imports/csv_reader.h"
#include "mail/people.h"

namespace rinkbook {

namespace {
// Turns the participants' cells into box picks and then into the clients and files of a new pool.
// An Offer is built from a picks table or a box plan; CheckParticipant resolves a row against it
// through MatchBoxCell and ReadPaid, and ReadParticipantsCsv runs that check on the CSV records
// that are not blank. EnterParticipants then replays the accepted picks in a ClientPicksEntry,
// whose clients NewPoolFiles formats. A pick is kept as a place within its box, so it has meaning
// only with the Offer it was checked against.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(NewSeasonCore)
};
}  // namespace

Offer OfferFromPicksTable(const PicksTable& table) {
    Offer offer;
    offer.table = table;
    offer.players.resize(kPicksInFile);
    for (int i = 0; i < kPicksInFile; ++i) {
        const std::string& entry = table.entries[static_cast<std::size_t>(i)];
        SeasonPlayer& p = offer.players[static_cast<std::size_t>(i)];
        // The name is the first 22 characters of the entry, without the padding behind it. An
        // empty entry gives an empty name, so its place in the list is kept rather than skipped.
        std::string name = entry.substr(0, 22);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        p.name = name;
        p.spelling = QString::fromLatin1(name);
        p.sourceRow = i;
    }
    return offer;
}

Offer OfferFromPlan(const BoxPlan& plan, const std::vector<SeasonPlayer>& players) {
    Offer offer;
    const std::vector<int> order = plan.order();
    // order holds indexes into players, so entry i and offer.players[i] come from the same player.
    // Other code relies on that pairing to get from a matched player back to an entry.
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kPicksInFile); ++i) {
        const SeasonPlayer& p = players.at(static_cast<std::size_t>(order[i]));
        offer.table.entries[i] = SeasonPickEntry(p);
        offer.players.push_back(p);
    }
    // The count is taken before the resize, so it covers real players only. With 90 players placed
    // it is 90, while the list still grows to its full length with blank players that can be
    // indexed like the entries.
    offer.table.count = static_cast<int>(offer.players.size());
    offer.players.resize(kPicksInFile);
    return offer;
}

// Gives the place within the box, not the index in the whole offer. *why is written only on
// failure, and the pointer must not be null.
std::optional<int> MatchBoxCell(const QString& cell, const Offer& offer, int box, QString* why) {
    const QString text = cell.trimmed();
    if (text.isEmpty()) {
        *why = Texts::tr("box %1 is left empty").arg(box + 1);
        return std::nullopt;
    }
    const auto entry = [&](int place) -> const std::string& {
        return offer.table.entries[static_cast<std::size_t>(box * kPicksPerBox + place)];
    };
    // Only a single digit is read as a place: "3" in box index 2 gives place 2, which is entry 2 *
    // 7 + 2 = 16. Text such as "8" or "12" goes on to the name match below.
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('7')) {
        const int place = text[0].unicode() - u'1';
        if (entry(place).empty()) {
            *why = Texts::tr("box %1 has no player %2").arg(box + 1).arg(text);
            return std::nullopt;
        }
        return place;
    }
    // The search is limited to the filled places of this box, given as indexes into the whole
    // offer. A namesake in another box therefore cannot make the cell ambiguous.
    std::vector<int> within;
    for (int place = 0; place < kPicksPerBox; ++place)
        if (!entry(place).empty()) within.push_back(box * kPicksPerBox + place);
    const std::vector<int> found = FindPlayersNamed(text, offer.players, &within);
    // The match is an index into the whole offer and is brought back to a place: 16 in box index 2
    // becomes 16 - 14 = 2.
    if (found.size() == 1) return found.front() - box * kPicksPerBox;
    *why = found.empty()
               ? Texts::tr("box %1: \"%2\" is not one of its players").arg(box + 1).arg(text)
               : Texts::tr("box %1: \"%2\" could be %3 of its players")
                     .arg(box + 1)
                     .arg(text)
                     .arg(found.size());
    return std::nullopt;
}

// out is read as well as written: the caller sets its line and displayName beforehand. It is
// replaced only when there are no reasons, so a refused participant leaves it untouched. The
// checks do not stop at the first problem, which lets one pass report them all.
QStringList CheckParticipant(const QString& name, const QString& email, const QString& paid,
                             const std::array<QString, kBoxes>& cells, const Offer& offer,
                             Participant* out) {
    QStringList reasons;
    Participant p;
    p.name = name.trimmed();
    p.email = email.trimmed();
    bool cut = false;
    // The name is judged in its fitted form, since that is what EnterParticipants hands to the
    // picks entry, while p.name keeps the full spelling.
    const QString fitted = FitClientName(p.name, &cut);
    if (p.name.isEmpty())
        reasons << Texts::tr("no name");
    else if (const std::optional<QString> problem = ClientNameProblem(fitted))
        reasons << *problem;
    if (!p.email.isEmpty())
        if (const QString problem = AddressProblem(p.email); !problem.isEmpty())
            reasons << Texts::tr("the address \"%1\" %2").arg(p.email.left(60), problem);
    if (out && !out->displayName.isEmpty())
        if (const QString problem = DisplayNameProblem(out->displayName); !problem.isEmpty())
            reasons << Texts::tr("the display name %1").arg(problem);
    if (const std::optional<bool> isPaid = ReadPaid(paid))
        p.paid = *isPaid;
    else
        reasons << Texts::tr("Paid \"%1\" is neither yes nor no").arg(paid.trimmed());
    for (int b = 0; b < kBoxes; ++b) {
        QString why;
        if (const std::optional<int> place =
                MatchBoxCell(cells[static_cast<std::size_t>(b)], offer, b, &why))
            p.picks[static_cast<std::size_t>(b)] = *place;
        else
            reasons << why;
    }
    if (out && reasons.isEmpty()) {
        // p was started afresh, so the line has to be carried over before *out is overwritten.
        p.line = out->line;
        // The pool keeps 16 capitals; the full spelling is what the page and the mails show.
        p.displayName = out->displayName.isEmpty() && cut ? p.name : out->displayName;
        *out = p;
    }
    return reasons;
}

QStringList ParticipantWarnings(const std::vector<Participant>& participants) {
    QStringList warnings;
    std::set<QString> seen, twice;
    for (const Participant& p : participants) {
        bool cut = false;
        const QString fitted = FitClientName(p.name, &cut);
        if (cut)
            warnings << Texts::tr("line %1: \"%2\" is kept as \"%3\" (16 characters)")
                            .arg(p.line)
                            .arg(p.name, fitted);
        // Names are compared as fitted, so two long names that shorten to the same text count as
        // one. The second set limits the warning to the first repeat: a third use of the name adds
        // nothing.
        if (!seen.insert(fitted).second && twice.insert(fitted).second)
            warnings << Texts::tr("the name %1 is used by more than one participant").arg(fitted);
    }
    return warnings;
}

ParticipantsRead ReadParticipantsCsv(const QString& text, const QString& fileName,
                                     const Offer& offer) {
    const CsvTable table = ReadCsv(text, fileName);
    const QStringList& header = table.header.cells;
    const int name = CsvColumn(header, {QStringLiteral("Name"), QStringLiteral("Client")});
    const int email = CsvColumn(header, {QStringLiteral("Email")});
    const int display = CsvColumn(header, {QStringLiteral("Display Name")});
    const int paid = CsvColumn(header, {QStringLiteral("Paid")});
    std::array<int, kBoxes> boxes{};
    // Missing columns are gathered first so that one error names them all. Only the name and the
    // boxes are required; Email, Display Name and Paid may be absent.
    QStringList missing;
    if (name < 0) missing << QStringLiteral("\"Name\" (or \"Client\")");
    for (int b = 0; b < kBoxes; ++b) {
        const QByteArray box = QStringLiteral("Box %1").arg(b + 1).toLatin1();
        boxes[static_cast<std::size_t>(b)] =
            CsvColumn(header, {QString::fromLatin1(box.constData())});
        if (boxes[static_cast<std::size_t>(b)] < 0)
            missing << QLatin1Char('"') + QString::fromLatin1(box) + QLatin1Char('"');
    }
    if (!missing.isEmpty())
        throw FileError(
            fileName, table.header.line,
            Texts::tr("The header has no column %1.").arg(missing.join(QStringLiteral(", "))));

    ParticipantsRead read;
    for (const CsvRecord& r : table.records) {
        if (CsvRecordBlank(r)) continue;
        std::array<QString, kBoxes> cells;
        for (int b = 0; b < kBoxes; ++b)
            cells[static_cast<std::size_t>(b)] = CsvCell(r, boxes[static_cast<std::size_t>(b)]);
        // The line and display name go in before the call because CheckParticipant takes them from
        // its out argument.
        Participant p;
        p.line = r.line;
        p.displayName = CsvCell(r, display);
        const QStringList reasons = CheckParticipant(CsvCell(r, name), CsvCell(r, email),
                                                     CsvCell(r, paid), cells, offer, &p);
        if (reasons.isEmpty())
            read.accepted.push_back(p);
        else
            read.refused.push_back({r.line, CsvCell(r, name), reasons});
    }
    // The warnings cover accepted participants only, so a refused row cannot cause a
    // duplicate-name warning.
    read.warnings = ParticipantWarnings(read.accepted);
    return read;
}

// Case and surrounding spaces do not matter: " X " is paid, an empty cell is not. Other text gives
// no value, which CheckParticipant reports as a reason instead of assuming unpaid.
std::optional<bool> ReadPaid(const QString& cell) {
    const QString t = cell.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("no") ||
        t == QLatin1String("n") || t == QLatin1String("false"))
        return false;
    if (t == QLatin1String("1") || t == QLatin1String("yes") || t == QLatin1String("y") ||
        t == QLatin1String("true") || t == QLatin1String("x"))
        return true;
    return std::nullopt;
}

// One entry object takes the participants in turn, so the clients follow their order. The first
// one it does not take ends the whole run with an exception, and no partial list is returned.
std::vector<EnteredClient> EnterParticipants(const Offer& offer,
                                             const std::vector<Participant>& participants) {
    ClientPicksEntry entry(offer.table, ClientPicksEntry::Mode::NewPool,
                           static_cast<int>(participants.size()));
    for (const Participant& p : participants) {
        for (int b = 0; b < kBoxes; ++b) {
            // The box list shows its entries in its own order (box 1 alphabetically): the row
            // clicked is the one holding the chosen entry.
            const std::string& chosen = offer.table.entries[static_cast<std::size_t>(
                b * kPicksPerBox + p.picks[static_cast<std::size_t>(b)])];
            const std::vector<std::string>& rows = entry.boxEntries(b);
            // If no row holds the chosen entry, -1 is what choose receives. If several rows held
            // the same text, the first would be taken.
            int row = -1;
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (rows[r] == chosen) {
                    row = static_cast<int>(r);
                    break;
                }
            entry.choose(b, row);
        }
        bool cut = false;
        // Both Taken and Complete mean that this participant was accepted; any other answer is
        // turned into the error below.
        const ClientPicksEntry::Next next = entry.next(FitClientName(p.name, &cut));
        if (next != ClientPicksEntry::Next::Taken && next != ClientPicksEntry::Next::Complete)
            throw RinkbookError(Texts::tr("The participant %1 on line %2 cannot be taken: %3")
                                    .arg(p.name)
                                    .arg(p.line)
                                    .arg(next == ClientPicksEntry::Next::BadName
                                             ? entry.nameProblem()
                                             : Texts::tr("a pick or the name is missing.")));
    }
    return entry.clients();
}

PoolFiles NewPoolFiles(const std::vector<EnteredClient>& clients, const QDate& today) {
    return {FormatNewPoolHeader(static_cast<int>(clients.size()), today),
            FormatEnteredClients(clients)};
}

}  // namespace rinkbook
