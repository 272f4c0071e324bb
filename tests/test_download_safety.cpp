// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing hangs and nothing good is replaced, for the download: the real HTTP client against a
// hostile server of our own on 127.0.0.1 (a page dripped a byte at a time, chunks without end, a
// reset half way, lengths that disagree, answers without a page), and rinkbook-cli fetch, whose
// last good CBSstats.txt, parsed.txt and parspik.txt stay unless a whole statistics page came.

#include <zlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "platform/http_client.h"
#include "support/cli_run.h"
#include "support/folder_snapshot.h"
#include "support/local_http_server.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Player lines in the page's fixed columns.
QByteArray PageOfLines(int lines) {
    QByteArray page;
    for (int i = 0; i < lines; ++i)
        page += ("Player" + QByteArray::number(1000 + i) + ", Some").leftJustified(27, ' ') +
                "BOS C   40 +12   40    11  15   26   2\n";
    return page;
}

// rinkbook-cli run while this thread keeps serving the test server.
CliRun RunServing(const QStringList& args, int timeLimitMs = 30000) {
    QProcess p;
    p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
    QElapsedTimer timer;
    timer.start();
    while (!p.waitForFinished(10) && timer.elapsed() < timeLimitMs)
        QCoreApplication::processEvents();
    const bool finished = p.state() == QProcess::NotRunning;
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(), finished};
}

// The page's three files of a folder.
std::vector<std::string> PageFiles(const TempAppDir& dir) {
    return {dir.read(QStringLiteral("CBSstats.txt")), dir.read(QStringLiteral("parsed.txt")),
            dir.read(QStringLiteral("parspik.txt"))};
}

// The largest this process has been since the last reset, in MiB.
long PeakMiB() {
    long kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
        std::fclose(f);
    }
    return kib / 1024;
}
void ResetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// `size` zero bytes as one gzip stream: about a thousandth of their size.
QByteArray GzipOfZeros(qint64 size) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (qint64 left = size; left >= 0;) {
        const qint64 n = std::min<qint64>(left, zeros.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = static_cast<uInt>(n);
        left -= n;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&z);
    return out;
}

}  // namespace

class DownloadSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void hostileServer_data();
    void hostileServer();
    void endlessPageStaysInItsBound();
    void gzipBombStopsAtTheBound();
    void fetchEndsByItsDeadline();
    void brokenAnswerKeepsLastGoodFiles_data();
    void brokenAnswerKeepsLastGoodFiles();
    void pageWithoutPlayerLineKeepsFiles();
    void killedFetchLeavesOldOrNewFiles();
};

void DownloadSafetyTest::hostileServer_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");  // a part of the reason given
    for (const ServerAnswer& a : ServerAnswers())
        QTest::newRow(a.name) << QString::fromLatin1(a.path) << a.ok
                              << QString::fromLatin1(a.error);
}

void DownloadSafetyTest::hostileServer() {
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    LocalHttpServer server;
    server.page = PageOfLines(40);
    HttpLimits limits;
    limits.deadlineMs = 1500;
    limits.idleMs = 1000;
    limits.maxBytes = 1 << 20;
    QtHttpClient client(limits);
    QList<int> states;
    // Whatever the site does, the fetch ends by its deadline: the drip's reason names it (without
    // one, the page would drip whole in four minutes and be taken).
    const HttpFetch fetched =
        client.fetch(server.url(path.toLatin1().constData()), [&](int s) { states << s; });
    QVERIFY2(fetched.ok == ok, qPrintable(fetched.error));
    QVERIFY2(fetched.error.contains(error, Qt::CaseInsensitive), qPrintable(fetched.error));
    if (ok) {
        QCOMPARE(QByteArray::fromStdString(fetched.body), server.page);
        QCOMPARE(states.back(), int(kStateResponseCompleted));
    } else {
        QVERIFY(!fetched.error.trimmed().isEmpty() && !fetched.error.endsWith(QLatin1Char(':')));
        QVERIFY(fetched.body.empty());
        QCOMPARE(states.back(), int(kStateError));
        QCOMPARE(states.count(kStateError), 1);
    }
}

void DownloadSafetyTest::endlessPageStaysInItsBound() {
    // A busy interface: while the window is slow to take the bytes, the network thread must not
    // read ahead without bound.
    EndlessServerThread server;
    QtHttpClient client;  // the program's own bound, 64 MiB
    ResetPeak();
    [[maybe_unused]] const long before = PeakMiB();
    const HttpFetch fetched = client.fetch(server.url(), [](int state) {
        if (state == kStateReceiving) QThread::msleep(500);
    });
    QVERIFY(!fetched.ok);
    QVERIFY2(fetched.error.contains(QStringLiteral("larger than 64 MiB")),
             qPrintable(fetched.error));
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's own bookkeeping grows with every allocation
    QVERIFY2(PeakMiB() - before < 200, qPrintable(QStringLiteral("peak %1 MiB").arg(PeakMiB())));
#endif
}

void DownloadSafetyTest::gzipBombStopsAtTheBound() {
    // 100 KB of gzip that inflates to 100 MiB, on a connection that stays open: the inflated
    // page is counted as it grows and the transfer ends at the program's bound at once, saying
    // why (waiting for the connection would end by the idle time, naming another reason).
    LocalHttpServer server;
    server.gzipBomb = GzipOfZeros(qint64(100) << 20);
    QVERIFY(server.gzipBomb.size() < qsizetype(200) * 1024);
    QtHttpClient client;  // the program's own bound, 64 MiB
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    ResetPeak();
    [[maybe_unused]] const long before = PeakMiB();
    const HttpFetch fetched = client.fetch(server.url("/gzip-bomb"), {});
    QVERIFY(!fetched.ok);
    QCOMPARE(fetched.error, QStringLiteral("The page is larger than 64 MiB once uncompressed."));
    QVERIFY(fetched.body.empty());
#ifndef __SANITIZE_ADDRESS__
    QVERIFY2(PeakMiB() - before < 200, qPrintable(QStringLiteral("peak %1 MiB").arg(PeakMiB())));
#endif
}

void DownloadSafetyTest::fetchEndsByItsDeadline() {
    LocalHttpServer server;
    server.page = PageOfLines(200);  // 13 minutes at a byte every 100 ms
    TempAppDir dir;
    const std::vector<std::string> before = PageFiles(dir);
    // Judged by what was sent, not by the clock (a busy machine is slow): the fetch ended, for
    // its deadline, while the page was still dripping. The run's own limit only keeps a fetch
    // without a deadline from hanging the test.
    const CliRun r =
        RunServing({QStringLiteral("fetch"), server.url("/drip"), QStringLiteral("--appdir"),
                    dir.path(), QStringLiteral("--timeout"), QStringLiteral("1")},
                   300000);
    QVERIFY(r.finished);
    QVERIFY2(server.dripped > 0 && server.dripped < server.page.size(),
             qPrintable(QString::number(server.dripped)));
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("did not finish within 1 seconds"), r.err.constData());
    QVERIFY(PageFiles(dir) == before);
}

void DownloadSafetyTest::brokenAnswerKeepsLastGoodFiles_data() {
    QTest::addColumn<QString>("path");
    for (const ServerAnswer& a : ServerAnswers())
        if (a.fetched) QTest::newRow(a.name) << QString::fromLatin1(a.path);
}

void DownloadSafetyTest::brokenAnswerKeepsLastGoodFiles() {
    QFETCH(QString, path);
    LocalHttpServer server;
    server.page = PageOfLines(200);
    TempAppDir dir;
    const Folder before = Snapshot(dir.path());
    const CliRun r = RunServing({QStringLiteral("fetch"), server.url(path.toLatin1().constData()),
                                 QStringLiteral("--appdir"), dir.path()});
    QVERIFY(r.finished);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("CBSstats.txt, parsed.txt and parspik.txt are unchanged"),
             r.err.constData());
    VERIFY_FOLDER(before, dir.path());
}

void DownloadSafetyTest::pageWithoutPlayerLineKeepsFiles() {
    LocalHttpServer server;
    server.page = QByteArray("<HTML><BODY>This page has moved.</BODY></HTML>\n").repeated(150);
    TempAppDir dir;
    const Folder before = Snapshot(dir.path());
    const CliRun r = RunServing(
        {QStringLiteral("fetch"), server.url("/page"), QStringLiteral("--appdir"), dir.path()});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.err.contains("The page holds no player line"), r.err.constData());
    VERIFY_FOLDER(before, dir.path());
    // The same page stored by hand is refused by parse too.
    dir.write(QStringLiteral("CBSstats.txt"), "\"" + server.page.toStdString() + "\",\"x\"\r\n");
    const std::string parsed = dir.read(QStringLiteral("parsed.txt"));
    QCOMPARE(
        RunCliProgram({QStringLiteral("parse"), QStringLiteral("--appdir"), dir.path()}).status, 3);
    QCOMPARE(dir.read(QStringLiteral("parsed.txt")), parsed);
}

void DownloadSafetyTest::killedFetchLeavesOldOrNewFiles() {
    // The kill loop of scripts/soak.sh, a few rounds: a fetch killed at a random moment, then the
    // next command sees the old page's three files or the new page's, and nothing left behind.
    LocalHttpServer server;
    server.page = PageOfLines(60000);  // about 4 MB
    TempAppDir dir;
    const std::vector<std::string> old = PageFiles(dir);
    const QStringList fetch{QStringLiteral("fetch"), server.url("/page"),
                            QStringLiteral("--appdir"), dir.path()};
    const QStringList next{QStringLiteral("parse"), QStringLiteral("--appdir"), dir.path()};
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(RunServing(fetch).status, 0);
    const qint64 took = std::max<qint64>(timer.elapsed(), 20);
    const std::vector<std::string> fresh = PageFiles(dir);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 6; ++round) {
        dir.write(QStringLiteral("CBSstats.txt"), old[0]);
        dir.write(QStringLiteral("parsed.txt"), old[1]);
        dir.write(QStringLiteral("parspik.txt"), old[2]);
        QProcess p;
        p.start(qEnvironmentVariable("RINKBOOK_CLI"), fetch);
        QVERIFY(p.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        const qint64 at = QRandomGenerator::global()->bounded(took + 1);
        while (waited.elapsed() < at && p.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        p.kill();
        p.waitForFinished();
        QCOMPARE(RunCliProgram(next).status, 0);
        const std::vector<std::string> now = PageFiles(dir);
        QVERIFY(now == old || now == fresh);
        (now == old ? sawOld : sawNew)++;
        const QStringList leftovers =
            QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".~rb"));
        QCOMPARE(leftovers, QStringList());
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("CBSstats.commit"))));
    }
    qInfo("killed fetches: %d left the old files, %d the new", sawOld, sawNew);
}

QTEST_GUILESS_MAIN(DownloadSafetyTest)
#include "test_download_safety.moc"
