// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/people.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <map>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_io.h"
#include "imports/csv_reader.h"
#include "imports/source_text.h"
#include "pool/pool_files.h"
#include "publish/standings_csv.h"

namespace rinkbook {

namespace {
// Keeps the participants' records beside a pool whose clients have no lasting number. ClientKeys
// derives a key for each client from the pool, and the other functions find records by it. Reading
// goes from ReadPeople through ParsePeople to PeopleOfPool, which lines the records up with the
// pool's clients; SavePeople writes them back through FormatPeople. When picks change, RekeyPeople
// must move the records from the old keys to the new, or they no longer match. ApplyPeopleCsv
// merges a spreadsheet into the lined-up records. Key texts are Latin-1 bytes in memory and UTF-8
// in the files.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(MailCore)
};
}  // namespace

namespace {

// The file holds a few hundred bytes a client; the largest pool has a few thousand.
constexpr std::size_t kMaxPeopleBytes = 16u << 20;

bool IsAtext(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    // The characters a dot-atom allows besides letters and digits. The dot is absent because
    // AddressProblem handles it by position, and the @ is absent so that a second one is refused.
    return std::u16string_view(u"!#$%&'*+-/=?^_`{|}~").find(c) != std::u16string_view::npos;
}

bool IsLdh(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-';
}

std::string Utf8OfLatin1(const std::string& latin1) {
    // A Latin-1 byte above 0x7F becomes two bytes, so E9 is written as C3 A9. Latin1OfUtf8 turns
    // it back when the file is read; without the pair a key with an accent would not equal the
    // pool's.
    return QString::fromLatin1(latin1).toStdString();
}

// Latin-1 bytes of a UTF-8 field; nothing when the text holds a character Latin-1 has not.
std::optional<std::string> Latin1OfUtf8(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    // The check must come before toLatin1, which cannot keep a character above 0xFF and would
    // yield a different key without an error. Characters beyond 16 bits arrive as surrogates and
    // are refused too.
    for (QChar c : text)
        if (c.unicode() > 0xFF) return std::nullopt;
    return text.toLatin1().toStdString();
}

QString LineBreakProblem(const QString& text) {
    if (text.contains(u'\r') || text.contains(u'\n')) return Texts::tr("holds a line break");
    return {};
}

// A CSV cell as the organiser meant it: blanks trimmed, and the ' that keeps a spreadsheet from
// reading it as a formula dropped.
QString CellText(const QString& cell) {
    QString t = cell.trimmed();
    // Only one leading ' is dropped, and only after trimming, so it is found behind blanks as
    // well.
    if (t.startsWith(u'\'')) t.remove(0, 1);
    return t;
}

void AppendPeopleCell(std::string& out, const QString& text) {
    AppendCsvTextField(out, text.toStdString());
}

std::optional<bool> FlagOf(const QString& cell) {
    const QString t = cell.toLower();
    if (t.isEmpty() || t == QStringLiteral("0") || t == QStringLiteral("no") ||
        t == QStringLiteral("false") || t == QStringLiteral("n"))
        return false;
    if (t == QStringLiteral("1") || t == QStringLiteral("yes") || t == QStringLiteral("true") ||
        t == QStringLiteral("y") || t == QStringLiteral("x"))
        return true;
    // Neither yes nor no: the caller must refuse it rather than guess. An empty cell is not this
    // case; it counts as no.
    return std::nullopt;
}

}  // namespace

QString PeoplePath(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("people"));
}

QString ClientKeyText(const ClientKey& key) {
    // The compact form adds no blanks or line breaks, so equal keys give equal texts. Name "Lee",
    // picks "Able" and "Baker" and twin 0 give ["Lee","Able\tBaker",0], the tab being escaped by
    // JSON.
    const QJsonArray array{QString::fromLatin1(key.name), QString::fromLatin1(key.picks), key.twin};
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::vector<ClientKey> ClientKeys(const PoolState& pool) {
    const int count = pool.clientCount.value();
    // One more than the clients, so that client c sits at index c. Even a pool with no clients
    // gives one element, which RekeyPeople relies on when it starts its search at begin() + 1.
    std::vector<ClientKey> keys(static_cast<std::size_t>(std::max(count, 0)) + 1);
    std::map<std::pair<std::string, std::string>, int> seen;
    std::vector<std::string> firstTen;
    for (int c = 1; c <= count; ++c) {
        firstTen.clear();
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i)
            firstTen.push_back(pool.picks[static_cast<std::size_t>(i)].player.substr(0, 10));
        // Sorting makes the key independent of the order in which the client's picks are stored.
        // The names are already cut to ten characters, so "Christopherson" counts as "Christophe".
        std::sort(firstTen.begin(), firstTen.end());
        ClientKey& key = keys[static_cast<std::size_t>(c)];
        key.name = pool.clients[static_cast<std::size_t>(c)].name;
        for (const std::string& s : firstTen) {
            if (!key.picks.empty()) key.picks += '\t';
            key.picks += s;
        }
        // The count before the increment is the twin number: the first client with this name and
        // picks gets 0, the next alike gets 1. It follows the pool's order, so reordering twins
        // swaps their records.
        key.twin = seen[{key.name, key.picks}]++;
    }
    return keys;
}

QString AddressProblem(const QString& address) {
    // No address is not a problem, since a client may have none. A caller that needs one, as
    // MailSetupProblem does for the sender, must test for empty itself.
    if (address.isEmpty()) return {};
    if (const QString lineBreak = LineBreakProblem(address); !lineBreak.isEmpty()) return lineBreak;
    if (address.toUtf8().size() > 254) return Texts::tr("is longer than 254 bytes");
    // The last @ divides the address, so an earlier one falls into the local part and IsAtext
    // refuses it: "a@b@c" is reported as holding "@" before the @.
    const qsizetype at = address.lastIndexOf(u'@');
    if (at < 0) return Texts::tr("has no @");
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (local.isEmpty()) return Texts::tr("has nothing before the @");
    if (local.size() > 64) return Texts::tr("has more than 64 characters before the @");
    if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(QStringLiteral("..")))
        return Texts::tr("has a dot at the start, at the end or twice before the @");
    for (QChar c : local) {
        if (c == u'.') continue;
        if (!IsAtext(c.unicode()))
            return Texts::tr(
                       "holds \"%1\" before the @ (one plain address: no name, quote, "
                       "comment or space)")
                .arg(c);
    }
    if (domain.isEmpty()) return Texts::tr("has no domain after the @");
    if (domain.size() > 253) return Texts::tr("has a domain longer than 253 characters");
    // Splitting keeps empty parts, so "example..org" and a domain ending in a dot are both
    // refused. A domain of one label passes.
    for (const QString& label : domain.split(u'.')) {
        if (label.isEmpty()) return Texts::tr("has an empty part in its domain");
        if (label.size() > 63) return Texts::tr("has a domain part longer than 63 characters");
        if (label.startsWith(u'-') || label.endsWith(u'-'))
            return Texts::tr("has a domain part that starts or ends with -");
        for (QChar c : label) {
            // IsLdh would refuse these characters anyway; testing them first lets the message tell
            // the organiser about the xn-- form.
            if (c.unicode() > 0x7F)
                return Texts::tr(
                    "has a domain that is not plain ASCII (write it in its "
                    "xn-- form)");
            if (!IsLdh(c.unicode())) return Texts::tr("holds \"%1\" in its domain").arg(c);
        }
    }
    return {};
}

QString DisplayNameProblem(const QString& name) {
    if (const QString lineBreak = LineBreakProblem(name); !lineBreak.isEmpty()) return lineBreak;
    if (name.contains(u'"')) return Texts::tr("holds a double quote");
    // Line breaks are control characters too, but were reported above under their own name. A tab
    // is refused here.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control) return Texts::tr("holds a control character");
    return {};
}

// The fields must be read in exactly the order FormatPeople writes them, so a change to one needs
// the same change in the other. The first bad record ends the reading with its number, counted
// from 1, and no records are returned.
std::vector<Person> ParsePeople(std::string_view bytes, const QString& fileName) {
    FieldReader reader(bytes, fileName);
    std::vector<Person> people;
    for (int record = 1; !reader.atEnd(); ++record) {
        reader.beginRecord(record);
        const auto fail = [&](const QString& why) -> FileError {
            return FileError(fileName, record, why);
        };
        Person p;
        const std::optional<std::string> name = Latin1OfUtf8(reader.readText());
        const std::optional<std::string> picks = Latin1OfUtf8(reader.readText());
        if (!name || !picks)
            throw fail(
                Texts::tr("The client's name or picks cannot be a "
                          "pool's (a character Latin-1 lacks)."));
        p.key.name = *name;
        p.key.picks = *picks;
        p.key.twin = reader.readInt16().value();
        p.address = QString::fromStdString(reader.readText());
        p.displayName = QString::fromStdString(reader.readText());
        p.paid = reader.readInt16().value() != 0;
        p.noMail = reader.readInt16().value() != 0;
        if (const QString why = AddressProblem(p.address); !why.isEmpty())
            throw fail(Texts::tr("The address \"%1\" %2.").arg(p.address, why));
        if (const QString why = DisplayNameProblem(p.displayName); !why.isEmpty())
            throw fail(Texts::tr("The display name %1.").arg(why));
        people.push_back(std::move(p));
    }
    return people;
}

std::string FormatPeople(const std::vector<Person>& people) {
    FieldWriter w;
    for (const Person& p : people) {
        // This drops index 0 of a list lined up with the pool, and clients of whom nothing is
        // known. PeopleOfPool makes blank records for those clients again.
        if (!p.holdsSomething()) continue;
        w.text(Utf8OfLatin1(p.key.name))
            .text(Utf8OfLatin1(p.key.picks))
            .number(static_cast<long long>(p.key.twin))
            .text(p.address.toStdString())
            .text(p.displayName.toStdString())
            .number(static_cast<long long>(p.paid ? 1 : 0))
            .number(static_cast<long long>(p.noMail ? 1 : 0))
            .endRecord();
    }
    return w.take();
}

std::vector<Person> ReadPeople(const QString& path) {
    if (!PathExists(path)) return {};
    return ParsePeople(ReadWholeFile(path, kMaxPeopleBytes), path);
}

void SavePeople(const QString& path, const std::vector<Person>& people) {
    // The whole file is replaced, so the list must hold every record that is to be kept, not just
    // the changed ones.
    WriteFileAtomically({path, FormatPeople(people), /*ownerOnly=*/true});
}

std::vector<Person> PeopleOfPool(const PoolState& pool, const std::vector<Person>& stored) {
    const std::vector<ClientKey> keys = ClientKeys(pool);
    std::vector<Person> result(keys.size());
    for (std::size_t c = 1; c < keys.size(); ++c) {
        // Name, picks and twin must all be equal. If two stored records share a key, the first one
        // counts.
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const Person& p) { return p.key == keys[c]; });
        result[c] = found != stored.end() ? *found : Person{};
        // Needed for the blank record, which would otherwise have no key and could not be found
        // again once saved.
        result[c].key = keys[c];
    }
    return result;
}

std::vector<Person> RekeyPeople(const PoolState& before, const PoolState& after,
                                const std::vector<Person>& stored) {
    const std::vector<ClientKey> old = ClientKeys(before);
    const std::vector<ClientKey> now = ClientKeys(after);
    std::vector<Person> result = stored;
    for (Person& p : result) {
        // Index 0 is skipped because its blank key belongs to no client. Each record is looked up
        // among the old keys before its own is changed, so two clients whose keys trade places are
        // both moved correctly.
        const auto at = std::find(old.begin() + 1, old.end(), p.key);
        if (at == old.end()) continue;  // not a client of this pool: kept as it was
        const auto c = static_cast<std::size_t>(at - old.begin());
        // Position links the two pools: a record found at old index 3 takes the new key at index
        // 3. If the new pool has fewer clients, the record keeps its old key.
        if (c < now.size()) p.key = now[c];
    }
    return result;
}

std::optional<FileContent> RekeyedPeopleFile(const PoolPaths& pair, const PoolState& before,
                                             const PoolState& after) {
    const QString path = PeoplePath(pair);
    if (!PathExists(path)) return std::nullopt;
    std::vector<Person> stored;
    try {
        stored = ReadPeople(path);
    } catch (const RinkbookError&) {
        return std::nullopt;
    }
    const std::vector<Person> rekeyed = RekeyPeople(before, after, stored);
    // Equal lists mean no key changed, so the caller has no file to commit.
    if (rekeyed == stored) return std::nullopt;
    return FileContent{path, FormatPeople(rekeyed), /*ownerOnly=*/true};
}

std::string FormatPeopleCsv(const std::vector<Person>& people) {
    std::string out = "Client,Picks,Email,Display Name,Paid,No Mail\r\n";
    for (const Person& p : people) {
        // Leaves out the unused index 0. Unlike FormatPeople, it keeps clients who have only a
        // key, so the organiser gets a row for each of them to fill in.
        if (p.key.name.empty() && p.key.picks.empty() && !p.holdsSomething()) continue;
        AppendPeopleCell(out, QString::fromLatin1(p.key.name).trimmed());
        out += ',';
        AppendPeopleCell(out, QString::fromLatin1(p.key.picks));
        out += ',';
        AppendPeopleCell(out, p.address);
        out += ',';
        AppendPeopleCell(out, p.displayName);
        out += p.paid ? ",1" : ",0";
        out += p.noMail ? ",1\r\n" : ",0\r\n";
    }
    return out;
}

std::vector<Person> ApplyPeopleCsv(const PoolState& pool, const std::vector<Person>& current,
                                   std::string_view csvBytes, const QString& fileName) {
    const CsvTable table = ReadCsv(DecodeSourceBytes(csvBytes).text, fileName);
    enum Column { Client, Picks, Email, Display, Paid, NoMail, Count };
    static const char16_t* const kHeaders[Count] = {u"client",       u"picks", u"email",
                                                    u"display name", u"paid",  u"no mail"};
    int column[Count];
    std::fill(std::begin(column), std::end(column), -1);
    for (int i = 0; i < table.header.cells.size(); ++i) {
        const QString h = table.header.cells[i].trimmed().toLower();
        // If a header occurs twice, the leftmost column counts. Columns with other headers are
        // ignored.
        for (int k = 0; k < Count; ++k)
            if (h == QStringView(kHeaders[k]) && column[k] < 0) column[k] = i;
    }
    if (column[Client] < 0)
        throw FileError(fileName, 0, Texts::tr("The file has no Client column."));

    // The rows are applied to this new list and not to the caller's, so an exception on a late row
    // leaves the earlier records untouched. Clients without a row keep what they had.
    std::vector<Person> people = PeopleOfPool(pool, current);
    std::map<std::pair<std::string, std::string>, int> rowsOfKey;
    for (const CsvRecord& row : table.records) {
        // Gives an empty text both for a missing column and for a row too short to reach it. Where
        // the difference matters, the code below tests the column itself.
        const auto cell = [&](int k) {
            return column[k] >= 0 && column[k] < row.cells.size() ? CellText(row.cells[column[k]])
                                                                  : QString();
        };
        const auto fail = [&](const QString& why) -> FileError {
            // The record number is 0 because the text itself names the line.
            return FileError(fileName, 0,
                             QStringLiteral("Line ") + QString::number(row.line) +
                                 QStringLiteral(": ") + why +
                                 QStringLiteral(" Nothing was changed."));
        };
        bool blank = true;
        for (const QString& c : row.cells) blank = blank && c.trimmed().isEmpty();
        // Must come before the client is looked up: a row of empty cells would otherwise be
        // refused as an unknown client.
        if (blank) continue;
        for (const QString& c : row.cells)
            if (!LineBreakProblem(c).isEmpty()) throw fail(Texts::tr("a cell holds a line break."));

        const QString clientName = cell(Client);
        const QString picks = cell(Picks);
        std::vector<std::size_t> matches;
        // Both sides are trimmed before comparing, as the export trims the names and cell() trims
        // what it reads. Without Picks, every client of that name is gathered, so that an
        // ambiguous row can be refused below.
        for (std::size_t c = 1; c < people.size(); ++c) {
            const ClientKey& key = people[c].key;
            if (QString::fromLatin1(key.name).trimmed() != clientName) continue;
            if (!picks.isEmpty() && QString::fromLatin1(key.picks).trimmed() != picks) continue;
            matches.push_back(c);
        }
        if (matches.empty())
            throw fail((picks.isEmpty() ? Texts::tr("the client \"%1\" is not in the pool.")
                                        : Texts::tr("the client \"%1\" is not in the pool with "
                                                    "those picks."))
                           .arg(clientName));
        std::size_t target = matches.front();
        if (picks.isEmpty()) {
            if (matches.size() > 1)
                throw fail(Texts::tr("two clients are named \"%1\"; give the row its Picks.")
                               .arg(clientName));
        } else {
            // Twins (the same name and picks) take the rows in their order.
            const int n = rowsOfKey[{clientName.toStdString(), picks.toStdString()}]++;
            // With two twins, the first row has n = 0 and takes the first match, the second has n
            // = 1 and takes the second, and a third with n = 2 is refused.
            if (n >= static_cast<int>(matches.size()))
                throw fail(
                    Texts::tr("the client \"%1\" has more rows than the pool has such clients.")
                        .arg(clientName));
            target = matches[static_cast<std::size_t>(n)];
        }
        Person& p = people[target];
        // A column that is absent leaves the field as it was, but an empty cell in a present
        // column clears it. A file with only Client and Paid therefore changes no addresses. The
        // display name and the flags follow the same rule.
        if (column[Email] >= 0) {
            const QString address = cell(Email);
            if (const QString why = AddressProblem(address); !why.isEmpty())
                throw fail(Texts::tr("the address \"%1\" %2.").arg(address, why));
            p.address = address;
        }
        if (column[Display] >= 0) {
            const QString name = cell(Display);
            if (const QString why = DisplayNameProblem(name); !why.isEmpty())
                throw fail(Texts::tr("the display name %1.").arg(why));
            p.displayName = name;
        }
        // The flag is a pointer into the record, so the copy of each pair still writes to the
        // person. An empty cell sets it to false.
        for (auto [k, flag] : {std::pair{Paid, &p.paid}, std::pair{NoMail, &p.noMail}}) {
            if (column[k] < 0) continue;
            const std::optional<bool> value = FlagOf(cell(k));
            if (!value)
                throw fail(QStringLiteral("\"") + cell(k) + QStringLiteral("\" is not 0 or 1 (") +
                           QString::fromUtf16(kHeaders[k]) + QStringLiteral(")."));
            *flag = *value;
        }
    }
    return people;
}

}  // namespace rinkbook
