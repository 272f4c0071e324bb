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
#include <QLineEdit>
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
#include <functional>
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

// Once the print dialog shows, `choose` sets it as a user would, and it is accepted.
[[nodiscard]] std::unique_ptr<QTimer> WhenPrintDialog(
    const std::function<void(QPrintDialog*)>& choose, bool* chosen) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [choose, chosen] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* print = qobject_cast<QPrintDialog*>(top);
            if (!print || !print->isVisible() || *chosen) continue;
            *chosen = true;
            choose(print);
            print->accept();
        }
    });
    timer->start();
    return timer;
}

// The preview's own Print button, which opens the print dialog.
void PressPrint(QWidget* preview) {
    QAction* print = nullptr;
    for (QAction* a : preview->findChildren<QAction*>())
        if (a->text().remove('&').compare("Print", Qt::CaseInsensitive) == 0) print = a;
    QVERIFY(print);
    print->trigger();
}

// The dialog's "Pages from ... to ...".
void ChoosePages(QPrintDialog* print, int first, int last) {
    auto* range = print->findChild<QRadioButton*>("printRange");
    auto* from = print->findChild<QSpinBox*>("from");
    auto* to = print->findChild<QSpinBox*>("to");
    QVERIFY(range && from && to);
    range->setChecked(true);
    to->setValue(last);
    from->setValue(first);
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
        auto dialogs = WhenPrintDialog(
            [](QPrintDialog* print) {
                auto* copies = print->findChild<QSpinBox*>("copies");
                QVERIFY(copies);
                copies->setValue(2);
                ChoosePages(print, 2, 3);
                Shot(print, "print-dialog-copies-range");
            },
            &chosen);
        bool seen = false;
        auto preview = WhenShown(
            "frmpreview",
            [&](QWidget* w) {
                auto* view = w->findChild<QPrintPreviewWidget*>();
                QTRY_VERIFY(view && view->pageCount() == 3);
                PressPrint(w);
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

    // The print dialog's page range, chosen from the preview, to a PDF file: only pages 2 and 3
    // are in it, as they are in the whole report, for the page-model report and the standings
    // table alike; the preview after it still shows every page.
    void aPageRangeReachesAPdfFile_data() {
        QTest::addColumn<int>("report");  // its place in the preview's chooser
        QTest::newRow("Clients STATS") << 0;
        QTest::newRow("Standings") << 3;
    }

    void aPageRangeReachesAPdfFile() {
        QFETCH(int, report);
        constexpr PreviewReport kChooser[] = {
            PreviewReport::ClientsStats, PreviewReport::ClientsOnly, PreviewReport::PlayersStats,
            PreviewReport::Standings};
        MainWindowFixture f;
        f.services.printerInstalled = [] { return true; };
        f.printer.setPrinterName(kQueue);
        f.window->openPoolFile(f.dir.file("sample.dat"));
        const QString whole = path("whole.pdf");
        const QString ranged = path("ranged.pdf");
        QFile::remove(ranged);
        bool chosen = false;
        auto dialogs = WhenPrintDialog(
            [&](QPrintDialog* print) {
                auto* printers = print->findChild<QComboBox*>("printers");
                auto* file = print->findChild<QLineEdit*>("filename");
                QVERIFY(printers && file);
                printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
                QVERIFY(file->isEnabled());
                file->setText(ranged);
                ChoosePages(print, 2, 3);
                Shot(print, "print-dialog-pdf-range");
            },
            &chosen);
        // The preview shows every page, before the print and after it (the printer keeps the
        // range it was given).
        QList<int> previewPages;
        const auto look = [&](bool andPrint) {
            bool seen = false;
            auto preview = WhenShown(
                "frmpreview",
                [&](QWidget* w) {
                    w->findChild<QComboBox*>("cboreport")->setCurrentIndex(report);
                    auto* view = w->findChild<QPrintPreviewWidget*>();
                    QTRY_VERIFY(view && view->pageCount() > 0);
                    QTest::qWait(100);
                    previewPages << view->pageCount();
                    if (andPrint) PressPrint(w);
                },
                &seen);
            f.trigger("mnuipreview");
            QVERIFY(seen);
        };
        look(true);
        QVERIFY(chosen);
        look(false);
        // The whole report on the same printer and paper, for what pages 2 and 3 hold.
        f.printer.setPrintRange(QPrinter::AllPages);
        f.printer.setPageRanges({});
        f.printer.setOutputFileName(whole);
        QVERIFY(DrawPreviewReport(*f.window, kChooser[report], f.printer));
        const int pages = PdfPages(whole);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(previewPages, QList<int>({pages, pages}));
        QCOMPARE(PdfPages(ranged), 2);
        QCOMPARE(PdfText(ranged), PdfText(whole, {"-layout", "-f", "2", "-l", "3"}));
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
