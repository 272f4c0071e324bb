// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in every locale: what the program writes and reads in its files, its CSV and JSON and its
// reports is the same under a decimal-comma locale as under C. The locales are made here with
// localedef into a folder of the test (a fresh machine has only C.UTF-8); one that cannot be made
// fails the test.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/fields.h"
#include "base/numbers.h"
#include "cli/cli_common.h"
#include "support/cli_run.h"
#include "support/pdf_text.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

const QStringList kCommaLocales = {"fr_FR.UTF-8", "de_DE.UTF-8"};

// What one run of the tool left: its status, its output and every file it wrote or changed.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
    QMap<QString, QByteArray> files;
};

}  // namespace

class LocalesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void numbersIgnoreTheProcessLocale();
    void toolWritesTheSameBytesInEveryLocale_data();
    void toolWritesTheSameBytesInEveryLocale();

private:
    QProcessEnvironment Environment(const QString& locale) const;
    std::vector<Outcome> Run(const QStringList& locales, const QStringList& args,
                             const QStringList& written) const;

    QTemporaryDir locales_;
};

void LocalesTest::initTestCase() {
    QVERIFY(locales_.isValid());
    // Each locale made by a localedef of its own, side by side.
    std::vector<std::unique_ptr<QProcess>> made;
    for (const QString& name : kCommaLocales) {
        made.push_back(std::make_unique<QProcess>());
        made.back()->start("localedef",
                           {"-i", name.section('.', 0, 0), "-f", "UTF-8", locales_.filePath(name)});
    }
    for (qsizetype i = 0; i < kCommaLocales.size(); ++i) {
        const QString& name = kCommaLocales[i];
        QProcess& p = *made[static_cast<std::size_t>(i)];
        QVERIFY2(p.waitForFinished(120000), "localedef did not finish");
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable("localedef could not make " + name + ": " +
                            QString::fromLocal8Bit(p.readAllStandardError())));
        // The locale is in effect for a program and writes a decimal comma: the runs below
        // really meet one.
        QProcess check;
        check.setProcessEnvironment(Environment(name));
        check.start("locale", {"-k", "decimal_point"});
        QVERIFY(check.waitForFinished(30000));
        QCOMPARE(check.readAllStandardOutput().trimmed(), QByteArray("decimal_point=\",\""));
    }
}

// The formats and the reader of the base layer under a comma locale set in this very process, as
// QCoreApplication sets the user's locale in the tool and the program.
void LocalesTest::numbersIgnoreTheProcessLocale() {
    qputenv("LOCPATH", QFile::encodeName(locales_.path()));
    for (const QString& name : kCommaLocales) {
        QVERIFY2(std::setlocale(LC_ALL, name.toLatin1().constData()), qPrintable(name));
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        QCOMPARE(QByteArray(probe), QByteArray("1,5"));  // the C library does follow it

        QCOMPARE(LeadingNumber("1.5"), 1.5);
        QCOMPARE(LeadingNumber(" -2 .25D1x"), -22.5);
        QCOMPARE(LeadingNumber("1e400"), std::numeric_limits<double>::infinity());
        QCOMPARE(LeadingNumber("-1e-400"), 0.0);
        QCOMPARE(ReadInt16("12.5"), Int16(12));
        QCOMPARE(FormatFixed(1.41666663, 2, 4), std::string("1.4167"));
        QCOMPARE(FormatPointsPerGameReport(1.55f), std::string("1.55"));
        QCOMPARE(FormatPointsPerGame(9, 8), std::string("1.13"));
        QCOMPARE(FormatSingleItem(0.5f), std::string(" .5 "));
        QCOMPARE(FormatSingleItem(-1.4166666f), std::string("-1.416667 "));
        QCOMPARE(FormatSingleItem(1e-9f), std::string(" 1E-09 "));
        QCOMPARE(FieldWriter().real(2.5).real(1e20).real(-0.125).bytes(),
                 std::string("2.5,1E+20,-0.125"));
        QCOMPARE(cli::ShortestDouble(1.4f), 1.4);
    }
    std::setlocale(LC_ALL, "C");
}

void LocalesTest::toolWritesTheSameBytesInEveryLocale_data() {
    QTest::addColumn<QStringList>("args");     // "&&" between two commands run one after the other
    QTest::addColumn<QStringList>("written");  // files of the program's folder to compare too
    // clang-format off
    QTest::newRow("show text") << QStringList{"show", "POOL"} << QStringList{};
    QTest::newRow("show csv") << QStringList{"show", "POOL", "--format", "csv"} << QStringList{};
    QTest::newRow("show json") << QStringList{"show", "POOL", "--format", "json"} << QStringList{};
    QTest::newRow("players text") << QStringList{"players", "POOL"} << QStringList{};
    QTest::newRow("players csv") << QStringList{"players", "POOL", "--format", "csv"} << QStringList{};
    QTest::newRow("players json") << QStringList{"players", "POOL", "--format", "json"} << QStringList{};
    QTest::newRow("print players") << QStringList{"print", "POOL", "--report", "players", "--text"} << QStringList{};
    QTest::newRow("print clients") << QStringList{"print", "POOL", "--report", "clients", "--text"} << QStringList{};
    QTest::newRow("print clients-only") << QStringList{"print", "POOL", "--report", "clients-only", "--text"} << QStringList{};
    QTest::newRow("print clients pdf") << QStringList{"print", "POOL", "--report", "clients", "--pdf", "DIR/out.pdf"} << QStringList{"out.pdf"};
    QTest::newRow("export csv") << QStringList{"export", "POOL", "--csv", "DIR/out.csv"} << QStringList{"out.csv"};
    QTest::newRow("export picks csv") << QStringList{"export", "POOL", "--csv", "DIR/out.csv", "--picks"} << QStringList{"out.csv"};
    QTest::newRow("export html") << QStringList{"export", "POOL", "--html", "DIR/out.html"} << QStringList{"out.html"};
    QTest::newRow("export pdf") << QStringList{"export", "POOL", "--pdf", "DIR/out.pdf"} << QStringList{"out.pdf"};
    QTest::newRow("parse") << QStringList{"parse", "--appdir", "DIR"} << QStringList{"parsed.txt", "parspik.txt"};
    QTest::newRow("update") << QStringList{"update", "POOL", "--date", "12-21-1997", "--appdir", "DIR"} << QStringList{"sample.dat", "sample.def"};
    QTest::newRow("import csv") << QStringList{"import", "DIR/stats-1997-12-21.csv", "POOL", "--date", "12-21-1997", "--appdir", "DIR", "--allow-decrease", "--format", "json"} << QStringList{"sample.dat", "sample.def"};
    QTest::newRow("import json") << QStringList{"import", "DIR/stats-1997-12-28.json", "POOL", "--date", "12-28-1997", "--appdir", "DIR", "--allow-decrease", "--write-parsed"} << QStringList{"sample.dat", "sample.def", "parsed.txt", "parspik.txt"};
    QTest::newRow("rules") << QStringList{"rules", "POOL", "--goal", "2", "--win", "2", "--shutout", "2"} << QStringList{"sample.dat", "sample.def", "sample.stats", "sample.season"};
    QTest::newRow("rules, show json") << QStringList{"rules", "POOL", "--win", "2", "&&", "show", "POOL", "--format", "json"} << QStringList{};
    QTest::newRow("rules, export html") << QStringList{"rules", "POOL", "--win", "2", "--shutout", "2", "&&", "export", "POOL", "--html", "DIR/out.html"} << QStringList{"out.html"};
    QTest::newRow("rules, export pdf") << QStringList{"rules", "POOL", "--win", "2", "--shutout", "2", "&&", "export", "POOL", "--pdf", "DIR/out.pdf"} << QStringList{"out.pdf"};
    // clang-format on
}

void LocalesTest::toolWritesTheSameBytesInEveryLocale() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, written);
    const std::vector<Outcome> outcomes = Run(QStringList{"C"} + kCommaLocales, args, written);
    const Outcome& c = outcomes[0];
    QVERIFY2(c.status == 0 || c.status == 3, c.err.constData());
    for (qsizetype i = 0; i < kCommaLocales.size(); ++i) {
        const QString& name = kCommaLocales[i];
        const Outcome& other = outcomes[static_cast<std::size_t>(i) + 1];
        QCOMPARE(other.status, c.status);
        QCOMPARE(other.err, c.err);
        QCOMPARE(other.out, c.out);
        for (auto f = c.files.cbegin(); f != c.files.cend(); ++f) {
            QVERIFY2(!f.value().isEmpty(), qPrintable(f.key() + " is empty"));
            QVERIFY2(other.files.value(f.key()) == f.value(),
                     qPrintable(f.key() + " differs under " + name));
        }
    }
}

QProcessEnvironment LocalesTest::Environment(const QString& locale) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOCPATH", locales_.path());
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    // The messages follow the desktop's language (French under fr_FR); what is compared here is
    // how the numbers are written, so the messages stay in English.
    env.insert("LANGUAGE", "en");
    return env;
}

std::vector<Outcome> LocalesTest::Run(const QStringList& locales, const QStringList& args,
                                      const QStringList& written) const {
    // One run a locale, each in a folder of its own, side by side: the commands one after the
    // other in each folder ("&&" between two), all that each printed.
    struct Running {
        TempAppDir dir;
        QList<QStringList> commands{{}};
        Outcome outcome;
        bool going = true;
    };
    std::vector<std::unique_ptr<Running>> runs;
    for (qsizetype i = 0; i < locales.size(); ++i) {
        runs.push_back(std::make_unique<Running>());
        Running& r = *runs.back();
        for (QString a : args) {
            if (a == "&&") {
                r.commands.append(QStringList{});
                continue;
            }
            a.replace("POOL", r.dir.file("sample.dat"));
            a.replace("DIR", r.dir.path());
            r.commands.back() << a;
        }
    }
    for (qsizetype step = 0; step < runs.front()->commands.size(); ++step) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            processes.push_back(std::make_unique<QProcess>());
            if (!runs[i]->going) continue;
            processes.back()->setProcessEnvironment(Environment(locales[qsizetype(i)]));
            processes.back()->start(qEnvironmentVariable("RINKBOOK_CLI"), runs[i]->commands[step]);
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            Running& r = *runs[i];
            if (!r.going) continue;
            QProcess& p = *processes[i];
            if (!p.waitForFinished(120000)) {
                p.kill();
                p.waitForFinished();
                r.outcome = {};
                r.going = false;
                continue;
            }
            r.outcome.status = p.exitCode();
            r.outcome.out += p.readAllStandardOutput();
            r.outcome.err += p.readAllStandardError();
            if (r.outcome.status != 0) r.going = false;
        }
    }
    std::vector<Outcome> outcomes;
    for (const auto& run : runs) {
        Outcome o = run->outcome;
        const TempAppDir& dir = run->dir;
        // The folder's path differs from run to run.
        o.out.replace(dir.path().toUtf8(), "DIR");
        o.err.replace(dir.path().toUtf8(), "DIR");
        if (o.status != -1 || run->going)
            for (const QString& name : written) {
                if (name.endsWith(".pdf")) {  // a PDF carries its time of making: its text
                    o.files[name] = PdfText(dir.file(name)).toUtf8();
                    const int pages = PdfPages(dir.file(name));
                    o.files[name] += "\npages " + QByteArray::number(pages);
                } else {
                    o.files[name] = QByteArray::fromStdString(ReadBytes(dir.file(name)));
                }
            }
        outcomes.push_back(o);
    }
    return outcomes;
}

QTEST_GUILESS_MAIN(LocalesTest)
#include "test_locales.moc"
