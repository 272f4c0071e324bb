// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/season_settings.h"

#include <toml++/toml.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <string_view>

#include "base/errors.h"
#include "base/file_io.h"
#include "platform/address_rule.h"
#include "pool/publish_address.h"

namespace rinkbook {

namespace {
// Turns the text of a pool's settings file into a SeasonSettings and back. On the way in,
// ParseSeasonSettings gives the parsed TOML to Reader::read, which finds each key in the table
// built by SectionsOf and runs the reader that stores its value; rules that span several keys are
// checked after that. A refusal throws, so a caller gets complete settings or none. On the way
// out, FormatSeasonSettings feeds a Writer that drops values equal to their defaults, so changing
// a default in the struct also changes what saved files mean. A new setting needs both a reader in
// SectionsOf and a line in FormatSeasonSettings, or the next save loses it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PoolCore)
};
}  // namespace

namespace {

// A setting that cannot stand: names the key as the file has it.
[[noreturn]] void Refuse(const QString& fileName, const toml::node* at, const std::string& key,
                         const QString& why) {
    const int line = at ? static_cast<int>(at->source().begin.line) : 0;
    throw FileError(fileName, 0,
                    (line > 0 ? Texts::tr("Line %1: ").arg(line) : QString()) +
                        QStringLiteral("%1 %2").arg(QString::fromStdString(key), why));
}

// A string_view need not end in a NUL, so the length is passed along with the pointer.
QString Utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What one section's reader knows: for each key, how to take its node.
using KeyReader = std::function<void(const toml::node&, const std::string& key)>;

// One [section] of the file and the keys it may hold. A key absent from the map is refused by
// Reader::read, so this table is also the list of what the file may say.
struct Section {
    std::string name;
    std::map<std::string, KeyReader> keys;
};

// Checks one TOML value at a time and converts it, or refuses it with the key's name and line. It
// stores nothing itself: the lambdas of SectionsOf put the results in the settings. It must
// outlive those lambdas, which hold it by reference.
class Reader {
public:
    explicit Reader(QString fileName) : fileName_(std::move(fileName)) {}

    QString text(const toml::node& n, const std::string& key) const {
        // value_exact makes no conversion, so season = 2026 without quotes is refused and not
        // turned into a text. The other value readers use it for the same reason.
        const std::optional<std::string> v = n.value_exact<std::string>();
        if (!v) Refuse(fileName_, &n, key, Texts::tr("must be a quoted text."));
        // TOML can spell a NUL as an escape inside a quoted text, so a file with no such byte in
        // it can still yield one.
        if (v->find('\0') != std::string::npos)
            Refuse(fileName_, &n, key, Texts::tr("must not hold a NUL character."));
        return Utf8(*v);
    }
    QString oneOf(const toml::node& n, const std::string& key,
                  std::initializer_list<const char*> allowed) const {
        const QString v = text(n, key);
        // The allowed words are gathered in quotes while they are compared, so a refusal can list
        // them all. The comparison is exact: "Hold" does not pass for "hold".
        QStringList names;
        for (const char* a : allowed) {
            if (v == QLatin1String(a)) return v;
            names << QStringLiteral("\"%1\"").arg(QLatin1String(a));
        }
        Refuse(fileName_, &n, key,
               Texts::tr("must be one of %1.").arg(names.join(QStringLiteral(", "))));
    }
    bool flag(const toml::node& n, const std::string& key) const {
        const std::optional<bool> v = n.value_exact<bool>();
        if (!v) Refuse(fileName_, &n, key, Texts::tr("must be true or false."));
        return *v;
    }
    std::int64_t whole(const toml::node& n, const std::string& key, std::int64_t low,
                       std::int64_t high) const {
        // Both bounds are included. A value with a decimal point, such as 25.0, is a TOML float
        // and is refused even though it is whole.
        const std::optional<std::int64_t> v = n.value_exact<std::int64_t>();
        if (!v || *v < low || *v > high)
            Refuse(fileName_, &n, key,
                   QCoreApplication::translate("PoolCore", "must be a whole number from %1 to %2.")
                       .arg(low)
                       .arg(high));
        return *v;
    }
    // An amount of money: a whole number or one with cents, never below 0.
    std::int64_t cents(const toml::node& n, const std::string& key) const {
        double amount = 0;
        // TOML keeps integers and floats apart, so 10 and 12.50 arrive as different types and each
        // needs its own attempt.
        if (const auto i = n.value_exact<std::int64_t>())
            amount = static_cast<double>(*i);
        else if (const auto d = n.value_exact<double>())
            amount = *d;
        else
            Refuse(
                fileName_, &n, key,
                QCoreApplication::translate("PoolCore", "must be an amount such as 10 or 12.50."));
        // TOML also allows inf and nan. The finite test has to stand beside the range test because
        // every comparison with nan is false, which would let it through. The upper bound keeps
        // the cents at 100000000000000 or less, well within what a double holds exactly and an
        // int64 can store.
        if (!std::isfinite(amount) || amount < 0 || amount > 1e12)
            Refuse(fileName_, &n, key,
                   QCoreApplication::translate("PoolCore",
                                               "must be an amount from 0 to 1000000000000."));
        // Rounded and not cut: many decimal fractions have no exact double, so a product can land
        // just under the whole number of cents and truncation would lose one.
        return std::llround(amount * 100);
    }
    const toml::array& array(const toml::node& n, const std::string& key) const {
        const toml::array* a = n.as_array();
        if (!a)
            Refuse(fileName_, &n, key,
                   QCoreApplication::translate("PoolCore", "must be a list in square brackets."));
        return *a;
    }
    // Walks the file and not the table of known keys, so a misspelt name is refused and never
    // silently ignored. A key that is absent runs no reader and keeps its default. Each reader
    // sees only its own value, so a rule that involves two keys belongs after this call, in
    // ParseSeasonSettings.
    void read(const toml::table& root, const std::vector<Section>& sections) const {
        for (auto&& [name, node] : root) {
            const std::string section(name.str());
            // Tested before the lookup: "password" is in no table, so it would otherwise get the
            // plain "is not a section" message in place of the advice about where passwords live.
            // The same test is made again for the keys inside a section.
            if (section == "password") Refuse(fileName_, &node, section, KeyringText());
            const auto known = std::find_if(sections.begin(), sections.end(),
                                            [&](const Section& s) { return s.name == section; });
            if (known == sections.end())
                Refuse(fileName_, &node, QStringLiteral("[%1]").arg(Utf8(section)).toStdString(),
                       Texts::tr("is not a section of the pool's settings."));
            // A known name can still be written as a plain value, such as mail = 3, which has no
            // keys to walk.
            const toml::table* table = node.as_table();
            if (!table)
                Refuse(fileName_, &node, section,
                       Texts::tr("must be a section ([%1]).").arg(Utf8(section)));
            for (auto&& [k, value] : *table) {
                // Messages give the full dotted name, such as "mail.port", while the lookup below
                // uses the bare key within its section.
                const std::string key = section + "." + std::string(k.str());
                if (k.str() == "password") Refuse(fileName_, &value, key, KeyringText());
                const auto reader = known->keys.find(std::string(k.str()));
                if (reader == known->keys.end())
                    Refuse(fileName_, &value, key,
                           Texts::tr("is not a setting of [%1].").arg(Utf8(section)));
                reader->second(value, key);
            }
        }
    }
    const QString& fileName() const { return fileName_; }

    static QString KeyringText() {
        return Texts::tr(
            "is not kept in a pool's settings (a pool's folder may be shared): passwords live in "
            "the desktop's keyring, or come from password-command in the program's own settings.");
    }

private:
    QString fileName_;
};

// The readers keep references to `s` and `r`, which outlive them; the helpers below are copied in.
std::vector<Section> SectionsOf(SeasonSettings& s, const Reader& r) {
    using N = const toml::node&;
    using K = const std::string&;
    // Building the table changes no setting. The assignments happen later, when Reader::read calls
    // a lambda for a key that the file holds.
    std::vector<Section> sections;
    sections.push_back({"source",
                        {{"kind",
                          [&](N n, K k) {
                              s.source.kind = r.oneOf(n, k, {"league", "address", "file"});
                          }},
                         {"season",
                          [&](N n, K k) {
                              const QString v = r.text(n, k);
                              // Two numbers around one dash, the second exactly one more than the
                              // first: "2026-2027" passes, "2026-2028" fails because 2028 is not
                              // 2027. The length of 9 rules out the short form "2026-27". The
                              // flags a and b are read only after both conversions have set them,
                              // so the order of these conditions matters.
                              const QStringList years = v.split(QLatin1Char('-'));
                              bool a = false;
                              bool b = false;
                              if (years.size() != 2 || v.size() != 9 ||
                                  years[1].toInt(&b) != years[0].toInt(&a) + 1 || !a || !b)
                                  Refuse(r.fileName(), &n, k,
                                         Texts::tr("must be a season such as \"2026-2027\"."));
                              s.source.season = v;
                          }},
                         {"games",
                          [&](N n, K k) {
                              s.source.games = r.oneOf(n, k, {"regular", "playoffs"});
                          }},
                         {"league-url",
                          [&](N n, K k) {
                              // The league's statistics come over https, or from this machine.
                              const QString v = r.text(n, k);
                              if (const QString why = HttpsOnlyRefusal(v); !why.isEmpty())
                                  Refuse(r.fileName(), &n, k,
                                         QStringLiteral("\"%1\" %2").arg(v, why));
                              s.source.leagueUrl = v;
                          }},
                         {"address", [&](N n, K k) { s.source.address = r.text(n, k); }},
                         {"file", [&](N n, K k) { s.source.file = r.text(n, k); }}}});
    sections.push_back({"import",
                        {{"on-decrease",
                          [&](N n, K k) {
                              s.import.onDecrease = r.oneOf(n, k, {"hold", "apply"});
                          }},
                         {"on-unmatched",
                          [&](N n, K k) {
                              s.import.onUnmatched = r.oneOf(n, k, {"apply-matched", "hold"});
                          }},
                         {"date", [&](N n, K k) {
                              s.import.date = r.oneOf(n, k, {"today", "source"});
                          }}}});
    // Shared by the three published names. The lambdas that use it capture it by value, since it
    // is a local of this function and is gone by the time they run.
    const auto plainName = [&r](N n, K k) {
        const QString v = r.text(n, k);
        const QString problem = PublishedNameProblem(v);
        if (!problem.isEmpty())
            Refuse(r.fileName(), &n, k,
                   Texts::tr("must be a plain file name (no folder, no \"..\"): %1.").arg(problem));
        return v;
    };
    // A remote place is checked as the routine reads it: never a password in the address.
    const auto remote = [&r](N n, K k, RemoteAddressRead (*read)(const QString&)) {
        const QString v = r.text(n, k);
        // An empty text is accepted without being read as an address, so the key can stand in the
        // file with no place given.
        if (v.isEmpty()) return v;
        // The address is parsed only to find out whether it is acceptable. The setting keeps the
        // text as the file has it.
        const RemoteAddressRead a = read(v);
        if (!a.address) Refuse(r.fileName(), &n, k, Texts::tr("is refused: %1.").arg(a.problem));
        return v;
    };
    sections.push_back(
        {"publish",
         {{"folder", [&](N n, K k) { s.publish.folder = r.text(n, k); }},
          {"webdav",
           [&s, remote](N n, K k) { s.publish.webdav = remote(n, k, &ReadWebDavAddress); }},
          {"sftp", [&s, remote](N n, K k) { s.publish.sftp = remote(n, k, &ReadSftpAddress); }},
          {"kinds",
           [&](N n, K k) {
               // The defaults already hold all three kinds, so they are cleared first; otherwise
               // kinds = ["pdf"] would still publish html and csv. An empty list is accepted and
               // leaves no kind. A repeated kind is kept once, in the place where it first
               // appears.
               s.publish.kinds.clear();
               for (const toml::node& item : r.array(n, k)) {
                   const QString kind = r.oneOf(item, k, {"html", "csv", "pdf"});
                   if (!s.publish.kinds.contains(kind)) s.publish.kinds << kind;
               }
           }},
          {"html-name", [&s, plainName](N n, K k) { s.publish.htmlName = plainName(n, k); }},
          {"csv-name", [&s, plainName](N n, K k) { s.publish.csvName = plainName(n, k); }},
          {"pdf-name", [&s, plainName](N n, K k) { s.publish.pdfName = plainName(n, k); }}}});
    sections.push_back(
        {"notify",
         {{"desktop", [&](N n, K k) { s.notify.desktop = r.flag(n, k); }},
          {"mail", [&](N n, K k) {
               s.notify.mail = r.text(n, k);
               // A light check: empty is allowed, and anything else needs an "@" and no space.
               if (!s.notify.mail.isEmpty() && (!s.notify.mail.contains(QLatin1Char('@')) ||
                                                s.notify.mail.contains(QLatin1Char(' '))))
                   Refuse(r.fileName(), &n, k, Texts::tr("must be an e-mail address."));
           }}}});
    sections.push_back(
        {"mail",
         {{"server", [&](N n, K k) { s.mail.server = r.text(n, k); }},
          {"port", [&](N n, K k) { s.mail.port = static_cast<int>(r.whole(n, k, 1, 65535)); }},
          {"security",
           [&](N n, K k) {
               s.mail.security = r.oneOf(n, k, {"starttls", "tls", "none"});
           }},
          {"user", [&](N n, K k) { s.mail.user = r.text(n, k); }},
          {"from", [&](N n, K k) { s.mail.from = r.text(n, k); }},
          {"reply-to", [&](N n, K k) { s.mail.replyTo = r.text(n, k); }},
          {"page-url", [&](N n, K k) { s.mail.pageUrl = r.text(n, k); }},
          {"participants", [&](N n, K k) { s.mail.participants = r.flag(n, k); }}}});
    sections.push_back(
        {"pool",
         {{"title", [&](N n, K k) { s.pool.title = r.text(n, k); }},
          {"note", [&](N n, K k) { s.pool.note = r.text(n, k); }},
          {"language",
           [&](N n, K k) {
               s.pool.language = r.oneOf(n, k, {"en", "fr"});
           }},
          {"display-names", [&](N n, K k) { s.pool.displayNames = r.flag(n, k); }}}});
    sections.push_back({"prizes",
                        {{"fee", [&](N n, K k) { s.prizes.feeCents = r.cents(n, k); }},
                         {"currency", [&](N n, K k) { s.prizes.currency = r.text(n, k); }},
                         {"pot", [&](N n, K k) { s.prizes.potCents = r.cents(n, k); }},
                         {"splits",
                          [&](N n, K k) {
                              // Position matters here and equal values are kept, unlike the
                              // publish kinds: [50, 25, 25] stays three places. A 0 passes this
                              // range but is then refused by PrizesProblem, which has its own
                              // message for it.
                              s.prizes.splits.clear();
                              for (const toml::node& item : r.array(n, k))
                                  s.prizes.splits.push_back(
                                      static_cast<int>(r.whole(item, k, 0, 100)));
                          }},
                         {"amounts", [&](N n, K k) {
                              s.prizes.amountsCents.clear();
                              for (const toml::node& item : r.array(n, k))
                                  s.prizes.amountsCents.push_back(r.cents(item, k));
                          }}}});
    // One range for all five weights: whole numbers from 0 to 10.
    const auto weight = [&r](N n, K k) { return static_cast<int>(r.whole(n, k, 0, 10)); };
    sections.push_back(
        {"scoring",
         {{"goal", [&s, weight](N n, K k) { s.scoring.goal = weight(n, k); }},
          {"assist", [&s, weight](N n, K k) { s.scoring.assist = weight(n, k); }},
          {"win", [&s, weight](N n, K k) { s.scoring.win = weight(n, k); }},
          {"shutout", [&s, weight](N n, K k) { s.scoring.shutout = weight(n, k); }},
          {"ot-loss", [&s, weight](N n, K k) { s.scoring.otLoss = weight(n, k); }}}});
    return sections;
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string Quoted(const QString& text) {
    const std::string utf8 = text.toStdString();
    std::string out = "\"";
    for (const char c : utf8) {
        // Bytes of a multi-byte UTF-8 character are 0x80 or more and would be negative where char
        // is signed, which would make them look like control characters below. As unsigned they
        // reach the last branch and are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Builds the file's text in order. A section's header is held back until its first key is written,
// so a section with nothing but defaults leaves no trace. It keeps only a pointer to the section
// name, which has to live until then; the callers pass literals.
class Writer {
public:
    void section(const char* name) { pending_ = name; }
    void key(const char* key, const std::string& value) {
        if (pending_) {
            // The blank line goes between sections only, never at the top of the file.
            if (!out_.empty()) out_ += '\n';
            out_ += std::string("[") + pending_ + "]\n";
            pending_ = nullptr;
        }
        out_ += std::string(key) + " = " + value + '\n';
    }
    void text(const char* k, const QString& v, const QString& byDefault = {}) {
        if (v != byDefault) key(k, Quoted(v));
    }
    void flag(const char* k, bool v, bool byDefault = false) {
        if (v != byDefault) key(k, v ? "true" : "false");
    }
    void whole(const char* k, std::int64_t v, std::int64_t byDefault) {
        if (v != byDefault) key(k, std::to_string(v));
    }
    // Moves the text out, so it is the last call on a writer.
    std::string take() { return std::move(out_); }

private:
    const char* pending_ = nullptr;
    std::string out_;
};

}  // namespace

// Whole amounts carry no decimals and others carry exactly two: 1000 gives "10", 1250 gives
// "12.50". The zero padding matters for 1205, which must give "12.05"; as "12.5" it would read
// back as 1250. Expects an amount of 0 or more.
std::string MoneyText(std::int64_t cents) {
    std::string out = std::to_string(cents / 100);
    if (cents % 100 != 0) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, ".%02d", static_cast<int>(cents % 100));
        out += buffer;
    }
    return out;
}

std::optional<std::int64_t> ReadMoneyText(const QString& text) {
    // At most 13 digits before the point, so the multiplication by 100 below cannot overflow an
    // int64. The finer limit is tested on the result.
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,13})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = amount.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const std::int64_t whole = m.captured(1).toLongLong();
    // Padded on the right, so a single decimal counts as tenths: "12.5" gives "50" and 1250 cents,
    // and "12" gives "00" and 1200. The arithmetic stays in integers, so nothing is rounded.
    QString fraction = m.captured(2);
    while (fraction.size() < 2) fraction += QLatin1Char('0');
    const std::int64_t cents = whole * 100 + fraction.toInt();
    // The same ceiling as Reader::cents, so an amount accepted here can also be read back from the
    // file.
    if (cents > std::int64_t{100'000'000'000'000}) return std::nullopt;
    return cents;
}

QString SeasonSettingsPath(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("season"));
}

SeasonSettings ParseSeasonSettings(const std::string& text, const QString& fileName) {
    toml::table root;
    try {
        root = toml::parse(text, fileName.toStdString());
    } catch (const toml::parse_error& e) {
        // The parser's own exception is turned into a FileError, so callers have one type to catch
        // for bad syntax and refused values alike.
        throw FileError(
            fileName, 0,
            Texts::tr("Line %1: %2").arg(e.source().begin.line).arg(Utf8(e.description())));
    }
    SeasonSettings settings;
    const Reader reader(fileName);
    // The table of readers is a temporary that points into settings and reader; it is gone at the
    // end of this statement, while both of those live on.
    reader.read(root, SectionsOf(settings, reader));
    // The routine never follows "the current season", which turns on September 1.
    const toml::node* kind = root.at_path("source.kind").node();
    // Only the chosen kind makes its companion key necessary, and an empty text counts as missing.
    // Keys of the other kinds may stay in the file unused by this test. A refusal points at the
    // line of source.kind, which is there because the kind is empty without it.
    const auto needs = [&](const QString& value, const char* key, const char* why) {
        if (value.isEmpty())
            Refuse(fileName, kind, "source.kind",
                   QStringLiteral("\"%1\" needs source.%2 (%3).")
                       .arg(settings.source.kind, QLatin1String(key), QLatin1String(why)));
    };
    if (settings.source.kind == QLatin1String("league"))
        needs(settings.source.season, "season", "the league's season, such as \"2026-2027\"");
    if (settings.source.kind == QLatin1String("address"))
        needs(settings.source.address, "address", "an http or https address");
    if (settings.source.kind == QLatin1String("file"))
        needs(settings.source.file, "file", "the source file's path");
    // Asked of the file itself, because an empty [mail] or [scoring] runs no key reader and would
    // otherwise look the same as no section. FormatSeasonSettings relies on these marks to write
    // such a section again.
    settings.mail.present = root.contains("mail");
    settings.scoring.present = root.contains("scoring");
    // The prizes' keys hold together: the page shows what they add up to.
    if (const QString problem = PrizesProblem(settings.prizes); !problem.isEmpty())
        Refuse(fileName, root.get("prizes"), "prizes:", problem);
    return settings;
}

// Returns the first problem found. The sign of the fee and pot says whether they were given: a fee
// of 0 counts as given, so it still conflicts with a pot. With no prizes at all every test passes.
QString PrizesProblem(const SeasonSettings::Prizes& p) {
    if (p.feeCents >= 0 && p.potCents >= 0)
        return Texts::tr("Give either a fee or a fixed pot, not both.");
    if (!p.splits.empty() && !p.amountsCents.empty())
        return Texts::tr("Give either the splits in per cent or the amounts, not both.");
    for (int s : p.splits)
        if (s <= 0) return Texts::tr("Each split must be more than 0 per cent.");
    // Whole per cents must add up exactly: 50, 30 and 20 pass, while 33, 33 and 33 make 99 and are
    // refused.
    if (!p.splits.empty() && std::accumulate(p.splits.begin(), p.splits.end(), 0) != 100)
        return Texts::tr("The splits must total 100 per cent.");
    for (std::int64_t a : p.amountsCents)
        if (a < 0) return Texts::tr("An amount cannot be below 0.");
    if (!p.amountsCents.empty()) {
        if (p.potCents < 0) return Texts::tr("Amounts need a fixed pot to be taken from.");
        // The int64 start value sets the type of the sum; a plain 0 would add the cents up in an
        // int. The amounts may total less than the pot: 6000 and 3000 cents out of 10000 are
        // accepted.
        if (std::accumulate(p.amountsCents.begin(), p.amountsCents.end(), std::int64_t{0}) >
            p.potCents)
            return Texts::tr("The amounts total more than the pot.");
    }
    return {};
}

SeasonSettings ReadSeasonSettings(const QString& path) {
    // A missing file is the normal case of a pool with no settings, not an error. The path also
    // serves as the file name in any refusal.
    if (!PathExists(path)) return {};
    return ParseSeasonSettings(ReadWholeFile(path, 1 << 20), path);
}

std::string FormatSeasonSettings(const SeasonSettings& s) {
    // A fresh object supplies the defaults to compare with, so they are stated once, in the
    // struct. Values are written as given, without the checks of ParseSeasonSettings.
    const SeasonSettings d;
    Writer w;
    w.section("source");
    w.text("kind", s.source.kind);
    w.text("season", s.source.season);
    w.text("games", s.source.games, d.source.games);
    w.text("league-url", s.source.leagueUrl);
    w.text("address", s.source.address);
    w.text("file", s.source.file);
    w.section("import");
    w.text("on-decrease", s.import.onDecrease, d.import.onDecrease);
    w.text("on-unmatched", s.import.onUnmatched, d.import.onUnmatched);
    w.text("date", s.import.date, d.import.date);
    w.section("publish");
    w.text("folder", s.publish.folder);
    w.text("webdav", s.publish.webdav);
    w.text("sftp", s.publish.sftp);
    // The comparison includes order, so the same three kinds in another order are written out. No
    // kinds at all gives "[]", which keeps that choice apart from an absent key, which means all
    // three.
    if (s.publish.kinds != d.publish.kinds) {
        std::string list = "[";
        for (const QString& k : s.publish.kinds) list += (list.size() > 1 ? ", " : "") + Quoted(k);
        w.key("kinds", list + "]");
    }
    w.text("html-name", s.publish.htmlName, d.publish.htmlName);
    w.text("csv-name", s.publish.csvName, d.publish.csvName);
    w.text("pdf-name", s.publish.pdfName, d.publish.pdfName);
    w.section("notify");
    w.flag("desktop", s.notify.desktop);
    w.text("mail", s.notify.mail);
    w.section("mail");
    // A [mail] section of the pool's replaces the program's whole, so it is kept even when every
    // key in it has its default.
    if (s.mail.present)
        w.key("security", Quoted(s.mail.security));
    else
        w.text("security", s.mail.security, d.mail.security);
    w.text("server", s.mail.server);
    // Port 0 is the unset value and is left out; the reader accepts only 1 to 65535, so a written
    // 0 would be refused at the next load.
    w.whole("port", s.mail.port, 0);
    w.text("user", s.mail.user);
    w.text("from", s.mail.from);
    w.text("reply-to", s.mail.replyTo);
    w.text("page-url", s.mail.pageUrl);
    w.flag("participants", s.mail.participants);
    w.section("pool");
    w.text("title", s.pool.title);
    w.text("note", s.pool.note);
    w.text("language", s.pool.language);
    w.flag("display-names", s.pool.displayNames);
    w.section("prizes");
    // Tested against 0 and not against a default text, since -1 means absent and a fee of 0 is a
    // real value that has to be written.
    if (s.prizes.feeCents >= 0) w.key("fee", MoneyText(s.prizes.feeCents));
    w.text("currency", s.prizes.currency);
    if (s.prizes.potCents >= 0) w.key("pot", MoneyText(s.prizes.potCents));
    if (!s.prizes.splits.empty()) {
        // The list starts as "[", one character long, so a size above 1 means an item is already
        // there and a comma is due: 60 and 40 give "[60, 40]".
        std::string list = "[";
        for (const int p : s.prizes.splits)
            list += (list.size() > 1 ? ", " : "") + std::to_string(p);
        w.key("splits", list + "]");
    }
    if (!s.prizes.amountsCents.empty()) {
        std::string list = "[";
        for (const std::int64_t a : s.prizes.amountsCents)
            list += (list.size() > 1 ? ", " : "") + MoneyText(a);
        w.key("amounts", list + "]");
    }
    w.section("scoring");
    // All five weights are written together, even those at their defaults, so a section that was
    // present stays present. Without the mark, goal 1 and assist 1 alone would make the section
    // vanish on saving.
    if (s.scoring.present || s.scoring.hasRules()) {
        w.key("goal", std::to_string(s.scoring.goal));
        w.key("assist", std::to_string(s.scoring.assist));
        w.key("win", std::to_string(s.scoring.win));
        w.key("shutout", std::to_string(s.scoring.shutout));
        w.key("ot-loss", std::to_string(s.scoring.otLoss));
    }
    return w.take();
}

void SaveSeasonSettings(const QString& path, const SeasonSettings& settings) {
    // The whole text is built before the write begins, so a failure while formatting leaves the
    // file untouched.
    WriteFileAtomically({path, FormatSeasonSettings(settings)});
}

}  // namespace rinkbook
