// SPDX-License-Identifier: GPL-3.0-or-later
// What the command-line tool writes of texts it did not make: names that hold control characters
// never reach a terminal raw, and no text cell of a CSV table runs in a spreadsheet as a formula.

#include <QTest>
#include <string>

#include "imports/csv_reader.h"
#include "support/cli_run.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The sample pool with hostile texts: a client named "-3", one "=1+2", and a player whose name
// holds an escape sequence, a tab and a ^A.
void WriteHostilePool(const TempAppDir& dir) {
    std::string data = dir.read("sample.dat");
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = data.find(from);
        QVERIFY2(at != std::string::npos, from.c_str());
        data.replace(at, from.size(), to);
    };
    replace("\"DAN O'NEIL\"", "\"-3\"");
    replace("\"BOB TREMBLAY\"", "\"=1+2\"");
    const std::size_t at = data.find("\"GALLANT, KIRK");
    QVERIFY(at != std::string::npos);
    data.replace(at, data.find('"', at + 1) - at + 1, "\"GAL\x1b[31mLANT\tK\x01\x7f\"");
    dir.write("sample.dat", data);
}

// The cells of one CSV line as written: quotes taken off, nothing else.
QStringList RawCells(const QString& line) {
    QStringList cells{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cells.back() += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            cells << QString();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

}  // namespace

class OutputSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void controlCharactersNeverRaw_data();
    void controlCharactersNeverRaw();
    void csvTextCellsAreNoFormulas_data();
    void csvTextCellsAreNoFormulas();
    void ownReaderDropsTheMark();
};

void OutputSafetyTest::controlCharactersNeverRaw_data() {
    QTest::addColumn<QStringList>("args");  // POOL: the hostile pool
    // clang-format off
    QTest::newRow("show") << QStringList{"show", "POOL"};
    QTest::newRow("players") << QStringList{"players", "POOL"};
    // clang-format on
}

void OutputSafetyTest::controlCharactersNeverRaw() {
    QFETCH(QStringList, args);
    TempAppDir dir;
    WriteHostilePool(dir);
    args.replaceInStrings("POOL", dir.file("sample.dat"));
    const CliRun r = RunCliProgram(args);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains("GAL\\x1B[31mLANT\\x09K\\x01\\x7F"), r.out.constData());
    for (char c = 0; c < 0x20; ++c)
        if (c != '\n') QVERIFY2(!r.out.contains(c), qPrintable(QString::number(int(c))));
    QVERIFY(!r.out.contains('\x7f'));
}

void OutputSafetyTest::csvTextCellsAreNoFormulas_data() {
    QTest::addColumn<QStringList>("args");  // POOL: the hostile pool; OUT: a file written
    // clang-format off
    QTest::newRow("show --format csv") << QStringList{"show", "POOL", "--format", "csv"};
    QTest::newRow("players --format csv") << QStringList{"players", "POOL", "--format", "csv"};
    QTest::newRow("export --csv") << QStringList{"export", "POOL", "--csv", "OUT"};
    QTest::newRow("export --csv --picks") << QStringList{"export", "POOL", "--csv", "OUT", "--picks"};
    // clang-format on
}

void OutputSafetyTest::csvTextCellsAreNoFormulas() {
    QFETCH(QStringList, args);
    TempAppDir dir;
    WriteHostilePool(dir);
    const bool toFile = args.contains("OUT");
    const bool clients = !args.contains("players");
    args.replaceInStrings("POOL", dir.file("sample.dat"));
    args.replaceInStrings("OUT", dir.file("out.csv"));
    const CliRun r = RunCliProgram(args);
    QVERIFY2(r.status == 0, r.err.constData());
    const QString csv =
        QString::fromUtf8(toFile ? QByteArray::fromStdString(dir.read("out.csv")) : r.out);
    for (const QString& line : csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        for (const QString& cell : RawCells(line)) {
            // A number keeps its minus; a text cell never begins a formula.
            bool number = false;
            cell.toDouble(&number);
            QVERIFY2(number || cell.isEmpty() || !QStringLiteral("=+-@\t\r").contains(cell[0]),
                     qPrintable(line));
        }
        // A tab stays only inside quotes.
        if (line.contains(QLatin1Char('\t')))
            QVERIFY2(line.contains(QStringLiteral("\"GAL\x1b[31mLANT\tK")), qPrintable(line));
    }
    if (!clients) return;
    QVERIFY2(csv.contains(QStringLiteral(",'-3,")) && csv.contains(QStringLiteral(",'=1+2,")),
             qPrintable(csv));
    // The program's own reader gives the names back as they are.
    QStringList names;
    for (const CsvRecord& row : ReadCsv(csv, "out.csv").records) names << row.cells.value(1);
    QVERIFY(names.contains(QStringLiteral("-3")));
    QVERIFY(names.contains(QStringLiteral("=1+2")));
}

void OutputSafetyTest::ownReaderDropsTheMark() {
    const CsvTable table =
        ReadCsv(QStringLiteral("Client,Goals\r\n'-3,-3\r\n'=SUM(A1),4\r\n'plain,5\r\n"), "t.csv");
    QCOMPARE(table.records.at(0).cells, (QStringList{"-3", "-3"}));
    QCOMPARE(table.records.at(1).cells, (QStringList{"=SUM(A1)", "4"}));
    QCOMPARE(table.records.at(2).cells, (QStringList{"'plain", "5"}));
}

QTEST_GUILESS_MAIN(OutputSafetyTest)
#include "test_output_safety.moc"
