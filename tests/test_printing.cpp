// SPDX-License-Identifier: GPL-3.0-or-later
// Printing against a real CUPS: a cupsd of the test's own on a socket in its folder, with a queue
// that writes each job into a file there (file: device, FileDevice Yes), its jobs read back with
// lpstat and ipptool. The Print menu's jobs and the print preview's carry the report's name in the
// queue; Print Setup's orientation outlives the program.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "support/main_window_fixture.h"
#include "support/pdf_text.h"
#include "support/shots.h"
#include "support/window_driving.h"
#include "views/print_preview_commands.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

const QString kQueue = "rinkq";

// A printer that takes PDF as it comes: the job's bytes go to the file unchanged.
const char kPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "RINKQ.PPD"
*Manufacturer: "Rinkbook"
*Product: "(Rinkbook test printer)"
*ModelName: "Rinkbook test printer"
*ShortNickName: "Rinkbook test printer"
*NickName: "Rinkbook test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";

const char kGetJobs[] = R"({
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs completed
  ATTR keyword requested-attributes job-id,job-name
  STATUS successful-ok
  DISPLAY job-id
  DISPLAY job-name
}
)";

// What the queue keeps of each job: its copies (the page range is the program's to keep).
const char kJobOptions[] = R"({
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs completed
  ATTR keyword requested-attributes job-id,copies
  STATUS successful-ok
  DISPLAY job-id
  DISPLAY copies
}
)";

struct Run {
    int status;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "timed out"};
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QProcess cupsd_;
    int jobsSeen_ = 0;

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString output() const { return path("out/job.out"); }

    // The names of the queue's completed jobs, by job id, once the last one is whole.
    QMap<int, QString> CompletedJobs(int atLeast) {
        const QString uri =
            "ipp://" + QString(QUrl::toPercentEncoding(path("cups.sock"))) + "/printers/" + kQueue;
        QMap<int, QString> jobs;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            const Run lpstat = RunTool("lpstat", {"-W", "completed", "-o", kQueue});
            const Run ipp = RunTool("ipptool", {"-c", uri, path("get-jobs.test")});
            jobs.clear();
            for (const QByteArray& line : ipp.out.split('\n')) {
                const qsizetype comma = line.indexOf(',');
                bool ok = false;
                const int id = line.left(comma).toInt(&ok);
                if (ok && comma > 0) jobs[id] = QString::fromUtf8(line.mid(comma + 1));
            }
            // lpstat lists the job as completed, and its name is readable.
            if (jobs.size() >= atLeast && !jobs.last().isEmpty() &&
                lpstat.out.contains((kQueue + "-" + QString::number(jobs.lastKey())).toUtf8()))
                return jobs;
            QTest::qWait(200);
        }
        return jobs;
    }

    // Prints through the report's job, then reads back what reached the queue's file.
    QString LastJob(int* pages) {
        const QMap<int, QString> jobs = CompletedJobs(++jobsSeen_);
        if (jobs.size() < jobsSeen_) return {};
        *pages = PdfPages(output());
        return jobs.last();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        for (const char* sub : {"root", "spool", "cache", "state", "log", "out"})
            QVERIFY(QDir(dir_.path()).mkpath(sub));
        // cupsd refuses a configuration others may write; the output folder is the queue's.
        QFile(dir_.path())
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                            QFile::ExeOther);
        QFile(path("out")).setPermissions(QFileDevice::Permissions(0x7777));
        WriteBytes(path("root/cupsd.conf"),
                   ("Listen " + path("cups.sock") +
                    "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                    "<Policy default>\n  JobPrivateValues none\n  JobPrivateAccess all\n"
                    "  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                    "</Policy>\n")
                       .toStdString());
        WriteBytes(
            path("root/cups-files.conf"),
            ("FileDevice Yes\nServerRoot " + path("root") + "\nRequestRoot " + path("spool") +
             "\nCacheDir " + path("cache") + "\nStateDir " + path("state") + "\nTempDir " +
             path("spool") + "\nAccessLog " + path("log/access_log") + "\nErrorLog " +
             path("log/error_log") + "\nPageLog " + path("log/page_log") + "\nSandboxing Relaxed\n")
                .toStdString());
        WriteBytes(path("rinkq.ppd"), kPpd);
        WriteBytes(path("get-jobs.test"), kGetJobs);
        WriteBytes(path("job-options.test"), kJobOptions);
        // The file device writes into a file that is there already.
        WriteBytes(output(), "");
        QFile(output()).setPermissions(QFileDevice::Permissions(0x6666));

        cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cupsd_.start("/usr/sbin/cupsd",
                     {"-f", "-c", path("root/cupsd.conf"), "-s", path("root/cups-files.conf")});
        QVERIFY2(cupsd_.waitForStarted(10000), "cupsd (cups-daemon) did not start");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("cups.sock")), 20000);
        // Every program of the test, Qt's printing included, talks to this cupsd only.
        qputenv("CUPS_SERVER", QFile::encodeName(path("cups.sock")));
        const Run add = RunTool(
            "lpadmin", {"-p", kQueue, "-E", "-v", "file://" + output(), "-P", path("rinkq.ppd")});
        QVERIFY2(add.status == 0, add.err.constData());
    }

    void cleanupTestCase() {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
    }

    // The Print menu prints at once, on the chosen printer, as a job named for the report.
    void menuPrintsANamedJob_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");  // a line of the report's first page
        QTest::newRow("clients") << "mnuipClients"
                                 << "Rinkbook \u2014 Clients STATS \u2014 sample"
                                 << "Players Standing";
        QTest::newRow("players") << "mnuipplayersstats"
                                 << "Rinkbook \u2014 Players STATS \u2014 sample"
                                 << "HOCKEY PLAYER'S STANDINGS";
    }

    void menuPrintsANamedJob() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindowFixture f;
        f.services.printerInstalled = [] { return true; };
        f.printer.setPrinterName(kQueue);
        QCOMPARE(f.printer.printerName(), kQueue);
        f.window->openPoolFile(f.dir.file("sample.dat"));
        f.trigger(entry.toLatin1().constData());
        QCOMPARE(f.dialogs.messages(), QStringList());
        int pages = 0;
        QCOMPARE(LastJob(&pages), name);
        QVERIFY(pages >= 1);
        QVERIFY(ReadBytes(output()).rfind("%PDF", 0) == 0);
        QVERIFY2(PdfText(output()).contains(text), qPrintable(PdfText(output()).left(400)));
    }

    // Season > Print Preview shows the chosen report's pages; drawn for the printer, each report
    // is a job of its own name, the standings table too.
    void previewShowsAndPrintsEachReport() {
        MainWindowFixture f;
        f.services.printerInstalled = [] { return true; };
        f.printer.setPrinterName(kQueue);
        f.window->openPoolFile(f.dir.file("sample.dat"));
        int previewPages = 0;
        bool seen = false;
        auto answer = WhenShown(
            "frmpreview",
            [&](QWidget* w) {
                auto* choice = w->findChild<QComboBox*>("cboreport");
                QVERIFY(choice);
                QCOMPARE(choice->count(), 4);
                choice->setCurrentIndex(3);  // the standings table
                auto* preview = w->findChild<QPrintPreviewWidget*>();
                QVERIFY(preview);
                QTRY_VERIFY(preview->pageCount() > 0);
                previewPages = preview->pageCount();
                Shot(w, "print-preview-standings");
            },
            &seen);
        f.trigger("mnuipreview");
        QVERIFY(seen);
        QVERIFY(previewPages >= 1);

        for (PreviewReport report : {PreviewReport::Standings, PreviewReport::ClientsOnly}) {
            QPrinter printer;
            printer.setPrinterName(kQueue);
            printer.setCopyCount(1);
            QVERIFY(DrawPreviewReport(*f.window, report, printer));
            int pages = 0;
            QCOMPARE(LastJob(&pages),
                     "Rinkbook \u2014 " + PreviewReportTitle(report) + " \u2014 sample");
            QVERIFY(pages >= 1);
            if (report == PreviewReport::Standings) {
                QCOMPARE(pages, previewPages);
                QVERIFY(PdfText(output()).contains("DAN O'NEIL"));
            }
        }
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // From the preview, the print dialog's copies and page range reach the queue: two copies of
    // pages 2 and 3 of the three of Clients STATS.
    void previewPrintsCopiesAndAPageRange() {
        MainWindowFixture f;
        f.services.printerInstalled = [] { return true; };
        f.printer.setPrinterName(kQueue);
        f.printer.setCopyCount(1);
        f.window->openPoolFile(f.dir.file("sample.dat"));
        bool chosen = false;
        QTimer dialogs;
        dialogs.setInterval(10);
        QObject::connect(&dialogs, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* print = qobject_cast<QPrintDialog*>(top);
                if (!print || !print->isVisible() || chosen) continue;
                chosen = true;
                auto* copies = print->findChild<QSpinBox*>("copies");
                auto* range = print->findChild<QRadioButton*>("printRange");
                auto* from = print->findChild<QSpinBox*>("from");
                auto* to = print->findChild<QSpinBox*>("to");
                QVERIFY(copies && range && from && to);
                copies->setValue(2);
                range->setChecked(true);
                to->setValue(3);
                from->setValue(2);
                Shot(print, "print-dialog-copies-range");
                print->accept();
            }
        });
        dialogs.start();
        bool seen = false;
        auto preview = WhenShown(
            "frmpreview",
            [&](QWidget* w) {
                auto* view = w->findChild<QPrintPreviewWidget*>();
                QTRY_VERIFY(view && view->pageCount() == 3);
                QAction* printAction = nullptr;
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->text().remove('&').compare("Print", Qt::CaseInsensitive) == 0)
                        printAction = a;
                QVERIFY(printAction);
                printAction->trigger();
            },
            &seen);
        f.trigger("mnuipreview");
        QVERIFY(seen);
        QVERIFY(chosen);
        int pages = 0;
        QCOMPARE(LastJob(&pages), "Rinkbook \u2014 Clients STATS \u2014 sample");
        const QString uri =
            "ipp://" + QString(QUrl::toPercentEncoding(path("cups.sock"))) + "/printers/" + kQueue;
        const Run options = RunTool("ipptool", {"-c", uri, path("job-options.test")});
        const QList<QByteArray> lines = options.out.trimmed().split('\n');
        QVERIFY2(lines.contains(QByteArray::number(jobsSeen_) + ",2"), options.out.constData());
        // The pages that reached the queue's file: the second and the third, not the first.
        QCOMPARE(pages, 2);
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // The orientation chosen in Print Setup is the printer's at the next start.
    void printSetupKeepsItsOrientation() {
        QTemporaryDir settingsDir;
        const QString file = settingsDir.filePath("rinkbook.conf");
        for (auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
            {
                MainWindowFixture f;
                QSettings kept(file, QSettings::IniFormat);
                f.services.settings = &kept;
                f.printer.setPageOrientation(orientation);  // as the dialog chooses it
                f.dialogs.answerPrinterSetup(true);
                f.trigger("mnuipsetup");
            }
            MainWindowFixture next(QSize(1024, 768), false);
            QSettings kept(file, QSettings::IniFormat);
            next.services.settings = &kept;
            next.window = std::make_unique<MainWindow>(next.app, next.services);
            QCOMPARE(next.printer.pageLayout().orientation(), orientation);
        }
    }
};

QTEST_MAIN(PrintingTest)
#include "test_printing.moc"
