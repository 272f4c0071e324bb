// SPDX-License-Identifier: GPL-3.0-or-later
// The exported page as the clients see it: the sample pool's standings rendered by a real browser
// (Debian's headless Chromium) to a PNG and to a PDF, the PDF read back with pdftotext and its rows
// and numbers checked against the pool. The PNGs and the PDF are kept with the test outputs
// (build/test-output/) for looking at.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/numbers.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "support/cli_run.h"
#include "support/pdf_text.h"
#include "support/publish_pools.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

const QString kChromium = QStringLiteral("/usr/bin/chromium-headless-shell");

// One run of the browser on the page, with a profile of its own that nothing else has touched,
// started at once so that several runs go side by side; finish() waits for it, and `log` gets
// what it printed.
class ChromiumRun {
public:
    ChromiumRun(const QString& page, const QStringList& output) {
        QStringList args = {"--headless",
                            "--disable-gpu",
                            "--disable-quic",
                            "--no-first-run",
                            "--disable-background-networking",
                            "--disable-component-update",
                            "--disable-sync",
                            "--user-data-dir=" + profile_.path()};
        if (::geteuid() == 0) args << "--no-sandbox";  // the sandbox refuses to start as root
        args << output << QUrl::fromLocalFile(page).toString();
        process_.start(kChromium, args);
    }
    bool finish(QByteArray* log) {
        if (!process_.waitForStarted(10000)) {
            *log = "the browser did not start";
            return false;
        }
        if (!process_.waitForFinished(90000)) {
            process_.kill();
            process_.waitForFinished(5000);
            *log = "the browser did not finish in time";
            return false;
        }
        // Its standard output (the DOM of --dump-dom) when it succeeded; with its log when it
        // failed.
        const QByteArray out = process_.readAllStandardOutput();
        const bool ok = process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
        *log = ok ? out : process_.readAllStandardError() + out;
        return ok;
    }

private:
    QTemporaryDir profile_;
    QProcess process_;
};

// Width and height from a PNG's header.
QSize PngSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n")) return {};
    auto be = [&](int at) {
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) |
               static_cast<unsigned char>(head[at + 3]);
    };
    return QSize(be(16), be(20));
}

QString KeptOutput(const QString& name) {
    const QString folder = qEnvironmentVariableIsSet("RINKBOOK_SHOTS")
                               ? qEnvironmentVariable("RINKBOOK_SHOTS")
                               : QStringLiteral(RINKBOOK_TEST_OUTPUT);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

}  // namespace

class PublishBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void sampleStandingsInChromium();
    void sortingByAHeading();
    void phoneAndDesktopWidths();
    void goalieColumnsFit();
};

void PublishBrowserTest::sampleStandingsInChromium() {
    QVERIFY2(QFile::exists(kChromium),
             "chromium-headless-shell is missing: scripts/install-deps.sh adds it");
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const QString page = dir.file(QStringLiteral("sample standings.html"));
    const CliRun exported = RunCliProgram({"export", pool, "--html", page});
    QCOMPARE(exported.status, 0);
    QVERIFY2(QFile::exists(page), exported.err.constData());

    const QString png = KeptOutput(QStringLiteral("publish-standings.png"));
    const QString phone = KeptOutput(QStringLiteral("publish-standings-phone.png"));
    const QString pdf = KeptOutput(QStringLiteral("publish-standings-chromium.pdf"));
    for (const QString& f : {png, phone, pdf}) QFile::remove(f);
    QByteArray log;
    ChromiumRun desktopShot(page, {"--window-size=1280,1600", "--screenshot=" + png});
    ChromiumRun phoneShot(page, {"--window-size=390,844", "--screenshot=" + phone});
    ChromiumRun printed(page, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf});
    QVERIFY2(desktopShot.finish(&log), log.constData());
    QVERIFY2(phoneShot.finish(&log), log.constData());
    QVERIFY2(printed.finish(&log), log.constData());
    QCOMPARE(PngSize(png), QSize(1280, 1600));
    QCOMPARE(PngSize(phone), QSize(390, 844));

    // The printed page: the heading, then the standings, one line a client in ranked order.
    const PoolState opened = OpenPoolFiles(pool, QDate(1998, 3, 21));
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QRegularExpression("^\\s*sample\\s*\\n\\s*Standings as of 12-14-1997")),
             qPrintable(text.left(400)));
    QVERIFY(text.contains(
        QRegularExpression("Place\\s+Client\\s+Goals\\s+Assists\\s+Points\\s+Week Points")));
    qsizetype at = 0;
    for (int c = 1; c <= opened.clientCount.value(); ++c) {
        const ClientRow& client = opened.clients[c];
        QStringList cells = {QString::number(c),
                             QString::fromLatin1(client.name),
                             QString::number(client.goals.value()),
                             QString::number(client.assists.value()),
                             QString::number(client.points.value()),
                             QString::number(opened.weekPoints(c).value())};
        for (QString& cell : cells) cell = QRegularExpression::escape(cell);
        const QRegularExpression row("(?m)^\\s*" + cells.join("\\s+") + "\\s*$");
        const QRegularExpressionMatch m = row.match(text, at);
        QVERIFY2(m.hasMatch(), qPrintable(QString::fromLatin1(client.name)));
        at = m.capturedEnd();
    }
    // The picks follow the standings on a page of their own, the best client's first.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    QVERIFY(!pages[0].contains(QStringLiteral("Picks")));
    const PickRow& best = opened.picks[1];
    QVERIFY(text.contains(QRegularExpression(
        QRegularExpression::escape(QString::fromLatin1(best.player).trimmed()) + "\\s+" +
        QString::fromLatin1(best.team) + "\\s+" + QString::number(best.goals.value()) + "\\s+" +
        QString::number(best.assists.value()) + "\\s+" + QString::number(best.games.value()) +
        "\\s+" + QString::number(best.points.value()) + "\\s+" +
        QRegularExpression::escape(QString::fromStdString(
            FormatPointsPerGame(best.points.value(), best.games.value()))))));
    QVERIFY(text.contains(QRegularExpression(
        "Player\\s+Team\\s+Goals\\s+Assists\\s+Games\\s+Points\\s+PPG\\s+Picked by")));
}

// The page's small script: a click on a heading orders the rows by that column, numbers as
// numbers, and a second click turns the order round. The click is made by a line added to a copy
// of the page; the browser's DOM after it is read back.
void PublishBrowserTest::sortingByAHeading() {
    TempAppDir dir;
    const QString page = dir.file(QStringLiteral("sorted.html"));
    QCOMPARE(RunCliProgram({"export", dir.file("sample.dat"), "--html", page}).status, 0);
    const std::string html = dir.read(QStringLiteral("sorted.html"));
    const std::string clicks[] = {
        "document.querySelector('#players thead th:nth-child(6)').click();",
        "var h=document.querySelector('#players thead th:nth-child(6)');h.click();h.click();",
        "document.querySelector('#standings thead th:nth-child(2)').click();"};
    // The three copies in three browsers side by side.
    std::vector<std::unique_ptr<ChromiumRun>> browsers;
    for (int run = 0; run < 3; ++run) {
        std::string clicked = html;
        const std::size_t end = clicked.rfind("</body>");
        QVERIFY(end != std::string::npos);
        clicked.insert(end, "<script>" + clicks[run] + "</script>\n");
        // The page's policy runs its own script alone; the copy lets the clicks run too.
        const std::size_t policy = clicked.find("<meta http-equiv=\"Content-Security-Policy\"");
        QVERIFY(policy != std::string::npos);
        clicked.erase(policy, clicked.find('>', policy) + 1 - policy);
        const QString copy = dir.file(QStringLiteral("clicked-%1.html").arg(run));
        WriteBytes(copy, clicked);
        browsers.push_back(std::make_unique<ChromiumRun>(copy, QStringList{"--dump-dom"}));
    }
    for (int run = 0; run < 3; ++run) {
        QByteArray dom;
        QVERIFY2(browsers[run]->finish(&dom), dom.constData());
        const QString dumped = dir.file(QStringLiteral("dom.html"));
        // The DOM as the browser holds it after the clicks.
        QVERIFY(dom.startsWith("<!DOCTYPE html>"));
        WriteBytes(dumped, dom.toStdString());
        const QJsonObject read = ReadPage(dumped);
        QVERIFY2(!read.contains("error"), QJsonDocument(read).toJson().left(800).constData());
        const QJsonObject tables = read["tables"].toObject();
        if (run < 2) {
            QList<int> points;
            for (const QJsonValue r : tables["players"].toArray())
                if (r.toObject()["section"].toString() == "tbody")
                    points << r.toObject()["cells"].toArray()[5].toString().toInt();
            QVERIFY(points.size() > 50);
            QList<int> expected = points;
            if (run == 0)
                std::sort(expected.begin(), expected.end());
            else
                std::sort(expected.begin(), expected.end(), std::greater<int>());
            QCOMPARE(points, expected);
            QVERIFY(points.first() != points.last());
        } else {
            QStringList names;
            for (const QJsonValue r : tables["standings"].toArray())
                if (r.toObject()["section"].toString() == "tbody")
                    names << r.toObject()["cells"].toArray()[1].toString();
            QCOMPARE(names, QStringList({"BOB TREMBLAY", "DAN O'NEIL", "GORDIE'S GHOST",
                                         "LUCIE ROY", "SUE MACKENZIE", "THE ICEMEN"}));
        }
    }
}

// What a browser measures of the page of a season (two imports, so a change of place, place lines
// and a player not found), with three clients brought level on points: at a phone's 390 pixels
// the document never scrolls sideways and each standings row shows its place, name, points, week
// points and change in view; at 1280 pixels every column shows. Screenshots are kept.
void PublishBrowserTest::phoneAndDesktopWidths() {
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const QString app = dir.path();
    for (const QStringList& import :
         {QStringList{"import", dir.file("stats-1997-12-28.json"), pool, "--appdir", app},
          QStringList{"import", dir.file("stats-1997-12-21.csv"), pool, "--appdir", app,
                      "--allow-decrease", "--date", "01-04-1998"}}) {
        const CliRun r = RunCliProgram(import);
        QVERIFY2(r.status == 0, r.err.constData());
    }
    // Three clients on the same points: the third, fourth and fifth of the pool's records.
    {
        PoolState p = OpenPoolFiles(pool, QDate(1998, 3, 21));
        const int target = p.clients[3].points.value();
        for (int c = 4; c <= 5; ++c) {
            const int extra = target - p.clients[c].points.value();
            PickRow& best = p.picks[static_cast<std::size_t>(p.firstPickRow(c))];
            best.points = best.points + Int16(extra);
            best.goals = best.goals + Int16(extra);
            p.clients[c].points = Int16(target);
            p.clients[c].goals = p.clients[c].goals + Int16(extra);
        }
        SavePool(p);
    }
    const QString page = dir.file(QStringLiteral("index.html"));
    const CliRun exported = RunCliProgram({"export", pool, "--html", page});
    QVERIFY2(exported.status == 0, exported.err.constData());

    const QString measure = dir.file(QStringLiteral("measure.js"));
    WriteBytes(measure, R"js((() => {
  const box = e => { const b = e.getBoundingClientRect(); return {left: b.left, right: b.right, top: b.top, bottom: b.bottom, height: b.height}; };
  const shown = e => getComputedStyle(e).display !== 'none';
  const out = {scrollWidth: document.documentElement.scrollWidth,
               viewport: document.documentElement.clientWidth,
               heads: Array.from(document.querySelectorAll('#standings thead th')).map(th => th.className),
               rows: [], picksCut: 0, headingPx: [], summaryPx: [], linkPx: [], week: '', find: !document.querySelector('p.find').hidden};
  for (const r of document.querySelectorAll('#standings tbody tr'))
    out.rows.push(Array.from(r.cells).map(c => Object.assign(box(c), {text: c.textContent, shown: shown(c)})));
  for (const t of document.querySelectorAll('.picks, #players')) { const s = t.parentNode; if (s.scrollWidth > s.clientWidth + 1) out.picksCut++; }
  { const s = document.querySelector('#standings').parentNode; out.standingsOver = s.scrollWidth - s.clientWidth; }
  for (const h of document.querySelectorAll('h1, h2')) out.headingPx.push(parseFloat(getComputedStyle(h).fontSize));
  for (const s of document.querySelectorAll('summary')) out.summaryPx.push([parseFloat(getComputedStyle(s).fontSize), box(s).height]);
  for (const a of document.querySelectorAll('#standings a')) out.linkPx.push(box(a).height);
  // A name wraps between its words: a word drawn on two lines is cut.
  out.cutWords = [];
  for (const a of document.querySelectorAll('#standings a')) {
    const t = a.firstChild; let at = 0;
    for (const w of t.textContent.split(' ')) {
      const r = document.createRange(); r.setStart(t, at); r.setEnd(t, at + w.length);
      if (w && r.getClientRects().length > 1) out.cutWords.push(w);
      at += w.length + 1;
    }
  }
  out.week = document.querySelector('#week').textContent;
  return out;
})())js");
    const QString shots = KeptOutput(QStringLiteral("publish-widths"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(RINKBOOK_TEST_SUPPORT "/page_browser.py"), page, "--size", "390x844m",
             "--size", "1280x800", "--measure", measure, "--shots", shots});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QJsonObject sizes = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject phone = sizes["390x844m"].toObject();
    const QJsonObject desk = sizes["1280x800"].toObject();
    QVERIFY2(!phone.isEmpty() && !desk.isEmpty(), "the browser measured nothing");
    QCOMPARE(phone["viewport"].toInt(), 390);
    QVERIFY(phone["scrollWidth"].toInt() <= 390);
    QVERIFY(desk["scrollWidth"].toInt() <= 1280);
    QCOMPARE(phone["picksCut"].toInt(), 0);  // the picks reflow rather than being cut
    // Nor does the standings' own box scroll: the season's line is in view too.
    QVERIFY2(phone["standingsOver"].toInt() <= 1,
             qPrintable(QString::number(phone["standingsOver"].toInt()) + " px too wide"));
    QVERIFY(phone["find"].toBool());  // the script showed the box

    // place, client, goals, assists, points, week points, change, the season's line
    const QStringList heads = [&] {
        QStringList h;
        for (const QJsonValue v : phone["heads"].toArray()) h << v.toString().section(' ', 0, 0);
        return h;
    }();
    QCOMPARE(heads, QStringList({"place", "client", "goals", "assists", "points", "week", "change",
                                 "line"}));
    const QJsonArray rows = phone["rows"].toArray();
    QCOMPARE(rows.size(), 6);
    QStringList places;
    for (const QJsonValue r : rows) {
        const QJsonArray cells = r.toArray();
        places << cells[0].toObject()["text"].toString();
        for (int k : {0, 1, 4, 5, 6, 7}) {
            const QJsonObject cell = cells[k].toObject();
            QVERIFY2(cell["shown"].toBool() && cell["left"].toDouble() >= 0 &&
                         cell["right"].toDouble() <= 390,
                     qPrintable(heads[k] + " out of view: " + cell["text"].toString()));
        }
        QVERIFY(!cells[2].toObject()["shown"].toBool());  // goals and assists give way
    }
    QCOMPARE(places.mid(2, 3), QStringList({"T3", "T3", "T3"}));
    for (const QJsonValue r : desk["rows"].toArray())
        for (const QJsonValue cell : r.toArray()) {
            QVERIFY(cell.toObject()["shown"].toBool());
            QVERIFY(cell.toObject()["right"].toDouble() <= 1280);
        }
    for (const QJsonValue px : phone["headingPx"].toArray()) QVERIFY(px.toDouble() >= 16);
    for (const QJsonValue s : phone["summaryPx"].toArray()) {
        QVERIFY(s.toArray()[0].toDouble() >= 16);
        QVERIFY(s.toArray()[1].toDouble() >= 44);
    }
    for (const QJsonValue h : phone["linkPx"].toArray()) QVERIFY(h.toDouble() >= 44);
    const QJsonArray cut = phone["cutWords"].toArray();
    QVERIFY2(cut.isEmpty(), qPrintable("names cut inside a word: " +
                                       QJsonDocument(cut).toJson(QJsonDocument::Compact)));
    // The week in words, above the standings, names the player the last import did not find.
    QVERIFY2(phone["week"].toString().contains("GRENIER, TERRY"),
             qPrintable(phone["week"].toString()));
    QCOMPARE(PngSize(shots + "-390x844m.png"), QSize(390, 844));
}

// A pool whose rules weigh goalies: its tables of picks and of players carry three more columns,
// and still every cell's text stays inside its own box (no heading cut, none running into the
// next) on a phone and at 1280 pixels, in English and in French; the goalie's figures show on the
// desktop only.
void PublishBrowserTest::goalieColumnsFit() {
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        dir.write("sample.season", ("[pool]\nlanguage = \"" + language.toStdString() +
                                    "\"\n[scoring]\nwin = 2\nshutout = 2\n"));
        dir.write("week.csv",
                  "Player,Team,Pos,GP,G,A,W,SO,OTL\r\nDale Tanguay,CAR,G,30,0,2,17,3,2\r\n");
        const CliRun imported = RunCliProgram(
            {"import", dir.file("week.csv"), pool, "--appdir", dir.path(), "--allow-decrease"});
        QVERIFY2(imported.status == 0, imported.err.constData());
        const QString page = dir.file(QStringLiteral("index.html"));
        const CliRun exported = RunCliProgram({"export", pool, "--html", page});
        QVERIFY2(exported.status == 0, exported.err.constData());

        const QString measure = dir.file(QStringLiteral("measure.js"));
        WriteBytes(measure, R"js((() => {
  const out = {scrollWidth: document.documentElement.scrollWidth, cells: 0, faults: [], goalie: []};
  // Every shown cell's text in a span of the cell's own wrapping (the same line boxes), all at
  // once and then measured together: one layout, not one a cell.
  const measured = [];
  for (const t of document.querySelectorAll('.picks, #players'))
    for (const r of t.rows) {
      const cells = Array.from(r.cells).filter(c => getComputedStyle(c).display !== 'none');
      for (const c of cells) {
        const text = document.createElement('span');
        text.style.whiteSpace = getComputedStyle(c).whiteSpace;
        text.textContent = c.textContent;
        measured.push([t, c, text]);
      }
      if (r.cells[0].textContent.startsWith('TANGUAY, DALE'))
        out.goalie.push(cells.map(c => c.textContent).join('|'));
    }
  for (const [t, c, text] of measured) c.replaceChildren(text);
  for (const [t, c, text] of measured) {
    ++out.cells;
    const box = c.getBoundingClientRect();
    const inner = text.getBoundingClientRect();
    if (inner.left < box.left - 0.5 || inner.right > box.right + 0.5)
      out.faults.push((t.id || 'picks') + ' "' + c.textContent + '" ' + Math.round(inner.width) + ' in ' + Math.round(box.width));
  }
  for (const [t, c, text] of measured) c.replaceChildren(c.textContent);
  out.faults = out.faults.slice(0, 12);
  return out;
})())js");
        const QString shots = KeptOutput(QStringLiteral("publish-goalies-") + language);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(RINKBOOK_TEST_SUPPORT "/page_browser.py"), page, "--size",
                 "390x844m", "--size", "1280x800", "--measure", measure, "--shots", shots});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QJsonObject sizes = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        for (const QString& size : {QStringLiteral("390x844m"), QStringLiteral("1280x800")}) {
            const QJsonObject at = sizes[size].toObject();
            QVERIFY2(at["cells"].toInt() > 100,
                     qPrintable(size + ": the browser measured nothing"));
            QVERIFY(at["scrollWidth"].toInt() <= size.section('x', 0, 0).toInt());
            QStringList faults;
            for (const QJsonValue f : at["faults"].toArray()) faults << f.toString();
            QVERIFY2(faults.isEmpty(),
                     qPrintable(language + " " + size + ": " + faults.join("; ")));
        }
        // His pick and his line among the players: W 17, SO 3, OTL 2 after PPG on the desktop.
        const QJsonArray desk = sizes["1280x800"].toObject()["goalie"].toArray();
        QCOMPARE(desk.size(), 2);
        for (const QJsonValue row : desk)
            QVERIFY2(row.toString().contains("|17|3|2"), qPrintable(row.toString()));
        for (const QJsonValue row : sizes["390x844m"].toObject()["goalie"].toArray())
            QVERIFY2(!row.toString().contains("|17|3|2"), qPrintable(row.toString()));
    }
}

QTEST_GUILESS_MAIN(PublishBrowserTest)
#include "test_publish_browser.moc"
