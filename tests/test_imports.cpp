// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics import without windows: reading CSV and JSON sources, the name rules, matching,
// the preview and applying it to a pool.

#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "base/errors.h"
#include "imports/aliases.h"
#include "imports/csv_reader.h"
#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/import_report.h"
#include "imports/import_session.h"
#include "imports/player_names.h"
#include "imports/players_file.h"
#include "imports/source_text.h"
#include "imports/stats_source.h"
#include "pool/parsed_file.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "support/cli_run.h"
#include "support/failing_writer.h"
#include "support/folder_snapshot.h"
#include "support/pool_builder.h"
#include "support/temp_appdir.h"
#include "update/team_table.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Widens bytes to text one for one, byte 0xDC becoming U+00DC. The length comes from the view
// itself, so a view that does not end in a NUL works too. Names and codes handed out as
// std::string or std::string_view pass through here before they are compared with QString values.
QString Q(std::string_view latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

// Copies by length and not up to the first NUL. The UTF-16 samples and the rows about NUL
// characters hold zero bytes in the middle and would be cut short otherwise.
std::string Bytes(const QByteArray& b) {
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Each source read through here carries the name source.csv, JSON ones included, so the kind of a
// source has to be found from its content. The same name comes back in error messages, which is
// why unreadable() expects them to begin with "File: source.csv".
StatsSource Read(const QByteArray& bytes) {
    return ReadStatsSource(Bytes(bytes), QStringLiteral("source.csv"));
}

// A row as the tests compare it: "line NAME [CODES] total? POS games/goals/assists".
QString Describe(const SourceRow& r) {
    QStringList codes;
    for (std::string_view c : r.codes()) codes << Q(c);
    // The first three parts are present even when a row has no team, so a missing team shows as
    // empty brackets: "3 ULM [] 1/1/1".
    QStringList parts{QString::number(r.line), Q(r.name()),
                      QLatin1Char('[') + codes.join(QLatin1Char(',')) + QLatin1Char(']')};
    // The word total and the position appear only when the row has them. An expected text without
    // them therefore also checks that the row was not taken for a season total and that no
    // position was read.
    if (r.seasonTotal) parts << QStringLiteral("total");
    if (!r.position().empty()) parts << Q(r.position());
    parts << QStringLiteral("%1/%2/%3")
                 .arg(r.games.value())
                 .arg(r.goals.value())
                 .arg(r.assists.value());
    return parts.join(QLatin1Char(' '));
}

// Readable rows come first and refused ones after them, each group in its own order. Expected
// lists have to follow this: a source whose first eight elements are refused and whose ninth is
// good gives "9 G [] 1/2/3" before "refused 1: ...".
QStringList DescribeAll(const StatsSource& s) {
    QStringList out;
    for (const SourceRow& r : s.rows) out << Describe(r);
    for (const RefusedRow& r : s.refused)
        out << QStringLiteral("refused %1: %2").arg(r.line).arg(r.reason());
    return out;
}

// The message of the FileError that reading throws; empty when it reads.
QString ReadError(const QByteArray& bytes) {
    // Only FileError is turned into text. An exception of another type leaves this function and
    // fails the test, so a change of the thrown type does not go unnoticed.
    try {
        Read(bytes);
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

// The numbers stand as goals, assists, games, while the CSV samples put games first. {10, 10, 20}
// is ten goals and ten assists in twenty games. The pointers are borrowed: they have to stay valid
// until MakePool returns, which copies the text into the pick rows.
struct PickSpec {
    const char* player;
    const char* team;
    const char* position;
    int goals, assists, games;
};

// A pool whose clients hold the given picks, saved as pool.def/pool.dat in dir.
PoolState MakePool(const TempAppDir& dir, const std::vector<std::vector<PickSpec>>& clients) {
    // The first client's list sets the number of picks for the whole pool. There must be at least
    // one client, and each later list needs at least as many picks as the first, because the
    // callback below indexes without a check.
    return PoolBuilder(static_cast<int>(clients.size()), static_cast<int>(clients.front().size()))
        .date("12-14-1997")
        .picks([&clients](PickRow& r, const PickAt& at) {
            // PickAt counts clients and picks from 1 and the vectors from 0, so client 2, pick 1
            // reads clients[1][0].
            const PickSpec& p = clients[static_cast<std::size_t>(at.client - 1)]
                                       [static_cast<std::size_t>(at.k - 1)];
            r.player = p.player;
            // Brings the name to the stored width of 27 by adding blanks, or cuts a longer one:
            // "GALLANT, KIRK" has 13 characters and gets 14 blanks. Team and position are taken as
            // given, which is why the specs write one-letter positions with their blank, as "C ".
            r.player.resize(27, ' ');
            r.team = p.team;
            r.position = p.position;
            r.goals = p.goals;
            r.assists = p.assists;
            r.games = p.games;
            // Points are kept equal to goals plus assists in each row before the client totals are
            // built from them. The apply tests compare later points with this starting state.
            r.points = r.goals + r.assists;
        })
        .totals()
        .weekBase()
        .save(dir, QStringLiteral("pool"));
}

// Who was told of which change of a pool.
class RecordingObserver final : public PoolChangeObserver {
public:
    // Called before anything is written, so this entry stays in the list even when the save fails
    // afterwards. A failed import leaves exactly this one event, a successful one adds a second
    // from afterCommit.
    void beforeChange(const PoolPaths& pair) noexcept override {
        events << QStringLiteral("before ") + pair.dataPath;
    }
    // Adds to all three lists at once. reports and appdirs therefore have one entry for each
    // committed change and share an index, whereas events also holds the "before" entries and runs
    // ahead of them.
    void afterCommit(const PoolPaths& pair, const PoolChange& change) noexcept override {
        events << QString::fromLatin1(StoredText(change.kind)) + QLatin1Char(' ') + pair.dataPath;
        reports.push_back(change.report);
        appdirs << change.appdir;
    }
    QStringList events;
    std::vector<std::string> reports;
    QStringList appdirs;
};

// One player's match as the tests compare it.
QString DescribeMatch(const PlayerMatch& m, const StatsSource& s) {
    switch (m.status) {
        case MatchStatus::Unmatched:
            return QStringLiteral("unmatched");
        case MatchStatus::Ambiguous: {
            QStringList lines;
            for (int k : m.candidates) lines << QString::number(s.rows[k].line);
            return QStringLiteral("ambiguous ") + lines.join(QLatin1Char(','));
        }
        case MatchStatus::Matched:
            return QStringLiteral("%1/%2 line %3 team '%4'%5")
                .arg(QLatin1String(MatchHowWord(m.how)), QLatin1String(MatchByWord(m.by)))
                .arg(s.rows[m.row].line)
                .arg(Q(m.team), m.decrease ? QStringLiteral(" decrease") : QString());
    }
    return {};
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot whose name ends
// in _data is no test itself: it fills the table of rows for the slot of the same name without the
// ending, which then runs once for each row. A new test has to be declared here as well as defined
// below, or it is never run.
class ImportsTest : public QObject {
    Q_OBJECT
private slots:
    void decoding_data();
    void decoding();
    void delimiter_data();
    void delimiter();
    void csvRecords_data();
    void csvRecords();
    void csvRecordsInPieces_data();
    void csvRecordsInPieces();
    void decodingInPieces_data();
    void decodingInPieces();
    void largeSourceReadAsItsText_data();
    void largeSourceReadAsItsText();
    void unreadable_data();
    void unreadable();
    void columns_data();
    void columns();
    void csvNumbers_data();
    void csvNumbers();
    void json_data();
    void json();
    void names_data();
    void names();
    void teamCodes_data();
    void teamCodes();
    void matching_data();
    void matching();
    void distinctPoolPlayers();
    void aliases();
    void chosenRow();
    void applyWritesMatchedPlayers();
    void applyFailedSaveChangesNothing();
    void followUpThatFailsIsAFailure_data();
    void followUpThatFailsIsAFailure();
    void applyFollowUps();
    void playersFile();
    void playersFileDamaged_data();
    void playersFileDamaged();
    void matchingById();
    void applyRemembersPlayers();
    void parsedFromSource();
    void summaryText();
    void sourceFiles();
    void cliDryRunJson();
    void cliDecreaseRefused();
    void cliJsonItemsAndShortLists();
    void cliApplies();
    void cliErrors_data();
    void cliErrors();
    void cliFromStandardInput();
};

// ---- encodings ---------------------------------------------------------------------------------

void ImportsTest::decoding_data() {
    // The column names and types here must be the ones decoding() and decodingInPieces() fetch,
    // since QFETCH looks columns up by name while the test runs and the compiler cannot check
    // them.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    // The encoding travels through the table as an int, and the tests cast the decoder's answer to
    // int as well before comparing.
    const int utf8 = static_cast<int>(SourceEncoding::Utf8);
    const int cp1252 = static_cast<int>(SourceEncoding::Windows1252);
    // clang-format off
    QTest::newRow("ascii") << QByteArray("Player,G") << "Player,G" << utf8;
    QTest::newRow("utf-8") << QByteArray("J\xC3\xBCrgen \xC5\xA0imon") << QString::fromUtf8("Jürgen Šimon") << utf8;
    QTest::newRow("utf-8 bom dropped") << QByteArray("\xEF\xBB\xBFPlayer") << "Player" << utf8;
    // The explicit length is needed because UTF-16 text holds zero bytes, at the first of which a
    // QByteArray made from a bare literal would end. It counts the two bytes of the mark: 2 + 3
    // characters of 2 bytes = 8. The last pair, 60 01, is U+0160 with its low byte first.
    QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFEP\0l\0\x60\x01", 8) << QString::fromUtf8("PlŠ") << static_cast<int>(SourceEncoding::Utf16LE);
    QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\0P\x01\x60", 6) << QString::fromUtf8("PŠ") << static_cast<int>(SourceEncoding::Utf16BE);
    // 0x8A cannot begin a UTF-8 character, so the text falls to Windows-1252, where 0x8A, 0xFC and
    // 0x80 are Š, ü and €. Read as Latin-1, the first and the last would come out as control
    // characters.
    QTest::newRow("cp1252 letters") << QByteArray("\x8A" "imon M\xFCller \x80") << QString::fromUtf8("Šimon Müller €") << cp1252;
    QTest::newRow("cp1252 quotes") << QByteArray("\x93Kid\x94 \x9E") << QString::fromUtf8("“Kid” ž") << cp1252;
    // Windows-1252 assigns no character to these five bytes. They have to come through as the code
    // points of the same number instead of failing or turning into a replacement character.
    QTest::newRow("cp1252 undefined as latin-1") << QByteArray("\x81\x8D\x8F\x90\x9D") << QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D") << cp1252;
    // C3 A9 alone would be é in UTF-8, but the lone E9 at the end is not valid there. The choice
    // is made for the whole text, so the first two bytes are read again as two characters, Ã and
    // ©. A file is never a mix of both encodings.
    QTest::newRow("one bad byte makes all cp1252") << QByteArray("\xC3\xA9 \xE9") << QString::fromUtf8("Ã© é") << cp1252;
    // C3 announces a second byte that does not come. An unfinished character at the end counts as
    // invalid UTF-8 just as a wrong byte in the middle does.
    QTest::newRow("cut utf-8 sequence") << QByteArray("ab\xC3") << QString::fromUtf8("abÃ") << cp1252;
    // The mark is taken off even though the rest turns out not to be UTF-8. If it stayed, its
    // three bytes would be read as letters in front of "Player" and the header would no longer
    // name its column.
    QTest::newRow("utf-8 bom, then a bad byte") << QByteArray("\xEF\xBB\xBFPlayer;G\xE9") << QString::fromUtf8("Player;Gé") << cp1252;
    // Characters of one, four, two and three bytes in a row, ten bytes in all. In
    // decodingInPieces() a cut after a small number of bytes then falls inside each of the longer
    // ones at some piece size.
    QTest::newRow("utf-8 four bytes") << QByteArray("a\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC") << QString::fromUtf8("a😀é€") << utf8;
    // U+1F600 is the pair D83D DE00, stored here as 3D D8 00 DE; with the mark and two letters
    // that makes ten bytes. The literal is split in front of a and b because both are hex digits
    // and would otherwise be read as part of the escape before them.
    QTest::newRow("utf-16le surrogate pair") << QByteArray("\xFF\xFE" "a\0\x3D\xD8\x00\xDE" "b\0", 10) << QString::fromUtf8("a😀b") << static_cast<int>(SourceEncoding::Utf16LE);
    QTest::newRow("utf-16be surrogate pair") << QByteArray("\xFE\xFF\0a\xD8\x3D\xDE\x00\0b", 10) << QString::fromUtf8("a😀b") << static_cast<int>(SourceEncoding::Utf16BE);
    // clang-format on
}

void ImportsTest::decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    const SourceText decoded = DecodeSourceBytes(Bytes(bytes));
    QCOMPARE(decoded.text, text);
    QCOMPARE(static_cast<int>(decoded.encoding), encoding);
}

void ImportsTest::delimiter_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("delimiter");
    // clang-format off
    QTest::newRow("commas") << "Player,Team,GP,G,A" << ",";
    QTest::newRow("semicolons") << "Player;Team;GP;G;A" << ";";
    QTest::newRow("tabs") << "Player\tTeam\tGP\tG\tA" << "\t";
    // One comma inside a heading stands against four semicolons. The delimiter is the candidate
    // that occurs most often in the header line, not the first one found.
    QTest::newRow("most wins") << "Last, First;Team;GP;G;A" << ";";
    // With one of each, the order of preference decides: comma, then semicolon, then tab. This row
    // and the next two fix each pair of that order.
    QTest::newRow("comma beats semicolon on a tie") << "a,b;c" << ",";
    QTest::newRow("comma beats tab on a tie") << "a,b\tc" << ",";
    QTest::newRow("semicolon beats tab on a tie") << "a;b\tc" << ";";
    // A header of one column holds no delimiter at all. The comma is the fallback, so detection
    // always has an answer to give.
    QTest::newRow("none at all") << "Player" << ",";
    // The three semicolons inside the quotes outnumber the two commas outside, and the semicolon
    // wins. The count knows nothing of quoting; code that starts to respect quotes here would
    // change this result.
    QTest::newRow("quoted ones count too") << "\"P;l;a;y\",G,A" << ";";
    // clang-format on
}

void ImportsTest::delimiter() {
    QFETCH(QString, header);
    QFETCH(QString, delimiter);
    QCOMPARE(QString(DetectDelimiter(header)), delimiter);
}

// ---- the CSV reader ----------------------------------------------------------------------------

void ImportsTest::csvRecords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");  // "line: cell|cell", header first
    // clang-format off
    QTest::newRow("plain, LF") << "a,b\n1,2\n3,4\n" << QStringList{"1: a|b", "2: 1|2", "3: 3|4"};
    // CR LF must count as one line end. Taken as two it would put empty records between the rows
    // and number them 3 and 5 instead of 2 and 3.
    QTest::newRow("CR LF, no final line end") << "a,b\r\n1,2\r\n3,4" << QStringList{"1: a|b", "2: 1|2", "3: 3|4"};
    QTest::newRow("CR alone") << "a,b\r1,2\r3,4\r" << QStringList{"1: a|b", "2: 1|2", "3: 3|4"};
    QTest::newRow("blank lines before the header count") << "\n \r\n\t\na,b\n1,2" << QStringList{"4: a|b", "5: 1|2"};
    // After the header a blank line is handed on as a record and not swallowed. It is the layer
    // above that skips it and counts it. The joined text looks the same for no cell and for one
    // empty cell, so this row does not tell which of the two it is.
    QTest::newRow("blank data line is an empty record") << "a,b\n\n1,2" << QStringList{"1: a|b", "2: ", "3: 1|2"};
    QTest::newRow("quoted delimiter") << "a,b\n\"x,y\",2" << QStringList{"1: a|b", "2: x,y|2"};
    QTest::newRow("doubled quotes") << "a\n\"say \"\"hi\"\"\"" << QStringList{"1: a", "2: say \"hi\""};
    QTest::newRow("line break inside quotes") << "a,b\n\"one\r\ntwo\",2\n3,4" << QStringList{"1: a|b", "2: one\r\ntwo|2", "4: 3|4"};
    // Quoted and unquoted empty cells come out alike: three empty cells, joined by two bars.
    QTest::newRow("empty quoted field") << "a,b,c\n\"\",,\"\"" << QStringList{"1: a|b|c", "2: ||"};
    // A delimiter at the very end still opens one more cell, which is empty. Dropping it would
    // leave the record a column short.
    QTest::newRow("trailing delimiter") << "a,b\n1," << QStringList{"1: a|b", "2: 1|"};
    // Blanks in front of an opening quote do not stop it from opening a quoted field, and the
    // blank between the closing quote and the delimiter is dropped. The comma in "x,y" is
    // therefore protected although the field does not begin with the quote.
    QTest::newRow("blanks before an opening quote") << "a,b\n  \"x,y\" ,2" << QStringList{"1: a|b", "2: x,y|2"};
    // A quote opens a quoted field only at the field's start. In the middle of plain text it is an
    // ordinary character, so a name like this one does not swallow the rest of the file.
    QTest::newRow("quote inside a plain field is kept") << "a\nO\"Neil" << QStringList{"1: a", "2: O\"Neil"};
    QTest::newRow("text after a closing quote is kept") << "a\n\"Mac\"Kay" << QStringList{"1: a", "2: MacKay"};
    // The delimiter found in the header holds for the whole file. The comma in the data row is
    // then plain text, and "Smith, John" stays one cell.
    QTest::newRow("semicolon file keeps commas") << "Player;G\nSmith, John;3" << QStringList{"1: Player|G", "2: Smith, John|3"};
    QTest::newRow("tab file") << "Player\tG\n\"Smith\tJ\"\t3" << QStringList{"1: Player|G", "2: Smith\tJ|3"};
    // clang-format on
}

void ImportsTest::csvRecords() {
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    const CsvTable table = ReadCsv(text, QStringLiteral("t.csv"));
    QStringList got{QStringLiteral("%1: %2")
                        .arg(table.header.line)
                        .arg(table.header.cells.join(QLatin1Char('|')))};
    // Records and header are written in the same form and compared as one list, so a record too
    // many, one missing or one on the wrong line shows up in the same comparison.
    for (const CsvRecord& r : table.records)
        got << QStringLiteral("%1: %2").arg(r.line).arg(r.cells.join(QLatin1Char('|')));
    QCOMPARE(got, records);
}

// Text handed to the reader in pieces of every size cuts CR LF, quoted line breaks, doubled
// quotes and fields anywhere: the records are those of the whole text.
void ImportsTest::csvRecordsInPieces_data() {
    csvRecords_data();
}

void ImportsTest::csvRecordsInPieces() {
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    // A piece of one character separates every pair that belongs together, such as CR from LF or
    // the two quotes of a doubled one. The larger sizes shift the cuts and leave some of these
    // pairs whole.
    for (qsizetype piece = 1; piece <= 4; ++piece) {
        qsizetype at = 0;
        // The callback appends to what the reader still holds and must not replace it, and
        // returning false means that the text has ended. It ignores the size the reader asks for,
        // so the reader must cope with getting less. The last piece may be shorter, since mid()
        // stops at the end of the text.
        CsvReader reader(
            [&](QString& out, std::size_t) {
                if (at >= text.size()) return false;
                out += text.mid(at, piece);
                at += piece;
                return true;
            },
            QStringLiteral("t.csv"));
        // The header can be asked for before the first call of next(); the reader has by then
        // pulled as many pieces as it took to find it, blank lines in front included.
        QStringList got{QStringLiteral("%1: %2")
                            .arg(reader.header().line)
                            .arg(reader.header().cells.join(QLatin1Char('|')))};
        // One record object is reused for all calls, so next() has to replace its cells and its
        // line. Cells left over from the record before would appear in the joined text.
        for (CsvRecord r; reader.next(r);)
            got << QStringLiteral("%1: %2").arg(r.line).arg(r.cells.join(QLatin1Char('|')));
        // The piece size is part of the message because the loop hides it otherwise: the name of
        // the data row alone does not tell at which size the records went wrong.
        QVERIFY2(got == records, qPrintable(QStringLiteral("pieces of %1: ").arg(piece) +
                                            got.join(QStringLiteral(" / "))));
    }
}

// A source's bytes decoded a few at a time give its text whole: no character is cut between two
// pieces, whichever encoding it is in.
void ImportsTest::decodingInPieces_data() {
    decoding_data();
}

void ImportsTest::decodingInPieces() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    const std::string all = Bytes(bytes);
    for (std::size_t piece = 1; piece <= 6; ++piece) {
        SourceTextStream stream(all);
        // The encoding is already right before any text has been taken. In the row with one bad
        // byte that byte is the last of the source, so the choice cannot wait until the pieces
        // arrive: text already handed out as UTF-8 could not be taken back.
        QCOMPARE(static_cast<int>(stream.encoding()), encoding);
        QString got;
        // Counts the calls that delivered something. There may be at most as many as the source
        // has bytes, eight for "Player,G" in pieces of one, so a call that reports success without
        // moving on is caught.
        int pieces = 0;
        while (stream.appendTo(got, piece)) ++pieces;
        QCOMPARE(got, text);
        QVERIFY(pieces <= static_cast<int>(all.size()));
    }
}

// A source larger than the pieces it is read in, with a field longer than one, lines ending every
// way and characters of several bytes: read from its bytes, it is what its whole text gives.
void ImportsTest::largeSourceReadAsItsText_data() {
    QTest::addColumn<QString>("encoding");
    QTest::newRow("utf-8") << "utf-8";
    QTest::newRow("utf-16be") << "utf-16be";
    QTest::newRow("utf-16le") << "utf-16le";
    QTest::newRow("windows-1252") << "windows-1252";
}

void ImportsTest::largeSourceReadAsItsText() {
    QFETCH(QString, encoding);
    // The sample for this encoding is written with toLatin1() below. The two encodings agree on
    // the accented letters used here but not on Š, so names with characters outside Latin-1 are
    // left out when this is set.
    const bool latin1 = encoding == QLatin1String("windows-1252");
    QString text = QStringLiteral("\r\n \nPlayer;Team;Pos;GP;G;A\r\n");
    const QStringList ends{QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    // The loop is bound by the length of the text, not by a number of rows, so that the source
    // stays larger than one piece. Each k always gives the same row, which makes a failure
    // repeatable.
    for (int k = 0; text.size() < 300000; ++k) {
        // The first test that fits decides the shape of the name: k = 35 is divisible by 5 and by
        // 7 and gets the quoted form. Between them the shapes bring doubled quotes, characters of
        // up to four UTF-8 bytes and a line break inside a cell, spread over the whole text so
        // that piece borders meet them.
        const QString name =
            k % 5 == 0              ? QStringLiteral("\"J\u00E9r\u00F4me \"\"%1\"\" Roy\"").arg(k)
            : k % 7 == 0 && !latin1 ? QStringLiteral("\u0160imon\U0001F600 %1").arg(k)
            : k % 11 == 0           ? QStringLiteral("\"Two\r\nLines %1\"").arg(k)
                                    : QStringLiteral("Player %1").arg(k);
        // Every ninth row, k = 0 included, has "x" for assists and is refused. This way the
        // comparison also covers refused rows and the line numbers they report, not only the good
        // ones.
        text += name + QStringLiteral(";BOS/NYR;C;%1;%2;%3")
                           .arg(k % 82)
                           .arg(k % 50)
                           .arg(k % 9 ? QString::number(k % 60) : QStringLiteral("x"));
        // The three line ends take turns from row to row, so a single file holds all of them. A
        // wrong count at one kind would shift the line of every later row.
        text += ends[k % 3];
        // One cell of more than 100,000 characters that ends in a line break inside its quotes. It
        // starts a good way into the text and has to be put together from several pieces.
        if (k == 1000)
            text += QStringLiteral("\"Long ") + QString(100000, QLatin1Char('y')) +
                    QStringLiteral("\r\n\";SEA;D;1;2;3\n");
        // A repeated header after every fortieth row. These rows are skipped and counted, and the
        // count is compared below.
        if (k % 40 == 39) text += QStringLiteral("Player;Team;Pos;GP;G;A\r\n");
    }
    // The last row has no line end and an empty assists cell, which reads as 0. Its end is the end
    // of the input, so the reader must still hand it out when no more pieces come.
    text += QStringLiteral("Last One;TOR;D;1;2;");

    QByteArray bytes;
    if (encoding == QLatin1String("utf-8")) {
        bytes = text.toUtf8();
    } else if (latin1) {
        bytes = text.toLatin1();
    } else {
        const bool big = encoding == QLatin1String("utf-16be");
        bytes = big ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        // Walks over UTF-16 units and not over characters, so a surrogate pair is written as its
        // two units in their order. Only the two bytes within a unit change places between the two
        // encodings.
        for (QChar c : text) {
            const char hi = static_cast<char>(c.unicode() >> 8),
                       lo = static_cast<char>(c.unicode());
            bytes.append(big ? hi : lo).append(big ? lo : hi);
        }
    }
    // The yardstick: the same text read in one go, without decoding. Any difference to the rows
    // read from bytes comes from the decoding or from the piecewise reading.
    const StatsSource whole = ReadCsvSource(text, QStringLiteral("source.csv"));
    StatsSource read;
    // Catches the base class, because an unexpected error of any of the program's own types should
    // fail with its message here and not end the test without one.
    try {
        read = Read(bytes);
    } catch (const RinkbookError& e) {
        QFAIL(qPrintable(e.message()));
    }
    // Two empty results would be equal as well. These two checks make sure that the comparison
    // below is about thousands of rows and that some were refused.
    QVERIFY(whole.rows.size() > 5000);
    QVERIFY(!whole.refused.empty());
    QCOMPARE(DescribeAll(read), DescribeAll(whole));
    QCOMPARE(read.skipped, whole.skipped);
    // DescribeAll shows the normalised name, in which case and accents outside Latin-1 are gone.
    // The spelling as the source wrote it is compared on its own, so a damaged character that
    // normalising would drop is still noticed.
    for (std::size_t k = 0; k < whole.rows.size(); ++k)
        QCOMPARE(read.rows[k].spelling(), whole.rows[k].spelling());
    // The long name came through whole: 5 characters of "Long " and 100,000 letters make 100,005.
    // The line break in front of the closing quote is not counted, as it is trimmed from the end.
    QVERIFY(std::any_of(read.rows.begin(), read.rows.end(),
                        [](const SourceRow& r) { return r.spelling().size() == 100005; }));
}

void ImportsTest::unreadable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("empty") << QByteArray() << "The file is empty: it holds no header line.";
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n\t\n") << "The file is empty: it holds no header line.";
    // The message names the line where the quote was opened, 3, and not the end of the file where
    // the reader noticed. The opening line is the one the user has to look at.
    QTest::newRow("open quote at the end") << QByteArray("Player,GP,G,A\nA,1,1,1\n\"B,1,1,1\nC,1,1,1\n") << "The quote opened on line 3 is never closed.";
    QTest::newRow("NUL byte") << QByteArray("Player,GP,G,A\nA,1,1,1\nB\0,1,1,1\n", 32) << "Line 3 holds a NUL character: this is not a text file.";
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "Line 3 holds a NUL character: this is not a text file.";
    QTest::newRow("utf-16 without its mark") << QByteArray("P\0l\0a\0y\0e\0r\0", 12) << "Line 1 holds a NUL character: this is not a text file.";
    QTest::newRow("NUL after CR") << QByteArray("Player,GP,G,A\r\0", 15) << "Line 2 holds a NUL character: this is not a text file.";
    QTest::newRow("NUL after CR, cp1252") << QByteArray("Player\xE9\r\nA\r\r\0", 13) << "Line 4 holds a NUL character: this is not a text file.";
    QTest::newRow("utf-16le NUL after CR LF and CR") << QByteArray("\xFF\xFEP\0\r\0\n\0A\0\r\0\0\0", 14) << "Line 3 holds a NUL character: this is not a text file.";
    QTest::newRow("utf-16be NUL") << QByteArray("\xFE\xFF\0P\0\n\0\0", 8) << "Line 2 holds a NUL character: this is not a text file.";
    // The message repeats the header as it was split and names the delimiter. A wrongly detected
    // delimiter then shows at once, since the whole line would appear as one cell.
    QTest::newRow("no name column") << QByteArray("Team,GP,G,A\nNYR,1,1,1\n") << "The file has no name column (Player, Name, Player Name or Skater; or First Name and Last Name), so nothing was read.\rThe header, on line 1, read with \",\" between columns: \"Team\", \"GP\", \"G\", \"A\"";
    // A first name alone is no name column: the split form needs both of its columns.
    QTest::newRow("first name without last") << QByteArray("First Name;GP;G;A\n") << "The file has no name column (Player, Name, Player Name or Skater; or First Name and Last Name), so nothing was read.\rThe header, on line 1, read with \";\" between columns: \"First Name\", \"GP\", \"G\", \"A\"";
    // All missing columns are reported in one message, so the user need not mend them one by one.
    // Points are not accepted in place of goals and assists, and the tab is written as a word
    // because it could not be seen between quotes.
    QTest::newRow("numbers missing") << QByteArray("\nPlayer\tPTS\n") << "The file has no games column (GP, Games or Games Played), no goals column (G or Goals), no assists column (A or Assists), so nothing was read.\rThe header, on line 2, read with a tab between columns: \"Player\", \"PTS\"";
    QTest::newRow("malformed json") << QByteArray("[\n{\"goals\": 1,}\n]") << "The JSON cannot be read: object is missing after a comma on line 2.";
    QTest::newRow("malformed json after a number no double holds") << QByteArray("[{\"goals\": 1e400},\n-]") << "The JSON cannot be read: illegal number on line 2.";
    // The value of "data" counts only when it is an array. Here it is a number and there is no
    // "skaters", so the source is refused as a whole and does not pass for an empty list.
    QTest::newRow("json without players") << QByteArray("{\"data\": 3, \"total\": 0}") << "The JSON holds no list of players: neither an array nor an object whose \"data\" or \"skaters\" is one.";
    // clang-format on
}

void ImportsTest::unreadable() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // The complete message is compared. If the source were read after all, ReadError would give an
    // empty text and the test would fail as well. The \r stands between the file's line and the
    // reason.
    QCOMPARE(ReadError(bytes), QStringLiteral("File: source.csv\r") + message);
}

// ---- columns and rows --------------------------------------------------------------------------

void ImportsTest::columns_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("skipped");
    // clang-format off
    QTest::newRow("every field, points ignored") << QByteArray("Player,Team,Pos,GP,G,A,PTS\nKirk Gallant,PIT,LW,30,12,20,99\n")
        << QStringList{"2 GALLANT, KIRK [PIT] LW 30/12/20"} << 0;
    QTest::newRow("other names, any case, blanks around") << QByteArray(" skater ; TM ;position; Games Played ;goals;ASSISTS\nGallant, Kirk;pit;c;3;2;1\n")
        << QStringList{"2 GALLANT, KIRK [PIT] C 3/2/1"} << 0;
    QTest::newRow("team and position optional") << QByteArray("Name,GP,G,A\nGallant,3,2,1\n")
        << QStringList{"2 GALLANT [] 3/2/1"} << 0;
    // Player is taken before Name, G before Goals and GP before Games because they stand further
    // left. The values are therefore games 5, goals 1 and assists 2, and the 9 and the 7 are never
    // looked at.
    QTest::newRow("leftmost column wins") << QByteArray("Player,G,Name,Goals,GP,A,Games\nKirk Gallant,1,Other One,9,5,2,7\n")
        << QStringList{"2 GALLANT, KIRK [] 5/1/2"} << 0;
    QTest::newRow("first and last") << QByteArray("First Name,Last Name,GP,G,A\nPieter,van Houten,4,3,2\n,Ulm,1,1,1\nBenny,,1,0,0\n")
        << QStringList{"2 VAN HOUTEN, PIETER [] 4/3/2", "3 ULM [] 1/1/1", "4 BENNY [] 1/0/0"} << 0;
    QTest::newRow("first and last, short headers") << QByteArray("Last;First;GP;G;A\nGallant;Kirk;1;2;3\n")
        << QStringList{"2 GALLANT, KIRK [] 1/2/3"} << 0;
    QTest::newRow("a name column wins over first and last") << QByteArray("First,Last,Player,GP,G,A\nX,Y,Kirk Gallant,1,2,3\n")
        << QStringList{"2 GALLANT, KIRK [] 1/2/3"} << 0;
    // A row is a repeated header when its name cell holds the heading of the name column, in any
    // case and with blanks around. That is decided before the numbers are read, so "PLAYER,x,y,z"
    // is skipped and not refused for its x.
    QTest::newRow("repeated header rows skipped") << QByteArray("Player,GP,G,A\nA One,1,1,1\n player ,GP,G,A\nPLAYER,x,y,z\nB Two,2,2,2\n")
        << QStringList{"2 ONE, A [] 1/1/1", "5 TWO, B [] 2/2/2"} << 2;
    // With split names it is the last-name cell that is compared with its heading. "Bob,Last" is
    // skipped for that reason too, although its first name and its numbers look like a player's.
    QTest::newRow("split names: the last-name cell is checked") << QByteArray("First,Last,GP,G,A\nFirst,Last,GP,G,A\nBob,Last,1,1,1\n")
        << QStringList{} << 2;
    QTest::newRow("rows without a name skipped") << QByteArray("Player,GP,G,A\n,1,1,1\n  ,2,2,2\n\nC Three,3,3,3\n")
        << QStringList{"5 THREE, C [] 3/3/3"} << 3;
    // Cells missing at the end of a row count as empty, and an empty number is 0. The row is read
    // and not refused.
    QTest::newRow("short rows read as empty cells") << QByteArray("Player,Team,GP,G,A\nA One,NYR\n")
        << QStringList{"2 ONE, A [NYR] 0/0/0"} << 0;
    // Nothing of this name survives normalising, since Latin-1 has no place for its characters.
    // The refusal quotes the name as the source spelt it, as the normalised one would be empty.
    QTest::newRow("a name that keeps nothing is refused") << QByteArray("Player,GP,G,A\n\xE6\x9D\x8E\xE5\xB0\x8F,1,1,1\n")
        << QStringList{QString::fromUtf8("refused 2: the name \"\xE6\x9D\x8E\xE5\xB0\x8F\" holds nothing the pool can store")} << 0;
    QTest::newRow("line of a row after a multi-line cell") << QByteArray("Player,Team,GP,G,A\n\"A\nOne\",NYR,1,1,1\nB Two,NYR,x,1,1\n")
        << QStringList{"2 A\nONE [NYR] 1/1/1", "refused 4: games \"x\" is not a whole number of digits"} << 0;
    // clang-format on
}

void ImportsTest::columns() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, rows);
    QFETCH(int, skipped);
    const StatsSource s = Read(csv);
    QCOMPARE(DescribeAll(s), rows);
    QCOMPARE(s.skipped, skipped);
    // rowsRead() counts the readable and the refused rows together but not the skipped ones. The
    // expected list has one text for each of the first two, so its length is that number.
    QCOMPARE(s.rowsRead(), rows.size());
    QCOMPARE(s.kind, SourceKind::Csv);
}

void ImportsTest::csvNumbers_data() {
    QTest::addColumn<QByteArray>("cells");  // games,goals,assists
    QTest::addColumn<QString>("result");
    // clang-format off
    QTest::newRow("digits") << QByteArray("40,12,30") << "40/12/30";
    QTest::newRow("blanks and tabs around") << QByteArray(" 40 ,\t12\t,  30") << "40/12/30";
    QTest::newRow("empty is 0") << QByteArray(",,") << "0/0/0";
    QTest::newRow("blank is 0") << QByteArray("  , \t,") << "0/0/0";
    QTest::newRow("leading zeros") << QByteArray("007,0012,000") << "7/12/0";
    QTest::newRow("largest") << QByteArray("32767,32767,0") << "32767/32767/0";
    // 16384 + 16383 = 32767, just within the limit. The sum is bounded as well as each number
    // because points, which are goals plus assists, are stored in the pool too.
    QTest::newRow("sum at the limit") << QByteArray("1,16384,16383") << "1/16384/16383";
    QTest::newRow("above 32767") << QByteArray("32768,1,1") << "games 32768 is above 32767";
    // Twenty digits do not fit a 64-bit integer. The cell must still be reported as too large with
    // all its digits, and must not wrap round or be called something other than a number.
    QTest::newRow("far above") << QByteArray("1,99999999999999999999,1") << "goals 99999999999999999999 is above 32767";
    // Each value is allowed on its own, but 16384 + 16384 = 32768 is one too many. The message
    // gives the sum, since neither cell shows the problem alone.
    QTest::newRow("sum above 32767") << QByteArray("1,16384,16384") << "goals plus assists (32768) is above 32767";
    QTest::newRow("a sign") << QByteArray("-1,1,1") << "games \"-1\" is not a whole number of digits";
    QTest::newRow("a plus") << QByteArray("1,+1,1") << "goals \"+1\" is not a whole number of digits";
    QTest::newRow("a decimal") << QByteArray("1,1,1.0") << "assists \"1.0\" is not a whole number of digits";
    QTest::newRow("a blank inside") << QByteArray("1 2,1,1") << "games \"1 2\" is not a whole number of digits";
    // Only ordinary blanks and tabs are trimmed around a number; U+00A0 makes the cell invalid,
    // though in a name it counts as a blank. The literal is in two parts so that the digit 1 does
    // not become part of the hex escape.
    QTest::newRow("a no-break space") << QByteArray("\xC2\xA0" "1,1,1") << "games \"\u00A01\" is not a whole number of digits";
    // U+0661 is a decimal digit to Unicode and to functions such as QChar::isDigit. Only 0 to 9
    // are accepted here.
    QTest::newRow("other digits") << QByteArray("\xD9\xA1,1,1") << "games \"\u0661\" is not a whole number of digits";
    QTest::newRow("a dash for none") << QByteArray("1,-,1") << "goals \"-\" is not a whole number of digits";
    // The cells are checked in the order games, goals, assists, and the first bad one ends the
    // check. A row has a single reason, even if all three cells are wrong.
    QTest::newRow("the first bad cell names itself") << QByteArray("x,y,z") << "games \"x\" is not a whole number of digits";
    // clang-format on
}

void ImportsTest::csvNumbers() {
    QFETCH(QByteArray, cells);
    QFETCH(QString, result);
    const StatsSource s = Read("Player,GP,G,A\nA One," + cells + "\n");
    // Exactly one row was read, good or refused. The branches below rely on that when they take
    // the front of one of the two lists.
    QCOMPARE(s.rowsRead(), 1);
    if (s.rows.empty()) {
        QCOMPARE(s.refused.front().line, 2);
        QCOMPARE(s.refused.front().reason(), result);
    } else {
        const SourceRow& r = s.rows.front();
        QCOMPARE(QStringLiteral("%1/%2/%3")
                     .arg(r.games.value())
                     .arg(r.goals.value())
                     .arg(r.assists.value()),
                 result);
    }
}

// ---- JSON --------------------------------------------------------------------------------------

void ImportsTest::json_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");
    // clang-format off
    QTest::newRow("an array, full names") << QByteArray(R"([{"skaterFullName":"Kirk Gallant","teamAbbrevs":"NYR,PIT","positionCode":"L","gamesPlayed":30,"goals":12,"assists":20}])")
        << QStringList{"1 GALLANT, KIRK [NYR,PIT] L 30/12/20"};
    QTest::newRow("data wins over skaters") << QByteArray(R"({"data":[{"lastName":"One","gamesPlayed":1,"goals":1,"assists":1}],"skaters":[{"lastName":"Two","gamesPlayed":2,"goals":2,"assists":2}]})")
        << QStringList{"1 ONE [] 1/1/1"};
    // An object under "data" does not block the search: the list under "skaters" is used, as if
    // "data" were not there.
    QTest::newRow("skaters when data is no array") << QByteArray(R"({"data":{},"skaters":[{"lastName":"Two","gamesPlayed":2,"goals":2,"assists":2}]})")
        << QStringList{"1 TWO [] 2/2/2"};
    // A text may also be an object of translations, of which "default" is taken and others such as
    // "cs" are ignored. The team code is upper-cased as one from a CSV is.
    QTest::newRow("texts as objects with default") << QByteArray(R"([{"firstName":{"default":"Pieter","cs":"P"},"lastName":{"default":"van Houten"},"teamAbbrev":{"default":"sjs"},"positionCode":"D","gamesPlayed":4,"goals":3,"assists":2}])")
        << QStringList{"1 VAN HOUTEN, PIETER [SJS] D 4/3/2"};
    // A full name of blanks only must not win over the two parts, or the row would have no name.
    // It is treated as if the field were missing.
    QTest::newRow("an empty full name counts as absent") << QByteArray(R"([{"skaterFullName":" ","firstName":"Kirk","lastName":"Gallant","gamesPlayed":1,"goals":0,"assists":0}])")
        << QStringList{"1 GALLANT, KIRK [] 1/0/0"};
    // The fields are tried in the order teamAbbrevs, teamAbbrev, team, and an empty one passes the
    // question on. For the first player that gives BOS and not NYR. The slash separates codes here
    // as it does in a CSV.
    QTest::newRow("team fields in order") << QByteArray(R"([{"lastName":"A","teamAbbrevs":"","teamAbbrev":"BOS","team":"NYR","gamesPlayed":1,"goals":0,"assists":0},{"lastName":"B","team":"TOR/MTL","gamesPlayed":1,"goals":0,"assists":0}])")
        << QStringList{"1 A [BOS] 1/0/0", "2 B [TOR,MTL] 1/0/0"};
    // What counts is the value and not how it is written: 12.0 is 12 and 1e1 is 10. A fraction
    // such as 12.5 is refused in the next row.
    QTest::newRow("whole numbers written as reals") << QByteArray(R"([{"lastName":"A","gamesPlayed":12.0,"goals":1e1,"assists":0}])")
        << QStringList{"1 A [] 12/10/0"};
    // For JSON the "line" of a row is the position of its element, counted from 1, and refused
    // elements take up a position too. That is why the one good player is number 9. A count that
    // is null or a text is "not a number", whereas one that is absent is "missing".
    QTest::newRow("refusals keep their place") << QByteArray(R"([3,{"gamesPlayed":1,"goals":1,"assists":1},{"lastName":"A","gamesPlayed":12.5,"goals":1,"assists":1},{"lastName":"B","gamesPlayed":"12","goals":1,"assists":1},{"lastName":"C","gamesPlayed":null,"goals":1,"assists":1},{"lastName":"D","goals":1,"assists":1},{"lastName":"E","gamesPlayed":1,"goals":32767,"assists":1},{"lastName":"F","gamesPlayed":40000,"goals":0,"assists":0},{"lastName":"G","gamesPlayed":1,"goals":2,"assists":3}])")
        << QStringList{"9 G [] 1/2/3",
                       "refused 1: the element is not an object",
                       "refused 2: no name (skaterFullName, goalieFullName, firstName or lastName)",
                       "refused 3: games (gamesPlayed) 12.5 is not a whole number",
                       "refused 4: games (gamesPlayed) is not a number",
                       "refused 5: games (gamesPlayed) is not a number",
                       "refused 6: games (gamesPlayed) is missing",
                       "refused 7: goals plus assists (32768) is above 32767",
                       "refused 8: games 40000 is above 32767"};
    // Numbers outside the range of a double refuse only the row that uses them and are quoted as
    // written, -1E+400 included. C stays readable: one 1e400 is part of the name, the other is in
    // "points", which is not used. D has an escaped quote before its 1e400, so text inside a
    // string must not be taken for a number there either.
    QTest::newRow("numbers no double holds refuse their rows") << QByteArray(R"([{"lastName":"A","gamesPlayed":1e400,"goals":1,"assists":1},
{"lastName":"B","gamesPlayed":1,"goals":-1E+400,"assists":1},{"lastName":"C 1e400","gamesPlayed":1,"goals":1,"assists":1,"points":1e400},
{"lastName":"D\" 1e400","gamesPlayed":1,"goals":1,"assists":1e-400}])")
        << QStringList{"3 C 1E400 [] 1/1/1",
                       "refused 1: games (gamesPlayed) 1e400 is too large or too small to be a number",
                       "refused 2: goals (goals) -1E+400 is too large or too small to be a number",
                       "refused 4: assists (assists) 1e-400 is too large or too small to be a number"};
    // Negative counts are reported as below 0 whatever their size, so -40000 gets the same reason
    // as -2. Minus zero is equal to 0 and passes, which leaves D as the one readable row.
    QTest::newRow("negative numbers are no counts") << QByteArray(R"([{"lastName":"A","gamesPlayed":1,"goals":-2,"assists":0},{"lastName":"B","gamesPlayed":1,"goals":-40000,"assists":0},{"lastName":"C","gamesPlayed":-1,"goals":0,"assists":0},{"lastName":"D","gamesPlayed":1,"goals":0,"assists":-0}])")
        << QStringList{"4 D [] 1/0/0", "refused 1: goals -2 is below 0", "refused 2: goals -40000 is below 0", "refused 3: games -1 is below 0"};
    // The total equals the number of players listed, so the list is complete and is read. A total
    // larger than the list refuses the source, as cliJsonItemsAndShortLists shows.
    QTest::newRow("a total the list falls short of") << QByteArray(R"({"data":[{"lastName":"A","gamesPlayed":1,"goals":1,"assists":1}],"total":1})")
        << QStringList{"1 A [] 1/1/1"};
    QTest::newRow("season total") << QByteArray(R"([{"lastName":"A","teamAbbrevs":"TOT","gamesPlayed":1,"goals":0,"assists":0}])")
        << QStringList{"1 A [TOT] total 1/0/0"};
    // The mark and the white space in front do not keep the text from being recognised as JSON. An
    // empty array is a valid source without rows, in contrast to an empty file, which is an error.
    QTest::newRow("a mark before the text") << QByteArray("\xEF\xBB\xBF  \n[]") << QStringList{};
    // clang-format on
}

void ImportsTest::json() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    const StatsSource s = Read(json);
    QCOMPARE(s.kind, SourceKind::Json);
    QCOMPARE(DescribeAll(s), rows);
    QCOMPARE(s.rowsRead(), rows.size());
}

// ---- names -------------------------------------------------------------------------------------

void ImportsTest::names_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("normalised");
    // clang-format off
    QTest::newRow("first last") << "Kirk Gallant" << "GALLANT, KIRK";
    // Everything after the first blank is the family name, so names of several words stay
    // together: "Pieter" and "van Houten". A source that has two given names needs the comma form
    // to be read rightly.
    QTest::newRow("split at the first blank") << "Pieter van Houten" << "VAN HOUTEN, PIETER";
    QTest::newRow("last, first kept") << "van Houten, Pieter" << "VAN HOUTEN, PIETER";
    QTest::newRow("one word") << "Gallant" << "GALLANT";
    // Trimming has to come before the split. Otherwise the first blank would be the one in front
    // and the given name would be empty.
    QTest::newRow("trimmed first") << "  Kirk Gallant \t" << "GALLANT, KIRK";
    // Tabs, no-break spaces and runs of them count as one blank. The split happens at the first
    // run, and the double blank before Jr shrinks to one.
    QTest::newRow("blank runs") << "Kirk \t\u00A0 Gallant  Jr" << "GALLANT JR, KIRK";
    QTest::newRow("blanks around the comma") << "Gallant ,Kirk" << "GALLANT, KIRK";
    QTest::newRow("many blanks around the comma") << "Gallant \t ,\u00A0 Kirk" << "GALLANT, KIRK";
    QTest::newRow("sharp s") << "Max Straße" << "STRASSE, MAX";
    // Š and ř are not in Latin-1 and lose their carons, while á is and stays. Only what the pool
    // could not store is simplified.
    QTest::newRow("caron dropped") << QString::fromUtf8("Šimon Hořálek") << QString::fromUtf8("HORÁLEK, SIMON");
    QTest::newRow("latin-1 accents stay") << QString::fromUtf8("Jürgen Émond") << QString::fromUtf8("ÉMOND, JÜRGEN");
    // A u followed by a combining diaeresis is put together to ü first, and that exists in
    // Latin-1. Without this step the mark would be dropped, and the same name would come out
    // differently depending on how the source encodes it.
    QTest::newRow("decomposed composes first") << QString::fromUtf8("Ju\u0308rgen Mu\u0308ller") << QString::fromUtf8("MÜLLER, JÜRGEN");
    // Ł has no decomposition into L and a mark, so there is nothing to fall back on and the letter
    // goes altogether: KOWA and UKASZ.
    QTest::newRow("no decomposition: dropped") << QString::fromUtf8("Łukasz Kował") << "KOWA, UKASZ";
    // ÿ is in Latin-1 but its capital, U+0178, is not. The check for what can be stored thus has
    // to follow the upper-casing, after which the letter is reduced to a plain Y.
    QTest::newRow("y with diaeresis upper-cased out of latin-1") << QString::fromUtf8("Zoÿ Ny") << "NY, ZOY";
    QTest::newRow("ligature") << QString::fromUtf8("ﬁnn Olsen") << "OLSEN, FINN";
    // The given name survives and the family name does not, so the comma is left at the front. The
    // result is not empty, so the row is still a player, unlike the last row of this table, where
    // both halves vanish and no comma remains.
    QTest::newRow("other scripts dropped") << QString::fromUtf8("Ivan Иванов") << ", IVAN";
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("Ann 𝐁ell") << "BELL, ANN";
    // The raised r is a letter without an upper case of its own. It becomes a plain r only when it
    // is decomposed, so upper-casing once before that would leave a small letter in the name.
    QTest::newRow("a modifier letter is upper-cased once decomposed") << QString::fromUtf8("Kirk Galʳant") << "GALRANT, KIRK";
    QTest::newRow("an em space is a blank") << QString::fromUtf8("Kirk\u2003Gallant") << "GALLANT, KIRK";
    QTest::newRow("an ideographic space and a tab are blanks") << QString::fromUtf8("Kirk\u3000\tGallant  Jr") << "GALLANT JR, KIRK";
    QTest::newRow("an Ogham space mark is a blank") << QString::fromUtf8("Kirk\u1680Gallant") << "GALLANT, KIRK";
    QTest::newRow("a name of a script Latin-1 lacks is no name") << QString::fromUtf8("Иван Петров") << "";
    // clang-format on
}

void ImportsTest::names() {
    QFETCH(QString, source);
    QFETCH(QString, normalised);
    // Two steps make up a source name: the first puts the family name in front, the second folds
    // blanks, case and accents. Only source names take the first step, and the fixed checks below
    // run the second one alone.
    QCOMPARE(Q(NormalisePlayerName(SourceNameLastFirst(source))), normalised);
    // Pool and alias names are never reordered, only normalised.
    QCOMPARE(Q(NormalisePlayerName(QStringLiteral("Gallant  Kirk "))),
             QStringLiteral("GALLANT KIRK"));
    // The blanks that fill a pool name up to its stored width are removed. Without that no name
    // from a source would ever equal one from the pool.
    QCOMPARE(Q(NormalisePlayerName(QStringLiteral("GALLANT, KIRK              "))),
             QStringLiteral("GALLANT, KIRK"));
    // Putting the parts together trims them but changes neither case nor accents. That is left to
    // NormalisePlayerName, so the spelling of the source is still there to be shown and
    // remembered.
    QCOMPARE(SourceNameFromParts(QStringLiteral(" Kirk "), QStringLiteral(" Gallant ")),
             QStringLiteral("Gallant, Kirk"));
}

void ImportsTest::teamCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("total");
    QTest::addColumn<QString>("current");
    // clang-format off
    QTest::newRow("one") << "nyr" << "NYR" << false << "NYR";
    // Commas, slashes, blanks and tabs all separate codes, and runs of them give no empty codes.
    // The player's current team is the last code, here PIT.
    QTest::newRow("commas, slashes, blanks") << " MTL, tor/ BOS\tPIT " << "MTL TOR BOS PIT" << false << "PIT";
    QTest::newRow("none") << " , / " << "" << false << "";
    // A season total is not a team, so such a row has no current team. Matching takes the team
    // from the player's other rows instead.
    QTest::newRow("TOT") << "tot" << "TOT" << true << "";
    QTest::newRow("2TM") << "2TM" << "2TM" << true << "";
    QTest::newRow("12TM") << "12TM" << "12TM" << true << "";
    // Only digits followed by TM, and nothing else, mark a total. This row and the two after it
    // each lack one part of that and remain ordinary team codes.
    QTest::newRow("TM alone") << "TM" << "TM" << false << "TM";
    QTest::newRow("2T") << "2T" << "2T" << false << "2T";
    QTest::newRow("X2TM") << "X2TM" << "X2TM" << false << "X2TM";
    // TOT makes a row a season total only when it is the sole code. Next to another it is just a
    // code, and the last one is the current team.
    QTest::newRow("TOT is not the only code") << "TOT,NYR" << "TOT NYR" << false << "NYR";
    // clang-format on
}

void ImportsTest::teamCodes() {
    QFETCH(QString, text);
    QFETCH(QString, codes);
    QFETCH(bool, total);
    QFETCH(QString, current);
    // The team cell is quoted because some of the texts contain commas. Unquoted they would be
    // split into further columns and push the numbers out of place.
    const StatsSource s = Read("Player,Team,GP,G,A\nA One,\"" + text.toUtf8() + "\",1,1,1\n");
    const SourceRow& r = s.rows.at(0);
    QStringList got;
    for (std::string_view c : r.codes()) got << Q(c);
    QCOMPARE(got.join(QLatin1Char(' ')), codes);
    QCOMPARE(r.seasonTotal, total);
    QCOMPARE(Q(r.currentTeam()), current);
}

// ---- matching ----------------------------------------------------------------------------------

void ImportsTest::matching_data() {
    QTest::addColumn<QString>("pool");  // one player: "NAME|TEAM|POS", then "|G/A/GP" (0/0/1)
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("aliases");
    QTest::addColumn<QString>("match");
    const QByteArray header = "Player,Team,Pos,GP,G,A\n";
    // clang-format off
    QTest::newRow("exact, only") << "GALLANT, KIRK|PIT|LW" << header + "Kirk Gallant,PIT,L,30,12,20\n" << QByteArray() << "exact/only line 2 team 'PIT'";
    // A single candidate is taken without asking for its team. The match names no team then, which
    // is shown as ''.
    QTest::newRow("exact needs no team") << "GALLANT, KIRK|PIT|LW" << header + "Kirk Gallant,,L,30,12,20\n" << QByteArray() << "exact/only line 2 team ''";
    // The first ten characters of both names are "GALLANT, K". This comparison is made only when
    // no row has the exact name.
    QTest::newRow("first ten") << "GALLANT, KIRK|PIT|LW" << header + "Kirkland Gallant,PIT,L,30,12,20\n" << QByteArray() << "first ten/only line 2 team 'PIT'";
    QTest::newRow("first ten: a shorter name whole") << "ULM|BOS|D" << header + "Ulm,BOS,D,30,12,20\nUlm Benny,BOS,D,1,1,1\n" << QByteArray() << "exact/only line 2 team 'BOS'";
    // "ULM, B" has six characters, fewer than ten, so it is compared as a whole and "ULM, BENNY"
    // does not fit. Otherwise short names would match anyone whose name begins like theirs.
    QTest::newRow("first ten: short, no exact") << "ULM, B|BOS|D" << header + "Benny Ulm,BOS,D,30,12,20\n" << QByteArray() << "unmatched";
    // Both rows share the first ten characters and the first even has the right team. The exact
    // name still decides, before the looser comparison and the team are considered.
    QTest::newRow("exact before first ten") << "SMITH, JOHN|NYR|C" << header + "Johnny Smith,NYR,C,1,1,1\nJohn Smith,BOS,C,2,2,2\n" << QByteArray() << "exact/only line 3 team 'BOS'";
    // "SMITH, JOH" fits both rows. Several candidates found this way go through the same choice by
    // team as several exact ones do.
    QTest::newRow("first ten finds several") << "SMITH, JOHN|NYR|C" << header + "Johnny Smith,NYR,C,1,1,1\nJohnson Smith,BOS,C,2,2,2\n" << QByteArray() << "first ten/team line 2 team 'NYR'";
    // The alias wins over a row with the player's own name. Case and blanks in the aliases file do
    // not matter: both fields are normalised before they are compared.
    QTest::newRow("alias first") << "SMITH, JOHN|NYR|C" << header + "John Smith,NYR,C,1,1,1\nJon Smyth,NYR,C,2,2,2\n" << QByteArray("\"smith, john\",\"Smyth,  Jon\"\r\n") << "alias/only line 3 team 'NYR'";
    QTest::newRow("alias: the later record wins") << "SMITH, JOHN|NYR|C" << header + "John Smith,NYR,C,1,1,1\nJon Smyth,NYR,C,2,2,2\nJ Smith,NYR,C,3,3,3\n" << QByteArray("\"SMITH, JOHN\",\"SMYTH, JON\"\r\n\"SMITH, JOHN\",\"SMITH, J\"\r\n") << "alias/only line 4 team 'NYR'";
    // An alias whose name the source does not contain is passed over and does not end the search,
    // so the player's own name gets its turn.
    QTest::newRow("alias not in the source: exact") << "SMITH, JOHN|NYR|C" << header + "John Smith,NYR,C,1,1,1\n" << QByteArray("\"SMITH, JOHN\",\"SMYTH, JON\"\r\n") << "exact/only line 2 team 'NYR'";
    // The alias is normalised but not turned round: it becomes "JON SMYTH", while the source row
    // is "SMYTH, JON". An alias has to be written with the family name first.
    QTest::newRow("alias names are not reordered") << "SMITH, JOHN|NYR|C" << header + "Jon Smyth,NYR,C,2,2,2\n" << QByteArray("\"SMITH, JOHN\",\"Jon Smyth\"\r\n") << "unmatched";
    QTest::newRow("total row of a traded player") << "FERLAND, TERRY|BUF|LW" << header + "Terry Ferland,BUF,LW,10,3,4\nTerry Ferland,NYR,LW,20,5,6\nTerry Ferland,TOT,LW,30,8,10\nAnn Other,MTL,C,1,1,1\n" << QByteArray() << "exact/total line 4 team 'NYR'";
    // The total may stand before the rows it sums up. The last other row names two teams, and its
    // current one, the last code, is TOR.
    QTest::newRow("total row first, 2TM") << "FERLAND, TERRY|BUF|LW" << header + "Terry Ferland,2TM,LW,30,8,10\nTerry Ferland,BUF,LW,10,3,4\nTerry Ferland,NYR/TOR,LW,20,5,6\n" << QByteArray() << "exact/total line 2 team 'TOR'";
    QTest::newRow("total row: the last other naming a team") << "FERLAND, TERRY|BUF|LW" << header + "Terry Ferland,BUF,LW,10,3,4\nTerry Ferland,TOT,LW,30,8,10\nTerry Ferland,,LW,20,5,6\n" << QByteArray() << "exact/total line 3 team 'BUF'";
    QTest::newRow("total row alone: team stays") << "FERLAND, TERRY|BUF|LW" << header + "Terry Ferland,TOT,LW,30,8,10\n" << QByteArray() << "exact/only line 2 team ''";
    // With two totals neither can be taken for the season, so the rule for totals does not apply.
    // The team then picks the one row that says BUF.
    QTest::newRow("two total rows: then team") << "FERLAND, TERRY|BUF|LW" << header + "Terry Ferland,TOT,LW,30,8,10\nTerry Ferland,TOT,C,1,1,1\nTerry Ferland,BUF,LW,10,3,4\n" << QByteArray() << "exact/team line 4 team 'BUF'";
    // The pool's team is trimmed and upper-cased before it is compared, so "bos " agrees with BOS.
    QTest::newRow("team tells two players apart") << "SMITH, JOHN|bos |C" << header + "John Smith,NYR,C,1,1,1\nJohn Smith,BOS,D,2,2,2\n" << QByteArray() << "exact/team line 3 team 'BOS'";
    // Both rows name BOS, but only in the second is it the last code. A team the player has left
    // does not count.
    QTest::newRow("team by the current (last) code") << "SMITH, JOHN|BOS|C" << header + "John Smith,BOS/NYR,C,1,1,1\nJohn Smith,NYR/BOS,D,2,2,2\n" << QByteArray() << "exact/team line 3 team 'BOS'";
    QTest::newRow("position after team") << "SMITH, JOHN|NYR|LW" << header + "John Smith,NYR,C,1,1,1\nJohn Smith,NYR,L,2,2,2\nJohn Smith,BOS,LW,3,3,3\n" << QByteArray() << "exact/position line 3 team 'NYR'";
    QTest::newRow("position as a new pool stores it") << "SMITH, JOHN|NYR| lw" << header + "John Smith,NYR,C,1,1,1\nJohn Smith,NYR,L,2,2,2\nJohn Smith,BOS,LW,3,3,3\n" << QByteArray() << "exact/position line 3 team 'NYR'";
    // If no row agrees with the team, position is not tried on the full list. The player stays
    // ambiguous and waits for a choice by hand.
    QTest::newRow("no team agrees: ambiguous") << "SMITH, JOHN|TOR|C" << header + "John Smith,NYR,C,1,1,1\nJohn Smith,BOS,C,2,2,2\n" << QByteArray() << "ambiguous 2,3";
    // "Center" and "C" agree with the pool's position alike, so two rows are left. Matching does
    // not settle this by taking the first.
    QTest::newRow("team and position agree twice") << "SMITH, JOHN|NYR|C" << header + "John Smith,NYR,C,1,1,1\nJohn Smith,NYR,Center,2,2,2\n" << QByteArray() << "ambiguous 2,3";
    QTest::newRow("positions missing: ambiguous") << "SMITH, JOHN|NYR|C" << header + "John Smith,NYR,,1,1,1\nJohn Smith,NYR,,2,2,2\n" << QByteArray() << "ambiguous 2,3";
    QTest::newRow("refused rows are no candidates") << "SMITH, JOHN|NYR|C" << header + "John Smith,NYR,C,x,1,1\nJohn Smith,BOS,C,2,2,2\n" << QByteArray() << "exact/only line 3 team 'BOS'";
    // The pool stores three characters for a team, so a longer code is cut to what would be
    // written.
    QTest::newRow("team cut to three") << "SMITH, JOHN|ANA|C" << header + "John Smith,ANAH,C,1,1,1\n" << QByteArray() << "exact/only line 2 team 'ANA'";
    QTest::newRow("accents outside latin-1 match") << "SIMON, PETR|PIT|C" << header + "Petr \xC5\xA0imon,PIT,C,1,1,1\n" << QByteArray() << "exact/only line 2 team 'PIT'";
    // Á can be stored in Latin-1 and is therefore part of the name. KOLÁK and KOLAK differ within
    // the first ten characters, so the looser comparison does not join them either.
    QTest::newRow("latin-1 accents must agree") << "KOLAK, JAN|PIT|C" << header + "Jan Kol\xC3\xA1k,PIT,C,1,1,1\n" << QByteArray() << "unmatched";
    QTest::newRow("latin-1 pool name") << QString::fromUtf8("MÜLLER, JAN|PIT|C") << header + "Jan M\xC3\xBCller,PIT,C,1,1,1\n" << QByteArray() << "exact/only line 2 team 'PIT'";
    QTest::newRow("not there") << "GALLANT, KIRK|PIT|LW" << header + "Ann Other,PIT,L,30,12,20\n" << QByteArray() << "unmatched";
    // The pool has 10 goals and the source 9. One falling number is enough for the mark, although
    // games and assists have gone up. The match itself still stands.
    QTest::newRow("fewer goals: decrease") << "GALLANT, KIRK|PIT|LW|10/20/30" << header + "Kirk Gallant,PIT,L,31,9,21\n" << QByteArray() << "exact/only line 2 team 'PIT' decrease";
    QTest::newRow("fewer assists: decrease") << "GALLANT, KIRK|PIT|LW|10/20/30" << header + "Kirk Gallant,PIT,L,31,11,19\n" << QByteArray() << "exact/only line 2 team 'PIT' decrease";
    QTest::newRow("fewer games: decrease") << "GALLANT, KIRK|PIT|LW|10/20/30" << header + "Kirk Gallant,PIT,L,29,11,21\n" << QByteArray() << "exact/only line 2 team 'PIT' decrease";
    QTest::newRow("the same: no decrease") << "GALLANT, KIRK|PIT|LW|10/20/30" << header + "Kirk Gallant,PIT,L,30,10,20\n" << QByteArray() << "exact/only line 2 team 'PIT'";
    // A pool row has at least one game, so 0 games from a source is taken as 1 before it is
    // compared. Without that, a player who has not played yet would be reported as falling from 1
    // to 0.
    QTest::newRow("0 games count as 1") << "GALLANT, KIRK|PIT|LW|0/0/1" << header + "Kirk Gallant,PIT,L,0,0,0\n" << QByteArray() << "exact/only line 2 team 'PIT'";
    QTest::newRow("points may fall with the rest") << "GALLANT, KIRK|PIT|LW|10/20/30" << header + "Kirk Gallant,PIT,L,30,10,0\n" << QByteArray() << "exact/only line 2 team 'PIT' decrease";
    // clang-format on
}

void ImportsTest::matching() {
    QFETCH(QString, pool);
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, aliases);
    QFETCH(QString, match);
    const QStringList parts = pool.split(QLatin1Char('|'));
    // The names pass as Latin-1 because the pool stores them so. The three strings are kept in
    // variables since PickSpec only points to their characters.
    const std::string name = parts[0].toLatin1().toStdString();
    const std::string team = parts[1].toLatin1().toStdString();
    const std::string position = parts[2].toLatin1().toStdString();
    // Rows of the table without a fourth part start at no goals, no assists and one game, so that
    // they can show a decrease only if a source gives fewer than that.
    const QStringList values = parts.value(3, QStringLiteral("0/0/1")).split(QLatin1Char('/'));
    TempAppDir dir(false);
    // A second player fills the client.
    PoolState p = MakePool(dir, {{{name.c_str(), team.c_str(), position.c_str(), values[0].toInt(),
                                   values[1].toInt(), values[2].toInt()},
                                  {"ZED, ZACK", "NYR", "C ", 0, 0, 1}}});
    const StatsSource s = Read(csv);
    const ImportPreview preview =
        MatchPool(p, s, ParseAliases(Bytes(aliases), QStringLiteral("aliases.txt")));
    // The player under test is the first, and the filler has no row in the sources. Both are
    // listed, since a preview has an entry for unmatched players too.
    QCOMPARE(preview.players.size(), std::size_t{2});
    QCOMPARE(DescribeMatch(preview.players[0], s), match);
}

void ImportsTest::distinctPoolPlayers() {
    TempAppDir dir(false);
    // Pick rows are numbered through from 1 across the clients: the first client has rows 1 to 3
    // and the second 4 to 6. The pick without a name is left out, and row 5 is the same player as
    // row 1 once case and blanks are normalised. The six rows thus hold three players, and a
    // different team does not make a second player.
    const PoolState pool = MakePool(dir, {{{"GALLANT, KIRK", "pit", "LW", 1, 2, 3},
                                           {"", "", "", 0, 0, 1},
                                           {"ULM, BENNY", "BOS", "D ", 5, 6, 7}},
                                          {{"ULM, BENNY", "TOR", "C ", 9, 9, 9},
                                           {"Gallant,  Kirk", "NYR", "C ", 0, 0, 1},
                                           {"ZED, ZACK", "NYR", "C ", 0, 0, 1}}});
    const std::vector<PoolPlayer> players = DistinctPoolPlayers(pool);
    QCOMPARE(players.size(), std::size_t{3});
    // Order of first appearance; team, position and values of the first row; every row listed.
    QCOMPARE(Q(players[0].name), QStringLiteral("GALLANT, KIRK"));
    QCOMPARE(Q(players[0].team), QStringLiteral("PIT"));
    QCOMPARE(players[0].rows, (std::vector<int>{1, 5}));
    QCOMPARE(Q(players[1].name), QStringLiteral("ULM, BENNY"));
    QCOMPARE(Q(players[1].team), QStringLiteral("BOS"));
    QCOMPARE(players[1].goals.value(), 5);
    QCOMPARE(players[1].rows, (std::vector<int>{3, 4}));
    QCOMPARE(Q(players[2].name), QStringLiteral("ZED, ZACK"));
}

void ImportsTest::aliases() {
    // The first and the third record have the same key once "Smith,John" is normalised, so the
    // table has two entries and the later record counts. The second mixes encodings within one
    // line: its key is Latin-1 and its value UTF-8, so the encoding is decided field by field.
    const AliasTable t = ParseAliases(
        "\"Smith,John\",\"SMYTH, JON\"\r\n\"  m\xFC"
        "ller , jan \",\"M\xC3\xBCLLER, J\"\r\n"
        "\"SMITH, JOHN\",\"Smith, J.\"\r\n",
        QStringLiteral("aliases.txt"));
    QCOMPARE(t.size(), std::size_t{2});
    QCOMPARE(Q(t.at("SMITH, JOHN")), QStringLiteral("SMITH, J."));
    // A field in UTF-8 is read as such; the program's own Latin-1 as Latin-1.
    QCOMPARE(Q(t.at("M\xDCLLER, JAN")), QString::fromUtf8("MÜLLER, J"));
    // A line of one name says which file and line, and what a line holds.
    try {
        ParseAliases("\"A, B\",\"C, D\"\r\n\"E, F\"\r\n", QStringLiteral("aliases.txt"));
        QFAIL("a line of one name was read");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), QStringLiteral("aliases.txt"));
        QVERIFY2(e.reason().startsWith(QStringLiteral("Line 2: each line holds two quoted names")),
                 qPrintable(e.reason()));
    }

    TempAppDir dir(false);
    const QString path = dir.file(QStringLiteral("aliases.txt"));
    // A missing aliases file is an empty table and no error here, as it is created only when
    // something is first remembered.
    QVERIFY(LoadAliases(path).empty());
    dir.write(QStringLiteral("aliases.txt"), "\"A, B\",\"C, D\"");  // no line end typed
    // The file ends without a line end. Appending has to supply it first, or the new record would
    // be joined to the last line and both would be lost.
    AppendAliases(path, {{"SMITH, JOHN", "SMYTH, JON"}, {"ULM", "ULM, BENNY"}});
    QCOMPARE(dir.read(QStringLiteral("aliases.txt")),
             std::string("\"A, B\",\"C, D\"\r\n\"SMITH, JOHN\",\"SMYTH, JON\"\r\n"
                         "\"ULM\",\"ULM, BENNY\"\r\n"));
    QCOMPARE(LoadAliases(path).size(), std::size_t{3});
    // A quoted field cannot contain a double quote. The record is refused instead of being written
    // in a form that would not read back as the same name.
    QVERIFY_THROWS_EXCEPTION(RinkbookError, FormatAliasRecord("A \"KID\" B", "A"));
}

void ImportsTest::chosenRow() {
    TempAppDir dir(false);
    const PoolState pool = MakePool(
        dir, {{{"SMITH, JOHN", "TOR", "C ", 5, 5, 10}, {"GALLANT, KIRK", "PIT", "LW", 5, 5, 10}}});
    // John Smith is ambiguous: two rows have his name and neither is from TOR. "GALANT, KIRK"
    // differs from the pool's name within the first ten characters, so that player is unmatched.
    // Each of the two states is then resolved by hand.
    const StatsSource s = Read(
        "Player,Team,Pos,GP,G,A\nJohn Smith,NYR,C,11,6,6\nJohn Smith,BOS,C,12,7,7\n"
        "Kirk Galant,PIT,L,1,1,1\nKirk Galant,NYR,L,2,2,2\nKirk Galant,TOT,L,3,3,3\n");
    ImportPreview preview = MatchPool(pool, s, {});
    QCOMPARE(preview.ambiguous, 1);
    QCOMPARE(preview.unmatched, 1);
    ChooseSourceRow(preview, s, 0, 1);
    QCOMPARE(DescribeMatch(preview.players[0], s),
             QStringLiteral("chosen/chosen line 3 team 'BOS'"));
    // A chosen total row takes the last team of the rows of its name; its games fell: decrease.
    ChooseSourceRow(preview, s, 1, 4);
    QCOMPARE(DescribeMatch(preview.players[1], s),
             QStringLiteral("chosen/chosen line 6 team 'NYR' decrease"));
    // Each choice must also move the counters of the preview, not only change the player's entry.
    // One player leaves the ambiguous and one the unmatched, and of the two only the second falls,
    // from 10 games to 3.
    QCOMPARE(preview.matched, 2);
    QCOMPARE(preview.ambiguous, 0);
    QCOMPARE(preview.unmatched, 0);
    QCOMPARE(preview.decreasing, 1);
}

// ---- applying ----------------------------------------------------------------------------------

void ImportsTest::applyWritesMatchedPlayers() {
    TempAppDir dir(false);
    // Two of the players are held by both clients, so the players and the rows that change differ
    // in number: 2 players, 4 rows. The remaining two rows belong to an ambiguous and an unmatched
    // player and must stay as they are.
    PoolState pool = MakePool(dir, {{{"GALLANT, KIRK", "PIT", "LW", 10, 10, 20},
                                     {"FERLAND, TERRY", "BUF", "LW", 5, 5, 20},
                                     {"NOBODY, NED", "NYR", "C ", 7, 7, 20}},
                                    {{"FERLAND, TERRY", "BUF", "LW", 5, 5, 20},
                                     {"ULM, BENNY", "BOS", "D ", 1, 1, 20},
                                     {"GALLANT, KIRK", "PIT", "LW", 10, 10, 20}}});
    // ApplyImport changes the pool it is given, so the earlier points have to be copied now for
    // the check of the week at the end.
    const PoolState before = pool;
    const StatsSource s = Read(
        "Player;Team;Pos;GP;G;A\nKirk Gallant;PIT;L;21;11;12\nTerry Ferland;BUF;L;10;1;1\n"
        "Terry Ferland;VGK;L;15;14;20\nTerry Ferland;2TM;L;25;15;21\nBenny Ulm;SEA;D;0;30;30\n"
        "Benny Ulm;TOR;D;1;1;1\n");
    const ImportPreview preview = MatchPool(pool, s, {});
    QCOMPARE(preview.ambiguous, 1);  // ULM: two rows, neither of his team
    ImportOptions options;
    options.appDir = dir.path();
    NullProgress progress;
    RecordingObserver observer;
    // The scope lives only inside this lambda. It has ended by the time the observer's lists are
    // compared, so anything it reports on leaving is included.
    const ImportResult result = [&] {
        PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, &observer);
        return ApplyImport(pool, preview, s, "03-21-1998", options, progress, scope);
    }();
    // One change of the pool, recorded as an import (the season history follows it so).
    QCOMPARE(observer.events, (QStringList{"before " + pool.dataPath, "import " + pool.dataPath}));
    // The change carries the import's report, the object `import --format json` prints, and the
    // program directory it was made with.
    QCOMPARE(observer.appdirs, QStringList{dir.path()});
    QJsonObject report =
        QJsonDocument::fromJson(QByteArray::fromStdString(observer.reports.at(0))).object();
    // With the digest of the rows, by which the weekly routine knows an applied answer.
    QCOMPARE(report.take("digest").toString().toStdString(), RowsDigest(s));
    QCOMPARE(report, ImportReportObject(s.origin, s, preview, true));
    QCOMPARE(report["unmatched"].toArray(), QJsonArray{"NOBODY, NED"});
    QCOMPARE(report["ambiguous"].toArray()[0].toObject()["player"].toString(),
             QString("ULM, BENNY"));
    QCOMPARE(report["applied"].toBool(), true);
    // Counted by player and by row: GALLANT and FERLAND with two picks each. Only the unmatched
    // player is listed as not found; the ambiguous one is not among them.
    QCOMPARE(result.playersUpdated, 2);
    QCOMPARE(result.rowsUpdated, 4);
    QCOMPARE(result.notFound, std::vector<std::string>{"NOBODY, NED"});

    const PoolState saved = OpenPoolFiles(pool.dataPath, QDate(1998, 3, 21));
    QCOMPARE(saved.updateDate, std::string("03-21-1998"));
    // The same checks run on the pool in memory and on the one read back from disk. The program
    // goes on working with the first, so the two must not drift apart.
    for (const PoolState* p : {static_cast<const PoolState*>(&pool), &saved}) {
        int seen = 0;
        // Rows are recognised by name and not by position, since the import sorts each client's
        // picks by points and may change the order of the clients.
        for (int i = 1; i <= p->pickRowCount.value(); ++i) {
            const PickRow& r = p->picks[i];
            if (r.player.starts_with("GALLANT")) {
                // Name and position stay; points are goals plus assists.
                QCOMPARE(r.player, std::string("GALLANT, KIRK              "));
                QCOMPARE(r.position, std::string("LW"));
                QCOMPARE(r.team, std::string("PIT"));
                QCOMPARE(r.goals.value(), 11);
                QCOMPARE(r.assists.value(), 12);
                QCOMPARE(r.games.value(), 21);
                QCOMPARE(r.points.value(), 23);
                ++seen;
            } else if (r.player.starts_with("FERLAND")) {
                // The traded player's total row, with the team of his last other row.
                QCOMPARE(r.team, std::string("VGK"));
                QCOMPARE(r.points.value(), 36);
                QCOMPARE(r.games.value(), 25);
                ++seen;
            } else if (r.player.starts_with("ULM") || r.player.starts_with("NOBODY")) {
                // Ambiguous and unmatched players keep their values.
                QCOMPARE(r.team, r.player.starts_with("ULM") ? std::string("BOS") : "NYR");
                QCOMPARE(r.points.value(), r.player.starts_with("ULM") ? 2 : 14);
                ++seen;
            }
        }
        // Makes sure that the loop met all six picks. If a name had changed, its row would match
        // no branch and the checks inside would be passed over silently.
        QCOMPARE(seen, 6);
    }
    // Week points: the base was set before the change, so the week is what the import added; the
    // clients are ranked and their picks in order of points.
    for (int c = 1; c <= 2; ++c) {
        const ClientRow& client = saved.clients[c];
        int before_points = 0;
        // The client is looked up by name because the ranking may have given him another place.
        // His points from before the import must now be the base of the week.
        for (int b = 1; b <= 2; ++b)
            if (before.clients[b].name == client.name)
                before_points = before.clients[b].points.value();
        QCOMPARE(client.prevPoints.value(), before_points);
    }
    QVERIFY(saved.clients[1].points >= saved.clients[2].points);
    // The first client has 23 + 36 + 14 = 73 points, the other 36 + 23 + 2 = 61. His best pick,
    // with 36 points, has moved from second to first place.
    QCOMPARE(saved.clients[1].points.value(), 23 + 36 + 14);
    QCOMPARE(saved.picks[1].points.value(), 36);
}

void ImportsTest::applyFailedSaveChangesNothing() {
    TempAppDir dir(false);
    PoolState pool = MakePool(dir, {{{"GALLANT, KIRK", "PIT", "LW", 10, 10, 20}}});
    const PoolState before = pool;
    const std::string data = dir.read(QStringLiteral("pool.dat"));
    const std::string header = dir.read(QStringLiteral("pool.def"));
    const StatsSource s = Read("Player,Team,GP,G,A\nKirk Gallant,SEA,30,20,20\n");
    const ImportPreview preview = MatchPool(pool, s, {});
    ImportOptions options;
    // Each later step is given something to do: a team the teams file lacks, parsed files to write
    // and a name to remember. The checks at the end could not fail if there were nothing to write
    // in the first place.
    options.appDir = dir.path();
    options.aliasesPath = dir.file(QStringLiteral("aliases.txt"));
    options.writeParsed = true;
    options.remember = {{"GALLANT, KIRK", "GALLANT, KIRK"}};
    dir.write(QStringLiteral("teams.pik"), "\"PIT\"\r\n");
    NullProgress progress;
    RecordingObserver observer;
    {
        // The scope sits in a block of its own, so it is closed before the observer and the files
        // are looked at. The last argument of ApplyImport makes the save fail.
        PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, &observer);
        QVERIFY_THROWS_EXCEPTION(FileError, ApplyImport(pool, preview, s, "03-21-1998", options,
                                                        progress, scope, FailAfterBytes(10)));
    }
    QCOMPARE(observer.events, QStringList{"before " + pool.dataPath});  // no change committed
    // The pool in memory must be as before too, not just the files. Otherwise a later save of
    // something else would write the numbers of the failed import.
    QVERIFY(pool.clients == before.clients);
    QVERIFY(pool.picks == before.picks);
    QCOMPARE(pool.updateDate, before.updateDate);
    QCOMPARE(dir.read(QStringLiteral("pool.dat")), data);
    QCOMPARE(dir.read(QStringLiteral("pool.def")), header);
    // Nothing after the pool was written either.
    QCOMPARE(dir.read(QStringLiteral("teams.pik")), std::string("\"PIT\"\r\n"));
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("aliases.txt"))));
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("parsed.txt"))));
}

void ImportsTest::followUpThatFailsIsAFailure_data() {
    QTest::addColumn<int>("failing");  // which file after the pool's save cannot be written
    // The numbers count the files written after the pool itself, so they also fix the order: the
    // teams file first, the pool's players second.
    QTest::newRow("the teams file") << 1;
    QTest::newRow("the pool's players") << 2;
}

void ImportsTest::followUpThatFailsIsAFailure() {
    // A file after the save that is not written is a failure of the import, not a warning: the
    // pool stays saved, the file as it was.
    QFETCH(int, failing);
    TempAppDir dir(false);
    PoolState pool = MakePool(dir, {{{"SMITH, JOHN", "PIT", "C ", 10, 10, 20}}});
    dir.write(QStringLiteral("teams.pik"), "\"PIT\"\r\n");
    // A new team code, and a row chosen by hand and remembered.
    const StatsSource s = Read("Player,Team,GP,G,A\nJon Smyth,SEA,30,20,20\n");
    ImportPreview preview = MatchPool(pool, s, {});
    // Takes the only source row for the only player. The two family names differ too early for
    // matching to find it, so the name has to be remembered, which makes the second file
    // necessary.
    ChooseSourceRow(preview, s, 0, 0);
    ImportOptions options;
    options.appDir = dir.path();
    options.remember = {{"SMITH, JOHN", "SMYTH, JON"}};
    // The pool's commit ends with its Finish step; each file after it writes one temporary.
    bool saved = false;
    int followUps = 0;
    // Asked at each step of each commit; 0 lets the step go on, and an errno value makes it fail.
    // Temporaries written before the first Finish belong to the pool and are not counted. The
    // counter goes up only once saved is set, so with failing == 2 the teams file passes and the
    // next one gets EIO.
    const CommitFaults faults({}, [&](CommitStep step, int) {
        if (step == CommitStep::Finish) saved = true;
        if (saved && step == CommitStep::WriteTemporary && ++followUps == failing) return EIO;
        return 0;
    });
    NullProgress progress;
    PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, nullptr);
    const ImportResult result =
        ApplyImport(pool, preview, s, "03-21-1998", options, progress, scope, faults);
    // Each failure sets its own flag and leaves the other alone, so a failed teams file does not
    // pass for a failed players file or the reverse. ApplyImport returns a result here and does
    // not throw, because the pool has already been saved.
    QCOMPARE(result.teamsFailed, failing == 1);
    QCOMPARE(result.playersFailed, failing == 2);
    QVERIFY(result.failedAfterSave());
    QCOMPARE(OpenPoolFiles(pool.dataPath, QDate(1998, 3, 21)).updateDate,
             std::string("03-21-1998"));
    // The file whose write failed is untouched: the old teams file keeps its one record, and the
    // players file was never created.
    if (failing == 1)
        QCOMPARE(dir.read(QStringLiteral("teams.pik")), std::string("\"PIT\"\r\n"));
    else
        QVERIFY(!QFile::exists(PlayersFilePath(scope.pair())));
}

void ImportsTest::applyFollowUps() {
    TempAppDir dir(false);
    PoolState pool = MakePool(dir, {{{"GALLANT, KIRK", "PIT", "LW", 1, 1, 1},
                                     {"ULM, BENNY", "BOS", "D ", 1, 1, 1},
                                     {"SMITH, JOHN", "NYR", "C ", 1, 1, 1}}});
    // The last record has no line end, so appending the new codes has to add it first. The
    // expected content below shows it between BOS and SEA.
    dir.write(QStringLiteral("teams.pik"), "\"PIT\"\r\n\"BOS\"");
    // The picks file holds a single player. It decides what goes into parspik.txt, while
    // parsed.txt gets the whole source.
    dir.write(QStringLiteral("pickfile.pik"), "\"ULM, BENNY             BOS D \"\r\n");
    const StatsSource s = Read(
        "Player,Team,Pos,GP,G,A\nKirk Gallant,SEA,L,2,2,2\nBenny Ulm,BOS,D,2,2,2\n"
        "Jon Smyth,VGK,C,2,2,2\nAnn Other,SEA,C,3,3,3\n");
    ImportPreview preview = MatchPool(pool, s, {});
    QCOMPARE(preview.unmatched, 1);
    ChooseSourceRow(preview, s, 2, 2);
    ImportOptions options;
    options.appDir = dir.path();
    options.aliasesPath = dir.file(QStringLiteral("aliases.txt"));
    options.writeParsed = true;
    options.remember = {{"SMITH, JOHN", "SMYTH, JON"}};
    NullProgress progress;
    PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, nullptr);
    const ImportResult result = ApplyImport(pool, preview, s, "today", options, progress, scope);
    QVERIFY(result.warnings.isEmpty());
    // The codes the teams file lacked, once each, after its last record.
    QCOMPARE(result.teamsAdded, (std::vector<std::string>{"SEA", "VGK"}));
    QCOMPARE(dir.read(QStringLiteral("teams.pik")),
             std::string("\"PIT\"\r\n\"BOS\"\r\n\"SEA\"\r\n\"VGK\"\r\n"));
    QCOMPARE(LoadTeamsFile(dir.file(QStringLiteral("teams.pik"))).size(), std::size_t{4});
    // The chosen row is the pool's own alias, in NAME.players beside the pair; the program's
    // aliases.txt, which every pool reads, is left alone.
    QVERIFY(!QFileInfo::exists(options.aliasesPath));
    const QString players = PlayersFilePath({pool.headerPath, pool.dataPath});
    // The spelling is stored as the source wrote it, not in its normalised form. The third field
    // is empty because a CSV gives no player id.
    QCOMPARE(ReadBytes(players), std::string("\"SMITH, JOHN\",\"Jon Smyth\",\"\"\r\n"));
    // All four source rows are written, the player nobody has picked included.
    QCOMPARE(result.parsedRecords, 4);
    QCOMPARE(result.parspikRecords, 1);
    // The numbers are games, goals, assists and points, so the last is 2 + 2 = 4. The name is
    // filled up to 27 characters.
    QCOMPARE(dir.read(QStringLiteral("parspik.txt")),
             std::string("\"ULM, BENNY                 \",\"BOS\",\"D \",2,2,2,4\r\n"));
    // The remembered alias matches the next import by itself.
    const PoolMemory memory = LoadPoolMemory({pool.headerPath, pool.dataPath}, {});
    // The same source is matched afresh, now with what the first import stored. The player chosen
    // by hand before is found as an alias without a further choice.
    const ImportPreview again = MatchPool(pool, s, memory.aliases, memory.ids);
    QCOMPARE(DescribeMatch(again.players[2], s), QStringLiteral("alias/only line 4 team 'VGK'"));
    QCOMPARE(ImportSummaryText(result),
             QStringLiteral("3 players updated.\rNew team codes added to the end of teams.pik, so "
                            "the manual update asks for their players: SEA, VGK.\r1 chosen name "
                            "remembered in ") +
                 QFileInfo(players).fileName() +
                 QStringLiteral(" for the next import.\rparsed.txt now holds 4 players and "
                                "parspik.txt 1."));
}

// ---- NAME.players -----------------------------------------------------------------------------

void ImportsTest::playersFile() {
    // UTF-8 throughout, the id as quoted text; a double quote cannot stand in a quoted field.
    PlayersTable table;
    // The name contains double quotes, which would end the field early. They are written as
    // apostrophes, so this one spelling does not come back exactly as it went in.
    table["GALLANT, KIRK"] = {QString::fromUtf8("Kirk Gallánt \"Kid\""), 8471234};
    table[std::string("M\xDCLLER, JAN")] = {QString::fromUtf8("Jan Müller"), 0};
    // An id of thirteen digits does not fit 32 bits, so it has to stay a 64-bit number all the way
    // through writing and reading.
    table["ULM, BENNY"] = {QString::fromUtf8("Benny Ulm"), 8499999999999LL};
    const std::string bytes = FormatPlayersFile(table);
    QCOMPARE(QString::fromStdString(bytes),
             QString::fromUtf8("\"GALLANT, KIRK\",\"Kirk Gallánt 'Kid'\",\"8471234\"\r\n"
                               "\"MÜLLER, JAN\",\"Jan Müller\",\"\"\r\n"
                               "\"ULM, BENNY\",\"Benny Ulm\",\"8499999999999\"\r\n"));
    PlayersTable back = ParsePlayersFile(bytes, QStringLiteral("pool.players"));
    QCOMPARE(back.size(), std::size_t{3});
    QCOMPARE(back["GALLANT, KIRK"].spelling, QString::fromUtf8("Kirk Gallánt 'Kid'"));
    QCOMPARE(back["GALLANT, KIRK"].id, 8471234);
    // Id 0 stands for no id. It is written as an empty field and reads back as 0.
    QCOMPARE(back[std::string("M\xDCLLER, JAN")].id, 0);
    QCOMPARE(back["ULM, BENNY"].id, 8499999999999LL);
    // Keys are normalised as pool names are; an alias is a record whose spelling is another name.
    back = ParsePlayersFile(
        "\"gallant ,kirk\",\"Kirk Gallant\",\"1\"\r\n\"SMITH, JOHN\",\"Jon "
        "Smyth\",\"\"\r\n",
        QStringLiteral("pool.players"));
    QCOMPARE(back.count("GALLANT, KIRK"), std::size_t{1});
    // The spelling is normalised before it is compared with the key: "Kirk Gallant" gives the key
    // itself, so the record only holds an id. "Jon Smyth" gives another name and is therefore an
    // alias.
    QVERIFY(!IsAliasRecord("GALLANT, KIRK", back["GALLANT, KIRK"]));
    QVERIFY(IsAliasRecord("SMITH, JOHN", back["SMITH, JOHN"]));
    // The pool's alias wins over the program's for the same name; the program's count for others.
    const AliasTable aliases =
        PoolAliases(back, {{"SMITH, JOHN", "SMITH, J"}, {"ZED, Z", "ZED, ZACK"}});
    QCOMPARE(aliases, (AliasTable{{"SMITH, JOHN", "SMYTH, JON"}, {"ZED, Z", "ZED, ZACK"}}));
    // Players without an id are left out, so matching never looks for an id of 0.
    QCOMPARE(IdsOf(back), (PlayerIds{{"GALLANT, KIRK", 1}}));
}

void ImportsTest::playersFileDamaged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("cut short") << QByteArray("\"GALLANT, KIRK\",\"Kirk Gallant\"\r\n") << "Record: 1\r";
    // The first record is in order and only the second is not, yet the test expects an empty
    // table. A damaged file is not used in part.
    QTest::newRow("an id of letters") << QByteArray("\"A, B\",\"B A\",\"1\"\r\n\"GALLANT, KIRK\",\"Kirk\",\"84x\"\r\n") << "Record: 2\rThe player id \"84x\" is not a number.";
    // Sixteen digits are refused although they would fit a 64-bit integer, while the thirteen of
    // the test above are accepted.
    QTest::newRow("an id past any") << QByteArray("\"GALLANT, KIRK\",\"Kirk\",\"1234567890123456\"\r\n") << "is not a number";
    QTest::newRow("no pool name") << QByteArray("\"  \",\"Kirk\",\"1\"\r\n") << "The record names no pool player.";
    // The byte E1 is á in Latin-1, but here it counts as damage. Unlike the aliases file, this one
    // has no second encoding to fall back on.
    QTest::newRow("not UTF-8") << QByteArray("\"GALLANT, KIRK\",\"Kirk Gall\xE1nt\",\"1\"\r\n") << "A name is not UTF-8 text.";
    // clang-format on
}

void ImportsTest::playersFileDamaged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempAppDir dir(false);
    const QString path = dir.file(QStringLiteral("pool.players"));
    WriteBytes(path, Bytes(bytes));
    // Loading does not throw for a damaged file: the import can go on without its memory. The
    // reason is kept in the result, and saving uses it to know that the old file must be put
    // aside.
    const PlayersFile file = LoadPlayersFile(path);
    QVERIFY(file.table.empty());
    QVERIFY2(file.damaged.startsWith(QStringLiteral("File: ") + path), qPrintable(file.damaged));
    QVERIFY2(file.damaged.contains(reason), qPrintable(file.damaged));
    // The next save keeps it aside, whole, and starts a new one.
    const QString said =
        SavePlayersFile(path, file, {{"ULM, BENNY", {QStringLiteral("Benny Ulm"), 7}}},
                        QDateTime(QDate(2027, 1, 2), QTime(14, 5, 9)));
    const QString aside = path + QStringLiteral(".damaged-20270102-140509");
    // The old bytes are kept unchanged so that names could still be recovered by hand. The new
    // file holds only the new record, as nothing was taken over from the damaged one.
    QCOMPARE(ReadBytes(aside), Bytes(bytes));
    QVERIFY2(said.contains(aside), qPrintable(said));
    QCOMPARE(ReadBytes(path), std::string("\"ULM, BENNY\",\"Benny Ulm\",\"7\"\r\n"));
}

void ImportsTest::matchingById() {
    TempAppDir dir(false);
    // Two league players of one name (CAR and NYI), and a third re-spelled this week.
    const StatsSource s = Read(R"({"data":[
        {"playerId":11,"skaterFullName":"Kirk Gallant-Smith","teamAbbrevs":"PIT","positionCode":"L","gamesPlayed":5,"goals":5,"assists":5},
        {"playerId":21,"skaterFullName":"Sebastian Aho","teamAbbrevs":"CAR","positionCode":"C","gamesPlayed":5,"goals":2,"assists":2},
        {"playerId":22,"skaterFullName":"Sebastian Aho","teamAbbrevs":"NYI","positionCode":"D","gamesPlayed":5,"goals":1,"assists":1},
        {"playerId":31,"skaterFullName":"Jon Smyth","teamAbbrevs":"NYR","positionCode":"C","gamesPlayed":5,"goals":3,"assists":3},
        {"playerId":41,"skaterFullName":"Ann Other","teamAbbrevs":"MTL","positionCode":"C","gamesPlayed":5,"goals":4,"assists":4}],"total":5})");
    const PoolState pool = MakePool(dir, {{{"GALLANT, KIRK", "PIT", "LW", 0, 0, 1},
                                           {"AHO, SEBASTIAN", "TOR", "C ", 0, 0, 1},
                                           {"SMITH, JOHN", "NYR", "C ", 0, 0, 1},
                                           {"OTHER, ANN", "MTL", "C ", 0, 0, 1}}});
    auto describe = [&](const AliasTable& aliases, const PlayerIds& ids) {
        const ImportPreview p = MatchPool(pool, s, aliases, ids);
        QStringList out;
        for (const PlayerMatch& m : p.players) out << DescribeMatch(m, s);
        return out;
    };
    // Without the pool's memory: the re-spelled player is lost, the two Ahos cannot be told apart.
    QCOMPARE(describe({}, {}), (QStringList{"unmatched", "ambiguous 2,3", "unmatched",
                                            "exact/only line 5 team 'MTL'"}));
    // With it: the ids find both, whatever the name or the team says; an id the answer lacks is
    // no match, and the name counts again.
    QCOMPARE(describe({{"SMITH, JOHN", "SMYTH, JON"}},
                      {{"GALLANT, KIRK", 11}, {"AHO, SEBASTIAN", 22}, {"OTHER, ANN", 99}}),
             (QStringList{"id/only line 1 team 'PIT'", "id/only line 3 team 'NYI'",
                          "alias/only line 4 team 'NYR'", "exact/only line 5 team 'MTL'"}));
    // An alias comes before an id it disagrees with (a row chosen by hand corrects a wrong id);
    // where they agree, of several rows of the alias's name too, the id names the one.
    QCOMPARE(describe({{"GALLANT, KIRK", "OTHER, ANN"}, {"OTHER, ANN", "AHO, SEBASTIAN"}},
                      {{"GALLANT, KIRK", 11}, {"OTHER, ANN", 21}}),
             (QStringList{"alias/only line 5 team 'MTL'", "ambiguous 2,3", "unmatched",
                          "id/only line 2 team 'CAR'"}));
    // The short form of the preview shows only how the row was found, without the word for how it
    // was chosen among several.
    QCOMPARE(PreviewText(MatchPool(pool, s, {}, {{"GALLANT, KIRK", 11}}).players[0], s,
                         PreviewColumn::How),
             QStringLiteral("id"));

    // Two pool players of one name on two teams are one pool player: when their teams' rows are
    // two league players, the name is ambiguous instead of taking one's numbers for both.
    TempAppDir two(false);
    // The two clients hold the name with different teams. It is one entry in the preview, with the
    // team of its first row, CAR.
    const PoolState twoTeams = MakePool(
        two, {{{"AHO, SEBASTIAN", "CAR", "C ", 0, 0, 1}, {"ZED, ZACK", "NYR", "C ", 0, 0, 1}},
              {{"AHO, SEBASTIAN", "NYI", "D ", 0, 0, 1}, {"ZED, ZACK", "NYR", "C ", 0, 0, 1}}});
    QCOMPARE(DescribeMatch(MatchPool(twoTeams, s, {}).players[0], s),
             QStringLiteral("ambiguous 2,3"));
    // Rows without ids (a CSV) keep the team rule.
    const StatsSource csv =
        Read("Player,Team,Pos,GP,G,A\nSebastian Aho,CAR,C,5,2,2\nSebastian Aho,NYI,D,5,1,1\n");
    QCOMPARE(DescribeMatch(MatchPool(twoTeams, csv, {}).players[0], csv),
             QStringLiteral("exact/team line 2 team 'CAR'"));
}

void ImportsTest::applyRemembersPlayers() {
    TempAppDir dir(false);
    PoolState pool = MakePool(dir, {{{"GALLANT, KIRK", "PIT", "LW", 0, 0, 1},
                                     {"SMITH, JOHN", "NYR", "C ", 0, 0, 1},
                                     {"OTHER, ANN", "MTL", "C ", 0, 0, 1},
                                     {"ULM, BENNY", "BOS", "D ", 0, 0, 1}}});
    const QString path = PlayersFilePath({pool.headerPath, pool.dataPath});
    QCOMPARE(path, dir.file(QStringLiteral("pool.players")));
    // A record of a player this import does not match stays; one whose player is matched anew
    // by hand is replaced whole.
    WriteBytes(path,
               "\"ULM, BENNY\",\"Benny Ulm\",\"77\"\r\n\"OTHER, ANN\",\"Ann Other\",\"55\"\r\n");
    const StatsSource s = Read(R"({"data":[
        {"playerId":11,"skaterFullName":"Kirk Gallănt","teamAbbrevs":"PIT","gamesPlayed":5,"goals":5,"assists":5},
        {"playerId":31,"skaterFullName":"Jon Smyth","teamAbbrevs":"NYR","gamesPlayed":5,"goals":3,"assists":3},
        {"skaterFullName":"Annie Other","teamAbbrevs":"MTL","gamesPlayed":5,"goals":4,"assists":4}]})");
    const PoolMemory memory = LoadPoolMemory({pool.headerPath, pool.dataPath}, {});
    ImportPreview preview = MatchPool(pool, s, memory.aliases, memory.ids);
    // GALLANT matches exactly because ă is reduced to A. "OTHER, ANN" has just ten characters and
    // fits the start of "OTHER, ANNIE"; its stored id 55 is not in the source. SMITH is not found,
    // and ULM is missing from the source.
    QCOMPARE(preview.matched, 2);
    ChooseSourceRow(preview, s, 1, 1);
    // This player was matched already, but choosing the row by hand makes it an alias to be
    // remembered and replaces the old record.
    ChooseSourceRow(preview, s, 2, 2);
    ImportOptions options;
    options.appDir = dir.path();
    options.remember = {{"SMITH, JOHN", "SMYTH, JON"}, {"OTHER, ANN", "OTHER, ANNIE"}};
    NullProgress progress;
    PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, nullptr);
    const ImportResult result = ApplyImport(pool, preview, s, "today", options, progress, scope);
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join("|")));
    // Two records come from the choices by hand and one, GALLANT's, from the id of an automatic
    // match. The id 31 is stored with the alias of its player and not counted a second time.
    QCOMPARE(result.aliasesRemembered, 2);
    QCOMPARE(result.idsRemembered, 1);
    // The record of OTHER is replaced whole: the new row has no id, so the old 55 must go and not
    // be joined to the new spelling. ULM was not in this import and keeps both spelling and id.
    QCOMPARE(QString::fromStdString(ReadBytes(path)),
             QString::fromUtf8("\"GALLANT, KIRK\",\"Kirk Gallănt\",\"11\"\r\n"
                               "\"OTHER, ANN\",\"Annie Other\",\"\"\r\n"
                               "\"SMITH, JOHN\",\"Jon Smyth\",\"31\"\r\n"
                               "\"ULM, BENNY\",\"Benny Ulm\",\"77\"\r\n"));
}

void ImportsTest::parsedFromSource() {
    const StatsSource s = Read(
        "Player,Team,Pos,GP,G,A\n"
        "Terry Ferland,BUF,LW,10,1,1\n"
        "\"Gallant, Kirk \"\"Kid\"\"\",PIT,C,5,1,2\n"
        "Terry Ferland,VGK,LW,15,14,20\n"
        "Terry Ferland,2TM,LW,25,15,21\n"
        "Bob Averylongfamilynamethatgoeson,TBL,Defence,1,0,0\n"
        "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD "
        "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2,TOR,C,1,1,1\n"
        "Solo Total,TOT,G,3,0,0\n"
        "Zed Twice,TOT,C,2,1,1\n"
        "Able Early,NYR,C,1,1,0\n"
        "Zed Twice,TOT,C,3,1,1\n");
    // A name of a script Latin-1 cannot hold normalises to nothing: refused, and no nameless
    // record reaches parsed.txt.
    QCOMPARE(s.refused.size(), std::size_t{1});
    QVERIFY(s.refused[0].reason().contains("holds nothing the pool can store"));
    // Works on the source alone, without a pool. Players come in the order of their first rows, so
    // FERLAND stays first although his total row is the fourth.
    const std::vector<ParsedRecord> records = ParsedRecordsOfSource(s);
    FieldWriter w;
    for (const ParsedRecord& r : records) WriteParsedRecord(w, r);
    // A traded player's rows give his total row alone, where his first row stood, with his last
    // team; a quote becomes an apostrophe; names cut or padded to 27, teams to 3, positions to 2.
    QCOMPARE(w.bytes(), std::string("\"FERLAND, TERRY             \",\"VGK\",\"LW\",25,15,21,36\r\n"
                                    "\"GALLANT, KIRK 'KID'        \",\"PIT\",\"C \",5,1,2,3\r\n"
                                    "\"AVERYLONGFAMILYNAMETHATGOES\",\"TBL\",\"DE\",1,0,0,0\r\n"
                                    "\"TOTAL, SOLO                \",\"TOT\",\"G \",3,0,0,0\r\n"
                                    // Two total rows of one name: neither is the season.
                                    "\"TWICE, ZED                 \",\"TOT\",\"C \",2,1,1,2\r\n"
                                    "\"EARLY, ABLE                \",\"NYR\",\"C \",1,1,0,1\r\n"
                                    "\"TWICE, ZED                 \",\"TOT\",\"C \",3,1,1,2\r\n"));
    // The records read back as the builder and the internet update read them.
    QCOMPARE(ParseParsedRecords(w.bytes(), QStringLiteral("parsed.txt")), records);
}

void ImportsTest::summaryText() {
    ImportResult r;
    // One player needs the singular. The parts about missing and ambiguous players are left out
    // when there are none.
    r.playersUpdated = 1;
    QCOMPARE(ImportSummaryText(r), QStringLiteral("1 player updated."));
    r.playersUpdated = 52;
    // The names contain commas themselves, so they are separated by semicolons in the text. A
    // warning follows after \r, on a line of its own.
    r.notFound = {"SMITH, JOHN", "ULM, B"};
    r.ambiguous = {"COTE, JASON"};
    r.warnings << QStringLiteral("The chosen names could not be remembered.");
    QCOMPARE(ImportSummaryText(r),
             QStringLiteral("52 players updated, 2 not found: SMITH, JOHN; ULM, B, 1 ambiguous: "
                            "COTE, JASON.\rThe chosen names could not be remembered."));
}

void ImportsTest::sourceFiles() {
    TempAppDir dir(false);
    // Gives the error's message, or an empty text when the file loads. A file wrongly accepted
    // then fails the comparison with the expected message.
    auto error = [](const QString& path) {
        try {
            LoadStatsSourceFile(path);
        } catch (const FileError& e) {
            return e.message();
        }
        return QString();
    };
    QCOMPARE(error(dir.file("none.csv")),
             "File: " + dir.file("none.csv") + "\rThe file does not exist.");
    QCOMPARE(error(dir.path()), "File: " + dir.path() + "\rThis is a folder, not a file.");
    // A file of 1 GB (sparse: it takes no room) is refused before a byte is read.
    QFile big(dir.file("big.csv"));
    // resize() sets the length without writing content. The file is far past the limit, so the
    // refusal has to come from its size and not from reading it.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64{1} << 30));
    big.close();
    QCOMPARE(error(dir.file("big.csv")),
             "File: " + dir.file("big.csv") +
                 "\rThe file is larger than 64 MB: far larger than any statistics source, so it "
                 "was not read.");
    // Opening a named pipe for reading waits until somebody writes to it, and here nobody does.
    // The kind of the file must be checked before it is opened, or the test would hang.
    QVERIFY(::mkfifo(QFile::encodeName(dir.file("pipe.csv")).constData(), 0600) == 0);
    QCOMPARE(error(dir.file("pipe.csv")),
             "File: " + dir.file("pipe.csv") + "\rThis is not a file but a pipe or a device.");
    dir.write("week.csv", "Player,GP,G,A\r\nKirk Gallant,1,2,3\r\n");
    // An ordinary file passes all these checks and is read.
    QCOMPARE(LoadStatsSourceFile(dir.file("week.csv")).rows.size(), std::size_t{1});
}

// ---- rinkbook-cli import -----------------------------------------------------------------------

namespace {

const QString kWeek1 = QStringLiteral("stats-1997-12-21.csv");
const QString kWeek2 = QStringLiteral("stats-1997-12-28.json");

// Gives an empty object when the player is not in the list. The comparisons that follow then fail
// on empty values, so a missing player needs no check of his own.
QJsonObject Find(const QJsonArray& matched, const QString& player) {
    for (const QJsonValue v : matched)
        if (v.toObject()[QStringLiteral("player")].toString() == player) return v.toObject();
    return {};
}

}  // namespace

void ImportsTest::cliDryRunJson() {
    TempAppDir dir;
    const std::string data = dir.read(QStringLiteral("sample.dat"));
    const CliRun r = RunCliProgram({"import", dir.file(kWeek1), dir.file("sample.dat"), "--appdir",
                                    dir.path(), "--dry-run", "--format", "json"});
    // A dry run ends with 0 even if values would fall, as one player's do here. Without --dry-run
    // the same source is refused with status 1.
    QCOMPARE(r.status, 0);  // decreases included
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    // The whole standard output has to be one JSON document. A message printed before or after it
    // would show up here as an error.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // QJsonObject returns its keys sorted, so the order says nothing about the output. The digest
    // that the stored report carries is not among them.
    QCOMPARE(o.keys(), (QStringList{"ambiguous", "applied", "matched", "refused", "rows", "source",
                                    "unmatched"}));
    QCOMPARE(o["source"].toString(), dir.file(kWeek1));
    QCOMPARE(o["rows"].toInt(), 600);  // the repeated header rows are not counted
    QCOMPARE(o["refused"].toArray().size(), 0);
    QCOMPARE(o["applied"].toBool(), false);
    QCOMPARE(o["unmatched"].toArray(), QJsonArray{"GRENIER, TERRY"});
    const QJsonArray ambiguous = o["ambiguous"].toArray();
    QCOMPARE(ambiguous.size(), 1);
    QCOMPARE(ambiguous[0].toObject()["player"].toString(), QStringLiteral("CHABOT, ALEX"));
    // Both names begin with "CHABOT, AL" like the pool's, so the first ten characters cannot
    // separate them. The team is added to each candidate so that a reader can choose.
    QCOMPARE(ambiguous[0].toObject()["candidates"].toArray(),
             (QJsonArray{"CHABOT, ALEXANDRE (COL)", "CHABOT, ALEXIS (DAL)"}));
    const QJsonArray matched = o["matched"].toArray();
    // 54 matched, one ambiguous and one unmatched make 56 different players in the pool.
    QCOMPARE(matched.size(), 54);
    // The traded player: his season-total row, the team of his last other row.
    const QJsonObject traded = Find(matched, "FERLAND, TERRY");
    QCOMPARE(traded.keys(), (QStringList{"assists", "by", "decrease", "games", "goals", "how",
                                         "player", "source", "team"}));
    QCOMPARE(traded["source"].toString(), QStringLiteral("FERLAND, TERRY"));
    QCOMPARE(traded["how"].toString(), QStringLiteral("exact"));
    QCOMPARE(traded["by"].toString(), QStringLiteral("total"));
    QCOMPARE(traded["team"].toString(), QStringLiteral("NYR"));
    QCOMPARE(traded["decrease"].toBool(), false);
    // Accents: one outside Latin-1 dropped (an exact match), one kept (the first ten match).
    QCOMPARE(Find(matched, "SIMARD, LUC")["how"].toString(), QStringLiteral("exact"));
    const QJsonObject andre = Find(matched, "FORTIER, ANDRE");
    QCOMPARE(andre["source"].toString(), QString::fromUtf8("FORTIER, ANDRÉ"));
    // É is kept, so the names are not equal, but they differ only in the last letter and share
    // "FORTIER, A".
    QCOMPARE(andre["how"].toString(), QStringLiteral("first ten"));
    QCOMPARE(Find(matched, "FERLAND, ALEX")["decrease"].toBool(), true);
    QCOMPARE(dir.read(QStringLiteral("sample.dat")), data);
}

void ImportsTest::cliDecreaseRefused() {
    TempAppDir dir;
    // The snapshot is taken of the whole folder, so a file newly created next to the pool would be
    // noticed as well as a changed one. The option for the parsed files is given to show that they
    // are held back too.
    const Folder before = Snapshot(dir);
    const CliRun r = RunCliProgram({"import", dir.file(kWeek1), dir.file("sample.dat"), "--appdir",
                                    dir.path(), "--format=json", "--write-parsed"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("FERLAND, ALEX"), r.err.constData());
    QVERIFY(r.err.contains("--allow-decrease"));
    // Even a refused run prints its report, with applied set to false. The player and the option
    // that would allow it are named on the error stream, apart from the JSON.
    QCOMPARE(QJsonDocument::fromJson(r.out).object()["applied"].toBool(), false);
    // Nothing written: not the pool, the parsed files nor a season history for the pool.
    VERIFY_FOLDER(before, dir.path());
}

// A JSON source's rows are items, in the text as in the window; a list shorter than its total
// is refused whole.
void ImportsTest::cliJsonItemsAndShortLists() {
    TempAppDir dir;
    dir.write(
        "week.json",
        R"({"data":[{"skaterFullName":"Kirk Gallant","gamesPlayed":44,"goals":29,"assists":37},)"
        R"({"skaterFullName":"Ann Other","gamesPlayed":1,"goals":-1,"assists":0}]})");
    // The second player has negative goals. One bad item does not stop the run: it is listed as
    // refused, and the other is matched.
    CliRun r = RunCliProgram({"import", dir.file("week.json"), dir.file("sample.dat"), "--appdir",
                              dir.path(), "--dry-run"});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains("  refused item 2: goals -1 is below 0\n"), r.out.constData());
    QVERIFY2(r.out.contains("  GALLANT, KIRK <- item 1 GALLANT, KIRK (exact, only)"),
             r.out.constData());
    dir.write(
        "short.json",
        R"({"data":[{"skaterFullName":"Kirk Gallant","gamesPlayed":44,"goals":29,"assists":37}],"total":598})");
    // Taken only after short.json was written, so the test's own file does not count as a change.
    const Folder withShort = Snapshot(dir);
    r = RunCliProgram(
        {"import", dir.file("short.json"), dir.file("sample.dat"), "--appdir", dir.path()});
    // One player is listed where 598 are announced. Importing such a cut answer would report all
    // others as not found, so it fails as a whole and leaves the folder as it was.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("The JSON says it holds 598 players (\"total\") but lists 1: it is "
                            "not the whole answer, so nothing was read."),
             r.err.constData());
    VERIFY_FOLDER(withShort, dir.path());
}

void ImportsTest::cliApplies() {
    TempAppDir dir;
    // Kept to show that the first import adds no code to the teams file.
    const std::string teams = dir.read(QStringLiteral("teams.pik"));
    CliRun r = RunCliProgram({"import", dir.file(kWeek1), dir.file("sample.dat"), "--appdir",
                              dir.path(), "--allow-decrease", "--date", "12-21-1997",
                              "--write-parsed", "--format", "json"});
    QCOMPARE(r.status, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out).object()["applied"].toBool(), true);
    PoolState pool = OpenPoolFiles(dir.file("sample.dat"), QDate(1997, 12, 21));
    QCOMPARE(pool.updateDate, std::string("12-21-1997"));
    int ferland = 0;
    // Goes through all picks, because several clients may hold the player and each of their rows
    // must have the new team. The counter makes sure that there was at least one.
    for (int i = 1; i <= pool.pickRowCount.value(); ++i)
        if (pool.picks[i].player.starts_with("FERLAND, TERRY")) {
            QCOMPARE(pool.picks[i].team, std::string("NYR"));
            ++ferland;
        }
    QVERIFY(ferland > 0);
    // NYR is a code of the teams file already; the parsed files come from the source.
    QCOMPARE(dir.read(QStringLiteral("teams.pik")), teams);
    const std::vector<ParsedRecord> parsed =
        ParseParsedRecords(dir.read("parsed.txt"), QStringLiteral("parsed.txt"));
    QCOMPARE(parsed.size(), std::size_t{598});  // 600 rows, the traded player's three as one
    // The 98 players of the picks file: Grenier is missing, and both Chabots start as Alex does.
    QCOMPARE(ParseParsedRecords(dir.read("parspik.txt"), QStringLiteral("parspik.txt")).size(),
             std::size_t{98});

    // The next week, from the league's JSON, remembering the organiser's choice of Chabot; the
    // service's codes of today reach the teams file.
    dir.write(QStringLiteral("my-aliases.txt"), "\"CHABOT, ALEX\",\"CHABOT, ALEXANDRE\"\r\n");
    r = RunCliProgram({"import", dir.file(kWeek2), dir.file("sample.dat"), "--appdir", dir.path(),
                       "--aliases", dir.file("my-aliases.txt"), "--date", "7/13/97"});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains("55 players updated, 1 not found: GRENIER, TERRY."), r.out.constData());
    QVERIFY(r.out.contains("CHABOT, ALEX <- item"));
    pool = OpenPoolFiles(dir.file("sample.dat"), QDate(1997, 12, 28));
    // "7/13/97" stands for the day of the run.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$"))
                .match(Q(pool.updateDate))
                .hasMatch());
    // The 26 shipped codes have to stand first and unchanged, as new ones are only added at the
    // end. The four after them are in the order of their addition.
    const std::vector<std::string> codes = LoadTeamsFile(dir.file("teams.pik"));
    QCOMPARE(std::vector<std::string>(codes.begin(), codes.begin() + 26),
             LoadTeamsFile(ShippedData("teams.pik")));
    QCOMPARE(std::vector<std::string>(codes.begin() + 26, codes.end()),
             (std::vector<std::string>{"LAK", "MTL", "WSH", "TBL"}));
    QVERIFY(
        r.out.contains("New team codes added to the end of teams.pik, so the manual update "
                       "asks for their players: LAK, MTL, WSH, TBL."));
    // The week points of every client are what this import added.
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        QVERIFY(pool.clients[c].points >= pool.clients[c].prevPoints);
}

void ImportsTest::cliErrors_data() {
    // The capital words are placeholders, because the temporary folder and its paths exist only
    // once the test itself runs.
    QTest::addColumn<QStringList>("args");  // SOURCE and POOL stand for the shipped files
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("nothing") << QStringList{"import"} << 2 << "import takes a source and one pool file";
    QTest::newRow("no pool") << QStringList{"import", "SOURCE"} << 2 << "import takes a source and one pool file";
    QTest::newRow("unknown option") << QStringList{"import", "SOURCE", "POOL", "--force"} << 2 << "unknown option --force";
    QTest::newRow("csv format") << QStringList{"import", "SOURCE", "POOL", "--format", "csv"} << 2 << "import's --format is text or json";
    QTest::newRow("empty date") << QStringList{"import", "SOURCE", "POOL", "--date="} << 2 << "--date cannot be empty";
    QTest::newRow("date with a line break") << QStringList{"import", "SOURCE", "POOL", "--date", "12-21\n1997"} << 2 << "--date cannot hold a line break";
    QTest::newRow("date with a quote") << QStringList{"import", "SOURCE", "POOL", "--date", "12\"21"} << 2 << "--date cannot hold a double quote";
    // On the command line the \r of a message becomes a line break and two blanks, so the reason
    // stands indented below the file's name.
    QTest::newRow("missing source") << QStringList{"import", "nowhere.csv", "POOL"} << 1 << "nowhere.csv\n  The file does not exist.";
    QTest::newRow("source is a folder") << QStringList{"import", ".", "POOL"} << 1 << "This is a folder, not a file.";
    QTest::newRow("bad source") << QStringList{"import", "BAD", "POOL"} << 1 << "The quote opened on line 2 is never closed.";
    QTest::newRow("missing aliases file") << QStringList{"import", "SOURCE", "POOL", "--dry-run", "--aliases", "nowhere.txt"} << 1 << "nowhere.txt\n  The file does not exist.";
    // The pool is given by its data file, but the message names the header file of the pair, which
    // is missing as well.
    QTest::newRow("missing pool") << QStringList{"import", "SOURCE", "nowhere.dat"} << 1 << "nowhere.def";
    // The address points back to this computer, so the test needs no network. It takes for granted
    // that nothing answers on that port.
    QTest::newRow("address without a server") << QStringList{"import", "http://127.0.0.1:9/stats.json", "POOL", "--dry-run"} << 1 << "The address could not be fetched";
    // clang-format on
}

void ImportsTest::cliErrors() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    TempAppDir dir;
    dir.write(QStringLiteral("bad.csv"), "Player,GP,G,A\n\"Kirk Gallant,1,1,1\n");
    const std::string data = dir.read(QStringLiteral("sample.dat"));
    // Replaces the placeholders with paths in this run's folder. The dot becomes that folder, so
    // the test does not depend on the directory it was started from.
    for (QString& a : args) {
        if (a == QStringLiteral("SOURCE")) a = dir.file(kWeek1);
        if (a == QStringLiteral("POOL")) a = dir.file(QStringLiteral("sample.dat"));
        if (a == QStringLiteral("BAD")) a = dir.file(QStringLiteral("bad.csv"));
        if (a == QStringLiteral(".")) a = dir.path();
    }
    const CliRun r = RunCliProgram(args << "--appdir" << dir.path());
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
    // Errors go to the error stream only. A script that reads the standard output gets nothing and
    // not half a report.
    QVERIFY(r.out.isEmpty());
    QCOMPARE(dir.read(QStringLiteral("sample.dat")), data);
}

// import - POOL.dat: the source from standard input, read as its file is, within the same bound.
void ImportsTest::cliFromStandardInput() {
    TempAppDir dir;
    const std::string data = dir.read(QStringLiteral("sample.dat"));
    const QByteArray source = QByteArray::fromStdString(dir.read(kWeek1));
    // Both runs share these options, so the way the source arrives is the only difference between
    // them.
    const QStringList options{
        dir.file("sample.dat"), "--appdir", dir.path(), "--dry-run", "--format", "json"};
    const CliRun fromFile = RunCliProgram(QStringList{"import", dir.file(kWeek1)} + options);
    const CliRun piped = RunCliProgram(QStringList{"import", "-"} + options, 60000, source);
    QCOMPARE(piped.status, 0);
    QJsonObject expected = QJsonDocument::fromJson(fromFile.out).object();
    // The reports may differ in the name of the source only, which is a dash for standard input.
    // Setting it here allows comparing everything else at once.
    expected["source"] = QStringLiteral("-");
    QCOMPARE(QJsonDocument::fromJson(piped.out).object(), expected);

    // Past 64 MiB it is refused as a file of that size is, and nothing is written.
    const QByteArray huge = source + QByteArray((64 << 20) + 1 - source.size(), ' ');
    const CliRun tooLarge =
        RunCliProgram({"import", "-", dir.file("sample.dat"), "--appdir", dir.path()}, 60000, huge);
    QCOMPARE(tooLarge.status, 1);
    QVERIFY2(tooLarge.err.contains("standard input\n  It holds more than 64 MB"),
             tooLarge.err.constData());
    QCOMPARE(dir.read(QStringLiteral("sample.dat")), data);

    // A real run from standard input saves the pool.
    const CliRun applied = RunCliProgram({"import", "-", dir.file("sample.dat"), "--appdir",
                                          dir.path(), "--allow-decrease", "--date", "12-21-1997"},
                                         60000, source);
    QCOMPARE(applied.status, 0);
    QVERIFY2(applied.out.contains("Saved "), applied.out.constData());
    // The earlier runs left the file as it was, so this difference shows that the last one really
    // wrote it.
    QVERIFY(dir.read(QStringLiteral("sample.dat")) != data);
}

// Builds a main() with a QCoreApplication and no window system, so the tests also run where there
// is no display. The moc file included after it is needed because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ImportsTest)
#include "test_imports.moc"
